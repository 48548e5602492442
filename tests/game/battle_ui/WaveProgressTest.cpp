/*
 * Follows the wave display of the battle HUD: the counter text, the two fill bars, the boss banner
 * and the cells of the wave strip. Tests announce waves through OnNewWave, whose index counts from
 * 0, run the clock by hand and read the widgets back. Text and banner are read straight after the
 * call, whereas the counter's bar and the cells' scale are read about a second later, when their
 * movement has ended.
 */
#include "game/battle_ui/WaveProgress.h"

#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "game/data/Tables.h"
#include "tests/game/battle_ui/HudScene.h"

namespace Dravik {
namespace {

// Adds the menus' play context and boss waves to the HUD scene. Both are inputs to the battle, so
// a test calls PlayContext and fills bosses before it calls Battle.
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
        // The mode and the level decide the label together: Campaign puts the level in front,
        // DailyQuest leaves it out.
        levels->PlayingMode = mode;
        user->levelDataManager = levels;
    }
    const std::string& Label() const { return progress->txtWaveProgress->text; }
    // The battle controller's waves name a boss creep of the table in each wave of `bosses`.
    void Hook() override {
        // Takes the first boss row of the creep table, so the test depends on there being a boss
        // but not on which one it is.
        std::string boss;
        for (const Tarvel::CreepRecord& row : Tarvel::Tables::Instance().Creep().items)
            if (row.isBoss && boss.empty()) boss = row.DisplayName;
        ASSERT_FALSE(boss.empty()) << "the creep table has a boss";
        // The indices count from 0, so an entry of 1 marks the wave that the label calls 2.
        for (int w : bosses) {
            Tarvel::WaveRecord r;
            r.WaveIdx = w;
            r.CreepPrefabId = boss;
            Controller()->spawnerConfig.items.push_back(r);
        }
        // The controller must find the same waves in the same order; otherwise a later banner
        // check would fail for a reason that lies here.
        ASSERT_EQ(Controller()->GetBossWaveIdx(), bosses);
    }
    std::vector<int> bosses;
};

// The counter counts waves from 1 and, in the campaign, levels from 1 (a tutorial battle shows its level).
TEST_F(WaveProgressTest, TheCounterAndTheBarAdvanceWithEachWave) {
    // Level -5 reads as 6, its size without the sign plus one, and level 0 reads as 1.
    struct Case { Tarvel::GameMode mode; int level; const char* start; const char* first; const char* last; };
    const Case cases[] = {
        {Tarvel::GameMode::Campaign, 0, "Level 1 - Wave 0/3", "Level 1 - Wave 1/3", "Level 1 - Wave 3/3"},
        {Tarvel::GameMode::Campaign, -5, "Level 6 - Wave 0/3", "Level 6 - Wave 1/3", "Level 6 - Wave 3/3"},
        {Tarvel::GameMode::DailyQuest, 4, "Wave 0/3", "Wave 1/3", "Wave 3/3"},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh scene, since the play context and the battle of the row before
        // would still be there. The extra pair keeps the framework's own SetUp and TearDown
        // balanced.
        TearDown();
        SetUp();
        PlayContext(c.mode, c.level);
        Battle(3);
        EXPECT_EQ(Label(), c.start);
        Dravik::OnNewWave(0);
        EXPECT_EQ(Label(), c.first);
        Seconds(1.05f);
        EXPECT_NEAR(progress->waveProgress->fillAmount(), 1.0f / 3, 1e-4);
        // Wave 1 is skipped on purpose: the label and the bar must follow the index given, (2 + 1)
        // / 3 = 1, and not the number of calls.
        Dravik::OnNewWave(2);
        Seconds(1.05f);
        EXPECT_EQ(Label(), c.last);
        EXPECT_FLOAT_EQ(progress->waveProgress->fillAmount(), 1);
    }
}

