/*
 * Shows a won battle's result and pays for it. OnShow gathers the battle's figures, works out
 * stars and rewards, earns them and records the win in one saved step, and only then do routines
 * reveal what is already paid. The buttons stay hidden until the title's win animation completes.
 * Rewards differ by mode: campaign levels compute theirs, while gauntlet and quest battles list
 * what was collected or set. The coin cell and mulGold, filled while the rewards are built, later
 * drive the coin video, and isEndLevel tells OnShowDone to open the end-of-levels popup.
 */
#include "game/battle_ui/PopupGameWin.h"
#include "game/battle_ui/PopupRevive.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelCampaignManager.h"
#include "game/data/Formula.h"
#include "game/data/ItemType.h"
#include "game/data/Loader.h"
#include "game/data/QuorRewards.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/SettingManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"

namespace Tarvel {

namespace {

constexpr const char* AnimWin = "anim win";
constexpr const char* AnimIdle = "idle";
constexpr const char* AnimStar = "animation";
constexpr const char* Location = "PopupGameWin";

UserData* User() { return UserData::Instance(); }
// These helpers return null when the user data or its manager is absent, and the callers test for
// that.
ItemManager* Items() { return User() ? User()->itemManager.get() : nullptr; }
LevelDataManager* Levels() { return User() ? User()->levelDataManager.get() : nullptr; }
FirebaseManager* Analytics() { return FirebaseManager::Instance(); }

void Play(engine::SkeletonGraphic* g, const char* animation, bool loop) {
    if (!g) return;
    // The graphic is initialised again before each animation, so a popup shown a second time plays
    // from the start.
    g->Initialize(true);
    if (engine::AnimationState* s = g->state()) s->SetAnimation(0, animation, loop);
}

}  // namespace

void PopupGameWin::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("spin", spin);
    v.Field("stars", stars);
    v.Field("rewardCells", rewardCells);
    v.Field("btnNextLevel", btnNextLevel);
    v.Field("btnMenu", btnMenu);
    v.Field("btnX2Gold", btnX2Gold);
    v.Field("txtX2Gold", txtX2Gold);
    v.Field("fx_corner", fx_corner);
    v.Field("fx_star", fx_star);
}

// ---- Rules

int32_t PopupGameWin::StarsFor(int32_t lifeLeft) {
    // Both bounds are inclusive: 10 lives left give three stars, 9 give two and 4 give one. A win
    // earns at least one star.
    if (lifeLeft >= 10) return 3;
    if (lifeLeft >= 5) return 2;
    return 1;
}

int32_t PopupGameWin::GoldByLevel(int32_t playingLevel) {
    // The gold grows by 50 * (q + 1) per level inside a block of 15 and jumps at each new block.
    // Level 1 has L = 2, q = 0, r = 2 and gives 0 + 150 + 1400 = 1550. Level 13 gives 750 + 1400 =
    // 2150, and level 14 opens the next block with 1500 + 100 + 1400 = 3000.
    int32_t L = playingLevel + 1;
    int32_t q = L / 15;
    int32_t r = L % 15;
    double gold = double(q * (q + 1) * 1500) * 0.5 + double((q + 1) * (r + 1) * 50) + 1400.0;
    return int32_t(gold);
}

int32_t PopupGameWin::GetGoldByLevel() const {
    LevelDataManager* levels = Levels();
    return GoldByLevel(levels ? levels->playingLevel() : 0);
}

PopupGameWin::CampaignReward PopupGameWin::CampaignRewards(bool hasRecord, int32_t winCount, bool bossLevel,
                                                           int32_t gold) {
    CampaignReward out;
    // A replay needs a record with at least one win, so a level without a record counts as a first
    // win. The caller must therefore read the win count before this win is recorded.
    bool replay = hasRecord && winCount >= 1;
    // A replay pays a tenth of the coins and gems and no chips, but its video multiplies by more.
    // With 1550 gold, a first win pays 1550 coins, or 3100 after the video; a replay pays 155, or
    // 775 after it. A first win adds one chip, or two on a boss level.
    float factor = replay ? 0.1f : 1.0f;
    int32_t chips = replay ? 0 : (bossLevel ? 2 : 1);
    out.mulGold = replay ? 5 : 2;
    out.label = replay ? "x5" : "x2";
    QuorRewards::Merge(out.items, ItemValue(ItemID::Coin, int32_t(factor * float(gold))));
    QuorRewards::Merge(out.items, ItemValue(ItemID::Gem, int32_t(factor * float(FirstWinGems))));
    if (chips > 0) QuorRewards::Merge(out.items, ItemValue(ItemID::Chip, chips));
    return out;
}

