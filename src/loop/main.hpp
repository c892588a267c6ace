// The scene loop: one window, five designed scenes and the finish screen, one
// frame at a time.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "finish_rules.hpp"
#include "frame_clock.hpp"
#include "gamepad.hpp"
#include "level_info.hpp"
#include "media.hpp"
#include "progress.hpp"
#include "progress_store.hpp"
#include "run_file.hpp"
#include "settings.hpp"
#include "types.hpp"

namespace game_loop {

// What the loop calls on a scene. Each scene takes only the arguments it needs.
struct SceneOps {
  std::function<void()> load;
  std::function<void(int width, int height)> initialize;
  std::function<std::string(SDL_Surface* window, SDL_Keycode key, const ParamMap& param,
                            int screen_width)>
      update;
  std::function<void(SDL_Surface* window)> draw;
};

// The scenes and the unit variables the loop reaches into.
// Tests swap in recording stand-ins; the game uses real_scenes().
struct Scenes {
  SceneOps main_menu, helper, dev, game, bsod, finish, level_select, pause, settings_scene;
  std::function<void(int)> set_level;
  std::function<int()> level;
  std::function<void(int)> set_ticker;
  // Whether the crash screen about to show suggests developer mode's hints.
  std::function<void(bool)> suggest_hint;
  // Whether the game may show the ghost of the level's run: once it is finished.
  std::function<void(bool)> allow_ghost;
  std::function<ParamMap()> eval_grid;
  // The level whose door ends the game (0: none), known once the game has loaded.
  std::function<int()> last_level;
  // Hands the finished run to the finish screen as it is entered.
  std::function<void(const finish::Result&)> enter_finish;
  // Forgets what outlives a scene's initialisation, for a new game: the board
  // that R in developer mode brings back.
  std::function<void()> new_game;
  // The coins taken and the coins the current level holds.
  std::function<std::pair<int, int>()> coins;
  // The level select's figures as it is entered, and the level it chose.
  std::function<void(const progress::Progress&, const level_info::Table&, int last_level)>
      enter_select;
  std::function<int()> chosen_level;
  // The pause, told the scene it pauses; and which one that was.
  std::function<void(Scene)> enter_pause;
  std::function<Scene()> paused_scene;
  // Back in the pause from the settings, which it opened.
  std::function<void()> back_to_pause;
  // The settings scene: entered with the settings in force; told them again
  // each frame before its update, with where its key came from (a
  // controller, or the keyboard's scancode); asked what it changed.
  std::function<void(const settings::Settings&)> enter_settings;
  std::function<void(const settings::Settings&, bool from_pad, int scancode)> settings_input;
  std::function<settings::Settings()> edited_settings;
  // The level the menu's Continue shows.
  std::function<void(int)> set_continue_level;
  // A hash of the avatars' places and the board, which a replay must match.
  std::function<std::uint64_t()> digest;
  // Reads the level's own board, if it ships one, for developer mode's next
  // start and the level's door.
  std::function<void()> read_level_board;
  // Through a door: the level's own board goes on, the board left one undo
  // step away; a level without one keeps the board left.
  std::function<void()> enter_level_board;
  // A level chosen after a game was left: the board left becomes a step to undo.
  std::function<void()> take_back_left_board;
  // The scene `from` has been left for `to`: what it keeps only while shown goes.
  std::function<void(Scene from, Scene to)> left_scene;

  const SceneOps& of(Scene s) const;
};
Scenes real_scenes();

struct Options {
  bool wait = true;  // hold the rate at 60 frames a second; tests run flat out
  // Where the progress file lives; empty: progress is kept for this run only.
  std::filesystem::path data_dir{};
  std::ostream* err = &std::cerr;  // the one line about a bad or unsaved file
  // Each frame's input from this run instead of the player; the loop ends with it.
  const run_file::Run* replay = nullptr;
  // Where the session's run file is saved; empty: it is kept in memory only.
  std::filesystem::path runs_dir = {};
};

// How many run files a runs folder keeps: the newest.
constexpr std::size_t kRunsKept = 20;

// The player's own folders. Empty: none, as in most tests.
struct PlayerDirs {
  // settings.ini is read and written here; without it, the defaults, never saved.
  std::filesystem::path config;
  // Where the player's own gamecontrollerdb.txt is.
  std::filesystem::path data;
};

// The frame a window manager draws around the window, in pixels.
struct Borders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The size every scene draws at, whatever the window.
constexpr int kCanvasWidth = 1600;
constexpr int kCanvasHeight = 900;

// The smallest window the player may drag it to.
constexpr SDL_Point kMinWindow{kCanvasWidth / 4, kCanvasHeight / 4};

// The window's size on `screen`: the canvas's own when it fits there with its
// frame, else the largest of exactly the canvas's aspect that does, but never
// below kMinWindow.
SDL_Point fit_window(SDL_Rect screen, Borders borders);

class Loop {
 public:
  // Runs the start-up: scene loads, menu theme, window, scene initialisation.
  // The window and its frame fit in `screen`; unset: the display's usable
  // area, as the desktop reports it.
  Loop(Scenes scenes, Options options, std::optional<SDL_Rect> screen = std::nullopt,
       PlayerDirs dirs = {});
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // One frame: update, act on the word, draw, clear the key, present (unless
  // the frame changed no pixel and the window did not ask), wait, poll.
  // Returns false once the loop has ended; then nothing more runs. While the
  // window is minimised or hidden a frame only waits for the window's events:
  // nothing is updated, drawn or presented, and the game goes on from the
  // same frame when the window shows again.
  bool frame();
  void run();

