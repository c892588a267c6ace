// Developer mode's console panel on a surface beside the board, with fixture
// pictures of known colours and the bundled face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_fixture.hpp"
#include "dev_mode.hpp"
#include "media.hpp"
#include "pixel_compare.hpp"

namespace {

using dev_mode::Console;

class DevConsoleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    media::start_display();
    dev_mode::memory = {};
    dev_mode::console = {};
    canvas = media::make_surface(1600, 900);
    dev_mode::initialize(1600, 900);
  }
  std::string press(SDL_Keycode k) { return dev_mode::update(k); }
  void draw() { dev_mode::draw_game(canvas.get()); }
  // Whether the panel's row band from y to y + h holds any pixel of text.
  bool has_text(int y, int h) {
    const SDL_Rect r = dev_mode::console_rect(canvas.get());
    const Uint32 face = dev_test::pixel(canvas.get(), r.x + 6, r.y + 6);
    for (int py = y; py < y + h; ++py) {
      for (int px = r.x + 6; px < r.x + r.w - 6; ++px) {
        if (dev_test::pixel(canvas.get(), px, py) != face) return true;
      }
    }
    return false;
  }

  dev_test::DevFixture fixture;
  media::Surface canvas;
};

TEST_F(DevConsoleScene, StandsRightOfTheBoardUnderTheInstructions) {
  draw();
  const SDL_Rect r = dev_mode::console_rect(canvas.get());
  const int board_right = 80 + 9 * 128;
  EXPECT_GT(r.x, board_right);
  EXPECT_GT(r.y, dev_mode::text_offset + dev_mode::instructions_text->h);
  EXPECT_LE(r.x + r.w, 1600 - 10);
  EXPECT_EQ(r.y + r.h, dev_mode::board_origin(canvas.get()).y + 6 * 128) << "as low as the board";
  constexpr Uint32 background = 0xFF2C2F3F;
  EXPECT_EQ(dev_test::pixel(canvas.get(), r.x - 1, r.y + 50), background);
  EXPECT_EQ(dev_test::pixel(canvas.get(), r.x, r.y + 50), 0xFF4C526Eu) << "its edge";
  EXPECT_EQ(dev_test::pixel(canvas.get(), r.x + 6, r.y + 50), 0xFF141220u) << "its face";
  EXPECT_EQ(dev_test::pixel(canvas.get(), r.x + r.w, r.y + 50), background);
}

TEST_F(DevConsoleScene, ShowsTheTraceOfEExactlyAsPrinted) {
  draw();
  const SDL_Rect r = dev_mode::console_rect(canvas.get());
  const int log_band = r.y + 40;  // under the title, the log's first rows
  EXPECT_FALSE(has_text(log_band, 40)) << "no evaluation yet";

  ::testing::internal::CaptureStdout();
  press(SDLK_e);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "Executed: False : []\n---\n{}\n");
  // The trace as printed, then the reasons in words, which only the panel shows.
  std::string held;
  std::vector<std::string> notes;
  for (const Console::Line& l : dev_mode::console.lines()) {
    if (l.kind == Console::Kind::Note) {
      notes.push_back(l.text);
    } else {
      EXPECT_TRUE(notes.empty()) << "a reason before the trace's end: " << l.text;
      held += l.text + "\n";
    }
  }
  EXPECT_EQ(held, printed);
  EXPECT_EQ(notes, dev_mode::idle_reasons(*dev_mode::grid));
  EXPECT_EQ(notes.front(), "row 2: the condition is empty; it goes right of the IF");
  draw();
  EXPECT_TRUE(has_text(log_band, 40));
}

// The panel kept from frame to frame shows what painting it afresh would, in
// the canvas's format and the window's, before and after its text changes.
TEST_F(DevConsoleScene, TheKeptPanelEqualsOnePaintedAfresh) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    media::Surface kept(SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, format));
    media::Surface fresh(SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, format));
    for (SDL_Keycode key : {SDLK_UNKNOWN, SDLK_e, SDLK_d, SDLK_r, SDLK_e}) {
      SCOPED_TRACE(key);
      press(key);
      test_support::paint_busy(kept.get());
      test_support::paint_busy(fresh.get());
      dev_mode::draw_console(kept.get());
      dev_mode::draw_console(kept.get());  // from the kept panel
      dev_mode::draw_console_directly(fresh.get());
      EXPECT_EQ(test_support::differing_pixels(kept.get(), fresh.get()), 0);
    }
  }
}

TEST_F(DevConsoleScene, ThePictureIsMadeAgainOnlyWhenItsTextChanges) {
  draw();
  const int made = dev_mode::console_pictures_made();
  struct Step {
    const char* what;
    SDL_Keycode key;
    bool again;
  };
  const Step steps[] = {
      {"a frame without a key", 0, false},
      {"a walk that leaves the rules as they are", SDLK_d, false},
      {"an unbound key", SDLK_x, false},
      {"E", SDLK_e, true},
      {"undo", SDLK_z, false},  // TAB sets stays {}
      {"R without a TAB", SDLK_r, true},
      {"R again says nothing new", SDLK_r, false},
      {"TAB", SDLK_TAB, false},  // the loop evaluates; nothing here
  };
  int expected = made;
  for (const Step& s : steps) {
    press(s.key);
    draw();
    draw();
    if (s.again) ++expected;
    EXPECT_EQ(dev_mode::console_pictures_made(), expected) << s.what;
  }
}

TEST_F(DevConsoleScene, TabSetsFollowsTheBoardAndActiveTheLoop) {
  // Num_1 Equal Num_1 right of the If, Jump Equal Num_2 below it.
  for (char c : std::string("DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW")) {
    press(dev_mode::key_from_letter(c));
  }
  EXPECT_EQ(dev_mode::console.tab_sets_line(), "TAB sets: {'jump': 2}");
  EXPECT_EQ(dev_mode::console.active_line(), "Active: {}");
  press(SDLK_z);
  EXPECT_EQ(dev_mode::console.tab_sets_line(), "TAB sets: {}");
  ParamMap jump;
  jump.set("jump", 2);
  dev_mode::set_active(jump);
  EXPECT_EQ(dev_mode::console.active_line(), "Active: {'jump': 2}");
}

TEST_F(DevConsoleScene, WrappedRowsFitThePanel) {
  const SDL_Rect r = dev_mode::console_rect(canvas.get());
  media::Font font = media::open_font("Arial Black", 16);
  const int width = r.w - 24;
  const dev_mode::Fits fits = [&](std::string_view s) {
    return media::text_width(font.get(), std::string(s)) <= width;
  };
  const std::string line = "Executed: True : ['Jump', 'Equal', 'Num_2', 'Minus', 'Num_1']";
  const std::vector<std::string> rows = dev_mode::wrap_text(line, fits);
  EXPECT_GE(rows.size(), 2u);
  for (const std::string& row : rows) {
    media::Surface s = media::render_text(font.get(), row, {255, 255, 255, 255});
    EXPECT_LE(s->w, width) << row;
  }
}

}  // namespace
