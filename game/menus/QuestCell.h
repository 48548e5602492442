#pragma once
// One daily-quest card of the events popup: the quest's towers, enemies (one icon per kind), boss, rewards and map,
// its attempts left today, Start (play tickets) and a redraw (gems or a video).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace Tarvel {

class QuestCell : public engine::Component {
public:
    void SetData(const LevelRecord& lvl, const std::vector<ItemID>& towers, const std::vector<ItemValue>& rewards,
                 const std::map<int32_t, std::vector<std::string>>& enemiesByTier, int32_t questGemCost,
                 int32_t questTicketCost);
    void Init(const std::vector<ItemID>& towers, std::vector<std::string> enemyIcons, const std::string& bossName,
              const std::vector<ItemValue>& rewards, const std::string& map_icon);
    // Start: tickets, then an attempt and the ready flag, the quest's play context, and the battle. False, spending
    // nothing, when the card has no attempt left, is not ready, or the tickets are short.
    bool OnClickStart();
    void OnClickReset();
    // The redraw after it was paid: ready again with a new quest, saved.
    void RedrawPaid();

    // The attempts-left item and the ready flag of a quest level; None for a level outside 0 to 2.
    static ItemID AttemptItem(int32_t questLevel);
    static ItemID ReadyItem(int32_t questLevel);
    int32_t attemptsLeft() const;
    bool    ready() const;
    int32_t currentMapId() const { return hasLevel ? lvl.MapId : -1; }

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>                img_fade;
    engine::Ref<engine::Text>                 tmp_Title;
    std::vector<engine::Ref<engine::Image>>   TowersIcon;
    std::vector<engine::Ref<engine::Image>>   EnemyIcons;
    std::vector<engine::Ref<engine::Button>>  EnemyButtons;
    std::vector<engine::Ref<engine::Image>>   RewardIcon;
    std::vector<engine::Ref<engine::Text>>    RewardCount;
    engine::Ref<engine::Image>                img_map;
    engine::Ref<engine::Button>               btn_Start;
    engine::Ref<engine::Button>               btn_Reset;
    engine::Ref<engine::GameObject>           rct_resetIn;
    engine::Ref<engine::Text>                 tmp_resetIn;
    engine::Ref<engine::Text>                 tmp_attempt;
    engine::Ref<engine::Text>                 tmp_ticketCost;

    LevelRecord                                   lvl;
    bool                                          hasLevel = false;
    std::vector<ItemID>                           towers;
    std::vector<ItemValue>                        rewards;
    std::map<int32_t, std::vector<std::string>>   enemiesByTier;
    int32_t                                       questGemCost = 0;
    int32_t                                       questTicketCost = 0;
    std::string                                   bossName;
    std::vector<std::string>                      shownIcons;
    std::string                                   mapIcon;
};

}  // namespace Tarvel
