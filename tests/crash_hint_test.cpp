// The crash screen points at the hints from the third death on a level that
// has them, through the real loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bsod.hpp"
#include "events.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "platformer.hpp"

namespace {
namespace fs = std::filesystem;

class CrashHint : public ::testing::Test {
 protected:
  void SetUp() override {
    media::set_input_override(&input);
    dir = fs::temp_directory_path() / ("tumbo_crash_hint_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    media::set_input_override(nullptr);
    fs::remove_all(dir);
  }
  void click(game_loop::Loop& loop, const SDL_Rect& r) {
    input.mouse = {r.x + r.w / 2, r.y + r.h / 2, true};
    loop.frame();
    input.mouse = {0, 0, false};
  }
  // A fall far below the level, the crash screen, and SPACE back to the game.
  void die(game_loop::Loop& loop) {
    platformer::player.y = 100000;
    loop.frame();
    ASSERT_EQ(loop.scene, Scene::BSOD);
    test_support::push_key(SDLK_SPACE);
    loop.frame();
    loop.frame();
    ASSERT_EQ(loop.scene, Scene::GAME);
  }
  game_loop::Options options() {
    game_loop::Options o;
    o.wait = false;
    o.data_dir = dir;
    return o;
  }
  media::InputOverride input;
  fs::path dir;
};

TEST_F(CrashHint, FromTheThirdDeathOnALevelWithHints) {
  std::ofstream(dir / "progress.ini")
      << "[progress]\nversion = 1\ncontinue = 2\n[level 1]\nfinished = yes\n[end]\n";
  game_loop::Loop loop(game_loop::real_scenes(), options());
  click(loop, main_menu::player_rects(loop.width, loop.height).continue_game);
  ASSERT_EQ(loop.scene, Scene::GAME);
  ASSERT_EQ(platformer::level, 2);
  // A restart is not a death.
  test_support::push_key(SDLK_r);
  loop.frame();
  loop.frame();
  die(loop);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(bsod::suggest_hint) << "the first death";
  die(loop);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(bsod::suggest_hint) << "the second death";
  die(loop);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(bsod::suggest_hint) << "the third death";
  die(loop);
  EXPECT_TRUE(bsod::suggest_hint) << "the fourth death";
}

TEST_F(CrashHint, RungsShownAreCountedForTheLevelAndTheRun) {
  std::ofstream(dir / "progress.ini")
      << "[progress]\nversion = 1\ncontinue = 2\n[level 1]\nfinished = yes\n[end]\n";
  game_loop::Loop loop(game_loop::real_scenes(), options());
  click(loop, main_menu::player_rects(loop.width, loop.height).continue_game);
  ASSERT_EQ(platformer::level, 2);
  test_support::push_key(SDLK_TAB);
  loop.frame();
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::DEV);
  // Asked for, then two rungs shown (each key is handed to the next frame).
  for (int i = 0; i < 3; ++i) {
    test_support::push_key(SDLK_h);
    loop.frame();
  }
  loop.frame();
  EXPECT_EQ(loop.level_run.hints, 2);
  EXPECT_EQ(loop.record().tally.hints, 2);
}

TEST_F(CrashHint, NoneOnALevelWithoutHints) {
  game_loop::Loop loop(game_loop::real_scenes(), options());
  click(loop, main_menu::button_rects(loop.width, loop.height).start);
  ASSERT_EQ(platformer::level, 1);
  for (int i = 0; i < 3; ++i) {
    die(loop);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(bsod::suggest_hint);
  }
}

}  // namespace
