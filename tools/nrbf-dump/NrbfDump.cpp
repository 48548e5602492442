// nrbf-dump FILE                 prints the stream as "nrbf-expect/1" JSON
// nrbf-dump --records FILE       lists the stream's records
// nrbf-dump --rewrite FILE OUT   decodes FILE into its registered root type and writes it again
// nrbf-dump --time N FILE        decodes FILE N times into its root type; prints the median ms per decode
// Exit status: 0 done; 1 a stream that cannot be decoded or written; 2 bad arguments, or an input that is not a
// regular file of at most engine::MaxReadBytes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Stream.h"
#include "engine/nrbf/StreamText.h"
#include "engine/store/FileIO.h"
#ifdef TARVEL_HAVE_RECORD_TYPES
#include "game/records/RecordTypes.h"
#endif

using namespace engine::nrbf;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: nrbf-dump [--records] FILE | --rewrite FILE OUT | --time N FILE\n");
    return 2;
}

// The whole file, which must be a regular file no larger than the record files' reader takes: a folder, a device
// or a pipe (which could be read forever or block) and an oversized file are refused.
bool Load(const char* path, std::vector<uint8_t>& out) {
    engine::FileReadFailure why;
    auto bytes = engine::ReadRegularFile(path, engine::MaxReadBytes, &why);
    if (!bytes) {
        const bool opened = why.kind != engine::FileReadFailure::Kind::Missing &&
                            why.kind != engine::FileReadFailure::Kind::Failed;
        std::fprintf(stderr, "nrbf-dump: %s: %s%s\n", path, opened ? "" : "cannot open: ", why.reason.c_str());
        return false;
    }
    out = std::move(*bytes);
    return true;
}

int Fail(const char* path, const std::string& error) {
    std::fprintf(stderr, "nrbf-dump: %s: %s\n", path, error.c_str());
    return 1;
}

const RootType* RootOf(const Stream& s, std::string& error) {
    const Record& r = s.records[s.rootRecord];
    if (!s.IsClass(r)) {
        error = "the root is not an object";
        return nullptr;
    }
    const RootType* root = FindRoot(s.Class(r).name);
    if (!root) error = "unknown root class " + s.Class(r).name;
    return root;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef TARVEL_HAVE_RECORD_TYPES
    Tarvel::RegisterRecordTypes();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<uint8_t> bytes;
    std::string error;
    if (args.size() == 1 || (args.size() == 2 && args[0] == "--records")) {
        const char* path = argv[argc - 1];
        if (!Load(path, bytes)) return 2;
        if (args.size() == 2) {
            Stream s;
            if (!ReadStream(bytes, s, error)) return Fail(path, error);
            std::fputs(DescribeStream(s).c_str(), stdout);
            return 0;
        }
        std::string json;
        if (!ToJson(bytes, json, error)) return Fail(path, error);
        std::fputs(json.c_str(), stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == "--rewrite") {
        if (!Load(argv[2], bytes)) return 2;
        std::vector<uint8_t> out;
        if (!RewriteRegistered(bytes, out, error)) return Fail(argv[2], error);
        std::ofstream f(argv[3], std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
        if (!f) return Fail(argv[3], "cannot write");
        return 0;
    }
    if (args.size() == 3 && args[0] == "--time") {
        int n = std::atoi(argv[2]);
        if (n < 1) return Usage();
        if (!Load(argv[3], bytes)) return 2;
        Stream s;
        if (!ReadStream(bytes, s, error)) return Fail(argv[3], error);
        const RootType* root = RootOf(s, error);
        if (!root) return Fail(argv[3], error);
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            void* value = root->type->create();
            auto t0 = std::chrono::steady_clock::now();
            bool ok = ReadObject(bytes, *root->type, value, error);
            auto t1 = std::chrono::steady_clock::now();
            root->type->destroy(value);
            if (!ok) return Fail(argv[3], error);
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%.4f\n", ms[ms.size() / 2]);
        return 0;
    }
    return Usage();
}