  // Level `n` from its start under the default rules, with its own board (the
  // board left one undo step away): how a chosen level begins, in the game
  // with its theme, the run's figures afresh.
  void start_level(int n);

  // The surface every scene draws on: width × height, whatever the display.
  SDL_Surface* canvas();
  SDL_Window* window() const { return window_; }
  bool fullscreen() const { return fullscreen_; }
  const settings::Settings& settings() const { return settings_; }
  // Takes new settings at once (volumes, keys, full screen) and saves them.
  void apply_settings(const settings::Settings& changed);

  // Writes the progress file now (it is also written at each door and when the loop ends).
  void save_progress();
  // The session so far as a run file: its input, checks and tally.
  run_file::Run record() const;
  // The run file's name in the runs folder; empty when none is saved.
  const std::string& run_name() const { return run_name_; }
  // Writes record() there, keeping the newest kRunsKept; a failure is one
  // line on standard error and the game goes on.
  bool save_run();
  bool hidden() const { return hidden_; }
  // Frames that reached the window: one that changed no pixel does not.
  std::int64_t presented() const { return presented_frames_; }
  // What the last frame handed to the display: all of the window, or only
  // these rectangles of it (none for a frame that changed nothing).
  struct Handed {
    bool whole = true;
    std::vector<SDL_Rect> rects;
  };
  const Handed& handed() const { return handed_; }

  Scene scene = Scene::MAIN_MENU;
  ParamMap param;
  finish::RunStats stats;                      // of the run since the last Start
  std::vector<finish::LevelTime> level_times;  // of the same run
  progress::Progress progress;
  level_info::Table level_facts;  // the shipped names and pars
  progress::LevelRun level_run;   // of the level being played: time since its last start
  SDL_Keycode key = 0;
  // Whether `key` came from a game controller: the menus take those alone.
  bool key_from_pad = false;
  // The keyboard's place of `key`, for the settings to bind; 0 for none.
  int key_scancode = 0;
  bool run_flag = true;
  int width = 0;
  int height = 0;

 private:
  void open_window(std::optional<SDL_Rect> screen);
  void act(const std::string& word);
  void restart_level();  // the game's level and developer mode's board afresh
  void new_game();       // back to level 1, the default rules, the starting puzzle
  void finish_level();   // the door: the run counted and saved
  // Of the canvas, all, or only the parts `drawn` gives.
  void present(const media::Drawn& drawn);
  // `surface` is the window's and still shows the frame presented last.
  bool shows_last_frame(const SDL_Surface* surface) const {
    return !must_present_ && surface == presented_;
  }
  void wait();
  void poll();
  void handle(const SDL_Event& event);
  void wait_while_hidden();
  void toggle_fullscreen();
  // The progress and keys a run file begins with: noted, or taken from the replayed file.
  void begin_with_start();
  void start_record();
  bool take_input();  // false: a replay has run out
  void note_state();  // a check as the frame begins, when one is due
  void set_fullscreen(bool on);
  void save_settings();
  // The settings held as the game's own: volumes, keys and, once the window is open, full screen.
  void put_in_force();
  void open_settings();

  Scenes scenes_;
  Options options_;
  PlayerDirs dirs_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* own_canvas_ = nullptr;  // used while the window is not 1:1
  bool fullscreen_ = false;
  bool hidden_ = false;                     // minimised or hidden: nobody looks
  bool must_present_ = true;                // the window may not show the canvas
  const SDL_Surface* presented_ = nullptr;  // the window surface last presented to
  bool window_shows_canvas_ = false;        // scaled, as the canvas is now
  std::int64_t presented_frames_ = 0;
  Handed handed_;
  frame_clock::Schedule schedule_;
  gamepad::Pads pads_;
  progress_store::Store store_;
  bool saved_at_end_ = false;
  bool had_focus_ = false;  // a window that never had the focus plays on without it
  run_file::Run record_;
  run_file::Tally tally_;
  run_file::Cursor cursor_;
  media::InputOverride replay_input_;
  std::string run_name_;
  run_file::Input frame_input_;  // this frame's, as recorded
  settings::Settings settings_;
  settings::Settings settings_base_;  // as last read or written: what a hand edit is told from
  bool settings_writable_ = false;
  Scene settings_from_ = Scene::MAIN_MENU;  // where the settings go back to
};

// What the command line asks of the program besides the game itself.
struct Launch {
  std::optional<std::filesystem::path> replay;      // play a run file back in the window
  std::optional<std::filesystem::path> verify;      // replay one headless and say what it proves
  std::optional<std::filesystem::path> data_dir;    // the player's files; default per XDG
  std::optional<std::filesystem::path> config_dir;  // settings.ini; default per XDG
};

// The command line, without the program's name. --help, --version and
// --progress print and give status 0; anything else is refused with one
// line on `err` and status 2. No value: the program runs as `launch` says.
std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err, Launch& launch);
std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

// The player's files: --data-dir DIR, else $XDG_DATA_HOME/tumbo, else
// ~/.local/share/tumbo; empty without a home. Run files go in its runs/.
std::filesystem::path data_folder(const Launch& launch);
std::filesystem::path runs_folder(const Launch& launch);

// Replays `file` headless as fast as it goes and prints one line: "verified:
// ..." on `out` with status 0, or why not (refused, diverges) on `err`, status 1.
int verify_run(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// The program: runs the real game to the end, or replays a run file in the
// window. Errors end it with a message on standard error and status 1.
int run_game(const Launch& launch = {});

}  // namespace game_loop
