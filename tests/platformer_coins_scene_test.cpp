// Coins in the game: the taken coin's picture, the sound, the counter on the
// window, and a restart that puts them back while the physics never notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events.hpp"
#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_fixture.hpp"

namespace {

// A level 12 × 7 on a floor at row 5, with coins on the floor at (2, 4) and
// (3, 4) and one in the air at (6, 2).
constexpr const char* kCoinLevel =
    "12;7\nAAAAAGG\nAAAAAGG\nAAAACGG\nAAAACGG\nAAAAAGG\nAAAAAGG\nAACAAGG\nAAAAAGG\n"
    "AAAAAGG\nAAAAAGG\nAAAAAGG\nAAAADGG";

class CoinScene : public testing::Test {
 protected:
  void SetUp() override {
    tree.level(1, kCoinLevel);
    platformer::load();
    platformer::level = 1;
    platformer::initialize(1600, 900);
  }
  void TearDown() override {
    media::set_input_override(nullptr);
    media::record_sounds(false);
  }
  void land() {
    for (int i = 0; i < 60 && !platformer::player.on_ground; ++i) platformer::update(0, 1600, {});
    ASSERT_TRUE(platformer::player.on_ground);
  }
  // The colour of the coin marker in cell (x, y)'s own picture.
  static std::uint32_t coin_pixel(int x, int y) {
    const fixture::Marker m = fixture::marker(platformer::Tile::coin);
    return fixture::pixel(platformer::grid.grid[y][x].texture.get(), m.x * fixture::scale + 8,
                          m.y * fixture::scale + 8);
  }
  static int coin_plays() {
    int n = 0;
    for (const media::SoundPlay& p : media::sound_log()) {
      n += p.sound == platformer::coin_sound.get() && p.volume == 0.2 ? 1 : 0;
    }
    return n;
  }

  fixture::Tree tree;
};

TEST_F(CoinScene, TouchingACoinTakesItsPictureAndPlaysTheSound) {
  const std::uint32_t coin = fixture::marker(platformer::Tile::coin).colour;
  EXPECT_EQ(platformer::coin_counter_text(platformer::coins), "coins 0/3");
  EXPECT_EQ(coin_pixel(2, 4), coin);
  // Cells of one recipe share one picture; taking one coin must not take the other's.
  EXPECT_EQ(platformer::grid.grid[4][2].texture, platformer::grid.grid[4][3].texture);
  land();
  media::record_sounds(true);
  platformer::player.x = 150;  // the hitbox reaches 6 pixels into (2, 4)
  platformer::update(0, 1600, {});
  EXPECT_EQ(platformer::coin_counter_text(platformer::coins), "coins 1/3");
  EXPECT_EQ(coin_pixel(2, 4), fixture::sky);
  EXPECT_EQ(coin_pixel(3, 4), coin);
  EXPECT_EQ(platformer::grid.get_block(2, 4), platformer::BlockType::COIN);  // for the physics
  EXPECT_EQ(coin_plays(), 1);

  // Standing on, nothing more happens: no sound, no new picture.
  const auto picture = platformer::grid.grid[4][2].texture;
  for (int i = 0; i < 5; ++i) platformer::update(0, 1600, {});
  EXPECT_EQ(coin_plays(), 1);
  EXPECT_EQ(platformer::grid.grid[4][2].texture, picture);

  // Loading the level again puts every coin back.
  platformer::initialize(1600, 900);
  EXPECT_EQ(platformer::coin_counter_text(platformer::coins), "coins 0/3");
  EXPECT_EQ(coin_pixel(2, 4), coin);
}

TEST_F(CoinScene, TheCounterStandsAtTheTopCentreAndFollowsTheCount) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_RGB888);
  struct Ink {
    int left = 1600, right = -1;
    std::vector<std::uint32_t> pixels;  // of the band at the top centre
  };
  const auto ink = [&] {
    platformer::draw(canvas);
    Ink found;
    for (int y = 15; y < 60; ++y) {
      for (int x = 500; x < 1100; ++x) {
        const std::uint32_t p = fixture::pixel(canvas, x, y) & 0xFFFFFF;
        found.pixels.push_back(p);
        if (p >= 0x303030) continue;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
      }
    }
    return found;
  };
  land();
  platformer::update(0, 1600, {});
  const Ink none_taken = ink();
  ASSERT_GE(none_taken.right, none_taken.left) << "no counter drawn";
  EXPECT_NEAR((none_taken.left + none_taken.right) / 2.0, 800, 6);
  EXPECT_LT(none_taken.right - none_taken.left, 250);
  EXPECT_EQ(ink().pixels, none_taken.pixels);  // the same text draws the same
  platformer::player.x = 150;
  platformer::update(0, 1600, {});
  EXPECT_NE(ink().pixels, none_taken.pixels);  // "coins 1/3" now

  fixture::Tree none;
  none.level(1, "12;7\nAAAAAGG\nAAAAAGG");
  platformer::load();
  platformer::initialize(1600, 900);
  platformer::update(0, 1600, {});
  EXPECT_EQ(ink().right, -1) << "a level without coins shows no counter";
  SDL_FreeSurface(canvas);
}

// Tumbo walks through the coins as if they were not there.
TEST_F(CoinScene, ThePhysicsIsUnchanged) {
  const platformer::Grid same = platformer::read_level_file(platformer::level_file(1));
  platformer::Player alone;
  alone.grid = &same;
  const media::InputOverride right{{SDL_SCANCODE_D}, {}};
  media::set_input_override(&right);
  std::vector<platformer::SoundPlay> sounds;
  for (int i = 0; i < 150; ++i) {
    platformer::update(0, 1600, {});
    alone.update({false, true, false}, {}, sounds);
    ASSERT_EQ(platformer::player.x, alone.x) << "frame " << i;
    ASSERT_EQ(platformer::player.y, alone.y) << "frame " << i;
    ASSERT_EQ(platformer::player.x_vel, alone.x_vel) << "frame " << i;
  }
  EXPECT_EQ(platformer::coins.count(), 2);
}

// R restarts the level through the loop, as the crash screen's end does, and
// the coins come back.
TEST_F(CoinScene, RestartPutsTheCoinsBack) {
  tree.add_loop_files();
  game_loop::Scenes scenes = game_loop::real_scenes();
  int board_starts = 0;
  const game_loop::SceneOps idle{
      nullptr, [](int, int) {},
      [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string(); },
      [](SDL_Surface* w) { media::fill(w, 0, 0, 0); }};
  scenes.main_menu = scenes.helper = scenes.dev = scenes.bsod = scenes.finish = idle;
  scenes.dev.initialize = [&](int, int) { ++board_starts; };
  game_loop::Loop loop(scenes, game_loop::Options{.wait = false});
  loop.scene = ::Scene::GAME;
  for (int i = 0; i < 60 && !platformer::player.on_ground; ++i) loop.frame();
  platformer::player.x = 150;
  loop.frame();
  ASSERT_EQ(platformer::coins.count(), 1);
  const int starts = board_starts;

  test_support::push_key(SDLK_r);
  loop.frame();  // polls R
  loop.frame();  // restarts
  EXPECT_EQ(loop.scene, ::Scene::GAME);
  EXPECT_EQ(platformer::coins.count(), 0);
  EXPECT_EQ(coin_pixel(2, 4), fixture::marker(platformer::Tile::coin).colour);
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(platformer::player.y, 0);
  EXPECT_EQ(board_starts, starts + 1);
  EXPECT_EQ(loop.stats.deaths, 0);
  EXPECT_EQ(loop.stats.restarts, 1);
}

}  // namespace
