// The settings scene through the real loop, the real scenes and the shipped
// files, with a config folder of the test's own: where it opens and goes
// back to, each setting heard, seen and kept across a restart of the
// program, and keys bound, refused and shown on the help slides.
#include "settings_scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls.hpp"
#include "events.hpp"
#include "fixture_tree.hpp"
#include "helper.hpp"
#include "location_helper.hpp"
#include "loop_play.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "platformer.hpp"

namespace {
namespace fs = std::filesystem;

using game_loop::Loop;
using settings::Action;

constexpr int jump_row = settings_menu::first_key_row + static_cast<int>(Action::GameJump);

class SettingsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    media::set_input_override(&input);
    media::record_sounds(true);
  }
  void TearDown() override {
    media::record_sounds(false);
    media::sound_log().clear();
    media::set_input_override(nullptr);
    // The next test starts from the defaults, as a game without a file does.
    media::set_volume_scales(1.0, 1.0);
    media::set_bindings(settings::Settings());
  }

  std::unique_ptr<Loop> launch() {
    return std::make_unique<Loop>(game_loop::real_scenes(), game_loop::Options{false}, std::nullopt,
                                  dirs);
  }
  // A key-down polled at the end of one frame, read by the scene in the next.
  void tap(Loop& loop, SDL_Keycode code) {
    test_support::push_key(code);
    loop.frame();
    loop.frame();
  }
  void click(Loop& loop, const SDL_Rect& r, int x = -1) {
    input.mouse = {x < 0 ? r.x + r.w / 2 : x, r.y + r.h / 2, false};
    loop.frame();  // the pointer comes to rest before the press
    input.mouse.left = true;
    loop.frame();
    input.mouse.left = false;
    loop.frame();
  }
  void open_from_menu(Loop& loop) {
    loop.frame();
    click(loop, main_menu::player_rects(loop.width, loop.height).settings);
    ASSERT_EQ(loop.scene, Scene::SETTINGS);
  }
  // Down to `row` from the first, and Enter.
  void choose(Loop& loop, int row) {
    while (settings_scene::menu.focus() < row) tap(loop, SDLK_DOWN);
    while (settings_scene::menu.focus() > row) tap(loop, SDLK_UP);
    tap(loop, SDLK_RETURN);
  }
  void rebind(Loop& loop, int row, SDL_Keycode key) {
    choose(loop, row);
    ASSERT_TRUE(settings_scene::menu.waiting().has_value());
    tap(loop, key);
  }
  // Starts the game from the menu, lets Tumbo land, holds `key` a while:
  // whether he left the ground.
  bool jumps_on(Loop& loop, SDL_Scancode key) {
    EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
    input.mouse = {800, 500, true};  // Start
    loop.frame();
    input.mouse = {0, 0, false};
    EXPECT_EQ(loop.scene, Scene::GAME);
    return test_support::rises(loop, input, key);
  }
  Uint32 pixel(Loop& loop, int x, int y) { return media::pixel(loop.canvas(), x, y) & 0xFFFFFF; }

  test_support::TempDir home;  // the game's own files are the shipped ones
  game_loop::PlayerDirs dirs{home.path() / "config", home.path() / "data"};
  media::InputOverride input;
};

