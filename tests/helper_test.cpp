// The help slideshow: paging and sliding, the counter, the exit button, drawing
// and the state kept between visits.
#include "helper.hpp"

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

struct Pos {
  int x = 0;
};

struct Hold {
  bool right, left;
  int frames;
};
constexpr Hold kRight{true, false, 1};
Hold right(int n) { return {true, false, n}; }
Hold left(int n) { return {false, true, n}; }
Hold both(int n) { return {true, true, n}; }
Hold none(int n) { return {false, false, n}; }

TEST(SlideSteps, PagesAndSlidesFortyPixelsAFrame) {
  struct Case {
    const char* name;
    int start_index;
    std::vector<Hold> holds;
    int index, last;
    std::vector<int> xs;
  };
  const std::vector<Case> cases = {
      {"a change takes its first step at once", 0, {kRight}, 1, 0, {-40, 1560, 0, 0}},
      {"forward ends after 40 frames", 0, {kRight, none(39)}, 1, 0, {-1600, 0, 0, 0}},
      {"one frame short of the end", 0, {kRight, none(38)}, 1, 0, {-1560, 40, 0, 0}},
      {"back from slide 2", 1, {left(1)}, 0, 1, {-1560, 40, 0, 0}},
      {"back ends after 40 frames", 1, {left(40)}, 0, 1, {0, 1600, 0, 0}},
      {"an arrow during a change does nothing", 0, {kRight, left(10)}, 1, 0, {-440, 1160, 0, 0}},
      {"a held arrow pages on after the change", 0, {right(41)}, 2, 1, {-1600, -40, 1560, 0}},
      {"holding right stops at slide 4", 0, {right(200)}, 3, 2, {-1600, -1600, -1600, 0}},
      {"right on slide 4 does nothing", 3, {right(5)}, 3, 0, {0, 0, 0, 0}},
      {"left on slide 1 does nothing", 0, {left(5)}, 0, 0, {0, 0, 0, 0}},
      {"both arrows: right wins", 1, {both(1)}, 2, 1, {0, -40, 1560, 0}},
      {"both arrows on slide 4: left takes over", 3, {both(1)}, 2, 3, {0, 0, -1560, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pos> slides(4);
    int index = c.start_index;
    int last = 0;
    for (const Hold& h : c.holds) {
      for (int i = 0; i < h.frames; ++i)
        helper::step_slides(slides, index, last, h.right, h.left, 1600);
    }
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(last, c.last);
    std::vector<int> xs;
    for (const Pos& p : slides) xs.push_back(p.x);
    EXPECT_EQ(xs, c.xs);
  }
}

TEST(SlideSteps, MovingSlidesStayOneWindowApart) {
  for (int width : {1600, 1010}) {
    SCOPED_TRACE(width);
    std::vector<Pos> slides(4);
    int index = 0;
    int last = 0;
    helper::step_slides(slides, index, last, true, false, width);
    while (slides[index].x != 0) {
      EXPECT_EQ(slides[index].x - slides[last].x, width);
      helper::step_slides(slides, index, last, false, false, width);
    }
    EXPECT_EQ(slides[last].x, -width);
  }
}

class HelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::add_misc(tree);
    helper::load();
    helper::initialize(1600, 900);
    media::set_input_override(&input);
  }
  void TearDown() override { media::set_input_override(nullptr); }

  std::string frame(std::vector<SDL_Scancode> held = {}) {
    input.held = std::move(held);
    std::string word = helper::update(win.get());
    helper::draw(win.get());
    return word;
  }

  FixtureTree tree;
  media::InputOverride input;
  media::Surface win = test_support::canvas();
};

