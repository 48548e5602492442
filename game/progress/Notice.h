#pragma once
// A badge on a menu button: a red mark with a short text, shown for one NoticeID.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/progress/NoticeID.h"

namespace Tarvel {

class Notice : public engine::Component {
public:
    void Start() override;  // registers with the NoticeManager when needAddNotice
    // For this badge's id: sets the text and shows or hides the mark.
    void OnNotice(NoticeID noticeId, bool isActive, std::string_view msg);

    void Visit(engine::FieldVisitor& v) override;

    NoticeID                        id = NoticeID::Tab_Shop;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::Text>       txtMsg;
    bool                            needAddNotice = true;
};

}  // namespace Tarvel