std::vector<ItemValue> PopupGameWin::GetCardReward(int32_t level) {
    std::vector<ItemValue> out;
    auto draw = [&out](const std::vector<ItemID>& partClass) {
        // An empty class gives nothing, which also keeps the draw below from indexing an empty
        // list.
        if (partClass.empty()) return;
        // The upper bound of Range is exclusive, as this index needs, so the amount on the next
        // line is 1 or 2.
        ItemID part = partClass[size_t(engine::Random::Range(0, int(partClass.size())))];
        out.push_back(ItemValue(part, engine::Random::Range(1, 3)));
    };
    draw(ItemType::PartClass1);
    // The classes add up with the level: level 60 draws one part from each of the first three.
    // From level 100 the fourth class joins on rolls 0 to 30 out of 0 to 99, a 31 percent chance.
    if (level >= 30) draw(ItemType::PartClass2);
    if (level >= 60) draw(ItemType::PartClass3);
    if (level >= 100 && engine::Random::Range(0, 100) <= 30) draw(ItemType::PartClass4);
    return out;
}

PopupGameWin::Battle PopupGameWin::CurrentBattle() {
    // Starts from the level data, then lets the live battle controller replace the mode and supply
    // the collected rewards. Without a controller the level data's mode stands and the collected
    // rewards keep their default.
    Battle b = LevelDataBattle();
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) {
        b.control = q->ControlMode;
        b.mode = q->gameMode;
        b.collectedRewards = q->collectedRewards;
    }
    if (Dravik::RscManager* rsc = Dravik::RscManager::GetInstance()) {
        b.spendCoinIngame = rsc->spend_coin_ingame;
        b.earnCoinIngame = rsc->earn_coin_ingame();
    }
    b.reviveTotal = PopupRevive::ReviveTotal();
    return b;
}

PopupGameWin::Battle PopupGameWin::LevelDataBattle() {
    Battle b;
    if (LevelDataManager* levels = Levels()) {
        b.control = levels->ControlMode;
        b.mode = levels->PlayingMode;
    }
    b.life = Dravik::GameControl::GetLife();
    return b;
}

// ---- Lifecycle

void PopupGameWin::Start() {
    MenuUi::Rewire(btnNextLevel, [this] { OnClickContinue(); });
    MenuUi::Rewire(btnMenu, [this] { OnMenu(); });
    MenuUi::Rewire(btnX2Gold, [this] { OnX2GoldClick(); });
}

void PopupGameWin::OnEnable() {
    leaving_ = false;
    // Unsubscribing first keeps a single listener when the popup is enabled again.
    PopupManager::OnShowDone().Unsubscribe(showDoneListener_);
    showDoneListener_ = PopupManager::OnShowDone().Subscribe([this](PopupID id, Popup* p) { OnShowDone(id, p); });
}

void PopupGameWin::OnDisable() {
    Popup::OnDisable();
    PopupManager::OnShowDone().Unsubscribe(showDoneListener_);
    // The completion listener sits on the title's animation state, not on the popup, so it is
    // removed separately.
    if (spin && spin->state()) spin->state()->OnComplete.Unsubscribe(completeListener_);
}

void PopupGameWin::OnShow() {
    Popup::OnShow();
    AudioManager::OnPlayerWon();

    Play(spin.get(), AnimWin, false);
    if (spin && spin->state()) {
        // Attached after Play, which initialises the graphic again, so the listener goes to the
        // state that is actually playing. The earlier token is dropped first, or a second showing
        // would be handled twice.
        spin->state()->OnComplete.Unsubscribe(completeListener_);
        completeListener_ = spin->state()->OnComplete.Subscribe([this](engine::TrackEntry& e) { OnComplete(e); });
    }

    // Hidden until OnComplete, which decides which of them suit the battle's mode.
    MenuUi::Show(btnNextLevel, false);
    MenuUi::Show(btnMenu, false);
    MenuUi::Show(btnX2Gold, false);
    // A popup shown again must not keep the last showing's end-of-levels flag or its disabled
    // buttons.
    isEndLevel = false;
    if (btnNextLevel) btnNextLevel->interactable = true;
    if (btnX2Gold) btnX2Gold->interactable = true;
    StartRoutine(RoutineWaitAndPlayVfx());
    if (FirebaseManager* analytics = Analytics()) analytics->menuShowUp(Location);

    Battle battle = CurrentBattle();
    control = battle.control;
    LevelDataManager* levels = Levels();
    int32_t playing = levels ? levels->playingLevel() : 0;
    // Set before the star routine starts and before RecordResult, since both read it.
    star = StarsFor(battle.life);
    StartRoutine(IE_ShowStars());

    int32_t level = std::abs(playing);
    {
        // Everything is earned and saved before the cards are revealed, so leaving early loses nothing; the rewards
        // and the level's result are saved as one change, so that a stop between them can never leave the rewards
        // paid and the level unwon (which the next win would pay again).
        DataPersistent::SaveTogether win;
        // The order matters: FillRewards reads the win count that RecordResult changes. Recording
        // first would make a first win look like a replay and pay a tenth of it.
        FillRewards(battle, level);
        GrantRewards(battle);
        if (ItemManager* items = Items()) items->Save();
        RecordResult(battle, level);
    }
    StartRoutine(IE_ShowRewardCard());
}

