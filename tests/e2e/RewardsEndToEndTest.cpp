// Plays the reward screens with the game itself, headless and on the frame clock, by taps at screen points, from the
// data folder of a player past the spin's unlock level (the saves of tests/fixtures/nrbf/saves):
// "spin-from-the-menu.txt" takes the first free spin of the lucky wheel, "claim-idle-coins.txt" claims the coins
// accrued while away, and "open-star-chest.txt" claims the first map's first star chest, whose rewards hold a
// basic chest. The saves tell what each claim granted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Nrbf.h"
#include "game/progress/LevelDatas.h"
#include "game/records/RecordTypes.h"
#include "tests/e2e/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

class RewardsEndToEnd : public ScriptedRun {
protected:
    void SetUp() override {
        ScriptedRun::SetUp();
        fs::create_directories(data);
        for (const auto& f : fs::directory_iterator(fs::path(TARVEL_TEST_FIXTURES) / "nrbf" / "saves"))
            if (f.path().extension() != ".json") fs::copy(f.path(), data / f.path().filename());
        before = Items();
    }
    // The saved count of every item.
    std::map<int, int> Items() {
        std::map<int, int> out;
        nlohmann::json items = SavedRecord(data, "ItemDataPath");  // kept: the loop reads inside it
        for (auto& pair : items["datas"]["$pairs"]) out[pair[0].get<int>()] = pair[1].get<int>();
        return out;
    }
    // What the run added to each item (items that did not change are left out).
    std::map<int, int> Gained() {
        std::map<int, int> out;
        for (auto [id, n] : Items())
            if (n != before[id]) out[id] = n - before[id];
        return out;
    }
    nlohmann::json Settings() {
        std::ifstream in(data / "settings.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? nlohmann::json() : j;
    }
    // The first map's first ten levels won with three stars each: its first star milestone (30 stars) is due.
    void WinFirstTenLevelsWithThreeStars() {
        Tarvel::RegisterRecordTypes();
        std::ifstream in(data / "LevelDataPath", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Tarvel::LevelDatas levels;
        std::string error;
        ASSERT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), levels, error)) << error;
        for (int level = 0; level < 10; ++level) {
            Tarvel::LevelData* found = nullptr;
            for (auto& l : levels.levelDatas)
                if (l.level == level) found = &l;
            if (!found) {
                levels.levelDatas.push_back({});
                found = &levels.levelDatas.back();
                found->level = level;
            }
            found->star = 3;
            found->winCount = std::max(found->winCount, 1);
        }
        levels._highestLevel = std::max(levels._highestLevel, 10);
        std::vector<uint8_t> out = engine::nrbf::WriteObject(levels);
        std::ofstream(data / "LevelDataPath", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    }
    std::map<int, int> before;
};

TEST_F(RewardsEndToEnd, TheFirstFreeSpinGrantsOneMenuPrizeAndCountsTheFreeSpin) {
    ASSERT_EQ(Play("spin-from-the-menu.txt"), 0);
    std::map<int, int> gained = Gained();
    // The day's clock resets at the start set the event and quest attempt items; the prize is the one other gain.
    for (int attempt = 9009; attempt <= 9016; ++attempt) gained.erase(attempt);
    ASSERT_EQ(gained.size(), 1u) << "one prize";
    auto [id, n] = *gained.begin();
    // The menu's prizes at highest level 8: coins 6000, 30 gems or 3 boosters (the others weigh nothing there).
    bool prize = (id == 9000 && n == 6000) || (id == 9001 && n == 30) || (id >= 11000 && id <= 11004 && n == 3);
    EXPECT_TRUE(prize) << id << " x" << n;
    nlohmann::json settings = Settings();
    EXPECT_EQ(settings.value("SpinFirstFree", 0), 1) << settings.dump();
    EXPECT_EQ(settings.value("AdsSpinMenuToday", 0), 0) << "the free spin is not a video spin";
}

TEST_F(RewardsEndToEnd, TheIdleCoinsAreClaimedAndTheirTimerMarkedPaid) {
    auto idleTimer = [this] {
        nlohmann::json timers = SavedRecord(data, "TimeSchedulePath");
        for (auto& t : timers["$items"])
            if (t["id"] == 0) return t;
        return nlohmann::json();
    };
    nlohmann::json timerBefore = idleTimer();
    ASSERT_FALSE(timerBefore.is_null());
    ASSERT_EQ(Play("claim-idle-coins.txt"), 0);
    std::map<int, int> gained = Gained();
    for (int attempt = 9009; attempt <= 9016; ++attempt) gained.erase(attempt);
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained.begin()->first, 9000);
    EXPECT_GT(gained[9000], 0);
    EXPECT_EQ(gained[9000] % (8 + 12), 0) << "(highest level + 12) coins a period";
    nlohmann::json timerAfter = idleTimer();
    EXPECT_NE(timerAfter, timerBefore) << "the paid periods are recorded, so they are never paid twice";
}

TEST_F(RewardsEndToEnd, TheFirstStarChestOpensItsChestIntoPartsCoinsAndAChip) {
    WinFirstTenLevelsWithThreeStars();
    ASSERT_EQ(Play("open-star-chest.txt"), 0);
    nlohmann::json maps = SavedRecord(data, "MapDataPath");
    int claimed = -1;
    for (auto& m : maps["mapDatas"]["$items"])
        if (m["map"] == 0) claimed = m["claimedRewardStar"].get<int>();
    EXPECT_EQ(claimed, 18 + 30) << "the first milestone (30 stars) is added to the 18 the saves had paid";
    std::map<int, int> gained = Gained();
    EXPECT_EQ(gained[9000], 3000 + 3000) << "the milestone's coins and the basic chest's";
    EXPECT_EQ(gained[9007], 1) << "the basic chest's chip";
    EXPECT_EQ(gained.count(12000), 0u) << "the chest is opened, not kept";
    int parts = 0;
    for (auto [id, n] : gained)
        if (id >= 10000 && id < 10500) {
            EXPECT_LE(id % 100, 1) << "a basic chest gives tower levels 1 and 2";
            parts += n;
        }
    EXPECT_EQ(parts, 5);
}

}  // namespace