TEST_F(HelperTest, ExitButtonInTheTopRightCorner) {
  const SDL_Rect r = helper::exit_button->rect;
  EXPECT_EQ(r.x, 1510);
  EXPECT_EQ(r.y, 10);
  EXPECT_EQ(r.w, 80);
  EXPECT_EQ(r.h, 80);
  struct Case {
    int x, y;
    bool left;
    media::Cursor cursor;
    std::string word;
  };
  const std::vector<Case> cases = {
      {1510, 10, false, media::Cursor::HAND, ""},
      {1589, 89, true, media::Cursor::HAND, "exit"},
      {1590, 50, true, media::Cursor::ARROW, ""},
      {800, 450, true, media::Cursor::ARROW, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    input.mouse = {c.x, c.y, c.left};
    EXPECT_EQ(frame(), c.word);
    EXPECT_EQ(media::current_cursor(), c.cursor);
  }
}

TEST_F(HelperTest, CounterShowsTheNewSlideFromTheFirstFrame) {
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(helper::slide_position, "1/4");
  frame({SDL_SCANCODE_RIGHT});
  EXPECT_EQ(helper::slide_position, "2/4");
  // Drawn in white over the slides at (20, 10).
  const media::Surface& text = helper::slide_position_text;
  int white = 0;
  for (int y = 10; y < 10 + text->h; ++y) {
    for (int x = 20; x < 20 + text->w; ++x) white += rgb_at(win.get(), x, y) == 0xFFFFFF;
  }
  EXPECT_GT(white, 0);
  EXPECT_NE(rgb_at(win.get(), 19, 30), 0xFFFFFFu);
}

TEST_F(HelperTest, DrawsBothSlidesDuringAChangeAndTheButtonOnTop) {
  struct Probe {
    int x, y;
    Uint32 colour;
  };
  struct Case {
    const char* name;
    std::vector<SDL_Scancode> held;
    int frames;
    std::vector<Probe> probes;
  };
  using test_support::kSlides;
  const std::vector<Case> cases = {
      {"at rest",
       {},
       1,
       {{0, 450, kSlides[0]}, {1599, 899, kSlides[0]}, {1510, 10, test_support::kExitButton}}},
      {"first step forward",
       {SDL_SCANCODE_RIGHT},
       1,
       {{1559, 450, kSlides[0]}, {1560, 450, kSlides[1]}, {1589, 89, test_support::kExitButton}}},
      {"halfway", {}, 19, {{799, 450, kSlides[0]}, {800, 450, kSlides[1]}}},
      {"arrived", {}, 20, {{0, 450, kSlides[1]}, {1599, 450, kSlides[1]}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.frames; ++i) frame(c.held);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_EQ(rgb_at(win.get(), p.x, p.y), p.colour);
    }
  }
}

TEST(HelperLoad, MissingPictureIsNamed) {
  test_support::expect_each_missing_picture_named(
      {"X.png", "help_screen.png", "help_screen2.png", "help_screen3.png", "help_screen4.png"},
      helper::load);
}

TEST(HelperLoad, CounterStillRendersAfterARestartOfTheMedia) {
  // A font from before a shutdown must not be closed again, nor close its successor.
  FixtureTree tree;
  test_support::add_misc(tree);
  helper::load();
  media::shutdown_all();
  helper::load();
  helper::initialize(1600, 900);
  media::Surface win = test_support::canvas();
  EXPECT_EQ(helper::update(win.get()), "");
  EXPECT_GT(helper::slide_position_text->w, 0);
  media::shutdown_all();
}

TEST(HelperSession, ASlideChangeGoesOnAfterAVisitToTheMenu) {
  FixtureTree tree;
  tree.add_loop_files();
  test_support::add_misc(tree);
  media::InputOverride input;
  media::set_input_override(&input);
  game_loop::Loop loop(test_support::menus_only(), game_loop::Options{false});
  input.mouse = {478, 500, true};
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::HELPER);

  input.mouse = {800, 450, false};
  input.held = {SDL_SCANCODE_RIGHT};
  loop.frame();
  input.held = {};
  for (int i = 0; i < 9; ++i) loop.frame();
  ASSERT_EQ(helper::slides[1].x, 1200);

  input.mouse = {1550, 50, true};
  loop.frame();  // the exit frame still slides
  ASSERT_EQ(loop.scene, Scene::MAIN_MENU);
  input.mouse = {800, 800, false};
  for (int i = 0; i < 5; ++i) loop.frame();
  EXPECT_EQ(helper::slides[1].x, 1160);

  input.mouse = {478, 500, true};
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::HELPER);
  input.mouse = {800, 450, false};
  loop.frame();
  EXPECT_EQ(helper::slide_index, 1);
  EXPECT_EQ(helper::slides[1].x, 1120);
  EXPECT_EQ(helper::slides[0].x, -480);
  EXPECT_EQ(helper::slide_position, "2/4");
  EXPECT_EQ(media::music_file().filename(), "AmbientMenu.wav");
  media::set_input_override(nullptr);
}

}  // namespace
