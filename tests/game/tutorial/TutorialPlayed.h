#pragma once
// A player who has played the tutorial through, for tests that start the game at the splash and expect the menu:
// the saved progress lists both tutorials as finished, so the splash hands over to the menu.
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/nrbf/Nrbf.h"
#include "engine/store/DataFolder.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

inline void MarkTutorialPlayed() {
    TutorialData played;
    played.FinishedTutorialIdx = {TutorialType::BuildTower, TutorialType::UpgradeTower};
    const std::vector<uint8_t> bytes = engine::nrbf::WriteObject(played);
    std::ofstream(engine::DataFolder::PathFor(TutorialManager::tutorialSaveFile), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace Tarvel
