#pragma once
// Field declarations: every component and record lists its fields once, in `Visit(FieldVisitor&)`.
// That one list drives template loading (JSON), cloning, record files (MS-NRBF) and debug printing.
//
// A visitor sees each field as a `FieldRef`: a pointer to the value plus a `TypeDesc` that says what it
// is and how to reach inside it (record fields, list elements, dictionary pairs, enum value). The
// descriptors are built once per C++ type by `TypeOf<T>()`.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

class FieldVisitor;
struct TypeDesc;

enum class FieldKind : uint8_t {
    Bool,
    Int32,
    Int64,
    Float,
    Double,
    String,      // std::string, UTF-8
    DateTime,    // engine::DateTime: 100 ns ticks since 0001-01-01 and a kind
    Enum,        // a C++ enum with a 32-bit underlying value
    Record,      // a class or struct with Visit(FieldVisitor&)
    List,        // std::vector<T>
    Dictionary,  // engine::Dictionary<K, V>, insertion-ordered
    ObjectRef,   // a reference to a scene object or component (engine/core/Ref.h)
};

enum class FieldFlags : uint8_t {
    None = 0,
    NotStored = 1,  // kept in memory, cloned by Instantiate, but never written to or read from record files
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) { return FieldFlags(uint8_t(a) | uint8_t(b)); }
constexpr bool HasFlag(FieldFlags set, FieldFlags f) { return (uint8_t(set) & uint8_t(f)) != 0; }

// A typed, untyped-pointer view of one value.
struct FieldRef {
    void* ptr = nullptr;
    const TypeDesc* type = nullptr;
};

// An insertion-ordered dictionary (as the standard serializer lists a dictionary that never lost an entry).
template <class K, class V>
class Dictionary {
public:
    using Pair = std::pair<K, V>;

    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &pairs_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &pairs_[it->second].second;
    }
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return pairs_[it->second].second;
        index_.emplace(key, pairs_.size());
        pairs_.emplace_back(key, V{});
        return pairs_.back().second;
    }
    // Adds or replaces; the position of an existing key is kept.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        pairs_.erase(pairs_.begin() + ptrdiff_t(at));
        index_.erase(it);
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return true;
    }
    void Clear() { pairs_.clear(); index_.clear(); }
    size_t Count() const { return pairs_.size(); }
    bool Empty() const { return pairs_.empty(); }
    const std::vector<Pair>& Pairs() const { return pairs_; }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }
    friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.pairs_ == b.pairs_; }

private:
    struct Hash {
        size_t operator()(const K& k) const {
            if constexpr (std::is_enum_v<K>) return std::hash<std::underlying_type_t<K>>{}(std::underlying_type_t<K>(k));
            else return std::hash<K>{}(k);
        }
    };
    std::vector<Pair> pairs_;
    std::unordered_map<K, size_t, Hash> index_;
};

// How to reach inside a value of one C++ type. Only the members of its kind are set.
struct TypeDesc {
    FieldKind kind = FieldKind::Int32;
    // Records and enums: the serialized class name, e.g. "Space.Record", "Space.Owner+_Nested", "Bare".
    // Lists and dictionaries: empty (their names are built from the element types).
    std::string_view name;

    // Record: a value type (struct) is written inline; a class is written by reference.
    bool isValueType = false;
    void (*visit)(void* obj, FieldVisitor& v) = nullptr;
    const TypeDesc* base = nullptr;  // the record class this one derives from, if any (for naming only)
    // Record that is itself a list (a table class derived from a list): the element type of its list base.
    const TypeDesc* listBaseElem = nullptr;
    size_t size = 0;                          // sizeof the C++ type
    void* (*create)() = nullptr;              // new default value (delete with destroy)
    void (*destroy)(void*) = nullptr;
    void (*assign)(void* dst, const void* src) = nullptr;  // dst = src (copy)
    // The same copy, leaving dst untouched when it holds src's value bit for bit already: a reset that copies a
    // template's lists and texts into an instance whose values mostly are the template's writes nothing then.
    void (*refresh)(void* dst, const void* src) = nullptr;
    bool trivial = false;  // a copy of its bytes is a copy of the value

