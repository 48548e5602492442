#pragma once
// A fresh data folder and settings store, a fixed clock (UTC, local time two hours ahead) and a captured
// log for each platform test.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetRoot(tmp_ / "data");
        Settings::Reload();
        DeviceClock::SetLocalOffsetForTests(120);
        DeviceClock::SetFixedUtc(*DateTime::FromParts(2026, 12, 26, 8, 15, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        DataFolder::SetRoot({});
        Settings::Reload();
        DeviceClock::UseSystem();
        DeviceClock::SetLocalOffsetForTests(std::nullopt);
    }
    std::string ReadText(const std::filesystem::path& path) {
        auto bytes = ReadFileBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    std::filesystem::path Data(const std::string& name) { return DataFolder::PathFor(name); }

    TempFolder tmp_;
    LogCapture log_;
};

}  // namespace engine
