#pragma once
// Object templates by resource path: inert object trees in the template scene, loaded once from
// "<resources>/<path>.json" or built by a function registered under the path, and copied with Instantiate.
//
// A JSON template:
//   { "name": "Lamp", "active": true, "layer": 29, "tag": "Untagged",
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],        (local; rotation as Euler degrees)
//     "components": [ { "type": "Blinker", "enabled": true, "fields": { "period": 3, "bulb": "Head" } } ],
//     "children": [ { "name": "Head", ... } ] }
// A reference field names an object of the same template by its path from the root ("" is the root,
// "Head/Barrel" a descendant), or another template as "@Path/Of/Template".
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Field.h"

namespace engine {

class GameObject;
class Component;
class Scene;

class Templates {
public:
    using Builder = std::function<GameObject*(Scene& templateScene)>;

    static void Register(const std::string& path, Builder builder);
    // The template under `path`, or none (logged) when there is none or it cannot be read.
    static GameObject* Load(std::string_view path);
    static bool Exists(std::string_view path);
    // Builds a template from JSON text; `path` names it in messages.
    static GameObject* FromJson(std::string_view text, std::string_view path);
    // Forgets every loaded template (registered builders stay).
    static void Clear();
};

// Sets the fields of a record or component from a JSON object, by field name. Unknown names and values of the
// wrong shape are logged and leave the field as it was. References are handed to `resolveRef`.
using RefResolver = std::function<bool(FieldRef ref, const std::string& text)>;
void ReadFields(const std::function<void(FieldVisitor&)>& visit, const nlohmann::json& fields, const RefResolver& resolveRef,
                std::string_view context);
void ReadValue(FieldRef ref, const nlohmann::json& value, const RefResolver& resolveRef, std::string_view context);
// The fields as JSON text, for debugging.
std::string DebugString(Component& component);
std::string DebugString(FieldRef ref);

}  // namespace engine
