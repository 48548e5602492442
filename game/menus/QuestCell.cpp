/*
 * Fills one quest card and carries out its two actions, starting the battle and redrawing the
 * quest. SetData stores what a battle will need, and Init then draws the card and wires its
 * buttons, reading the level and ticket cost that SetData stored. Attempts and readiness are not
 * kept in the card but read from the player's items, by the level's id. Start spends items and
 * copies the card into LevelDataManager before the game scene loads; a redraw ends in RedrawPaid
 * whether gems or a video paid for it.
 */
#include "game/menus/QuestCell.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CreepTable.h"
#include "game/data/GameRoot.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupZombie.h"
#include "game/menus/QuestLevels.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}
// The cast relies on the popup registered under this id being a PopupEvents; a null from the
// manager passes through as null.
PopupEvents* EventsPopup() {
    PopupManager* popups = PopupManager::Instance();
    return popups ? static_cast<PopupEvents*>(popups->GetPopup(PopupID::PopupEvents)) : nullptr;
}
// The first record with the icon wins, so kinds that share an icon open the same details. The
// pointer leads into the creep table itself and is valid only while its items stay in place.
const CreepRecord* CreepByIcon(const std::string& icon) {
    for (const CreepRecord& c : Tables::Instance().Creep().items)
        if (c.IconName == icon) return &c;
    return nullptr;
}
}  // namespace

void QuestCell::Visit(engine::FieldVisitor& v) {
    v.Field("img_fade", img_fade);
    v.Field("tmp_Title", tmp_Title);
    v.Field("TowersIcon", TowersIcon);
    v.Field("EnemyIcons", EnemyIcons);
    v.Field("EnemyButtons", EnemyButtons);
    v.Field("RewardIcon", RewardIcon);
    v.Field("RewardCount", RewardCount);
    v.Field("img_map", img_map);
    v.Field("btn_Start", btn_Start);
    v.Field("btn_Reset", btn_Reset);
    v.Field("rct_resetIn", rct_resetIn);
    v.Field("tmp_resetIn", tmp_resetIn);
    v.Field("tmp_attempt", tmp_attempt);
    v.Field("tmp_ticketCost", tmp_ticketCost);
}

ItemID QuestCell::AttemptItem(int32_t questLevel) {
    switch (questLevel) {
        case 0: return ItemID::QuestJuniorAttempt;
        case 1: return ItemID::QuestMidlevelAttempt;
        case 2: return ItemID::QuestSeniorAttempt;
        default: return ItemID::None;
    }
}

// Despite the "Wait" in the item names, a count above 0 means the quest can be started; Start
// takes one and RedrawPaid sets it back to 1.
ItemID QuestCell::ReadyItem(int32_t questLevel) {
    switch (questLevel) {
        case 0: return ItemID::QuestJuniorAttemptWait;
        case 1: return ItemID::QuestMidlevelAttemptWait;
        case 2: return ItemID::QuestSeniorAttemptWait;
        default: return ItemID::None;
    }
}

// Without an item manager, or for a level outside 0 to 2, the answer is 0, which makes
// OnClickStart refuse before it spends anything.
int32_t QuestCell::attemptsLeft() const {
    ItemManager* items = PlayerAccess::Items();
    ItemID id = AttemptItem(lvl.Id);
    return items && id != ItemID::None ? items->Item(id) : 0;
}

bool QuestCell::ready() const {
    ItemManager* items = PlayerAccess::Items();
    ItemID id = ReadyItem(lvl.Id);
    return items && id != ItemID::None && items->Item(id) > 0;
}

// Draws nothing. It has to run before Init, which takes the level id and the ticket cost from
// these fields, and OnClickStart refuses until hasLevel is set.
void QuestCell::SetData(const LevelRecord& _lvl, const std::vector<ItemID>& _towers,
                        const std::vector<ItemValue>& _rewards,
                        const std::map<int32_t, std::vector<std::string>>& _enemiesByTier, int32_t _questGemCost,
                        int32_t _questTicketCost) {
    lvl = _lvl;
    hasLevel = true;
    towers = _towers;
    rewards = _rewards;
    enemiesByTier = _enemiesByTier;
    questGemCost = _questGemCost;
    questTicketCost = _questTicketCost;
}

