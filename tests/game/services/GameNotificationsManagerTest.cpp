/*
 * Follows notifications from scheduling to delivery with a fixed clock and, in all tests but one,
 * a recording client. Launch() adds the manager, gives it the remaining times for its notices and
 * calls Init(), which schedules reminders and notices. Focus changes stand for backgrounding and
 * returning, where the pending list is saved and rebuilt. Advancing the clock and then running a
 * frame makes due entries come up for delivery.
 */
#include "game/services/GameNotificationsManager.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/platform/LocalNotificationClient.h"
#include "engine/platform/RecordingNotificationClient.h"
#include "engine/platform/TextHash.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

using engine::DeviceClock;
using engine::TimeSpan;

class GameNotificationsManagerTest : public ServicesFixture {
protected:
    // Without an argument the fixture's recording client is used; the delivery test passes a
    // client that keeps its own device list.
    GameNotificationsManager* Launch(std::shared_ptr<engine::NotificationClient> c = nullptr) {
        auto* m = Add<GameNotificationsManager>(c ? c : client);
        // The source must be set before Init(), which uses it to time the two notices: 3600
        // seconds for the daily reward and 600 for the other.
        m->sources.remainingSeconds = [](ScheduleID id) { return id == ScheduleID::DailyReward ? 3600.0 : 600.0; };
        m->Init();
        return m;
    }
    std::vector<engine::Notification> Reminders() {
        std::vector<engine::Notification> out;
        for (auto& n : client->scheduled)
            if (n.Title == "Come back!") out.push_back(n);
        return out;
    }
    std::shared_ptr<engine::RecordingNotificationClient> client = std::make_shared<engine::RecordingNotificationClient>();
};

TEST_F(GameNotificationsManagerTest, AFirstLaunchSchedules30RemindersAndTheTwoNotices) {
    // Fixes the random sequence, so that any random choice during the launch is the same in every
    // run.
    engine::Random::InitState(7);
    auto* m = Launch();
    ASSERT_EQ(client->channels.size(), 3u);
    EXPECT_EQ(client->channels[0].id, "game_channel0");
    EXPECT_EQ(client->channels[1].id, "news_channel2");
    EXPECT_EQ(client->channels[2].id, "reminder_channel1");
    EXPECT_EQ(client->channels[0].importance, 4);

    auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 30u);
    // The clock stands still, so this is the same moment that the launch saw and delivery times
    // can be compared exactly.
    engine::DateTime now = DeviceClock::Now();
    for (int i = 0; i < 30; ++i) {
        // The id is derived from a numbered text and not from a counter, so a later launch arrives
        // at the same ids.
        EXPECT_EQ(*reminders[size_t(i)].Id, engine::StableTextId("DailyNotification" + std::to_string(i)));
        // Reminder 0 is due after one day and reminder 29 after thirty; none is due on the day of
        // the launch.
        EXPECT_EQ(*reminders[size_t(i)].DeliveryTime, now.AddDays(i + 1));
        EXPECT_EQ(reminders[size_t(i)].Group, "game_channel0");
        EXPECT_EQ(reminders[size_t(i)].SmallIcon, "notify_icon_small");
    }
    ASSERT_EQ(client->scheduled.size(), 32u);
    // The notices follow the thirty reminders, at positions 30 and 31.
    const auto& gift = client->scheduled[30];
    EXPECT_EQ(gift.Title, "A gift!");
    EXPECT_EQ(*gift.Id, engine::StableTextId("You have a gift, hurry and accept it !"));
    EXPECT_EQ(*gift.DeliveryTime, now.AddSeconds(3600));
    EXPECT_EQ(client->scheduled[31].Title, "Money back!");
    EXPECT_EQ(m->PendingNotifications.size(), 32u);
    EXPECT_TRUE(m->PendingNotifications[0].Reschedule);
}

TEST_F(GameNotificationsManagerTest, ALaunchAndABackgroundingChangeTheDeviceListInOneBatchEach) {
    auto* m = Launch();
    EXPECT_EQ(client->scheduled.size(), 32u);
    EXPECT_EQ(client->changesOutsideBatches, 0);
    EXPECT_EQ(client->batches, 1);
    m->OnApplicationFocus(false);
    m->OnApplicationFocus(true);
    EXPECT_EQ(client->changesOutsideBatches, 0);
    // One batch from the launch, one from leaving and one from returning.
    EXPECT_EQ(client->batches, 3);
}

TEST_F(GameNotificationsManagerTest, ALaterLaunchReplacesTheRemindersWithTheSameIds) {
    auto* first = Launch();
    engine::Engine::SendApplicationFocus(false);  // saves the pending list
    // The frame lets the destruction take effect, so the first manager is gone before the second
    // one launches.
    engine::Object::Destroy(first->gameObject());
    Frames(1);
    // Reminder 0 of the first launch would be due right now; the second launch has to move it to a
    // day from now.
    DeviceClock::Advance(TimeSpan::FromDays(1));

    auto* second = Launch();
    engine::DateTime now = DeviceClock::Now();
    // The client's list was not cleared between the launches, so reminders under new ids would
    // make sixty here.
    auto reminders = Reminders();
    ASSERT_EQ(reminders.size(), 30u) << "same ids: replaced, not added";
    for (int i = 0; i < 30; ++i) EXPECT_EQ(*reminders[size_t(i)].DeliveryTime, now.AddDays(i + 1));
    EXPECT_EQ(second->PendingNotifications.size(), 32u) << "the list read back holds each id once";
}

