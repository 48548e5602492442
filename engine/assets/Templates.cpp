/*
 * Turns JSON templates into object trees in the template scene, and writes fields back as JSON for
 * debug strings. Load serves a path from the loaded ones, then from a registered builder, then
 * from a .json resource. BuildObject makes the tree recursively, while JsonFieldReader and
 * ReadValue fill each component through its own Visit. References between objects are queued
 * meanwhile and resolved by BuildFromJson once the tree stands. A bad value is logged and the
 * build goes on.
 */
#include "engine/assets/Templates.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
using nlohmann::json;

namespace {
struct TemplateState {
    std::unordered_map<std::string, Templates::Builder> builders;
    // A key can be present with an empty reference; Load then builds the template again.
    std::unordered_map<std::string, Ref<GameObject>> loaded;
    std::unordered_set<std::string> building;  // paths whose builder is running
};
TemplateState& T() {
    // Built on the first call, so a Register during static initialisation already finds it.
    static TemplateState s;
    return s;
}

std::string Where(std::string_view context, std::string_view name) {
    return std::string(context) + "." + std::string(name);
}

// Lets the visited type drive the reading: for each field it names, the same key is looked up, and
// an absent key leaves the field at its current value. It refers to the JSON and the resolver
// without copying them, so both must outlive it.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const json& obj, const RefResolver& refs, std::string_view context)
        : obj_(obj), refs_(refs), context_(context) {}
    void OnField(const char* name, FieldRef ref, FieldFlags) override {
        seen_.push_back(name);
        auto it = obj_.find(name);
        if (it != obj_.end()) ReadValue(ref, *it, refs_, Where(context_, name));
    }
    // A list base has no field name of its own, so its items go under "$items", the key
    // JsonFieldWriter uses too.
    void OnListBase(FieldRef items) override { OnField("$items", items, FieldFlags::None); }
    void ReportUnknown() const {
        for (auto& [key, _] : obj_.items()) {
            bool known = false;
            for (auto& s : seen_) known |= key == s;
            if (!known) Log::Warning("Template field " + Where(context_, key) + " is not a field of this type");
        }
    }

private:
    const json& obj_;
    const RefResolver& refs_;
    std::string context_;
    std::vector<std::string> seen_;
};

// A number is stored as it stands; a name must match one of the type's names exactly, case
// included.
bool ReadEnum(FieldRef ref, const json& v) {
    if (v.is_number_integer()) {
        ref.type->setEnum(ref.ptr, v.get<int32_t>());
        return true;
    }
    if (v.is_string() && ref.type->enumNames) {
        for (auto& [n, val] : ref.type->enumNames())
            if (n == v.get<std::string>()) {
                ref.type->setEnum(ref.ptr, val);
                return true;
            }
    }
    return false;
}
}  // namespace

void ReadFields(const std::function<void(FieldVisitor&)>& visit, const json& fields, const RefResolver& resolveRef,
                std::string_view context) {
    if (!fields.is_object()) {
        Log::Error("Template " + std::string(context) + ": fields must be an object");
        return;
    }
    JsonFieldReader reader(fields, resolveRef, context);
    // The visit has to finish first: ReportUnknown compares the JSON keys with the names it
    // collected.
    visit(reader);
    reader.ReportUnknown();
}

