// The settings file's text: defaults, a hand-edited file kept, bad values
// each costing one line, key bindings and where the file lives.
#include "settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "quoted.hpp"
#include "stand_in_keys.hpp"

namespace {

using settings::Action;
using settings::Settings;

// A few of the platform's key names, found in any case, with made-up numbers.
constexpr auto key_name = test_support::stand_in_key_name;
constexpr auto scancode_of = test_support::stand_in_scancode;

settings::Parsed parse(const std::string& text) {
  return settings::parse(text, "settings file \"s.ini\"", key_name);
}

settings::KeyList keys(const char* text) { return settings::split(text); }

TEST(Settings, AnEmptyFileGivesTheDefaultsWhichAreTodaysKeys) {
  const settings::Parsed p = parse("");
  EXPECT_TRUE(p.problems.empty());
  const Settings& s = p.settings;
  EXPECT_EQ(s.music_volume, 100);
  EXPECT_EQ(s.effects_volume, 100);
  EXPECT_FALSE(s.mute);
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.music_scale(), 1.0);
  EXPECT_EQ(s.keys_of(Action::GameJump), keys("W or Up or Space"));
  EXPECT_EQ(s.keys_of(Action::DevUndo), keys("Z or Backspace"));
  EXPECT_EQ(s.keys_of(Action::DevRedo), keys("Y"));
}

TEST(Settings, EverySettingRoundTripsThroughTheText) {
  Settings s;
  s.music_volume = 0;
  s.effects_volume = 70;
  s.mute = true;
  s.fullscreen = true;
  ASSERT_TRUE(settings::rebind(s, Action::GameJump, "K").bound);
  ASSERT_TRUE(settings::rebind(s, Action::DevRedo, "Left Shift").bound);
  s.keys_of(Action::GameLeft) = keys("J or Keypad ,");
  const std::string text = settings::format(s);
  const settings::Parsed back = parse(text);
  EXPECT_TRUE(back.problems.empty()) << back.problems.front();
  EXPECT_EQ(back.settings.music_volume, 0);
  EXPECT_EQ(back.settings.effects_volume, 70);
  EXPECT_TRUE(back.settings.mute);
  EXPECT_EQ(back.settings.effects_scale(), 0.0) << "muted";
  EXPECT_TRUE(back.settings.fullscreen);
  EXPECT_EQ(back.settings.keys, s.keys);
  EXPECT_EQ(settings::format(back.settings), text) << "a second write changes nothing";
}

