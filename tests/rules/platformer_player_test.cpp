// The game's view rules: the camera, the sprite choice and the overlay text.
#include "platformer_player.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platformer_level.hpp"

namespace {
using platformer::Player;
using platformer::Sprite;

TEST(Camera, EasesBackFromAFarOffset) {
  std::int64_t camx = 10000;
  std::vector<std::int64_t> seen;
  for (int frame = 0; frame < 6; ++frame) {
    camx = platformer::next_camx(camx, 0, 128, 100 * 128, 1600);
    seen.push_back(camx);
  }
  EXPECT_EQ(seen, (std::vector<std::int64_t>{4808, 2212, 914, 265, 0, 0}));
}

TEST(Camera, Bounds) {
  struct Case {
    const char* name;
    std::int64_t camx, player_x;
    int columns;
    std::int64_t expected;
  };
  for (const Case& c : {Case{"narrow level sits flush right", 0, 0, 12, 1536 - 1600},
                        Case{"narrow level, player far right", 500, 1400, 12, 1536 - 1600},
                        Case{"one column wider than the window", 0, 900, 13, 64},
                        Case{"near the left end", 0, 300, 100, 0},
                        Case{"right end", 11000, 12700, 100, 12800 - 1600},
                        Case{"half-way, cut toward zero", 0, 1001, 100, 308}}) {
    EXPECT_EQ(platformer::next_camx(c.camx, c.player_x, 128, c.columns * 128, 1600), c.expected)
        << c.name;
  }
}

TEST(Camera, SettlesOnePixelShortFromBelowAndExactFromAbove) {
  for (auto [start, offset] : {std::pair<std::int64_t, std::int64_t>{0, 385}, {9000, 384}}) {
    std::int64_t camx = start;
    for (int frame = 0; frame < 100; ++frame)
      camx = platformer::next_camx(camx, 5000, 128, 12800, 1600);
    EXPECT_EQ(5000 - camx, offset) << "from " << start;
  }
}

struct SpriteCase {
  const char* name;
  bool on_ground;
  double x_vel, y_vel;
  int on_ground_counter, afk_counter;
  Sprite expected;
};
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name; }
class SpriteTest : public testing::TestWithParam<SpriteCase> {};

