#pragma once
// Runs the game itself, headless, on a scripted input from tests/e2e/inputs, with an empty data folder of the
// test's own that is removed afterwards. A run whose screens draw a sprite without a picture fails its test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <sys/wait.h>

#include <array>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

// The root object of the record `key` saved in the data folder `data`, read through the record dumper; null when it
// cannot be read.
inline nlohmann::json SavedRecord(const std::filesystem::path& data, const std::string& key) {
    std::string command = std::string(TARVEL_BIN_DIR) + "/nrbf-dump " + (data / key).string() + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), int(buf.size()), pipe.get())) text += buf.data();
    auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j["root"];
}

// The count of item `id` in a saved items record, 0 without an entry.
inline int SavedItemCount(const nlohmann::json& items, int id) {
    for (auto& pair : items["datas"]["$pairs"])
        if (pair[0] == id) return pair[1].get<int>();
    return 0;
}

class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::temp_directory_path() / ("tarvel-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
    }
    void TearDown() override { std::filesystem::remove_all(data); }
    // The game's exit status after playing `script` with the extra command-line `flags`; -1 when it did not exit.
    // The script always plays on the frame clock (a frame of 1/60 s each, however loaded the machine is), so its
    // taps land on the same game state in every run; its own quit ends the run well before the frame limit.
    int Play(const std::string& script, std::string flags = "") {
        if (flags.find("--frames") == std::string::npos) flags += " --frames 60000";
        return Run(script, flags);
    }
    // A new player's first start with the tutorial skipped ("skip-tutorial.txt"): afterwards the folder holds a
    // player past the tutorial, where the scripts written for one start from the menu.
    int PlayPastTheTutorial() { return Play("skip-tutorial.txt"); }
    // Plays `script` with `flags` like Play and keeps the game's whole output (both streams) in `output`.
    int PlayAndLog(const std::string& script, const std::string& flags) {
        return Run(script, "--frames 60000 " + flags);
    }
    std::filesystem::path data;
    std::string output;

private:
    // Every screen a script reaches draws each of its sprites with a picture: a name drawn as a badge fails the test.
    int Run(const std::string& script, const std::string& flags) {
        const std::string logFile = data.string() + ".log";
        std::string command = std::string(TARVEL_BIN_DIR) + "/tarvel --headless " + flags + " --input " +
                              TARVEL_E2E_INPUTS + "/" + script + " --data " + data.string() + " >" + logFile +
                              " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        std::filesystem::remove(logFile);
        for (size_t at = output.find("No picture for the sprite"); at != std::string::npos;
             at = output.find("No picture for the sprite", at + 1))
            ADD_FAILURE() << script << ": " << output.substr(at, output.find('\n', at) - at);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