TEST(Settings, AHandEditedFileKeepsItsCommentsAndUnknownKeys) {
  const std::string edited =
      "; my own settings\n"
      "[sound]\n"
      "; quieter at night\n"
      "music_volume = 30\n"
      "balance = left\n"
      "[my notes]\n"
      "todo = beat level 3\n";
  const settings::Parsed p = parse(edited);
  EXPECT_EQ(p.settings.music_volume, 30);
  ASSERT_EQ(p.problems.size(), 2u);
  EXPECT_NE(p.problems[0].find("[sound] \"balance\": not a setting"), std::string::npos)
      << p.problems[0];
  Settings s = p.settings;
  s.fullscreen = true;
  const std::string written = settings::format(s);
  for (const char* kept :
       {"; my own settings", "; quieter at night", "balance = left", "[my notes]",
        "todo = beat level 3", "version = 1", "fullscreen = true", "music_volume = 30"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " in\n" << written;
  }
  const settings::Parsed again = parse(written);
  EXPECT_TRUE(again.settings.fullscreen);
  EXPECT_EQ(again.settings.music_volume, 30);
}

TEST(Settings, ABadValueCostsItselfAndOneLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* line;  // a piece of the one line
    std::function<bool(const Settings&)> holds;
  };
  const Settings defaults;
  const Case cases[] = {
      {"garbage", "\x01\xff\x1b[2J garbage\n\x7f", "line 1 \"\\x01\\xff\\x1b[2J garbage\"",
       [&](const Settings& s) { return s.keys == defaults.keys && s.music_volume == 100; }},
      {"an unknown key", "[display]\nbrightness = 3\n", "[display] \"brightness\": not a setting",
       [](const Settings& s) { return !s.fullscreen; }},
      {"a volume too loud", "[sound]\nmusic_volume = 150\n", "150 is not a volume",
       [](const Settings& s) { return s.music_volume == 100; }},
      {"a volume below nothing", "[sound]\neffects_volume = -5\n", "using 0",
       [](const Settings& s) { return s.effects_volume == 0; }},
      {"a volume between steps", "[sound]\nmusic_volume = 55\n", "steps of 10; using 60",
       [](const Settings& s) { return s.music_volume == 60; }},
      {"a volume that is no number", "[sound]\nmusic_volume = loud\n", "\"loud\" is not a volume",
       [](const Settings& s) { return s.music_volume == 100; }},
      {"neither true nor false", "[display]\nfullscreen = maybe\n", "using false",
       [](const Settings& s) { return !s.fullscreen; }},
      {"a key name SDL does not know", "[game keys]\njump = Fire\n",
       "\"Fire\" is not a key name SDL knows; using W or Up or Space",
       [&](const Settings& s) { return s.keys == defaults.keys; }},
      {"one bad name among good ones", "[game keys]\njump = Fire or K\n", "; left out",
       [](const Settings& s) { return s.keys_of(Action::GameJump) == keys("K"); }},
      {"a key that is never bound", "[developer keys]\nevaluate = tab\n", "\"Tab\" is never bound",
       [](const Settings& s) { return s.keys_of(Action::DevEvaluate) == keys("E"); }},
      {"a key bound twice in the game", "[game keys]\njump = a\n",
       "\"A\" is bound already to [game keys] left; using W or Up or Space",
       [&](const Settings& s) { return s.keys == defaults.keys; }},
      {"a walk on a select key", "[developer keys]\nup = Up\n", "kept for selecting",
       [](const Settings& s) { return s.keys_of(Action::DevUp) == keys("W"); }},
      {"a default taken by a rebound key", "[developer keys]\nup = Y\n",
       "[developer keys] \"redo\": \"Y\" is bound already to [developer keys] up; using none",
       [](const Settings& s) {
         return s.keys_of(Action::DevUp) == keys("Y") && s.keys_of(Action::DevRedo).empty();
       }},
      {"a newer version", "[settings]\nversion = 7\n[sound]\nmute = yes\n", "version 7 is newer",
       [](const Settings& s) { return s.mute; }},
      {"a control byte in a key", "[sound]\nmu\x1bte = on\n", "\"mu\\x1bte\": not a setting",
       [](const Settings& s) { return !s.mute; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const settings::Parsed p = parse(c.text);
    ASSERT_EQ(p.problems.size(), 1u) << (p.problems.empty() ? "" : p.problems[1]);
    const std::string& line = p.problems.front();
    EXPECT_NE(line.find(c.line), std::string::npos) << line;
    EXPECT_EQ(line.rfind("settings file \"s.ini\"", 0), 0u) << line;
    EXPECT_TRUE(shows_as_written(line)) << line;
    EXPECT_TRUE(c.holds(p.settings));
  }
}

TEST(Settings, ManyProblemsAreToldInAFewLines) {
  std::string text = "[sound]\n";
  for (int i = 0; i < 1000; ++i) text += "key" + std::to_string(i) + " = 1\n";
  const settings::Parsed p = parse(text);
  ASSERT_EQ(p.problems.size(), settings::max_problem_lines);
  EXPECT_EQ(p.problems.back(), "settings file \"s.ini\": 993 more problems like these");
}

TEST(Settings, ARebindIsRefusedWhereTheKeyIsTaken) {
  struct Case {
    Action action;
    const char* key;
    bool bound;
    std::optional<Action> taken_by;
  };
  const Case cases[] = {
      {Action::GameJump, "K", true, std::nullopt},
      {Action::GameJump, "A", false, Action::GameLeft},
      {Action::GameJump, "P", false, Action::Pause},
      {Action::GameJump, "Z", true, std::nullopt},  // developer mode's undo: another scene
      {Action::DevRedo, "R", false, Action::DevRestore},
      {Action::DevRedo, "Space", false, std::nullopt},  // selects
      {Action::DevUndo, "H", false, std::nullopt},      // developer mode's hints
      {Action::GameRestart, "G", false, std::nullopt},  // the game's ghost
      {Action::GameRestart, "H", true, std::nullopt},   // hints are developer mode's
      {Action::Pause, "G", false, std::nullopt},        // pause is the game's too
      {Action::Pause, "E", false, Action::DevEvaluate},
      {Action::GameLeft, "Escape", false, std::nullopt},
      {Action::GameLeft, "F11", false, std::nullopt},
      {Action::GameLeft, "A", true, std::nullopt},  // its own key only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Settings s;
    const Settings before = s;
    const settings::Rebind r = settings::rebind(s, c.action, c.key);
    EXPECT_EQ(r.bound, c.bound);
    EXPECT_EQ(r.taken_by, c.taken_by);
    if (c.bound) {
      EXPECT_EQ(s.keys_of(c.action), keys(c.key));
    } else {
      EXPECT_EQ(s.keys, before.keys);
    }
  }
}

TEST(Settings, AKeyDownBecomesTheKeyOfItsAction) {
  Settings s;
  ASSERT_TRUE(settings::rebind(s, Action::DevUp, "I").bound);
  ASSERT_TRUE(settings::rebind(s, Action::GameRestart, "K").bound);
  ASSERT_TRUE(settings::rebind(s, Action::GameLeft, "R").bound);
  ASSERT_TRUE(settings::rebind(s, Action::Pause, "F1").bound);
  const settings::Bindings b = settings::bindings(s, scancode_of);
  struct Case {
    Scene scene;
    const char* key;  // its scancode; "" for none
    Keycode code;
    Keycode handed;
  };
  const Case cases[] = {
      {Scene::DEV, "I", 'i', keys::w},
      {Scene::DEV, "W", keys::w, keys::unbound},
      {Scene::DEV, "D", keys::d, keys::d},
      {Scene::DEV, "Backspace", keys::backspace, keys::z},
      {Scene::DEV, "Up", keys::up, keys::up},
      {Scene::DEV, "Tab", keys::tab, keys::tab},
      {Scene::DEV, "L", 'l', 'l'},
      {Scene::DEV, "", keys::z, keys::unbound},  // no scancode: read by its code alone
      {Scene::GAME, "K", 'k', keys::r},
      {Scene::GAME, "R", keys::r, keys::unbound},  // held for left now
      {Scene::GAME, "A", keys::a, keys::a},        // no key-down reads it
      {Scene::GAME, "F1", 58 | keys::scancode_bit, keys::p},
      {Scene::GAME, "P", keys::p, keys::unbound},              // pause has moved to F1
      {Scene::PAUSE, "F1", 58 | keys::scancode_bit, keys::p},  // the key that paused resumes
      {Scene::PAUSE, "P", keys::p, keys::unbound},
      {Scene::PAUSE, "Backspace", keys::backspace, keys::backspace},
      {Scene::BSOD, "K", 'k', 'k'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int scancode = *c.key ? scancode_of(c.key) : 0;
    EXPECT_EQ(settings::scene_key(b, c.scene, scancode, c.code), c.handed);
  }
}

TEST(Settings, TheFileLivesWhereTheOverridesSay) {
  struct Case {
    const char* what;
    const char* given;
    std::map<std::string, std::string> env;
    const char* dir;
  };
  const Case cases[] = {
      {"the option first", "/opt/c", {{"TUMBO_CONFIG_HOME", "/t"}}, "/opt/c"},
      {"then the variable", "", {{"TUMBO_CONFIG_HOME", "/t"}, {"XDG_CONFIG_HOME", "/x"}}, "/t"},
      {"then XDG", "", {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/tumbo"},
      {"a relative XDG is ignored",
       "",
       {{"XDG_CONFIG_HOME", "x"}, {"HOME", "/h"}},
       "/h/.config/tumbo"},
      {"nothing to go by", "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const settings::Env env = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(settings::config_dir(c.given, env).string(), c.dir);
  }
  const settings::Env data = [](const char* name) -> const char* {
    return std::string(name) == "HOME" ? "/h" : nullptr;
  };
  EXPECT_EQ(settings::data_dir(data).string(), "/h/.local/share/tumbo");
}

}  // namespace
