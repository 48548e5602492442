// libFuzzer target: the raw reader, the writer, the JSON printer and a bound decode of every registered root.
#include <cstdint>
#include <string>

#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"
#ifdef TARVEL_HAVE_RECORD_TYPES
#include "game/records/RecordTypes.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef TARVEL_HAVE_RECORD_TYPES
    Tarvel::RegisterRecordTypes();
#endif
    std::span<const uint8_t> bytes(data, size);
    engine::nrbf::Stream s;
    std::string error, json;
    if (!engine::nrbf::ReadStream(bytes, s, error)) return 0;
    auto again = engine::nrbf::WriteStream(s);
    (void)again;
    engine::nrbf::StreamToJson(s, json, error);
    std::vector<uint8_t> out;
    engine::nrbf::RewriteRegistered(bytes, out, error);
    return 0;
}