    // Enum: the value as int32, and optional member names (for JSON and debug text).
    int32_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int32_t) = nullptr;
    const std::vector<std::pair<std::string_view, int32_t>>& (*enumNames)() = nullptr;

    // List: element type and access. Dictionary: key and value types and access.
    const TypeDesc* elem = nullptr;
    const TypeDesc* key = nullptr;
    size_t (*count)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;       // lists only
    void* (*at)(void*, size_t) = nullptr;          // lists: element i; dictionaries: key of pair i
    void* (*valueAt)(void*, size_t) = nullptr;     // dictionaries: value of pair i
    void (*clear)(void*) = nullptr;
    // Dictionaries: add or replace one pair (key and value are of types key and elem).
    void (*insert)(void* dict, const void* k, const void* v) = nullptr;

    // ObjectRef: set by engine/core for Ref<T>.
    const void* refInfo = nullptr;

    // Whether a value of this type can hold references (worked out once by the copier; -1 until then).
    mutable int8_t holdsRefs = -1;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // One named field of the record being visited.
    virtual void OnField(const char* name, FieldRef ref, FieldFlags flags) = 0;
    // The list base of a table class, after its own fields: `items` is a std::vector of the element type.
    virtual void OnListBase(FieldRef items) { OnField("$items", items, FieldFlags::None); }

    template <class T>
    void Field(const char* name, T& value, FieldFlags flags = FieldFlags::None);
    template <class T>
    void ListBase(std::vector<T>& items);
};

// Declares the serialized class name of an enum:  ENGINE_ENUM_NAME(Space::Kind, "Space.Kind")
template <class E>
struct EnumInfo {
    static constexpr std::string_view name = {};
    // Optional: static const std::vector<std::pair<std::string_view, int32_t>>& Names();  (built once)
};
#define ENGINE_ENUM_NAME(Type, Text)                                   \
    template <>                                                        \
    struct engine::EnumInfo<Type> {                                    \
        static constexpr std::string_view name = Text;                 \
    }

// The same with the member names, for tools and text forms (up to 256 members):
//   ENGINE_ENUM_NAMES(Space::Colour, "Space.Colour", Red, Green, Blue)
#define ENGINE_ENUM_NAMES(Type, Text, ...)                                               \
    template <>                                                                          \
    struct engine::EnumInfo<Type> {                                                      \
        static constexpr std::string_view name = Text;                                   \
        static const std::vector<std::pair<std::string_view, int32_t>>& Names() {       \
            using EnumType_ = Type;                                                      \
            static const std::vector<std::pair<std::string_view, int32_t>> names{       \
                ENGINE_FOR_EACH(ENGINE_ENUM_NAME_PAIR_, __VA_ARGS__)};                   \
            return names;                                                                \
        }                                                                                \
    }
#define ENGINE_ENUM_NAME_PAIR_(member) {#member, int32_t(EnumType_::member)},
#define ENGINE_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_EXPAND_(ENGINE_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define ENGINE_FOR_EACH_STEP_(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_FOR_EACH_AGAIN_ ENGINE_PARENS_(macro, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN_() ENGINE_FOR_EACH_STEP_
#define ENGINE_PARENS_ ()
#define ENGINE_EXPAND_(...) ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(__VA_ARGS__))))
#define ENGINE_EXPAND4_(...) ENGINE_EXPAND3_(ENGINE_EXPAND3_(ENGINE_EXPAND3_(ENGINE_EXPAND3_(__VA_ARGS__))))
#define ENGINE_EXPAND3_(...) ENGINE_EXPAND2_(ENGINE_EXPAND2_(ENGINE_EXPAND2_(ENGINE_EXPAND2_(__VA_ARGS__))))
#define ENGINE_EXPAND2_(...) ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(__VA_ARGS__))))
#define ENGINE_EXPAND1_(...) __VA_ARGS__

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsDictionary : std::false_type {};
template <class K, class V> struct IsDictionary<Dictionary<K, V>> : std::true_type {};

template <class T> concept HasTypeName = requires { { T::TypeName } -> std::convertible_to<std::string_view>; };
template <class T> concept HasValueType = requires { { T::IsValueType } -> std::convertible_to<bool>; };
template <class T> concept HasBase = requires { typename T::RecordBase; };
template <class T> concept HasListBase = requires { typename T::ListElement; };
template <class T> concept HasRefInfo = requires { T::RefInfo(); };
template <class E> concept HasEnumNames = requires { EnumInfo<E>::Names(); };

template <class T> void* Create() { return new T(); }
template <class T> void Destroy(void* p) { delete static_cast<T*>(p); }
template <class T> void Assign(void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }

// Whether two values are the same bit for bit, so that copying one over the other changes nothing (numbers compare by
// their bits: 0 and -0 differ, a NaN matches itself): plain values by their bytes, texts by their characters, lists
// element by element, and a record by its own SameBits. Defined for the types SameValueKnown accepts.
template <class T> concept HasSameBits = requires(const T& a) { { a.SameBits(a) } -> std::same_as<bool>; };
template <class T> struct SameValueKnown
    : std::bool_constant<std::is_trivially_copyable_v<T> || std::is_same_v<T, std::string> || HasSameBits<T>> {};
template <class E, class A> struct SameValueKnown<std::vector<E, A>>
    : std::bool_constant<!std::is_same_v<E, bool> && SameValueKnown<E>::value> {};
