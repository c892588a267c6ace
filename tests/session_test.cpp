// Whole sessions through the real loop, the real scenes and the shipped files,
// checked as a player would see and hear them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bsod.hpp"
#include "dev_mode.hpp"
#include "events.hpp"
#include "finish.hpp"
#include "helper.hpp"
#include "level_select.hpp"
#include "location_helper.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "platformer.hpp"
#include "settings_scene.hpp"
#include "virtual_pad.hpp"

namespace {
namespace fs = std::filesystem;
using platformer::BlockType;

// The keys that bring the starting puzzle to the doubled-jump rule.
constexpr const char* DOUBLE_JUMP_KEYS =
    "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW";

class Session : public ::testing::Test {
 public:
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }

  // Polls the key at the end of one frame, so the next frame's scene gets it.
  void tap(SDL_Keycode code) {
    test_support::push_key(code);
    loop.frame();
    loop.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) loop.frame();
  }
  // Frames until `done` holds, at most `limit`; returns how many ran.
  int frames_until(const std::function<bool()>& done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      loop.frame();
      ++n;
    }
    return n;
  }
  void click(const SDL_Rect& r) {
    input.mouse = {r.x + r.w / 2, r.y + r.h / 2, true};
    loop.frame();
    input.mouse.left = false;
  }
  void start_game() {
    click(main_menu::button_rects(loop.width, loop.height).start);
    ASSERT_EQ(loop.scene, Scene::GAME);
  }
  void hold(std::initializer_list<SDL_Scancode> keys) { input.held = keys; }
  void land() {
    hold({});
    frames_until([] { return platformer::player.on_ground; });
    ASSERT_TRUE(platformer::player.on_ground);
  }
  // The first cell of `type` in row-major order, as (column, row).
  static std::optional<std::pair<int, int>> first_cell(BlockType type) {
    const auto& g = platformer::grid;
    for (int r = 0; r < g.height; ++r) {
      for (int c = 0; c < g.width; ++c) {
        if (g.get_block(c, r) == type) return std::pair{c, r};
      }
    }
    return std::nullopt;
  }
  // Drops the player onto the first spike cell of the level.
  void fall_onto_spikes() {
    const auto spikes = first_cell(BlockType::SPIKE);
    ASSERT_TRUE(spikes.has_value()) << "the level has no spikes";
    platformer::player.x = spikes->first * 128;
    platformer::player.y = (spikes->second - 1) * 128;
    hold({});
    frames_until([this] { return loop.scene == Scene::BSOD; }, 200);
  }
  void stand_in_the_door() {
    const auto door = first_cell(BlockType::DOOR);
    ASSERT_TRUE(door.has_value()) << "the level has no door";
    platformer::player.x = door->first * 128;
    platformer::player.y = door->second * 128;
  }
  // Straight to the last level, as its predecessor's door would, and through its door.
  void finish_the_game() {
    ASSERT_GT(platformer::last_level, 0) << "the shipped levels have a gap";
    platformer::level = platformer::last_level;
    platformer::initialize(loop.width, loop.height);
    land();
    stand_in_the_door();
    loop.frame();
    ASSERT_EQ(loop.scene, Scene::FINISH);
  }
  // The developer board and the avatar's place, to compare.
  static std::vector<int> board() {
    std::vector<int> cells{dev_mode::player->x, dev_mode::player->y};
    for (int y = 0; y < dev_mode::grid->height; ++y) {
      for (int x = 0; x < dev_mode::grid->width; ++x) {
        cells.push_back(static_cast<int>(dev_mode::grid->get_block(x, y)));
      }
    }
    return cells;
  }
  std::string music() const { return media::music_file().filename().string(); }
  Uint32 canvas_pixel(int x, int y) { return media::pixel(loop.canvas(), x, y) & 0xFFFFFF; }

  // The canvas shows `picture` at (x, y), judged at its pixel (px, py), by
  // default its centre.
  bool shows(SDL_Surface* picture, int x, int y, int px = -1, int py = -1) {
    if (px < 0) px = picture->w / 2;
    if (py < 0) py = picture->h / 2;
    const Uint32 colour = media::pixel(picture, px, py);
    EXPECT_EQ(colour >> 24, 255u) << "pick an opaque pixel";
    return canvas_pixel(x + px, y + py) == (colour & 0xFFFFFF);
  }
  // What the player sees of each scene: its own picture or colour in the frame just drawn.
  bool showing(Scene s) {
    switch (s) {
      case Scene::MAIN_MENU:
        return shows(main_menu::background.get(), 0, 0, 5, 5);
      case Scene::HELPER:
        return canvas_pixel(40, 450) != 0xFFFFFF;
      case Scene::GAME:
        return shows(platformer::indicator.get(), 10, 10);
      case Scene::DEV:
        return canvas_pixel(2, 890) == 0x2C2F3F && shows(dev_mode::indicator.get(), 10, 10);
      case Scene::BSOD:
        return shows(bsod::background.get(), 0, 0, 5, 5);
      case Scene::FINISH:
        return shows(finish::background.get(), 0, 0, 5, 5);
      case Scene::LEVEL_SELECT:
        return canvas_pixel(5, 5) == 0x181A28;
      case Scene::PAUSE: {
        const SDL_Rect r = pause_scene::entry_rect(pause_scene::focus);
        return canvas_pixel(r.x + 3, r.y + 3) == 0x485080;
      }
      case Scene::SETTINGS: {
        const SDL_Rect r = settings_scene::row_rect(settings_scene::menu.focus());
        return canvas_pixel(5, 5) == 0x181A28 && canvas_pixel(r.x + 3, r.y + 3) == 0x485080;
      }
    }
    return false;
  }
  // The effect was played at `volume` since the last question.
  bool heard(platformer::Effect effect, double volume) {
    const Mix_Chunk* chunk = platformer::sound_effects[static_cast<std::size_t>(effect)].get();
    const auto& log = media::sound_log();
    const bool found = std::any_of(log.begin(), log.end(), [&](const media::SoundPlay& p) {
      return p.sound == chunk && p.volume == volume;
    });
    media::sound_log().clear();
    return found;
  }

  media::InputOverride input;
  game_loop::Loop loop{game_loop::real_scenes(), game_loop::Options{false}};
};