void QuestCell::Init(const std::vector<ItemID>& _towers, std::vector<std::string> enemyIcons,
                     const std::string& _bossName, const std::vector<ItemValue>& _rewards, const std::string& map_icon) {
    // Empty names go first so that they use up no slot. For example, icons "a", "", "b", "a" and a
    // boss with icon "c" become "a", "b", "a", "c": with four slots, the third stays hidden as a
    // repeat and the boss takes the fourth.
    enemyIcons.erase(std::remove(enemyIcons.begin(), enemyIcons.end(), std::string()), enemyIcons.end());
    mapIcon = map_icon;
    // A group the player has no tower in yet shows nothing; the towers the player has fill the slots from the first.
    std::vector<ItemID> owned = _towers;
    owned.erase(std::remove(owned.begin(), owned.end(), ItemID::None), owned.end());
    for (size_t i = 0; i < TowersIcon.size(); ++i) {
        engine::Image* icon = TowersIcon[i].get();
        if (!icon) continue;
        bool shown = i < owned.size();
        // The icon's parent is the whole slot, so its frame disappears along with the picture.
        icon->transform()->parent()->gameObject()->SetActive(shown);
        if (shown) icon->sprite = ItemSprite(owned[i]);
    }
    bossName = _bossName;
    if (const CreepRecord* boss = Tables::Instance().Creep().GetRecordByUnitName(_bossName))
        enemyIcons.push_back(boss->IconName);
    shownIcons.clear();
    // All slots are hidden first because the loop below skips repeats and never reaches the slots
    // beyond the list, which would otherwise keep an earlier quest's enemies.
    for (size_t i = 0; i < EnemyIcons.size(); ++i)
        if (EnemyIcons[i]) EnemyIcons[i]->transform()->parent()->gameObject()->SetActive(false);
    for (size_t i = 0; i < enemyIcons.size() && i < EnemyIcons.size(); ++i) {
        const std::string& name = enemyIcons[i];
        // A repeated kind leaves its slot hidden.
        if (std::find(shownIcons.begin(), shownIcons.end(), name) != shownIcons.end()) continue;
        shownIcons.push_back(name);
        engine::Image* icon = EnemyIcons[i].get();
        if (!icon) continue;
        engine::GameObject* slot = icon->transform()->parent()->gameObject();
        slot->SetName(name);
        icon->sprite = name;
        // Empty names were removed before the boss was added, so an empty one here can only be the
        // boss's icon.
        slot->SetActive(!name.empty());
        if (i >= EnemyButtons.size()) continue;
        const CreepRecord* record = CreepByIcon(name);
        // An icon without a creep record gets an empty action in place of the listener from an
        // earlier quest.
        MenuUi::Rewire(EnemyButtons[i], record ? std::function<void()>([record] {
                   if (PopupManager* popups = PopupManager::Instance())
                       popups->OpenPopup<PopupZombie>(PopupID::PopupZombie,
                                                      [record](PopupZombie* z) { z->LoadZombie(*record); });
               })
                                       : std::function<void()>());
    }
    for (size_t i = 0; i < RewardIcon.size(); ++i) {
        engine::Image* icon = RewardIcon[i].get();
        if (!icon) continue;
        bool shown = i < _rewards.size();
        icon->transform()->parent()->gameObject()->SetActive(shown);
        if (!shown) continue;
        icon->sprite = ItemSprite(_rewards[i].item);
        if (i < RewardCount.size() && RewardCount[i]) RewardCount[i]->text = "x" + std::to_string(_rewards[i].value);
    }
    if (img_map) img_map->sprite = map_icon;
    MenuUi::Rewire(btn_Start, [this] { OnClickStart(); });
    MenuUi::Rewire(btn_Reset, [this] { OnClickReset(); });

    int32_t c = AttemptItem(lvl.Id) == ItemID::None ? 0 : attemptsLeft();
    // Readiness and attempts are separate: readiness chooses between Start and the reset block,
    // attempts decide the fade and the texts. With 2 attempts and no ready flag the card is
    // unfaded, reads "Attempt x2" and shows the reset block.
    bool canStart = ready();
    if (btn_Start) btn_Start->gameObject()->SetActive(canStart);
    if (rct_resetIn) rct_resetIn->SetActive(!canStart);
    if (c <= 0) {
        if (tmp_attempt) tmp_attempt->text = "";
        if (tmp_resetIn) tmp_resetIn->text = "No more attempts today";
        if (img_fade) img_fade->gameObject()->SetActive(true);
        transform()->SetAsLastSibling();
    } else {
        if (img_fade) img_fade->gameObject()->SetActive(false);
        if (tmp_attempt) tmp_attempt->text = "Attempt x" + std::to_string(c);
    }
    if (tmp_ticketCost) tmp_ticketCost->text = "x" + std::to_string(questTicketCost);
}