// Stores one JSON value through the field's type description, calling itself for list items and
// dictionary pairs and ReadFields for records. The context grows on the way down, so a message can
// name a place such as "Misc/Name/Root.Type.items[2].name". A mismatch clears `ok` and is logged
// once at the end.
void ReadValue(FieldRef ref, const json& v, const RefResolver& resolveRef, std::string_view context) {
    const TypeDesc* t = ref.type;
    bool ok = true;
    switch (t->kind) {
        case FieldKind::Bool: ok = v.is_boolean(); if (ok) *static_cast<bool*>(ref.ptr) = v.get<bool>(); break;
        case FieldKind::Int32: ok = v.is_number_integer(); if (ok) *static_cast<int32_t*>(ref.ptr) = v.get<int32_t>(); break;
        case FieldKind::Int64: ok = v.is_number_integer(); if (ok) *static_cast<int64_t*>(ref.ptr) = v.get<int64_t>(); break;
        // Takes whole numbers as well, so 1 is fine here, whereas the integer kinds above refuse
        // 1.0.
        case FieldKind::Float: ok = v.is_number(); if (ok) *static_cast<float*>(ref.ptr) = v.get<float>(); break;
        case FieldKind::Double: ok = v.is_number(); if (ok) *static_cast<double*>(ref.ptr) = v.get<double>(); break;
        case FieldKind::String: ok = v.is_string(); if (ok) *static_cast<std::string*>(ref.ptr) = v.get<std::string>(); break;
        case FieldKind::DateTime:
            ok = v.is_object() && v.contains("ticks") && v["ticks"].is_number_integer();
            if (ok) static_cast<DateTime*>(ref.ptr)->ticks = v["ticks"].get<int64_t>();
            break;
        case FieldKind::Enum: ok = ReadEnum(ref, v); break;
        case FieldKind::Record:
            ok = v.is_object();
            if (ok) ReadFields([&](FieldVisitor& fv) { t->visit(ref.ptr, fv); }, v, resolveRef, context);
            break;
        case FieldKind::List:
            ok = v.is_array() && t->at;
            if (ok) {
                // Sized once, before any item is read: growing it item by item could move items
                // whose address a queued reference already holds.
                t->resize(ref.ptr, v.size());
                for (size_t i = 0; i < v.size(); ++i)
                    ReadValue({t->at(ref.ptr, i), t->elem}, v[i], resolveRef,
                              std::string(context) + "[" + std::to_string(i) + "]");
            }
            break;
        case FieldKind::Dictionary:
            // Written as an array of pairs, such as [[1, "a"], [2, "b"]], because the keys of a
            // JSON object can only be strings.
            ok = v.is_array();
            if (ok) {
                t->clear(ref.ptr);
                for (auto& pair : v) {
                    // A malformed pair ends the loop, and the pairs inserted before it stay in the
                    // dictionary.
                    if (!pair.is_array() || pair.size() != 2 || !t->key->create || !t->elem->create) { ok = false; break; }
                    void* k = t->key->create();
                    void* val = t->elem->create();
                    ReadValue({k, t->key}, pair[0], resolveRef, context);
                    ReadValue({val, t->elem}, pair[1], resolveRef, context);
                    t->insert(ref.ptr, k, val);
                    t->key->destroy(k);
                    t->elem->destroy(val);
                }
            }
            break;
        case FieldKind::ObjectRef:
            // Null clears the reference at once. Text goes to the resolver, and counts as a wrong
            // value when there is no resolver or it returns false.
            ok = v.is_null() || (v.is_string() && resolveRef && resolveRef(ref, v.get<std::string>()));
            if (v.is_null()) static_cast<const RefAccess*>(t->refInfo)->set(ref.ptr, nullptr);
            break;
    }
    if (!ok) Log::Error("Template field " + std::string(context) + " has a value of the wrong kind: " + v.dump());
}

namespace {
// Keeps the address of the field and not a copy, so the field must stay where it is until
// BuildFromJson resolves it.
struct PendingRef {
    FieldRef ref;
    std::string text;
    std::string context;
};

// Deeper trees are cut off: no template needs them, and each level costs stack and hierarchy walks.
constexpr int kMaxTemplateDepth = 128;

// The value under `key` when it has the right kind; otherwise `def`, logging a present value of another kind.
template <class T>
T Member(const json& j, const char* key, T def, bool (json::*fits)() const noexcept, std::string_view path) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    // The kind is tested before get, which would throw on a value it cannot convert.
    if (!((*it).*fits)()) {
        Log::Error("Template " + std::string(path) + ": " + key + " has a value of the wrong kind: " + it->dump());
        return def;
    }
    return it->get<T>();
}

// The array under `key`, or none (logged when present but not an array).
const json* ArrayMember(const json& j, const char* key, std::string_view path) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) {
        Log::Error("Template " + std::string(path) + ": " + key + " must be an array");
        return nullptr;
    }
    return &*it;
}

