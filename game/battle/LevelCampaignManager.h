#pragma once
// The campaign's wave generator: the level-generation setups by level number and one spawn, gold and experience
// curve per wave index. Every campaign battle generates its waves afresh from the setup of its level; the same
// setups tell which levels have a boss. A data asset, "Managers/LevelCampaignManager".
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

class LevelCampaignManager : public engine::Component {
public:
    static constexpr std::string_view AssetPath = "Managers/LevelCampaignManager";
    static void RegisterType();
    // The asset, loaded on first use and kept; loaded again once the kept one is gone. None when it cannot be read.
    static LevelCampaignManager* Instance();

    // The wave table of a campaign level on a map with these path indexes: every wave of the level's setup with
    // its wave index's curves, then the boss row of a boss level. `geSet` receives the setup that applied (all
    // zero, with an error line, when no setup starts at or below the level).
    SpawnerTable GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths, Tarvel::LevelGenSetup& geSet);
    // Whether the setup of this level number brings a boss.
    bool IsBossLevel(int32_t levelId) const;
    // Design report: the creeps of every setup into `EnemyInLevel`, the setups' data faults into `ErrorInfo`.
    void ShowEnemyInLevel();

    // Clamps every setup into the wave generator's ranges, each value changed logged as an error naming this
    // manager, the setup, the wave and the field. Done once as the asset loads; returns the lines (empty when the
    // content is in range, which the content tests hold it to).
    std::vector<std::string> ClampSetups();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<Tarvel::LevelGenSetup> LevelGenSetup;  // ascending `FromLevel`
    std::vector<LevelCurve>            spawnCurves;    // by wave index
    std::vector<LevelCurve>            rscCurves;
    std::vector<LevelCurve>            expCurves;
    std::string                        ErrorInfo;
    std::string                        EnemyInLevel;

private:
    // The manager of the content's asset, loaded once for the run.
    struct State {
        engine::Ref<LevelCampaignManager> instance;
    };
    static State& S();
};

}  // namespace Tarvel