TEST_F(Session, StartsOnTheMenuAndStartShowsLevelOne) {
  loop.frame();
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_EQ(music(), "AmbientMenu.wav");
  EXPECT_DOUBLE_EQ(media::music_volume(), 0.2);
  start_game();
  EXPECT_EQ(music(), "AmbientPlatformer.mp3");
  EXPECT_DOUBLE_EQ(media::music_volume(), 0.2);
  EXPECT_EQ(media::current_cursor(), media::Cursor::ARROW);
  EXPECT_EQ(platformer::level, 1);
  frames(2);
  EXPECT_EQ(media::current_cursor(), media::Cursor::ARROW);
}

TEST_F(Session, HelpAndBackLeaveTheMenuThemeAlone) {
  loop.frame();
  const int starts = media::music_starts();
  click(main_menu::button_rects(loop.width, loop.height).help);
  EXPECT_EQ(loop.scene, Scene::HELPER);
  frames(5);
  EXPECT_TRUE(showing(Scene::HELPER));
  ASSERT_TRUE(helper::exit_button.has_value());
  click(helper::exit_button->rect);
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_EQ(media::music_starts(), starts);
  EXPECT_EQ(music(), "AmbientMenu.wav");
}

// The road a new player takes: a rule that doubles the jump, a death, a restart.
TEST_F(Session, TypicalRoad) {
  media::record_sounds(true);
  loop.frame();
  EXPECT_TRUE(showing(Scene::MAIN_MENU));
  start_game();
  EXPECT_TRUE(showing(Scene::MAIN_MENU));  // the frame of "play" is still the menu's
  loop.frame();
  EXPECT_TRUE(showing(Scene::GAME));
  land();
  EXPECT_TRUE(heard(platformer::Effect::fall, 0.1));
  const std::int64_t ground_y = platformer::player.y;

  tap(SDLK_TAB);
  ASSERT_EQ(loop.scene, Scene::DEV);
  EXPECT_EQ(music(), "AmbientDeveloper.wav");
  EXPECT_DOUBLE_EQ(media::music_volume(), 0.1);
  loop.frame();
  EXPECT_TRUE(showing(Scene::DEV));

  // Num_1 Equal Num_1 right of the If, Jump Equal Num_2 below it.
  for (char k : std::string(DOUBLE_JUMP_KEYS)) {
    const SDL_Keycode code = dev_mode::key_from_letter(k);
    tap(code);
  }
  const auto& board = *dev_mode::grid;
  using dev_mode::BlockType;
  EXPECT_EQ(board.get_block(2, 1), BlockType::Num_1);
  EXPECT_EQ(board.get_block(4, 1), BlockType::Num_1);
  EXPECT_EQ(board.get_block(5, 1), BlockType::Empty);
  EXPECT_EQ(board.get_block(2, 2), BlockType::Jump);
  EXPECT_EQ(board.get_block(4, 2), BlockType::Num_2);

  const int starts = media::music_starts();
  testing::internal::CaptureStdout();
  tap(SDLK_TAB);
  const std::string trace = testing::internal::GetCapturedStdout();
  EXPECT_EQ(trace, "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n");
  ASSERT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(music(), "AmbientPlatformer.mp3");
  EXPECT_EQ(media::music_starts(), starts + 1);  // the theme starts again from its beginning
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  EXPECT_TRUE(showing(Scene::DEV));  // the frame of the switch shows the board as evaluated
  loop.frame();
  EXPECT_TRUE(showing(Scene::GAME));

  // The game resumed where it stood, and now jumps twice as high.
  EXPECT_EQ(platformer::player.y, ground_y);
  media::sound_log().clear();
  hold({SDL_SCANCODE_W});
  std::int64_t top = ground_y;
  for (int i = 0; i < 30; ++i) {
    loop.frame();
    top = std::min(top, platformer::player.y);
  }
  EXPECT_EQ(ground_y - top, 570);
  EXPECT_TRUE(heard(platformer::Effect::jump, 0.2));
  land();

  fall_onto_spikes();
  ASSERT_EQ(loop.scene, Scene::BSOD);
  EXPECT_TRUE(heard(platformer::Effect::death, 0.1));
  loop.frame();
  EXPECT_TRUE(showing(Scene::BSOD));
  const int shown = 1 + frames_until([this] { return loop.scene != Scene::BSOD; });
  EXPECT_EQ(shown, 301);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_TRUE(showing(Scene::BSOD));  // its last frame is still the crash screen
  loop.frame();
  EXPECT_TRUE(showing(Scene::GAME));

  // The same level again, the board at its starting puzzle, the rule still in force.
  EXPECT_EQ(platformer::level, 1);
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(dev_mode::grid->get_block(5, 1), BlockType::Num_1);
  EXPECT_EQ(dev_mode::grid->get_block(2, 3), BlockType::Jump);
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  land();
  const std::int64_t floor_y = platformer::player.y;
  hold({SDL_SCANCODE_SPACE});
  top = floor_y;
  for (int i = 0; i < 30; ++i) {
    loop.frame();
    top = std::min(top, platformer::player.y);
  }
  EXPECT_EQ(floor_y - top, 570);
}

