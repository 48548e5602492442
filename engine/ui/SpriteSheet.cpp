/*
 * Reads a sheet's JSON into sprites in two stages: LoadAll finds and reads the file, and FromJson
 * checks and converts its text. A document of the wrong shape gives an empty result, while a bad
 * entry costs only itself.
 */
#include "engine/ui/SpriteSheet.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::vector<Sprite> SpriteSheet::LoadAll(std::string_view path) {
    auto file = Resources::Find(path, {".json"});
    if (!file) {
        Log::Error("Sprite sheet " + std::string(path) + " not found");
        return {};
    }
    auto text = Resources::ReadText(*file);
    if (!text) return {};
    return FromJson(*text, path);
}

std::vector<Sprite> SpriteSheet::FromJson(std::string_view text, std::string_view path) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error("Sprite sheet " + std::string(path) + " is not a sheet");
        return {};
    }
    std::vector<Sprite> out;
    for (const auto& s : doc["sprites"]) {
        // Each check relies on the one before it, so no key is looked up in an entry that is not
        // an object.
        const bool named = s.is_object() && s.contains("name") && s["name"].is_string();
        const bool placed = named && s.contains("rect") && s["rect"].is_array() && s["rect"].size() == 4;
        bool numbers = placed;
        if (placed)
            for (const auto& n : s["rect"]) numbers = numbers && n.is_number();
        if (!numbers) {
            Log::Error("Sprite sheet " + std::string(path) + ": an entry without a name and a rect [x, y, w, h]");
            continue;
        }
        const auto& r = s["rect"];
        out.push_back({s["name"].get<std::string>(), {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}});
    }
    return out;
}

}  // namespace engine
