// Game controllers, through SDL's game controller API and its mapping
// database. A press becomes the key code that the keyboard gives for it in the
// scene that runs next, and the held D-pad, left stick and A become held keys,
// so the loop's one key a frame and the scenes' live keyboard serve both alike.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "types.hpp"

namespace gamepad {

// What a controller can press. The right stick counts as a press when it is
// pushed over about halfway in a direction after resting.
enum class Press {
  A,
  B,
  X,
  Y,
  BACK,
  START,
  DPAD_UP,
  DPAD_DOWN,
  DPAD_LEFT,
  DPAD_RIGHT,
  LEFT_SHOULDER,
  RIGHT_SHOULDER,
  RIGHT_STICK_UP,
  RIGHT_STICK_DOWN,
  RIGHT_STICK_LEFT,
  RIGHT_STICK_RIGHT,
};

// The key code `press` stands for in `scene`; 0 where that scene has no use for it.
SDL_Keycode key_for(Scene scene, Press press);

// A stick axis as a direction: -1, 0 or 1. Over about half way is a
// direction; it stays one until the stick is back near the centre.
int tilt(int was, Sint16 value);

// The controllers that are plugged in, opened as they come and closed as they
// go, and what each holds down.
class Pads {
 public:
  Pads() = default;
  ~Pads() { close_all(); }
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // Opens or closes a controller or notes what it holds; the press the event
  // is, if it is one.
  std::optional<Press> handle(const SDL_Event& event);
  // The keyboard keys the controllers hold down: the arrows for the D-pad's or
  // the left stick's left and right, SPACE for A.
  std::vector<SDL_Scancode> held() const;
  std::size_t count() const { return pads_.size(); }
  // Before SDL shuts down: a controller closed after that touches freed memory.
  void close_all();

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    bool dpad_left = false;
    bool dpad_right = false;
    bool a = false;
    int left_x = 0;
    int right_x = 0;
    int right_y = 0;
  };
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace gamepad
