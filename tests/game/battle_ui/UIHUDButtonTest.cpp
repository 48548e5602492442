#include "game/battle_ui/UIHUDButton.h"

#include <memory>

#include "engine/platform/RecordingAdClient.h"
#include "engine/render/Camera.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/TapDamage.h"
#include "game/battle_ui/UIControl.h"
#include "game/services/AdsManager.h"
#include "tests/game/battle_ui/HudScene.h"

namespace Dravik {
namespace {

class UIHUDButtonTest : public HudScene {
protected:
    void SetUp() override {
        HudScene::SetUp();
        // The battle camera looks down on the route from above; the gate is where the route starts.
        engine::GameObject* camGo = engine::GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        cam = camGo->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 60, 0});
        cam->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    }
    // The battle the buttons work: the controller (its warm-up end and its taps' double damage) and the input
    // hub (the interface's fade-in at the first wave).
    void Hook() override {
        Controller()->WarmupEndAction.Subscribe([this] { warmupEnds.push_back(SpawnManager::GetCurrentWaveIndex()); });
        tap = Controller()->gameObject()->AddComponent<TapDamage>();
        input = engine::GameObject::Create("UIControl")->AddComponent<Tarvel::UIControl>();
    }
    // A rewarded-video service whose videos end as the test says.
    void Ads(bool available) {
        engine::GameObject* go = engine::GameObject::Create("Ads");
        go->SetActive(false);
        go->AddComponent<Tarvel::AdsManager>(adClient);
        adClient->rewardedAvailable = available;
        go->SetActive(true);
        Frames(2);
    }
    void FinishVideo() {
        adClient->RewardedVideoRewarded(engine::AdReward{"DefaultRewardedVideo", "Gem", 1});
        adClient->RewardedVideoClosed();
        engine::Engine::Frame(0.02f);
        engine::Engine::Frame(0.02f);
    }

    engine::Camera* cam = nullptr;
    std::shared_ptr<engine::RecordingAdClient> adClient = std::make_shared<engine::RecordingAdClient>();
    std::vector<int> warmupEnds;
    TapDamage* tap = nullptr;
    Tarvel::UIControl* input = nullptr;
};

// The start button runs the countdown; its end calls the first wave, and the interface fades in a second later.
TEST_F(UIHUDButtonTest, StartCallsTheFirstWaveAfterTheCountdown) {
    Battle();
    EXPECT_FALSE(Shown("ButtonStart")) << "hidden until the warm-up";
    buttons->WarmUp(3);
    ASSERT_TRUE(Shown("ButtonStart"));
    EXPECT_TRUE(Shown("ButtonSpawn"));
    EXPECT_FALSE(Shown("ButtonSpawn2")) << "one button per gate";
    const float t0 = float(engine::Time::time());
    ASSERT_EQ(Press("ButtonStart"), engine::PressResult::Pressed);
    EXPECT_FALSE(Shown("ButtonStart"));
    EXPECT_EQ(Press("ButtonStart"), engine::PressResult::Inactive) << "pressed once";
    Seconds(3.2f);
    EXPECT_EQ(SpawnManager::GetCurrentWaveIndex(), -1);
    EXPECT_TRUE(warmupEnds.empty());
    Seconds(0.2f);
    EXPECT_EQ(SpawnManager::GetCurrentWaveIndex(), 0);
    EXPECT_EQ(warmupEnds, std::vector<int>{-1}) << "the warm-up ends before the first wave";
    const std::string cry = UICountdown::Instance()->txt_Countdown->text;
    EXPECT_TRUE(cry == "Defend!" || cry == "Make Them Cry!" || cry == "Go! Go! Go!") << cry;
    // The interface fades in a second after the first wave.
    Seconds(0.8f);
    EXPECT_FALSE(input->isShownAllCanvas) << engine::Time::time() - t0;
    Seconds(0.3f);
    EXPECT_TRUE(input->isShownAllCanvas) << engine::Time::time() - t0;
    EXPECT_EQ(warmupEnds.size(), 1u);
}

// A gate button pressed in the warm-up only dismisses the gate buttons; once the battle runs it calls the next wave,
// whether or not it was pressed in the warm-up.
TEST_F(UIHUDButtonTest, AGateButtonInTheWarmupDismissesThenCallsWaves) {
    for (bool pressInWarmup : {true, false}) {
        TearDown();
        SetUp();
        Battle();
        buttons->WarmUp(3);
        if (pressInWarmup) {
            ASSERT_EQ(Press("ButtonSpawn"), engine::PressResult::Pressed);
            EXPECT_FALSE(Shown("ButtonSpawn"));
            Seconds(0.5f);
            EXPECT_EQ(SpawnManager::GetCurrentWaveIndex(), -1);
            EXPECT_TRUE(Shown("ButtonStart"));
        }
        Press("ButtonStart");
        Seconds(3.4f);
        ASSERT_EQ(SpawnManager::GetCurrentWaveIndex(), 0);
        // Calling the next wave early is allowed again: the button comes back at the gate, inside the screen.
        Dravik::OnEnableSpawn();
        ASSERT_TRUE(Shown("ButtonSpawn"));
        const engine::Vector3 p = buttons->buttonSpawn[0].rootT->localPosition();
        EXPECT_GE(p.x, 42);
        EXPECT_LE(p.x, 1366 - 42);
        EXPECT_GE(p.y, 42);
        EXPECT_LE(p.y, 768 - 42);
        spawner->readyToSpawn = true;
        spawner->spawning = false;
        Press("ButtonSpawn");
        EXPECT_EQ(SpawnManager::GetCurrentWaveIndex(), 1) << pressInWarmup;
        EXPECT_FALSE(Shown("ButtonSpawn"));
    }
}

