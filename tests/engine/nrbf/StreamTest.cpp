/*
 * Reads saved fixtures into a Stream, writes them back expecting the very same bytes, and checks
 * the record ids and class reuse of one save.
 */
#include "engine/nrbf/Stream.h"

#include <gtest/gtest.h>

#include "tests/engine/nrbf/FixtureFiles.h"

using namespace engine::nrbf;

TEST(Stream, EveryFixtureReEncodesByteForByte) {
    for (const auto& name : nrbf_test::FixtureNames()) {
        auto bytes = nrbf_test::Fixture(name);
        // Stops on an empty fixture, since reading and writing nothing would say little about the
        // round trip.
        ASSERT_FALSE(bytes.empty()) << name;
        Stream s;
        std::string error;
        ASSERT_TRUE(ReadStream(bytes, s, error)) << name << ": " << error;
        EXPECT_EQ(WriteStream(s), bytes) << name;
    }
}

TEST(Stream, ValueTypesHaveNegativeIdsAndReuseClassMetadata) {
    Stream s;
    std::string error;
    ASSERT_TRUE(ReadStream(nrbf_test::Fixture("saves/ItemDataPath"), s, error)) << error;
    int classWithId = 0, negative = 0;
    for (const auto& r : s.records) {
        classWithId += r.type == RecordType::ClassWithId;
        negative += s.IsClass(r) && r.objectId < 0;
    }
    EXPECT_GT(classWithId, 0);
    EXPECT_GT(negative, 0);
    ASSERT_EQ(s.libraries.size(), 1u);
    EXPECT_EQ(s.libraries[0].id, 2);
}
