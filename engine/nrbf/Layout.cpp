/*
 * Works out the stored fields of bound record types by visiting a temporary instance, and forms
 * the .NET class names that go with those types. LayoutOf caches one layout per type descriptor
 * and calls Build on a miss, which asks LayoutOf for the base type in turn. The name functions
 * call each other: ClassNameOf uses QualifiedName for type arguments, and QualifiedName adds the
 * library to what ClassNameOf returns. Hash sizes are found by replaying the growth of a
 * dictionary.
 */
#include "engine/nrbf/Layout.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/nrbf/Nrbf.h"

namespace engine::nrbf {
namespace {

// Records what a visit reports. Each address is turned into an offset from the start of the
// visited object, so the result holds for any instance of the type.
struct Collect : FieldVisitor {
    const char* base;
    std::vector<LayoutMember> fields;
    const TypeDesc* items = nullptr;
    size_t itemsOffset = 0;
    explicit Collect(const void* obj) : base(static_cast<const char*>(obj)) {}
    void OnField(const char* name, FieldRef ref, FieldFlags flags) override {
        if (HasFlag(flags, FieldFlags::NotStored)) return;
        fields.push_back({name, size_t(static_cast<const char*>(ref.ptr) - base), ref.type});
    }
    void OnListBase(FieldRef ref) override {
        items = ref.type;
        itemsOffset = size_t(static_cast<const char*>(ref.ptr) - base);
    }
};

Layout Build(const TypeDesc& t) {
    Layout l;
    if (t.kind != FieldKind::Record || !t.visit) {
        l.error = "not a record type";
        return l;
    }
    if (!t.create) {
        l.error = "record type " + std::string(t.name) + " is not default-constructible";
        return l;
    }
    // The visit needs a real object because it reports field addresses. Only offsets, names and
    // type pointers are kept, so the object can be destroyed before they are used.
    void* obj = t.create();
    Collect c(obj);
    t.visit(obj, c);
    t.destroy(obj);
    l.listItems = c.items;
    l.listOffset = c.itemsOffset;
    if (t.base) {
        const Layout& b = LayoutOf(*t.base);
        std::vector<LayoutMember> own;
        for (auto& f : c.fields) {
            // A visit may report inherited fields as well. Those matching a base member in both
            // name and offset are dropped, then the base's members are appended. A field that
            // merely shares a name sits at another offset and stays.
            bool inherited = false;
            for (auto& bf : b.members)
                if (bf.name == f.name && bf.offset == f.offset) inherited = true;
            if (!inherited) own.push_back(f);
        }
        own.insert(own.end(), b.members.begin(), b.members.end());
        l.members = std::move(own);
    } else {
        l.members = std::move(c.fields);
    }
    for (auto& m : l.members)
        if (m.type->kind == FieldKind::ObjectRef)
            l.error = "member " + m.name + " of " + std::string(t.name) + " is an object reference";
    return l;
}

}  // namespace

const Layout& LayoutOf(const TypeDesc& type) {
    static std::mutex mutex;
    static std::map<const TypeDesc*, std::unique_ptr<Layout>> cache;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(&type);
        if (it != cache.end()) return *it->second;
    }
    // Built without the lock, since the call for a base type would otherwise lock the same mutex
    // twice. Two threads may build the same layout; emplace keeps the first and both return that
    // one. The unique_ptr keeps its address fixed as the map grows.
    auto built = std::make_unique<Layout>(Build(type));  // may recurse into the base (static types only)
    std::lock_guard lock(mutex);
    auto [it, added] = cache.emplace(&type, std::move(built));
    return *it->second;
}

bool IsGameType(const TypeDesc& t) { return t.kind == FieldKind::Enum || t.kind == FieldKind::Record; }

std::string ClassNameOf(const TypeDesc& t) {
    switch (t.kind) {
    case FieldKind::Bool: return "System.Boolean";
    case FieldKind::Int32: return "System.Int32";
    case FieldKind::Int64: return "System.Int64";
    case FieldKind::Float: return "System.Single";
    case FieldKind::Double: return "System.Double";
    case FieldKind::String: return "System.String";
    case FieldKind::DateTime: return "System.DateTime";
    case FieldKind::Enum: case FieldKind::Record: return std::string(t.name);
    case FieldKind::List: return "System.Collections.Generic.List`1[[" + QualifiedName(*t.elem) + "]]";
    case FieldKind::Dictionary:
        return "System.Collections.Generic.Dictionary`2[[" + QualifiedName(*t.key) + "],[" + QualifiedName(*t.elem) + "]]";
    case FieldKind::ObjectRef: return "?";
    }
    return "?";
}

std::string QualifiedName(const TypeDesc& t) {
    return ClassNameOf(t) + ", " + std::string(IsGameType(t) ? GameLibrary() : kCoreLibrary);
}

// Enum keys have a comparer class of their own; other key types use the generic one.
std::string ComparerName(const TypeDesc& key) {
    return std::string(key.kind == FieldKind::Enum ? "System.Collections.Generic.EnumEqualityComparer`1[["
                                                   : "System.Collections.Generic.GenericEqualityComparer`1[[") +
           QualifiedName(key) + "]]";
}

std::string PairName(const TypeDesc& d) {
    return "System.Collections.Generic.KeyValuePair`2[[" + QualifiedName(*d.key) + "],[" + QualifiedName(*d.elem) + "]]";
}

int32_t DictionaryHashSize(size_t count) {
    static const int32_t primes[] = {
        3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
        1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
        21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307,
        270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191,
        2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    auto getPrime = [&](int64_t min) -> int64_t {
        for (int32_t p : primes)
            if (p >= min) return p;
        // Reached only past the end of the table. Setting the low bit makes the candidate odd, so
        // trial division by odd numbers is enough.
        for (int64_t c = min | 1;; c += 2) {
            bool prime = true;
            for (int64_t d = 3; d * d <= c; d += 2)
                if (c % d == 0) { prime = false; break; }
            if (prime) return c;
        }
    };
    int64_t size = 0;
    // Replays the insertions: the first gives size 3, and a full table grows to the first prime
    // not below twice its size. For 4 entries, n = 3 finds it full and asks for at least 6, giving
    // 7; for 8 entries the result is 17. No insertions give 0.
    for (size_t n = 0; n < count; ++n) {
        if (size == 0) size = getPrime(0);
        else if (int64_t(n) == size) size = getPrime(2 * size);
    }
    return int32_t(size);
}

}  // namespace engine::nrbf