// Creates one object with its transform and components, then its children, all sharing one `refs`
// list. It returns null for a value that is not an object or lies too deep; the caller's loop over
// children ignores that, so just this branch is lost and its siblings are still built.
GameObject* BuildObject(const json& j, Scene& scene, Transform* parent, std::vector<PendingRef>& refs,
                        std::string_view path, int depth) {
    if (!j.is_object()) {
        Log::Error("Template " + std::string(path) + ": an object must be a JSON object");
        return nullptr;
    }
    // The root has depth 0, so depth 128 is still built and an object at 129 is dropped with
    // everything below it.
    if (depth > kMaxTemplateDepth) {
        Log::Error("Template " + std::string(path) + ": objects nested too deeply");
        return nullptr;
    }
    GameObject* go =
        GameObject::Create(Member(j, "name", std::string("GameObject"), &json::is_string, path), &scene);
    if (parent) go->transform()->SetParent(parent, false);
    go->SetActive(Member(j, "active", true, &json::is_boolean, path));
    go->SetLayer(Member(j, "layer", 0, &json::is_number_integer, path));
    go->SetTag(Member(j, "tag", go->tag(), &json::is_string, path));
    auto vec = [&](const char* key, Vector3 def) {
        if (!j.contains(key)) return def;
        const json& a = j[key];
        // Anything but exactly three numbers is logged and gives the default: zero for position
        // and rotation, one for scale.
        if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number()) {
            Log::Error("Template " + std::string(path) + ": " + key + " must be [x, y, z]");
            return def;
        }
        return Vector3{a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
    };
    go->transform()->SetLocalPosition(vec("position", Vector3::zero()));
    go->transform()->SetLocalRotation(Quaternion::Euler(vec("rotation", Vector3::zero())));
    go->transform()->SetLocalScale(vec("scale", Vector3::one()));
    // Children get this as their path, so messages deeper down read "path/Root/Child".
    std::string context = std::string(path) + "/" + go->name();
    if (const json* components = ArrayMember(j, "components", context)) {
        for (const json& cj : *components) {
            if (!cj.is_object()) {
                Log::Error("Template " + context + ": a component must be a JSON object");
                continue;
            }
            std::string type = Member(cj, "type", std::string(), &json::is_string, context);
            Component* c = ComponentRegistry::Create(type);
            if (!c) {
                Log::Error("Template " + context + ": unknown component type '" + type + "'");
                continue;
            }
            c->SetEnabled(Member(cj, "enabled", true, &json::is_boolean, context));
            // Ownership passes to the object here; the raw pointer is still used below to visit
            // the fields.
            go->AddComponent(std::unique_ptr<Component>(c));
            if (cj.contains("fields")) {
                // Queues the reference and reports success, because its target may be a child that
                // is not built yet. A name that leads nowhere is logged later, so the context is
                // copied in for that message.
                RefResolver defer = [&refs, context, type](FieldRef ref, const std::string& text) {
                    refs.push_back({ref, text, context + "." + type});
                    return true;
                };
                ReadFields([c](FieldVisitor& v) { c->Visit(v); }, cj["fields"], defer, context + "." + type);
            }
        }
    }
    if (const json* children = ArrayMember(j, "children", context))
        for (const json& child : *children) BuildObject(child, scene, go->transform(), refs, context, depth + 1);
    return go;
}

// The parsed document of a template's text. Every new game loads its templates again, and parsing is much of that:
// a path's last document is kept with its text and reused while the text is the same to the byte.
std::shared_ptr<const json> Parsed(std::string_view text, std::string_view path) {
    struct Doc {
        std::string text;
        std::shared_ptr<const json> doc;
    };
    // Allocated and not destroyed, so no code running at exit can find the map already gone.
    static auto& docs = *new std::unordered_map<std::string, Doc>;  // for the whole run
    Doc& d = docs[std::string(path)];
    if (!d.doc || d.text != text) {
        d.text = std::string(text);
        // With exceptions turned off, invalid text gives a discarded value. That is kept like any
        // other document, so the same bad text is not parsed again.
        d.doc = std::make_shared<const json>(json::parse(text, nullptr, false));
    }
    return d.doc;
}

// Builds a template; `built` sees the root before references resolve, so templates that refer to each other
// (or to themselves) find it already loaded.
GameObject* BuildFromJson(std::string_view text, std::string_view path,
                          const std::function<void(GameObject*)>& built) {
    // Held for the build: a template it refers to may replace the kept document of another path meanwhile.
    const std::shared_ptr<const json> doc = Parsed(text, path);
    const json& j = *doc;
    if (j.is_discarded()) {
        Log::Error("Template " + std::string(path) + " is not valid JSON");
        return nullptr;
    }
    Scene& scene = *SceneManager::TemplateScene();
    std::vector<PendingRef> refs;
    GameObject* root = BuildObject(j, scene, nullptr, refs, path, 0);
    if (!root) return nullptr;
    if (built) built(root);
    // References resolve once the whole tree exists.
    for (auto& r : refs) {
        auto* access = static_cast<const RefAccess*>(r.ref.type->refInfo);
        // "@Misc/Name" loads another template, an empty text or "." means this template's root,
        // and other text is looked up from the root's transform.
        Object* target = nullptr;
        if (!r.text.empty() && r.text[0] == '@') {
            target = Templates::Load(std::string_view(r.text).substr(1));
        } else if (r.text.empty() || r.text == ".") {
            target = root;
        } else if (Transform* t = root->transform()->Find(r.text)) {
            target = t->gameObject();
        }
        // Covers both a target that was not found and one that the field's accessor refuses. The
        // remaining references are still resolved.
        if (!target || !access->set(r.ref.ptr, target))
            Log::Error("Template field " + r.context + ": reference '" + r.text + "' does not resolve");
    }
    return root;
}
}  // namespace

// Leaves the loaded templates alone, so each call builds a new tree, though the parsed document
// may be reused.
GameObject* Templates::FromJson(std::string_view text, std::string_view path) { return BuildFromJson(text, path, {}); }

// A later builder for the same path replaces the earlier one, but a template already loaded from
// it is still served until it is cleared.
void Templates::Register(const std::string& path, Builder builder) { T().builders[path] = std::move(builder); }

