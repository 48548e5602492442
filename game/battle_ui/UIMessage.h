#pragma once
// The stack of short messages of the battle (invalid actions and the like): each message takes a free item,
// pops in, holds and fades out in real time; when every item is busy one more is cloned from the template.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

struct UIMsgItem {
    engine::Ref<engine::GameObject> rootObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup> canvasG;
    engine::Ref<engine::Text> label;
};

class UIMessage : public UIScreen {
public:
    static constexpr int StartItems = 5;
    static constexpr float PopDuration = 0.1f;
    static constexpr float SettleDuration = 0.25f;
    static constexpr float HoldDuration = 2.25f;
    static constexpr float FadeOutDuration = 1.0f;

    static void DisplayMessage(const std::string& msg);
    void DisplayMessageImpl(const std::string& msg);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    static inline engine::Ref<UIMessage> instance;

    engine::Vector3 scale{1, 1, 1};
    float scaleZoomed = 1.15f;
    engine::Ref<engine::GameObject> messageObj;
    std::vector<UIMsgItem> msgList;

protected:
    void OnCreate() override;

private:
    UIMsgItem MakeItem(engine::GameObject* go);
    UIMsgItem& AddClone();
    void Prepare();
    bool prepared_ = false;
    engine::EventToken messageToken_;
};

}  // namespace Dravik
