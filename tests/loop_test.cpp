// The loop's own rules, pinned with recording stand-in scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events.hpp"
#include "fixture_tree.hpp"
#include "main.hpp"
#include "media.hpp"
#include "pixel_compare.hpp"
#include "virtual_pad.hpp"

namespace {

using game_loop::Loop;
using game_loop::Scenes;
using test_support::FixtureTree;

struct Recorder {
  std::vector<std::string> log;
  // Words each scene returns, per key: a scene answers `words[key]` when handed that key.
  std::map<std::string, std::map<SDL_Keycode, std::string>> words;
  std::map<std::string, std::string> next_word;  // one-shot word, whatever the key
  std::vector<SDL_Keycode> keys_seen;
  int level = 0;
  int ticker = -1;
  int last_level = 0;  // the game's door never ends it
  ParamMap evaluated;

  game_loop::SceneOps ops(const std::string& name) {
    game_loop::SceneOps o;
    o.load = [this, name] { log.push_back("load " + name); };
    o.initialize = [this, name](int w, int h) {
      log.push_back("init " + name + " " + std::to_string(w) + "x" + std::to_string(h) +
                    (name == "game" ? " level " + std::to_string(level) : ""));
    };
    o.update = [this, name](SDL_Surface*, SDL_Keycode key, const ParamMap& p, int screen_width) {
      log.push_back(
          "update " + name + " key " + std::to_string(key) +
          (name == "game" ? " param " + p.repr() + " w " + std::to_string(screen_width) : ""));
      keys_seen.push_back(key);
      if (auto it = next_word.find(name); it != next_word.end()) {
        std::string w = it->second;
        next_word.erase(it);
        return w;
      }
      auto& table = words[name];
      auto it = table.find(key);
      return it == table.end() ? std::string() : it->second;
    };
    o.draw = [this, name](SDL_Surface* s) {
      log.push_back("draw " + name + " " + std::to_string(s->w) + "x" + std::to_string(s->h));
    };
    return o;
  }

  Scenes scenes() {
    Scenes s;
    s.main_menu = ops("menu");
    s.helper = ops("help");
    s.dev = ops("dev");
    s.game = ops("game");
    s.bsod = ops("bsod");
    s.finish = ops("finish");
    // The player's scenes, without a start-up of their own, so the designed order shows alone.
    s.level_select = ops("select");
    s.pause = ops("pause");
    s.settings_scene = ops("settings");
    for (game_loop::SceneOps* o : {&s.level_select, &s.pause, &s.settings_scene}) {
      o->load = nullptr;
      o->initialize = nullptr;
    }
    s.set_level = [this](int n) {
      level = n;
      log.push_back("level " + std::to_string(n));
    };
    s.level = [this] { return level; };
    s.set_ticker = [this](int n) {
      ticker = n;
      log.push_back("ticker " + std::to_string(n));
    };
    s.eval_grid = [this] {
      log.push_back("eval");
      return evaluated;
    };
    s.last_level = [this] { return last_level; };
    s.enter_finish = [this](const finish::Result& r) {
      log.push_back("finish " + std::to_string(r.levels) + " levels, " +
                    std::to_string(r.stats.deaths) + " deaths, " +
                    std::to_string(r.stats.restarts) + " restarts, " +
                    std::to_string(r.stats.frames) + " frames");
    };
    return s;
  }

  // The entries logged since `mark`.
  std::vector<std::string> since(std::size_t mark) const {
    return {log.begin() + static_cast<std::ptrdiff_t>(mark), log.end()};
  }
};

using test_support::push_key;

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.add_loop_files(); }

  Loop make() { return Loop(rec.scenes(), game_loop::Options{false}); }

  FixtureTree tree;
  Recorder rec;
};

std::string music_name() { return media::music_file().filename().string(); }

TEST_F(LoopTest, StartsUpInOrder) {
  Loop loop = make();
  const std::vector<std::string> expected = {"load menu",
                                             "load help",
                                             "load dev",
                                             "load game",
                                             "load bsod",
                                             "load finish",
                                             "level 1",
                                             "init menu 1600x900",
                                             "init help 1600x900",
                                             "init dev 1600x900",
                                             "init game 1600x900 level 1",
                                             "init bsod 1600x900",
                                             "init finish 1600x900"};
  EXPECT_EQ(rec.log, expected);
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_TRUE(loop.param.empty());
  EXPECT_EQ(music_name(), "AmbientMenu.wav");
  EXPECT_DOUBLE_EQ(media::music_volume(), 0.2);
}

