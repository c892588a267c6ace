// The main menu: layout, cursor, poll order, drawing and its state between visits.
#include "main_menu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture_tree.hpp"
#include "main.hpp"
#include "misc_fixture.hpp"

namespace {
namespace fs = std::filesystem;
using test_support::FixtureTree;
using test_support::rgb_at;

void expect_rect(const SDL_Rect& r, const SDL_Rect& want) {
  EXPECT_EQ(r.x, want.x);
  EXPECT_EQ(r.y, want.y);
  EXPECT_EQ(r.w, want.w);
  EXPECT_EQ(r.h, want.h);
}

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::add_misc(tree);
    main_menu::load();
    main_menu::initialize(1600, 900);
    media::set_input_override(&input);
  }
  void TearDown() override { media::set_input_override(nullptr); }

  void point(int x, int y, bool left = false) { input.mouse = {x, y, left}; }

  FixtureTree tree;
  media::InputOverride input;
};

TEST_F(MainMenuTest, ButtonsStandSideBySideWithEqualGaps) {
  const main_menu::Layout at = main_menu::button_rects(1600, 900);
  expect_rect(at.help, {318, 450, 320, 160});
  expect_rect(at.start, {640, 450, 320, 160});
  expect_rect(at.quit, {962, 450, 320, 160});
  expect_rect(main_menu::help_button->rect, at.help);
  expect_rect(main_menu::start_button->rect, at.start);
  expect_rect(main_menu::quit_button->rect, at.quit);
}

