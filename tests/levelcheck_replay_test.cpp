// Every shipped level played through the real game loop: the rules set on a
// real developer-mode board, then the checker's recorded run as held keys.
// Each level on its own, as after a crash; and all of them in one session from
// level 1 to the finish screen. Either way a level is programmed from its own
// board, Levels/Level<n>.board, put on when the level is entered.
//
// With TUMBO_REPLAY_SHOTS set to a folder, every 120th frame of each run is
// saved there as a BMP, to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dev_mode.hpp"
#include "events.hpp"
#include "level_table.hpp"
#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;

using Row = platformer::LevelRow;

std::vector<Row> table() {
  return platformer::read_level_table(test_support::source_root() / "tools" / "levels.tsv");
}

using test_support::push_key;

// The board keys as devmode_reach writes them.
SDL_Keycode board_key(char c) {
  const SDL_Keycode key = dev_mode::key_from_letter(c);
  if (key == 0) throw std::invalid_argument(std::string("no board key ") + c);
  return key;
}

class LevelReplay : public ::testing::Test {
 protected:
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }

  void start_game() {
    input.mouse = {800, 500, true};  // Start
    loop.frame();
    ASSERT_EQ(loop.scene, Scene::GAME);
    input.mouse = {0, 0, false};
  }
  // Called with TAB already polled: the level's first frame runs with no key
  // held, TAB goes to the board, `keys` program it and TAB comes back.
  void program(const Row& row, const std::string& keys) {
    input.held = {};
    loop.frame();
    ASSERT_EQ(loop.scene, Scene::DEV) << "level " << row.level;
    for (char c : keys) {
      push_key(board_key(c));
      loop.frame();
    }
    push_key(SDLK_TAB);
    loop.frame();
    loop.frame();  // TAB: the board is evaluated into the rules
    ASSERT_EQ(loop.scene, Scene::GAME);
    EXPECT_TRUE(loop.param.same_entries(platformer::parse_params(row.params)))
        << "level " << row.level << ": " << loop.param.repr();
  }
  // Plays the recorded run up to the frame before the door.
  void run_to_the_door(const Row& row, std::vector<platformer::Step>& steps) {
    const char* shots = std::getenv("TUMBO_REPLAY_SHOTS");
    steps = platformer::parse_steps(row.run);
    ASSERT_EQ(steps.size(), row.frames);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
      ASSERT_EQ(platformer::level, row.level) << "the level ended early, in frame " << i;
      input.held = platformer::held_scancodes(platformer::keys_of(steps[i]));
      loop.frame();
      ASSERT_EQ(loop.scene, Scene::GAME) << "level " << row.level << ": Tumbo died in frame " << i;
      if (shots != nullptr && i % 120 == 0) {
        const fs::path shot = fs::path(shots) / ("level" + std::to_string(row.level) + "_" +
                                                 std::to_string(i) + ".bmp");
        SDL_SaveBMP(loop.canvas(), shot.c_str());
      }
    }
    ASSERT_EQ(platformer::level, row.level);
    input.held = platformer::held_scancodes(platformer::keys_of(steps.back()));
  }
  // The door frame of the last level: the game ends on the finish screen.
  void last_door(const Row& row) {
    loop.frame();
    EXPECT_EQ(platformer::level, row.level);
    EXPECT_EQ(loop.scene, Scene::FINISH);
  }

  media::InputOverride input;
  game_loop::Loop loop{game_loop::real_scenes(), game_loop::Options{.wait = false}};
};

// Each level as a player meets it: the rules of the level before still in
// force, the level's own board on.
class EachLevel : public LevelReplay, public ::testing::WithParamInterface<int> {};

TEST_P(EachLevel, FinishesWithItsRulesFromItsOwnBoard) {
  const std::vector<Row> rows = table();
  const auto index = static_cast<std::size_t>(GetParam()) - 1;
  const Row& row = rows.at(index);
  const bool last = index + 1 == rows.size();

  platformer::level = row.level;
  platformer::initialize(loop.width, loop.height);
  // The level's own board on, as its door puts it.
  dev_mode::level_board = dev_mode::read_level_board(row.level);
  dev_mode::enter_level_board();
  if (index > 0) loop.param = platformer::parse_params(rows[index - 1].params);
  const bool programs = row.board != "-";
  if (programs) push_key(SDLK_TAB);  // polled at the end of the menu's frame
  start_game();
  if (programs) program(row, row.board);
  if (HasFatalFailure()) return;

  std::vector<platformer::Step> steps;
  run_to_the_door(row, steps);
  if (HasFatalFailure()) return;
  if (last) {
    last_door(row);
    return;
  }
  loop.frame();
  EXPECT_EQ(platformer::level, row.level + 1);
  EXPECT_EQ(loop.scene, Scene::GAME);
}

// One test per row; an unreadable table still gives one, which fails.
std::vector<int> levels() {
  std::vector<int> numbers{1};
  try {
    for (int n = 2; n <= static_cast<int>(table().size()); ++n) numbers.push_back(n);
  } catch (const std::exception&) {
  }
  return numbers;
}
INSTANTIATE_TEST_SUITE_P(ShippedLevels, EachLevel, ::testing::ValuesIn(levels()));

// The whole game in one session: from the menu through every door, the rules
// carried from level to level as the loop keeps them.
TEST_F(LevelReplay, OneSessionFinishesEveryLevel) {
  const std::vector<Row> rows = table();
  ASSERT_FALSE(rows.empty());
  start_game();
  ASSERT_EQ(platformer::level, 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    ASSERT_EQ(row.level, static_cast<int>(i) + 1);
    if (i > 0) program(row, row.board);
    if (HasFatalFailure()) return;
    std::vector<platformer::Step> steps;
    run_to_the_door(row, steps);
    if (HasFatalFailure()) return;
    if (i + 1 == rows.size()) {
      last_door(row);
      return;
    }
    push_key(SDLK_TAB);  // polled after the door, for the next level's first frame
    loop.frame();
    ASSERT_EQ(platformer::level, row.level + 1) << "level " << row.level << "'s door";
    ASSERT_EQ(loop.scene, Scene::GAME);
    EXPECT_TRUE(loop.param.same_entries(platformer::parse_params(row.params)))
        << "the rules carry over to the next level";
  }
}

}  // namespace