TEST_F(LoopTest, HandsOnlyTheLastKeyOfAPollToOneUpdate) {
  Loop loop = make();
  rec.next_word["menu"] = "play";
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::GAME);
  push_key(SDLK_w);
  push_key(SDLK_d);
  push_key(SDLK_a, /*repeat=*/true);  // auto-repeat is ignored
  loop.frame();                       // the game still gets no key: it came after the poll
  loop.frame();
  loop.frame();
  ASSERT_EQ(rec.keys_seen.size(), 4u);
  EXPECT_EQ(rec.keys_seen[1], 0);
  EXPECT_EQ(rec.keys_seen[2], SDLK_d);
  EXPECT_EQ(rec.keys_seen[3], 0);  // cleared after the scene ran
}

TEST_F(LoopTest, MenuAndHelpTakeNoKey) {
  Loop loop = make();
  push_key(SDLK_SPACE);
  loop.frame();  // polls the key
  loop.frame();  // the menu is handed nothing it can act on; the key is dropped after
  rec.next_word["menu"] = "play";
  loop.frame();
  loop.frame();
  EXPECT_EQ(rec.log.back(), "draw game 1600x900");
  EXPECT_NE(rec.log[rec.log.size() - 2].find("update game key 0"), std::string::npos);
}

TEST_F(LoopTest, EscEndsRightAfterThePoll) {
  Loop loop = make();
  push_key(SDLK_ESCAPE);
  const std::size_t mark = rec.log.size();
  EXPECT_FALSE(loop.frame());
  EXPECT_EQ(rec.since(mark), (std::vector<std::string>{"update menu key 0", "draw menu 1600x900"}));
  const std::size_t after = rec.log.size();
  EXPECT_FALSE(loop.frame());
  EXPECT_EQ(rec.log.size(), after);
}

TEST_F(LoopTest, CloseRequestEnds) {
  Loop loop = make();
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(loop.frame());
}

TEST_F(LoopTest, QuitFrameIsStillDrawn) {
  Loop loop = make();
  rec.next_word["menu"] = "quit";
  const std::size_t mark = rec.log.size();
  EXPECT_FALSE(loop.frame());
  EXPECT_EQ(rec.since(mark), (std::vector<std::string>{"update menu key 0", "draw menu 1600x900"}));
}

TEST_F(LoopTest, TabIsSeenByOneSceneOnly) {
  Loop loop = make();
  rec.words["game"][SDLK_TAB] = "switch";
  rec.words["dev"][SDLK_TAB] = "switch";
  rec.next_word["menu"] = "play";
  loop.frame();
  push_key(SDLK_TAB);
  loop.frame();  // game polls TAB
  loop.frame();  // game acts on it
  EXPECT_EQ(loop.scene, Scene::DEV);
  EXPECT_EQ(rec.log.back(), "draw game 1600x900");  // the frame of the word shows its scene
  loop.frame();                                     // developer mode does not see that TAB again
  EXPECT_EQ(loop.scene, Scene::DEV);
  EXPECT_EQ(rec.keys_seen.back(), 0);
}

// One frame of a scripted road: the scene that answers, its word, and what follows.
struct Step {
  std::string scene_name;
  std::string word;
  Scene next;
  std::vector<std::string> actions;  // what the loop logs between update and draw
  std::string music;
  double volume;
};

void drive(Loop& loop, Recorder& rec, const std::vector<Step>& road) {
  for (const Step& step : road) {
    SCOPED_TRACE(step.scene_name + " " + step.word);
    rec.next_word[step.scene_name] = step.word;
    const std::size_t mark = rec.log.size();
    loop.frame();
    std::vector<std::string> got = rec.since(mark);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front().rfind("update " + step.scene_name, 0), 0u) << got.front();
    EXPECT_EQ(got.back(), "draw " + step.scene_name + " 1600x900");
    EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.end() - 1), step.actions);
    EXPECT_EQ(loop.scene, step.next);
    EXPECT_EQ(music_name(), step.music);
    EXPECT_DOUBLE_EQ(media::music_volume(), step.volume);
  }
}

// Each transition's actions, music included, on a scripted road through every scene.
TEST_F(LoopTest, TransitionsActInOrder) {
  Loop loop = make();
  rec.evaluated.set("jump", 2);
  const std::vector<Step> road = {
      {"menu", "help", Scene::HELPER, {}, "AmbientMenu.wav", 0.2},
      {"help", "exit", Scene::MAIN_MENU, {}, "AmbientMenu.wav", 0.2},
      {"menu", "play", Scene::GAME, {}, "AmbientPlatformer.mp3", 0.2},
      {"game", "switch", Scene::DEV, {}, "AmbientDeveloper.wav", 0.1},
      {"dev", "switch", Scene::GAME, {"eval"}, "AmbientPlatformer.mp3", 0.2},
      {"game",
       "next",
       Scene::GAME,
       {"level 2", "init game 1600x900 level 2"},
       "AmbientPlatformer.mp3",
       0.2},
      {"game", "bsod", Scene::BSOD, {"ticker 0"}, "AmbientPlatformer.mp3", 0.2},
      {"bsod",
       "exit",
       Scene::GAME,
       {"init game 1600x900 level 2", "init dev 1600x900"},
       "AmbientPlatformer.mp3",
       0.2},
      {"game", "unknown", Scene::GAME, {}, "AmbientPlatformer.mp3", 0.2},
  };
  drive(loop, rec, road);
  // The parameters survived the level change and the restart.
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  EXPECT_NE(rec.log[rec.log.size() - 2].find("param {'jump': 2}"), std::string::npos);
}

