/*
 * Runs the events popup: two event cards paid by ticket or gem, and three quest cards drawn at
 * random and kept in the level data. Setup runs once to fetch records, wire buttons, group enemies
 * by tier and restore or draw the quests; later showings just refresh the event cards from item
 * counts. PlayEvent charges the player, counts the attempt and calls LoadPlayEvent, which sets the
 * battle's level and loads the battle scene. Meanwhile the campaign's level is held in
 * BattleLevelState, so level saves here go through SaveLevelData. The last part builds the widgets
 * in code.
 */
#include "game/menus/PopupEvents.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CreepTable.h"
#include "game/data/GameRoot.h"
#include "game/data/Loader.h"
#include "game/data/MapTableGauntlet.h"
#include "game/data/QuorFormat.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/QuestCell.h"
#include "game/menus/QuestLevels.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/QuestSaveData.h"
#include "game/progress/TimeSchedule.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Null until the user data exists, so callers test the result.
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}

// The campaign's playing level while an event or quest battle names its own; -1 when none is held.
struct BattleLevelState {
    // Negative means nothing is held, so level 0 can still be held as a real value.
    int32_t campaignPlayingLevel = -1;
};
BattleLevelState& BattleLevel() { return GameScope().State<BattleLevelState>(); }

// Time left until the schedule's clock, compared in UTC so the device's time zone plays no part: a
// clock at 18:00 UTC read at 15:30 UTC leaves 2 h 30 min. A schedule without a clock shows a zero
// span.
std::string TimeTo(ScheduleID id, bool withSeconds) {
    std::optional<engine::DateTime> clock = TimeSchedule::GetScheduleClock(id);
    if (!clock) return withSeconds ? QuorFormat::ToStringReadDHMS({}) : QuorFormat::ToStringReadDHM({});
    engine::TimeSpan left = clock->ToUniversal() - engine::DeviceClock::UtcNow();
    return withSeconds ? QuorFormat::ToStringReadDHMS(left) : QuorFormat::ToStringReadDHM(left);
}

// Returns the held count of an item, and 0 without player items. For the two event attempt items
// that count is the attempts used, as PlayEvent adds one per play; for the quest attempt items
// UpdateTimers reads it as attempts left.
int32_t Used(ItemID id) {
    ItemManager* items = PlayerAccess::Items();
    return items ? items->Item(id) : 0;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// Picks the card's text and price by attempts used: free ones first, then gem ones, then none.
// With 2 free and 3 premium attempts, u = 1 shows "Attempt x1" for tickets, u = 2 "Purchase left:
// 3" for gems, u = 4 "Purchase left: 1", and u = 5 makes the card unavailable. PlayEvent repeats
// these limits when it charges, so both must change together. The sums are 64-bit, so large table
// values do not overflow.
PopupEvents::CardView PopupEvents::EventCard(int32_t u, const GameEventRecord& rc) {
    const int64_t F = rc.FreeAttempt, P = rc.PremiumAttempt;
    CardView view;
    if (u < F) {
        view.attempt = "Attempt x" + std::to_string(F - u);
        view.price = "x" + std::to_string(rc.TicketCost);
        view.priceItem = ItemID::PlayTicket;
    } else if (u < F + P) {
        view.attempt = "Purchase left: " + std::to_string(F + P - u);
        view.price = "x" + std::to_string(rc.GemCost);
        view.priceItem = ItemID::Gem;
    } else {
        view.unavailable = true;
        view.playable = false;
        view.price = "x" + std::to_string(rc.GemCost);
        view.priceItem = ItemID::Gem;
    }
    return view;
}

// Least number of enemy kinds to draw from a tier of n, and the bound the draw stays below: n = 0
// gives {0, 0}, n = 1 gives {1, 1}, n = 2 gives {1, 2} and n = 6 gives {1, 4}.
std::pair<int32_t, int32_t> PopupEvents::KindsInTier(int32_t n) { return {std::min(1, n), std::min(4, n)}; }

// The bound is excluded, so (1, 4) draws 1, 2 or 3 and (1, 2) gives 1. Equal values, as for a tier
// of one creep, skip the draw because the range would be empty.
int32_t PopupEvents::DrawKinds(int32_t min, int32_t bound) {
    return min >= bound ? min : engine::Random::Range(min, bound);
}

void PopupEvents::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btn_close", btn_close);
    v.Field("cell_GoldDigger", cell_GoldDigger);
    v.Field("btn_playGoldDigger", btn_playGoldDigger);
    v.Field("tmp_goldDiggerName", tmp_goldDiggerName);
    v.Field("tmp_goldDiggerDescription", tmp_goldDiggerDescription);
    v.Field("tmp_goldDiggerEndsIn", tmp_goldDiggerEndsIn);
    v.Field("tmp_goldDiggerAttempt", tmp_goldDiggerAttempt);
    v.Field("tmp_goldDiggerCost", tmp_goldDiggerCost);
    v.Field("img_goldDiggerCost", img_goldDiggerCost);
    v.Field("img_goldDiggerUnavailable", img_goldDiggerUnavailable);
    v.Field("cell_TechFarm", cell_TechFarm);
    v.Field("btn_playTechFarm", btn_playTechFarm);
    v.Field("tmp_techFarmName", tmp_techFarmName);
    v.Field("tmp_techFarmDescription", tmp_techFarmDescription);
    v.Field("tmp_techFarmEndsIn", tmp_techFarmEndsIn);
    v.Field("tmp_techFarmAttempt", tmp_techFarmAttempt);
    v.Field("tmp_techFarmCost", tmp_techFarmCost);
    v.Field("img_techFarmCost", img_techFarmCost);
    v.Field("img_techFarmUnavailable", img_techFarmUnavailable);
    v.Field("QuestJunior", QuestJunior);
    v.Field("QuestMidlevel", QuestMidlevel);
    v.Field("QuestSenior", QuestSenior);
}

