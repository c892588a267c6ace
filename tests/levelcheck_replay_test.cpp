// Every shipped level played through the real game loop: the rules set on a
// real developer-mode board, then the checker's recorded run as held keys.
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
#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;

struct Row {
  int level = 0;
  std::string params, board, less;
  std::size_t frames = 0;
  std::string run;
};

std::vector<Row> table() {
  const fs::path file = test_support::source_root() / "tools" / "levels.tsv";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("level\t", 0) == 0) continue;
    std::istringstream fields(line);
    Row r;
    std::string level, frames;
    std::getline(fields, level, '\t');
    std::getline(fields, r.params, '\t');
    std::getline(fields, r.board, '\t');
    std::getline(fields, r.less, '\t');
    std::getline(fields, frames, '\t');
    std::getline(fields, r.run);
    r.level = std::stoi(level);
    r.frames = std::stoul(frames);
    rows.push_back(r);
  }
  return rows;
}

void push_key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  SDL_PushEvent(&e);
}

// The board keys as devmode_reach writes them.
SDL_Keycode board_key(char c) {
  const SDL_Keycode key = dev_mode::key_from_letter(c);
  if (key == 0) throw std::invalid_argument(std::string("no board key ") + c);
  return key;
}

std::vector<SDL_Scancode> held(platformer::Step step) {
  std::vector<SDL_Scancode> keys;
  if (step.move == platformer::Move::LEFT) keys.push_back(SDL_SCANCODE_A);
  if (step.move == platformer::Move::RIGHT) keys.push_back(SDL_SCANCODE_D);
  if (step.jump) keys.push_back(SDL_SCANCODE_W);
  return keys;
}

class LevelReplay : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }
  media::InputOverride input;
};

TEST_P(LevelReplay, FinishesTheLevelWithItsRules) {
  const std::vector<Row> rows = table();
  const Row& row = rows.at(static_cast<std::size_t>(GetParam()) - 1);
  const bool last = row.level == static_cast<int>(rows.size());
  const char* shots = std::getenv("TUMBO_REPLAY_SHOTS");

  game_loop::Loop loop(game_loop::real_scenes(), game_loop::Options{.wait = false});
  // Straight to the level, as reaching the door of the one before does.
  platformer::level = row.level;
  platformer::initialize(loop.width, loop.height);

  const bool program = row.board != "-";
  if (program) push_key(SDLK_TAB);  // polled at the end of the menu's frame
  input.mouse = {800, 500, true};   // Start
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::GAME);
  input.mouse = {0, 0, false};

  if (program) {
    loop.frame();  // the level's first frame, then TAB
    ASSERT_EQ(loop.scene, Scene::DEV);
    for (char c : row.board) {
      push_key(board_key(c));
      loop.frame();
    }
    push_key(SDLK_TAB);
    loop.frame();
    loop.frame();  // TAB: the board is evaluated into the rules
    ASSERT_EQ(loop.scene, Scene::GAME);
  }
  EXPECT_EQ(loop.param, platformer::parse_params(row.params));

  const std::vector<platformer::Step> steps = platformer::parse_steps(row.run);
  ASSERT_EQ(steps.size(), row.frames);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    ASSERT_EQ(platformer::level, row.level) << "the level ended early, in frame " << i;
    ASSERT_EQ(loop.scene, Scene::GAME) << "Tumbo died in frame " << i;
    input.held = held(steps[i]);
    loop.frame();
    if (shots != nullptr && (i % 120 == 0 || i + 1 == steps.size())) {
      const fs::path shot = fs::path(shots) / ("level" + std::to_string(row.level) + "_" +
                                               std::to_string(i) + ".bmp");
      SDL_SaveBMP(loop.canvas(), shot.c_str());
    }
  }
  if (last) {
    // The door of the last level ends the game with the finish screen.
    EXPECT_EQ(platformer::level, row.level);
    EXPECT_EQ(loop.scene, Scene::FINISH);
  } else {
    EXPECT_EQ(platformer::level, row.level + 1);
    EXPECT_EQ(loop.scene, Scene::GAME);
  }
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
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplay, ::testing::ValuesIn(levels()));

}  // namespace
