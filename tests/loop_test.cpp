// The loop's own rules, pinned with recording stand-in scenes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixture_tree.hpp"
#include "main.hpp"
#include "media.hpp"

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
                    std::to_string(r.stats.deaths) + " deaths, " + std::to_string(r.stats.frames) +
                    " frames");
    };
    return s;
  }

  // The entries logged since `mark`.
  std::vector<std::string> since(std::size_t mark) const {
    return {log.begin() + static_cast<std::ptrdiff_t>(mark), log.end()};
  }
};

void push_key(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override { tree.add_music(); }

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
      {"game", "next", Scene::FINISH, {"finish 2 levels, 2 deaths, 7 frames"}, game, 0.2},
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
  EXPECT_EQ(loop.stats, (finish::RunStats{2, 7}));  // the finish screen's frames do not count
  rec.next_word["menu"] = "play";
  loop.frame();
  EXPECT_EQ(loop.stats, finish::RunStats{});  // Start begins a new run
  loop.frame();
  EXPECT_NE(rec.log[rec.log.size() - 2].find("update game key 0 param {}"), std::string::npos);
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
  tree.add_music();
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