TEST_F(WaveProgressTest, ABossWaveShowsTheBannerForThreeSeconds) {
    // Set before Battle, because the hook reads the list while the battle is being set up.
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
    // The two waits bracket the three seconds: at 2.9 the banner still stands and at 3.1 it is
    // gone.
    Seconds(2.9f);
    EXPECT_TRUE(banner->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(banner->activeSelf());
}

// The time bar fills over the wave's spawning; a wave that spawns all at once is full at its start.
TEST_F(WaveProgressTest, TheTimeBarFollowsTheWavesSpawning) {
    Framework(100, 20, 200);
    // The scene is put together by hand here because this test needs its own waves, and the list
    // has to be filled before Begin.
    spawner->waveList = {MakeWave("LinhCoBan", 3, 1, 4), MakeWave("LinhCoBan", 1, 1, 4)};
    Begin();
    engine::GameObject* canvas = Tarvel::MenuUi::Node(nullptr, "BattleCanvas", {0, 0}, Tarvel::MenuUi::ScreenSize);
    canvas->AddComponent<engine::Canvas>();
    Tarvel::BattleHud::Build(canvas);
    // The HUD was built without the fixture's Battle, so the pointer the helpers read has to be
    // set from the last one built.
    progress = Tarvel::BattleHud::Last().waveProgress;
    Frames(1);
    ASSERT_FLOAT_EQ(progress->waveDatas[0].duration, 2);
    SpawnManager::Spawn();
    Seconds(1);
    // One of the wave's two seconds has passed, so the bar is half full; the tolerance covers the
    // length of a frame.
    EXPECT_NEAR(progress->waveTimeProgress->fillAmount(), 0.5f, 0.03f);
    // This brings the time to 2.5 seconds, past the end of spawning, where the bar must stay at
    // exactly 1.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(progress->waveTimeProgress->fillAmount(), 1);
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// A cell shows its wave's number, the boss look for a boss wave, nothing for an empty cell; the current wave grows.
TEST_F(WaveProgressTest, AWaveCellShowsItsWaveAndGrowsWhileCurrent) {
    struct Case { Tarvel::WaveData data; bool normal, boss; const char* text; };
    // Wave index 2 is shown as 3, a boss wave shows its own look without a number, and index -1
    // marks an empty cell.
    const Case cases[] = {
        {{2, false, 10}, true, false, "3"},
        {{4, true, 10}, false, true, ""},
        {{-1, false, 0}, false, false, ""},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Cell");
        auto* cell = go->AddComponent<Tarvel::WaveCellView>();
        cell->root = go->AddComponent<engine::RectTransform>();
        for (const char* name : {"normal", "current", "boss"}) {
            engine::GameObject* look = engine::GameObject::Create(name);
            look->transform()->SetParent(go->transform(), false);
        }
        cell->normal = go->transform()->Find("normal")->gameObject();
        cell->current = go->transform()->Find("current")->gameObject();
        cell->boss = go->transform()->Find("boss")->gameObject();
        cell->txtWave = go->AddComponent<engine::Text>();
        // The looks and the text are assigned first, because SetData switches them according to
        // the wave.
        cell->SetData(c.data);
        EXPECT_EQ(cell->normal->activeSelf(), c.normal) << c.data.waveID;
        EXPECT_EQ(cell->boss->activeSelf(), c.boss) << c.data.waveID;
        EXPECT_FALSE(cell->current->activeSelf());
        EXPECT_EQ(cell->txtWave->text, c.text);
        // For the empty cell this announces wave -1, which equals its own ID and still must not
        // make it grow.
        Dravik::OnNewWave(c.data.waveID);
        Seconds(1.05f);
        const float grown = c.data.waveID >= 0 ? Tarvel::WaveCellView::CurrentScale : 1.0f;
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, grown) << c.data.waveID;
        // The current look is checked only for ordinary waves; for a boss cell the test asks for
        // the growth alone.
        if (c.data.waveID >= 0 && !c.data.isBoss) {
            EXPECT_TRUE(cell->current->activeSelf());
        }
        Dravik::OnNewWave(c.data.waveID + 1);
        Seconds(1.05f);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "back once another wave is current";
        // The cell goes before the next row starts, so that row's waves are announced to its own
        // cell only.
        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace Dravik