// A crash resets the board while the rules stay; R brings back the board of
// the last TAB, and TAB from it gives the same rules and the same trace.
TEST_F(Session, RestoreAfterACrashGivesBackTheBoardAndItsRules) {
  dev_mode::memory = {};
  start_game();
  land();
  tap(SDLK_TAB);
  for (char k : std::string(DOUBLE_JUMP_KEYS)) tap(dev_mode::key_from_letter(k));
  const auto now = [] { return dev_mode::save(*dev_mode::grid, *dev_mode::player); };
  const dev_mode::BoardState built = now();
  testing::internal::CaptureStdout();
  tap(SDLK_TAB);
  const std::string first_trace = testing::internal::GetCapturedStdout();
  ASSERT_EQ(loop.scene, Scene::GAME);
  ASSERT_EQ(loop.param.repr(), "{'jump': 2}");

  land();
  fall_onto_spikes();
  ASSERT_EQ(loop.scene, Scene::BSOD);
  tap(SDLK_SPACE);
  ASSERT_EQ(loop.scene, Scene::GAME);
  tap(SDLK_TAB);
  ASSERT_EQ(loop.scene, Scene::DEV);
  loop.frame();  // the first frame of developer mode hears the rules in force
  EXPECT_TRUE(dev_mode::differs_in_play(now(), built)) << "the board was reset";
  const dev_mode::Console& console = dev_mode::console;
  EXPECT_EQ(console.lines().back().text, dev_mode::board_reset_note);
  EXPECT_EQ(console.tab_sets_line(), "TAB sets: {}");
  EXPECT_EQ(console.active_line(), "Active: {'jump': 2}");

  tap(SDLK_r);
  EXPECT_EQ(now(), built);
  EXPECT_EQ(console.lines().back().text, dev_mode::restored_note);
  EXPECT_EQ(console.tab_sets_line(), "TAB sets: {'jump': 2}");
  loop.frame();
  EXPECT_TRUE(showing(Scene::DEV));

  testing::internal::CaptureStdout();
  tap(SDLK_TAB);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), first_trace);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
}

