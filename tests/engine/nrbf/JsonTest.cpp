#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nrbf/Nrbf.h"
#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/TestRecords.h"

using namespace engine::nrbf;

TEST(Json, EveryFixtureDecodesToItsExpectation) {
    nrbf_test::RegisterTypes();
    for (const auto& name : nrbf_test::FixtureNames()) {
        std::string json, error;
        ASSERT_TRUE(ToJson(nrbf_test::Fixture(name), json, error)) << name << ": " << error;
        auto mine = nlohmann::json::parse(json);
        auto want = nlohmann::json::parse(nrbf_test::ReadBytes(nrbf_test::FixturePath(name + ".json")));
        EXPECT_EQ(mine, want) << name << "\n" << nlohmann::json::diff(want, mine).dump(1);
    }
}

TEST(Json, FloatsUseRoundTripText) {
    // -1/3 needs nine digits, 0.65 two; negative zero keeps its sign.
    std::string json, error;
    ASSERT_TRUE(ToJson(nrbf_test::Fixture("tables/Effect"), json, error)) << error;
    EXPECT_NE(json.find("-0.333333343"), std::string::npos);
    EXPECT_NE(json.find("0.65"), std::string::npos);
}