// The rows added after the designed ones: R's restart, the last door, the
// finish screen's way back to a new game; and what the run counted.
TEST_F(LoopTest, TheLastDoorLeadsToTheFinishAndBackToANewGame) {
  rec.last_level = 2;
  Loop loop = make();
  rec.evaluated.set("vel", 2);
  const std::string game = "AmbientPlatformer.mp3";
  const std::vector<Step> road = {
      {"menu", "play", Scene::GAME, {}, game, 0.2},
      {"game", "switch", Scene::DEV, {}, "AmbientDeveloper.wav", 0.1},
      {"dev", "switch", Scene::GAME, {"eval"}, game, 0.2},
      {"game", "next", Scene::GAME, {"level 2", "init game 1600x900 level 2"}, game, 0.2},
      {"game", "bsod", Scene::BSOD, {"ticker 0"}, game, 0.2},
      {"bsod", "exit", Scene::GAME, {"init game 1600x900 level 2", "init dev 1600x900"}, game, 0.2},
      {"game",
       "restart",
       Scene::GAME,
       {"init game 1600x900 level 2", "init dev 1600x900"},
       game,
       0.2},
      {"game",
       "next",
       Scene::FINISH,
       {"finish 2 levels, 1 deaths, 1 restarts, 7 frames"},
       game,
       0.2},
      {"finish", "", Scene::FINISH, {}, game, 0.2},
      {"finish",
       "exit",
       Scene::MAIN_MENU,
       {"level 1", "init game 1600x900 level 1", "init dev 1600x900"},
       "AmbientMenu.wav",
       0.2},
  };
  drive(loop, rec, road);
  EXPECT_EQ(rec.level, 1);
  EXPECT_TRUE(loop.param.empty());
  EXPECT_EQ(loop.stats, (finish::RunStats{1, 7, 1}));  // the finish screen's frames do not count
  rec.next_word["menu"] = "play";
  loop.frame();
  EXPECT_EQ(loop.stats, finish::RunStats{});  // Start begins a new run
  loop.frame();
  EXPECT_NE(rec.log[rec.log.size() - 2].find("update game key 0 param {}"), std::string::npos);
}

// A level's own board is read for every start of a level, before developer
// mode starts afresh; through a door it goes on beside the board left.
TEST_F(LoopTest, EveryStartOfALevelReadsItsBoard) {
  Scenes scenes = rec.scenes();
  scenes.read_level_board = [this] {
    rec.log.push_back("read board " + std::to_string(rec.level));
  };
  scenes.enter_level_board = [this] { rec.log.push_back("enter board"); };
  Loop loop(scenes, game_loop::Options{false});
  const auto start = std::find(rec.log.begin(), rec.log.end(), "level 1");
  ASSERT_NE(start, rec.log.end());
  EXPECT_EQ(*(start + 1), "read board 1");
  EXPECT_EQ(*(start + 2), "init menu 1600x900");

  const std::string game = "AmbientPlatformer.mp3";
  const std::vector<Step> road = {
      {"menu", "play", Scene::GAME, {}, game, 0.2},
      {"game",
       "next",
       Scene::GAME,
       {"level 2", "init game 1600x900 level 2", "read board 2", "enter board"},
       game,
       0.2},
      {"game", "bsod", Scene::BSOD, {"ticker 0"}, game, 0.2},
      {"bsod",
       "exit",
       Scene::GAME,
       {"init game 1600x900 level 2", "read board 2", "init dev 1600x900"},
       game,
       0.2},
      {"game",
       "restart",
       Scene::GAME,
       {"init game 1600x900 level 2", "read board 2", "init dev 1600x900"},
       game,
       0.2},
  };
  drive(loop, rec, road);

  loop.param.set("vel", 3);
  const std::size_t mark = rec.log.size();
  loop.start_level(7);
  EXPECT_EQ(rec.since(mark), (std::vector<std::string>{"level 7", "init game 1600x900 level 7",
                                                       "read board 7", "init dev 1600x900"}));
  EXPECT_TRUE(loop.param.empty()) << "a chosen level starts under the default rules";
}

