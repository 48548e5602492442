/*
 * Drives the input state through queued events and frames. Tests queue pointer, key and wheel
 * events, and nothing shows in the queries until a frame applies them. A press and its release
 * queued together are spread over two frames, so that game code polling once a frame sees both.
 * Pointer -1 is the mouse, and ids from 0 up are fingers.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// The input and engine state is global, so it is reset on both sides of each test; otherwise a
// held key or queued event would leak into the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    static void Frame() { Engine::Frame(1.0f / 60); }
};
}  // namespace

TEST_F(InputTest, AQuickClickIsAPressInOneFrameAndAReleaseInTheNext) {
    Input::QueuePointerMove(-1, {100, 200});
    Input::QueuePointerDown(-1, {100, 200});
    Input::QueuePointerUp(-1, {100, 200});
    struct Seen { bool down, held, up; };
    // One row per frame: the first applies the press and holds the release back, the second
    // applies the release, and the third is quiet again. Held is already false in the frame that
    // reports up.
    for (auto want : std::vector<Seen>{{true, true, false}, {false, false, true}, {false, false, false}}) {
        Frame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), want.down);
        EXPECT_EQ(Input::GetMouseButton(0), want.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), want.up);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Mouse0), want.down);
        EXPECT_EQ(Input::mousePosition().x, 100);
        EXPECT_EQ(Input::mousePosition().y, 200);
    }
    // The release that waited for the second frame must have left the queue as well.
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(InputTest, TouchesHaveIdsPhasesAndDeltas) {
    Input::QueuePointerDown(0, {10, 10});
    Input::QueuePointerDown(1, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger works the left button";
    EXPECT_EQ(Input::mousePosition().x, 10);
    EXPECT_EQ(Input::GetPointer(-1), nullptr) << "but it is no mouse pointer of its own";

    Input::QueuePointerMove(1, {60, 45});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is the new position less the last: 60 - 50 = 10 across and 45 - 50 = -5 down the
    // other axis.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition.x, 10);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition.y, -5);
    // The press position stays where the finger came down, however far it moves since.
    EXPECT_EQ(Input::GetPointer(1)->pressPosition.x, 50);

    Input::QueuePointerUp(0, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2) << "a lifted finger shows for the frame it lifts";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not a finger id: once finger 0 is gone,
    // finger 1 moves to index 0. GetPointer, by contrast, looks up by id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::QueuePointerMove(7, {1, 1});
    Frame();
    EXPECT_EQ(Input::GetPointer(7), nullptr) << "a finger that never touched is unknown";
}

// Keys follow the same rule as clicks: a press and release queued together take two frames, so
// GetKey is true for one frame.
TEST_F(InputTest, TheBackKeyShowsForOneFrameAndResetForgetsEverything) {
    Input::QueueKeyDown(KeyCode::Escape);
    Input::QueueKeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    Input::QueuePointerDown(-1, {5, 5});
    // The press is still queued here, so the reset has to empty the queue as well as the applied
    // state.
    Engine::Reset();
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::mousePresent());
}

TEST_F(InputTest, ArrowKeysAreHeldFromTheirPressToTheirRelease) {
    const KeyCode arrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
    for (KeyCode k : arrows) Input::QueueKeyDown(k);
    Frame();
    for (KeyCode k : arrows) {
        EXPECT_TRUE(Input::GetKeyDown(k)) << int(k);
        EXPECT_TRUE(Input::GetKey(k)) << int(k);
    }
    Input::QueueKeyDown(KeyCode::LeftArrow);  // a repeat while held changes nothing
    Frame();
    Frame();
    for (KeyCode k : arrows) {
        EXPECT_FALSE(Input::GetKeyDown(k)) << int(k);
        EXPECT_TRUE(Input::GetKey(k)) << "still held, frames later: " << int(k);
    }
    Input::QueueKeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow)) << "one key's release leaves the others held";
    // Count is one past the last key, so a query with it must answer false and not index beyond
    // the key table.
    EXPECT_FALSE(Input::GetKey(KeyCode::Count)) << "the count is no key";
}

TEST_F(InputTest, TheWheelsTurnsOfAFrameAddUpAndLastOneFrame) {
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    Input::QueueScroll({0, 1});
    Input::QueueScroll({0, 2});
    Input::QueueScroll({-1, 0});
    Input::QueueScroll({0, std::numeric_limits<float>::quiet_NaN()});  // a broken event turns nothing
    Frame();
    // The turns add up per axis: 1 + 2 + 0 = 3 and 0 + 0 - 1 = -1. Had the NaN been added, the sum
    // would be NaN and equal to nothing.
    EXPECT_EQ(Input::mouseScrollDelta().y, 3);
    EXPECT_EQ(Input::mouseScrollDelta().x, -1);
    EXPECT_FALSE(Input::HasQueuedEvents());
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0) << "a turn lasts the frame it is applied in";
    EXPECT_EQ(Input::mouseScrollDelta().x, 0);

    // Turns behind a click wait with it for the next frame, in order.
    Input::QueuePointerDown(-1, {5, 5});
    Input::QueuePointerUp(-1, {5, 5});
    Input::QueueScroll({0, -1});
    Frame();
    // This frame stops after the press. The release and the turn behind it are both applied in the
    // next one, where the delta is -1.
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, -1);
    Input::QueueScroll({0, 4});
    Engine::Reset();
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0) << "a reset forgets queued turns";
}