// The peek trap: after a crash, a look at developer mode and a TAB back gives
// the reset board's rules, as TAB always does, but Z or R still brings back
// the board the player built.
TEST_F(Session, ALookAfterACrashLosesNoBoard) {
  dev_mode::memory = {};
  start_game();
  land();
  tap(SDLK_TAB);
  for (char k : std::string(DOUBLE_JUMP_KEYS)) tap(dev_mode::key_from_letter(k));
  const std::vector<int> built = board();
  tap(SDLK_TAB);
  ASSERT_EQ(loop.param.repr(), "{'jump': 2}");
  for (SDL_Keycode back : {SDLK_z, SDLK_r}) {
    SCOPED_TRACE(back == SDLK_z ? "Z" : "R");
    land();
    fall_onto_spikes();
    tap(SDLK_SPACE);
    ASSERT_EQ(loop.scene, Scene::GAME);
    tap(SDLK_TAB);  // only to look
    ASSERT_NE(board(), built);
    testing::internal::CaptureStdout();
    tap(SDLK_TAB);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Executed: False : []\n---\n{}\n");
    EXPECT_EQ(loop.param.repr(), "{}");
    tap(SDLK_TAB);
    tap(back);
    EXPECT_EQ(board(), built);
    tap(SDLK_TAB);
    EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  }
}