TEST_F(LoopTest, PlaySetsTheArrowCursorAfterTheMenuUpdate) {
  Loop loop = make();
  rec.next_word["menu"] = "play";
  media::set_cursor(media::Cursor::HAND);
  loop.frame();
  EXPECT_EQ(media::current_cursor(), media::Cursor::ARROW);
}

TEST_F(LoopTest, F11TogglesFullScreenAndIsHandedOn) {
  Loop loop = make();
  rec.next_word["menu"] = "play";
  loop.frame();
  push_key(SDLK_F11);
  loop.frame();
  EXPECT_TRUE(loop.fullscreen());
  loop.frame();
  EXPECT_EQ(rec.keys_seen.back(), SDLK_F11);
  EXPECT_EQ(rec.log.back(), "draw game 1600x900");  // scenes keep their 1600 × 900 surface
  EXPECT_EQ(loop.canvas()->w, 1600);
  push_key(SDLK_F11);
  loop.frame();
  EXPECT_FALSE(loop.fullscreen());
}

TEST_F(LoopTest, SpacePolledInTheFrameOfDeathEndsTheCrashScreenAtOnce) {
  Loop loop = make();
  rec.next_word["menu"] = "play";
  loop.frame();
  rec.words["bsod"][SDLK_SPACE] = "exit";
  rec.next_word["game"] = "bsod";
  push_key(SDLK_SPACE);  // polled at the end of the frame that reports the death
  loop.frame();
  EXPECT_EQ(loop.scene, Scene::BSOD);
  const std::size_t mark = rec.log.size();
  loop.frame();
  EXPECT_EQ(loop.scene, Scene::GAME);
  const std::vector<std::string> expected = {"update bsod key " + std::to_string(SDLK_SPACE),
                                             "init game 1600x900 level 1", "init dev 1600x900",
                                             "draw bsod 1600x900"};
  EXPECT_EQ(rec.since(mark), expected);
}

void push_window_event(Loop& loop, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = SDL_GetWindowID(loop.window());
  SDL_PushEvent(&e);
}