TEST_F(MainMenuTest, HandOverAnyButtonArrowElsewhere) {
  struct Case {
    const char* name;
    int x, y;
    media::Cursor cursor;
    bool help_grows, start_grows, quit_grows;
  };
  const media::Cursor HAND = media::Cursor::HAND;
  const media::Cursor ARROW = media::Cursor::ARROW;
  const std::vector<Case> cases = {
      {"help, top left", 318, 450, HAND, true, false, false},
      {"help, bottom right", 637, 609, HAND, true, false, false},
      {"gap left of start", 638, 500, ARROW, false, false, false},
      {"gap right of start", 961, 500, ARROW, false, false, false},
      {"start", 640, 450, HAND, false, true, false},
      {"quit, bottom right", 1281, 609, HAND, false, false, true},
      {"below start", 800, 610, ARROW, false, false, false},
      {"top left of the window", 0, 0, ARROW, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_menu::initialize(1600, 900);
    point(c.x, c.y);
    EXPECT_EQ(main_menu::update(nullptr), "");
    EXPECT_EQ(media::current_cursor(), c.cursor);
    EXPECT_EQ(main_menu::help_button->scale > 1, c.help_grows);
    EXPECT_EQ(main_menu::start_button->scale > 1, c.start_grows);
    EXPECT_EQ(main_menu::quit_button->scale > 1, c.quit_grows);
  }
}

TEST_F(MainMenuTest, PollsStartHelpQuitAndStopsAtThePress) {
  struct Case {
    const char* name;
    int x, y;
    std::string word;
    // Scales after one frame from 1.1 each: stepped down, stepped up or untouched.
    double start, help, quit;
  };
  const double down = 1.1 - 0.02, up = 1.1 + 0.02, kept = 1.1;
  const std::vector<Case> cases = {
      {"start", 800, 500, "play", up, kept, kept},
      {"help", 478, 500, "help", down, up, kept},
      {"quit", 1122, 500, "quit", down, down, up},
      {"in a gap", 639, 500, "", down, down, down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main_menu::start_button->scale = 1.1;
    main_menu::help_button->scale = 1.1;
    main_menu::quit_button->scale = 1.1;
    point(c.x, c.y, true);
    EXPECT_EQ(main_menu::update(nullptr), c.word);
    EXPECT_DOUBLE_EQ(main_menu::start_button->scale, c.start);
    EXPECT_DOUBLE_EQ(main_menu::help_button->scale, c.help);
    EXPECT_DOUBLE_EQ(main_menu::quit_button->scale, c.quit);
  }
}

TEST_F(MainMenuTest, DrawsBackgroundLogoAndButtonsInOrder) {
  // Help shrinking from full size, Start just grown, Quit full size: the side
  // buttons are drawn over Start's edges.
  main_menu::help_button->scale = 1.18;   // columns 289..665
  main_menu::start_button->scale = 1.02;  // columns 636..961
  main_menu::quit_button->scale = 1.2;    // columns 930..1313
  media::Surface win = test_support::canvas();
  main_menu::draw(win.get());
  struct Probe {
    const char* name;
    int x, y;
    Uint32 colour;
  };
  const std::vector<Probe> probes = {
      {"background", 0, 0, test_support::kMenuBackground},
      {"background right of the logo", 1560, 894, test_support::kMenuBackground},
      {"background below the logo", 1360, 895, test_support::kMenuBackground},
      {"background left of the logo", 1359, 695, test_support::kMenuBackground},
      {"logo top left", 1360, 695, test_support::kLogo},
      {"logo bottom right", 1559, 894, test_support::kLogo},
      {"help over start", 665, 500, test_support::kHelpButton},
      {"start past help", 666, 500, test_support::kStartButton},
      {"quit over start", 930, 500, test_support::kQuitButton},
      {"start before quit", 929, 500, test_support::kStartButton},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(rgb_at(win.get(), p.x, p.y), p.colour);
  }
}

// A controller's presses, handed as key codes, steer a highlight over the buttons.
TEST_F(MainMenuTest, TheDpadMovesAHighlightThatAPresses) {
  constexpr int none = -1;
  struct Step {
    const char* name;
    SDL_Keycode pad_key;
    int pointer_x;
    int highlighted;
    std::string word;
  };
  const std::vector<Step> steps = {
      {"the first press only shows it", SDLK_SPACE, 10, main_menu::highlight_start, ""},
      {"left", SDLK_LEFT, 10, main_menu::highlight_help, ""},
      {"no further than Help", SDLK_LEFT, 10, main_menu::highlight_help, ""},
      {"right", SDLK_RIGHT, 10, main_menu::highlight_start, ""},
      {"other keys do nothing", SDLK_UP, 10, main_menu::highlight_start, ""},
      {"A presses it", SDLK_SPACE, 10, main_menu::highlight_start, "play"},
      {"the pointer moves: gone", 0, 11, none, ""},
      {"the first press shows it again", SDLK_RIGHT, 11, main_menu::highlight_start, ""},
      {"right", SDLK_RIGHT, 11, main_menu::highlight_quit, ""},
      {"no further than Quit", SDLK_RIGHT, 11, main_menu::highlight_quit, ""},
      {"A presses Quit", SDLK_SPACE, 11, main_menu::highlight_quit, "quit"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    point(s.pointer_x, 10);
    EXPECT_EQ(main_menu::update(nullptr, s.pad_key), s.word);
    EXPECT_EQ(main_menu::highlighted.value_or(none), s.highlighted);
  }
}

TEST_F(MainMenuTest, AHighlightedButtonLooksHovered) {
  const auto after_ten_frames = [](SDL_Keycode first_pad_key) {
    main_menu::initialize(1600, 900);
    main_menu::update(nullptr, first_pad_key);
    for (int i = 0; i < 10; ++i) main_menu::update(nullptr);
    media::Surface win = test_support::canvas();
    main_menu::draw(win.get());
    return win;
  };
  point(800, 500);  // on Start
  const media::Surface hovered = after_ten_frames(0);
  point(10, 10);
  const media::Surface highlighted = after_ten_frames(SDLK_SPACE);
  EXPECT_DOUBLE_EQ(main_menu::start_button->scale, 1.2);
  int differing = 0;
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1600; ++x) {
      differing += rgb_at(hovered.get(), x, y) != rgb_at(highlighted.get(), x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(MainMenuLoad, MissingPictureIsNamed) {
  test_support::expect_each_missing_picture_named(
      {"main_screen.png", "help_button.png", "start_button.png", "quit_button.png",
       "studio_logo.png"},
      main_menu::load);
}

TEST(MainMenuSession, ButtonsKeepTheirScaleWhileHelpRunsAndStartSetsTheArrow) {
  FixtureTree tree;
  tree.add_loop_files();
  test_support::add_misc(tree);
  media::InputOverride input;
  media::set_input_override(&input);
  game_loop::Loop loop(test_support::menus_only(), game_loop::Options{false});

  input.mouse = {478, 500, false};
  for (int i = 0; i < 4; ++i) loop.frame();
  input.mouse.left = true;
  loop.frame();  // the fifth hover frame presses Help
  EXPECT_EQ(loop.scene, Scene::HELPER);
  EXPECT_DOUBLE_EQ(main_menu::help_button->scale, 1.1);

  input.mouse = {1550, 50, false};
  for (int i = 0; i < 30; ++i) loop.frame();
  EXPECT_DOUBLE_EQ(main_menu::help_button->scale, 1.1);
  input.mouse.left = true;
  loop.frame();
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_EQ(media::music_file().filename(), "AmbientMenu.wav");

  // Back on the menu the Help button shrinks on from where it stood.
  input.mouse = {800, 800, false};  // below every button
  loop.frame();
  EXPECT_DOUBLE_EQ(main_menu::help_button->scale, 1.08);
  EXPECT_EQ(media::current_cursor(), media::Cursor::ARROW);

  input.mouse = {800, 500, true};
  loop.frame();
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(media::current_cursor(), media::Cursor::ARROW);
  EXPECT_EQ(media::music_file().filename(), "AmbientPlatformer.mp3");
  media::set_input_override(nullptr);
}

}  // namespace
