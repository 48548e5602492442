#pragma once
// The table exports of the test playground: the tower and effect databases as the tables "Tower.csv" and
// "Effect.csv" (the columns of the tower and effect tables), written to the design folder, and a count check.
namespace Tarvel {

class PlaygroundTest {
public:
    // Each tower template's first level as a tower-table row; true when the file was written.
    static bool GenerateFileTower();
    // Each entry of the effect database as an effect-table row; true when the file was written.
    static bool GenerateFileEffect();
    // Logs the number of rows of the effect table.
    static void LoadEffectDb();
};

}  // namespace Tarvel
