#include "game/battle_ui/WaveProgress.h"

#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "tests/game/battle_ui/HudScene.h"

namespace Dravik {
namespace {

class WaveProgressTest : public HudScene {
protected:
    // The play context the menus leave: the mode and the playing level.
    void PlayContext(Tarvel::GameMode mode, int playingLevel) {
        engine::GameObject* go = engine::GameObject::Create("UserData");
        auto* user = go->AddComponent<Tarvel::UserData>();
        auto* levels = go->AddComponent<Tarvel::LevelDataManager>();
        Tarvel::LevelDatas datas = Tarvel::LevelDataManager::NewLevelDatas();
        datas._playingLevel = playingLevel;
        levels->Load(datas);
        levels->PlayingMode = mode;
        user->levelDataManager = levels;
    }
    const std::string& Label() const { return progress->txtWaveProgress->text; }
    void Hook() override {
        Tarvel::WaveProgress::bossWaveIdx = [this] { return bosses; };
    }
    std::vector<int> bosses;
};

// The counter counts waves from 1 and, in the campaign, levels from 1 (a tutorial battle shows its level).
TEST_F(WaveProgressTest, TheCounterAndTheBarAdvanceWithEachWave) {
    struct Case { Tarvel::GameMode mode; int level; const char* start; const char* first; const char* last; };
    const Case cases[] = {
        {Tarvel::GameMode::Campaign, 0, "Level 1 - Wave 0/3", "Level 1 - Wave 1/3", "Level 1 - Wave 3/3"},
        {Tarvel::GameMode::Campaign, -5, "Level 6 - Wave 0/3", "Level 6 - Wave 1/3", "Level 6 - Wave 3/3"},
        {Tarvel::GameMode::DailyQuest, 4, "Wave 0/3", "Wave 1/3", "Wave 3/3"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        PlayContext(c.mode, c.level);
        Battle(3);
        EXPECT_EQ(Label(), c.start);
        Dravik::OnNewWave(0);
        EXPECT_EQ(Label(), c.first);
        Seconds(1.05f);
        EXPECT_NEAR(progress->waveProgress->fillAmount(), 1.0f / 3, 1e-4);
        Dravik::OnNewWave(2);
        Seconds(1.05f);
        EXPECT_EQ(Label(), c.last);
        EXPECT_FLOAT_EQ(progress->waveProgress->fillAmount(), 1);
    }
}

TEST_F(WaveProgressTest, ABossWaveShowsTheBannerForThreeSeconds) {
    bosses = {1};
    Battle(3);
    ASSERT_EQ(progress->waveDatas.size(), 3u);
    EXPECT_TRUE(progress->waveDatas[1].isBoss);
    engine::GameObject* banner = progress->objBossWave->gameObject();
    Dravik::OnNewWave(0);
    EXPECT_FALSE(banner->activeSelf());
    Dravik::OnNewWave(1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(Label(), "Wave 2/3");
    Seconds(2.9f);
    EXPECT_TRUE(banner->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(banner->activeSelf());
}

// The time bar fills over the wave's spawning; a wave that spawns all at once is full at its start.
TEST_F(WaveProgressTest, TheTimeBarFollowsTheWavesSpawning) {
    Framework(100, 20, 200);
    spawner->waveList = {MakeWave("LinhCoBan", 3, 1, 4), MakeWave("LinhCoBan", 1, 1, 4)};
    Begin();
    engine::GameObject* canvas = Tarvel::MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, Tarvel::MenuUi::ScreenSize);
    canvas->AddComponent<engine::Canvas>();
    Tarvel::BattleHud::Build(canvas);
    progress = Tarvel::BattleHud::lastWaveProgress;
    Frames(1);
    ASSERT_FLOAT_EQ(progress->waveDatas[0].duration, 2);
    SpawnManager::Spawn();
    Seconds(1);
    EXPECT_NEAR(progress->waveTimeProgress->fillAmount(), 0.5f, 0.03f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(progress->waveTimeProgress->fillAmount(), 1);
}

}  // namespace
}  // namespace Dravik
