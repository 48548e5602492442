// Bars over world objects: a hit-point and shield bar for each new unit without a bar of its own, shown only once
// it is hurt or its shield partly spent, freed when it dies; a progress bar under each tower being built, freed in
// the frame its building ends. Both pools grow by one when every item is busy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UIOverlayBars.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitHealthBar.h"
#include "game/combat/UnitTower.h"
#include "tests/game/battle_ui/UiFixture.h"

namespace Dravik {
namespace {

// Puts both bar layers on one canvas and lets a first step of time pass before a test announces
// units or towers.
class OverlayBars : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        hpLayer = UIOverlayHP::Build(canvas->transform());
        constructLayer = UIOverlayConstruct::Build(canvas->transform());
        Run(0.02f);
    }
    // A unit of `fullHp` and `fullSh` at full health and shield.
    template <class T = Unit>
    T* NewUnit(float fullHp, float fullSh) {
        // The full values go into the stats list and the current ones into the unit's own fields,
        // so a test can hurt the unit afterwards by lowering hp or sh alone.
        T* u = engine::GameObject::Create("Unit")->AddComponent<T>();
        Stats s;
        s.hp = fullHp;
        s.sh = fullSh;
        u->statsList = {s};
        u->hp = fullHp;
        u->sh = fullSh;
        return u;
    }
    // Finds the bar that holds this unit, or null if none does, which is how the tests see that a
    // bar was freed. Pass a real unit: null would match a free bar.
    UIHPOverlayItem* BarOf(const Unit* u) const {
        for (auto& i : hpLayer->overlayItemList)
            if (i->unit.get() == u) return i.get();
        return nullptr;
    }
    UIOverlayHP* hpLayer = nullptr;
    UIOverlayConstruct* constructLayer = nullptr;
};

TEST_F(OverlayBars, AUnitsBarShowsOnceItIsHurtOrItsShieldPartlySpent) {
    struct Case { const char* name; float hp, fullHp, sh, fullSh; bool always; float fill; float alpha; };
    // The fill is current over full hit points, so 40 of 100 gives 0.4. A spent shield shows the
    // bar but leaves the fill at 1. With no full hit points there is nothing to divide by, and the
    // bar shows empty.
    for (const Case& c : std::vector<Case>{{"whole, no shield", 100, 100, 0, 0, false, 1, 0},
                                           {"hurt", 40, 100, 0, 0, false, 0.4f, 1},
                                           {"whole, shield partly spent", 100, 100, 5, 10, false, 1, 1},
                                           {"whole, shield full", 100, 100, 10, 10, false, 1, 0},
                                           {"whole, always shown", 100, 100, 0, 0, true, 1, 1},
                                           {"no full hit points", 5, 0, 0, 0, false, 0, 1}}) {
        engine::GameObject* input = engine::GameObject::Create("UIControl");
        // The switch is set while the object is inactive, so the control wakes with the case's
        // value.
        input->SetActive(false);
        input->AddComponent<Tarvel::UIControl>()->alwaysShowHPOverlay = c.always;
        input->SetActive(true);
        Unit* u = NewUnit(c.fullHp, c.fullSh);
        u->hp = c.hp;
        u->sh = c.sh;
        Dravik::OnNewUnit(u);
        Run(0.02f);
        UIHPOverlayItem* bar = BarOf(u);
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_NEAR(bar->slider->fillAmount(), c.fill, 1e-4f) << c.name;
        EXPECT_EQ(bar->canvasG->alpha, c.alpha) << c.name;
        // The unit goes away with hit points left in every case, so the bar must be freed by the
        // loss of its unit and not by a check for zero health. The bar itself must outlive the
        // unit, since it is read below.
        engine::Object::Destroy(u->gameObject());
        engine::Object::Destroy(input);
        Run(0.04f);
        EXPECT_FALSE(bar->unit) << c.name << ": the bar is free again";
    }
}

TEST_F(OverlayBars, A31stUnitGetsA31stBarAUnitWithItsOwnBarNoneAndADeadUnitFreesItsBar) {
    ASSERT_EQ(hpLayer->overlayItemList.size(), size_t(UIOverlayHP::PoolSize));
    std::vector<Unit*> units;
    // 31 is one more than the pool holds. No time passes inside the loop, so no bar can come free
    // and the last unit forces the growth.
    for (int i = 0; i < 31; ++i) {
        units.push_back(NewUnit(10, 0));
        Dravik::OnNewUnit(units.back());
    }
    EXPECT_EQ(hpLayer->overlayItemList.size(), 31u);
    for (Unit* u : units) EXPECT_NE(BarOf(u), nullptr);
    Unit* creep = NewUnit(10, 0);
    // The unit gets its own bar before it is announced, because the announcement is when an
    // overlay bar is handed out.
    creep->gameObject()->AddComponent<UnitHealthBar>();
    Dravik::OnNewUnit(creep);
    EXPECT_EQ(BarOf(creep), nullptr) << "a unit that draws its own bar gets no second one";
    EXPECT_EQ(hpLayer->overlayItemList.size(), 31u);

    // The hit points alone drop to zero and the test does not destroy the object, so this covers
    // the other way a bar is freed.
    units[3]->hp = 0;
    Run(0.02f);
    EXPECT_EQ(BarOf(units[3]), nullptr);
    Unit* next = NewUnit(10, 0);
    Dravik::OnNewUnit(next);
    // Had the dead unit kept its bar, all 31 would be busy and the pool would have grown to 32.
    EXPECT_EQ(hpLayer->overlayItemList.size(), 31u) << "the freed bar is taken again";
    EXPECT_NE(BarOf(next), nullptr);
}

TEST_F(OverlayBars, ATowerBeingBuiltShowsItsProgressAndFreesItsBarInTheFrameItsBuildingEnds) {
    std::vector<UnitTower*> towers;
    for (int i = 0; i < 3; ++i) {
        UnitTower* t = NewUnit<UnitTower>(1, 0);
        t->constructDuration = 2;
        // With 1.5 s of 2 s remaining, a quarter of the work is done, hence the fill of 0.25
        // expected below.
        t->constructRemained = 1.5f;
        towers.push_back(t);
        Dravik::OnTowerConstructing(t);
    }
    ASSERT_EQ(constructLayer->overlayItemList.size(), 3u) << "two bars, and a third for the third tower";
    UIConstructOverlayItem* bar = constructLayer->overlayItemList[0].get();
    EXPECT_EQ(bar->tower.get(), towers[0]);
    // No frame has run since the tower was announced, so the announcement itself must show and
    // fill the bar.
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_NEAR(bar->slider->fillAmount(), 0.25f, 1e-4f);
    towers[0]->constructRemained = 0;
    // Refresh is called directly instead of stepping a frame, to show that the same pass that
    // finds no time remaining also lets go of the tower and hides the bar.
    bar->Refresh();
    EXPECT_FALSE(bar->tower);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Dravik
