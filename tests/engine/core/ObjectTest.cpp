#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class ObjectSlots : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

struct Plain : Component {};
}  // namespace

// The name and the life block sit beside the handle slot: a destroyed object's go with it, and the next object
// given that slot starts with neither.
TEST_F(ObjectSlots, NameAndLifeBlockGoWithTheirObjectAndNotToTheNextInItsSlot) {
    const std::string longName(64, 'n');  // held on the heap, not inside the string
    GameObject* first = GameObject::Create(longName);
    auto* part = first->AddComponent<Plain>();
    part->SetName("part");
    EXPECT_EQ(first->name(), longName);
    EXPECT_EQ(part->name(), "part");
    std::shared_ptr<Object::Life> goLife = first->LifeBlock(), partLife = part->LifeBlock();
    EXPECT_EQ(&first->LifeBlock(), &first->LifeBlock());
    EXPECT_TRUE(goLife->alive && partLife->alive);
    const uint32_t goSlot = first->HandleIndex(), partSlot = part->HandleIndex();

    Object::DestroyImmediate(first);
    EXPECT_FALSE(goLife->alive);
    EXPECT_FALSE(partLife->alive);

    // Freed slots are handed out again: make objects until both slots are taken again.
    bool goSlotSeen = false, partSlotSeen = false;
    for (int i = 0; i < 8 && !(goSlotSeen && partSlotSeen); ++i) {
        GameObject* next = GameObject::Create("next");
        next->AddComponent<Plain>();
        std::vector<Object*> made{next};
        for (auto& c : next->components()) made.push_back(c.get());
        for (Object* o : made) {
            const uint32_t slot = o->HandleIndex();
            goSlotSeen = goSlotSeen || slot == goSlot;
            partSlotSeen = partSlotSeen || slot == partSlot;
            if (slot != goSlot && slot != partSlot) continue;
            EXPECT_NE(o->name(), longName) << "slot " << slot;
            EXPECT_NE(o->name(), "part") << "slot " << slot;
            EXPECT_TRUE(o->LifeBlock()->alive) << "slot " << slot;
            EXPECT_NE(o->LifeBlock(), goLife);
            EXPECT_NE(o->LifeBlock(), partLife);
        }
    }
    EXPECT_TRUE(goSlotSeen && partSlotSeen);
    EXPECT_FALSE(goLife->alive);
    EXPECT_FALSE(partLife->alive);
}

// The frame loop reads a component's flags with its vtable pointer: the base part of a component fits one cache line.
static_assert(sizeof(Component) <= 64, "a component's own fields are to share the cache line of its vtable pointer");

// A slot's counters skip 0, which no live object has: the top value wraps to 1, every other one steps up by one.
TEST(HandleCounters, RaiseSkipsZero) {
    struct BumpCase { uint32_t before, after; };
    for (auto [before, after] : std::vector<BumpCase>{{0, 1}, {1, 2}, {41, 42}, {0x7FFFFFFFu, 0x80000000u},
                                                      {0xFFFFFFFEu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 1}}) {
        uint32_t counter = before;
        detail::Bump(counter);
        EXPECT_EQ(counter, after) << "from " << before;
    }
}
