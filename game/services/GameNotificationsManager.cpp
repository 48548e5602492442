/*
 * Schedules the game's local notifications through a platform client and mirrors them in
 * PendingNotifications. Init makes the client, calls Initialize and then registers the notices;
 * each passes through SendNotification to Enqueue, which hands it to the client at once or, in
 * queue mode, holds it until the game loses focus. Losing focus writes the list to a file, and
 * regaining it rebuilds the list from that file. Initialize must run before notifications are
 * created, scheduled, cancelled or dismissed, because those methods test Initialized and otherwise
 * log an error and do nothing.
 */
#include "game/services/GameNotificationsManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/LocalNotificationClient.h"
#include "engine/platform/TextHash.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"

namespace Tarvel {

namespace {
constexpr std::string_view NotInitialized = "Must call Initialize() first.";

// An entry without an id matches no id at all, so such entries are never replaced or cancelled one
// by one.
bool SameId(const PendingNotification& p, int32_t id) { return p.Notification.Id && *p.Notification.Id == id; }
}  // namespace

// The two lists run in parallel and are indexed by NotificationID: DailyGift is 5 and picks "A
// gift!" with the sixth message. Inserting or reordering texts must be done in both lists and in
// the enum.
GameNotificationsManager::GameNotificationsManager(std::shared_ptr<engine::NotificationClient> client)
    : titles{"Mission ready!", "Hurry up!", "Come back!", "Come back!", "Come back!", "A gift!", "Money back!"},
      messages{"Mission has been restart, are you ready to complete?",
               "The mission is about to restart quickly complete to receive attractive rewards!",
               "For how long you don't care about your stronghold",
               "The turret is mossy please comeback now!",
               "The enemy has invaded all of your lands!",
               "You have a gift, hurry and accept it !",
               "Money is piled up and then let's go get it now!"},
      client_(std::move(client)) {}

// Delivery times are counted from this clock, but the foreground, background and expiry checks
// compare them with DeviceClock::Now(), so a custom source has to share its time base.
engine::DateTime GameNotificationsManager::ScheduleNow() const {
    return sources.scheduleNow ? sources.scheduleNow() : engine::DeviceClock::Now();
}

bool GameNotificationsManager::RequireInitialized() const {
    if (!Initialized) engine::Log::Error(NotInitialized);
    return Initialized;
}

namespace {
// Every change to the device's list inside one call is stored once.
class ChangeBatch {
public:
    // Keeps its own share of the client, so EndChanges still has an object to act on if the
    // manager drops platform_ meanwhile. Batches can nest: the one in Init is open while
    // OnForegrounding opens another on the same client.
    explicit ChangeBatch(std::shared_ptr<engine::NotificationClient> client) : client_(std::move(client)) {
        if (client_) client_->BeginChanges();
    }
    // Closing in the destructor covers each way out of a method, including the early return in
    // OnForegrounding.
    ~ChangeBatch() {
        if (client_) client_->EndChanges();
    }
    // A copy would call EndChanges a second time for one BeginChanges.
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    std::shared_ptr<engine::NotificationClient> client_;
};
}  // namespace

void GameNotificationsManager::Init() {
    // The client is made here, ahead of Initialize, so that the batch below has something to open;
    // Initialize then finds platform_ set and keeps it.
    if (!Initialized && !platform_)
        platform_ = client_ ? client_ : std::make_shared<engine::LocalNotificationClient>(DeviceFilename);
    ChangeBatch batch(platform_);
    std::vector<GameNotificationChannel> channels{
        {std::string(ChannelId), "Default Game Channel", "Generic notifications"},
        {std::string(NewsChannelId), "News Channel", "News feed notifications"},
        {std::string(ReminderChannelId), "Reminder Channel", "Reminder notifications"},
    };
    // Has to come before the three registrations, which would otherwise be refused by
    // CreateNotification. On a repeated Init this returns at once, and the notices are still
    // registered again with fresh times.
    Initialize(channels);
    DailyNotification();
    RegisterDailyGiftNotification();
    RegisterIdleRewardNotification();
}

void GameNotificationsManager::Initialize(const std::vector<GameNotificationChannel>& channels) {
    if (Initialized) return;
    // Needed for callers that use Initialize directly instead of Init.
    if (!platform_) platform_ = client_ ? client_ : std::make_shared<engine::LocalNotificationClient>(DeviceFilename);
    std::vector<engine::NotificationChannel> defined;
    for (auto& c : channels) {
        engine::NotificationChannel n;
        n.id = c.Id;
        n.name = c.Name;
        n.description = c.Description;
        n.importance = int(c.Style);
        n.bypassDoNotDisturb = c.HighPriority;
        n.showsBadge = c.ShowsBadge;
        n.lights = c.ShowLights;
        n.vibrates = c.Vibrates;
        n.lockScreenVisibility = int(c.Privacy);
        if (c.VibrationPattern) n.vibrationPattern = *c.VibrationPattern;
        defined.push_back(std::move(n));
    }
    platform_->RegisterChannels(defined);

    PendingNotifications.clear();
    // The handler captures this, which is why OnDestroy unsubscribes with the token kept here.
    received_ = platform_->NotificationReceived.Subscribe([this](const engine::Notification& n) { OnNotificationReceived(n); });
    // Must exist before OnForegrounding, which dereferences it without a test.
    if (!serializer_) serializer_.emplace(engine::DataFolder::PathFor(DefaultFilename));
    // Runs while Initialized is still false, so nothing in it may go through the guarded public
    // methods.
    OnForegrounding();
    Initialized = true;
}

// The first reminder falls due one day from now and the last, with i = 29, thirty days from now.
// The ids depend only on i, so calling this again replaces the pending series and moves it ahead
// instead of adding thirty more.
void GameNotificationsManager::DailyNotification() {
    engine::DateTime now = ScheduleNow();
    for (int i = 0; i < 30; ++i) {
        int32_t id = engine::StableTextId("DailyNotification" + std::to_string(i));
        const std::string& body = messages[size_t(engine::Random::Range(0, int(messages.size())))];
        SendNotification(id, "Come back!", body, now.AddDays(i + 1), std::nullopt, true, {}, SmallIcon, LargeIcon);
    }
}

void GameNotificationsManager::RegisterDailyGiftNotification() {
    // The time left comes from the game's schedules; with 3600 seconds remaining the notice is due
    // in one hour.
    if (!sources.remainingSeconds) return;
    RegisterNotification(NotificationID::DailyGift,
                         ScheduleNow().AddSeconds(sources.remainingSeconds(ScheduleID::DailyReward)));
}

void GameNotificationsManager::RegisterIdleRewardNotification() {
    if (!sources.remainingSeconds) return;
    RegisterNotification(NotificationID::IdleReward,
                         ScheduleNow().AddSeconds(sources.remainingSeconds(ScheduleID::IdleReward)));
}

void GameNotificationsManager::RegisterNotification(NotificationID id, engine::DateTime deliveryTime) {
    size_t i = size_t(id);
    // A negative id turns into a huge size_t and is rejected by the same test as one past the end.
    if (i >= messages.size() || i >= titles.size()) return;
    // The id is derived from the message text, so registering the same notice again replaces its
    // pending entry. Editing a text therefore also changes its id.
    SendNotification(engine::StableTextId(messages[i]), titles[i], messages[i], deliveryTime, std::nullopt, true, {},
                     SmallIcon, LargeIcon);
}

void GameNotificationsManager::SendNotification(int32_t id, std::string_view title, std::string_view body,
                                                engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, std::string_view channelId,
                                                std::string_view smallIcon, std::string_view largeIcon) {
    // The setting stops new notifications here; those already scheduled are removed by
    // SetEnableNotification.
    if (!IsEnableNotification()) return;
    auto record = CreateNotification();
    if (!record) return;
    record->Id = id;
    record->Title = title;
    record->Body = body;
    // An empty channel id means the default game channel.
    record->Group = channelId.empty() ? std::string(ChannelId) : std::string(channelId);
    record->DeliveryTime = deliveryTime;
    record->SmallIcon = smallIcon;
    record->LargeIcon = largeIcon;
    if (badgeNumber) record->BadgeNumber = badgeNumber;
    // The flag is set through the returned pointer straight away, since it is valid only until the
    // list next changes. OnBackgrounding reads it to choose what to save in the clearing modes.
    if (PendingNotification* pending = ScheduleNotification(*record)) pending->Reschedule = reschedule;
}

// A setting that was never stored reads as 1, so notifications start out enabled.
bool GameNotificationsManager::IsEnableNotification() { return engine::Settings::GetInt(EnableSetting, 1) == 1; }

// Switching off cancels everything on the device and in the list. Switching on again only stores
// the setting; the notices come back when they are next registered.
void GameNotificationsManager::SetEnableNotification(bool enable) {
    engine::Settings::SetInt(EnableSetting, enable ? 1 : 0);
    if (!enable) CancelAllNotifications();
}

std::optional<engine::Notification> GameNotificationsManager::CreateNotification() {
    if (!RequireInitialized() || !platform_) return std::nullopt;
    return platform_->CreateNotification();
}

PendingNotification* GameNotificationsManager::ScheduleNotification(const engine::Notification& record) {
    if (!RequireInitialized() || !platform_) return nullptr;
    return Enqueue(record);
}

// Works on its own copy, so an id given here does not reach the caller's record. Always returns an
// entry, which lets OnForegrounding use the result without a null test.
PendingNotification* GameNotificationsManager::Enqueue(engine::Notification n) {
    // Without queue mode, or without a delivery time to wait for, the record goes to the client
    // now. Otherwise it stays in the list and OnBackgrounding schedules it.
    if (!HasFlag(mode, OperatingMode::Queue) || !n.DeliveryTime) {
        platform_->Schedule(n);
    } else if (!n.Id) {
        // A queued record without an id is named after the moment it was queued.
        int64_t hash = engine::StableTextId(engine::DeviceClock::Now().Format("yyMMddHHmmssffffff"));
        // The absolute value is taken in 64 bits because 32 bits cannot hold it for the lowest
        // value: -2147483648 becomes 2147483648 and is then capped at 2147483647.
        n.Id = int32_t(std::min<int64_t>(std::llabs(hash), std::numeric_limits<int32_t>::max()));
    }
    // Removing the old entry before adding the new one keeps at most one entry per id here;
    // records without an id are simply added.
    if (n.Id) {
        int32_t id = *n.Id;
        std::erase_if(PendingNotifications, [id](const PendingNotification& p) { return SameId(p, id); });
    }
    PendingNotifications.push_back(PendingNotification{false, std::move(n)});
    return &PendingNotifications.back();
}

void GameNotificationsManager::CancelNotification(int32_t id) {
    if (!RequireInitialized() || !platform_) return;
    // The client is told even if the list has no such entry.
    platform_->Cancel(id);
    auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                           [id](const PendingNotification& p) { return SameId(p, id); });
    if (it != PendingNotifications.end()) PendingNotifications.erase(it);
}