void PopupGameWin::FillRewards(const Battle& battle, int32_t level) {
    // The list and the coin cell belong to one showing; a cell left from an earlier battle would
    // offer the coin video in a battle without coins.
    rewards.clear();
    coinCell = nullptr;
    mulGold = 2;
    // The gauntlet lists what the battle itself collected. Like the quest branch below, it returns
    // before the campaign's gold, tutorial rewards and tower unlocks.
    if (battle.control == GameModeControl::Gauntlet_Defense) {
        QuorRewards::Merge(rewards, battle.collectedRewards);
        return;
    }
    if (battle.control == GameModeControl::Story_Defense) {
        if (LevelDataManager* levels = Levels()) QuorRewards::Merge(rewards, levels->questRewards);
        return;
    }
    LevelDataManager* levels = Levels();
    const LevelData* record = levels ? levels->GetLevelData(level) : nullptr;
    LevelCampaignManager* campaign = LevelCampaignManager::Instance();
    bool boss = campaign && campaign->IsBossLevel(level);
    CampaignReward reward = CampaignRewards(record != nullptr, record ? record->winCount : 0, boss, GoldByLevel(level));
    mulGold = reward.mulGold;
    if (txtX2Gold) txtX2Gold->text = reward.label;
    // A first win of a level a tutorial plays grants the tutorial's rewards instead (without coins the double-coin
    // offer stays hidden); a tutorial that lists none leaves the level's own.
    std::vector<ItemValue> tutorialRewards;
    TutorialManager* tutorial = TutorialManager::GetInstance();
    // Only a record with no wins qualifies, so replaying a tutorial level pays the ordinary replay
    // rewards.
    if (record && record->winCount == 0 && tutorial && tutorial->GetTutorialRewards(level, tutorialRewards) &&
        !tutorialRewards.empty())
        QuorRewards::Merge(rewards, tutorialRewards);
    else
        QuorRewards::Merge(rewards, reward.items);

    TowerDataManager* towers = User() ? User()->towerDataManager.get() : nullptr;
    if (!towers) return;
    auto lookup = [towers](ItemID id) -> const TowerData* { return towers->GetTowerDataById(id); };
    // Towers that open at this level are unlocked here and also listed as rewards with a count of
    // one. This happens inside OnShow's joint save, so the unlock is stored together with the win.
    for (ItemID droid : Tables::Instance().Tower().GetUnlockDroidAtLevel(level, lookup)) {
        rewards.push_back(ItemValue(droid, 1));
        towers->UnlockTower(droid);
    }
}

void PopupGameWin::GrantRewards(const Battle& battle) {
    ItemManager* items = Items();
    FirebaseManager* analytics = Analytics();
    // The cells are filled in every mode, but when the mode does not earn its listed rewards here,
    // nothing is added to the items and no currency is reported.
    bool earn = EarnsListedRewards(battle.control);
    for (size_t i = 0; i < rewardCells.size(); ++i) {
        ItemValueCell* cell = rewardCells[i].get();
        // Every cell starts hidden, including those beyond the reward list; IE_ShowRewardCard
        // turns on the used ones one by one.
        if (cell) cell->gameObject()->SetActive(false);
        if (i >= rewards.size()) continue;
        const ItemValue& entry = rewards[i];
        // The cell reads the "new" mark before the item is earned.
        if (cell) cell->SetData(entry);
        // Remembered for the coin video: OnComplete offers the button only when this is set, and
        // OnX2Gold reads the amount from it.
        if (entry.item == ItemID::Coin) coinCell = cell;
        if (!earn) continue;
        if (analytics) analytics->earn_virtual_currency(entry.item, entry.value, Location);
        if (items) items->EarnItem(entry.item, entry.value, QuorRewards::GetSource(battle.mode));
    }
}

