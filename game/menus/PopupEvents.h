#pragma once
// The events popup: the two timed events (gauntlet battles with an allowance of attempts per event period, the
// first ones for play tickets, then some for gems) and the three daily quests (generated levels on quest cards).
// An event or quest battle never changes the campaign's saved playing level: the battle's level is set for the
// battle only, and the campaign's is back when the menu starts again.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/GameEventsTable.h"
#include "game/data/GameMode.h"
#include "game/data/GameModeControl.h"
#include "game/data/ItemID.h"
#include "game/menus/Popup.h"
#include "game/progress/ProgressScreens.h"
#include "game/progress/ScheduleID.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}

namespace Tarvel {

class QuestCell;

class PopupEvents : public Popup {
public:
    // What an event card shows for `used` attempts of this period.
    struct CardView {
        bool        unavailable = false;
        std::string attempt;
        std::string price;
        ItemID      priceItem = ItemID::PlayTicket;
        bool        playable = true;
    };
    static CardView EventCard(int32_t used, const GameEventRecord& rc);
    // The least number and the bound of creep kinds a quest draws from a tier of n creep records.
    static std::pair<int32_t, int32_t> KindsInTier(int32_t n);
    static int32_t DrawKinds(int32_t min, int32_t bound);

    void OnShow() override;
    void Close() override;
    void Update() override;

    // The one-time setup: records, card texts, quest tables and the quests (restored or drawn).
    void Setup();
    void Refresh();
    void RefreshQuest(int32_t questLevel);
    void RefreshQuest(QuestCell* cell, int32_t questLevel);
    // Plays an event: its price by the attempts used, an attempt, then the battle. False when nothing was played.
    bool PlayEvent(GameMode mode);
    void LoadPlayEvent(GameMode mode, GameModeControl modeControl);
    QuestCell* Quest(int32_t questLevel) const;

    // Sets the level of an event or quest battle for that battle only, remembering the campaign's.
    static void SetBattleLevel(int32_t level);
    // The campaign's playing level again after an event or quest battle (the menu's start).
    static void RestoreCampaignPlayingLevel();
    // Saves the level data with the campaign's playing level, also while a battle's level is set.
    static bool SaveLevelData();
    // The "Not enough Gem!" box with its way to the shop's gems.
    static void NotEnoughGem();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>       btn_close;
    engine::Ref<engine::GameObject>   cell_GoldDigger;
    engine::Ref<engine::Button>       btn_playGoldDigger;
    engine::Ref<engine::Text>         tmp_goldDiggerName;
    engine::Ref<engine::Text>         tmp_goldDiggerDescription;
    engine::Ref<engine::Text>         tmp_goldDiggerEndsIn;
    engine::Ref<engine::Text>         tmp_goldDiggerAttempt;
    engine::Ref<engine::Text>         tmp_goldDiggerCost;
    engine::Ref<engine::Image>        img_goldDiggerCost;
    engine::Ref<engine::Image>        img_goldDiggerUnavailable;
    engine::Ref<engine::GameObject>   cell_TechFarm;
    engine::Ref<engine::Button>       btn_playTechFarm;
    engine::Ref<engine::Text>         tmp_techFarmName;
    engine::Ref<engine::Text>         tmp_techFarmDescription;
    engine::Ref<engine::Text>         tmp_techFarmEndsIn;
    engine::Ref<engine::Text>         tmp_techFarmAttempt;
    engine::Ref<engine::Text>         tmp_techFarmCost;
    engine::Ref<engine::Image>        img_techFarmCost;
    engine::Ref<engine::Image>        img_techFarmUnavailable;
    engine::Ref<QuestCell>            QuestJunior;
    engine::Ref<QuestCell>            QuestMidlevel;
    engine::Ref<QuestCell>            QuestSenior;

    const GameEventRecord* towerTraineeRc = nullptr;
    const GameEventRecord* techFarmRc = nullptr;
    const GameEventRecord* dailyQuestRc = nullptr;
    bool                   init = false;
    float                  cdUpdateTime = 1;
    // Tier -> the enabled non-boss creep names of that tier, tiers in order of first occurrence.
    std::vector<std::pair<int32_t, std::vector<std::string>>> allEnemiesByTier;
    std::map<int32_t, std::vector<int32_t>>                    zombiesKindMinInTier;
    std::map<int32_t, std::vector<int32_t>>                    zombiesKindMaxInTier;

private:
    void RefreshCard(const GameEventRecord* rc, ItemID usedItem, engine::GameObject* cell, engine::Text* attempt,
                     engine::Text* cost, engine::Image* costIcon, engine::Image* unavailable, engine::Button* play);
    void UpdateTimers();
    void BuildQuestTables();
};

// The schedule clock's resets redraw the events popup when it exists.
class PopupEventsRefresh : public EventsRefresh {
public:
    void RefreshEvents() override;
    void RefreshQuest(int tier) override;
};

}  // namespace Tarvel
