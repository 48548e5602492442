// Every sprite name the game asks for has its picture (content/art/<name>.svg): the names the content gives
// (sprite sheets, item sprites, the sprite catalogue, any template or record naming a sprite or an icon, the tables'
// icon columns, the unlock names), and every name the real splash, menu, world map, tower selection and battle
// draw. A name without a picture would be drawn as a badge, which the backend logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SvgPictures.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleScenes.h"
#include "game/composition/Composition.h"
#include "game/data/LevelUnlockID.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelDatas.h"
#include "tests/game/WonCampaign.h"
#include "tests/game/composition/DrawnGame.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;
const fs::path Content = TARVEL_CONTENT_DIR;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The cells of one CSV line, quotes honoured.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') out.back() += '"', ++i;
        else if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

// Every sprite name the shipped content gives.
std::set<std::string> ContentNames() {
    std::set<std::string> names;
    // Each file read is held in a local: a loop over a part of a temporary would read it after it is gone.
    for (const char* sheet : {"CreepIcons", "EffectIcons", "ItemIcons"}) {
        const nlohmann::json file = ReadJson(Content / "Sprites" / (std::string(sheet) + ".json"));
        for (auto& s : file["sprites"]) names.insert(s["name"]);
    }
    const nlohmann::json itemSprites = ReadJson(Content / "Sprites" / "ItemSprites.json");
    for (auto& row : itemSprites["itemSprites"]) {
        names.insert(row["sprite"].get<std::string>());
        for (auto& o : row["others"]) names.insert(o.get<std::string>());
    }
    auto fields = ReadJson(Content / "Managers" / "SpriteManager.json")["components"][0]["fields"];
    for (auto& [key, list] : fields.items())
        for (auto& row : list) {
            if (row.contains("sprite")) names.insert(row["sprite"]["name"].get<std::string>());
            else if (row.contains("name")) names.insert(row["name"].get<std::string>());
            if (row.contains("others"))
                for (auto& o : row["others"]) names.insert(o["name"].get<std::string>());
        }
    // Any template, table of records or manager that names a sprite, an icon or a texture by a string.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object())
            for (auto& [k, v] : j.items()) {
                if ((k == "sprite" || k == "icon" || k == "mainTexture") && v.is_string()) names.insert(v.get<std::string>());
                walk(v);
            }
        else if (j.is_array())
            for (auto& v : j) walk(v);
    };
    for (auto& entry : fs::recursive_directory_iterator(Content))
        if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "Sprites") walk(ReadJson(entry.path()));
    // The tables' columns of icons.
    for (auto& entry : fs::directory_iterator(Content / "tables")) {
        if (entry.path().extension() != ".csv") continue;
        std::ifstream in(entry.path());
        std::string line;
        if (!std::getline(in, line)) continue;
        std::vector<std::string> header = Cells(line), columns;
        std::vector<size_t> at;
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == "Icon" || header[i] == "IconName" || header[i] == "MapIcon") at.push_back(i);
        while (std::getline(in, line)) {
            std::vector<std::string> cells = Cells(line);
            for (size_t i : at)
                if (i < cells.size() && !cells[i].empty()) names.insert(cells[i]);
        }
    }
    return names;
}

std::string WithoutPicture(const std::set<std::string>& names) {
    std::string missing;
    for (const std::string& name : names)
        if (!name.empty() && !engine::SvgPictures::Find(name)) missing += " " + name;
    return missing;
}

class Pictures : public DrawnGame {
protected:
    Pictures() : DrawnGame("tarvel-pictures") {}

    // Every eighth frame and the last of a run drawn; the images' names (shown or not) kept.
    void AfterFrame(int i, int n) override {
        if (i % 8 != 7 && i != n - 1) return;
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        for (const auto& d : list)
            if (!d.sprite.empty()) drawn.insert(d.sprite);
        if (i == n - 1)
            for (engine::Image* img : engine::GameObject::FindObjectsOfType<engine::Image>(true))
                if (!img->sprite.empty()) drawn.insert(img->sprite);
    }
    void Tap(engine::Vector2 at, int settle = 40) { DrawnGame::Tap(at, settle); }

    std::set<std::string> drawn;
};

TEST_F(Pictures, EveryNameTheContentGivesHasAPicture) {
    std::set<std::string> names = ContentNames();
    EXPECT_GT(names.size(), 150u) << "the content's sprite names were not found";
    EXPECT_EQ(WithoutPicture(names), "");
}

// The unlock notice shows a feature by its unlock name where the sprite catalogue names none for it.
TEST_F(Pictures, EveryUnlockHasAPicture) {
    std::set<std::string> names;
    for (const auto& [name, value] : engine::EnumInfo<LevelUnlockID>::Names())
        if (LevelUnlockID(value) != LevelUnlockID::None) names.insert(std::string(name));
    EXPECT_GT(names.size(), 30u);
    EXPECT_EQ(WithoutPicture(names), "");
}

// Each shipped picture draws: a readable SVG that covers some of its box.
TEST_F(Pictures, EveryShippedPictureDraws) {
    int pictures = 0;
    std::string broken;
    for (auto& entry : fs::directory_iterator(Content / "art")) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        const std::string name = entry.path().stem().string();
        auto pic = engine::SvgPictures::Find(name);
        auto drawn = pic ? engine::SvgPictures::Rasterize(pic->svg, 48, 48) : std::nullopt;
        size_t covered = 0;
        if (drawn)
            for (size_t i = 3; i < drawn->rgba.size(); i += 4) covered += drawn->rgba[i] > 0;
        if (covered < 48 * 48 / 20) broken += " " + name;
    }
    EXPECT_GT(pictures, 150);
    EXPECT_EQ(broken, "");
}

TEST_F(Pictures, EveryNameTheScreensDrawHasAPictureAndNoBadgeIsDrawn) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EachTab([](int) {});
    Tap({683, 40});   // the world map
    Tap({283, 144});  // level 1: its tower selection
    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(60);
    Tap({683, 120});  // Start
    Frames(300);
    Tap({298, 518});  // the build menu
    EXPECT_GT(drawn.size(), 40u);
    EXPECT_EQ(WithoutPicture(drawn), "");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("No picture for the sprite"), std::string::npos) << line.text;
}

// A player far into the campaign, with every feature of the menu open: each panel, the world map's side buttons and
// the popups they open, then a battle of a later level.
class PicturesFarIn : public Pictures {
protected:
    void SeedSaves() override {
        const LevelDatas levels = WonCampaignUpTo(Highest);
        ASSERT_TRUE(DataPersistent::SaveData(LevelDataManager::LevelDataPath, levels));
    }
    static constexpr int Highest = 30;
};

TEST_F(PicturesFarIn, EveryScreenOfAnOpenMenuDrawsOnlyPictures) {
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    // The notices of what the campaign opened, each closed by its "OK".
    for (int i = 0; i < 8; ++i) Tap({683, 209}, 50);
    EachTab([this](int) { Back(); });
    Tap({683, 40});  // the world map
    // Daily, spin, offers and the idle coins on the left; settings, events, expedition and the star chest on the right.
    for (engine::Vector2 at : {engine::Vector2{88, 584}, {88, 494}, {88, 404}, {88, 314}, {1278, 624}, {1278, 534},
                               {1278, 444}, {1278, 344}}) {
        Tap(at, 60);
        Back();
    }
    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(Highest - 10, error)) << error;
    Frames(60);
    Tap({683, 120});  // Start
    Frames(600);
    EXPECT_GT(drawn.size(), 60u);
    EXPECT_EQ(WithoutPicture(drawn), "");
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("No picture for the sprite"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace Tarvel
