// Hand-made bad streams: each is an error with a message, never a crash.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/nrbf/Nrbf.h"
#include "engine/nrbf/Layout.h"
#include "engine/nrbf/Stream.h"
#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/TestRecords.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// Builds a stream by appending, each call returning the same object so that records read as one
// chain. Taking .b at the end of a chain copies the bytes out before the temporary builder is
// destroyed.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v) { b.push_back(v); return *this; }
    // Low byte first; the cast to unsigned makes the shift well defined for negative values.
    // 0x7FFFFFFF is written as FF FF FF 7F.
    Bytes& I32(int32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i))); return *this; }
    // The length goes into a single byte, so s must be shorter than 128 bytes: from there on the
    // top bit would announce another length byte.
    Bytes& Str(std::string_view s) { U8(uint8_t(s.size())); b.insert(b.end(), s.begin(), s.end()); return *this; }
    // Names object 1 as the root, so the record under test takes id 1.
    Bytes& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0); }
    // Takes id 2, which Class writes as its library id; later objects must not reuse it.
    Bytes& Library() { return U8(12).I32(2).Str("Lib"); }
    // A class with one object member named m.
    Bytes& Class(int32_t id, std::string_view name) { return U8(5).I32(id).Str(name).I32(1).Str("m").U8(2).I32(2); }
};

// A bad stream may be refused while its records are read or only when its objects are followed for
// JSON. Both places count, and either must leave a message.
void ExpectRejected(const std::vector<uint8_t>& bytes, const char* what) {
    Stream s;
    std::string error, json;
    bool read = ReadStream(bytes, s, error);
    if (read) {
        EXPECT_FALSE(StreamToJson(s, json, error)) << what;
    }
    EXPECT_FALSE(error.empty()) << what;
}

}  // namespace

TEST(Hostile, TruncatedAtEveryOffsetIsAnError) {
    auto bytes = Fixture("saves/ItemDataPath");
    // Starts with empty input and stops one byte short of the whole stream, which is the one
    // length that must not fail here.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(n));
        Stream s;
        std::string error;
        EXPECT_FALSE(ReadStream(cut, s, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
        ItemData d;
        EXPECT_FALSE(ReadObject(cut, d, error)) << n;
    }
}

TEST(Hostile, HugeCountsAreRejected) {
    // The end record follows the counts directly, so none of the promised elements, members or
    // characters are there.
    auto arr = Bytes().Header().U8(15).I32(1).I32(int32_t(0x7FFFFFFF)).U8(8).U8(11).b;
    ExpectRejected(arr, "array count 2^31-1");
    // Goes out as 00 00 00 80, which is -2^31 when read as a signed 32-bit count.
    auto members = Bytes().Header().Library().U8(5).I32(1).Str("C").I32(int32_t(0x80000000)).b;
    ExpectRejected(members, "member count 2^31");
    // Four FF bytes give 28 one bits and 07 gives three more, so the length is 31 ones, 2^31-1.
    auto str = Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).U8(11).b;
    ExpectRejected(str, "string length 2^31-1");
}

// Record type 1 reuses the class of object 1, so object 3 also has one member, and that member
// points back to the root.
TEST(Hostile, ReferenceCycleIsRejected) {
    // 1 -> 3 -> 1
    auto b = Bytes().Header().Library().Class(1, "A").U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).U8(11).b;
    ExpectRejected(b, "cycle");
}

TEST(Hostile, DeepNestingIsRejected) {
    Bytes b;
    b.Header().Library().Class(1, "A");
    // Each object is written inline as the one member of the object before it. Ids run from 3 to
    // 10002, as 2 belongs to the library; the null after the loop fills the innermost member.
    for (int i = 0; i < 10000; ++i) b.U8(1).I32(2 + i + 1).I32(1);
    b.U8(10).U8(11);
    ExpectRejected(b.b, "10000 nested levels");
}

TEST(Hostile, DuplicateIdAndUnresolvedReferenceAreRejected) {
    auto dup = Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").U8(11).b;
    ExpectRejected(dup, "duplicate id");
    auto unresolved = Bytes().Header().Library().Class(1, "A").U8(9).I32(77).U8(11).b;
    ExpectRejected(unresolved, "unresolved reference");
}

TEST(Hostile, UnknownClassAndMembersAreRejectedByBinding) {
    // The record is complete, with a null for its one string member, so the refusal has to come
    // from the member name, which the message must quote.
    auto b = Bytes().Header().Library().U8(5).I32(1).Str("UserProfile").I32(1).Str("evil").U8(1).I32(2).U8(10).U8(11).b;
    UserProfile p;
    std::string error;
    EXPECT_FALSE(ReadObject(b, p, error));
    EXPECT_NE(error.find("evil"), std::string::npos) << error;
    auto other = Bytes().Header().Library().Class(1, "System.Diagnostics.Process").U8(10).U8(11).b;
    EXPECT_FALSE(ReadObject(other, p, error));
    EXPECT_NE(error.find("System.Diagnostics.Process"), std::string::npos) << error;
}

TEST(Hostile, SharedObjectIsPrintedInEachPlace) {
    // Two members referring to one list: the standard serializer writes a list instance once and names it again.
    ItemData d;
    d.ZombiesEncountered = {1};
    auto bytes = WriteObject(d);
    Stream s;
    std::string error;
    ASSERT_TRUE(ReadStream(bytes, s, error)) << error;
    // Point unlockedItem at ZombiesEncountered's list object.
    auto vals = s.Values(s.records[s.rootRecord]);
    ASSERT_EQ(vals.size(), 4u);
    // valueOff is where the root's members start in s.values, so + 2 is the third member,
    // unlockedItem, and vals[1] is the second.
    s.values[s.records[s.rootRecord].valueOff + 2] = vals[1];
    Stream back;
    // Writing and reading again puts the shared reference through the byte format, not just the
    // edited records in memory.
    ASSERT_TRUE(ReadStream(WriteStream(s), back, error)) << error;
    std::string json;
    ASSERT_TRUE(StreamToJson(back, json, error)) << error;
    auto list = json.find("\"ZombiesEncountered\": {\"$class\"");
    auto again = json.find("\"unlockedItem\": {\"$class\"");
    ASSERT_NE(list, std::string::npos) << json;
    ASSERT_NE(again, std::string::npos) << json;
    // The offsets skip the quoted name, the colon and the space (18 + 4 and 12 + 4 characters), so
    // both pieces begin at the opening brace of the list.
    EXPECT_EQ(json.substr(list + 22, 120), json.substr(again + 16, 120));
}
