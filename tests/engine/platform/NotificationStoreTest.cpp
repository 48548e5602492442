/*
 * Checks that a notification list comes back from disk exactly as saved, and that a file which
 * cannot be read is renamed beside its place instead of being lost. Load has three outcomes here:
 * no value when there is no file, an empty list for a damaged one, the stored list otherwise. Save
 * refuses a list that Load would reject and leaves the last good file alone.
 */
#include "engine/platform/NotificationStore.h"

#include <fstream>
#include <functional>

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

std::vector<Notification> Sample() {
    Notification full;
    // A negative id and, below, a local time show that the sign and the time kind survive the
    // round trip.
    full.Id = -123456;
    full.Title = "A gift!";
    full.Body = "You have a gift, hurry and accept it !";
    full.Subtitle = "sub";
    full.Group = "game_channel0";
    full.BadgeNumber = 3;
    full.DeliveryTime = DateTime{638'700'000'000'000'000, DateTimeKind::Local};
    full.Scheduled = true;
    full.SmallIcon = "notify_icon_small";
    full.LargeIcon = "notify_large_icon";
    Notification bare;  // no id, badge or time
    // Three characters in five bytes of UTF-8, so a length counted in characters would cut the
    // text short.
    bare.Title = "\xc3\xa9t\xc3\xa9";
    return {full, bare};
}

class NotificationStoreTest : public PlatformFixture {};

TEST_F(NotificationStoreTest, ListsReadBackExactly) {
    NotificationStore store(Data("notifications.bin"));
    EXPECT_FALSE(store.Load().has_value());  // no file yet
    ASSERT_TRUE(store.Save(Sample()));
    EXPECT_EQ(store.Load(), Sample());
    // An empty list is still a file: it reads back as an empty vector, not as the missing value
    // above.
    ASSERT_TRUE(store.Save({}));
    EXPECT_EQ(store.Load(), std::vector<Notification>{});
}

TEST_F(NotificationStoreTest, EveryDamagedFormIsMovedAsideAndReadsEmpty) {
    const std::vector<uint8_t> good = NotificationStore::Encode(Sample());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    // Ten bytes of header and four of check value, as the hostile file below is built, make 14, so
    // 13 is one byte short of them.
    for (size_t cut : {size_t(0), size_t(3), size_t(13), good.size() / 2, good.size() - 1})
        cases.emplace_back("cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
    // One flipped bit in turn in the leading mark, the two bytes after it, the count, the first
    // notification and the check value; the length stays right.
    for (size_t at : {size_t(0), size_t(4), size_t(6), size_t(20), good.size() - 2}) {
        auto flipped = good;
        flipped[at] ^= 0x40;
        cases.emplace_back("flip at " + std::to_string(at), flipped);
    }
    auto longer = good;
    longer.push_back(0);
    cases.emplace_back("trailing byte", longer);

    for (const auto& [name, bytes] : cases) {
        std::filesystem::path path = Data("notifications.bin");
        WriteFileAtomic(path, bytes);
        // One log serves all the cases, so without this an earlier case's message would pass for
        // this one's.
        log_.Clear();
        auto list = NotificationStore(path).Load();
        ASSERT_TRUE(list.has_value()) << name;
        EXPECT_TRUE(list->empty()) << name;
        EXPECT_TRUE(log_.Contains("notifications.bin is damaged")) << name;
        EXPECT_FALSE(FileExists(path)) << name << ": the damaged file stays in place";
    }
    // Every damaged file was kept beside, none overwritten.
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Root()))
        kept += e.path().filename().string().rfind("notifications.bin.damaged-", 0) == 0;
    // Five cuts, five flips and one longer file make 11. The fixture's clock stands still, so a
    // suffix taken from it alone would give them all one name.
    EXPECT_EQ(kept, int(cases.size()));
}

TEST_F(NotificationStoreTest, HostileLengthsAreRefusedWithoutAllocating) {
    // A count and a text length far beyond the file, with a valid check value over them.
    std::vector<uint8_t> bytes = {'T', 'N', 'T', 'F', 1, 0, 0xff, 0xff, 0xff, 0x7f};
    // FNV-1a over the ten bytes, appended lowest byte first. With the check value right, the count
    // is what Decode has to refuse: read lowest byte first it is 0x7fffffff, and no notification
    // follows it.
    uint32_t check = 2166136261u;
    for (uint8_t b : bytes) check = (check ^ b) * 16777619u;
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(check >> (8 * i)));
    std::string why;
    EXPECT_FALSE(NotificationStore::Decode(bytes, &why));
    EXPECT_EQ(why, "bad count");
}

TEST_F(NotificationStoreTest, ListsItCouldNotReadBackAreNeverWritten) {
    // Each list would be written as a file that Load refuses, so saving it would lose every notification.
    struct RefusedCase { const char* name; std::function<void(std::vector<Notification>&)> spoil; };
    // Each spoil breaks one rule of a list that is otherwise valid, and the limits are passed by a
    // single step, so a check that is off by one shows.
    std::vector<RefusedCase> cases{
        {"a title over the text limit",
         [](auto& list) { list[0].Title.assign(NotificationStore::MaxText + 1, 'x'); }},
        {"more notifications than the count limit",
         [](auto& list) { list.resize(NotificationStore::MaxCount + 1, list[1]); }},
        {"a delivery time before the first instant",
         [](auto& list) { list[0].DeliveryTime = DateTime{-1, DateTimeKind::Utc}; }},
        {"a delivery time past the last instant",
         [](auto& list) { list[0].DeliveryTime = DateTime{DateTime::MaxTicks + 1, DateTimeKind::Utc}; }},
        {"a time kind that does not exist",
         [](auto& list) { list[0].DeliveryTime = DateTime{0, DateTimeKind(7)}; }},
    };
    for (const auto& c : cases) {
        NotificationStore store(Data("notifications.bin"));
        // A good file is in place before each refusal, so the Load at the end tells whether the
        // refused Save touched it.
        ASSERT_TRUE(store.Save(Sample()));
        auto spoilt = Sample();
        c.spoil(spoilt);
        log_.Clear();
        EXPECT_FALSE(store.Save(spoilt)) << c.name;
        EXPECT_FALSE(log_.Lines().empty()) << c.name << ": the refusal is logged";
        EXPECT_EQ(store.Load(), Sample()) << c.name << ": the last good list stays";
    }
}

TEST_F(NotificationStoreTest, AFileThatCannotBeReadIsMovedAsideBeforeAnySave) {
    // Larger than any read takes: a sparse file costs no disk.
    std::filesystem::path path = Data("notifications.bin");
    {
        // Only creates the file; the scope closes it before it is resized.
        std::ofstream out(path, std::ios::binary);
    }
    std::filesystem::resize_file(path, MaxReadBytes + 1);
    NotificationStore store(path);
    auto list = store.Load();
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->empty());
    // The path must be free by now: had Load left the big file there, this save would replace it.
    ASSERT_TRUE(store.Save(Sample()));
    int kept = 0;
    // The size is compared too, which shows that the file kept is the big one itself.
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Root()))
        if (e.path().filename().string().rfind("notifications.bin.damaged-", 0) == 0)
            kept += std::filesystem::file_size(e.path()) == MaxReadBytes + 1;
    EXPECT_EQ(kept, 1) << "the unreadable file was replaced instead of kept beside";
}

}  // namespace
}  // namespace engine
