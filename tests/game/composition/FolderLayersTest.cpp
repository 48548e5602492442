// The game's folders point one way: no folder includes, through any chain of includes, a folder that includes it,
// and each folder's library lists in CMake the folders it includes and none that sits above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// Folder -> folder it includes -> the files whose includes make that edge.
using FolderGraph = std::map<std::string, std::map<std::string, std::set<std::string>>>;

fs::path GameDir() { return fs::path(TARVEL_CONTENT_DIR "/../game"); }

FolderGraph IncludeGraph(const fs::path& game) {
    FolderGraph graph;
    const std::regex include(R"(^\s*#\s*include\s*"game/([^/"]+)/)");
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(game)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const fs::path rel = fs::relative(e.path(), game);
        const std::string from = rel.begin()->string();
        std::ifstream in(e.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include) && m[1] != from) graph[from][m[1]].insert(rel.generic_string());
    }
    return graph;
}

// The groups of two or more folders that reach each other (the strongly connected components).
std::vector<std::set<std::string>> Cycles(const FolderGraph& graph) {
    std::set<std::string> nodes;
    for (const auto& [from, tos] : graph) {
        nodes.insert(from);
        for (const auto& [to, files] : tos) nodes.insert(to);
    }
    auto reaches = [&](const std::string& a, const std::string& b) {
        std::set<std::string> seen{a};
        std::vector<std::string> todo{a};
        while (!todo.empty()) {
            const std::string n = todo.back();
            todo.pop_back();
            auto it = graph.find(n);
            if (it == graph.end()) continue;
            for (const auto& [to, files] : it->second) {
                if (to == b) return true;
                if (seen.insert(to).second) todo.push_back(to);
            }
        }
        return false;
    };
    std::vector<std::set<std::string>> cycles;
    std::set<std::string> placed;
    for (const std::string& a : nodes) {
        if (placed.count(a)) continue;
        std::set<std::string> group{a};
        for (const std::string& b : nodes)
            if (b != a && reaches(a, b) && reaches(b, a)) group.insert(b);
        for (const std::string& g : group) placed.insert(g);
        if (group.size() > 1) cycles.push_back(group);
    }
    return cycles;
}

// The files whose includes join the folders of `cycle`, as "from -> to: files" lines.
std::string Describe(const FolderGraph& graph, const std::set<std::string>& cycle) {
    std::ostringstream out;
    for (const std::string& from : cycle) {
        auto it = graph.find(from);
        if (it == graph.end()) continue;
        for (const auto& [to, files] : it->second) {
            if (!cycle.count(to)) continue;
            out << from << " -> " << to << ":";
            for (const std::string& f : files) out << " " << f;
            out << "\n";
        }
    }
    return out.str();
}

// The game libraries each folder's CMakeLists lists, by folder name ("game_battle" is "battle").
std::map<std::string, std::set<std::string>> CMakeDeps(const fs::path& game) {
    std::map<std::string, std::set<std::string>> deps;
    const std::regex module(R"(tarvel_module\(\s*game_([A-Za-z_]+)\s+DEPS([^)]*)\))");
    const std::regex dep(R"(\bgame_([A-Za-z_]+))");
    for (const fs::directory_entry& e : fs::directory_iterator(game)) {
        const fs::path file = e.path() / "CMakeLists.txt";
        if (!e.is_directory() || !fs::exists(file)) continue;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        std::smatch m;
        if (!std::regex_search(s, m, module)) continue;
        std::set<std::string>& listed = deps[m[1]];
        const std::string list = m[2];
        for (std::sregex_iterator it(list.begin(), list.end(), dep), end; it != end; ++it) listed.insert((*it)[1]);
    }
    return deps;
}

TEST(FolderLayers, TheCycleFinderNamesTheFoldersAndFilesOfEveryCycle) {
    struct Case {
        FolderGraph graph;
        std::vector<std::set<std::string>> cycles;
    };
    const std::vector<Case> cases{
        {{{"battle", {{"combat", {"battle/A.cpp"}}}}, {"combat", {{"data", {"combat/B.cpp"}}}}}, {}},
        {{{"battle", {{"combat", {"battle/A.cpp"}}}}, {"combat", {{"battle", {"combat/B.cpp"}}}}},
         {{"battle", "combat"}}},
        {{{"a", {{"b", {"a/1.h"}}}}, {"b", {{"c", {"b/2.h"}}}}, {"c", {{"a", {"c/3.h"}}}}, {"d", {{"a", {"d/4.h"}}}}},
         {{"a", "b", "c"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Cycles(c.graph), c.cycles);
    const FolderGraph two = cases[1].graph;
    EXPECT_EQ(Describe(two, {"battle", "combat"}), "battle -> combat: battle/A.cpp\ncombat -> battle: combat/B.cpp\n");
}

TEST(FolderLayers, NoGameFolderIncludesAFolderThatIncludesIt) {
    ASSERT_TRUE(fs::is_directory(GameDir())) << GameDir();
    const FolderGraph graph = IncludeGraph(GameDir());
    ASSERT_FALSE(graph.empty());
    for (const std::set<std::string>& cycle : Cycles(graph)) ADD_FAILURE() << "include cycle:\n" << Describe(graph, cycle);
}

TEST(FolderLayers, EachLibraryListsTheFoldersItIncludesAndNoneAboveIt) {
    const FolderGraph graph = IncludeGraph(GameDir());
    const std::map<std::string, std::set<std::string>> deps = CMakeDeps(GameDir());
    ASSERT_FALSE(deps.empty());
    for (const auto& [from, tos] : graph) {
        auto listed = deps.find(from);
        ASSERT_NE(listed, deps.end()) << "game/" << from << " has no library";
        for (const auto& [to, files] : tos)
            EXPECT_TRUE(listed->second.count(to))
                << "game_" << from << " does not list game_" << to << ", which " << *files.begin() << " includes";
    }
    // The libraries' own graph has no cycle either, so no library lists a folder above it.
    FolderGraph listedGraph;
    for (const auto& [from, tos] : deps)
        for (const std::string& to : tos) listedGraph[from][to].insert("game/" + from + "/CMakeLists.txt");
    for (const std::set<std::string>& cycle : Cycles(listedGraph))
        ADD_FAILURE() << "library cycle:\n" << Describe(listedGraph, cycle);
}

// The debug tools sit above every folder of the game and below the composition alone, which wires them into debug
// builds only: no other folder may reach them, or a release build would miss what it includes.
TEST(FolderLayers, OnlyTheCompositionIncludesTheDebugTools) {
    const FolderGraph graph = IncludeGraph(GameDir());
    for (const auto& [from, tos] : graph) {
        auto it = tos.find("debug");
        if (it != tos.end() && from != "composition")
            ADD_FAILURE() << "game/" << from << " includes the debug tools: " << *it->second.begin();
    }
    auto composition = graph.find("composition");
    ASSERT_NE(composition, graph.end());
    EXPECT_TRUE(composition->second.count("debug")) << "the composition wires the debug page";
}

}  // namespace
}  // namespace Tarvel