// Minimised or hidden, the loop only waits for the window's events; shown
// again, the game goes on from the frame it left, keys and words intact.
TEST_F(LoopTest, AHiddenWindowRunsNoSceneUntilItShowsAgain) {
  struct Case {
    const char* name;
    Uint8 hide, show;
  };
  const Case cases[] = {
      {"minimised, restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"hidden, shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
      {"minimised, maximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder fresh;
    rec = fresh;
    Loop loop = make();
    rec.next_word["menu"] = "play";
    loop.frame();
    push_window_event(loop, c.hide);
    loop.frame();  // polls it: this frame was drawn
    ASSERT_TRUE(loop.hidden());
    const std::size_t mark = rec.log.size();
    push_key(SDLK_d);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(loop.frame());
    EXPECT_TRUE(rec.since(mark).empty());
    push_window_event(loop, c.show);
    loop.frame();
    EXPECT_FALSE(loop.hidden());
    EXPECT_TRUE(rec.since(mark).empty());
    loop.frame();
    EXPECT_EQ(rec.since(mark), (std::vector<std::string>{
                                   "update game key " + std::to_string(SDLK_d) + " param {} w 1600",
                                   "draw game 1600x900"}));
    EXPECT_EQ(loop.stats.frames, 2);  // the hidden time counts no frame of the run
  }
}

TEST_F(LoopTest, EscOrACloseRequestEndsAHiddenGame) {
  for (bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "esc" : "close");
    Loop loop = make();
    push_window_event(loop, SDL_WINDOWEVENT_MINIMIZED);
    loop.frame();
    ASSERT_TRUE(loop.hidden());
    if (esc) {
      push_key(SDLK_ESCAPE);
    } else {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
    EXPECT_FALSE(loop.frame());
  }
}

TEST(WindowFit, SizeForTheScreen) {
  struct Case {
    const char* name;
    SDL_Rect screen;
    game_loop::Borders borders;
    SDL_Point size;
  };
  const game_loop::Borders frame{20, 1, 5, 1};  // a title bar and thin edges
  const std::vector<Case> cases = {
      {"1366 x 768", {0, 0, 1366, 768}, {}, {1360, 765}},
      {"1366 x 768, framed", {0, 0, 1366, 768}, frame, {1312, 738}},
      {"1366 x 768 above a 40-pixel panel", {0, 0, 1366, 728}, {}, {1280, 720}},
      {"1280 x 720", {0, 0, 1280, 720}, {}, {1280, 720}},
      {"1280 x 720, framed", {0, 0, 1280, 720}, frame, {1232, 693}},
      {"1920 x 1080", {0, 0, 1920, 1080}, {}, {1600, 900}},
      {"1920 x 1080, framed", {0, 0, 1920, 1080}, frame, {1600, 900}},
      {"exactly 1600 x 900", {0, 0, 1600, 900}, {}, {1600, 900}},
      {"1600 x 900 with a frame that does not fit", {0, 0, 1600, 900}, frame, {1552, 873}},
      {"one pixel short across", {0, 0, 1599, 1200}, {}, {1584, 891}},
      {"a second display's origin counts for nothing", {1920, 0, 1366, 768}, {}, {1360, 765}},
      {"a screen too small for the smallest window", {0, 0, 320, 200}, {}, {400, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SDL_Point got = game_loop::fit_window(c.screen, c.borders);
    EXPECT_EQ(got.x, c.size.x);
    EXPECT_EQ(got.y, c.size.y);
  }
}

// A stand-in scene that paints its canvas in two colours, left and right
// half, and records where the pointer is in canvas pixels.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.add_loop_files(); }

  Loop make(SDL_Rect screen) {
    Scenes s = rec.scenes();
    s.main_menu.update = [this](SDL_Surface*, SDL_Keycode, const ParamMap&, int) {
      const media::MouseState m = media::mouse();
      pointer = {m.x, m.y};
      return std::string();
    };
    s.main_menu.draw = [this](SDL_Surface* canvas) {
      drawn = {canvas->w, canvas->h};
      media::fill(canvas, 0, 0, 255);
      media::fill(canvas, {0, 0, canvas->w / 2, canvas->h}, {255, 0, 0, 255});
    };
    if (draw_menu) s.main_menu.draw = draw_menu;
    if (draw_game) s.game.draw = draw_game;
    return Loop(std::move(s), game_loop::Options{false}, screen);
  }

  // The pointer at window pixel (x, y), as the scene reads it in the next frame.
  SDL_Point pointer_at(Loop& loop, int x, int y) {
    SDL_WarpMouseInWindow(loop.window(), x, y);
    loop.frame();
    return pointer;
  }

  static SDL_Point window_size(Loop& loop) {
    SDL_Point size;
    SDL_GetWindowSize(loop.window(), &size.x, &size.y);
    return size;
  }

  static Uint32 shown(Loop& loop, int x, int y) {
    return media::pixel(SDL_GetWindowSurface(loop.window()), x, y) & 0xFFFFFF;
  }

  // Whether the window shows the canvas as SDL scales it, every pixel.
  static bool shows_canvas(Loop& loop) {
    SDL_Surface* canvas = loop.canvas();
    SDL_Surface* window = SDL_GetWindowSurface(loop.window());
    media::Surface scaled = media::page_like(window);
    media::blit_scaled_nearest(canvas, scaled.get(),
                               media::letterbox(window->w, window->h, canvas->w, canvas->h));
    return test_support::differing_pixels(window, scaled.get()) == 0;
  }

  FixtureTree tree;
  Recorder rec;
  SDL_Point pointer{-1, -1};
  SDL_Point drawn{0, 0};
  std::function<void(SDL_Surface*)> draw_menu;  // in place of the two halves
  std::function<void(SDL_Surface*)> draw_game;
};

constexpr Uint32 kRed = 0xFF0000;
constexpr Uint32 kBlue = 0x0000FF;
constexpr Uint32 kBar = 0x000000;

TEST_F(WindowTest, ALargeScreenKeepsTheWindowOneToOne) {
  Loop loop = make({0, 0, 1920, 1080});
  const SDL_Point size = window_size(loop);
  EXPECT_EQ(size.x, 1600);
  EXPECT_EQ(size.y, 900);
  loop.frame();
  EXPECT_EQ(loop.canvas(), SDL_GetWindowSurface(loop.window()));  // drawn on directly
  const SDL_Point p = pointer_at(loop, 1599, 899);
  EXPECT_EQ(p.x, 1599);
  EXPECT_EQ(p.y, 899);
}

TEST_F(WindowTest, ASmallScreenGetsTheCanvasScaledDown) {
  Loop loop = make({0, 0, 1366, 768});
  EXPECT_NE(SDL_GetWindowFlags(loop.window()) & SDL_WINDOW_RESIZABLE, 0u);
  const SDL_Point size = window_size(loop);
  ASSERT_EQ(size.x, 1360);
  ASSERT_EQ(size.y, 765);
  EXPECT_NE(rec.log.end(), std::find(rec.log.begin(), rec.log.end(), "init menu 1600x900"));
  loop.frame();
  EXPECT_EQ(drawn.x, 1600);  // the scenes never learn the window's size
  EXPECT_EQ(drawn.y, 900);
  // The whole window shows the canvas, no bar: red to the middle, blue after.
  EXPECT_EQ(shown(loop, 0, 0), kRed);
  EXPECT_EQ(shown(loop, 679, 764), kRed);
  EXPECT_EQ(shown(loop, 680, 0), kBlue);
  EXPECT_EQ(shown(loop, 1359, 764), kBlue);
  struct Case {
    SDL_Point window, canvas;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{680, 382}, {800, 449}},
      {{1359, 764}, {1598, 898}},
      // The help screen's exit button: canvas (1510, 10) to (1589, 89).
      {{1284, 9}, {1510, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
    const SDL_Point p = pointer_at(loop, c.window.x, c.window.y);
    EXPECT_EQ(p.x, c.canvas.x);
    EXPECT_EQ(p.y, c.canvas.y);
  }
}

TEST_F(WindowTest, AResizedWindowIsLetterboxedAndThePointerFollows) {
  Loop loop = make({0, 0, 1920, 1080});
  loop.frame();
  SDL_SetWindowSize(loop.window(), 800, 600);  // as a player's drag would
  loop.frame();                                // polls the resize
  loop.frame();
  EXPECT_EQ(drawn.x, 1600);
  EXPECT_EQ(drawn.y, 900);
  // 800 × 450 in the middle, bars of 75 rows above and below.
  EXPECT_EQ(shown(loop, 400, 74), kBar);
  EXPECT_EQ(shown(loop, 399, 75), kRed);
  EXPECT_EQ(shown(loop, 400, 524), kBlue);
  EXPECT_EQ(shown(loop, 400, 525), kBar);
  SDL_Point p = pointer_at(loop, 400, 75);
  EXPECT_EQ(p.x, 800);
  EXPECT_EQ(p.y, 0);
  p = pointer_at(loop, 400, 20);  // on the bar: above the canvas
  EXPECT_LT(p.y, 0);
  // Back to 1600 × 900, the window is drawn on 1:1 again.
  SDL_SetWindowSize(loop.window(), 1600, 900);
  loop.frame();
  loop.frame();
  EXPECT_EQ(loop.canvas(), SDL_GetWindowSurface(loop.window()));
  p = pointer_at(loop, 400, 75);
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 75);
}

// In a scaled window a frame scales only what it drew, as long as the window
// shows the canvas as it was: not after a resize, nor after the game drew
// into the window itself.
TEST_F(WindowTest, AScaledWindowTakesOnlyWhatAFrameDrew) {
  int frames = 0;
  draw_menu = [&frames](SDL_Surface* canvas) {
    // All of it at first, then a square in a new colour each frame.
    if (frames++ == 0) return media::fill(canvas, 0, 0, 255);
    media::fill(canvas, {96, 96, 64, 64}, {255, static_cast<Uint8>(frames * 40), 0, 255});
  };
  draw_game = [](SDL_Surface* canvas) {
    // As the game draws its ground straight into the window.
    const auto ground = [](SDL_Surface* on) { media::fill(on, 0, 255, 0); };
    if (const media::ScaledWindow* to = media::take_window(canvas, ground)) {
      SDL_FillRect(to->window, nullptr, SDL_MapRGB(to->window->format, 0, 255, 0));
      media::drew_into_window();
    }
    media::fill(canvas, {800, 400, 32, 32}, {255, 255, 255, 255});
  };
  Loop loop = make({0, 0, 1366, 768});
  const auto mark = [&loop] {
    // Where no frame here draws; left alone by a frame that scales only what it drew.
    SDL_Surface* window = SDL_GetWindowSurface(loop.window());
    SDL_Rect r{900, 500, 4, 4};
    SDL_FillRect(window, &r, SDL_MapRGB(window->format, 1, 2, 3));
  };
  const auto marked = [&loop] { return shown(loop, 901, 501) == 0x010203; };
  for (int i = 0; i < 3; ++i) loop.frame();  // and the window's first events
  ASSERT_TRUE(shows_canvas(loop)) << "the first frames";
  mark();
  loop.frame();
  EXPECT_EQ(shown(loop, 110, 110), media::pixel(loop.canvas(), 129, 129) & 0xFFFFFF)
      << "the square drawn in this frame's colour";
  EXPECT_TRUE(marked()) << "what the frame did not draw is not scaled again";

  SDL_SetWindowSize(loop.window(), 1000, 600);
  loop.frame();  // polls the resize
  loop.frame();
  EXPECT_TRUE(shows_canvas(loop)) << "a new window surface shows the canvas whole";

  mark();
  loop.frame();
  EXPECT_TRUE(marked());
  loop.scene = Scene::GAME;
  loop.frame();
  EXPECT_EQ(shown(loop, 10, 80), 0x00FF00u) << "the game's ground, straight into the window";
  loop.scene = Scene::MAIN_MENU;
  loop.frame();
  EXPECT_TRUE(shows_canvas(loop)) << "after the game's frame, the canvas is scaled whole";
}

// A game controller's presses go through the same key passing as the keyboard's.
class PadLoopTest : public LoopTest {
 protected:
  // A press polled at the end of one frame and handed to the next; the key
  // that update was handed.
  SDL_Keycode press(SDL_GameControllerButton button) {
    pad->hold(button);
    loop().frame();
    loop().frame();
    pad->release(button);
    loop().frame();
    return rec.keys_seen[rec.keys_seen.size() - 2];
  }
  SDL_Keycode flick(SDL_GameControllerAxis axis, Sint16 value) {
    pad->tilt(axis, value);
    loop().frame();
    loop().frame();
    return rec.keys_seen.back();
  }
  std::vector<SDL_Scancode> held() const {
    std::vector<SDL_Scancode> out;
    for (SDL_Scancode c : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE}) {
      if (media::key_held(c)) out.push_back(c);
    }
    return out;
  }

  void SetUp() override {
    LoopTest::SetUp();
    started.emplace(rec.scenes(), game_loop::Options{false});
    // Plugged in after the start, so every test also plugs one in while the game runs.
    pad.emplace();
    loop().frame();  // polled: the loop opens it
  }

  Loop& loop() { return *started; }

  std::optional<Loop> started;
  std::optional<test_support::VirtualPad> pad;
};

TEST_F(PadLoopTest, APressIsTheKeyOfTheSceneThatGetsIt) {
  struct Case {
    Scene scene;
    SDL_GameControllerButton button;
    SDL_Keycode key;
  };
  const Case cases[] = {
      {Scene::GAME, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::GAME, SDL_CONTROLLER_BUTTON_BACK, SDLK_TAB},
      {Scene::GAME, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT},
      {Scene::GAME, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
      {Scene::GAME, SDL_CONTROLLER_BUTTON_B, 0},
      {Scene::GAME, SDL_CONTROLLER_BUTTON_START, SDLK_p},  // pause
      {Scene::DEV, SDL_CONTROLLER_BUTTON_START, SDLK_p},
      {Scene::PAUSE, SDL_CONTROLLER_BUTTON_START, SDLK_p},  // resume
      {Scene::PAUSE, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
      {Scene::LEVEL_SELECT, SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},
      {Scene::LEVEL_SELECT, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::LEVEL_SELECT, SDL_CONTROLLER_BUTTON_B, SDLK_BACKSPACE},
      {Scene::SETTINGS, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT},  // a volume down
      {Scene::SETTINGS, SDL_CONTROLLER_BUTTON_B, SDLK_BACKSPACE},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_w},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_a},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_s},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_d},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDLK_LEFT},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDLK_RIGHT},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_X, SDLK_e},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_Y, SDLK_z},  // undo
      {Scene::DEV, SDL_CONTROLLER_BUTTON_BACK, SDLK_TAB},
      {Scene::DEV, SDL_CONTROLLER_BUTTON_B, SDLK_y},  // redo, beside undo
      {Scene::BSOD, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::BSOD, SDL_CONTROLLER_BUTTON_BACK, 0},
      {Scene::MAIN_MENU, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT},
      {Scene::MAIN_MENU, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
      {Scene::MAIN_MENU, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::MAIN_MENU, SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
      {Scene::HELPER, SDL_CONTROLLER_BUTTON_A, SDLK_SPACE},
      {Scene::HELPER, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button) +
                 (" in scene " + std::to_string(static_cast<int>(c.scene))));
    loop().scene = c.scene;
    EXPECT_EQ(press(c.button), c.key);
    EXPECT_EQ(rec.keys_seen.back(), 0);  // one frame only, though the button was held
  }
}