TEST_F(SettingsScene, OpensFromTheMenuAndThePauseAndGoesBackThere) {
  auto loop = launch();
  open_from_menu(*loop);
  tap(*loop, SDLK_BACKSPACE);
  EXPECT_EQ(loop->scene, Scene::MAIN_MENU);
  open_from_menu(*loop);
  click(*loop, settings_scene::row_rect(settings_menu::back_row));
  EXPECT_EQ(loop->scene, Scene::MAIN_MENU);

  for (const Scene paused : {Scene::GAME, Scene::DEV}) {
    SCOPED_TRACE(paused == Scene::GAME ? "the game" : "developer mode");
    if (loop->scene == Scene::MAIN_MENU) {
      input.mouse = {800, 500, true};  // Start
      loop->frame();
      input.mouse = {0, 0, false};
    }
    if (paused == Scene::DEV) tap(*loop, SDLK_TAB);
    ASSERT_EQ(loop->scene, paused);
    tap(*loop, SDLK_p);
    ASSERT_EQ(loop->scene, Scene::PAUSE);
    for (int i = 0; i < 3; ++i) tap(*loop, SDLK_DOWN);
    ASSERT_STREQ(pause_scene::entries[static_cast<std::size_t>(pause_scene::focus)], "Settings");
    tap(*loop, SDLK_RETURN);
    ASSERT_EQ(loop->scene, Scene::SETTINGS);
    click(*loop, settings_scene::row_rect(settings_menu::back_row));
    EXPECT_EQ(loop->scene, Scene::PAUSE);
    tap(*loop, SDLK_p);
    EXPECT_EQ(loop->scene, paused);
  }
}

TEST_F(SettingsScene, EverySettingRoundTripsThroughAFreshConfigDir) {
  settings::Settings made;
  {
    auto loop = launch();
    open_from_menu(*loop);
    tap(*loop, SDLK_LEFT);  // music 90 %
    tap(*loop, SDLK_LEFT);  // 80 %
    const SDL_Rect bar = settings_scene::slider_rect(1);
    click(*loop, bar, bar.x + bar.w * 3 / 10);  // effects 30 %
    choose(*loop, 2);                           // mute
    choose(*loop, 3);                           // full screen
    EXPECT_TRUE(loop->fullscreen()) << "at once";
    rebind(*loop, jump_row, SDLK_k);
    rebind(*loop, settings_menu::first_key_row + static_cast<int>(Action::DevRedo), SDLK_RSHIFT);
    made = loop->settings();
    EXPECT_EQ(made.music_volume, 80);
    EXPECT_EQ(made.effects_volume, 30);
    EXPECT_TRUE(made.mute);
    EXPECT_TRUE(made.fullscreen);
    EXPECT_EQ(made.keys_of(Action::GameJump), settings::KeyList{"K"});
    EXPECT_EQ(made.keys_of(Action::DevRedo), settings::KeyList{"Right Shift"});
  }
  ASSERT_TRUE(fs::is_regular_file(dirs.config / "settings.ini"));
  auto again = launch();
  EXPECT_EQ(again->settings().music_volume, 80);
  EXPECT_EQ(again->settings().effects_volume, 30);
  EXPECT_TRUE(again->settings().mute);
  EXPECT_TRUE(again->fullscreen());
  EXPECT_EQ(again->settings().keys, made.keys);
  // And every key back with one row.
  open_from_menu(*again);
  choose(*again, settings_menu::defaults_row);
  EXPECT_EQ(again->settings().keys, settings::Settings().keys);
}

TEST_F(SettingsScene, MusicFrom0To100PercentAndTheEffectsSliderIsHeard) {
  auto loop = launch();
  open_from_menu(*loop);
  for (int i = 0; i < 10; ++i) tap(*loop, SDLK_LEFT);
  EXPECT_EQ(media::music_volume(), 0.0) << "0 %: silent";
  for (int i = 0; i < 10; ++i) tap(*loop, SDLK_RIGHT);
  EXPECT_EQ(media::music_volume(), 0.2) << "100 %: exactly the menu theme's own";

  const Mix_Chunk* jump =
      platformer::sound_effects[static_cast<std::size_t>(platformer::Effect::jump)].get();
  tap(*loop, SDLK_DOWN);
  media::sound_log().clear();
  tap(*loop, SDLK_LEFT);  // 90 %
  ASSERT_EQ(media::sound_log().size(), 1u);
  EXPECT_EQ(media::sound_log()[0].sound, jump);
  EXPECT_DOUBLE_EQ(media::sound_log()[0].volume, platformer::jump_volume * 0.9);
  media::sound_log().clear();
  for (int i = 0; i < 9; ++i) tap(*loop, SDLK_LEFT);
  EXPECT_EQ(media::sound_log().back().volume, 0.0);
  media::sound_log().clear();
  const SDL_Rect bar = settings_scene::slider_rect(1);
  click(*loop, bar, bar.x + bar.w + 4);  // just past the end: 100 %
  ASSERT_FALSE(media::sound_log().empty());
  EXPECT_EQ(media::sound_log().back().volume, platformer::jump_volume);
}

