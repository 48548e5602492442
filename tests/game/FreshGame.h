#pragma once
// A whole game started afresh in a test: its own empty data folder, the shipped resources, no templates yet, and
// the device clock fixed at 2026-12-26 10:00 UTC; ended by removing the folder again.
#include <filesystem>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"

namespace Tarvel {

inline void StartFreshGame(const std::filesystem::path& root) {
    MakeFreshFolder(root);
    engine::DataFolder::SetRoot(root);
    engine::Settings::Reload();
    engine::Engine::Reset();
    UseResourceRoots({TARVEL_RESOURCES_DIR});
    engine::Templates::Clear();
    engine::DeviceClock::SetFixedUtc(*engine::DateTime::FromParts(2026, 12, 26, 10, 0, 0, engine::DateTimeKind::Utc));
}

inline void EndFreshGame(const std::filesystem::path& root) {
    engine::Engine::Reset();
    engine::DeviceClock::UseSystem();
    DropResourceRoots();
    std::filesystem::remove_all(root);
}

}  // namespace Tarvel
