/*
 * Drives an Input by hand: pressKey, releaseKey, pressMouse and setPointer queue events, and the
 * getters are read after takeSnapshot or takeQueued has taken them in. Each takeSnapshot begins a
 * new frame, so the down and up edges of the frame before are gone while held keys stay held. Key
 * names are checked apart from this, as a round trip through text.
 */
#include "engine_interface/core/input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputTest, EveryKeyNameReadsBackAsItsKey) {
  // Walks the integers below Count, so a key added before Count is covered too, and two keys
  // sharing one name would fail.
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
  EXPECT_EQ(keyFromName("X"), KeyCode::X);
  EXPECT_EQ(keyFromName("Up"), KeyCode::UpArrow);
  EXPECT_EQ(keyFromName("Space"), KeyCode::Space);
  EXPECT_EQ(keyFromName("space"), std::nullopt);
}

// What is queued after the snapshot (the input script, after the start-ups)
// joins the same frame's input without clearing what the snapshot took.
TEST(InputTest, QueuedAfterTheSnapshotCountsInTheSameFrame) {
  Input input;
  input.pressKey(KeyCode::A);
  input.takeSnapshot();
  input.pressKey(KeyCode::B);
  input.takeQueued();
  EXPECT_TRUE(input.getKeyDown(KeyCode::A));
  EXPECT_TRUE(input.getKeyDown(KeyCode::B));
  input.takeSnapshot();
  // A key taken by takeQueued loses its down edge at the next snapshot, like one the snapshot
  // itself took.
  EXPECT_FALSE(input.getKeyDown(KeyCode::B));
  EXPECT_TRUE(input.getKey(KeyCode::B));
}

TEST(InputTest, SnapshotShowsPressHoldAndReleaseInTheirFrames) {
  Input input;
  input.pressKey(KeyCode::D);
  input.takeSnapshot();
  EXPECT_TRUE(input.getKeyDown(KeyCode::D));
  EXPECT_TRUE(input.getKey(KeyCode::D));
  input.takeSnapshot();
  EXPECT_FALSE(input.getKeyDown(KeyCode::D));
  EXPECT_TRUE(input.getKey(KeyCode::D));
  input.releaseKey(KeyCode::D);
  input.takeSnapshot();
  EXPECT_TRUE(input.getKeyUp(KeyCode::D));
  EXPECT_FALSE(input.getKey(KeyCode::D));

  input.pressMouse();
  input.releaseMouse();  // a tap within one frame shows both edges
  input.setPointer({10, 20});
  input.takeSnapshot();
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getMouseButton(0));
  EXPECT_FALSE(input.getMouseButtonDown(1));
  EXPECT_EQ(input.mousePosition(), Vec2(10, 20));
}

}  // namespace
}  // namespace engine
