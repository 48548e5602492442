#pragma once
// A data folder of the fuzz run's own, made once, with the log kept quiet: targets that read a file of the data
// folder write the input there and let the game read it. In memory (/dev/shm) where there is one, so that the
// game's flushed writes cost no disk time.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace fuzz {

inline const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tarvel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::DataFolder::SetRoot(pattern);
        static std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// The folder holds exactly this one file, with the input's bytes.
inline std::filesystem::path PutFile(std::string_view name, const uint8_t* data, size_t size) {
    const auto& folder = DataFolder();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path(), ec);
    std::filesystem::path path = folder / std::string(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzz
