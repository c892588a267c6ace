// Tumbo's physics: the worked figures and the edge cases that matter.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "platformer_level.hpp"
#include "platformer_player.hpp"

namespace {
using platformer::Effect;
using platformer::Grid;
using platformer::Keys;
using platformer::Player;
using platformer::SoundPlay;

constexpr Keys none{};
constexpr Keys right{false, true, false};
constexpr Keys left{true, false, false};
constexpr Keys jump{false, false, true};

// Rows of a level whose floor is row 6, the player standing on it at y = 640.
std::vector<std::string> floor_rows(int width, const std::vector<std::pair<int, int>>& ground = {},
                                    char kind = 'G') {
  std::vector<std::string> rows(7, std::string(static_cast<std::size_t>(width), 'A'));
  rows[6] = std::string(static_cast<std::size_t>(width), 'G');
  for (auto [x, y] : ground) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = kind;
  return rows;
}
constexpr std::int64_t standing_y = 640;

ParamMap params(int vel, int jump_scale) {
  ParamMap p;
  p.set("vel", vel);
  p.set("jump", jump_scale);
  return p;
}

struct Body {
  explicit Body(std::vector<std::string> rows, ParamMap p = {})
      : grid(platformer::grid_from_rows(rows)), param(std::move(p)) {
    player.grid = &grid;
  }
  // Puts the player on the floor at x; the landing frame has run.
  void stand_at(std::int64_t x) {
    player.x = x;
    player.y = standing_y;
    step(none);
    sounds.clear();
  }
  void step(const Keys& keys) { player.update(keys, param, sounds); }
  int count(Effect e) const {
    int n = 0;
    for (const SoundPlay& s : sounds) n += s.effect == e ? 1 : 0;
    return n;
  }

  Grid grid;
  ParamMap param;
  Player player;
  std::vector<SoundPlay> sounds;
};

TEST(Physics, NewPlayerStartsAtTheOriginWithItsHitbox) {
  const Player p;
  EXPECT_EQ(p.hitbox(), (platformer::Rect{16, 36, 96, 92}));
  EXPECT_TRUE(p.alive);
  EXPECT_FALSE(p.on_ground);
}

TEST(Physics, WalkingFromRest) {
  Body b(floor_rows(40));
  b.stand_at(200);
  std::vector<std::int64_t> steps;
  for (int frame = 1; frame <= 12; ++frame) {
    const std::int64_t before = b.player.x;
    b.step(right);
    steps.push_back(b.player.x - before);
    const double x_vels[] = {2.4, 4.32, 5.856};
    if (frame <= 3) {
      EXPECT_DOUBLE_EQ(b.player.x_vel, x_vels[frame - 1]);
    }
  }
  EXPECT_EQ(steps, (std::vector<std::int64_t>{2, 4, 5, 7, 8, 8, 9, 9, 10, 10, 10, 11}));
  for (int frame = 13; frame <= 158; ++frame) {
    b.step(right);
    ASSERT_NE(b.player.x_vel, 12.0) << "frame " << frame;
  }
  b.step(right);
  EXPECT_EQ(b.player.x_vel, 12.0) << "frame 159";
  const std::int64_t before = b.player.x;
  b.step(right);
  EXPECT_EQ(b.player.x - before, 12);
}

TEST(Physics, StoppingFromFullSpeed) {
  Body b(floor_rows(40));
  b.stand_at(200);
  b.player.x_vel = 12.0;
  std::vector<std::int64_t> steps;
  int zero_frame = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    const std::int64_t before = b.player.x;
    b.step(none);
    if (b.player.x != before) steps.push_back(b.player.x - before);
    if (zero_frame == 0 && b.player.x_vel == 0) zero_frame = frame;
  }
  EXPECT_EQ(steps, (std::vector<std::int64_t>{9, 7, 6, 4, 3, 3, 2, 2, 1, 1, 1}));
  EXPECT_EQ(b.player.x, 239);
  EXPECT_EQ(zero_frame, 23);
}

