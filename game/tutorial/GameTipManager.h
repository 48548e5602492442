#pragma once
// Short contextual hints, each shown at most once per player: a hand that bobs over a marked object and a speech
// bubble. A tip is armed by its trigger event, shows after its delay (game time, checked once a second, never
// while a tutorial plays), may pause the game while it is up, and closes on its out event. Shown tips are saved
// at once through the GameTipSaves seam, so they never come again. At most one tip shows at a time: a tip that
// comes due while another is up waits for it to close, so no tip is recorded as shown without being seen.
// The scenes raise the events (the battle's and the menu's sources call OnEventGameTip).
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/data/GameTipTable.h"
#include "game/data/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarvel {

// Which tips the player has seen, kept in the player's item record.
struct GameTipSaves {
    static constexpr const char* SeamName = "GameTipSaves";
    virtual ~GameTipSaves() = default;
    virtual bool IsShown(GameTipEnum id) = 0;
    // Records the tip as shown and saves the record.
    virtual void MarkShown(GameTipEnum id) = 0;
};

// One loaded tip.
struct GameTip {
    enum class TipState { Idle = 0, Wait = 1, Showing = 2, Done = 3 };

    // The bubble's offset from the hand: `DialogueOffset` toward `DialogueShowFromDirection`, none at the centre.
    engine::Vector2 GetOffset() const;

    TipState      State = TipState::Idle;
    GameTipRecord rc;
    float         timeToShow = -1;
};

class GameTipManager : public Singleton<GameTipManager> {
public:
    static constexpr float BlockSeconds = 1.5f;   // real time the tip layer takes every pointer after a tip shows
    static constexpr float HandLegSeconds = 1.5f;
    static constexpr float HandJump = -20.0f;
    static constexpr float BubbleDelay = 0.3f;
    static constexpr float BubbleGrow = 0.15f;

    static GameTipManager* GetInstance() { return Instance(); }
    // Delivers `ev` to the running scene's manager, when there is one.
    static void Raise(GameTipTriggerEnum ev);

    void OnEventGameTip(GameTipTriggerEnum ev);
    void OnClickClose();
    void CloseCurrentTip();
    void ShowTip(GameTip& tip);
    // The battle's reports: the resource list (gold first) and the life, turned into the gold and life events.
    void OnRscChanged(const std::vector<int>& rsc);
    void OnLifeChanged(int life);
    // Fills `allTips` with the enabled rows of the tip table that the player has not seen.
    void LoadTips();
    // The tip on screen, or none.
    GameTip* CurrentTip() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> rct_TipParent;
    engine::Ref<engine::RectTransform> rct_HandGroup;
    engine::Ref<engine::RectTransform> rct_Hand;
    engine::Ref<engine::RectTransform> rct_Dialogue;
    engine::Ref<engine::Text>          tmp_message;
    engine::Ref<engine::GameObject>    can_GameTip;
    engine::Ref<engine::Button>        btn_close;
    engine::Ref<engine::Image>         img_blockInput;

    // Whether a screen covers the tip layer now for `tip` (a popup over it, a panel the tip would hide): a tip that
    // comes due meanwhile waits, so it is not recorded as seen behind it, and a tip on screen steps aside until the
    // screen closes. None: nothing ever covers it.
    std::function<bool(const GameTip& tip)> isCovered;
    float                hand_offset = 100;
    float                cooldownCheck = 1;
    std::vector<GameTip> allTips;
    std::vector<int>     currentRsc{0};
    int                  currentLife = 0;

private:
    void Animate();
    std::optional<size_t>    current_;
    engine::TimeScaleRequest pause_;
    float                    blockLeft_ = 0;
    float                    shownFor_ = 0;   // real time since the current tip showed
    bool                     registered_ = false;
};

}  // namespace Tarvel
