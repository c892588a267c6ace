// The finish screen: its picture and the run's lines, and the keys and clicks
// that take it back to the menu, through the loop.
#include "finish.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events.hpp"
#include "fixture_tree.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "misc_fixture.hpp"

namespace {
using test_support::FixtureTree;

TEST(Finish, DrawsItsPictureAndTheRunsLines) {
  FixtureTree tree;
  test_support::add_misc(tree);
  finish::load();
  finish::initialize(1600, 900);
  finish::enter({5, {2, 60 * 90}});
  media::Surface win = test_support::canvas();
  finish::draw(win.get());
  EXPECT_EQ(test_support::rgb_at(win.get(), 0, 0), test_support::kFinish);
  EXPECT_EQ(test_support::rgb_at(win.get(), 1599, 899), test_support::kFinish);
  const std::array<SDL_Rect, 4> at = finish::line_rects();
  for (std::size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE(finish::lines(finish::result)[i]);
    const SDL_Rect& r = at[i];
    EXPECT_GT(r.w, 0);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, 1600);
    int ink = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        ink += test_support::rgb_at(win.get(), x, y) != test_support::kFinish ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 100);
    if (i > 0) {
      EXPECT_GE(r.y, at[i - 1].y + at[i - 1].h) << "lines overlap";
    }
  }
  // The title and the way back stand centred.
  EXPECT_LE(std::abs(at[0].x * 2 + at[0].w - 1600), 1);
  EXPECT_LE(std::abs(at[3].x * 2 + at[3].w - 1600), 1);
}

TEST(Finish, MissingPictureIsNamed) {
  test_support::expect_each_missing_picture_named({"finish_screen.png"},
                                                  [] { finish::initialize(1600, 900); });
}

using test_support::push_key;

// The real finish screen and menu in the loop, behind a one-level game whose
// door is reached on F1.
class FinishSession : public testing::Test {
 protected:
  void SetUp() override {
    tree.add_loop_files();
    test_support::add_misc(tree);
    media::set_input_override(&input);
    game_loop::Scenes s = test_support::menus_only();
    s.game.update = [](SDL_Surface*, SDL_Keycode key, const ParamMap&, int) {
      return std::string(key == SDLK_F1 ? "next" : "");
    };
    s.last_level = [] { return 1; };
    loop.emplace(std::move(s), game_loop::Options{false});
  }
  void TearDown() override { media::set_input_override(nullptr); }

  void start() {
    input.mouse = {800, 500, true};  // Start
    loop->frame();
    input.mouse = {0, 0, false};
    ASSERT_EQ(loop->scene, Scene::GAME);
  }
  // Through the door; `with` is a key polled in the frame of the door.
  void reach_finish(SDL_Keycode with = 0) {
    push_key(SDLK_F1);
    loop->frame();
    if (with != 0) push_key(with);
    loop->frame();
    ASSERT_EQ(loop->scene, Scene::FINISH);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) loop->frame();
  }

  FixtureTree tree;
  media::InputOverride input;
  std::optional<game_loop::Loop> loop;
};

TEST_F(FinishSession, SpaceOrAClickGoesBackToTheMenuWithItsTheme) {
  const SDL_Rect start_button = main_menu::button_rects(1600, 900).start;
  const SDL_Point on_start{start_button.x + start_button.w / 2,
                           start_button.y + start_button.h / 2};
  struct Case {
    const char* name;
    SDL_Keycode with_the_door;                // a key-down polled as the door is reached
    bool held_from_the_game;                  // the left button down since before
    std::vector<SDL_Keycode> keys;            // after the first moments, one per frame pair
    std::vector<media::MouseState> clicking;  // then the pointer, one per frame
    bool back_to_the_menu;
  };
  const std::vector<Case> cases = {
      {"SPACE", 0, false, {SDLK_SPACE}, {}, true},
      {"SPACE that made the last jump", SDLK_SPACE, false, {}, {}, false},
      {"other keys", 0, false, {SDLK_a, SDLK_r, SDLK_e, SDLK_TAB, SDLK_RETURN}, {}, false},
      {"a click, on the spot where Start will be",
       0,
       false,
       {},
       {{on_start.x, on_start.y, true},
        {on_start.x, on_start.y, true},
        {on_start.x, on_start.y, false}},
       true},
      {"a button held from before, let go", 0, true, {}, {{on_start.x, on_start.y, false}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    loop->param.set("jump", 2);
    input.mouse = {on_start.x, on_start.y, c.held_from_the_game};
    reach_finish(c.with_the_door);
    EXPECT_EQ(media::music_file().filename(), "AmbientPlatformer.mp3");
    frames(finish::Leave::guard_frames + 2);
    for (SDL_Keycode k : c.keys) {
      push_key(k);
      frames(2);
    }
    for (const media::MouseState& m : c.clicking) {
      input.mouse = m;
      loop->frame();
    }
    ASSERT_EQ(loop->scene == Scene::MAIN_MENU, c.back_to_the_menu);
    if (!c.back_to_the_menu) {
      EXPECT_EQ(loop->scene, Scene::FINISH);
      push_key(SDLK_SPACE);
      frames(2);
      ASSERT_EQ(loop->scene, Scene::MAIN_MENU);
    }
    EXPECT_EQ(media::music_file().filename(), "AmbientMenu.wav");
    EXPECT_DOUBLE_EQ(media::music_volume(), 0.2);
    EXPECT_TRUE(loop->param.empty());
    // The pointer rests on Start with the button up: the menu waits for a press.
    input.mouse = {on_start.x, on_start.y, false};
    frames(10);
    EXPECT_EQ(loop->scene, Scene::MAIN_MENU);
  }
}

}  // namespace
