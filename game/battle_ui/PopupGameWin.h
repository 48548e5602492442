#pragma once
// The popup that ends a won battle (and every gauntlet run): stars for the life left at the gate, the rewards of
// the battle's control mode, earned and saved as the popup opens, the result recorded, and in the campaign the
// next level made the playing one. Continue leads on (the next level's tower selection, or the menu outside the
// campaign), menu returns to the menu, and a rewarded video multiplies the coins won once per showing.
//
// Gauntlet drops were earned at each kill, so the popup only shows them; only campaign battles write the
// campaign's level records and playing level.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/GameMode.h"
#include "game/data/GameModeControl.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class SkeletonGraphic;
class Text;
class TrackEntry;
}

namespace Tarvel {

class ItemValueCell;

class PopupGameWin : public Popup {
public:
    static constexpr int32_t RewardCellCount = 4;
    static constexpr float   StarStepSeconds = 0.5f;   // real time before and after each star
    static constexpr float   CardFirstSeconds = 1.0f;  // real time before the first reward card
    static constexpr float   CardStepSeconds = 0.6f;   // real time between reward cards
    static constexpr int32_t FirstWinGems = 10;

    // What the popup reads of the battle that ended.
    struct Battle {
        GameModeControl        control = GameModeControl::Tower_Defense;
        GameMode               mode = GameMode::Campaign;
        int32_t                life = 0;
        std::vector<ItemValue> collectedRewards;  // gauntlet drops, already earned
        int32_t                spendCoinIngame = 0;
        int32_t                earnCoinIngame = 0;
        int32_t                reviveTotal = 0;
    };
    // The coins, gems and chips of a campaign win, and the coin multiplier of the video offer.
    struct CampaignReward {
        std::vector<ItemValue> items;
        int32_t                mulGold = 2;
        std::string            label = "x2";
    };

    // 3 stars at 10 or more life left, 2 at 5 or more, else 1.
    static int32_t StarsFor(int32_t lifeLeft);
    // The coins of a first campaign win of level index `playingLevel`.
    static int32_t GoldByLevel(int32_t playingLevel);
    int32_t        GetGoldByLevel() const;
    // A first win (no record, or no win yet) pays the full coins, 10 gems and 1 chip (2 on a boss level) under a
    // x2 offer; a replay a tenth of the coins, 1 gem and no chip under a x5 offer.
    static CampaignReward CampaignRewards(bool hasRecord, int32_t winCount, bool bossLevel, int32_t gold);
    // Tower-part prizes of a boss level by level: one per part class reached, a fourth class from level 100 at
    // 31 in 100.
    static std::vector<ItemValue> GetCardReward(int32_t level);
    // Whether a control mode's listed rewards are earned by the popup (gauntlet drops were earned already).
    static bool EarnsListedRewards(GameModeControl control) { return control != GameModeControl::Gauntlet_Defense; }
    static bool IsCampaign(GameModeControl control) {
        return control != GameModeControl::Gauntlet_Defense && control != GameModeControl::Story_Defense;
    }

    // The battle the popup reads: the level data's, with the battle controller's modes and collected rewards and
    // the resource manager's coins when the scene has them.
    static Battle CurrentBattle();
    // The level data's modes and the gate's life.
    static Battle LevelDataBattle();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    // The back key on the topmost win popup does what its Menu button does: the popup has no close of its own, and
    // the battle behind it is over.
    void Update() override;
    void OnShowDone(PopupID popupID, Popup* popup);
    void OnComplete(engine::TrackEntry& entry);
    void OnClickContinue();
    void OnNextLevel();
    void OnMenu();
    void OnX2GoldClick();
    void OnX2Gold();

    static void RegisterTemplate();
    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::SkeletonGraphic>              spin;
    std::vector<engine::Ref<engine::SkeletonGraphic>> stars;
    std::vector<engine::Ref<ItemValueCell>>           rewardCells;
    std::vector<ItemValue>                            rewards;
    engine::Ref<engine::Button>                       btnNextLevel;
    engine::Ref<engine::Button>                       btnMenu;
    engine::Ref<engine::Button>                       btnX2Gold;
    engine::Ref<engine::Text>                         txtX2Gold;
    int32_t                                           mulGold = 2;
    engine::Ref<ItemValueCell>                        coinCell;
    engine::Ref<engine::GameObject>                   fx_corner;
    engine::Ref<engine::GameObject>                   fx_star;
    int32_t                                           nextLevel = 0;
    bool                                              isEndLevel = false;
    int32_t                                           star = 1;

    GameModeControl control = GameModeControl::Tower_Defense;  // of the showing

private:
    bool leaving_ = false;  // the back key has led on once this showing
    engine::Routine IE_ShowStars();
    engine::Routine IE_ShowRewardCard();
    engine::Routine RoutineWaitAndPlayVfx();
    engine::Routine CountCoins(int32_t from, int32_t to);
    void FillRewards(const Battle& battle, int32_t level);
    void GrantRewards(const Battle& battle);
    void RecordResult(const Battle& battle, int32_t level);

    engine::EventToken showDoneListener_;
    engine::EventToken completeListener_;
};

}  // namespace Tarvel
