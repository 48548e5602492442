// tablec TABLE-NAME in.csv out-file: compiles one authored table into its packaged resource.
// tablec --export TABLE-NAME in-file out.csv: writes a packaged table back as its authored CSV.
#include <cstdio>
#include <string>

#include "engine/store/FileIO.h"
#include "tools/tablec/TableCompiler.h"

int main(int argc, char** argv) {
    const bool exporting = argc == 5 && std::string(argv[1]) == "--export";
    // Five arguments without --export in front also end here. Usage errors return 2, later
    // failures 1.
    if (argc != 4 && !exporting) {
        std::fprintf(stderr,
                     "usage: tablec TABLE-NAME in.csv out-file   (TABLE-NAME as under Binary/Tables/)\n"
                     "       tablec --export TABLE-NAME in-file out.csv\n");
        return 2;
    }
    // Skips the flag, so a[1], a[2] and a[3] are the table name, input and output in both modes.
    char** a = exporting ? argv + 1 : argv;
    std::string error;
    auto input = engine::ReadFileBytes(a[2], &error);
    if (!input) {
        std::fprintf(stderr, "%s: %s\n", a[2], error.c_str());
        return 1;
    }
    std::vector<uint8_t> out;
    if (exporting) {
        std::string csv;
        if (!Tarvel::TableCompiler::Decompile(a[1], *input, csv, error)) {
            std::fprintf(stderr, "%s: %s\n", a[2], error.c_str());
            return 1;
        }
        out.assign(csv.begin(), csv.end());
    } else {
        std::string text(input->begin(), input->end());
        if (!Tarvel::TableCompiler::Compile(a[1], text, a[2], out, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // Reached only when the conversion has succeeded, so bad input leaves an existing output file
    // as it was.
    if (!engine::WriteFileAtomic(a[3], out, &error)) {
        std::fprintf(stderr, "%s: %s\n", a[3], error.c_str());
        return 1;
    }
    return 0;
}
