// The crash screen: its ticker, SPACE, and the reset on every entry.
#include "bsod.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events.hpp"
#include "fixture_tree.hpp"
#include "main.hpp"
#include "misc_fixture.hpp"

namespace {
using test_support::FixtureTree;

TEST(Bsod, EndsAfter300FramesOrOnSpace) {
  struct Case {
    int ticker;
    SDL_Keycode key;
    std::string word;
  };
  const std::vector<Case> cases = {
      {0, 0, ""},           {299, 0, ""},    {300, 0, "exit"},  {0, SDLK_SPACE, "exit"},
      {0, SDLK_ESCAPE, ""}, {0, SDLK_a, ""}, {5000, 0, "exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ticker " << c.ticker << " key " << c.key);
    bsod::ticker = c.ticker;
    EXPECT_EQ(bsod::update(c.key), c.word);
    EXPECT_EQ(bsod::ticker, c.ticker + 1);
  }
}

TEST(Bsod, DrawsItsPictureOverTheWholeWindow) {
  FixtureTree tree;
  test_support::add_misc(tree);
  bsod::initialize(1600, 900);
  media::Surface win = test_support::canvas();
  bsod::draw(win.get());
  EXPECT_EQ(test_support::rgb_at(win.get(), 0, 0), test_support::kCrash);
  EXPECT_EQ(test_support::rgb_at(win.get(), 1599, 899), test_support::kCrash);
}

TEST(Bsod, MissingPictureIsNamed) {
  FixtureTree tree;
  try {
    bsod::initialize(1600, 900);
    ADD_FAILURE() << "initialised without its picture";
  } catch (const media::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("bluescreen_unknown.png"), std::string::npos);
  }
}

using test_support::push_key;

// The real crash screen in the loop, behind a game that dies on F1.
class BsodSession : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.add_loop_files();
    test_support::add_misc(tree);
    media::set_input_override(&input);
    game_loop::Scenes s = test_support::menus_only();
    s.game.initialize = [this](int, int) { ++game_starts; };
    s.game.update = [](SDL_Surface*, SDL_Keycode key, const ParamMap&, int) {
      return std::string(key == SDLK_F1 ? "bsod" : "");
    };
    const game_loop::SceneOps& real = s.bsod;
    s.bsod.draw = [this, draw = real.draw](SDL_Surface* w) {
      ++crash_frames;
      draw(w);
    };
    loop.emplace(std::move(s), game_loop::Options{false});
    input.mouse = {800, 500, true};  // Start
    loop->frame();
    input.mouse = {0, 0, false};
  }
  void TearDown() override { media::set_input_override(nullptr); }

  FixtureTree tree;
  media::InputOverride input;
  std::optional<game_loop::Loop> loop;
  int crash_frames = 0;
  int game_starts = 0;
};

TEST_F(BsodSession, ShownFor301FramesOrOneWithSpace) {
  struct Case {
    const char* name;
    bool space_down_at_death;  // a key-down polled with the death
    bool space_held;           // held since before, no new key-down
    int frames;
  };
  const std::vector<Case> cases = {
      {"no key", false, false, 301},
      {"SPACE pressed with the death", true, false, 1},
      {"SPACE held from before", false, true, 301},
      {"a second death shows it in full again", false, false, 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.held.clear();
    if (c.space_held) input.held = {SDL_SCANCODE_SPACE};
    push_key(SDLK_F1);
    loop->frame();  // polls F1
    ASSERT_EQ(loop->scene, Scene::GAME);
    if (c.space_down_at_death) push_key(SDLK_SPACE);
    loop->frame();  // the game dies on F1; this frame's poll may see SPACE
    ASSERT_EQ(loop->scene, Scene::BSOD);
    const int starts = game_starts;
    crash_frames = 0;
    for (int i = 0; i < 400 && loop->scene == Scene::BSOD; ++i) loop->frame();
    EXPECT_EQ(crash_frames, c.frames);
    EXPECT_EQ(loop->scene, Scene::GAME);
    EXPECT_EQ(game_starts, starts + 1);
  }
}

}  // namespace
