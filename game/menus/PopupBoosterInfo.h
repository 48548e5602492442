#pragma once
// Two information popups of the shop: what a booster does, and what a chest may contain.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Image;
class Text;
}

namespace Tarvel {

class PopupBoosterInfo : public Popup {
public:
    // The description of a booster; none for an item that has none.
    static std::optional<std::string> InfoText(ItemID iD);
    static void Open(ItemID iD);

    void SetData(ItemID iD);
    void OnShow() override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>   txtName;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Image>  icon;
    engine::Ref<engine::Text>   txtInfo;
};

class PopupRewardDetail : public Popup {
public:
    // `shopID` is the chest pack's index: the basic chest 0, the rare 1, the epic 2.
    static void Open(int32_t shopID);

    void OnShow() override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>                  btnClose;
    int32_t                                      shopID = 0;
    std::vector<engine::Ref<engine::GameObject>> arrItemReward;
};

}  // namespace Tarvel
