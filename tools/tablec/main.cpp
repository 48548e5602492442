// tablec TABLE-NAME in.csv out-file: compiles one authored table into its packaged resource.
#include <cstdio>
#include <string>

#include "engine/store/FileIO.h"
#include "tools/tablec/TableCompiler.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tablec TABLE-NAME in.csv out-file   (TABLE-NAME as under Binary/Tables/)\n");
        return 2;
    }
    std::string error;
    auto csv = engine::ReadFileBytes(argv[2], &error);
    if (!csv) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::vector<uint8_t> stream;
    std::string text(csv->begin(), csv->end());
    if (!Tarvel::TableCompiler::Compile(argv[1], text, argv[2], stream, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!engine::WriteFileAtomic(argv[3], stream, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[3], error.c_str());
        return 1;
    }
    return 0;
}
