// Each tower family, each creep kind and each shot kind drawn alone through the real renderer: the covered pixels
// of its look, cropped to their box and laid on one grid, must differ from every other's, so they are told apart
// by shape before colour, whatever their size. A droid shares its family's silhouette.
#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

constexpr int Grid = 32;

struct Mask {
    std::string name;
    int area = 0;                 // covered pixels at the battle's scale
    std::vector<bool> cells;      // the covered box on a Grid x Grid grid
};

class SilhouetteMasksTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        BattleCamera(3);  // 128 pixels a world unit
        std::string error;
        backend = engine::SdlBackend::Open({.window = false}, error);
        ASSERT_TRUE(backend) << error;
    }

    static bool Within(const engine::GameObject* o, const engine::GameObject* root) {
        for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    }

    // The look of `subject` (the shapes on its "Look" objects) drawn alone; the subject leaves the field after.
    Mask Draw(const std::string& name, engine::GameObject* subject) {
        Mask m{name, 0, {}};
        engine::DrawList all, look;
        engine::SceneDrawer::Build(all);
        for (auto& d : all)
            if (d.source && d.source->name() == "Look" && Within(d.source, subject)) look.push_back(d);
        subject->SetActive(false);
        EXPECT_FALSE(look.empty()) << name << " draws no look";
        backend->Draw(look);
        auto frame = backend->ReadFrame();
        if (!frame) {
            ADD_FAILURE() << "no frame";
            return m;
        }
        const int w = frame->width, h = frame->height;
        auto px = [&](int x, int y) { return &frame->rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
        const uint8_t* bg = px(0, 0);
        std::vector<bool> on(size_t(w) * size_t(h));
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = px(x, y);
                // Smooth edges: a pixel counts once the shape covers about half of it.
                const int differ = std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]);
                if (differ < 60) continue;
                on[size_t(y) * size_t(w) + size_t(x)] = true;
                ++m.area;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (m.area == 0) return m;
        m.cells.resize(Grid * Grid);
        for (int gy = 0; gy < Grid; ++gy)
            for (int gx = 0; gx < Grid; ++gx) {
                int x = x0 + (x1 - x0) * (2 * gx + 1) / (2 * Grid), y = y0 + (y1 - y0) * (2 * gy + 1) / (2 * Grid);
                m.cells[size_t(gy * Grid + gx)] = on[size_t(y) * size_t(w) + size_t(x)];
            }
        return m;
    }

    // The share of the grid's cells covered by one mask and not the other.
    static float Apart(const Mask& a, const Mask& b) {
        int differ = 0;
        for (size_t i = 0; i < a.cells.size(); ++i) differ += a.cells[i] != b.cells[i];
        return float(differ) / float(Grid * Grid);
    }

    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(SilhouetteMasksTest, EveryTowerFamilyCreepKindAndShotKindHasItsOwnSilhouette) {
    std::vector<Mask> masks;
    for (const char* id : {"Mg_1", "Cannon_1", "Ice_1", "Acid_1", "Thunder_1"}) {
        UnitTower* t = Tower(id, {0, 0, 0});
        ASSERT_NE(t, nullptr) << id;
        t->SetEnabled(false);
        masks.push_back(Draw(id, t->gameObject()));
    }
    const size_t towers = masks.size();
    const std::vector<const char*> bosses{"BossTank", "BossRobo", "BossFly", "BossMayBay", "Pharaoh"};
    std::vector<const char*> creeps{"LinhCoBan", "Speeder", "Tank", "Police", "Support", "Carrier", "Transporter",
                                    "NoiKhung", "SnowBall", "Mummy", "MummyBettle", "TangHinh", "HoldBomb", "DaoTac",
                                    "MayBay", "MayBayTo"};
    creeps.insert(creeps.end(), bosses.begin(), bosses.end());
    for (const char* name : creeps) {
        UnitCreep* c = Creep(name, {0, 0, 0});
        ASSERT_NE(c, nullptr) << name;
        Frames(1);
        masks.push_back(Draw(name, c->gameObject()));
    }
    for (const char* shot : {"Bullet", "Shell", "FrostBeam", "AcidBlob", "Zap"}) {
        engine::GameObject* tpl = engine::Templates::Load(std::string("ShootObjects/") + shot);
        ASSERT_NE(tpl, nullptr) << shot;
        engine::GameObject* s = engine::Instantiate(tpl, engine::Vector3::zero(), engine::Quaternion::identity());
        masks.push_back(Draw(shot, s));
    }
    for (auto& m : masks) ASSERT_GT(m.area, 0) << m.name << " draws nothing";
    // A droid is drawn as a small turret of its family: the same silhouette as that family's tower.
    for (size_t i = 0; i < towers; ++i) {
        const std::string family = masks[i].name.substr(0, masks[i].name.find('_'));
        engine::GameObject* tpl = engine::Templates::Load("Pet/Droid_" + family);
        ASSERT_NE(tpl, nullptr) << family;
        Mask droid = Draw("Droid_" + family, engine::Instantiate(tpl, engine::Vector3::zero(), engine::Quaternion::identity()));
        ASSERT_GT(droid.area, 0) << family << " droid draws nothing";
        EXPECT_LT(droid.area, masks[i].area) << "smaller than its tower";
        EXPECT_LT(Apart(droid, masks[i]), 0.08f) << family << " droid and tower share a silhouette";
    }
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j)
            EXPECT_GT(Apart(masks[i], masks[j]), 0.08f) << masks[i].name << " and " << masks[j].name << " look alike";

    // Bosses stand out by size too: each covers more than any creep of the field's common kinds.
    auto area = [&](const char* name) {
        for (auto& m : masks)
            if (m.name == name) return m.area;
        return 0;
    };
    const int common = std::max({area("LinhCoBan"), area("Speeder"), area("Support"), area("MayBay")});
    for (const char* b : bosses) EXPECT_GT(area(b), common * 3 / 2) << b;
    // Shots are small beside towers: the largest shot covers less than the smallest tower.
    int smallestTower = masks[0].area, largestShot = 0;
    for (size_t i = 0; i < towers; ++i) smallestTower = std::min(smallestTower, masks[i].area);
    for (size_t i = masks.size() - 5; i < masks.size(); ++i) largestShot = std::max(largestShot, masks[i].area);
    EXPECT_LT(largestShot, smallestTower);
}

}  // namespace
}  // namespace Dravik

namespace Dravik {
namespace {

// Every creep carries its health bar at the size its kind is given: a boss's is long and split, the rest short.
TEST_F(SilhouetteMasksTest, ABossCarriesALongSplitHealthBarAndOtherCreepsAShortOne) {
    const std::vector<std::string> bosses{"BossTank", "BossRobo", "BossFly", "BossMayBay", "Pharaoh"};
    float shortest = 1e9f, longestOther = 0;
    int seen = 0;
    for (auto& c : *CreepDB::GetList()) {
        ASSERT_TRUE(c);
        auto* bar = c->GetComponent<engine::BarRenderer>();
        ASSERT_NE(bar, nullptr) << c->unitName;
        ++seen;
        const bool boss = std::find(bosses.begin(), bosses.end(), c->unitName) != bosses.end();
        if (boss) {
            shortest = std::min(shortest, bar->size.x);
            EXPECT_GT(bar->segments, 1) << c->unitName;
        } else {
            longestOther = std::max(longestOther, bar->size.x);
            EXPECT_EQ(bar->segments, 0) << c->unitName;
        }
    }
    EXPECT_EQ(seen, 29);
    EXPECT_GT(shortest, longestOther * 1.5f) << "a boss's bar stands out";
}

}  // namespace
}  // namespace Dravik
