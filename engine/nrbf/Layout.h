#pragma once
// How a bound C++ type is laid out in a stream: class names, member order and field offsets, from its Visit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/nrbf/Stream.h"

namespace engine::nrbf {

// One stored member of a record type, in stream order.
struct LayoutMember {
    std::string name;
    size_t offset = 0;
    const TypeDesc* type = nullptr;
};

struct Layout {
    std::vector<LayoutMember> members;      // own members first, then inherited; not-stored fields left out
    const TypeDesc* listItems = nullptr;    // a table class: the std::vector type of its list base
    size_t listOffset = 0;
    std::string error;                      // why the type cannot be bound (empty when it can)
};

// The layout of a record type; built once per type.
const Layout& LayoutOf(const TypeDesc& type);

bool IsGameType(const TypeDesc& t);  // enums and records (recorded under the game library)
// The primitive a field of this kind is recorded as; None for kinds recorded as objects or strings.
inline PrimitiveType PrimitiveOf(FieldKind k) {
    switch (k) {
    case FieldKind::Bool: return PrimitiveType::Boolean;
    case FieldKind::Int32: return PrimitiveType::Int32;
    case FieldKind::Int64: return PrimitiveType::Int64;
    case FieldKind::Float: return PrimitiveType::Single;
    case FieldKind::Double: return PrimitiveType::Double;
    case FieldKind::DateTime: return PrimitiveType::DateTime;
    default: return PrimitiveType::None;
    }
}
inline bool IsPrimitiveKind(FieldKind k) { return PrimitiveOf(k) != PrimitiveType::None; }
std::string QualifiedName(const TypeDesc& t);  // "Name, Library"
// Comparer class of a dictionary with keys of this type.
std::string ComparerName(const TypeDesc& key);
// "KeyValuePair`2[[K],[V]]" of a dictionary type.
std::string PairName(const TypeDesc& dict);
// The next hash size .NET's Dictionary picks (its prime table), for `count` insertions.
int32_t DictionaryHashSize(size_t count);

// Binds a read stream to a value of `type` (the root must be of that class).
// The "nrbf-expect/1" JSON of a read stream.
bool StreamToJson(const Stream& s, std::string& json, std::string& error);
bool BindStream(const Stream& s, const TypeDesc& type, void* out, std::string& error);
// ReadObject through the neutral model (ReadStream then BindStream); the two must agree.
bool ReadObjectViaStream(std::span<const uint8_t> bytes, const TypeDesc& type, void* out, std::string& error);

}  // namespace engine::nrbf