// Quest levels run from 0 to 2. Any other level gives null, and so does a card that is not set, so
// callers test for it.
QuestCell* PopupEvents::Quest(int32_t questLevel) const {
    switch (questLevel) {
        case 0: return QuestJunior.get();
        case 1: return QuestMidlevel.get();
        case 2: return QuestSenior.get();
        default: return nullptr;
    }
}

// Setup comes first because it fills the records that the lines below read. On later showings it
// returns at once, and the Refresh at the end picks up attempts used since.
void PopupEvents::OnShow() {
    Popup::OnShow();
    Setup();
    if (BaseScene* menu = BaseScene::Of(SceneName::MenuScene)) menu->ShowTopMenuInPopup();
    if (btn_playGoldDigger && towerTraineeRc)
        btn_playGoldDigger->interactable =
            Used(ItemID::TowerTraineeAttempt) < towerTraineeRc->FreeAttempt + towerTraineeRc->PremiumAttempt;
    Refresh();
}

// Compares the closing state before and after the base call, so the top menu is hidden only by the
// call that really starts the closing. A second Close, or one the base class does not carry out,
// leaves the menu alone.
void PopupEvents::Close() {
    bool wasOpen = !isClosing();
    Popup::Close();
    if (wasOpen && isClosing())
        if (BaseScene* menu = BaseScene::Of(SceneName::MenuScene)) menu->HideTopMenuInPopup();
}

