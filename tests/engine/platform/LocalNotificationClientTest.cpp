/*
 * Checks the client that holds scheduled notifications, saves them to notifications.bin and
 * delivers them from Poll once DeviceClock reaches their time. A delivered notification leaves the
 * scheduled list for the tray, where it stays until dismissed. To see what is really stored, the
 * tests build another client, which loads the file as a restart would. The clock is moved by hand,
 * so nothing waits for real time.
 */
#include "engine/platform/LocalNotificationClient.h"

#include "engine/platform/TextHash.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalNotificationClientTest : public PlatformFixture {
protected:
    // The id comes from the key, so two notifications made with the same key count as the same
    // one. The title is the key itself, which lets tests compare whole lists by name through
    // Titles.
    Notification Make(const char* key, double inHours) {
        Notification n;
        n.Id = StableTextId(key);
        n.Title = key;
        n.Body = "body";
        n.DeliveryTime = DeviceClock::Now().AddSeconds(inHours * 3600);
        return n;
    }
    std::vector<std::string> Titles(const std::vector<Notification>& list) {
        std::vector<std::string> out;
        for (const auto& n : list) out.push_back(n.Title);
        return out;
    }
};

TEST_F(LocalNotificationClientTest, ScheduledNotificationsSurviveARestart) {
    {
        LocalNotificationClient client;
        NotificationChannel game, news;
        game.id = "game_channel0";
        news.id = "news_channel2";
        client.RegisterChannels({game, news});
        Notification gift = client.CreateNotification();
        EXPECT_EQ(gift.Group, "game_channel0");  // the first channel is the default
        gift.Id = StableTextId("gift");
        gift.Title = "A gift!";
        gift.DeliveryTime = DeviceClock::Now().AddDays(1);
        // Schedule marks the caller's own object as scheduled, so it is given a variable and not a
        // temporary.
        client.Schedule(gift);
        EXPECT_TRUE(gift.Scheduled);
        Notification idle = Make("idle", 2);
        client.Schedule(idle);
    }
    LocalNotificationClient restarted;
    ASSERT_EQ(restarted.Scheduled().size(), 2u);
    // The list keeps the order of scheduling, not of delivery: the gift is due in a day and still
    // stands before idle, due in 2 hours.
    EXPECT_EQ(restarted.Scheduled()[0].Title, "A gift!");
    EXPECT_EQ(restarted.Scheduled()[0].Group, "game_channel0");
    EXPECT_EQ(restarted.Scheduled()[0].DeliveryTime, DeviceClock::Now().AddDays(1));
    EXPECT_TRUE(restarted.Scheduled()[0].Scheduled);
}

TEST_F(LocalNotificationClientTest, DeliversWhenTheClockPassesTheirTime) {
    LocalNotificationClient client;
    std::vector<std::string> received;
    client.NotificationReceived.Subscribe([&](const Notification& n) { received.push_back(n.Title); });
    for (auto [key, hours] : std::vector<std::pair<const char*, double>>{{"later", 5}, {"soon", 1}, {"now", 0}}) {
        Notification n = Make(key, hours);
        client.Schedule(n);
    }
    // A delivery time equal to now is already due, so the one at 0 hours goes out at the first
    // Poll.
    client.Poll();
    EXPECT_EQ(received, std::vector<std::string>{"now"});
    // 59 minutes leave the one at 1 hour waiting; 2 more make 61 and release it.
    DeviceClock::Advance(TimeSpan::FromMinutes(59));
    client.Poll();
    EXPECT_EQ(received.size(), 1u);
    DeviceClock::Advance(TimeSpan::FromMinutes(2));
    client.Poll();
    EXPECT_EQ(received, (std::vector<std::string>{"now", "soon"}));
    EXPECT_TRUE(log_.Has(LogLevel::Info, "Notification delivered: soon"));
    EXPECT_EQ(Titles(client.Scheduled()), std::vector<std::string>{"later"});
    EXPECT_EQ(Titles(client.Tray()), (std::vector<std::string>{"now", "soon"}));
    // Delivered ones are gone from the stored list as well.
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), std::vector<std::string>{"later"});

    client.Dismiss(StableTextId("now"));
    EXPECT_EQ(Titles(client.Tray()), std::vector<std::string>{"soon"});
    client.DismissAll();
    EXPECT_TRUE(client.Tray().empty());
}

TEST_F(LocalNotificationClientTest, TheSameIdReplacesAndCancelsRemove) {
    LocalNotificationClient client;
    for (auto [key, hours] : std::vector<std::pair<const char*, double>>{{"a", 1}, {"b", 2}, {"c", 3}, {"a", 9}}) {
        Notification n = Make(key, hours);
        client.Schedule(n);
    }
    // The second a replaces the first, which has the same id, and goes to the end of the list with
    // 9 hours in place of 1.
    EXPECT_EQ(Titles(client.Scheduled()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(client.Scheduled().back().DeliveryTime, DeviceClock::Now().AddSeconds(9 * 3600));
    client.Cancel(StableTextId("b"));
    client.Cancel(StableTextId("unknown"));
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), (std::vector<std::string>{"c", "a"}));
    client.CancelAll();
    EXPECT_TRUE(client.Scheduled().empty());
    EXPECT_TRUE(LocalNotificationClient().Scheduled().empty());
}

TEST_F(LocalNotificationClientTest, ABatchOfChangesIsWrittenOnceAtItsEnd) {
    LocalNotificationClient client;
    client.BeginChanges();
    client.BeginChanges();  // batches nest
    for (const char* key : {"a", "b", "c"}) {
        Notification n = Make(key, 1);
        client.Schedule(n);
    }
    client.Cancel(StableTextId("a"));
    // This closes only the inner batch: one of two is still open, so the file waits for the outer
    // end.
    client.EndChanges();
    EXPECT_FALSE(FileExists(Data("notifications.bin"))) << "nothing is written inside the batch";
    client.EndChanges();
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), (std::vector<std::string>{"b", "c"}));
    client.EndChanges();  // one end too many changes nothing
    Notification d = Make("d", 1);
    // This change is outside any batch and is saved at once, which shows that the surplus end did
    // not upset the count.
    client.Schedule(d);
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), (std::vector<std::string>{"b", "c", "d"}));
}

TEST_F(LocalNotificationClientTest, AFolderWhereTheListBelongsIsMovedAside) {
    std::filesystem::create_directories(Data("notifications.bin") / "inside");
    LocalNotificationClient client;
    EXPECT_TRUE(client.Scheduled().empty());
    Notification n = Make("fresh", 1);
    client.Schedule(n);
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), std::vector<std::string>{"fresh"});
    // The suffix is the clock's date and time, with 10:15:00 written as 101500. What was inside
    // the folder moves along with it.
    EXPECT_TRUE(std::filesystem::is_directory(Data("notifications.bin.damaged-20261226-101500") / "inside"));
}

TEST_F(LocalNotificationClientTest, ADamagedListIsMovedAsideAndTheClientStartsEmpty) {
    // Bytes that cannot be read as a list cost only the old entries: the client still starts, logs
    // the damage and can save a new list under the same name.
    WriteFileAtomic(Data("notifications.bin"), std::string_view("TNTF garbage"));
    LocalNotificationClient client;
    EXPECT_TRUE(client.Scheduled().empty());
    EXPECT_TRUE(log_.Contains("is damaged"));
    Notification n = Make("fresh", 1);
    client.Schedule(n);
    EXPECT_EQ(Titles(LocalNotificationClient().Scheduled()), std::vector<std::string>{"fresh"});
}

}  // namespace
}  // namespace engine