TEST_P(SpriteTest, FirstMatchingRow) {
  const SpriteCase& c = GetParam();
  Player p;
  p.on_ground = c.on_ground;
  p.x_vel = c.x_vel;
  p.y_vel = c.y_vel;
  p.on_ground_counter = c.on_ground_counter;
  p.afk_counter = c.afk_counter;
  EXPECT_EQ(platformer::choose_sprite(p), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteTest,
    testing::Values(SpriteCase{"rising_right", false, 6, -1, 0, 0, Sprite::Jump_Right},
                    SpriteCase{"rising_left", false, -6, -1, 0, 0, Sprite::Jump_Left},
                    SpriteCase{"rising_at_exactly_5", false, 5, -1, 0, 0, Sprite::Jump},
                    SpriteCase{"falling_right", false, 6, 1, 0, 0, Sprite::Fall_Right},
                    SpriteCase{"apex_left", false, -6, 0, 0, 0, Sprite::Fall_Left},
                    SpriteCase{"falling_straight", false, -5, 2, 0, 0, Sprite::Fall},
                    SpriteCase{"air_ignores_idle", false, 0, 0, 0, 150, Sprite::Fall},
                    SpriteCase{"landing", true, 0, 0, 1, 0, Sprite::Land},
                    SpriteCase{"landing_ninth_frame", true, -4.9, 0, 9, 0, Sprite::Land},
                    SpriteCase{"tenth_frame_is_not_landing", true, 0, 0, 10, 0, Sprite::Base},
                    SpriteCase{"running_through_a_landing", true, 6, 0, 3, 0, Sprite::Right},
                    SpriteCase{"running_left", true, -6, 0, 50, 0, Sprite::Left},
                    SpriteCase{"exactly_5_after_landing", true, 5, 0, 3, 0, Sprite::Base},
                    SpriteCase{"not_yet_idle", true, 0, 0, 150, 119, Sprite::Base},
                    SpriteCase{"idle_120", true, 0, 0, 150, 120, Sprite::Idle2},
                    SpriteCase{"idle_149", true, 0, 0, 150, 149, Sprite::Idle2},
                    SpriteCase{"idle_150", true, 0, 0, 150, 150, Sprite::Idle1},
                    SpriteCase{"idle_179", true, 0, 0, 150, 179, Sprite::Idle1},
                    SpriteCase{"idle_while_landing_is_land", true, 0, 0, 5, 150, Sprite::Land}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlay, NumberText) {
  struct Case {
    bool whole;
    double y_vel;
    const char* expected;
  };
  for (const Case& c : {Case{true, 0.0, "0"}, Case{false, 1.5, "1.5"}, Case{false, 3.0, "3.0"},
                        Case{false, -28.5, "-28.5"}, Case{false, 0.0, "0.0"},
                        Case{false, -0.0, "-0.0"}, Case{false, 0.1 + 0.2, "0.30000000000000004"},
                        Case{false, -64424509440.0, "-64424509440.0"}, Case{false, 1e16, "1e+16"},
                        Case{false, -2.5e20, "-2.5e+20"}}) {
    Player p;
    p.y_vel = c.y_vel;
    p.y_vel_whole = c.whole;
    EXPECT_EQ(platformer::y_vel_text(p), c.expected) << c.y_vel;
  }
  EXPECT_EQ(platformer::overlay_lines(Player()),
            (std::array<std::string, 3>{"1: 0", "2: False", "3: 0"}));
}

TEST(Overlay, RulesBadgeText) {
  const auto map = [](std::initializer_list<std::pair<const char*, ParamValue>> entries) {
    ParamMap p;
    for (const auto& [k, v] : entries) p.set(k, v);
    return p;
  };
  ParamMap on_death;
  on_death.set("vel", 0);
  struct Case {
    const char* name;
    ParamMap param;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"the defaults", {}, ""},
      {"a default written out", map({{"vel", 1}, {"jump", 1}}), ""},
      {"true is 1", map({{"vel", true}}), ""},
      {"jump", map({{"jump", 2}}), "JUMP 2"},
      {"jump first, whatever the order", map({{"vel", 2}, {"jump", 2}}), "JUMP 2 \xC2\xB7 VEL 2"},
      {"false is 0", map({{"vel", false}}), "VEL 0"},
      {"negative", map({{"jump", -1}}), "JUMP -1"},
      {"keys the physics does not read", map({{"coin_enable", true}, {"gate_open", 3}}), ""},
      {"on_death waits for a death that never reads it", map({{"on_death", on_death}}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platformer::rules_badge_text(c.param), c.text) << c.name;
}

TEST(Overlay, WholeZeroAgainstRealZeroThroughPlay) {
  platformer::Grid g = platformer::grid_from_rows({"AAAA", "AAAA", "GGAA"});
  Player p;
  p.grid = &g;
  p.x = 40;
  p.y = 128;
  std::vector<platformer::SoundPlay> sounds;
  const auto frame = [&](platformer::Keys k) {
    p.update(k, {}, sounds);
    return platformer::overlay_lines(p);
  };
  EXPECT_EQ(frame({}), (std::array<std::string, 3>{"1: 1", "2: True", "3: 0"}));
  // The first jump frame, then on to the apex, where gravity reaches a real zero.
  EXPECT_EQ(frame({false, false, true})[2], "3: -28.5");
  for (int i = 0; i < 18; ++i) frame({});
  EXPECT_EQ(frame({}), (std::array<std::string, 3>{"1: 1", "2: False", "3: 0.0"}));
  for (int i = 0; i < 20; ++i) frame({});
  // Off the edge of the ground: gravity's steps show as reals.
  p.x = 300;
  EXPECT_EQ(frame({})[2], "3: 1.5");
  EXPECT_EQ(frame({})[2], "3: 3.0");
}

}  // namespace
