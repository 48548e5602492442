#pragma once
// The star chest of the world map: the widget that shows the stars of the map in view against its three
// milestones (one third, two thirds and all of its stars) and opens the popup that pays the next milestone due,
// one milestone per claim; and the idle reward popup, which claims the coins accrued while the player was away,
// once or doubled by a rewarded video.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"

#include "engine/core/Ref.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/progress/ProgressScreens.h"
#include "game/rewards/StarChestRewards.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
class Image;
class Text;
}

namespace Tarvel {

class ItemValueCell;
struct MapData;

class StarChest : public engine::Component {
public:
    static constexpr const char* NoticeText = "!";

    void Start() override;
    void OnDestroy() override;
    void SetMap(int32_t _map);
    void RefreshUI();
    static bool CanClaim();
    static int32_t map();
    // The widget: a button with the map's stars over its two progress bars.
    static StarChest* Build(engine::Transform* parent, engine::Vector2 pos);

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>  achievedprogressBar;
    engine::Ref<engine::Image>  claimedprogressBar;
    engine::Ref<engine::Text>   txtProgress;
    engine::Ref<engine::Button> btnClaim;
    const StarChestRewardData*  rewardData = &StarChestRewardData::Default();

private:
    engine::Routine OpenRoutine();
    engine::EventToken mapListener_;
};

class StarChestCellView : public engine::Component {
public:
    void SetData(const std::vector<ItemValue>& _rewards, bool isClaimed);
    void OnClaim();
    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<ItemValueCell>> cells;
    engine::Ref<engine::GameObject>         objTick;
    std::vector<ItemValue>                  rewards;
};

class PopupStarChest : public Popup {
public:
    void SetData(int32_t _map, const StarChestRewardData& _rewardData);
    void OnShow() override;
    void OnDisable() override;
    void Refresh();
    void OnClaim();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<engine::GameObject>>  stars;
    std::vector<engine::Ref<StarChestCellView>>   cells;
    engine::Ref<engine::Image>                    achievedprogressBar;
    engine::Ref<engine::Image>                    claimedprogressBar;
    engine::Ref<engine::Text>                     txtProgress;
    engine::Ref<engine::Button>                   btnClaim;
    engine::Ref<engine::Button>                   btnClose;
    int32_t                                       map = 0;
    const MapReward*                              mapReward = nullptr;
    int32_t                                       canClaimStar = 0;
    int32_t                                       canClaimStarIdx = 0;
};

class PopupIdleReward : public Popup {
public:
    void OnShow() override;
    void OnDisable() override;
    void Update() override;
    void Claim(bool isX2);
    void OnAds();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>   txtTotalRewardTime;
    engine::Ref<engine::Text>   txtCoinPerSecond;
    engine::Ref<engine::Text>   txtCurReward;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnX2;
    engine::Ref<engine::Button> btnClaim;

private:
    bool claiming_ = false;
};

// The idle coin widget opens the idle reward popup through the popup manager.
class IdleRewardPopupOpener : public IdleRewardPopup {
public:
    void OpenIdleRewardPopup() override;
};

// The star counts of a map: its levels, the stars won and the stars paid out; none without the map's record.
struct MapStars {
    int32_t levels = 0;
    int32_t achieved = 0;
    int32_t claimed = 0;
    static std::optional<MapStars> Of(int32_t map);
};

}  // namespace Tarvel
