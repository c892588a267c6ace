// The scene loop: one window, five designed scenes and the finish screen, one
// frame at a time.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "finish_rules.hpp"
#include "frame_clock.hpp"
#include "gamepad.hpp"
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
  SceneOps main_menu, helper, dev, game, bsod, finish;
  std::function<void(int)> set_level;
  std::function<int()> level;
  std::function<void(int)> set_ticker;
  std::function<ParamMap()> eval_grid;
  // The level whose door ends the game (0: none), known once the game has loaded.
  std::function<int()> last_level;
  // Hands the finished run to the finish screen as it is entered.
  std::function<void(const finish::Result&)> enter_finish;
  // Forgets what outlives a scene's initialisation, for a new game: the board
  // that R in developer mode brings back.
  std::function<void()> new_game;

  const SceneOps& of(Scene s) const;
};
Scenes real_scenes();

struct Options {
  bool wait = true;  // hold the rate at 60 frames a second; tests run flat out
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
  Loop(Scenes scenes, Options options, std::optional<SDL_Rect> screen = std::nullopt);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // One frame: update, act on the word, draw, clear the key, present, wait,
  // poll. Returns false once the loop has ended; then nothing more runs.
  // While the window is minimised or hidden a frame only waits for the
  // window's events: nothing is updated, drawn or presented, and the game
  // goes on from the same frame when the window shows again.
  bool frame();
  void run();

  // The surface every scene draws on: width × height, whatever the display.
  SDL_Surface* canvas();
  SDL_Window* window() const { return window_; }
  bool fullscreen() const { return fullscreen_; }
  bool hidden() const { return hidden_; }

  Scene scene = Scene::MAIN_MENU;
  ParamMap param;
  finish::RunStats stats;  // of the run since the last Start
  SDL_Keycode key = 0;
  // Whether `key` came from a game controller: the menus take those alone.
  bool key_from_pad = false;
  bool run_flag = true;
  int width = 0;
  int height = 0;

 private:
  void open_window(std::optional<SDL_Rect> screen);
  void act(const std::string& word);
  void restart_level();  // the game's level and developer mode's board afresh
  void present();
  void wait();
  void poll();
  void handle(const SDL_Event& event);
  void wait_while_hidden();
  void toggle_fullscreen();

  Scenes scenes_;
  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* own_canvas_ = nullptr;  // used while the window is not 1:1
  bool fullscreen_ = false;
  bool hidden_ = false;  // minimised or hidden: nobody looks
  frame_clock::Schedule schedule_;
  gamepad::Pads pads_;
};

// The command line, without the program's name. --help and --version print
// and give status 0; anything else is refused with one line on `err` and
// status 2. No value: there were no arguments, so the game runs.
std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

// The program: runs the real game to the end. Errors end it with a message on
// standard error and status 1.
int run_game();

}  // namespace game_loop
