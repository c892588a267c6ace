// The first level: its shape, and that a new player can finish it with the
// default physics.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "location_helper.hpp"
#include "platformer.hpp"

namespace {

platformer::Grid first_level() {
  const auto file = platformer::level_file(1);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return platformer::parse_level(text.str(), file.string());
}

TEST(Level1, ShapeAndStart) {
  const platformer::Grid g = first_level();
  EXPECT_EQ(g.width, 100);
  EXPECT_EQ(g.height, 7);
  // A new player's hitbox overlaps cell (0, 0) only; ground there traps it.
  EXPECT_EQ(g.get_block(0, 0), platformer::BlockType::AIR);
  int doors = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) doors += g.get_block(x, y) == platformer::BlockType::DOOR;
  }
  EXPECT_EQ(doors, 1);
}

// Holding right and jumping once the player passes each mark, as a player
// new to the game would: every mark has a margin of at least 17 frames.
TEST(Level1, RunAndJumpReachesTheDoor) {
  const platformer::Grid g = first_level();
  const std::int64_t marks[] = {1490, 2894, 4046, 4540, 6146, 6788, 7096, 7916, 8236, 8648, 9764};
  platformer::Player p;
  p.grid = &g;
  std::vector<platformer::SoundPlay> sounds;
  std::size_t next = 0;
  int frame = 0;
  for (; frame < 2000 && p.alive && !p.win; ++frame) {
    const bool jump = next < std::size(marks) && p.x >= marks[next] && p.on_ground;
    if (jump) ++next;
    p.update({false, true, jump}, {}, sounds);
  }
  EXPECT_TRUE(p.alive) << "died at x = " << p.x << " after " << next << " jumps";
  EXPECT_TRUE(p.win) << "stopped at x = " << p.x;
  EXPECT_EQ(next, std::size(marks));
}

}  // namespace