// A player with a gamepad and nothing else.
class PadSession : public Session {
 public:
  void SetUp() override {
    Session::SetUp();
    loop.frame();  // polled: the loop opens the pad
  }
  // Held for one poll: the next frame's scene gets the press.
  void press(SDL_GameControllerButton button) {
    pad.hold(button);
    loop.frame();
    pad.release(button);
    loop.frame();
  }
  void flick(SDL_GameControllerAxis axis, Sint16 value) {
    pad.tilt(axis, value);
    loop.frame();
    pad.tilt(axis, 0);
    loop.frame();
  }
  // The developer-mode key of `letter` (dev_mode::key_from_letter), on the pad.
  void play_letter(char letter) {
    switch (letter) {
      case 'W':
        return press(SDL_CONTROLLER_BUTTON_DPAD_UP);
      case 'A':
        return press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      case 'S':
        return press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
      case 'D':
        return press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
      case '^':
        return flick(SDL_CONTROLLER_AXIS_RIGHTY, -30000);
      case 'v':
        return flick(SDL_CONTROLLER_AXIS_RIGHTY, 30000);
      case '<':
        return press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
      case '>':
        return press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
      case '_':
        return press(SDL_CONTROLLER_BUTTON_A);
      case 'E':
        return press(SDL_CONTROLLER_BUTTON_X);
      default:
        FAIL() << "no pad press for " << letter;
    }
  }

  test_support::VirtualPad pad;
};

TEST_F(PadSession, TheMenuByHighlightTheGameByStickAndAThenTheBoardAndTheCrashScreen) {
  // The first press shows the highlight on Start; it moves, grows the button and presses it.
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(main_menu::highlighted, main_menu::highlight_start);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // no further than Quit
  EXPECT_EQ(main_menu::highlighted, main_menu::highlight_quit);
  frames(10);
  EXPECT_DOUBLE_EQ(main_menu::quit_button->scale, 1.2);
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  ASSERT_EQ(loop.scene, Scene::MAIN_MENU);
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(music(), "AmbientPlatformer.mp3");

  // The left stick runs, and A jumps as high as W does.
  land();
  const std::int64_t x0 = platformer::player.x;
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  frames(30);
  EXPECT_GT(platformer::player.x, x0 + 100);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  land();
  // The height of one jump, held for 30 frames.
  const auto jump = [this](const std::function<void(bool)>& hold_jump) {
    const std::int64_t ground_y = platformer::player.y;
    std::int64_t top = ground_y;
    hold_jump(true);
    for (int i = 0; i < 30; ++i) {
      loop.frame();
      top = std::min(top, platformer::player.y);
    }
    hold_jump(false);
    land();
    return ground_y - top;
  };
  const std::int64_t by_pad = jump([this](bool on) {
    on ? pad.hold(SDL_CONTROLLER_BUTTON_A) : pad.release(SDL_CONTROLLER_BUTTON_A);
  });
  const std::int64_t by_key = jump([this](bool on) {
    input.held = on ? std::vector<SDL_Scancode>{SDL_SCANCODE_W} : std::vector<SDL_Scancode>{};
  });
  EXPECT_GT(by_pad, 200);
  EXPECT_EQ(by_pad, by_key);

  // Back opens developer mode, whose buttons build the doubled-jump rule.
  press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_EQ(loop.scene, Scene::DEV);
  for (char k : std::string(DOUBLE_JUMP_KEYS)) play_letter(k);
  testing::internal::CaptureStdout();
  play_letter('E');
  press(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n"
            "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n");
  ASSERT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");

  // A ends the crash screen.
  land();
  fall_onto_spikes();
  ASSERT_EQ(loop.scene, Scene::BSOD);
  frames(5);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_LT(bsod::ticker, 20);
}

