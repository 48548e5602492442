/*
 * Checks that ObjectCopier clones a value through the fields its Visit declares. Wave nests a
 * struct, a list of numbers and a list of structs, so a clone has to follow each of them down
 * rather than share them. A null pointer yields null, and a type that declares no fields is
 * refused with an ArgumentException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ObjectCopier.h"

using namespace Tarvel;

namespace {
struct SubWave {
    static constexpr std::string_view TypeName = "Tarvel.CopierSubWave";
    std::string creep = "Grunt";
    std::vector<float> delays;
    void Visit(engine::FieldVisitor& v) {
        v.Field("creep", creep);
        v.Field("delays", delays);
    }
};

struct Wave {
    static constexpr std::string_view TypeName = "Tarvel.CopierWave";
    int32_t index = 0;
    std::vector<int32_t> gates;
    SubWave boss;
    std::vector<SubWave> subWaves;
    float cache = -1;  // worked out at run time, never stored
    void Visit(engine::FieldVisitor& v) {
        v.Field("index", index);
        v.Field("gates", gates);
        v.Field("boss", boss);
        v.Field("subWaves", subWaves);
        // The flag keeps this field out of the clone, so the copy holds the -1 of a newly made
        // Wave, not the source's 42.
        v.Field("cache", cache, engine::FieldFlags::NotStored);
    }
};
}  // namespace

TEST(ObjectCopier, CloneIsDeepAndLeavesUnstoredFieldsAtTheirDefaults) {
    Wave source;
    source.index = 7;
    source.gates = {1, 2};
    source.boss.creep = "Brute";
    source.boss.delays = {0.5f};
    source.subWaves = {SubWave{"Runner", {1, 2}}, SubWave{"Flyer", {}}};
    source.cache = 42;

    Wave copy = ObjectCopier::Clone(source);
    EXPECT_EQ(copy.index, 7);
    EXPECT_EQ(copy.gates, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(copy.boss.creep, "Brute");
    ASSERT_EQ(copy.subWaves.size(), 2u);
    EXPECT_EQ(copy.subWaves[0].delays, (std::vector<float>{1, 2}));
    EXPECT_EQ(copy.subWaves[1].creep, "Flyer");
    EXPECT_EQ(copy.cache, -1);

    // Changes a list of the copy itself, one inside a list element and one inside the nested
    // struct; the source's sizes must not follow.
    copy.gates.push_back(3);
    copy.subWaves[0].delays.clear();
    copy.boss.delays.push_back(9);
    EXPECT_EQ(source.gates.size(), 2u);
    EXPECT_EQ(source.subWaves[0].delays.size(), 2u);
    EXPECT_EQ(source.boss.delays.size(), 1u);
}

TEST(ObjectCopier, NoneGivesNoneAndAnUnstorableTypeIsAnArgumentError) {
    // The cast gives the template its type, which a bare nullptr could not.
    EXPECT_EQ(ObjectCopier::Clone(static_cast<const Wave*>(nullptr)), nullptr);
    Wave w;
    w.index = 3;
    auto p = ObjectCopier::Clone(&w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->index, 3);

    // Plain has neither TypeName nor Visit, yet the call compiles: the refusal comes at run time.
    struct Plain { int x = 0; };
    try {
        ObjectCopier::Clone(Plain{});
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "The type must be serializable.");
        EXPECT_EQ(e.ParamName(), "source");
    }
}
