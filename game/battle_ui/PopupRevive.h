#pragma once
// The revive offer of a campaign battle whose gate has fallen: the battle waits while it counts down in real time;
// the player revives for free (the first revive ever), for gems or for a rewarded video, or refuses. A revive
// clears the field without rewards, restores the gate's life and replays the wave during which the gate fell.
// At most one offer per battle, within a daily allowance. The offer holds its own pause request, and the battle
// runs again only when a revive actually happens.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/GameControl.h"

namespace engine {
class Button;
class Scene;
class Text;
}

namespace Tarvel {

// The daily allowance and the first free revive, kept in the settings store.
class ReviveAllowance {
public:
    static constexpr std::string_view FirstFreeKey = "FirstFreeRevive";
    static constexpr std::string_view TokenKey = "Revive_Token";
    static constexpr std::string_view LastTimeKey = "Revive_LastTime";

    static bool firstFree();
    static void firstFree(bool value);
    // Whether a revive is left on the UTC day of `now`; `used` receives the revives of that day. A stored time
    // that cannot be read counts as no revive left today (logged).
    static bool HasReviveToken(engine::DateTime now, int perDay, int& used);
    // A revive taken at `now`, `used` having been taken before on that day.
    static void CountRevive(engine::DateTime now, int used);
};

// How the player pays for a revive.
enum class RevivePayment { Free, Gem, Video };

class PopupRevive : public engine::Component {
public:
    // The battle's offer, made in `scene` on first use.
    static PopupRevive* GetOrCreate(engine::Scene& scene);
    // The active scene's offer, when one was made.
    static PopupRevive* Find();
    // Revives taken in the running battle.
    static int32_t ReviveTotal();

    // Shows the offer when the battle allows one (campaign, a revive left today, none shown in this battle);
    // false means the battle ends.
    bool TryToShowRevive();
    bool HasReviveToken();
    bool shown() const { return shown_; }

    void OnFreeRevive();
    void OnClick_Gem();
    void OnClick_Video();
    void OnClick_Cancel();
    // Starts the revive (at most once per offer).
    void DoRevive();

    void Update() override;  // the countdown and the wait of a revive, in real time
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>     btn_FirstFree;
    engine::Ref<engine::Button>     btn_Video;
    engine::Ref<engine::Button>     btn_Gem;
    engine::Ref<engine::Button>     btn_Cancel;
    engine::Ref<engine::Text>       txt_Gem;
    engine::Ref<engine::Text>       txt_Countdown;
    engine::Ref<engine::GameObject> content;  // what the player sees; hidden while a revive waits

    std::string lastTimeReviveString;
    int32_t     reviveTokenUsed = 0;
    bool        hasShown = false;
    int32_t     waveIdxWhenDie = 0;
    int32_t     revive_total = 0;

    static constexpr float ReviveWaitSeconds = 2.0f;

private:
    void SetUp();
    void Hide();
    void ClearField();
    void ReplayWave();

    engine::TimeScaleRequest pause_;
    bool  setUp_ = false;
    bool  shown_ = false;      // the offer is up and counting down
    bool  reviving_ = false;   // a revive was chosen; the field is being cleared
    bool  videoPlaying_ = false;
    float countdown_ = 0;      // real seconds left of the offer
    float reviveWait_ = 0;     // real seconds left before the wave is replayed
    int   shownSecond_ = -1;
};

// The battle's revive seam: the scene's offer.
class ReviveOfferPopup : public Dravik::ReviveOffer {
public:
    bool TryToShowRevive() override;
};

}  // namespace Tarvel
