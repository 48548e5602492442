#pragma once
// A fresh private data folder, settings store and engine per test; a device clock fixed at a chosen local time
// (7 hours ahead of UTC) and moved by the test; the player's items and highest level reached through
// PlayerAccess; and the managers' templates from the authored content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "game/composition/Composition.h"
#include "game/progress/BaseMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ProgressComponents.h"
#include "game/progress/TimeSchedule.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {

// Items as text, "9000x5000 11002x2", for comparing lists with readable failures.
inline std::string Text(const std::vector<ItemValue>& list) {
    std::string out;
    for (const ItemValue& v : list) out += (out.empty() ? "" : " ") + std::to_string(int(v.item)) + "x" + std::to_string(v.value);
    return out;
}

class ProgressFixture : public ::testing::Test {
protected:
    static constexpr int LocalOffsetMinutes = 7 * 60;

    void SetUp() override {
        root = TestFolderPath("tarvel-progress", /*withSuite=*/true);
        MakeFreshFolder(root);
        engine::DataFolder::SetRoot(root);
        engine::Settings::Reload();
        engine::Engine::Reset();
        UseResourceRoots({TARVEL_CONTENT_DIR, TARVEL_RESOURCES_DIR});
        engine::Templates::Clear();
        ProgressComponents::Register();

        engine::DeviceClock::SetLocalOffsetForTests(LocalOffsetMinutes);
        SetLocal(2026, 3, 10, 12, 0, 0);  // a Tuesday

        items = engine::GameObject::Create("Items")->AddComponent<ItemManager>();
        items->Load();
        WirePlayer();
        rewards = &WireDouble<RewardSources, RewardSourcesDouble>();
        rewards->booster = ItemID::Booster_Freeze;
    }

    void TearDown() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        DropResourceRoots();
        engine::DeviceClock::UseSystem();
        engine::DeviceClock::SetLocalOffsetForTests(std::nullopt);
        engine::DataFolder::SetRoot({});
        engine::Settings::Reload();
        std::filesystem::remove_all(root);
    }

    // The fixture's items and highest level as the player's.
    void WirePlayer() {
        player = &WireDouble<PlayerAccess, PlayerAccessDouble>();
        player->itemsOf = [this] { return items.get(); };
        player->highestOf = [this] { return highest; };
    }
    // The game's own wiring (link game_composition), with the fixture's player kept.
    void AssembleGame() {
        Composition::Assemble();
        WirePlayer();
        rewards = nullptr;
    }

    // Fixes the clock at a local wall time.
    static void SetLocal(int y, int mo, int d, int h, int mi, int s) {
        auto local = engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
        engine::DeviceClock::SetFixedUtc(local->ToUniversal());
    }
    static void Advance(double seconds) { engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(seconds)); }
    static void Frame() { engine::Engine::Frame(0.02f); }

    // A live copy of a manager's authored template.
    template <class T>
    static T* Spawn(std::string_view assetPath) {
        engine::GameObject* asset = engine::Templates::Load(assetPath);
        if (!asset) return nullptr;
        return engine::Instantiate(asset)->GetComponent<T>();
    }
    template <class T>
    static T* Create(const char* name = "Manager") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // A schedule owner with the given definitions, initialised (files read or written).
    static TimeSchedule* Schedules(std::vector<ScheduleData> timers, std::vector<ScheduleDataClock> clocks = {}) {
        auto* schedule = Create<TimeSchedule>("TimeSchedule");
        schedule->scheduleDatas = std::move(timers);
        schedule->scheduleDatasClock = std::move(clocks);
        schedule->Init();
        return schedule;
    }
    static ScheduleData Timer(ScheduleID id, const char* period, int32_t count, bool dayBound = false) {
        ScheduleData d;
        d.id = id;
        d.strPeriod = period;
        d.timeUpCount = count;
        d.isFinishWhenNewDay = dayBound;
        return d;
    }
    static ScheduleDataClock SpanReset(ScheduleID id, int32_t day, int32_t hour, int32_t minute) {
        ScheduleDataClock c;
        c.id = id;
        c.isTimeSpan = true;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        return c;
    }
    static ScheduleDataClock WeekdayReset(ScheduleID id, std::vector<int32_t> days) {
        ScheduleDataClock c;
        c.id = id;
        c.days = std::move(days);
        return c;
    }
    bool Stored(std::string_view key) const { return std::filesystem::exists(root / std::string(key)); }

    std::filesystem::path root;
    engine::Ref<ItemManager> items;  // none once an engine reset destroyed it
    int32_t highest = 10;
    PlayerAccessDouble*  player = nullptr;   // the seams as the fixture wired them
    RewardSourcesDouble* rewards = nullptr;
};

}  // namespace Tarvel
