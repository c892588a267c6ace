// The settings file and controller mappings through the loop: read at the
// start, applied to the sound, the window and the keys, written back, and
// broken files that cost only themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "controls.hpp"
#include "events.hpp"
#include "fixture_tree.hpp"
#include "gamepad.hpp"
#include "loop_play.hpp"
#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "quoted.hpp"

namespace {
namespace fs = std::filesystem;

using game_loop::Loop;
using settings::Action;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stderr lines of a run.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Scenes that do nothing, for what the loop itself does at the start.
game_loop::Scenes blank_scenes() {
  game_loop::Scenes s;
  const game_loop::SceneOps idle{[] {}, [](int, int) {},
                                 [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return ""; },
                                 [](SDL_Surface*) {}};
  s.main_menu = s.helper = s.dev = s.game = s.bsod = s.finish = idle;
  s.set_level = [](int) {};
  s.level = [] { return 1; };
  return s;
}

class PlayerSettings : public ::testing::Test {
 protected:
  void SetUp() override { tree.add_loop_files(); }
  void TearDown() override {
    // The next test starts from the defaults, as a game without a file does.
    media::set_volume_scales(1.0, 1.0);
    media::set_bindings(settings::Settings());
  }

  Loop start() { return Loop(blank_scenes(), game_loop::Options{false}, std::nullopt, dirs()); }
  game_loop::PlayerDirs dirs() const { return {tree.root() / "config", tree.root() / "data"}; }
  fs::path settings_file() const { return tree.root() / "config" / "settings.ini"; }