// Does its work once for the popup's life; init is set first, so any later call returns at once.
// The records stay as pointers into the events table, and one that is missing stays null, which
// the later methods test for.
void PopupEvents::Setup() {
    if (init) return;
    init = true;
    GameEventsTable& events = Tables::Instance().GameEvents();
    dailyQuestRc = events.Get(GameMode::DailyQuest);
    if (btn_close) {
        btn_close->onClick.Clear();
        btn_close->onClick.Subscribe([this] { Close(); });
    }
    towerTraineeRc = events.Get(GameMode::Event_Tower_Trainee);
    techFarmRc = events.Get(GameMode::Event_Tech_Farm);
    if (!towerTraineeRc || !techFarmRc || !dailyQuestRc)
        engine::Log::Error("PopupEvents: the events table lacks an event; its card stays empty");
    // Fills the fixed part of an event card. The button is wired even without a record, since
    // PlayEvent then refuses by itself. The time is shown without seconds until UpdateTimers
    // writes it with them.
    auto card = [](const GameEventRecord* rc, engine::Text* name, engine::Text* description, engine::Text* endsIn,
                   ScheduleID schedule, engine::Button* play, std::function<void()> onPlay) {
        if (rc) {
            SetText(name, rc->EventName);
            SetText(description, rc->Description);
        }
        SetText(endsIn, "Reset in " + TimeTo(schedule, false));
        if (play) {
            play->onClick.Clear();
            play->onClick.Subscribe(std::move(onPlay));
        }
    };
    // The goldDigger widgets show the Event_Tower_Trainee event, with that event's schedule and
    // attempt item.
    card(towerTraineeRc, tmp_goldDiggerName.get(), tmp_goldDiggerDescription.get(), tmp_goldDiggerEndsIn.get(),
         ScheduleID::EventTowerTrainee, btn_playGoldDigger.get(), [this] { PlayEvent(GameMode::Event_Tower_Trainee); });
    card(techFarmRc, tmp_techFarmName.get(), tmp_techFarmDescription.get(), tmp_techFarmEndsIn.get(),
         ScheduleID::EventTechFarm, btn_playTechFarm.get(), [this] { PlayEvent(GameMode::Event_Tech_Farm); });
    // Must run before the quests are handled below, because RefreshQuest draws its enemies from
    // these tables.
    BuildQuestTables();

    // The quests: restored from the level data, or drawn (and saved) the first time.
    LevelDataManager* levels = Levels();
    // One saved quest is enough to choose restoring; a quest that the save does not hold is then
    // drawn on its own in the loop.
    const bool restore = levels && !levels->levelDatas.quests.Empty();
    for (int32_t q = 0; q < 3; ++q) {
        QuestCell* cell = Quest(q);
        if (!cell) continue;
        const QuestSaveData* saved = restore ? levels->levelDatas.quests.Find(q) : nullptr;
        if (!saved) {
            RefreshQuest(cell, q);
            continue;
        }
        std::map<int32_t, std::vector<std::string>> byTier;
        for (const auto& [tier, names] : saved->enemiesByTier) byTier[tier] = names;
        // The drawn content comes from the save, so the player meets the same quest again, while
        // the gem and ticket costs are read from the current events table.
        cell->SetData(saved->lvl, saved->towers, saved->rewards, byTier, dailyQuestRc ? dailyQuestRc->GemCost : 0,
                      dailyQuestRc ? dailyQuestRc->TicketCost : 0);
        cell->Init(saved->towers, saved->enemies, saved->bossName, saved->rewards, saved->prefabMp);
    }
    // Saves once after all three draws, as RefreshQuest only changes the data in memory.
    // SaveLevelData is used so that a battle's level does not reach the save.
    if (levels && !restore) SaveLevelData();
    Refresh();
}

// Groups the names of enabled, non-boss creeps by tier, in the order the tiers first appear in the
// creep table, then works out how many kinds a quest may draw from each tier.
void PopupEvents::BuildQuestTables() {
    allEnemiesByTier.clear();
    const CreepTable& creeps = Tables::Instance().Creep();
    for (const CreepRecord& c : creeps.items) {
        if (!c.enable || c.isBoss) continue;
        auto it = std::find_if(allEnemiesByTier.begin(), allEnemiesByTier.end(),
                               [&](const auto& e) { return e.first == c.creepTier; });
        if (it == allEnemiesByTier.end()) allEnemiesByTier.push_back({c.creepTier, {c.DisplayName}});
        else it->second.push_back(c.DisplayName);
    }
    zombiesKindMinInTier.clear();
    zombiesKindMaxInTier.clear();
    for (const auto& [tier, names] : allEnemiesByTier) {
        int32_t n = 0;
        // Counts every creep of the tier, also bosses and disabled ones, so n can exceed the
        // number of names. With two usable names, one boss and one disabled creep, n = 4 allows a
        // draw of 3, which RefreshQuest cuts to the 2 names there are.
        for (const CreepRecord& c : creeps.items) n += c.creepTier == tier ? 1 : 0;
        auto [least, bound] = KindsInTier(n);
        // The bounds are stored by the tier's position in allEnemiesByTier, not by its tier
        // number, so these vectors must be filled in the same order. All three quests get the same
        // bounds.
        for (int32_t q = 0; q < 3; ++q) {
            zombiesKindMinInTier[q].push_back(least);
            zombiesKindMaxInTier[q].push_back(bound);
        }
    }
}

// Applies an EventCard result to one card's widgets. Without a record the card keeps what it
// showed, and each widget may be missing.
void PopupEvents::RefreshCard(const GameEventRecord* rc, ItemID usedItem, engine::GameObject* cell,
                              engine::Text* attempt, engine::Text* cost, engine::Image* costIcon,
                              engine::Image* unavailable, engine::Button* play) {
    if (!rc) return;
    CardView view = EventCard(Used(usedItem), *rc);
    if (unavailable) unavailable->gameObject()->SetActive(view.unavailable);
    // Moves a card with no attempts left behind its sibling in the parent's child order.
    if (view.unavailable && cell) cell->transform()->SetAsLastSibling();
    SetText(attempt, view.attempt);
    SetText(cost, view.price);
    if (costIcon) costIcon->sprite = ItemSprite(view.priceItem);
    if (play) play->interactable = view.playable;
}