struct JumpCase {
  int scale;
  std::int64_t rise;
};
class JumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpTest, RisesAndLandsInFrame40) {
  Body b(floor_rows(10), params(1, GetParam().scale));
  b.stand_at(300);
  std::int64_t top = standing_y;
  for (int frame = 1; frame <= 40; ++frame) {
    b.sounds.clear();
    b.step(frame == 1 ? jump : none);
    top = std::min(top, b.player.y);
    if (frame == 1) {
      EXPECT_EQ(b.player.y_vel, -28.5 * GetParam().scale);
      EXPECT_EQ(b.sounds, (std::vector<SoundPlay>{{Effect::jump, 0.2}}));
      EXPECT_EQ(b.player.y, standing_y + platformer::to_pixels(-28.5 * GetParam().scale));
    } else if (frame == 19) {
      EXPECT_EQ(b.player.y, standing_y - GetParam().rise);
    } else if (frame == 20) {
      EXPECT_EQ(b.player.y_vel, 0.0);
    } else if (frame == 39) {
      EXPECT_EQ(b.player.y, standing_y);
      EXPECT_FALSE(b.player.on_ground);
    }
  }
  EXPECT_EQ(top, standing_y - GetParam().rise);
  EXPECT_TRUE(b.player.on_ground);
  EXPECT_EQ(b.sounds, (std::vector<SoundPlay>{{Effect::fall, 0.1}}));
}

INSTANTIATE_TEST_SUITE_P(Scales, JumpTest,
                         testing::Values(JumpCase{1, 280}, JumpCase{2, 570}, JumpCase{3, 850}),
                         [](const auto& info) { return "J" + std::to_string(info.param.scale); });

TEST(Physics, FirstLandingOfANewPlayerPlaysFallOnce) {
  Body b(floor_rows(10));
  for (int frame = 0; frame < 250; ++frame) b.step(none);
  EXPECT_EQ(b.count(Effect::fall), 1);
  EXPECT_EQ(b.player.y, standing_y);
  EXPECT_EQ(b.player.on_ground_counter, 150);
}

TEST(Physics, GroundAtTheOriginTrapsANewPlayer) {
  std::vector<std::string> rows = floor_rows(10);
  rows[0][0] = 'G';
  Body b(rows);
  for (int frame = 0; frame < 50; ++frame) b.step({false, true, true});
  EXPECT_EQ(b.player.x, 0);
  EXPECT_EQ(b.player.y, 0);
  EXPECT_FALSE(b.player.on_ground);
  EXPECT_TRUE(b.player.y_vel_whole);
}

TEST(Physics, HeldJumpJumpsAgainRightAfterLanding) {
  Body b(floor_rows(10));
  b.stand_at(300);
  std::vector<int> jumps;
  for (int frame = 1; frame <= 85; ++frame) {
    b.sounds.clear();
    b.step(jump);
    if (b.count(Effect::jump) > 0) jumps.push_back(frame);
  }
  EXPECT_EQ(jumps, (std::vector<int>{1, 41, 81}));
}

TEST(Physics, CeilingRightAboveTheSpriteBox) {
  // J = 2: the first step already meets the ceiling, so the player never
  // leaves the ground and a held key replays the jump in every frame.
  Body high(floor_rows(10, {{2, 4}}), params(1, 2));
  high.stand_at(256);
  for (int frame = 0; frame < 5; ++frame) high.step(jump);
  EXPECT_EQ(high.count(Effect::jump), 5);
  EXPECT_TRUE(high.player.on_ground);
  EXPECT_EQ(high.player.y, standing_y);

  // J = 1: up 28 pixels, stopped short of the ceiling without being moved
  // up to it, then back down.
  Body low(floor_rows(10, {{2, 4}}));
  low.stand_at(256);
  std::vector<std::int64_t> ys;
  for (int frame = 0; frame < 4; ++frame) {
    low.step(frame == 0 ? jump : none);
    ys.push_back(low.player.y);
  }
  EXPECT_EQ(ys, (std::vector<std::int64_t>{612, 612, 613, 616}));
}

TEST(Physics, WalkingIntoAWallStopsShortOfIt) {
  struct Case {
    const char* name;
    Keys keys;
    std::int64_t start;
    std::vector<std::pair<int, int>> wall;
  };
  for (const Case& c :
       {Case{"right wall", right, 200, {{8, 5}, {8, 4}}}, Case{"left world edge", left, 300, {}}}) {
    Body b(floor_rows(12, c.wall));
    b.stand_at(c.start);
    std::int64_t lowest = b.player.x;
    for (int frame = 0; frame < 300; ++frame) {
      b.step(c.keys);
      lowest = std::min(lowest, b.player.x);
    }
    const std::int64_t gap =
        c.keys.right ? 1024 - (b.player.hitbox().x + b.player.hitbox().w) : b.player.hitbox().x;
    EXPECT_GE(gap, 0) << c.name;
    EXPECT_LE(gap, 1) << c.name;
    EXPECT_GE(lowest, -16) << c.name;
    EXPECT_EQ(b.player.x_vel, 0.0) << c.name;
    EXPECT_EQ(b.player.y, standing_y) << c.name;
  }
}

