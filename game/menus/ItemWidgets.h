#pragma once
// The item displays of the reward screens: a reward card (its background by item kind, an optional "new" mark),
// the face-down card turned over by a press, the compact item cell with its pulsing "new" tag, and the points
// bar of a mission reward track with its reward cells along it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ItemValue.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace Tarvel {

class BaseMissionManager;
class PopupAnimator;

// The sprite of an item and of its background, by the item's name.
std::string ItemSprite(ItemID id);
std::string ItemBGSprite(ItemID id);

class ItemValueCard : public engine::Component {
public:
    void SetData(const ItemValue& itemValue, bool isNew);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>      imgBG;
    engine::Ref<engine::Image>      imgItem;
    engine::Ref<engine::Text>       txtValue;
    std::vector<std::string>        towerBGs{"CardBG0", "CardBG1", "CardBG2", "CardBG3"};
    std::string                     defaultBG = "CardBGDefault";
    engine::Ref<engine::GameObject> objNew;
};

class HideItemValueCard : public ItemValueCard {
public:
    void OnEnable() override;
    void HideAdsIcon();
    void ShowAdsIcon();
    void Init(int32_t _index, std::function<void(int32_t)> onOpenAction);
    void Open();
    void PlayAnim();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<PopupAnimator>      animator;
    engine::Ref<engine::Button>     btnOpen;
    engine::Ref<engine::GameObject> objHoiCham;
    engine::Ref<engine::GameObject> objAds;
    int32_t                         index = 0;
    std::function<void(int32_t)>    OnOpen;
};

class ItemValueCell : public engine::Component {
public:
    static constexpr float PulseSeconds = 0.75f;

    void SetData(const ItemValue& _itemValue);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::Image> bgItem;
    engine::Ref<engine::Image> img_NewTag;
    engine::Ref<engine::Text>  txtValue;
    ItemValue                  itemValue;
    std::string                spriteDefault = "ItemBGDefault";
};

class ItemValueProgressBar : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void SetData(BaseMissionManager* _baseMissionManager);
    void RefreshUI();
    // The fill for `points` over the required points of the track's rewards, one equal segment per card; none when
    // no reward needs at least that many points.
    static std::optional<float> Fill(int32_t points, const std::vector<int32_t>& required, size_t cards);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>                      progressBar;
    engine::Ref<engine::Text>                       txtPoint;
    std::vector<engine::Ref<engine::GameObject>>    cards;
    engine::Ref<BaseMissionManager>                 baseMissionManager;

private:
    engine::EventToken claimListener_;
};

}  // namespace Tarvel