TEST_F(PadSession, YUndoesAMoveInDeveloperMode) {
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the highlight on Start
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(loop.scene, Scene::GAME);
  press(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_EQ(loop.scene, Scene::DEV);
  const dev_mode::BoardState start = dev_mode::save(*dev_mode::grid, *dev_mode::player);
  play_letter('S');
  play_letter('D');  // pushes the Jump
  ASSERT_NE(dev_mode::grid->get_block(2, 3), dev_mode::BlockType::Jump);
  press(SDL_CONTROLLER_BUTTON_Y);
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(dev_mode::save(*dev_mode::grid, *dev_mode::player), start);
}

TEST_F(PadSession, YRestartsTheLevelAndALeavesTheFinishScreen) {
  start_game();
  land();
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  frames(30);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  ASSERT_GT(platformer::player.x, 100);
  press(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(loop.stats.restarts, 1);

  finish_the_game();
  press(SDL_CONTROLLER_BUTTON_A);  // too soon: the jump that reached the door
  EXPECT_EQ(loop.scene, Scene::FINISH);
  frames(finish::Leave::guard_frames);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
}

TEST_F(PadSession, TheHelpPagesWithTheDpadAndAClosesIt) {
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // shows the highlight on Start
  press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(loop.scene, Scene::HELPER);
  pad.hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  frames(3);
  pad.release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  frames(60);
  EXPECT_EQ(helper::slide_index, 1);
  press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_EQ(main_menu::highlighted, main_menu::highlight_help);  // where it was left
}

struct Road {
  const char* name;
  void (*reach)(Session&);
  Scene scene;
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

class EveryScene : public Session, public ::testing::WithParamInterface<Road> {};

TEST_P(EveryScene, F11TogglesFullScreenAndEscQuits) {
  const Road& road = GetParam();
  road.reach(*this);
  ASSERT_EQ(loop.scene, road.scene);
  tap(SDLK_F11);
  EXPECT_TRUE(loop.fullscreen());
  EXPECT_EQ(loop.scene, road.scene);
  EXPECT_EQ(loop.canvas()->w, 1600);
  EXPECT_EQ(loop.canvas()->h, 900);
  tap(SDLK_F11);
  EXPECT_FALSE(loop.fullscreen());
  EXPECT_EQ(loop.scene, road.scene);
  test_support::push_key(SDLK_ESCAPE);
  EXPECT_FALSE(loop.frame());
  EXPECT_FALSE(loop.frame());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EveryScene,
    ::testing::Values(Road{"menu", [](Session&) {}, Scene::MAIN_MENU},
                      Road{"help",
                           [](Session& s) {
                             s.click(main_menu::button_rects(s.loop.width, s.loop.height).help);
                           },
                           Scene::HELPER},
                      Road{"game", [](Session& s) { s.start_game(); }, Scene::GAME},
                      Road{"settings",
                           [](Session& s) {
                             s.click(main_menu::player_rects(s.loop.width, s.loop.height).settings);
                           },
                           Scene::SETTINGS},
                      Road{"dev",
                           [](Session& s) {
                             s.start_game();
                             s.tap(SDLK_TAB);
                           },
                           Scene::DEV},
                      Road{"crash",
                           [](Session& s) {
                             s.start_game();
                             s.land();
                             s.fall_onto_spikes();
                           },
                           Scene::BSOD},
                      Road{"finish",
                           [](Session& s) {
                             s.start_game();
                             s.finish_the_game();
                           },
                           Scene::FINISH}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

TEST_F(Session, TheDoorLoadsTheNextLevelInTheSameFrame) {
  start_game();
  land();
  stand_in_the_door();
  hold({});
  loop.frame();
  EXPECT_EQ(platformer::level, 2);
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(platformer::player.x, 0);  // a fresh player on the new level
  EXPECT_EQ(platformer::player.y, 0);
}

// R in the game starts the level again as a death does, without the crash
// screen: a new player, the starting puzzle, the rules kept, a death counted.
TEST_F(Session, RRestartsTheLevelWithoutTheCrashScreen) {
  const std::vector<int> starting_puzzle = board();
  start_game();
  land();
  tap(SDLK_TAB);
  for (char k : std::string(DOUBLE_JUMP_KEYS)) tap(dev_mode::key_from_letter(k));
  tap(SDLK_TAB);
  ASSERT_EQ(loop.param.repr(), "{'jump': 2}");
  hold({SDL_SCANCODE_D});
  frames(40);
  hold({});
  ASSERT_GT(platformer::player.x, 100);

  test_support::push_key(SDLK_r);
  loop.frame();  // polls R
  loop.frame();  // restarts, and shows the level afresh in the same frame
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_TRUE(showing(Scene::GAME));
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(platformer::player.y, 0);
  EXPECT_EQ(platformer::level, 1);
  EXPECT_EQ(board(), starting_puzzle);
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  EXPECT_EQ(loop.stats.deaths, 0);
  EXPECT_EQ(loop.stats.restarts, 1);
}

// The last level's door ends the game with the finish screen, not with the
// missing-file error it gave before there was an ending; SPACE there begins a
// new game from the menu.
TEST_F(Session, TheLastDoorShowsTheFinishAndSpaceBeginsANewGame) {
  int files = 0;
  while (fs::exists(platformer::level_file(files + 1))) ++files;
  EXPECT_EQ(platformer::last_level, files);

  const std::vector<int> starting_puzzle = board();
  start_game();
  // A death, then a rule in force and a changed board, for the new game to undo.
  land();
  fall_onto_spikes();
  tap(SDLK_SPACE);
  ASSERT_EQ(loop.scene, Scene::GAME);
  tap(SDLK_TAB);
  for (char k : std::string(DOUBLE_JUMP_KEYS)) tap(dev_mode::key_from_letter(k));
  tap(SDLK_TAB);
  ASSERT_EQ(loop.param.repr(), "{'jump': 2}");
  ASSERT_NE(board(), starting_puzzle);
  loop.frame();
  EXPECT_GT(platformer::rules_badge_rect().w, 0);  // the rule shows in the game
  const std::int64_t frames_before = loop.stats.frames;

  finish_the_game();
  EXPECT_EQ(platformer::level, files);  // nothing more was loaded
  EXPECT_TRUE(showing(Scene::GAME));    // the frame of the door is still the game's
  loop.frame();
  EXPECT_TRUE(showing(Scene::FINISH));
  EXPECT_EQ(finish::result.levels, files);
  EXPECT_EQ(finish::result.stats.deaths, 1);
  EXPECT_GT(finish::result.stats.frames, frames_before);
  EXPECT_EQ(finish::lines(finish::result)[0],
            "You finished all " + std::to_string(files) + " levels!");
  EXPECT_EQ(music(), "AmbientPlatformer.mp3");  // the screen leaves the music alone

  frames(finish::Leave::guard_frames);
  tap(SDLK_SPACE);
  EXPECT_EQ(loop.scene, Scene::MAIN_MENU);
  EXPECT_TRUE(showing(Scene::FINISH));  // its last frame
  EXPECT_EQ(music(), "AmbientMenu.wav");
  EXPECT_DOUBLE_EQ(media::music_volume(), 0.2);
  loop.frame();
  EXPECT_TRUE(showing(Scene::MAIN_MENU));

  // Start: level 1, a new player, the default rules, the starting puzzle.
  start_game();
  loop.frame();
  EXPECT_TRUE(showing(Scene::GAME));
  EXPECT_EQ(platformer::level, 1);
  EXPECT_TRUE(loop.param.empty());
  EXPECT_EQ(platformer::rules_badge_rect().w, 0);
  EXPECT_EQ(loop.stats, (finish::RunStats{0, 1}));
  EXPECT_EQ(board(), starting_puzzle);
  EXPECT_FALSE(dev_mode::memory.last_tab.has_value()) << "R brings back no board of the old game";
  land();
  const std::int64_t floor_y = platformer::player.y;
  hold({SDL_SCANCODE_W});
  std::int64_t top = floor_y;
  for (int i = 0; i < 30; ++i) {
    loop.frame();
    top = std::min(top, platformer::player.y);
  }
  EXPECT_EQ(floor_y - top, 280);  // the default jump

  // The run ends as any run does: ESC, and the loop stops without an error,
  // so the program's status is 0.
  test_support::push_key(SDLK_ESCAPE);
  EXPECT_FALSE(loop.frame());
}

}  // namespace
