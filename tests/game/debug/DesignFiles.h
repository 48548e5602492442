#pragma once
// The text of a file the design tools wrote, read whole (empty when there is none).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Tarvel {

inline std::string ReadDesignFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace Tarvel