// Redraws only the two event cards; quest cards change through RefreshQuest.
void PopupEvents::Refresh() {
    RefreshCard(towerTraineeRc, ItemID::TowerTraineeAttempt, cell_GoldDigger.get(), tmp_goldDiggerAttempt.get(),
                tmp_goldDiggerCost.get(), img_goldDiggerCost.get(), img_goldDiggerUnavailable.get(),
                btn_playGoldDigger.get());
    RefreshCard(techFarmRc, ItemID::TechFarmAttempt, cell_TechFarm.get(), tmp_techFarmAttempt.get(),
                tmp_techFarmCost.get(), img_techFarmCost.get(), img_techFarmUnavailable.get(), btn_playTechFarm.get());
}

// Redraws one quest in the card and in the level data in memory, without writing the save. A level
// outside 0 to 2 is ignored.
void PopupEvents::RefreshQuest(int32_t questLevel) {
    QuestCell* cell = Quest(questLevel);
    if (!cell) return;
    // A redraw asked before the first showing needs the records and the tier tables first.
    if (!init) Setup();
    RefreshQuest(cell, questLevel);
}

// Draws a new quest, shows it in the cell and records it in the level data. Without the quest
// maker nothing changes, so the card and the record keep the former quest.
void PopupEvents::RefreshQuest(QuestCell* cell, int32_t questLevel) {
    QuestLevels* quests = GameScope().Find<QuestLevels>();
    LevelDataManager* levels = Levels();
    if (!cell || !quests) {
        engine::Log::Error("PopupEvents: no quest maker; quest " + std::to_string(questLevel) + " not drawn");
        return;
    }
    LevelRecord lvl = quests->GenerateLevelRecord(questLevel, cell->currentMapId());
    std::vector<ItemID> towers;
    // Only the tower of each pair is kept; its group is not needed by the card or the save.
    for (const auto& [group, tower] : quests->GetTowersUsing()) towers.push_back(tower);
    std::vector<ItemValue> rewards = quests->GenerateRewards(questLevel);
    std::map<int32_t, std::vector<std::string>> chosen;
    std::vector<std::string> enemyIcons;
    const CreepTable& creeps = Tables::Instance().Creep();
    for (size_t i = 0; i < allEnemiesByTier.size(); ++i) {
        auto& [tier, names] = allEnemiesByTier[i];
        const auto& mins = zombiesKindMinInTier[questLevel];
        const auto& maxs = zombiesKindMaxInTier[questLevel];
        // Falls back to one kind when no bounds are stored for this tier position.
        int32_t k = i < mins.size() && i < maxs.size() ? DrawKinds(mins[i], maxs[i]) : 1;
        // Shuffles the tier's names in place, from the last position down: with four names, index
        // 3 swaps with one of 0 to 3, then index 2 with one of 0 to 2, and so on. Taking the first
        // k afterwards gives k different entries. The names stay reordered in allEnemiesByTier,
        // which does no harm to the next draw.
        for (size_t j = names.size(); j > 1; --j) std::swap(names[j - 1], names[size_t(engine::Random::Range(0, int(j)))]);
        // k is raised to at least 0 before the cast, since a negative value would become a huge
        // size, and is capped at the number of names.
        std::vector<std::string> picked(names.begin(), names.begin() + std::min<size_t>(size_t(std::max(k, 0)), names.size()));
        for (const std::string& name : picked)
            if (const CreepRecord* rc = creeps.GetRecordByUnitName(name)) enemyIcons.push_back(rc->IconName);
        chosen[tier] = picked;
    }
    std::vector<std::string> bosses = quests->bossName();
    // The empty case is tested first, as a draw from no bosses would index outside the list; the
    // boss name is then left empty.
    std::string boss = bosses.empty() ? std::string() : bosses[size_t(engine::Random::Range(0, int(bosses.size())))];
    cell->SetData(lvl, towers, rewards, chosen, dailyQuestRc ? dailyQuestRc->GemCost : 0,
                  dailyQuestRc ? dailyQuestRc->TicketCost : 0);
    cell->Init(towers, enemyIcons, boss, rewards, lvl.MapIcon);
    // Without level data the card still shows the quest, but it is not recorded.
    if (!levels) return;
    QuestSaveData save;
    save.lvl = lvl;
    save.towers = towers;
    save.rewards = rewards;
    for (const auto& [tier, names] : chosen) save.enemiesByTier.Set(tier, names);
    // Icon names are stored next to the enemy names, so Setup can pass them straight to Init
    // without looking the creeps up again.
    save.enemies = enemyIcons;
    save.prefabMp = lvl.MapIcon;
    save.bossName = boss;
    // Replaces the level's earlier quest in memory; writing it to the save is a separate step.
    levels->levelDatas.quests.Set(questLevel, std::move(save));
}