TEST_F(PadLoopTest, TheRightStickSelectsOncePerPushFromTheCentre) {
  loop().scene = Scene::DEV;
  struct Step {
    SDL_GameControllerAxis axis;
    Sint16 value;
    SDL_Keycode key;
  };
  const Step steps[] = {
      {SDL_CONTROLLER_AXIS_RIGHTX, 30000, SDLK_RIGHT},
      {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},           // still the same push
      {SDL_CONTROLLER_AXIS_RIGHTX, 12000, 0},           // easing off is not a release
      {SDL_CONTROLLER_AXIS_RIGHTX, 20000, 0},           // so pushing on again is no new press
      {SDL_CONTROLLER_AXIS_RIGHTX, -30000, SDLK_LEFT},  // across the centre is one
      {SDL_CONTROLLER_AXIS_RIGHTX, 0, 0},
      {SDL_CONTROLLER_AXIS_RIGHTY, -20000, SDLK_UP},
      {SDL_CONTROLLER_AXIS_RIGHTY, 3000, 0},
      {SDL_CONTROLLER_AXIS_RIGHTY, 20000, SDLK_DOWN},
      {SDL_CONTROLLER_AXIS_LEFTX, 30000, 0},  // the left stick only runs, in the game
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(s.axis)) + " " +
                 std::to_string(s.value));
    EXPECT_EQ(flick(s.axis, s.value), s.key);
  }
}

