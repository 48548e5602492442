#pragma once
// The claim overlay of the reward screens, drawn above the popups in the menu and in the battle: the chest's
// opening, one reveal card per item, the summary grid with an optional double-reward offer, Skip and Close, and
// the coins that fly to the currency bar. Everything it shows was earned and saved before it starts. All its waits
// run in real time, so it works while a battle is paused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"
#include "game/rewards/RewardPresentation.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
class Transform;
}

namespace Tarvel {

class ItemValueCard;

// The reveal card of one item: its name, "Your <name>" and the player's count before and after (any item that is not
// a tower part), or the part's tower and the parts held (a tower part).
class FxClaimCoinCard : public engine::Component {
public:
    void SetData(const ItemValue& item, int32_t current);
    // The player's count `t` of the way (0 to 1) from the count before the claim to the count after.
    void ShowCount(float t);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text>  txtItem;
    engine::Ref<engine::Text>  txtYour;
    engine::Ref<engine::Text>  txtCurrent;
    engine::Ref<engine::Text>  txtCount;
    int32_t                    current = 0;
    int32_t                    addValue = 0;
};

class FxClaimTowerCard : public engine::Component {
public:
    void SetData(const ItemValue& item, int32_t userPart, bool isNew);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>      icon;
    engine::Ref<engine::Text>       txtName;
    engine::Ref<engine::Text>       txtLevel;
    engine::Ref<engine::Text>       txtCardCount;
    engine::Ref<engine::Image>      progress;
    engine::Ref<engine::GameObject> objNew;
    int32_t                         userPart = 0;
    int32_t                         starUpPart = 0;
    int32_t                         addValue = 0;
};

class FxClaimOverlay : public Singleton<FxClaimOverlay> {
public:
    static constexpr int   SortingOrder = 30;
    static constexpr float RevealSeconds = 1.0f;  // a reveal card's show at speed 1
    static constexpr float ChestSeconds = 1.0f;   // a chest's opening at speed 1
    static constexpr int   GridColumns = 5;

    // The overlay of the run, made under an object that survives scene loads when none exists.
    static FxClaimOverlay* GetOrCreate();

    void Present(RewardShow show);
    void PresentBonus(const ItemValue& item, bool isNew, bool saved, std::function<void()> landed);
    void AddCard(const ItemValue& item, bool isNew = false);
    void FlyCoins(ItemID item, const std::vector<int32_t>& shares, engine::Vector3 from, float duration,
                  std::function<void()> done);
    void OnSetupCamera(engine::Camera* camera);

    void Refresh();
    void OnSkip();
    void OnClose();
    void OnX2();

    bool isIdle() const;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>          BG;
    engine::Ref<engine::Transform>           grid;
    std::vector<engine::Ref<ItemValueCard>>  cards;
    engine::Ref<engine::Button>              btnSkip;
    engine::Ref<engine::Button>              btnClose;
    engine::Ref<engine::Button>              btnX2;
    engine::Ref<engine::Text>                txtRemainBonus;
    engine::Ref<engine::Text>                txtNotSaved;
    engine::Ref<engine::GameObject>          objChestAnim;
    engine::Ref<engine::Text>                txtChest;
    engine::Ref<FxClaimCoinCard>             fxCoinCard;
    engine::Ref<FxClaimTowerCard>            fxTowerCard;
    std::function<void()>                    x2Reward;
    std::function<void()>                    closeDone;
    bool                                     isPlaying = false;
    bool                                     isShowing = false;  // a list is being shown (until its Close)
    float                                    speed = 1;
    int                                      flying = 0;         // coins in the air

private:
    engine::RoutineHandle claim_;
    engine::Routine ClaimRoutine(RewardShow show);
    engine::Routine RevealRoutine(ItemValue item, bool isNew, int32_t current);
    engine::Routine BonusRoutine(ItemValue item, bool isNew, std::function<void()> landed);
    engine::Routine ChestRoutine(int32_t chestID);
    engine::Routine FlyRoutine(engine::Ref<engine::GameObject> coin, engine::Vector3 from, engine::Vector3 to,
                               float duration, float delay, std::function<void()> landed);
    static void     Build(FxClaimOverlay* overlay);
};

// The claim overlay as the reward presenter sees it; chests are opened by their tables.
class FxClaimPresentation : public RewardPresentation {
public:
    std::optional<std::vector<ItemValue>> chestContents(ItemID chest) override;
    void present(RewardShow show) override;
    void presentBonus(const ItemValue& item, bool isNew, bool saved, std::string_view location, int32_t chestID,
                      std::function<void()> landed) override;
    void addCard(const ItemValue& item) override;
    void flyCoins(ItemID item, const std::vector<int32_t>& shares, std::string_view location, engine::Vector3 from,
                  float duration, std::function<void()> done) override;
    void setupCamera(engine::Camera* camera) override;
};

}  // namespace Tarvel
