// libFuzzer target: the raw reader and writer, the JSON printer, and the direct bound decoder into the game's root
// types (the stream's own root type and a few fixed ones), checked against the decode through the neutral model.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"
#include "tests/engine/nrbf/TestRecords.h"  // the game's record types when linked, else test ones

namespace {

using Read = bool (*)(std::span<const uint8_t>, const engine::TypeDesc&, void*, std::string&);

// Decodes into a new value of `type` and writes it again; empty when the decode fails.
std::vector<uint8_t> Decode(Read read, std::span<const uint8_t> bytes, const engine::TypeDesc& type, bool& ok,
                            std::string& error) {
    std::unique_ptr<void, void (*)(void*)> value(type.create(), type.destroy);
    ok = read(bytes, type, value.get(), error);
    if (ok == !error.empty()) std::abort();  // a failure always says why, a success never does
    return ok ? engine::nrbf::WriteObject(type, value.get()) : std::vector<uint8_t>{};
}

// The direct decoder must accept what the neutral path accepts, with the same value. It alone rejects an object
// placed before every reference to it, or a list's items written inline (orders the standard writer never uses).
void CheckBoth(std::span<const uint8_t> bytes, const engine::TypeDesc& type) {
    if (!type.create) return;
    bool fastOk, neutralOk;
    std::string fastError, neutralError;
    auto fast = Decode(&engine::nrbf::ReadObject, bytes, type, fastOk, fastError);
    auto neutral = Decode(&engine::nrbf::ReadObjectViaStream, bytes, type, neutralOk, neutralError);
    if (fastOk && (!neutralOk || fast != neutral)) std::abort();
    if (!fastOk && neutralOk && fastError.find("before the reference") == std::string::npos &&
        fastError.find("inline") == std::string::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (nrbf_test::RegisterTypes(), true);
    (void)registered;
    std::span<const uint8_t> bytes(data, size);
    // A few fixed roots, whatever the stream's root class: tables, a record file, a list and a dictionary root.
    const auto& roots = engine::nrbf::RegisteredRoots();
    for (size_t i : {size_t(0), size_t(2), size_t(4), size_t(10), size_t(16), size_t(17), size_t(24)})
        if (i < roots.size()) CheckBoth(bytes, *roots[i].type);
    engine::nrbf::Stream s;
    std::string error, json;
    if (!engine::nrbf::ReadStream(bytes, s, error)) return 0;
    (void)engine::nrbf::WriteStream(s);
    engine::nrbf::StreamToJson(s, json, error);
    const auto& root = s.records[s.rootRecord];
    if (s.IsClass(root))
        if (const auto* r = engine::nrbf::FindRoot(s.Class(root).name)) CheckBoth(bytes, *r->type);
    std::vector<uint8_t> out;
    engine::nrbf::RewriteRegistered(bytes, out, error);
    return 0;
}