// Charges for one attempt and starts the event; false means that nothing was charged. Any mode
// other than Event_Tower_Trainee is handled as the tech farm. With 2 free and 3 premium attempts,
// uses 0 and 1 cost tickets, uses 2 to 4 cost gems, and from 5 on the play is refused.
bool PopupEvents::PlayEvent(GameMode mode) {
    const bool trainee = mode == GameMode::Event_Tower_Trainee;
    const GameEventRecord* rc = trainee ? towerTraineeRc : techFarmRc;
    const ItemID usedItem = trainee ? ItemID::TowerTraineeAttempt : ItemID::TechFarmAttempt;
    ItemManager* items = PlayerAccess::Items();
    if (!rc || !items) {
        Refresh();
        return false;
    }
    const int32_t u = items->Item(usedItem);
    if (u < rc->FreeAttempt) {
        // A failed payment returns before the attempt is counted, so the player can get tickets
        // and try again at the same price.
        if (!items->SpendItem(ItemID::PlayTicket, rc->TicketCost)) {
            MenuPopups::Open(PopupID::PopupBuyPlayTicket);
            Refresh();
            return false;
        }
    } else if (u < rc->FreeAttempt + rc->PremiumAttempt) {
        if (!items->SpendItem(ItemID::Gem, rc->GemCost)) {
            NotEnoughGem();
            Refresh();
            return false;
        }
    } else {
        Refresh();
        return false;
    }
    // The attempt is counted after the payment succeeded, and one Save then covers both, before
    // the scene change starts.
    items->EarnItem(usedItem, 1, ItemSourceEarn::Generic);
    items->Save();
    LoadPlayEvent(mode, rc->GameModeControlMechanic);
    Refresh();
    return true;
}

// Starts the battle without charging anything; PlayEvent has done that before. An interstitial is
// asked for only when the event is started from the game scene, not from the menu.
void PopupEvents::LoadPlayEvent(GameMode mode, GameModeControl modeControl) {
    if (BaseScene::currentSceneName() == SceneName::GameScene)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->FirstSession(mode == GameMode::Event_Tech_Farm ? "play_event_tech_farm" : "play_event_trainee");
    MissionManager::Achieve(MissionID::Play_Event, 1);
    MenuUi::Sound("Btn_Battle");
    LevelDataManager* levels = Levels();
    // Event battles run on a random available gauntlet level, not on a campaign level.
    const LevelRecordGauntlet* level = Tables::Instance().MapGauntlet().GetRandomAvailable();
    if (!levels || !level) {
        engine::Log::Error("PopupEvents: no gauntlet level to play the event on");
        return;
    }
    // The level and modes are set before the scene is loaded, because the battle reads its level
    // from the level data.
    SetBattleLevel(level->Id);
    levels->PlayingMode = mode;
    levels->ControlMode = modeControl;
    if (ItemManager* items = PlayerAccess::Items()) items->Save();
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::GameScene)), true);
    Close();
}

// Puts a battle's level in place of the campaign's. The campaign level is taken aside only when
// none is held yet: with campaign level 12, an event on 40 holds 12, and a following event on 55
// still holds 12 and not 40.
void PopupEvents::SetBattleLevel(int32_t level) {
    LevelDataManager* levels = Levels();
    if (!levels) return;
    if (BattleLevel().campaignPlayingLevel < 0) BattleLevel().campaignPlayingLevel = levels->playingLevel();
    // In memory only: the battle reads its level here; the events' own saves write the campaign's (SaveLevelData),
    // and nothing else saves the level data in an event or quest battle.
    levels->levelDatas._playingLevel = level;
}

// Puts the campaign's level back in memory and marks nothing as held. Calling it with nothing held
// changes nothing, so a repeated call does no harm.
void PopupEvents::RestoreCampaignPlayingLevel() {
    int32_t& held = BattleLevel().campaignPlayingLevel;
    if (held < 0) return;
    if (LevelDataManager* levels = Levels()) levels->levelDatas._playingLevel = held;
    held = -1;
}