TEST_F(SettingsScene, AReboundJumpKeyJumpsAndTheOldOneNoLongerBeforeAndAfterARestart) {
  {
    auto loop = launch();
    open_from_menu(*loop);
    rebind(*loop, jump_row, SDLK_k);
    tap(*loop, SDLK_BACKSPACE);
    EXPECT_FALSE(jumps_on(*loop, SDL_SCANCODE_W));
    EXPECT_TRUE(test_support::rises(*loop, input, SDL_SCANCODE_K));
  }
  {
    auto loop = launch();
    EXPECT_FALSE(jumps_on(*loop, SDL_SCANCODE_W));
  }
  auto loop = launch();
  EXPECT_TRUE(jumps_on(*loop, SDL_SCANCODE_K)) << "after a restart of the program";
}

TEST_F(SettingsScene, AKeyAlreadyBoundInTheSameSceneIsRefusedWithAWord) {
  auto loop = launch();
  open_from_menu(*loop);
  rebind(*loop, jump_row, SDLK_a);  // run left's
  EXPECT_EQ(loop->settings().keys_of(Action::GameJump),
            settings::Settings().keys_of(Action::GameJump));
  EXPECT_EQ(settings_scene::menu.word(), "\"A\" is taken by Game: run left; nothing changed");
  // The word is on the screen: the line where it stands is no longer bare.
  bool written = false;
  for (int x = 60; x < 600 && !written; ++x) {
    for (int y = loop->height - 60; y < loop->height - 30 && !written; ++y) {
      written = pixel(*loop, x, y) != 0x181A28;
    }
  }
  EXPECT_TRUE(written);
  rebind(*loop, jump_row, SDLK_TAB);
  EXPECT_EQ(loop->scene, Scene::SETTINGS) << "TAB switches nothing here";
  EXPECT_EQ(loop->settings().keys_of(Action::GameJump),
            settings::Settings().keys_of(Action::GameJump));
}

TEST_F(SettingsScene, TheHelpSlidesDrawTheReboundKeyAndLeaveTheRestAsPainted) {
  auto loop = launch();
  open_from_menu(*loop);
  rebind(*loop, jump_row, SDLK_k);
  tap(*loop, SDLK_BACKSPACE);
  click(*loop, main_menu::button_rects(loop->width, loop->height).help);
  ASSERT_EQ(loop->scene, Scene::HELPER);
  input.mouse = {800, 880, false};
  loop->frame();
  const media::Surface shipped = media::load_image(location_helper::misc_dir() / "help_screen.png");
  const auto differs = [&](const SDL_Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        n += pixel(*loop, x, y) != (media::pixel(shipped.get(), x, y) & 0xFFFFFF);
      }
    }
    return n;
  };
  for (const helper::KeySpot& spot : helper::key_spots()) {
    if (spot.slide != 0) continue;
    const bool jump = spot.actions.front() == Action::GameJump;
    SCOPED_TRACE(jump ? "the jump's keys" : "another row");
    if (jump) {
      EXPECT_GT(differs(spot.area), 500) << "W or up or SPACE gave way to K";
    } else {
      EXPECT_EQ(differs(spot.area), 0);
    }
  }
  // Below the rows the picture is as it was painted.
  EXPECT_EQ(differs({0, 500, 1600, 300}), 0);
}

}  // namespace