  test_support::FixtureTree tree;
};

// The file edited by hand while the game runs: the game's next save keeps
// what the hand changed and the game did not, the player's comment too; a
// key the hand took that the game has since bound goes back to the game's.
TEST_F(PlayerSettings, AHandEditWhileTheGameRunsIsKeptByTheNextSave) {
  Loop loop = start();
  settings::Settings changed = loop.settings();
  changed.music_volume = 50;
  loop.apply_settings(changed);
  std::ofstream(settings_file(), std::ios::trunc)
      << "; the player's own note\n[settings]\nversion = 1\n[sound]\nmusic_volume = 50\n"
         "effects_volume = 30\n[game keys]\njump = K\nright = L\n";
  changed = loop.settings();
  changed.mute = true;
  ASSERT_TRUE(settings::rebind(changed, Action::GameLeft, "L").bound);
  loop.apply_settings(changed);
  EXPECT_EQ(loop.settings().music_volume, 50);
  EXPECT_EQ(loop.settings().effects_volume, 30) << "the hand's";
  EXPECT_TRUE(loop.settings().mute) << "the game's";
  EXPECT_EQ(loop.settings().keys_of(Action::GameLeft), settings::KeyList{"L"});
  EXPECT_EQ(loop.settings().keys_of(Action::GameRight),
            settings::Settings().keys_of(Action::GameRight))
      << "L went to the game's left, so the hand's keys give way";
  Loop again = start();
  EXPECT_EQ(again.settings().effects_volume, 30);
  EXPECT_TRUE(again.settings().mute);
  EXPECT_NE(read(settings_file()).find("; the player's own note"), std::string::npos);
}

TEST_F(PlayerSettings, AHandEditOfAnotherKeyIsKept) {
  Loop loop = start();
  settings::Settings changed = loop.settings();
  changed.music_volume = 70;
  loop.apply_settings(changed);
  std::ofstream(settings_file(), std::ios::app) << "[game keys]\njump = K\n";
  changed = loop.settings();
  changed.effects_volume = 40;
  loop.apply_settings(changed);
  EXPECT_EQ(loop.settings().keys_of(Action::GameJump), settings::KeyList{"K"});
  EXPECT_EQ(loop.settings().music_volume, 70);
  EXPECT_EQ(loop.settings().effects_volume, 40);
}

TEST_F(PlayerSettings, EverySettingRoundTripsThroughAFreshConfigDir) {
  settings::Settings changed;
  {
    Loop loop = start();
    EXPECT_FALSE(fs::exists(settings_file())) << "nothing written until something changes";
    changed = loop.settings();
    changed.music_volume = 30;
    changed.effects_volume = 0;
    changed.mute = true;
    changed.fullscreen = true;
    ASSERT_TRUE(settings::rebind(changed, Action::GameJump, "K").bound);
    ASSERT_TRUE(settings::rebind(changed, Action::DevRedo, "Right Shift").bound);
    loop.apply_settings(changed);
    EXPECT_TRUE(loop.fullscreen());
  }
  ASSERT_TRUE(fs::is_regular_file(settings_file()));
  // The writer's temporary file is gone: the folder holds the settings alone.
  for (const fs::directory_entry& e : fs::directory_iterator(settings_file().parent_path())) {
    EXPECT_EQ(e.path(), settings_file());
  }
  Loop again = start();
  EXPECT_EQ(again.settings().music_volume, 30);
  EXPECT_EQ(again.settings().effects_volume, 0);
  EXPECT_TRUE(again.settings().mute);
  EXPECT_TRUE(again.settings().fullscreen);
  EXPECT_EQ(again.settings().keys, changed.keys);
  EXPECT_TRUE(again.fullscreen());
  EXPECT_EQ(media::music_volume(), 0.0) << "muted";
}

TEST_F(PlayerSettings, MusicAndEffectsVolumesScaleTheDesignedOnes) {
  struct Case {
    int music;
    int effects;
    bool mute;
    double menu_theme;  // designed at 0.2
    double effect;      // a sound played at 0.5
  };
  const Case cases[] = {
      {100, 100, false, 0.2, 0.5},  // exactly the game's own
      {0, 100, false, 0.0, 0.5},
      {50, 20, false, 0.1, 0.1},
      {100, 100, true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    write(settings_file(), "[sound]\nmusic_volume = " + std::to_string(c.music) +
                               "\neffects_volume = " + std::to_string(c.effects) +
                               "\nmute = " + (c.mute ? "true" : "false") + "\n");
    Loop loop = start();
    EXPECT_DOUBLE_EQ(media::music_volume(), c.menu_theme);
    if (c.music == 100 && !c.mute) {
      EXPECT_EQ(media::music_volume(), 0.2) << "not merely near it";
    }
    const media::Sound sound =
        media::load_sound(tree.root() / "Music" / "Musik" / "AmbientMenu.wav");
    media::record_sounds(true);
    media::play_sound(sound.get(), 0.5);
    ASSERT_EQ(media::sound_log().size(), 1u);
    EXPECT_DOUBLE_EQ(media::sound_log()[0].volume, c.effect);
    media::record_sounds(false);
  }
  // A change is heard at once, on the track that plays.
  write(settings_file(), "");
  Loop loop = start();
  settings::Settings quiet = loop.settings();
  quiet.music_volume = 0;
  loop.apply_settings(quiet);
  EXPECT_EQ(media::music_volume(), 0.0);
  quiet.music_volume = 100;
  loop.apply_settings(quiet);
  EXPECT_EQ(media::music_volume(), 0.2);
}

TEST_F(PlayerSettings, FullScreenIsRestoredAtLaunchAndF11IsRemembered) {
  write(settings_file(), "; mine\n[display]\nfullscreen = true\n");
  {
    Loop loop = start();
    EXPECT_TRUE(loop.fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(loop.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    test_support::push_key(SDLK_F11);
    loop.frame();
    EXPECT_FALSE(loop.fullscreen());
  }
  const std::string text = read(settings_file());
  EXPECT_NE(text.find("fullscreen = false"), std::string::npos) << text;
  EXPECT_NE(text.find("; mine"), std::string::npos) << "the player's comment stays";
  Loop again = start();
  EXPECT_FALSE(again.fullscreen());
}

TEST_F(PlayerSettings, ABrokenFileGivesTheDefaultsForWhatIsBadAndOneLine) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* line;  // a piece of the one line
    std::function<bool(const settings::Settings&)> holds;
  };
  const settings::Settings defaults;
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { write(f, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
       "is not \"key = value\"",
       [&](const settings::Settings& s) { return s.keys == defaults.keys && !s.fullscreen; }},
      {"huge", [](const fs::path& f) { write(f, std::string(settings::max_file_bytes + 1, ';')); },
       "leaving the file as it is",
       [&](const settings::Settings& s) { return s.keys == defaults.keys; }},
      {"unknown keys", [](const fs::path& f) { write(f, "[sound]\nreverb = lots\n"); },
       "\"reverb\": not a setting of this game; kept as it is",
       [](const settings::Settings& s) { return s.music_volume == 100; }},
      {"out of range", [](const fs::path& f) { write(f, "[sound]\nmusic_volume = 1000\n"); },
       "1000 is not a volume from 0 to 100",
       [](const settings::Settings& s) { return s.music_volume == 100; }},
      {"a key name SDL does not know",
       [](const fs::path& f) {
         write(f, "[game keys]\njump = Hyperspace\n[display]\nfullscreen = yes\n");
       },
       "\"Hyperspace\" is not a key name SDL knows; using W or Up or Space",
       [&](const settings::Settings& s) { return s.keys == defaults.keys && s.fullscreen; }},
      {"a directory", [](const fs::path& f) { fs::create_directories(f); }, "a directory",
       [&](const settings::Settings& s) { return s.keys == defaults.keys; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(settings_file());
    c.make(settings_file());
    testing::internal::CaptureStderr();
    std::optional<Loop> loop;
    loop.emplace(blank_scenes(), game_loop::Options{false}, std::nullopt, dirs());
    loop->frame();
    const std::vector<std::string> err = lines_of(testing::internal::GetCapturedStderr());
    ASSERT_EQ(err.size(), 1u) << testing::PrintToString(err);
    EXPECT_EQ(err[0].rfind("tumbo: ", 0), 0u) << err[0];
    EXPECT_NE(err[0].find(quoted_path(settings_file().string())), std::string::npos) << err[0];
    EXPECT_NE(err[0].find(c.line), std::string::npos) << err[0];
    EXPECT_TRUE(shows_as_written(err[0])) << err[0];
    EXPECT_TRUE(c.holds(loop->settings()));
  }
}

TEST_F(PlayerSettings, AnUnreadableFileIsNeverWrittenOver) {
  const std::string huge(settings::max_file_bytes + 1, ';');
  write(settings_file(), huge);
  testing::internal::CaptureStderr();
  {
    Loop loop = start();
    test_support::push_key(SDLK_F11);
    loop.frame();
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read(settings_file()), huge);
}

TEST_F(PlayerSettings, AFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysOn) {
  write(tree.root() / "config", "a file where the folder should be");
  testing::internal::CaptureStderr();
  {
    Loop loop = start();
    for (int i = 0; i < 3; ++i) {
      test_support::push_key(SDLK_F11);
      loop.frame();
    }
    EXPECT_TRUE(loop.fullscreen()) << "toggled all three times";
    EXPECT_TRUE(loop.frame());
  }
  const std::vector<std::string> err = lines_of(testing::internal::GetCapturedStderr());
  ASSERT_EQ(err.size(), 1u) << testing::PrintToString(err);
  EXPECT_NE(err[0].find("cannot make " + quoted_path((tree.root() / "config").string())),
            std::string::npos)
      << err[0];
  EXPECT_NE(err[0].find("kept for this run only"), std::string::npos) << err[0];
}

TEST_F(PlayerSettings, ReboundKeysReachTheScenesAsTheKeysTheirTablesRead) {
  write(settings_file(),
        "[developer keys]\nundo = U\nredo = Left Shift\n[game keys]\nrestart = K\n");
  std::vector<std::pair<Scene, SDL_Keycode>> seen;
  game_loop::Scenes scenes = blank_scenes();
  for (const Scene scene : {Scene::GAME, Scene::DEV}) {
    game_loop::SceneOps& ops = scene == Scene::GAME ? scenes.game : scenes.dev;
    ops.update = [&seen, scene](SDL_Surface*, SDL_Keycode key, const ParamMap&, int) {
      if (key != 0) seen.emplace_back(scene, key);
      return "";
    };
  }
  Loop loop(scenes, game_loop::Options{false}, std::nullopt, dirs());
  const auto hand = [&](Scene scene, SDL_Keycode key, SDL_Scancode where) {
    loop.scene = scene;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = where;
    SDL_PushEvent(&e);
    loop.frame();  // polled at its end
    seen.clear();
    loop.frame();
    return seen.empty() ? 0 : seen.front().second;
  };
  EXPECT_EQ(hand(Scene::DEV, SDLK_u, SDL_SCANCODE_U), SDLK_z);
  EXPECT_EQ(hand(Scene::DEV, SDLK_z, SDL_SCANCODE_Z), keys::unbound) << "the old key does nothing";
  EXPECT_EQ(hand(Scene::DEV, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), keys::unbound);
  EXPECT_EQ(hand(Scene::DEV, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), SDLK_y);
  EXPECT_EQ(hand(Scene::DEV, SDLK_w, SDL_SCANCODE_W), SDLK_w);
  EXPECT_EQ(hand(Scene::GAME, SDLK_k, SDL_SCANCODE_K), SDLK_r);
  EXPECT_EQ(hand(Scene::GAME, SDLK_r, SDL_SCANCODE_R), keys::unbound);
  EXPECT_EQ(hand(Scene::GAME, SDLK_TAB, SDL_SCANCODE_TAB), SDLK_TAB);
  // On an AZERTY keyboard the key in Q's place gives 'a', and A's place gives
  // 'q': the place counts, as the game's held keys always did.
  EXPECT_EQ(hand(Scene::DEV, SDLK_a, SDL_SCANCODE_Q), keys::unbound);
  EXPECT_EQ(hand(Scene::DEV, SDLK_q, SDL_SCANCODE_A), SDLK_a);
}

TEST_F(PlayerSettings, TheDefaultKeysAreSDLsOwnNamesAndNoNameHoldsTheSeparator) {
  for (const settings::ActionInfo& a : settings::actions()) {
    for (const std::string& name : settings::split(a.defaults)) {
      EXPECT_EQ(media::key_name(name), name);
      EXPECT_NE(media::scancode_of(name), SDL_SCANCODE_UNKNOWN) << name;
    }
  }
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    EXPECT_EQ(name.find(" or "), std::string::npos) << name;
    if (!name.empty()) {
      EXPECT_EQ(settings::split(name), settings::KeyList{name});
    }
  }
  EXPECT_EQ(media::key_name("left shift"), "Left Shift");
  EXPECT_EQ(media::key_name("no such key"), std::nullopt);
}

// The real game on the shipped level 1.
class ReboundGame : public ::testing::Test {
 protected:
  void SetUp() override {
    write(dirs.config / "settings.ini", "[game keys]\njump = K\n");
    media::set_input_override(&input);
  }
  void TearDown() override {
    media::set_input_override(nullptr);
    media::set_bindings(settings::Settings());
  }

  // Starts the game, lets Tumbo land, holds `key` a while: whether he left the ground.
  bool jumps_on(Loop& loop, SDL_Scancode key) {
    input.mouse = {800, 500, true};  // Start
    loop.frame();
    input.mouse = {0, 0, false};
    EXPECT_EQ(loop.scene, Scene::GAME);
    return test_support::rises(loop, input, key);
  }

  test_support::TempDir home;  // the game's own files are the shipped ones
  game_loop::PlayerDirs dirs{home.path() / "config", home.path() / "data"};
  media::InputOverride input;
};

TEST_F(ReboundGame, TheReboundJumpKeyJumpsAndTheOldOneNoLonger) {
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch == 0 ? "first launch" : "after a restart of the program");
    {
      Loop loop(game_loop::real_scenes(), game_loop::Options{false}, std::nullopt, dirs);
      EXPECT_FALSE(jumps_on(loop, SDL_SCANCODE_W));
    }
    {
      Loop loop(game_loop::real_scenes(), game_loop::Options{false}, std::nullopt, dirs);
      EXPECT_TRUE(jumps_on(loop, SDL_SCANCODE_K));
    }
  }
}

// A mapping line of SDL's format for a controller no table knows.
std::string mapping(const std::string& guid, const std::string& name) {
  return guid + "," + name + ",a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,platform:Linux,";
}

TEST_F(PlayerSettings, AMappingFileAddsItsGoodLinesAndReportsTheBadOnce) {
  const std::string good = "0300000000f00000fa00000000000000";
  write(tree.root() / "data" / "gamecontrollerdb.txt",
        "# a comment\n" + mapping(good, "Our Pad") + "\nnot a mapping at all\x1b[2J\n" +
            "0300000000f00000fb00000000000000,Elsewhere,a:b0,platform:Windows,\n");
  testing::internal::CaptureStderr();
  {
    Loop loop = start();
    char* found = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(good.c_str()));
    ASSERT_NE(found, nullptr);
    EXPECT_NE(std::string(found).find("Our Pad"), std::string::npos);
    SDL_free(found);
  }
  const std::vector<std::string> err = lines_of(testing::internal::GetCapturedStderr());
  ASSERT_EQ(err.size(), 1u) << testing::PrintToString(err);
  EXPECT_NE(err[0].find("1 mapping added; refused line 3 \"not a mapping at all\\x1b[2J\""),
            std::string::npos)
      << err[0];
  EXPECT_TRUE(shows_as_written(err[0])) << err[0];
}

TEST_F(PlayerSettings, TheEnvironmentsMappingsStillCountBesideTheFile) {
  const std::string from_env = "0300000000f00000fc00000000000000";
  setenv("SDL_GAMECONTROLLERCONFIG", mapping(from_env, "Env Pad").c_str(), 1);
  write(tree.root() / "data" / "gamecontrollerdb.txt",
        mapping("0300000000f00000fd00000000000000", "File Pad") + "\n");
  testing::internal::CaptureStderr();
  {
    Loop loop = start();
    for (const char* guid : {from_env.c_str(), "0300000000f00000fd00000000000000"}) {
      char* found = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
      EXPECT_NE(found, nullptr) << guid;
      SDL_free(found);
    }
  }
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  const std::vector<std::string> err = lines_of(testing::internal::GetCapturedStderr());
  ASSERT_EQ(err.size(), 1u);
  EXPECT_NE(err[0].find(": 1 mapping added"), std::string::npos) << err[0];
}

}  // namespace
