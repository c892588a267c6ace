// The player's life through the real loop and the shipped levels: progress
// saved and found again, the pause that stops the clock, a tap that counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dev_mode.hpp"
#include "events.hpp"
#include "level_select.hpp"
#include "level_table.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;
using Row = platformer::LevelRow;
using test_support::push_key;

std::vector<Row> table() {
  return platformer::read_level_table(test_support::source_root() / "tools" / "levels.tsv");
}

class PlayerLife : public ::testing::Test {
 protected:
  void SetUp() override {
    media::set_input_override(&input);
    dir = fs::temp_directory_path() / ("tumbo_life_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    media::set_input_override(nullptr);
    fs::remove_all(dir);
  }
  game_loop::Options options() {
    game_loop::Options o;
    o.wait = false;
    o.data_dir = dir;
    return o;
  }
  // A key-down polled at the end of one frame, read in the next.
  static void tap(game_loop::Loop& loop, SDL_Keycode key) {
    push_key(key);
    loop.frame();
    loop.frame();
  }
  void click(game_loop::Loop& loop, const SDL_Rect& r) {
    input.mouse = {r.x + r.w / 2, r.y + r.h / 2, true};
    loop.frame();
    input.mouse = {0, 0, false};
  }
  // From the level's first frame on, as one session plays it: TAB, the keys, TAB, the run.
  void play(game_loop::Loop& loop, const Row& row, bool pause_midway = false) {
    if (row.board != "-" && row.level > 1) {
      input.held = {};
      loop.frame();  // the level's first frame, TAB polled before it
      for (char c : row.board) {
        push_key(dev_mode::key_from_letter(c));
        loop.frame();
      }
      tap(loop, SDLK_TAB);
      ASSERT_EQ(loop.scene, Scene::GAME);
    }
    const std::vector<platformer::Step> steps = platformer::parse_steps(row.run);
    const std::size_t midway = steps.size() / 2;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool pause_here = pause_midway && i == midway;
      if (pause_here) push_key(SDLK_p);  // polled after this step's frame
      input.held = platformer::held_scancodes(platformer::keys_of(steps[i]));
      if (i + 1 == steps.size() && row.level < 12) push_key(SDLK_TAB);  // for the next level
      loop.frame();
      if (pause_here) {
        // Five seconds of pause, then P again.
        for (int f = 0; f < 300; ++f) {
          loop.frame();
          ASSERT_EQ(loop.scene, Scene::PAUSE);
        }
        tap(loop, SDLK_p);
        ASSERT_EQ(loop.scene, Scene::GAME);
      }
    }
    ASSERT_EQ(platformer::level, row.level + 1) << "level " << row.level << "'s door";
  }
  void three_levels_then(const std::function<void()>& end);
  media::InputOverride input;
  fs::path dir;
};

// Three levels finished by their recorded runs, the game ended by `end`,
// and started again.
void PlayerLife::three_levels_then(const std::function<void()>& end) {
  const std::vector<Row> rows = table();
  {
    game_loop::Loop loop(game_loop::real_scenes(), options());
    click(loop, main_menu::button_rects(loop.width, loop.height).start);
    ASSERT_EQ(loop.scene, Scene::GAME);
    for (int i = 0; i < 3; ++i) {
      play(loop, rows[static_cast<std::size_t>(i)]);
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(loop.level_run.frames, 0);
    end();
    loop.frame();
    EXPECT_FALSE(loop.frame());
  }
  game_loop::Loop again(game_loop::real_scenes(), options());
  EXPECT_EQ(again.progress.continue_level, 4);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(
        again.progress.finished.at(n).best_frames,
        static_cast<std::int64_t>(rows[static_cast<std::size_t>(n - 1)].frames) + (n > 1 ? 1 : 0))
        << "level " << n << ": its run and the frame that went to the board";
    // The par is the fewest frames there are: no run beats it, and the run met
    // in a session is off it by the frame that went to the board at most.
    const std::int64_t par = again.level_facts.at(n).par_frames;
    EXPECT_GE(again.progress.finished.at(n).best_frames, par) << "level " << n;
    EXPECT_LE(again.progress.finished.at(n).best_frames, par + 1) << "level " << n;
  }
  click(again, main_menu::player_rects(again.width, again.height).levels);
  ASSERT_EQ(again.scene, Scene::LEVEL_SELECT);
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(level_select::is_open(n), n <= 4) << n;
  EXPECT_EQ(level_select::focus, 3);  // on level 4
  push_key(SDLK_RETURN);
  again.frame();
  again.frame();
  EXPECT_EQ(again.scene, Scene::GAME);
  EXPECT_EQ(platformer::level, 4);
  EXPECT_TRUE(again.param.empty());
}