// Says that a source exists, not that it builds: no builder runs and no JSON is parsed.
bool Templates::Exists(std::string_view path) {
    return T().builders.count(std::string(path)) || Resources::Find(path, {".json"}).has_value();
}

GameObject* Templates::Load(std::string_view path) {
    auto& s = T();
    std::string key(path);
    auto it = s.loaded.find(key);
    if (it != s.loaded.end() && it->second) return it->second.get();
    // Catches builders alone, as their root is unknown until they return. JSON templates may refer
    // to each other: with A naming "@B" and B naming "@A", B finds A's root already in `loaded`.
    if (s.building.count(key)) {
        Log::Error("Template " + key + " refers to itself while it is being built");
        return nullptr;
    }
    GameObject* root = nullptr;
    auto b = s.builders.find(key);
    if (b != s.builders.end()) {
        s.building.insert(key);
        root = b->second(*SceneManager::TemplateScene());
        s.building.erase(key);
    } else if (auto file = Resources::Find(path, {".json"})) {
        auto text = Resources::ReadText(*file);
        if (!text) return nullptr;
        // Stores the root before its references resolve, which is what lets such a circle end.
        root = BuildFromJson(*text, path, [&](GameObject* built) { s.loaded[key] = built; });
    } else {
        // A path with neither builder nor file gives null without a log entry; callers that care
        // must report it.
        return nullptr;
    }
    if (root) s.loaded[key] = root;
    return root;
}

// Forgets the loaded roots, so the next Load builds anew; builders and parsed documents are kept.
void Templates::Clear() { T().loaded.clear(); }

namespace {
json ToJson(FieldRef ref, int depth);
// The reader's counterpart: collects each field a Visit names into one JSON object, passing the
// depth on so that ToJson can cut off deep nesting.
class JsonFieldWriter : public FieldVisitor {
public:
    explicit JsonFieldWriter(int depth) : depth_(depth) {}
    json out = json::object();
    void OnField(const char* name, FieldRef ref, FieldFlags) override { out[name] = ToJson(ref, depth_ + 1); }
    void OnListBase(FieldRef items) override { out["$items"] = ToJson(items, depth_ + 1); }

private:
    int depth_;
};

json ToJson(FieldRef ref, int depth) {
    const TypeDesc* t = ref.type;
    // Bounds the recursion through records, lists and dictionaries; a value nested further appears
    // as "...".
    if (depth > 32) return "...";
    switch (t->kind) {
        case FieldKind::Bool: return *static_cast<bool*>(ref.ptr);
        case FieldKind::Int32: return *static_cast<int32_t*>(ref.ptr);
        case FieldKind::Int64: return *static_cast<int64_t*>(ref.ptr);
        case FieldKind::Float: return *static_cast<float*>(ref.ptr);
        case FieldKind::Double: return *static_cast<double*>(ref.ptr);
        case FieldKind::String: return *static_cast<std::string*>(ref.ptr);
        case FieldKind::DateTime: return json{{"ticks", static_cast<DateTime*>(ref.ptr)->ticks}};
        case FieldKind::Enum: {
            int32_t v = t->getEnum(ref.ptr);
            // A value without a name, or a type without a name table, is written as its number.
            if (t->enumNames)
                for (auto& [n, val] : t->enumNames())
                    if (val == v) return std::string(n);
            return v;
        }
        case FieldKind::Record: {
            JsonFieldWriter w(depth);
            t->visit(ref.ptr, w);
            return w.out;
        }
        case FieldKind::List: {
            json a = json::array();
            // A list type that gives no access to its items is written as an empty array, whatever
            // it holds.
            if (t->at)
                for (size_t i = 0; i < t->count(ref.ptr); ++i) a.push_back(ToJson({t->at(ref.ptr, i), t->elem}, depth + 1));
            return a;
        }
        case FieldKind::Dictionary: {
            json a = json::array();
            for (size_t i = 0; i < t->count(ref.ptr); ++i)
                a.push_back(json::array({ToJson({t->at(ref.ptr, i), t->key}, depth + 1),
                                         ToJson({t->valueAt(ref.ptr, i), t->elem}, depth + 1)}));
            return a;
        }
        case FieldKind::ObjectRef: {
            // Writes just the target's name and does not follow it, so objects that refer to each
            // other cannot cause endless recursion.
            Object* o = static_cast<const RefAccess*>(t->refInfo)->get(ref.ptr);
            return o ? json(o->name()) : json(nullptr);
        }
    }
    return nullptr;
}
}  // namespace

std::string DebugString(Component& component) {
    JsonFieldWriter w(0);
    component.Visit(w);
    return w.out.dump();
}

// Gives the bare value, so an Int32 field holding 3 prints as 3 with no field name around it.
std::string DebugString(FieldRef ref) { return ToJson(ref, 0).dump(); }

}  // namespace engine
