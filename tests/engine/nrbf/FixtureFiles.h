/*
 * Turns a fixture name into a path below the directory that the TARVEL_TEST_FIXTURES macro gives,
 * and the path into the bytes of the file. Tests loop over the list of names and hand the bytes of
 * each stream to the reader. A name has no leading slash, and adding ".json" to its path gives the
 * file with the expected JSON.
 */
#pragma once
// The MS-NRBF fixture streams (tests/fixtures/nrbf) and small helpers shared by the nrbf tests.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace nrbf_test {

inline const std::vector<std::string>& FixtureNames() {
    static const std::vector<std::string> names = {
        "tables/Tower", "cached/Tower", "tables/TowerStar", "tables/TowerEvolve", "tables/UnlockItems",
        "tables/Creep", "tables/Effect", "tables/Skill", "tables/SkillCreep", "tables/GameConfig", "tables/Map",
        "tables/MapGauntlet", "tables/Levels/level_0007", "tables/GameEvents", "tables/GameTips", "tables/Ability",
        "tables/Perk", "tables/PerkTier", "saves/ItemDataPath", "saves/TowerDataPath", "saves/DroidDataPath",
        "saves/LevelDataPath", "saves/MapDataPath", "saves/SettingDataPath", "saves/UserProfileManagerDataPath",
        "saves/TimeSchedulePath", "saves/TimeScheduleClock", "saves/DailyRewardPersistentDataPath",
        "saves/DailyMissionDataManagerPath", "saves/DailyMissionRewardPath", "saves/Tutorial.quor"};
    return names;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    // Binary mode keeps CR LF pairs and 0x1A bytes as they are on Windows. A file that cannot be
    // opened gives an empty vector and no error.
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

inline std::string FixturePath(const std::string& name) { return std::string(TARVEL_TEST_FIXTURES) + "/nrbf/" + name; }
inline std::vector<uint8_t> Fixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

}  // namespace nrbf_test