template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        if (a.size() != b.size()) return false;
        if constexpr (std::is_trivially_copyable_v<E>) {
            return a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(E)) == 0;
        } else {
            for (size_t i = 0; i < a.size(); ++i)
                if (!detail::SameValue(a[i], b[i])) return false;
            return true;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        return a == b;
    } else if constexpr (HasSameBits<T>) {
        return a.SameBits(b);
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}
template <class T> void Refresh(void* d, const void* s) {
    auto& dst = *static_cast<T*>(d);
    const auto& src = *static_cast<const T*>(s);
    if (!detail::SameValue(dst, src)) dst = src;
}

template <class T> TypeDesc MakeDesc();
}  // namespace detail

// The one descriptor of a C++ type; built on first use, lives for the whole run.
template <class T>
const TypeDesc& TypeOf() {
    static const TypeDesc desc = detail::MakeDesc<T>();
    return desc;
}

namespace detail {
template <class T>
TypeDesc MakeDesc() {
    TypeDesc d;
    d.size = sizeof(T);
    d.trivial = std::is_trivially_copyable_v<T>;
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>) {
        d.create = &Create<T>;
        d.destroy = &Destroy<T>;
        d.assign = &Assign<T>;
        if constexpr (SameValueKnown<T>::value && !std::is_trivially_copyable_v<T>) d.refresh = &Refresh<T>;
        else d.refresh = &Assign<T>;
    }
    if constexpr (std::is_same_v<T, bool>) d.kind = FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>) d.kind = FieldKind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>) d.kind = FieldKind::Int64;
    else if constexpr (std::is_same_v<T, float>) d.kind = FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>) d.kind = FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) d.kind = FieldKind::String;
    else if constexpr (std::is_same_v<T, DateTime>) d.kind = FieldKind::DateTime;
    else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 4, "serialized enums are 32-bit");
        d.kind = FieldKind::Enum;
        d.name = EnumInfo<T>::name;
        d.getEnum = [](const void* p) { return int32_t(*static_cast<const T*>(p)); };
        d.setEnum = [](void* p, int32_t v) { *static_cast<T*>(p) = T(v); };
        if constexpr (HasEnumNames<T>) d.enumNames = &EnumInfo<T>::Names;
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        d.kind = FieldKind::List;
        d.elem = &TypeOf<E>();
        d.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
        d.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
        if constexpr (std::is_same_v<E, bool>) {
            d.at = nullptr;  // std::vector<bool> has no element addresses: not supported as a field
        } else {
            d.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        }
        d.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    } else if constexpr (IsDictionary<T>::value) {
        using K = std::remove_cvref_t<decltype(std::declval<typename T::Pair>().first)>;
        using V = std::remove_cvref_t<decltype(std::declval<typename T::Pair>().second)>;
        d.kind = FieldKind::Dictionary;
        d.key = &TypeOf<K>();
        d.elem = &TypeOf<V>();
        d.count = [](const void* p) { return static_cast<const T*>(p)->Count(); };
        d.at = [](void* p, size_t i) -> void* {
            return const_cast<K*>(&static_cast<const T*>(p)->Pairs()[i].first);
        };
        d.valueAt = [](void* p, size_t i) -> void* {
            return const_cast<V*>(&static_cast<const T*>(p)->Pairs()[i].second);
        };
        d.clear = [](void* p) { static_cast<T*>(p)->Clear(); };
        d.insert = [](void* p, const void* k, const void* v) {
            static_cast<T*>(p)->Set(*static_cast<const K*>(k), *static_cast<const V*>(v));
        };
    } else if constexpr (HasRefInfo<T>) {
        d.kind = FieldKind::ObjectRef;
        d.refInfo = T::RefInfo();
    } else {
        static_assert(requires(T& t, FieldVisitor& v) { t.Visit(v); }, "a field type needs Visit(FieldVisitor&)");
        d.kind = FieldKind::Record;
        if constexpr (HasTypeName<T>) d.name = T::TypeName;
        if constexpr (HasValueType<T>) d.isValueType = T::IsValueType;
        if constexpr (HasBase<T>) d.base = &TypeOf<typename T::RecordBase>();
        if constexpr (HasListBase<T>) d.listBaseElem = &TypeOf<typename T::ListElement>();
        d.visit = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Visit(v); };
    }
    return d;
}
}  // namespace detail

template <class T>
void FieldVisitor::Field(const char* name, T& value, FieldFlags flags) {
    OnField(name, FieldRef{&value, &TypeOf<T>()}, flags);
}

template <class T>
void FieldVisitor::ListBase(std::vector<T>& items) {
    OnListBase(FieldRef{&items, &TypeOf<std::vector<T>>()});
}

// Visits a record through its descriptor.
inline void VisitRecord(FieldRef rec, FieldVisitor& v) { rec.type->visit(rec.ptr, v); }

}  // namespace engine
