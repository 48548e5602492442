/*
 * Loads the item sprite catalogue in three steps, bytes, JSON document, fields; a failure in
 * either of the first two is logged and gives an empty catalogue.
 */
#include "game/data/ItemSprite.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

namespace Tarvel {

ItemSpriteCatalogue ItemSpriteCatalogue::Load(std::string_view path) {
    ItemSpriteCatalogue catalogue;
    std::string resource = std::string(path) + ".json";
    auto bytes = engine::Resources::LoadBytes(resource);
    if (!bytes) {
        engine::Log::Error("No item sprite catalogue at " + resource);
        return catalogue;
    }
    // The final false turns parse exceptions off: malformed text gives a discarded document,
    // caught by the next test.
    auto doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("The item sprite catalogue " + resource + " is not a JSON object");
        return catalogue;
    }
    // The catalogue holds strings, ids and lists, so no object reference needs resolving.
    auto noRefs = [](engine::FieldRef, const std::string&) { return false; };
    engine::ReadFields([&](engine::FieldVisitor& v) { catalogue.Visit(v); }, doc, noRefs, resource);
    return catalogue;
}

}  // namespace Tarvel
