#pragma once
// The table tools of the test playground: the tower and effect databases exported as the tables "Tower.csv" and
// "Effect.csv" (the columns of the tower and effect tables), written to the design folder, and a few checks of the
// packaged tables written to the log.
#include <cstdint>
#include <optional>

#include "game/data/EffectTable.h"
#include "game/data/TowerTable.h"

namespace Tarvel {

class PlaygroundTest {
public:
    // Each tower template's first level as a tower-table row; true when the file was written.
    static bool GenerateFileTower();
    // Each entry of the effect database as an effect-table row; true when the file was written.
    static bool GenerateFileEffect();
    // Loads the tower table afresh and logs the `Id` of a random row (an error entry, to stand out); the row, or
    // none when the table is missing or empty.
    static std::optional<TowerRecord> ReadFileTower();
    // The same with the effect table and the row's `DisplayName`.
    static std::optional<EffectRecord> ReadFileEffect();
    // Logs the number of rows of the effect table.
    static void LoadEffectDb();
    // Logs "total wave = N" with the number of waves in the wave file of level `levelIdx`; that number, or -1
    // when the map table has no such level.
    static int32_t ShowLevelStats(int32_t levelIdx);
};

}  // namespace Tarvel