bool QuestCell::OnClickStart() {
    ItemManager* items = PlayerAccess::Items();
    LevelDataManager* levels = Levels();
    if (!items || !levels || !hasLevel) return false;
    // The daily allowance holds: a card without an attempt left, or not ready, starts nothing.
    if (attemptsLeft() <= 0 || !ready()) {
        engine::Log::Info("QuestCell: quest " + std::to_string(lvl.Id) + " has no attempt ready");
        return false;
    }
    // Tickets are taken first, as this is the one spend whose failure is handled: if they are
    // short, the attempt and the ready flag are still untouched.
    if (!items->SpendItem(ItemID::PlayTicket, questTicketCost)) {
        MenuPopups::Open(PopupID::PopupBuyPlayTicket);
        return false;
    }
    // Applies when a quest is started from within the game scene; no callback is passed and the
    // start goes on at once.
    if (BaseScene::currentSceneName() == SceneName::GameScene)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
    levels->PlayingMode = GameMode::DailyQuest;
    levels->ControlMode = GameModeControl::Story_Defense;
    // These come from the card before RefreshQuest below replaces its quest, so the battle gets
    // the quest the player saw.
    levels->questLevelRecord = lvl;
    levels->questEnemies = enemiesByTier;
    levels->questBossName = bossName;
    levels->questRewards = rewards;
    // Emptied first, so that without a QuestLevels object no towers from an earlier quest remain.
    levels->questTowerUse.clear();
    if (QuestLevels* quests = GameScope().Find<QuestLevels>()) levels->questTowerUse = quests->GetTowersUsing();
    // Keeps the id for the spending and refreshing below, independent of what a refresh does to
    // lvl.
    const int32_t questLevel = lvl.Id;
    items->SpendItem(AttemptItem(questLevel), 1);
    items->SpendItem(ReadyItem(questLevel), 1);
    MissionManager::Achieve(MissionID::Play_Event, 1);
    items->Save();
    PopupEvents::SetBattleLevel(questLevel);
    PopupEvents* events = EventsPopup();
    if (events) {
        events->RefreshQuest(questLevel);
        PopupEvents::SaveLevelData();
    }
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::GameScene)), true);
    if (events) events->Close();
    return true;
}

void QuestCell::OnClickReset() {
    // The confirmation or the video can outlast this card, so the callbacks hold a Ref and test it
    // before use, not a bare this.
    engine::Ref<QuestCell> self(this);
    auto gem = [self] {
        if (!self) return;
        ItemManager* items = PlayerAccess::Items();
        // With no attempt left today a redraw would only reopen a spent allowance.
        if (!items || self->attemptsLeft() <= 0) return;
        // The gems are taken only after the attempt check, and a failed spend leaves the quest as
        // it was.
        if (!items->SpendItem(ItemID::Gem, self->questGemCost)) {
            PopupEvents::NotEnoughGem();
            return;
        }
        self->RedrawPaid();
    };
    auto video = [self] {
        if (!self || self->attemptsLeft() <= 0) return;
        MenuUi::Sound("BtnClick");
        if (FirebaseManager* analytics = FirebaseManager::Instance())
            analytics->buttonPress("PopupRefreshQuest", FirebaseManager::BtnID::Video);
        // The flag is shared because the callback may be copied: whichever copy is called first
        // settles the answer, and later calls cannot redraw a second time.
        auto answered = std::make_shared<bool>(false);
        auto done = [self, answered](bool watched) {
            if (*answered) return;
            *answered = true;
            if (watched && self) self->RedrawPaid();
            else if (!watched) PopupMessage::ShowAdsNotAvailable();
        };
        // Without an ads manager the callback is answered with false, which shows the same message
        // as an unwatched video.
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo("PopupRefreshQuest", done);
        else done(false);
    };
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupConfirm>(PopupID::PopupConfirm, [this, gem, video](PopupConfirm* confirm) {
            confirm->Init("Draw a new quest?", questGemCost, gem, video, nullptr);
        });
}

// Charges nothing itself, so callers must have settled the payment first.
void QuestCell::RedrawPaid() {
    ItemManager* items = PlayerAccess::Items();
    if (!items) return;
    // Set to 1, not added to, so the flag cannot pile up; the number of attempts is unchanged. It
    // is set before the refresh so that a card redrawn there already reads as ready.
    items->SetItem(ReadyItem(lvl.Id), 1);
    if (PopupEvents* events = EventsPopup()) events->RefreshQuest(lvl.Id);
    // The spent gems and the new quest are kept together.
    items->Save();
    PopupEvents::SaveLevelData();
}

}  // namespace Tarvel