// Saves the level data with the campaign's level in it, even during an event or quest battle. With
// 12 held and a battle on 40, the level is set to 12, saved, and set back to 40 so the battle goes
// on with its own. This relies on Save reading the data before it returns. The result is false
// when there is no level data or Save fails.
bool PopupEvents::SaveLevelData() {
    LevelDataManager* levels = Levels();
    if (!levels) return false;
    const int32_t held = BattleLevel().campaignPlayingLevel;
    if (held < 0) return levels->Save();
    const int32_t battle = levels->levelDatas._playingLevel;
    levels->levelDatas._playingLevel = held;
    const bool saved = levels->Save();
    levels->levelDatas._playingLevel = battle;
    return saved;
}

// The Shop answer closes this popup before it opens the gem shop. The callback finds both through
// their instances and captures nothing, so it does not depend on this popup still being there;
// without a menu scene it just closes the popup.
void PopupEvents::NotEnoughGem() {
    PopupMessage::Show("Not enough Gem!", "Get more gem in shop?", [] {
        if (PopupManager* popups = PopupManager::Instance()) popups->OnClosePopup<Popup>(PopupID::PopupEvents);
        if (MenuScene* menu = MenuScene::Instance()) menu->OpenShopGem();
    }, nullptr, "Shop", "No");
}

// Refreshes the timers about once a second instead of every frame. The countdown restarts from 1
// and drops any overshoot, so intervals are never shorter than a second of frame time.
void PopupEvents::Update() {
    cdUpdateTime -= engine::Time::deltaTime();
    if (cdUpdateTime > 0) return;
    cdUpdateTime = 1;
    UpdateTimers();
}

// Also tests the play buttons again, so they follow a change of the attempt counts while the popup
// is open.
void PopupEvents::UpdateTimers() {
    SetText(tmp_goldDiggerEndsIn.get(), "Reset in " + TimeTo(ScheduleID::EventTowerTrainee, true));
    SetText(tmp_techFarmEndsIn.get(), "Reset in " + TimeTo(ScheduleID::EventTechFarm, true));
    auto playable = [](const GameEventRecord* rc, ItemID used) {
        return rc && Used(used) < rc->FreeAttempt + rc->PremiumAttempt;
    };
    if (btn_playGoldDigger) btn_playGoldDigger->interactable = playable(towerTraineeRc, ItemID::TowerTraineeAttempt);
    if (btn_playTechFarm) btn_playTechFarm->interactable = playable(techFarmRc, ItemID::TechFarmAttempt);
    // The order matches the quest levels 0, 1 and 2 used by Quest and AttemptItem.
    const ScheduleID schedules[3] = {ScheduleID::EventQuestJunior, ScheduleID::EventQuestMidlevel,
                                     ScheduleID::EventQuestSenior};
    for (int32_t q = 0; q < 3; ++q) {
        QuestCell* cell = Quest(q);
        if (!cell || !cell->tmp_resetIn) continue;
        // These items count down, unlike the event attempts: at 0 no attempt is left, so the text
        // says so instead of giving a time.
        cell->tmp_resetIn->text = Used(QuestCell::AttemptItem(q)) <= 0 ? "No more today"
                                                                         : "Renew in " + TimeTo(schedules[q], true);
    }
}

}  // namespace Tarvel