void PopupGameWin::RecordResult(const Battle& battle, int32_t level) {
    LevelDataManager* levels = Levels();
    // Event and quest battles keep out of the campaign's records.
    if (!levels || !IsCampaign(battle.control)) return;
    const LevelData* record = levels->UpdateLevelData(level, star, true);
    // The record moves when the next level's record is added.
    int32_t firstWinCount = record ? record->firstWinCount : 0;
    bool created = levels->NewLevelData(level + 1);
    // When a record was added, playingLevel is taken as already standing on the next level;
    // otherwise one is added to it.
    nextLevel = created ? levels->playingLevel() : levels->playingLevel() + 1;
    // Past the last level the playing level is not moved on here. The continue button is disabled
    // and isEndLevel makes OnShowDone open the end-of-levels popup.
    if (nextLevel > LevelDataManager::MaxLevel) {
        engine::Log::Error("Het level");
        if (btnNextLevel) btnNextLevel->interactable = false;
        isEndLevel = true;
    } else {
        levels->playingLevel(nextLevel);
        levels->PlayingMode = GameMode::Campaign;
        levels->ControlMode = GameModeControl::Tower_Defense;
    }

    FirebaseManager* analytics = Analytics();
    if (!analytics) return;
    FirebaseManager::WinrateParams p;
    p.level = level;
    p.isWin = true;
    p.spend_coin_ingame = battle.spendCoinIngame;
    p.earn_coin_ingame = battle.earnCoinIngame;
    p.score = star;
    p.hp = battle.life;
    p.percent_complete = 100;
    p.firstWinCount = firstWinCount;
    p.revive_total = battle.reviveTotal;
    analytics->winrate(&p);
    analytics->level_up();
    analytics->WinLevel();
    // Only a win that added the next level's record can complete the tutorial, so replaying the
    // level before level 5 does not report it again.
    if (!created) return;
    if (levels->playingLevel() == 5) analytics->tutorial_complete();
}

// ---- Follow-ups and buttons

void PopupGameWin::OnShowDone(PopupID popupID, Popup*) {
    // Other popups raise this event too. For this one it relies on OnShow having run, because
    // isEndLevel and the moved playing level are set there.
    if (popupID != PopupID::PopupGameWin) return;
    LevelDataManager* levels = Levels();
    int32_t playing = levels ? levels->playingLevel() : 0;
    // The end-of-levels popup takes precedence and returns, so the rating request does not open
    // along with it.
    if (isEndLevel) {
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupEndLevel, nullptr);
        return;
    }
    SettingManager* settings = User() ? User()->settingManager.get() : nullptr;
    // In a campaign the playing level has already moved on by now, so 9 means that level 8 was
    // just won.
    if (settings && !settings->ratedGame() && (playing == 9 || playing == 19 || playing == 29))
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupRateGame, nullptr);
}

void PopupGameWin::OnComplete(engine::TrackEntry& entry) {
    // Other animations on this state, such as the idle loop started below, must not bring the
    // buttons up again.
    if (entry.animationName() != AnimWin) return;
    MenuUi::Show(btnNextLevel, true);
    bool campaign = IsCampaign(control);
    MenuUi::Show(btnMenu, campaign);
    // The coin video needs coins in this showing's list.
    MenuUi::Show(btnX2Gold, campaign && coinCell);
    if (spin && spin->state()) spin->state()->SetAnimation(0, AnimIdle, true);
}

void PopupGameWin::OnClickContinue() {
    // Only the campaign has a next level to prepare for; after a gauntlet or quest battle the same
    // button leads to the menu.
    if (IsCampaign(control))
        OnNextLevel();
    else
        OnMenu();
}

void PopupGameWin::OnNextLevel() {
    MenuUi::Sound("BtnClick");
    if (FirebaseManager* analytics = Analytics()) analytics->buttonPress(Location, FirebaseManager::BtnID::Next);
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
}

