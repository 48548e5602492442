#include "game/records/RecordTypes.h"

#include <gtest/gtest.h>

#include "engine/nrbf/Nrbf.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

// Tools find the root type of every stored stream by its class name and can rewrite it.
TEST(RecordTypes, EveryFixtureRootIsRegisteredAndRewrites) {
    RegisterRecordTypes();
    RegisterRecordTypes();  // a second call changes nothing
    size_t fixtures = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(fixture::FixturePath(""))) {
        if (!entry.is_regular_file() || entry.path().extension() == ".json" || entry.path().extension() == ".md")
            continue;
        ++fixtures;
        SCOPED_TRACE(entry.path().string());
        auto expected = fixture::ReadJson(entry.path().string() + ".json");
        EXPECT_NE(engine::nrbf::FindRoot(expected["rootClass"].get<std::string>()), nullptr);
        auto bytes = fixture::ReadBytes(entry.path());
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(engine::nrbf::RewriteRegistered(bytes, out, error)) << error;
    }
    EXPECT_EQ(fixtures, 31u);
}

}  // namespace
}  // namespace Tarvel
