// The first level: its shape, and that a new player can finish it with the
// default physics.
#include <gtest/gtest.h>

#include "platformer_level.hpp"
#include "platformer_player.hpp"
#include "source_root.hpp"

namespace {

platformer::Grid shipped_level(int n) {
  return platformer::read_level_file(test_support::source_root() / "Levels" /
                                     ("Level" + std::to_string(n) + ".grid"));
}

struct LevelCase {
  int level;
  // Holding right, the player jumps once it passes each mark.
  std::vector<std::int64_t> marks;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "Level" << c.level; }

class ShippedLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevel, ShapeAndStart) {
  const platformer::Grid g = shipped_level(GetParam().level);
  EXPECT_GE(g.width, 40);
  EXPECT_LE(g.width, 90);
  EXPECT_EQ(g.height, 7);
  // A new player's hitbox overlaps cell (0, 0) only; ground there traps it.
  EXPECT_EQ(g.get_block(0, 0), platformer::BlockType::AIR);
  int doors = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) doors += g.get_block(x, y) == platformer::BlockType::DOOR;
  }
  EXPECT_EQ(doors, 1);
}

TEST_P(ShippedLevel, RunAndJumpReachesTheDoor) {
  const platformer::Grid g = shipped_level(GetParam().level);
  const std::vector<std::int64_t>& marks = GetParam().marks;
  platformer::Player p;
  p.grid = &g;
  std::vector<platformer::SoundPlay> sounds;
  std::size_t next = 0;
  for (int frame = 0; frame < 2000 && p.alive && !p.win; ++frame) {
    const bool jump = next < marks.size() && p.x >= marks[next] && p.on_ground;
    if (jump) ++next;
    p.update({false, true, jump}, {}, sounds);
  }
  EXPECT_TRUE(p.alive) << "died at x = " << p.x << " after " << next << " jumps";
  EXPECT_TRUE(p.win) << "stopped at x = " << p.x;
  EXPECT_EQ(next, marks.size());
}

// Level 1 is for a new player: every mark lies in the middle of a window of at
// least 11 frames (the three-cell gap's) in which the jump still clears its obstacle.
// The later levels need developer-mode rules; the level checker covers them.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShippedLevel,
    testing::Values(LevelCase{1, {977, 2125, 3079, 3825, 5024, 5858, 7112, 8066}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