void GameNotificationsManager::CancelAllNotifications() {
    if (!RequireInitialized() || !platform_) return;
    platform_->CancelAll();
    PendingNotifications.clear();
}

// Dismissing leaves PendingNotifications untouched, unlike cancelling.
void GameNotificationsManager::DismissNotification(int32_t id) {
    if (RequireInitialized() && platform_) platform_->Dismiss(id);
}

void GameNotificationsManager::DismissAllNotifications() {
    if (RequireInitialized() && platform_) platform_->DismissAll();
}

void GameNotificationsManager::OnForegrounding() {
    ChangeBatch batch(platform_);
    // The list is rebuilt from the file, so whatever was not saved on going to the background is
    // dropped here.
    PendingNotifications.clear();
    platform_->OnForeground();
    std::optional<std::vector<engine::Notification>> loaded = serializer_->Load();
    engine::DateTime now = engine::DeviceClock::Now();
    // An entry without a delivery time, or due exactly now, does not count as later and is not
    // restored.
    auto later = [&now](const engine::Notification& n) { return n.DeliveryTime && *n.DeliveryTime > now; };

    // RescheduleAfterClearing has an effect only together with ClearOnForegrounding, since it is
    // tested inside this branch.
    if (HasFlag(mode, OperatingMode::ClearOnForegrounding)) {
        platform_->CancelAll();
        if (HasFlag(mode, OperatingMode::RescheduleAfterClearing) && loaded) {
            // Also while Initialize runs, before Initialized is set.
            for (auto& n : *loaded)
                if (later(n)) Enqueue(n)->Reschedule = true;
        }
        return;
    }
    // Nothing was cleared on the device in this mode, so the entries return to the list without
    // being scheduled a second time.
    if (loaded)
        for (auto& n : *loaded)
            if (later(n)) PendingNotifications.push_back(PendingNotification{false, n});
}