TEST_F(PadLoopTest, TheStickDpadAndAAreHeldKeysUntilLetGoOrUnplugged) {
  loop().scene = Scene::GAME;
  struct Step {
    std::function<void()> act;
    std::vector<SDL_Scancode> held;
  };
  test_support::VirtualPad& p = *pad;
  const Step steps[] = {
      {[&] { p.tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000); }, {SDL_SCANCODE_RIGHT}},
      {[&] { p.tilt(SDL_CONTROLLER_AXIS_LEFTX, 10000); }, {SDL_SCANCODE_RIGHT}},
      {[&] { p.tilt(SDL_CONTROLLER_AXIS_LEFTX, 4000); }, {}},
      {[&] { p.tilt(SDL_CONTROLLER_AXIS_LEFTX, -20000); }, {SDL_SCANCODE_LEFT}},
      {[&] { p.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0); }, {}},
      {[&] { p.hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, {SDL_SCANCODE_RIGHT}},
      {[&] { p.hold(SDL_CONTROLLER_BUTTON_A); }, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE}},
      {[&] { p.release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }, {SDL_SCANCODE_SPACE}},
      {[&] { p.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT); }, {SDL_SCANCODE_LEFT, SDL_SCANCODE_SPACE}},
      {[&] { pad.reset(); }, {}},  // unplugged while held
  };
  std::vector<SDL_Scancode> was;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].act();
    EXPECT_EQ(held(), was) << "as of the last poll";
    loop().frame();
    EXPECT_EQ(held(), steps[i].held);
    was = steps[i].held;
  }
}