namespace Tarvel {

namespace {

// Carries the widgets of a new event card to BuildTemplate, which copies them into the popup's
// fields for that event. The pointers do not own the widgets.
struct EventCardWidgets {
    engine::GameObject* cell;
    engine::Button*     play;
    engine::Text*       name;
    engine::Text*       description;
    engine::Text*       endsIn;
    engine::Text*       attempt;
    engine::Text*       cost;
    engine::Image*      costIcon;
    engine::Image*      unavailable;
};

// Builds one event card with empty texts, which Setup and Refresh fill later. The name goes into
// the object names, so "GoldDigger" gives cell_GoldDigger and btn_playGoldDigger.
EventCardWidgets EventCardOf(engine::Transform* parent, const std::string& name, engine::Vector2 pos) {
    EventCardWidgets w{};
    engine::Image* bg = MenuUi::Panel(parent, "cell_" + name, pos, {570, 230}, "ShopCellBG", {0.22f, 0.26f, 0.36f, 1});
    w.cell = bg->gameObject();
    engine::Transform* t = bg->transform();
    w.name = MenuUi::Label(t, "Name", {-70, 85}, {400, 44}, "");
    w.description = MenuUi::Label(t, "Description", {-70, 35}, {400, 56}, "");
    w.description->fontSize = 17;
    w.endsIn = MenuUi::Label(t, "EndsIn", {-70, -20}, {400, 34}, "");
    w.endsIn->fontSize = 18;
    w.attempt = MenuUi::Label(t, "Attempt", {-70, -70}, {400, 40}, "");
    w.play = MenuUi::MakeButton(t, "btn_play" + name, {195, -55}, {160, 90}, "Play", nullptr, {0.2f, 0.65f, 0.3f, 1});
    // Lifts the button's caption to make room for the cost icon and number below it. It relies on
    // MakeButton naming the caption object "Text", because the result of Find is used untested.
    w.play->gameObject()->transform()->Find("Text")->SetLocalPosition({0, 18, 0});
    w.costIcon = MenuUi::Panel(w.play->transform(), "CostIcon", {-35, -22}, {30, 30}, "", engine::Color::white());
    w.cost = MenuUi::Label(w.play->transform(), "Cost", {20, -22}, {80, 30}, "");
    // As large as the card and added after the other widgets, so it covers them all. It starts
    // hidden, and RefreshCard shows it when no attempts are left.
    w.unavailable = MenuUi::Panel(t, "Unavailable", {0, 0}, {570, 230}, "", {0.05f, 0.05f, 0.05f, 0.7f});
    MenuUi::Label(w.unavailable->transform(), "Text", {0, 0}, {400, 50}, "No attempts left");
    w.unavailable->gameObject()->SetActive(false);
    return w;
}

// The slot (an object holding the picture) of an icon row.
engine::Image* Slot(engine::Transform* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size) {
    // Returns the picture and not the slot; a caller that needs the slot goes through the
    // picture's parent, as the reward counts do.
    engine::GameObject* slot = MenuUi::Node(parent, "rct_" + name, pos, size);
    return MenuUi::Panel(slot->transform(), "img_" + name, {0, 0}, size, "", engine::Color::white());
}

// Builds one quest card and fills its QuestCell's widget lists; the texts and pictures are set
// later through the cell. The lists have fixed lengths: six towers, eight enemies and two rewards.
QuestCell* QuestCardOf(engine::Transform* parent, const std::string& title, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, "Quest" + title, pos, {380, 300}, "ShopCellBG", {0.2f, 0.24f, 0.3f, 1});
    auto* cell = bg->gameObject()->AddComponent<QuestCell>();
    engine::Transform* t = bg->transform();
    cell->tmp_Title = MenuUi::Label(t, "Title", {-60, 125}, {240, 40}, title + " quest");
    cell->img_map = MenuUi::Panel(t, "Map", {140, 118}, {80, 50}, "", {0.5f, 0.6f, 0.5f, 1});
    MenuUi::Label(t, "TowersLabel", {-150, 80}, {70, 24}, "Towers")->fontSize = 14;
    // Steps of 44 for pictures 40 wide leave gaps of 4, with centres from x -95 to 125.
    for (int i = 0; i < 6; ++i)
        cell->TowersIcon.push_back(Slot(t, "tower_" + std::to_string(i), {-95.0f + 44.0f * float(i), 80}, {40, 40}));
    MenuUi::Label(t, "EnemiesLabel", {-150, 30}, {70, 24}, "Enemies")->fontSize = 14;
    for (int i = 0; i < 8; ++i) {
        engine::Image* icon = Slot(t, "enemy_" + std::to_string(i), {-95.0f + 34.0f * float(i), 30}, {32, 32});
        cell->EnemyIcons.push_back(icon);
        // Each enemy picture is also a button, added in the same pass, so EnemyIcons and
        // EnemyButtons match by index.
        cell->EnemyButtons.push_back(icon->gameObject()->AddComponent<engine::Button>());
    }
    MenuUi::Label(t, "RewardsLabel", {-150, -20}, {70, 24}, "Rewards")->fontSize = 14;
    for (int i = 0; i < 2; ++i) {
        engine::Image* icon = Slot(t, "reward_" + std::to_string(i), {-85.0f + 130.0f * float(i), -20}, {40, 40});
        cell->RewardIcon.push_back(icon);
        // The count hangs under the slot beside the picture, not under the picture itself, so it
        // keeps its place 60 to the right of the slot's centre.
        cell->RewardCount.push_back(MenuUi::Label(icon->transform()->parent(), "Count", {60, 0}, {80, 30}, ""));
    }
    cell->tmp_attempt = MenuUi::Label(t, "Attempt", {-90, -70}, {180, 30}, "");
    cell->btn_Start = MenuUi::MakeButton(t, "btn_Start", {-80, -115}, {180, 60}, "Start", nullptr, {0.2f, 0.65f, 0.3f, 1});
    cell->btn_Start->gameObject()->transform()->Find("Text")->SetLocalPosition({-30, 0, 0});
    MenuUi::Panel(cell->btn_Start->transform(), "TicketIcon", {35, 0}, {26, 26}, "PlayTicket", engine::Color::white());
    cell->tmp_ticketCost = MenuUi::Label(cell->btn_Start->transform(), "Cost", {68, 0}, {50, 30}, "");
    cell->btn_Reset = MenuUi::MakeButton(t, "btn_Reset", {110, -115}, {140, 60}, "Redraw");
    // Takes exactly the place and size of the Start button, so showing both at once would make
    // them overlap.
    engine::GameObject* resetIn = MenuUi::Node(t, "rct_resetIn", {-80, -115}, {180, 60});
    cell->rct_resetIn = resetIn;
    cell->tmp_resetIn = MenuUi::Label(resetIn->transform(), "ResetIn", {0, 0}, {180, 50}, "");
    cell->tmp_resetIn->fontSize = 16;
    cell->img_fade = MenuUi::Panel(t, "Fade", {0, 0}, {380, 300}, "", {0.05f, 0.05f, 0.05f, 0.6f});
    // The fade covers the whole card but takes no presses, so the buttons below it can still be
    // reached.
    cell->img_fade->raycastTarget = false;
    cell->img_fade->gameObject()->SetActive(false);
    return cell;
}

}  // namespace

