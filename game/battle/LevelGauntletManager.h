#pragma once
// The gauntlet's wave generator: waves sized to the player's highest campaign level, each shaped by curves drawn
// at random, and bosses taken in turn from a list whose turn carries on from one gauntlet battle to the next for
// the whole run. A data asset, "Managers/LevelGauntletManager".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/LevelCurve.h"
#include "game/battle/LevelGenSetup.h"
#include "game/battle/LevelPaths.h"
#include "game/data/LevelRecord.h"
#include "game/data/SpawnerTable.h"

namespace Tarvel {

class LevelGauntletManager : public engine::Component {
public:
    static constexpr std::string_view AssetPath = "Managers/LevelGauntletManager";
    static void RegisterType();
    // The asset, loaded on first use and kept; loaded again once the kept one is gone. None when it cannot be read.
    static LevelGauntletManager* Instance();

    // The wave table of a gauntlet level on a map with these path indexes. Each wave reads the player's highest
    // campaign level and draws its three curves; a wave listed in `bossWaveIdx` gets the next boss of the turn.
    // `geSet` receives the setup that applied. Never writes the player's level records.
    SpawnerTable GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths, Tarvel::LevelGenSetup& geSet);

    // Clamps every setup into the wave generator's ranges, each value changed logged as an error naming this
    // manager, the setup, the wave and the field. Done once as the asset loads; returns the lines (empty when the
    // content is in range, which the content tests hold it to).
    std::vector<std::string> ClampSetups();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<LevelCurve>            spawnCurves;
    std::vector<LevelCurve>            rscCurves;
    std::vector<LevelCurve>            expCurves;
    std::vector<std::string>           bossName;     // creep display names, used in turn
    std::vector<int32_t>               bossWaveIdx;  // waves that get a boss
    int32_t                            rotateBoss = 0;  // bosses used so far
    std::vector<Tarvel::LevelGenSetup> LevelGenSetup;   // ascending `FromLevel`

private:
    // The manager of the content's asset, loaded once for the run.
    struct State {
        engine::Ref<LevelGauntletManager> instance;
    };
    static State& S();
};

}  // namespace Tarvel