void GameNotificationsManager::OnBackgrounding() {
    ChangeBatch batch(platform_);
    // From here on OnNotificationReceived ignores deliveries until focus returns.
    inForeground = false;
    platform_->OnBackground();
    engine::DateTime now = engine::DeviceClock::Now();

    if (HasFlag(mode, OperatingMode::Queue)) {
        engine::DateTime minimum = now.AddSeconds(MinimumNotificationTime);
        // Unscheduled entries due in under two seconds are dropped: one due in 1 second goes, one
        // due in exactly 2 stays. Counting down keeps the remaining indexes right after an erase.
        for (size_t i = PendingNotifications.size(); i-- > 0;) {
            auto& n = PendingNotifications[i].Notification;
            if (!n.Scheduled && n.DeliveryTime && *n.DeliveryTime < minimum)
                PendingNotifications.erase(PendingNotifications.begin() + std::ptrdiff_t(i));
        }
        bool anyBadge = std::any_of(PendingNotifications.begin(), PendingNotifications.end(),
                                    [](const PendingNotification& p) { return p.Notification.BadgeNumber.has_value(); });
        bool numbered = false;
        // Automatic numbers are given only when no entry carries a badge of its own.
        if (!anyBadge && autoBadging) {
            std::stable_sort(PendingNotifications.begin(), PendingNotifications.end(),
                             [](const PendingNotification& a, const PendingNotification& b) {
                                 auto key = [](const PendingNotification& p) {
                                     // Entries without a delivery time sort first, and the loop
                                     // below gives them no number.
                                     return p.Notification.DeliveryTime ? p.Notification.DeliveryTime->ticks
                                                                        : std::numeric_limits<int64_t>::min();
                                 };
                                 return key(a) < key(b);
                             });
            // Badges count up in order of delivery: entries due at 9, 10 and 11 o'clock get 1, 2
            // and 3.
            int badge = 1;
            for (auto& p : PendingNotifications)
                if (p.Notification.DeliveryTime && !p.Notification.Scheduled) p.Notification.BadgeNumber = badge++;
            numbered = true;
        }
        for (size_t i = PendingNotifications.size(); i-- > 0;)
            if (!PendingNotifications[i].Notification.Scheduled) platform_->Schedule(PendingNotifications[i].Notification);
        // Takes the automatic numbers off again before saving, so the next pass does not mistake
        // them for badges set by the game. No badge of the game's own is lost, as numbered is true
        // only when there was none.
        if (numbered)
            for (auto& p : PendingNotifications)
                if (p.Notification.DeliveryTime) p.Notification.BadgeNumber.reset();
    }

    std::vector<engine::Notification> save;
    bool clear = HasFlag(mode, OperatingMode::ClearOnForegrounding);
    for (auto& p : PendingNotifications) {
        const auto& n = p.Notification;
        // When the device is cleared on return, only entries marked for rescheduling are worth
        // keeping; otherwise every scheduled entry is saved.
        if (clear) {
            if (HasFlag(mode, OperatingMode::RescheduleAfterClearing) && p.Reschedule && n.Scheduled && n.DeliveryTime)
                save.push_back(n);
        } else if (n.Scheduled) {
            save.push_back(n);
        }
    }
    serializer_->Save(save);
}