TEST(Physics, WalkingOffTheRightEndFallsIntoTheVoid) {
  Body b(floor_rows(6));
  b.stand_at(500);
  int frame = 0;
  while (b.player.alive && frame < 1000) {
    b.sounds.clear();
    b.step(right);
    ++frame;
  }
  EXPECT_FALSE(b.player.alive);
  EXPECT_GT(b.player.y, Player::VOID);
  EXPECT_LE(b.player.y - static_cast<std::int64_t>(b.player.y_vel), Player::VOID);
  EXPECT_EQ(b.sounds, (std::vector<SoundPlay>{{Effect::death, 0.1}}));
}

TEST(Physics, PlatformsCatchOnlyFromAbove) {
  // A jump of 280 pixels lifts the hitbox's bottom from 768 to 488.
  struct Case {
    int platform_row;
    std::int64_t lands_at;
  };
  for (const Case& c : {Case{4, 384}, Case{3, standing_y}}) {
    Body b(floor_rows(6, {{2, c.platform_row}}, 'P'));
    b.stand_at(256);
    for (int frame = 0; frame < 60; ++frame) b.step(frame == 0 ? jump : none);
    EXPECT_EQ(b.player.y, c.lands_at) << "platform in row " << c.platform_row;
    EXPECT_TRUE(b.player.on_ground);
  }
}

TEST(Physics, OverlappingAPlatformStripRefusesSideSteps) {
  Body b(floor_rows(8, {{3, 3}}, 'P'));
  b.player.x = 384;
  b.player.y = 330;  // hitbox 366..458 across the strip 384..420
  b.player.x_vel = 10;
  b.step(none);
  EXPECT_EQ(b.player.x, 384);
  EXPECT_EQ(b.player.x_vel, 0.0);
}

TEST(Physics, SpikesAndDoorsAreTestedBeforeTheStep) {
  struct Case {
    const char* name;
    double y_vel;
    bool alive;
  };
  // A ceiling cell earlier in row-major order hides the spike below it.
  for (const Case& c : {Case{"ceiling hit hides the spike", -10, true},
                        Case{"falling touches the spike", 0, false}}) {
    std::vector<std::string> rows = floor_rows(6, {{2, 2}});
    rows[3][3] = 'S';
    Body b(rows);
    b.player.x = 320;
    b.player.y = 350;
    b.player.y_vel = c.y_vel;
    b.step(none);
    EXPECT_EQ(b.player.alive, c.alive) << c.name;
    EXPECT_EQ(b.count(Effect::death), c.alive ? 0 : 1) << c.name;
  }

  Body walker(floor_rows(10, {{5, 5}}, 'S'));
  walker.stand_at(200);
  for (int frame = 0; frame < 100 && walker.player.alive; ++frame) walker.step(right);
  EXPECT_FALSE(walker.player.alive);
  EXPECT_LT(walker.player.x, 5 * 128);

  Body door(floor_rows(10, {{5, 5}}, 'D'));
  door.stand_at(200);
  for (int frame = 0; frame < 100 && !door.player.win; ++frame) door.step(right);
  EXPECT_TRUE(door.player.win);
  EXPECT_TRUE(door.player.alive);
}

TEST(Physics, TwoSpikesAndTheVoidInOneFrameThreeDeaths) {
  std::vector<std::string> rows(14, "AAA");
  rows[12] = "SSA";
  Body b(rows);
  b.player.x = 64;  // hitbox across columns 0 and 1
  b.player.y = 1499;
  b.player.y_vel = 1.0;
  b.step(none);
  EXPECT_EQ(b.count(Effect::death), 3);
  EXPECT_GT(b.player.y, Player::VOID);
}

