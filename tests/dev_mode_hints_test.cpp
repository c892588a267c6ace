// The ladder of hints in developer mode: each rung asked for first, the rows
// drawn faint without a block moved, and rung 3 played as the avatar's own
// steps, undone with one Z.
#include <gtest/gtest.h>

#include "dev_fixture.hpp"
#include "dev_mode.hpp"
#include "hints.hpp"
#include "media.hpp"

namespace {

using dev_mode::BlockType;
using dev_test::DevFixture;

class DevHints : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.tree().add_text("Levels/levels.ini",
                            "[level 2]\nname = Two\npar_frames = 9\nneeds = JUMP = 2\n"
                            "not_enough = -\nrule_rows = Jump Equal Num_2\nboard_keys = SDDW^A\n");
    fixture.tree().add_text("Levels/Level2.board",
                            ". . . . . . . . .\nJump* Equal* . . . . . . .\n. . . Num_2\n");
    media::start_display();
    canvas = media::make_surface(1600, 900);
    dev_mode::set_hint_level(2);
    dev_mode::forget_game();
    dev_mode::initialize(1600, 900);
  }
  void TearDown() override { dev_mode::set_hint_level(1); }
  std::vector<std::string> notes() const {
    std::vector<std::string> out;
    for (const auto& line : dev_mode::console.lines()) out.push_back(line.text);
    return out;
  }
  std::string board() const {
    std::string out;
    for (const std::string& row : dev_mode::board_rows(*dev_mode::grid)) out += row + "\n";
    return out + std::to_string(dev_mode::player->x) + "," + std::to_string(dev_mode::player->y);
  }

  DevFixture fixture;
  media::Surface canvas;
};

TEST_F(DevHints, EachRungIsAskedForAndShown) {
  EXPECT_EQ(notes(), std::vector<std::string>{hints::key_note});
  // A key of the player's first, so that Z has the player's board to bring back.
  dev_mode::update(SDLK_d);
  const std::string players = board();
  dev_mode::draw_game(canvas.get());
  const SDL_Rect panel = dev_mode::console_rect(canvas.get());
  // The faint rows stand in the panel, above its foot, left of its middle.
  const auto column = [&] {
    std::vector<Uint32> out;
    for (int y = panel.y + panel.h / 2; y < panel.y + panel.h; ++y) {
      out.push_back(dev_test::pixel(canvas.get(), panel.x + 40, y));
    }
    return out;
  };
  const std::vector<Uint32> before = column();

  EXPECT_EQ(dev_mode::update(SDLK_h), "");  // asks only
  EXPECT_EQ(notes().back(), hints::ask_line(hints::Rung::Needs));
  EXPECT_EQ(dev_mode::update(SDLK_h), "hint");
  const std::vector<std::string> shown = notes();
  EXPECT_EQ(shown[shown.size() - 2], "This level needs JUMP = 2. The defaults will not finish it.");
  EXPECT_EQ(shown.back(), hints::ask_line(hints::Rung::Rows));

  EXPECT_EQ(dev_mode::update(SDLK_h), "hint");
  dev_mode::draw_game(canvas.get());
  EXPECT_EQ(board(), players) << "rung 2 moves nothing";
  EXPECT_GT(dev_mode::hint_rows_height(), 0);
  EXPECT_NE(column(), before);

  EXPECT_EQ(dev_mode::update(SDLK_h), "hint");
  EXPECT_TRUE(dev_mode::hint_playing());
  // From the level's own board, one key every few frames, to the rule.
  int frames = 0;
  while (dev_mode::hint_playing() && frames < 1000) {
    dev_mode::update(0);
    ++frames;
  }
  EXPECT_GE(frames, 6 * 4);
  EXPECT_EQ(dev_mode::processor.eval_silently().repr(), "{'jump': 2}");
  EXPECT_EQ(dev_mode::console.tab_sets_line(), "TAB sets: {'jump': 2}");
  EXPECT_EQ(dev_mode::update(SDLK_h), "");
  EXPECT_EQ(notes().back(), hints::last_rung_note);

  dev_mode::update(SDLK_z);
  EXPECT_EQ(board(), players) << "one Z brings the player's board back";
}

TEST_F(DevHints, AKeyStopsRungThree) {
  for (int i = 0; i < 4; ++i) dev_mode::update(SDLK_h);
  ASSERT_TRUE(dev_mode::hint_playing());
  for (int i = 0; i < 10; ++i) dev_mode::update(0);
  dev_mode::update(SDLK_s);
  EXPECT_FALSE(dev_mode::hint_playing());
  // A crash or a restart starts the ladder again, nothing drawn.
  dev_mode::initialize(1600, 900);
  EXPECT_EQ(dev_mode::hint_rows_height(), 0);
  EXPECT_EQ(dev_mode::update(SDLK_h), "");
  EXPECT_EQ(notes().back(), hints::ask_line(hints::Rung::Needs));
}

TEST_F(DevHints, ALevelWithoutHintsSaysSo) {
  dev_mode::set_hint_level(1);
  dev_mode::forget_game();
  dev_mode::initialize(1600, 900);
  EXPECT_TRUE(notes().empty());
  EXPECT_EQ(dev_mode::update(SDLK_h), "");
  EXPECT_EQ(notes().back(), "This level needs no new rules: no hints");
}

}  // namespace