void PopupGameWin::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || isClosing() || leaving_) return;
    if (TutorialManager::IsPlaying()) return;
    // Only when no popup stands over this one.
    if (engine::Transform* parent = transform()->parent()) {
        const auto& children = parent->children();
        // Siblings are walked from the last one back, skipping inactive objects and those that are
        // not popups. The first active popup found must be this one, otherwise the key press is
        // left to the popup above.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Popup* p = (*it)->gameObject()->GetComponent<Popup>();
            if (!p || !p->gameObject()->activeSelf()) continue;
            if (p != this) return;
            break;
        }
    }
    // Set before leaving, so another press of the key cannot show a second ad or load the menu
    // twice. OnEnable clears it.
    leaving_ = true;
    engine::Log::Info("Back key: the win popup leads to the menu");
    OnMenu();
}

void PopupGameWin::OnMenu() {
    MenuUi::Sound("BtnClick");
    if (!TutorialManager::IsPlaying())
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
    if (FirebaseManager* analytics = Analytics()) analytics->buttonPress(Location, FirebaseManager::BtnID::Menu);
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
    Close();
}

void PopupGameWin::OnX2GoldClick() {
    MenuUi::Sound("BtnClick");
    // Disabled before the video is asked for, so a second tap cannot request another. It comes
    // back only when the video fails; after a success it stays disabled for this showing.
    if (btnX2Gold) btnX2Gold->interactable = false;
    if (FirebaseManager* analytics = Analytics()) analytics->buttonPress(Location, FirebaseManager::BtnID::X2Gold);
    AdsManager* ads = AdsManager::Instance();
    // The result may arrive after the popup is gone, so the callback holds a Ref and tests it
    // before touching any member.
    engine::Ref<PopupGameWin> self(this);
    auto result = [self](bool ok) {
        if (!self) return;
        if (ok) {
            self->OnX2Gold();
            return;
        }
        if (self->btnX2Gold) self->btnX2Gold->interactable = true;
        PopupMessage::ShowAdsNotAvailable();
    };
    // A missing ads service takes the same path as a failed video: the button is enabled again and
    // the player gets the message.
    if (!ads) {
        result(false);
        return;
    }
    ads->ShowRewardBasedVideo(std::string(Location) + "_X2", result);
}

void PopupGameWin::OnX2Gold() {
    if (!coinCell) return;
    int32_t v = coinCell->itemValue.value;
    // The listed coins were already earned in GrantRewards, so only the difference is added. With
    // 1550 coins and x2 that is 1550 more; with 155 and x5 it is 620, making 775.
    int32_t extra = v * (mulGold - 1);
    if (ItemManager* items = Items()) {
        items->EarnItem(ItemID::Coin, extra, QuorRewards::GetSource(CurrentBattle().mode));
        items->Save();
    }
    if (FirebaseManager* analytics = Analytics()) analytics->earn_virtual_currency(ItemID::Coin, extra, Location);
    // The extra coins are earned and saved before the count starts, so closing the popup during it
    // loses nothing.
    StartRoutine(CountCoins(v, v * mulGold));
}

// ---- Routines

engine::Routine PopupGameWin::IE_ShowStars() {
    for (auto& s : stars)
        if (s) s->gameObject()->SetActive(false);
    co_await engine::WaitRealSeconds{StarStepSeconds};
    for (int i = 0; i < 3 && i < int(stars.size()); ++i) {
        engine::SkeletonGraphic* s = stars[size_t(i)].get();
        bool shown = star >= i + 1;
        if (s) s->gameObject()->SetActive(shown);
        if (shown) {
            Play(s, AnimStar, false);
            MenuUi::Sound("Star_Win");
        }
        // The wait also runs for stars that were not earned, so the routine takes the same time
        // for any result. Real time keeps it moving while game time is stopped.
        co_await engine::WaitRealSeconds{StarStepSeconds};
    }
}

engine::Routine PopupGameWin::IE_ShowRewardCard() {
    co_await engine::WaitRealSeconds{CardFirstSeconds};
    // Stops at the shorter of the two lists, so neither index runs past its end.
    for (size_t i = 0; i < rewards.size() && i < rewardCells.size(); ++i) {
        if (ItemValueCell* cell = rewardCells[i].get()) {
            cell->gameObject()->SetActive(true);
            engine::Transform* t = cell->transform();
            // Each card appears at a fifth of its size and grows to full size in a quarter of a
            // second.
            t->SetLocalScale({0.2f, 0.2f, 1});
            engine::Tween::To(t, [t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale({s, s, 1}); }, 1.0f,
                              0.25f)
                ->SetUpdate(true);
        }
        co_await engine::WaitRealSeconds{CardStepSeconds};
    }
}

