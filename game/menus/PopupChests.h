#pragma once
// The two popups that open a chest in front of the player: the pick-a-card reward (an epic chest deals a face-down
// card per prize; the first pick is free, each later one costs a video; each pick draws its prize by weight from
// those left and earns it at once; closing reveals the prizes not picked, without granting them) and the chest
// opening of the shop, which hands the chest's contents to the claim overlay with varied coins and a double reward.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/rewards/SpinItem.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Image;
class Text;
class Transform;
}

namespace Tarvel {

class HideItemValueCard;

class PopupRandomReward : public Popup {
public:
    static constexpr int Columns = 3;

    // Opens the popup with its prizes; `onClosed` runs once, when it has closed.
    static void Open(std::vector<SpinItem> prizes, const std::string& location, std::function<void()> onClosed);

    void SetData(std::vector<SpinItem> _itemValues, const std::string& _location);
    void OnShow() override;
    void OnClaimClick(int32_t index);
    void OnCloseClick();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>              objTitle;
    engine::Ref<engine::Transform>               grid;
    engine::Ref<engine::Button>                  btnClose;
    engine::Ref<engine::Text>                    txtClose;
    engine::Ref<engine::GameObject>              chest;
    engine::Ref<engine::Text>                    txtChest;
    std::vector<SpinItem>                        itemValues;
    std::vector<engine::Ref<HideItemValueCard>>  hideCards;
    std::vector<ItemValue>                       claimedItems;
    std::vector<int32_t>                         claimedIndexs;
    int32_t                                      claimCount = 0;
    std::string                                  location = "PopupRandomReward";

private:
    void Claim(int32_t index);
    engine::Routine ChestRoutine();
    engine::Routine CloseLater();
};

class PopupOpenChest : public Popup {
public:
    // Opens the popup on a chest and its contents (a fresh list drawn by the chest's table when none is given).
    static void Open(ItemID chestID, std::vector<ItemValue> contents = {});

    void OnShow() override;
    void OnAds();
    std::string Location() const;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    std::vector<ItemValue> itemValues;
    ItemID                 chestID = ItemID::Chest_Basic;
};

}  // namespace Tarvel
