// Punches and shakes of an object's scale: they swing away from 1, end at 1, and a new one never starts from the
// scale a running one left.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/data/ScaleMotion.h"

namespace Tarvel {
namespace {

class ScaleMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::CreateScene("Test");
        t = engine::GameObject::Create("Punched")->transform();
    }
    void TearDown() override { engine::Engine::Reset(); }
    // The largest distance of the scale from 1 over `seconds` of frames.
    float Swing(float seconds) {
        float most = 0;
        for (float s = 0; s < seconds; s += 0.02f) {
            engine::Engine::Frame(0.02f);
            most = std::max(most, std::fabs(t->localScale().x - 1));
        }
        return most;
    }
    engine::Transform* t = nullptr;
};

TEST_F(ScaleMotionTest, AMotionSwingsThenEndsAtRest) {
    struct Case { bool shake; float amount; float duration; int vibrato; };
    for (const Case& c : std::vector<Case>{{false, 0.1f, 0.5f, 1}, {false, 1.0f, 0.35f, 5}, {true, 0.25f, 1.0f, 10}}) {
        if (c.shake) ScaleMotion::Shake(t, c.amount, c.duration, c.vibrato);
        else ScaleMotion::Punch(t, {c.amount, c.amount, c.amount}, c.duration, c.vibrato, 1);
        const float swing = Swing(c.duration + 0.1f);
        EXPECT_GT(swing, c.amount * 0.1f) << c.shake << " " << c.amount;
        EXPECT_LE(swing, c.amount + 1e-4f);
        EXPECT_FLOAT_EQ(t->localScale().x, 1) << c.shake << " " << c.amount;
        EXPECT_FLOAT_EQ(t->localScale().y, 1);
    }
}

TEST_F(ScaleMotionTest, ARepeatStartsFromRestAndNoDurationOnlyResets) {
    ScaleMotion::Punch(t, {1, 1, 1}, 1, 1, 1);
    Swing(0.2f);
    ASSERT_GT(t->localScale().x, 1.2f);
    // Quick repeats: each starts at 1, so the object never grows past the punch.
    for (int i = 0; i < 5; ++i) {
        ScaleMotion::Punch(t, {1, 1, 1}, 1, 1, 1);
        EXPECT_FLOAT_EQ(t->localScale().x, 1);
        EXPECT_LE(Swing(0.2f), 1.0f + 1e-4f);
    }
    ScaleMotion::Punch(t, {1, 1, 1}, 0, 1, 1);
    EXPECT_FLOAT_EQ(t->localScale().x, 1);
    Swing(0.2f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1) << "a punch of no duration does not move";
}

}  // namespace
}  // namespace Tarvel
