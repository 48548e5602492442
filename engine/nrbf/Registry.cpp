/*
 * Keeps one process-wide list of bound root types, keyed by the class name ClassNameOf gives, for
 * streams whose type is known only at run time. Rewriting parses the stream into the neutral
 * model, looks up the root's class name in the list, binds the model into a value made by that
 * type's `create`, and encodes the value. A root type must be registered before its streams can be
 * rewritten.
 */
#include <map>
#include <mutex>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {
namespace {

std::vector<RootType>& Roots() {
    static std::vector<RootType> roots;
    return roots;
}
std::mutex& RootsMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

#ifndef NRBF_GAME_LIBRARY
#error "the game names the library its classes are recorded under (NRBF_GAME_LIBRARY)"
#endif
std::string_view GameLibrary() {
    static_assert(sizeof(NRBF_GAME_LIBRARY) > 1, "the game names the library its classes are recorded under");
    return NRBF_GAME_LIBRARY;
}

void RegisterRoot(const TypeDesc& type) {
    std::lock_guard lock(RootsMutex());
    std::string name = ClassNameOf(type);
    for (auto& r : Roots())
        if (r.className == name) {
            // A second registration of a name repoints its entry, so names stay unique in the
            // list.
            r.type = &type;
            return;
        }
    Roots().push_back({name, &type});
}

const RootType* FindRoot(std::string_view className) {
    std::lock_guard lock(RootsMutex());
    for (auto& r : Roots())
        if (r.className == className) return &r;
    return nullptr;
}

const std::vector<RootType>& RegisteredRoots() { return Roots(); }

bool RewriteRegistered(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error) {
    Stream s;
    if (!ReadStream(bytes, s, error)) return false;
    const Record& r = s.records[s.rootRecord];
    if (!s.IsClass(r)) {
        error = "the root is not an object";
        return false;
    }
    const RootType* root = FindRoot(s.Class(r).name);
    if (!root) {
        error = "unknown root class " + s.Class(r).name;
        return false;
    }
    const TypeDesc& t = *root->type;
    if (!t.create) {
        error = "root type " + root->className + " cannot be created";
        return false;
    }
    void* value = t.create();
    bool ok = BindStream(s, t, value, error);
    // `out` is assigned only after a successful bind; the value is destroyed either way.
    if (ok) out = WriteObject(t, value);
    t.destroy(value);
    return ok;
}

}  // namespace engine::nrbf
