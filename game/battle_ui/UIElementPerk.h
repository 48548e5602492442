#pragma once
// One perk badge: its icon, its description coloured by the perk's tier and the tier's frame. In the gauntlet's
// perk choice a press buys the perk for free and closes the choice.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Dravik {

class UIElementPerk : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.35f;

    void Awake() override;
    // Shows perk `perkId` (its position in the perk service's list) at tier `levelPerk` (0 to 2; others show as 0).
    void Init(int32_t perkId, std::string_view perkIcon, std::string_view perkDesc, int32_t levelPerk, bool purchasable,
              std::function<void(int32_t)> onPurchasePerk);
    void OnClickBtn();
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();
    // A badge under `parent`: the frame (its button), the icon at the left and the description at the right.
    static UIElementPerk* Build(engine::Transform* parent, const std::string& name, engine::Vector2 pos);

    engine::Ref<engine::Button> btn_ChoosePerk;
    engine::Ref<engine::Image>  icon;
    engine::Ref<engine::Text>   tmp_Description;
    engine::Ref<engine::Image>  img_frame;
    int32_t                     PerkId = -1;
    bool                        purchasable = false;
    std::function<void(int32_t)> onPurchasePerk;
};

}  // namespace Dravik