namespace {
// Looks up the popup without creating it, so the result is null when there is none. The cast is
// unchecked and relies on this ID belonging to a PopupEvents.
PopupEvents* ExistingPopup() {
    PopupManager* popups = PopupManager::Instance();
    return popups ? static_cast<PopupEvents*>(popups->GetPopup(PopupID::PopupEvents)) : nullptr;
}
}  // namespace

// Lets other code ask for a redraw without holding the popup. With no popup nothing is done, and
// its first OnShow reads the current counts anyway.
void PopupEventsRefresh::RefreshEvents() {
    if (PopupEvents* events = ExistingPopup()) events->Refresh();
}

// Without a popup the request is dropped and no new quest is drawn.
void PopupEventsRefresh::RefreshQuest(int tier) {
    if (PopupEvents* events = ExistingPopup()) events->RefreshQuest(tier);
}

// Builds the popup's objects in code and stores the widgets in the fields that Visit lists;
// records, texts and button actions follow in Setup. Event cards 570 wide at x -300 and 300 leave
// a gap of 30, and quest cards 380 wide at -400, 0 and 400 leave gaps of 20, so wider cards need
// new positions.
engine::GameObject* PopupEvents::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupEvents>(scene, PopupID::PopupEvents, {1240, 640}, &box);
    MenuUi::Label(box, "Title", {0, 285}, {500, 50}, "Events");
    p->btn_close = MenuUi::MakeButton(box, "BtnClose", {585, 285}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    engine::GameObject* events = MenuUi::Node(box, "Events", {0, 135}, {1200, 240});
    EventCardWidgets gd = EventCardOf(events->transform(), "GoldDigger", {-300, 0});
    p->cell_GoldDigger = gd.cell;
    p->btn_playGoldDigger = gd.play;
    p->tmp_goldDiggerName = gd.name;
    p->tmp_goldDiggerDescription = gd.description;
    p->tmp_goldDiggerEndsIn = gd.endsIn;
    p->tmp_goldDiggerAttempt = gd.attempt;
    p->tmp_goldDiggerCost = gd.cost;
    p->img_goldDiggerCost = gd.costIcon;
    p->img_goldDiggerUnavailable = gd.unavailable;
    EventCardWidgets tf = EventCardOf(events->transform(), "TechFarm", {300, 0});
    p->cell_TechFarm = tf.cell;
    p->btn_playTechFarm = tf.play;
    p->tmp_techFarmName = tf.name;
    p->tmp_techFarmDescription = tf.description;
    p->tmp_techFarmEndsIn = tf.endsIn;
    p->tmp_techFarmAttempt = tf.attempt;
    p->tmp_techFarmCost = tf.cost;
    p->img_techFarmCost = tf.costIcon;
    p->img_techFarmUnavailable = tf.unavailable;
    engine::GameObject* quests = MenuUi::Node(box, "Quests", {0, -160}, {1200, 300});
    p->QuestJunior = QuestCardOf(quests->transform(), "Junior", {-400, 0});
    p->QuestMidlevel = QuestCardOf(quests->transform(), "Midlevel", {0, 0});
    p->QuestSenior = QuestCardOf(quests->transform(), "Senior", {400, 0});
    return p->gameObject();
}

}  // namespace Tarvel
