// A scene that leaves what the canvas shows, or paints only what changed,
// must show exactly what painting it whole would: every frame of a walk
// through each such scene is judged against a fresh paint of the same state.
// And a frame that changed nothing is not presented, until the window asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bsod.hpp"
#include "events.hpp"
#include "helper.hpp"
#include "level_select.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "pixel_compare.hpp"
#include "platformer.hpp"
#include "settings_scene.hpp"

namespace {

using game_loop::Loop;

class KeptCanvas : public ::testing::Test {
 protected:
  // Unset: the dummy display, where the window is scaled.
  explicit KeptCanvas(std::optional<SDL_Rect> screen = std::nullopt)
      : loop{game_loop::real_scenes(), game_loop::Options{false}, screen} {}
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }

  // The pixels where the canvas, and then the window, differ from the same
  // scene painted afresh. The game draws its level straight into a scaled
  // window, so only the window holds its picture.
  int differing_pixels() {
    SDL_Surface* canvas = loop.canvas();
    media::Surface fresh = media::page_like(canvas);
    painter.of(loop.scene).draw(fresh.get());
    SDL_Surface* window = SDL_GetWindowSurface(loop.window());
    const bool straight = loop.scene == Scene::GAME && window != canvas;
    const int on_canvas = straight ? 0 : test_support::differing_pixels(canvas, fresh.get());
    if (window == canvas) return on_canvas;
    media::Surface scaled = media::page_like(window);
    media::blit_scaled_nearest(fresh.get(), scaled.get(),
                               media::letterbox(window->w, window->h, canvas->w, canvas->h));
    return on_canvas + test_support::differing_pixels(window, scaled.get());
  }
  // The window pixels a frame changed that it did not hand to the display.
  int unhanded_pixels(const SDL_Surface* window_before, const SDL_Surface* was) {
    SDL_Surface* window = SDL_GetWindowSurface(loop.window());
    if (window != window_before || loop.handed().whole) return 0;
    int unhanded = 0;
    for (int y = 0; y < window->h; ++y) {
      const Uint32* now = test_support::row(window, y);
      const Uint32* then = test_support::row(was, y);
      for (int x = 0; x < window->w; ++x) {
        if (now[x] == then[x]) continue;
        const SDL_Point p{x, y};
        const auto& rects = loop.handed().rects;
        unhanded += std::none_of(rects.begin(), rects.end(),
                                 [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
      }
    }
    return unhanded;
  }
  // One frame, then the judgement; a frame that changes the scene is drawn
  // by the scene it leaves, so the one after it is judged instead.
  void frame(const std::string& step) {
    const Scene before = loop.scene;
    SDL_Surface* window = SDL_GetWindowSurface(loop.window());
    const media::Surface was = media::page_like(window);
    media::copy_plain(window, was.get(), 0, 0);
    loop.frame();
    ASSERT_EQ(unhanded_pixels(window, was.get()), 0)
        << step << ": changed in the window but not handed to the display";
    if (loop.scene != before) return;
    ASSERT_EQ(differing_pixels(), 0) << step << ", in scene " << static_cast<int>(loop.scene);
  }
  void frames(int n, const std::string& step) {
    for (int i = 0; i < n; ++i) frame(step + " " + std::to_string(i));
  }
  void tap(SDL_Keycode code, const std::string& step) {
    test_support::push_key(code);
    frames(2, step);
  }
  void point(int x, int y, int n, const std::string& step) {
    input.mouse = {x, y, false};
    frames(n, step);
  }
  void click(const SDL_Rect& r, const std::string& step) {
    point(r.x + r.w / 2, r.y + r.h / 2, 1, step);
    input.mouse.left = true;
    frame(step + ", pressed");
    input.mouse.left = false;
    frame(step + ", let go");
  }
  void frames_until_scene(Scene s) {
    for (int i = 0; i < 400 && loop.scene != s; ++i) loop.frame();
  }
  void centre(const SDL_Rect& r, int n, const std::string& step) {
    point(r.x + r.w / 2, r.y + r.h / 2, n, step);
  }

  media::InputOverride input;
  Loop loop;
  const game_loop::Scenes painter = game_loop::real_scenes();
};

TEST_F(KeptCanvas, TheMenuAsItsButtonsGrowAndShrink) {
  const main_menu::Layout at = main_menu::button_rects(loop.width, loop.height);
  const main_menu::PlayerRow row = main_menu::player_rects(loop.width, loop.height);
  point(5, 5, 3, "resting");
  centre(at.start, 14, "on Start");
  centre(at.help, 14, "from Start to Help");
  centre(row.levels, 14, "on Levels");
  centre(at.quit, 4, "on to Quit");
  point(5, 5, 14, "off every button");
}

TEST_F(KeptCanvas, TheHelpAtRestAndSliding) {
  loop.frame();
  click(main_menu::button_rects(loop.width, loop.height).help, "Help");
  ASSERT_EQ(loop.scene, Scene::HELPER);
  point(800, 450, 3, "resting");
  centre(helper::exit_button->rect, 14, "on the exit");
  point(800, 450, 4, "off the exit");
  input.held = {SDL_SCANCODE_RIGHT};
  frames(3, "sliding");
  input.held = {};
  frames(60, "coming to rest");
  centre(helper::exit_button->rect, 5, "on the exit again");
}

TEST_F(KeptCanvas, TheSettingsAndTheLevelSelectAsTheFocusMoves) {
  loop.frame();
  const main_menu::PlayerRow row = main_menu::player_rects(loop.width, loop.height);
  click(row.settings, "Settings");
  ASSERT_EQ(loop.scene, Scene::SETTINGS);
  frames(3, "resting");
  for (int i = 0; i < 3; ++i) tap(SDLK_DOWN, "down");
  tap(SDLK_UP, "up");
  tap(SDLK_LEFT, "a volume down");
  tap(SDLK_BACKSPACE, "back");
  ASSERT_EQ(loop.scene, Scene::MAIN_MENU);
  click(row.levels, "Levels");
  ASSERT_EQ(loop.scene, Scene::LEVEL_SELECT);
  frames(3, "resting");
  tap(SDLK_RIGHT, "right");
  tap(SDLK_DOWN, "down");
  for (int i = 0; i < 3; ++i) tap(SDLK_DOWN, "down to Menu");
  tap(SDLK_UP, "up from Menu");
  centre(level_select::tile_rect(5), 3, "the pointer on a tile");
}

TEST_F(KeptCanvas, ThePauseOverTheGameAndOverDeveloperMode) {
  loop.frame();
  click(main_menu::button_rects(loop.width, loop.height).start, "Start");
  ASSERT_EQ(loop.scene, Scene::GAME);
  point(0, 0, 1, "the pointer away");
  input.held = {SDL_SCANCODE_D};
  frames(30, "running");
  input.held = {};
  tap(SDLK_p, "P");
  ASSERT_EQ(loop.scene, Scene::PAUSE);
  tap(SDLK_DOWN, "down");
  tap(SDLK_DOWN, "down");
  tap(SDLK_DOWN, "down to Settings");
  tap(SDLK_RETURN, "Settings");
  ASSERT_EQ(loop.scene, Scene::SETTINGS);
  tap(SDLK_BACKSPACE, "back to the pause");
  ASSERT_EQ(loop.scene, Scene::PAUSE);
  tap(SDLK_UP, "up");
  tap(SDLK_p, "resume");
  ASSERT_EQ(loop.scene, Scene::GAME);
  tap(SDLK_TAB, "TAB");
  ASSERT_EQ(loop.scene, Scene::DEV);
  frames(3, "resting");
  for (const SDL_Keycode k : {SDLK_d, SDLK_s, SDLK_s, SDLK_a, SDLK_SPACE, SDLK_w, SDLK_SPACE}) {
    tap(k, "a board key");
  }
  tap(SDLK_z, "undo");
  tap(SDLK_h, "a hint");
  tap(SDLK_p, "P in developer mode");
  ASSERT_EQ(loop.scene, Scene::PAUSE);
  tap(SDLK_DOWN, "down");
  tap(SDLK_p, "resume");
  ASSERT_EQ(loop.scene, Scene::DEV);
  tap(SDLK_TAB, "TAB to the game");
  tap(SDLK_TAB, "TAB to the board again");
  frames(3, "resting");
}

TEST_F(KeptCanvas, TheCrashScreenWithAndWithoutItsHint) {
  loop.frame();
  loop.start_level(2);  // a level with hints, offered from its third death on
  point(0, 0, 1, "the pointer away");
  for (int death = 1; death <= 3; ++death) {
    SCOPED_TRACE("death " + std::to_string(death));
    // Into the first pit, as a run to the right does.
    platformer::player.y = 2000;
    frames_until_scene(Scene::BSOD);
    ASSERT_EQ(loop.scene, Scene::BSOD);
    frames(5, "shown");
    tap(SDLK_SPACE, "skipped");
    frames_until_scene(Scene::GAME);
  }
  EXPECT_TRUE(bsod::suggest_hint) << "the third crash offers the hint";
}

// The game over a level that stays where it is paints only the pieces that
// moved or changed over it, in a window drawn 1:1 and in a scaled one.
class KeptGame : public KeptCanvas, public ::testing::WithParamInterface<SDL_Rect> {
 protected:
  KeptGame() : KeptCanvas(GetParam()) {}
};

TEST_P(KeptGame, TheGameOverALevelAtRest) {
  loop.frame();
  loop.progress.finished[1] = {};  // so that G shows the ghost
  loop.start_level(1);
  point(0, 0, 1, "the pointer away");
  frames(160, "standing, the card fading and Tumbo idling");
  input.held = {SDL_SCANCODE_D};
  frames(20, "running");
  input.held = {};
  frames(40, "stopping");
  input.held = {SDL_SCANCODE_W};
  frames(4, "jumping");
  input.held = {};
  frames(60, "landing");
  tap(SDLK_g, "the ghost shown");
  ASSERT_TRUE(platformer::ghost_shown());
  frames(90, "the ghost running ahead");
  tap(SDLK_g, "the ghost hidden");
  // Under a coin where the camera stands at the level's end: a coin taken
  // with the level still changes the level's picture.
  platformer::player.x = 64 * platformer::block_size;
  platformer::player.y = 4 * platformer::block_size;
  frames(60, "at the level's end");
  const int coins = platformer::coins.count();
  const std::int64_t camx = platformer::camx;
  input.held = {SDL_SCANCODE_W};
  frames(12, "jumping into a coin");
  input.held = {};
  EXPECT_GT(platformer::coins.count(), coins);
  EXPECT_EQ(platformer::camx, camx);
  frames(60, "landing again");
  tap(SDLK_r, "restarted");
  frames(20, "the level from its start");
}

INSTANTIATE_TEST_SUITE_P(Screens, KeptGame,
                         ::testing::Values(SDL_Rect{0, 0, 1920, 1080}, SDL_Rect{0, 0, 1366, 768}),
                         [](const ::testing::TestParamInfo<SDL_Rect>& info) {
                           return info.param.w == 1920 ? "OneToOne" : "Scaled";
                         });

TEST_F(KeptCanvas, AnUnchangedFrameIsPresentedOnlyWhenTheWindowAsks) {
  point(5, 5, 5, "resting on the menu");
  const std::int64_t before = loop.presented();
  point(5, 5, 10, "still resting");
  EXPECT_EQ(loop.presented(), before);
  struct Case {
    const char* what;
    Uint8 event;
  };
  for (const Case& c :
       {Case{"exposed", SDL_WINDOWEVENT_EXPOSED}, Case{"resized", SDL_WINDOWEVENT_SIZE_CHANGED}}) {
    SCOPED_TRACE(c.what);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(loop.window());
    e.window.event = c.event;
    SDL_PushEvent(&e);
    const std::int64_t asked = loop.presented();
    frames(3, c.what);
    // The frame that polled the event was presented before it; the next one is.
    EXPECT_EQ(loop.presented(), asked + 1);
  }
  centre(main_menu::button_rects(loop.width, loop.height).start, 2, "on Start");
  EXPECT_GT(loop.presented(), before + 2) << "a growing button is presented";
}

}  // namespace