TEST_F(PlayerLife, ThreeLevelsFinishedAreThereAfterEsc) {
  three_levels_then([] { push_key(SDLK_ESCAPE); });
}

// SDL turns the signal into a close request, which saves as ESC does.
TEST_F(PlayerLife, ThreeLevelsFinishedAreThereAfterSigterm) {
  three_levels_then([] { ASSERT_EQ(std::raise(SIGTERM), 0); });
}

TEST_F(PlayerLife, ContinueStartsTheFirstUnfinishedLevel) {
  {
    game_loop::Loop loop(game_loop::real_scenes(), options());
    loop.progress.finished[1] = {754, 0, 0, 0, 0, 0};
    loop.progress.continue_level = 2;
    loop.save_progress();
  }
  game_loop::Loop loop(game_loop::real_scenes(), options());
  click(loop, main_menu::player_rects(loop.width, loop.height).continue_game);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(platformer::level, 2);
}

// A level chosen after a game was left, through the pause's Levels, puts its
// board on as after a crash: the board the player left is one Z away.
TEST_F(PlayerLife, ALevelChosenAfterAGameKeepsItsBoardOneUndoAway) {
  game_loop::Loop loop(game_loop::real_scenes(), options());
  click(loop, main_menu::button_rects(loop.width, loop.height).start);
  tap(loop, SDLK_TAB);
  ASSERT_EQ(loop.scene, Scene::DEV);
  for (const char c : std::string("DDS")) {
    push_key(dev_mode::key_from_letter(c));
    loop.frame();
  }
  loop.frame();  // the last key's frame
  const dev_mode::BoardState left = dev_mode::save(*dev_mode::grid, *dev_mode::player);
  for (const SDL_Keycode k : {SDLK_p, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}) {
    push_key(k);
    loop.frame();
  }
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::LEVEL_SELECT);
  tap(loop, SDLK_RETURN);  // level 1, the only one open
  ASSERT_EQ(loop.scene, Scene::GAME);
  tap(loop, SDLK_TAB);
  ASSERT_EQ(loop.scene, Scene::DEV);
  EXPECT_TRUE(dev_mode::differs_in_play(left, dev_mode::save(*dev_mode::grid, *dev_mode::player)));
  tap(loop, SDLK_z);
  EXPECT_FALSE(dev_mode::differs_in_play(left, dev_mode::save(*dev_mode::grid, *dev_mode::player)));
}

// No game frame runs while paused: the run's time is the same with five seconds of pause.
TEST_F(PlayerLife, APauseDoesNotCountInTheTime) {
  const Row row = table().front();
  std::int64_t plain = 0;
  for (const bool pausing : {false, true}) {
    game_loop::Loop loop(game_loop::real_scenes(), options());
    click(loop, main_menu::button_rects(loop.width, loop.height).start);
    play(loop, row, pausing);
    if (HasFatalFailure()) return;
    ASSERT_EQ(loop.level_times.size(), 1u);
    if (!pausing) {
      plain = loop.level_times[0].frames;
      EXPECT_EQ(plain, static_cast<std::int64_t>(row.frames));
      EXPECT_EQ(loop.stats.frames, plain);
    } else {
      EXPECT_EQ(loop.level_times[0].frames, plain);
      EXPECT_EQ(loop.stats.frames, plain);
    }
  }
}

// A press and its release polled in one frame, as a touchpad tap gives them,
// still press the button under the pointer once.
TEST_F(PlayerLife, ATapWithinOneFrameCounts) {
  media::set_input_override(nullptr);
  game_loop::Loop loop(game_loop::real_scenes(), game_loop::Options{.wait = false});
  const SDL_Rect help = main_menu::button_rects(loop.width, loop.height).help;
  // The pointer over Help, in the window's pixels, wherever the canvas shows.
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(loop.window(), &ww, &wh);
  const SDL_Rect shown = media::letterbox(ww, wh, loop.width, loop.height);
  SDL_WarpMouseInWindow(loop.window(), shown.x + (help.x + help.w / 2) * shown.w / loop.width,
                        shown.y + (help.y + help.h / 2) * shown.h / loop.height);
  loop.frame();
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = help.x + help.w / 2;
    e.button.y = help.y + help.h / 2;
    SDL_PushEvent(&e);
  }
  loop.frame();  // polls the tap
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  const SDL_Point at{media::mouse().x, media::mouse().y};
  EXPECT_TRUE(SDL_PointInRect(&at, &help));
  EXPECT_TRUE(media::mouse().left);
  loop.frame();  // the one frame with the button held
  EXPECT_EQ(loop.scene, Scene::HELPER);
  loop.frame();
  EXPECT_FALSE(media::mouse().left) << "the tap counts for one frame only";
}

}  // namespace
