#pragma once
// Record files in MS-NRBF (.NET Remoting Binary Format): reads a stream into a bound C++ record type and
// writes one back, laid out as the standard .NET serializer lays it out. The layouts come from each type's
// `Visit` (engine/core/Field.h); only known layouts are bound, anything else in a stream is an error.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace engine::nrbf {

struct Error {
    std::string message;
};

// The library name every class of the game is recorded under, as the game's build gives it (the NRBF_GAME_LIBRARY
// property of this library's target); the same in every build.
std::string_view GameLibrary();
// The library of the framework classes (List`1, Dictionary`2, DateTime, ...).
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Untyped forms of the templates below: `out` / `value` point to a value of `type`.
bool ReadObject(std::span<const uint8_t> bytes, const TypeDesc& type, void* out, std::string& error);
std::vector<uint8_t> WriteObject(const TypeDesc& type, const void* value);

// How the error of a stream whose root is of another class than the one asked for begins: callers tell
// "another record" from "damaged" by it.
inline constexpr std::string_view kOtherRootClass = "the root is of class ";
inline bool IsOtherRootClass(std::string_view error) { return error.starts_with(kOtherRootClass); }

// Decodes a stream whose root must be of T's layout; false and a clear message on any problem.
template <class T>
bool ReadObject(std::span<const uint8_t> bytes, T& out, std::string& error) {
    return ReadObject(bytes, TypeOf<T>(), &out, error);
}

// Encodes value as the standard serializer lays it out.
template <class T>
std::vector<uint8_t> WriteObject(const T& value) {
    return WriteObject(TypeOf<T>(), &value);
}

// The serialized class name of a bound type as the stream records it: its own name, or for a list of it
// "System.Collections.Generic.List`1[[" + name + ", " + GameLibrary() + "]]".
std::string ClassNameOf(const TypeDesc& type);

// Known root types, for tools: register with RegisterRoot<T>() (class name -> decode/encode/json).
struct RootType {
    std::string className;  // as ClassNameOf gives it
    const TypeDesc* type = nullptr;
};

void RegisterRoot(const TypeDesc& type);
template <class T>
void RegisterRoot() {
    RegisterRoot(TypeOf<T>());
}
// The registered root type of that class name, or null.
const RootType* FindRoot(std::string_view className);
const std::vector<RootType>& RegisteredRoots();

// Decodes a stream into a new value of its registered root type and writes it again with our writer.
bool RewriteRegistered(std::span<const uint8_t> bytes, std::vector<uint8_t>& out, std::string& error);

// The "nrbf-expect/1" JSON text of a stream (see tests/fixtures/nrbf): class layouts reachable from the root
// (bases, list bases and value types taken from registered / reachable bound types), and the root value.
bool ToJson(std::span<const uint8_t> bytes, std::string& json, std::string& error);

}  // namespace engine::nrbf