void GameNotificationsManager::OnApplicationFocus(bool focused) {
    if (focused) {
        inForeground = true;
        // Before Initialize there is no client or store to work with, so a focus change then only
        // sets inForeground.
        if (Initialized && platform_) OnForegrounding();
    } else if (Initialized && platform_) {
        OnBackgrounding();
    }
}

void GameNotificationsManager::Update() {
    // Polling comes first, so an entry the client reports as delivered leaves the list before the
    // expiry check can count it as expired.
    if (platform_) platform_->Poll();
    if (!HasFlag(mode, OperatingMode::Queue) || PendingNotifications.empty()) return;
    engine::DateTime now = engine::DeviceClock::Now();
    for (size_t i = PendingNotifications.size(); i-- > 0;) {
        auto& n = PendingNotifications[i].Notification;
        if (n.DeliveryTime && *n.DeliveryTime < now) {
            // The entry is moved out and erased before the event, so handlers get a valid object
            // and a list that no longer holds it.
            PendingNotification expired = std::move(PendingNotifications[i]);
            PendingNotifications.erase(PendingNotifications.begin() + std::ptrdiff_t(i));
            LocalNotificationExpired(expired);
        }
    }
}

void GameNotificationsManager::OnNotificationReceived(const engine::Notification& record) {
    // Deliveries in the background, without an id or with an id not in the list raise no event.
    if (!inForeground || !record.Id) return;
    int32_t id = *record.Id;
    auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                           [id](const PendingNotification& p) { return SameId(p, id); });
    if (it == PendingNotifications.end()) return;
    PendingNotification delivered = std::move(*it);
    PendingNotifications.erase(it);
    LocalNotificationDelivered(delivered);
}

void GameNotificationsManager::OnDestroy() {
    // Unsubscribing must precede the reset: a client passed to the constructor is still held by
    // client_ and could call back into this object.
    if (platform_) platform_->NotificationReceived.Unsubscribe(received_);
    platform_.reset();
    inForeground = false;
    Singleton<GameNotificationsManager>::OnDestroy();
}

}  // namespace Tarvel