TEST(Physics, WithoutGravityThePlayerFloatsAndCannotJump) {
  Body b(floor_rows(6), params(1, 0));
  b.player.x = 200;
  b.player.y = standing_y;
  b.player.on_ground = true;
  for (int frame = 0; frame < 10; ++frame) b.step(jump);
  EXPECT_EQ(b.count(Effect::jump), 1);  // the first frame still stood on the ground
  EXPECT_FALSE(b.player.on_ground);
  EXPECT_EQ(b.player.y, standing_y);
}

TEST(Physics, IdleWalkingAndTheirSounds) {
  Body both(floor_rows(10));
  both.stand_at(300);
  for (int frame = 0; frame < 60; ++frame) both.step({true, true, false});
  EXPECT_EQ(both.player.x_vel, 0.0);
  EXPECT_EQ(both.player.move_counter, 0);
  EXPECT_EQ(both.count(Effect::walk), 0);
  EXPECT_EQ(both.player.afk_counter, 61);

  Body walker(floor_rows(40));
  walker.stand_at(200);
  std::vector<int> walks;
  for (int frame = 1; frame <= 60; ++frame) {
    walker.sounds.clear();
    walker.step(right);
    if (walker.count(Effect::walk) > 0) walks.push_back(frame);
    EXPECT_EQ(walker.player.afk_counter, 0);
  }
  EXPECT_EQ(walks, (std::vector<int>{10, 30, 50}));
  EXPECT_EQ(walker.sounds, (std::vector<SoundPlay>{}));

  // The idle counter runs up to 179 and then cycles through 120..179.
  Body idle(floor_rows(10));
  idle.stand_at(300);
  std::vector<int> seen;
  for (int frame = 0; frame < 300; ++frame) {
    idle.step(none);
    seen.push_back(idle.player.afk_counter);
  }
  EXPECT_EQ(seen[177], 179);
  EXPECT_EQ(seen[178], 120);
  EXPECT_EQ(seen[237], 179);
  EXPECT_EQ(seen[238], 120);
}

TEST(Physics, TheApexOfAJumpCountsAsIdle) {
  Body b(floor_rows(10));
  b.stand_at(300);
  for (int frame = 1; frame <= 20; ++frame) b.step(frame == 1 ? jump : none);
  EXPECT_EQ(b.player.y_vel, 0.0);
  EXPECT_FALSE(b.player.y_vel_whole);
  EXPECT_EQ(b.player.afk_counter, 1);
}

TEST(Physics, HugeParametersNeitherOverflowNorCrash) {
  struct Case {
    int vel, jump;
    Keys keys;
  };
  for (const Case& c : {Case{30000, 1, right}, Case{INT_MAX, 0, right}, Case{INT_MIN, 0, right},
                        Case{-5, -1, {false, true, true}}, Case{1, INT_MIN, jump},
                        Case{INT_MAX, INT_MAX, {true, true, true}}}) {
    Body b(floor_rows(100), params(c.vel, c.jump));
    b.stand_at(300);
    for (int frame = 0; frame < 200000; ++frame) b.step(c.keys);
    EXPECT_LE(std::abs(b.player.x), platformer::far_away) << c.vel << " " << c.jump;
    EXPECT_LE(std::abs(b.player.y), platformer::far_away) << c.vel << " " << c.jump;
  }
}