TEST_F(PadLoopTest, ControllersComeAndGoWhileTheGameRuns) {
  loop().scene = Scene::DEV;
  test_support::VirtualPad second;
  loop().frame();
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_X), SDLK_e);
  pad.reset();
  loop().frame();
  // The second one still plays after the first has gone.
  second.hold(SDL_CONTROLLER_BUTTON_Y);
  loop().frame();
  loop().frame();
  EXPECT_EQ(rec.keys_seen.back(), SDLK_z);
  pad.emplace();  // and a new one is taken up too
  loop().frame();
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_UP), SDLK_w);
}

TEST_F(PadLoopTest, OneKeyAFrameWhateverItCameFrom) {
  loop().scene = Scene::DEV;
  push_key(SDLK_e);
  pad->hold(SDL_CONTROLLER_BUTTON_DPAD_UP);  // its event comes after the key's
  loop().frame();
  loop().frame();
  EXPECT_EQ(rec.keys_seen.back(), SDLK_w);
  pad->release(SDL_CONTROLLER_BUTTON_DPAD_UP);
  loop().frame();

  pad->hold(SDL_CONTROLLER_BUTTON_DPAD_UP);
  SDL_PumpEvents();  // the press is queued first
  push_key(SDLK_e);
  loop().frame();
  loop().frame();
  EXPECT_EQ(rec.keys_seen.back(), SDLK_e);
}

TEST_F(PadLoopTest, TheMenusGetTheControllersPressesButNotTheKeyboards) {
  for (Scene s : {Scene::MAIN_MENU, Scene::HELPER}) {
    SCOPED_TRACE(static_cast<int>(s));
    loop().scene = s;
    push_key(SDLK_SPACE);
    loop().frame();
    loop().frame();
    EXPECT_EQ(rec.keys_seen.back(), 0);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A), SDLK_SPACE);
  }
}

TEST(LoopErrors, MissingMusicNamesTheFile) {
  FixtureTree tree;  // no music at all
  Recorder rec;
  try {
    Loop loop(rec.scenes(), game_loop::Options{false});
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Music/Musik/AmbientMenu.wav"), std::string::npos)
        << e.what();
  }
}

TEST(LoopErrors, UndecodableMusicNamesTheFile) {
  FixtureTree tree;
  tree.add_loop_files();
  tree.add_text("Music/Musik/AmbientDeveloper.wav", "not a sound");
  Recorder rec;
  Loop loop(rec.scenes(), game_loop::Options{false});
  rec.next_word["menu"] = "play";
  loop.frame();
  rec.next_word["game"] = "switch";
  try {
    loop.frame();
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("AmbientDeveloper.wav"), std::string::npos) << e.what();
  }
}

}  // namespace