engine::Routine PopupGameWin::RoutineWaitAndPlayVfx() {
    co_await engine::WaitSeconds{0.5f};
    if (fx_corner) fx_corner->SetActive(true);
    // Counted from the corner effect, so the star effect starts 1.5 seconds after the routine
    // begins.
    co_await engine::WaitSeconds{1.0f};
    if (fx_star) fx_star->SetActive(true);
}

engine::Routine PopupGameWin::CountCoins(int32_t from, int32_t to) {
    constexpr float Seconds = 1.0f;
    for (float t = 0; t < Seconds;) {
        co_await engine::WaitNextFrame{};
        t += engine::Time::unscaledDeltaTime();
        // Clamped to 1, so a long last frame cannot overshoot the target. Counting from 1550 to
        // 3100, half a second in shows 1550 + 1550 * 0.5 = 2325 before shortening.
        float k = std::min(t / Seconds, 1.0f);
        int32_t shown = int32_t(float(from) + float(to - from) * k);
        if (coinCell && coinCell->txtValue) coinCell->txtValue->text = "x" + Formula::ShortNumber(shown);
    }
    // The cell's value changes only once the count is done; until then it still holds the amount
    // before the video.
    if (coinCell) coinCell->itemValue.value = to;
}

// ---- Template

engine::GameObject* PopupGameWin::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupGameWin>(scene, PopupID::PopupGameWin, {900, 620}, &box);
    p->isPopupGameWin = true;

    engine::SkeletonData title;
    // Both names come from the constants that Play and OnComplete use. A different name here would
    // leave the buttons hidden, as they wait for the win animation to complete.
    title.animations.push_back({AnimWin, 1.0f, {}});
    title.animations.push_back({AnimIdle, 1.5f, {}});
    engine::Text* victory = MenuUi::Label(box, "Title", {0, 250}, {600, 80}, "Victory!", {1, 0.85f, 0.2f, 1});
    auto* spin = victory->gameObject()->AddComponent<engine::SkeletonGraphic>();
    spin->skeletonData = title;
    // Runs on unscaled time, as the stars do, so the title can finish and bring up the buttons
    // while game time is stopped.
    spin->unscaledTime = true;
    p->spin = spin;

    engine::SkeletonData starData;
    starData.animations.push_back({AnimStar, 0.4f, {}});
    for (int i = 0; i < 3; ++i) {
        engine::Image* img = MenuUi::Panel(box, "Star" + std::to_string(i + 1), {float(-150 + 150 * i), 140},
                                           {110, 110}, "Star", {1, 0.8f, 0.1f, 1});
        auto* g = img->gameObject()->AddComponent<engine::SkeletonGraphic>();
        g->skeletonData = starData;
        g->unscaledTime = true;
        p->stars.push_back(g);
    }

    for (int i = 0; i < RewardCellCount; ++i) {
        // Cells are 190 apart and 160 wide, which leaves a gap of 30 between neighbours; the first
        // is centred at -285.
        engine::Image* bg = MenuUi::Panel(box, "Reward" + std::to_string(i + 1), {float(-285 + 190 * i), -40},
                                          {160, 160}, "ItemBGDefault", {0.25f, 0.3f, 0.4f, 1});
        auto* cell = bg->gameObject()->AddComponent<ItemValueCell>();
        cell->bgItem = bg;
        cell->imgItem = MenuUi::Panel(bg->transform(), "Icon", {0, 15}, {100, 100}, "", engine::Color::white());
        cell->txtValue = MenuUi::Label(bg->transform(), "Value", {0, -55}, {150, 40}, "");
        p->rewardCells.push_back(cell);
    }

    engine::Text* x2 = nullptr;
    // The label's Text is handed back and kept, because FillRewards replaces this starting text
    // with x2 or x5 for each campaign win.
    p->btnX2Gold = MenuUi::MakeButton(box, "BtnX2Gold", {-280, -230}, {220, 80}, "x2", &x2, {0.2f, 0.6f, 0.3f, 1});
    p->txtX2Gold = x2;
    p->btnMenu = MenuUi::MakeButton(box, "BtnMenu", {0, -230}, {220, 80}, "Menu");
    p->btnNextLevel = MenuUi::MakeButton(box, "BtnNext", {280, -230}, {220, 80}, "Continue");
    return p->gameObject();
}

void PopupGameWin::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupGameWin), BuildTemplate);
}

}  // namespace Tarvel