// The straightforward frame, visiting every cell of the grid in row-major
// order, against which the game's windowed sweeps are checked.
void reference_update(Player& p, const Keys& keys, const ParamMap& param,
                      std::vector<SoundPlay>& sounds) {
  using platformer::BlockType;
  using platformer::Rect;
  const double V = param.number("vel", 1);
  const double J = param.number("jump", 1);
  if (keys.jump && p.on_ground) {
    sounds.push_back({Effect::jump, 0.2});
    p.y_vel = -(30 * J);
  }
  if (keys.left) {
    p.x_vel -= 3 * V;
    p.move_counter += 1;
  }
  if (keys.right) {
    p.x_vel += 3 * V;
    p.move_counter += 1;
  }
  p.y_vel += 1.5 * J;
  p.y_vel_whole = false;
  p.x_vel = std::abs(p.x_vel) < 0.1 ? 0 : p.x_vel * 0.8;
  const Grid& g = *p.grid;
  const auto dx = static_cast<std::int64_t>(p.x_vel);
  const Rect xr{p.hitbox().x + dx, p.hitbox().y, 96, 92};
  bool refused = false;
  for (int r = 0; r < g.height && !refused; ++r) {
    for (int c = 0; c < g.width && !refused; ++c) {
      const Rect cell{c * 128, r * 128, 128, 128};
      const Rect strip{c * 128, r * 128, 128, 36};
      refused = (g.get_block(c, r) == BlockType::GROUND && xr.collides(cell)) ||
                (g.get_block(c, r) == BlockType::PLATFORM && xr.collides(strip)) || xr.x < 0;
    }
  }
  if (refused) {
    p.x_vel = 0;
  } else {
    p.x += dx;
  }
  const auto dy = static_cast<std::int64_t>(p.y_vel);
  const Rect hb = p.hitbox();
  Rect yr{hb.x, hb.y + dy, 96, 92};
  bool stopped = false;
  for (int r = 0; r < g.height && !stopped; ++r) {
    for (int c = 0; c < g.width && !stopped; ++c) {
      const BlockType t = g.get_block(c, r);
      const Rect cell{c * 128, r * 128, 128, 128};
      if (t == BlockType::SPIKE && hb.collides({c * 128, r * 128 + 82, 128, 36})) {
        p.alive = false;
        sounds.push_back({Effect::death, 0.1});
      }
      if (t == BlockType::DOOR && hb.collides(cell)) p.win = true;
      if ((t == BlockType::GROUND && yr.collides(cell)) ||
          (p.y_vel > 0 && hb.bottom() <= cell.y && t == BlockType::PLATFORM &&
           yr.collides({c * 128, r * 128, 128, 36}))) {
        if (hb.bottom() <= cell.y) {
          p.on_ground = true;
          yr.y = cell.y - 92;
          p.y = yr.y - 36;
        }
        p.y_vel = 0;
        p.y_vel_whole = true;
        if (p.on_ground && p.on_ground_counter < 150) p.on_ground_counter += 1;
        stopped = true;
      }
    }
  }
  if (!stopped) {
    p.y += dy;
    p.on_ground = false;
    p.on_ground_counter = 0;
  }
  if (p.y > 1500) {
    p.alive = false;
    sounds.push_back({Effect::death, 0.1});
  }
  if (p.y_vel == 0 && p.x_vel == 0) {
    p.afk_counter += 1;
    p.move_counter = 0;
    if (p.afk_counter == 180) p.afk_counter = 120;
  } else {
    p.afk_counter = 0;
  }
  if (p.move_counter >= 10 && p.on_ground) {
    sounds.push_back({Effect::walk, 0.1});
    p.move_counter = -10;
  }
  if (p.on_ground_counter == 1) sounds.push_back({Effect::fall, 0.1});
}

TEST(Physics, WindowedSweepsMatchVisitingEveryCell) {
  std::mt19937 random(1234);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const char kinds[] = "AAAAAGGGPPSDC";
  for (int trial = 0; trial < 20000; ++trial) {
    std::vector<std::string> rows(static_cast<std::size_t>(pick(1, 5)));
    const int width = pick(1, 6);
    for (std::string& row : rows) {
      for (int x = 0; x < width; ++x) row += kinds[pick(0, 12)];
    }
    const Grid g = platformer::grid_from_rows(rows);
    Player p;
    p.grid = &g;
    p.x = pick(-60, 800);
    p.y = pick(-200, 700);
    p.x_vel = pick(-400, 400) / 10.0;
    p.y_vel = pick(-600, 600) / 10.0;
    p.on_ground = pick(0, 1) == 1;
    p.on_ground_counter = pick(0, 150);
    p.move_counter = pick(-10, 12);
    p.afk_counter = pick(0, 179);
    const Keys keys{pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 1) == 1};
    const ParamMap param = params(pick(-1, 2), pick(-1, 3));

    Player fast = p;
    Player slow = p;
    std::vector<SoundPlay> fast_sounds;
    std::vector<SoundPlay> slow_sounds;
    fast.update(keys, param, fast_sounds);
    reference_update(slow, keys, param, slow_sounds);
    const auto state = [](const Player& q) {
      return std::tuple(q.x, q.y, q.x_vel, q.y_vel, q.y_vel_whole, q.on_ground, q.alive, q.win,
                        q.afk_counter, q.on_ground_counter, q.move_counter);
    };
    ASSERT_EQ(state(fast), state(slow)) << "trial " << trial;
    ASSERT_EQ(fast_sounds, slow_sounds) << "trial " << trial;
  }
}

}  // namespace
