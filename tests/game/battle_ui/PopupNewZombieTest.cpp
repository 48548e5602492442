// The notice of a creep kind met for the first time: the battle runs on for its lead, is then nearly frozen while
// the creep's name and introduction show line by line, and runs again at the speed it had (fast play included).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/PopupNewZombie.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

class NewZombiePopup : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PopupNewZombie::RegisterTemplate();
        StartPlayer();
    }
    void TearDown() override {
        engine::TimeScaleArbiter::Reset();
        MenuFixture::TearDown();
    }
    static Dravik::UnitCreep* Template(std::string_view name) {
        for (auto& c : *Dravik::CreepDB::GetList())
            if (c && c->unitName == name) return c.get();
        return nullptr;
    }
};

TEST_F(NewZombiePopup, TheBattleRunsOnThenFreezesForTheLinesAndReturnsToItsSpeed) {
    Dravik::UnitCreep* brute = Template("Tank");  // two lines of introduction
    ASSERT_NE(brute, nullptr);
    engine::TimeScaleArbiter::SetBaseScale(2);
    PopupNewZombie::ShowNewZombie(brute);
    Frames(2);
    auto* p = static_cast<PopupNewZombie*>(popups->GetPopup(PopupID::PopupNewZombie));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->dialogues.size(), 2u);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 2) << "the battle runs on for the lead";
    EXPECT_FALSE(p->root->gameObject()->activeSelf()) << "nothing shows yet";

    Seconds(1.2f);  // 2 s of game time at twice the speed
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), PopupNewZombie::FreezeScale);
    ASSERT_TRUE(p->root->gameObject()->activeSelf());
    EXPECT_EQ(p->txtName->text, "Brute");
    EXPECT_EQ(p->txtLine->text, "The brute is armoured and slow");

    p->btnNext->onClick.Invoke();  // a tap moves on to the next line
    Frames(2);
    EXPECT_EQ(p->txtLine->text, "It rages when hurt");
    Seconds(PopupNewZombie::LineSeconds + 0.3f);  // the last line times out
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 2) << "back to fast play";
    Seconds(1.0f);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "closed";
}

TEST_F(NewZombiePopup, ACreepWithoutIntroductionStillFreezesBrieflyAndHidesTheLine) {
    Dravik::UnitCreep* walker = Template("LinhCoBan");
    ASSERT_NE(walker, nullptr);
    PopupNewZombie::ShowNewZombie(walker);
    Frames(2);
    auto* p = static_cast<PopupNewZombie*>(popups->GetPopup(PopupID::PopupNewZombie));
    ASSERT_NE(p, nullptr);
    p->dialogues.clear();
    Seconds(2.05f);
    EXPECT_FALSE(p->txtLine->gameObject()->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(engine::TimeScaleArbiter::effectiveScale(), 1);
}

}  // namespace
}  // namespace Tarvel