TEST_F(GameNotificationsManagerTest, TheSwitchOffSchedulesNothingAndSwitchingOffCancelsAll) {
    // A stored 2 counts as off just like 0, so the switch is not read as "anything but zero".
    for (int stored : {0, 2}) {
        engine::Settings::SetInt("EnableNotification", stored);
        client->scheduled.clear();
        auto* m = Add<GameNotificationsManager>(client);
        m->Init();
        EXPECT_TRUE(client->scheduled.empty()) << "stored " << stored;
        EXPECT_TRUE(m->PendingNotifications.empty());
    }
    // With nothing stored the switch is on. This manager has no source for remaining times, so the
    // reminders come without the two notices: 30, not 32.
    engine::Settings::DeleteKey("EnableNotification");
    auto* m = Add<GameNotificationsManager>(client);
    m->Init();
    ASSERT_EQ(client->scheduled.size(), 30u);
    m->SetEnableNotification(false);
    EXPECT_TRUE(client->scheduled.empty());
    EXPECT_TRUE(m->PendingNotifications.empty());
    // The fallback is 1, so reading 0 proves that the choice was really stored.
    EXPECT_EQ(engine::Settings::GetInt("EnableNotification", 1), 0);
}

TEST_F(GameNotificationsManagerTest, BeforeInitializeEveryOperationFailsWithAClearMessage) {
    // Init() is left out on purpose, and the empty call list at the end shows that nothing reached
    // the client.
    auto* m = Add<GameNotificationsManager>(client);
    EXPECT_FALSE(m->CreateNotification());
    EXPECT_EQ(m->ScheduleNotification({}), nullptr);
    m->CancelAllNotifications();
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, "Must call Initialize() first."));
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(GameNotificationsManagerTest, ANotificationIsDeliveredWhenTheClockPassesItsTime) {
    auto device = std::make_shared<engine::LocalNotificationClient>(GameNotificationsManager::DeviceFilename);
    auto* m = Launch(device);
    std::vector<std::string> delivered;
    m->LocalNotificationDelivered.Subscribe([&](const PendingNotification& p) { delivered.push_back(p.Notification.Title); });
    Frames(1);
    EXPECT_TRUE(delivered.empty());
    // Eleven minutes pass the 600 second notice but not the 3600 second one, so one entry is
    // delivered and 32 pending become 31.
    DeviceClock::Advance(TimeSpan::FromMinutes(11));
    Frames(1);
    EXPECT_EQ(delivered, std::vector<std::string>{"Money back!"});
    EXPECT_EQ(m->PendingNotifications.size(), 31u);

    engine::Engine::SendApplicationFocus(false);
    // Now 71 minutes after the launch, the gift due at 60 is overdue too, but no delivery is
    // reported while in the background.
    DeviceClock::Advance(TimeSpan::FromHours(1));
    Frames(1);
    EXPECT_EQ(delivered.size(), 1u) << "in the background the entry stays until the next foregrounding";
    engine::Engine::SendApplicationFocus(true);
    EXPECT_EQ(m->PendingNotifications.size(), 30u) << "rebuilt from the saved list: only the future ones";
    EXPECT_TRUE(engine::FileExists(engine::DataFolder::PathFor("notifications.bin")));
    EXPECT_TRUE(engine::FileExists(engine::DataFolder::PathFor("device_notifications.bin")));
}

TEST_F(GameNotificationsManagerTest, InQueueModeEntriesTooCloseAreDroppedOnBackgrounding) {
    auto* m = Add<GameNotificationsManager>(client);
    // The mode has to be set before Init(), since the launch already queues or schedules by it.
    m->mode = OperatingMode::Queue;
    // Both notices, at 1 and 0 seconds, lie under the two second limit, while the reminders are at
    // least a day away.
    m->sources.remainingSeconds = [](ScheduleID id) { return id == ScheduleID::DailyReward ? 1.0 : 0.0; };
    m->Init();
    EXPECT_TRUE(client->scheduled.empty()) << "queued, not yet scheduled";
    EXPECT_EQ(m->PendingNotifications.size(), 32u);
    engine::Engine::SendApplicationFocus(false);
    ASSERT_EQ(client->scheduled.size(), 30u) << "the two notices less than 2 s away are dropped";
    // Only the manager's own entries lose their badge; the copies at the client keep theirs, as
    // read below.
    for (auto& p : m->PendingNotifications) EXPECT_FALSE(p.Notification.BadgeNumber) << "badges cleared after scheduling";
    std::vector<int> badges;
    for (auto& n : client->scheduled) badges.push_back(*n.BadgeNumber);
    EXPECT_EQ(badges.front(), 30) << "scheduled last to first, numbered by delivery time";
    EXPECT_EQ(badges.back(), 1);
}

}  // namespace
}  // namespace Tarvel