TEST_F(UIHUDButtonTest, TheRingFollowsTheTimeToTheNextWave) {
    Battle();
    spawner->timeToNextWaveFull = 4;
    spawner->timeToNextWave = 3;
    Dravik::OnSpawnCountDown();
    EXPECT_TRUE(buttons->coutingDown);
    ASSERT_TRUE(buttons->spawnProgressBarBG[0]);
    EXPECT_TRUE(buttons->spawnProgressBarBG[0]->activeSelf());
    EXPECT_FLOAT_EQ(buttons->spawnProgressBar[0]->fillAmount(), SpawnManager::GetTimeToNextWaveRatio());
    spawner->timeToNextWave = 0;
    Frames(1);
    EXPECT_FALSE(buttons->coutingDown);
    EXPECT_FALSE(buttons->spawnProgressBarBG[0]->activeSelf());
}

// Fast-forward moves the base speed: any speed other than normal back to normal, normal to x2 after a video.
TEST_F(UIHUDButtonTest, FastForwardStates) {
    struct Case { float base; bool videoReady; bool paused; float after; };
    const Case cases[] = {
        {1, true, false, 2},     // a completed video: x2
        {2, true, false, 1},     // x2 back to normal
        {0.1f, true, false, 1},  // slow motion ends at normal
        {1, false, false, 1},    // no video: stays normal
        {2, true, true, 1},      // pressed while paused: normal, and still paused
    };
    Battle();
    Ads(true);
    for (const Case& c : cases) {
        engine::TimeScaleArbiter::SetBaseScale(c.base);
        adClient->rewardedAvailable = c.videoReady;
        engine::TimeScaleRequest pause;
        if (c.paused) pause.Hold(0);
        buttons->OnFFButton(nullptr, -1);
        if (c.base == 1) FinishVideo();
        EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::baseScale(), c.after) << c.base << " " << c.videoReady;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.paused ? 0 : c.after);
        EXPECT_EQ(buttons->imgX2->sprite, c.after == 2 ? buttons->spriteX1 : buttons->spriteX2);
        pause.Release();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after) << "the pause gives back the speed";
    }
}

// The battle goes on under the fast-forward video; if it ends meanwhile, the video's reward is no faster end screen.
TEST_F(UIHUDButtonTest, FastForwardBoughtAfterTheEndKeepsNormalSpeed) {
    Battle();
    Ads(true);
    buttons->OnFFButton(nullptr, -1);
    GameControl::EndGame();
    FinishVideo();
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::baseScale(), 1);
}

TEST_F(UIHUDButtonTest, TheSpeedButtonShowsOnlyWhenTheRemoteSwitchIsOn) {
    Battle();
    EXPECT_FALSE(Shown("ButtonFF")) << "btn_speed_enable is 0 without a remote value";
}

// Double damage is bought by a video and lasts its seconds of game time: under x2 it ends in half the real time.
TEST_F(UIHUDButtonTest, DoubleDamageCountsDownInGameTime) {
    Battle();
    Ads(true);
    const float duration = Tarvel::GameConfigTable::X2DamageDuration();
    ASSERT_GT(duration, 2);
    for (float speed : {1.0f, 2.0f}) {
        engine::TimeScaleArbiter::SetBaseScale(speed);
        tap->isX2 = false;
        Press("ButtonX2Damage");
        EXPECT_TRUE(GameControl::IsGamePaused()) << "paused while the video runs";
        EXPECT_FALSE(buttons->buttonX2Damage.button->interactable);
        EXPECT_FALSE(tap->isX2);
        FinishVideo();
        EXPECT_TRUE(tap->isX2) << "the video's reward starts the taps' double damage";
        EXPECT_FALSE(GameControl::IsGamePaused());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), speed);
        EXPECT_TRUE(Shown("ButtonX2Damage/Timer"));
        const std::string& secs = buttons->x2DamageProgress->text;
        EXPECT_TRUE(secs == std::to_string(int(duration)) + "s" || secs == std::to_string(int(duration) - 1) + "s")
            << secs;
        const float t0 = float(engine::Time::unscaledTime());
        while (tap->isX2 && engine::Time::unscaledTime() - t0 < 2 * duration) engine::Engine::Frame(0.02f);
        EXPECT_NEAR(float(engine::Time::unscaledTime()) - t0, duration / speed, 0.05f) << speed;
        EXPECT_TRUE(buttons->buttonX2Damage.button->interactable);
        EXPECT_FALSE(Shown("ButtonX2Damage/Timer"));
    }
}

// Without a video the battle does not stay paused: with no message box to close it resumes at once.
TEST_F(UIHUDButtonTest, DoubleDamageWithoutAVideoResumes) {
    Battle();
    Ads(false);
    Press("ButtonX2Damage");
    Frames(2);
    EXPECT_FALSE(tap->isX2);
    EXPECT_FALSE(GameControl::IsGamePaused());
    EXPECT_TRUE(buttons->buttonX2Damage.button->interactable);
}

}  // namespace
}  // namespace Dravik
