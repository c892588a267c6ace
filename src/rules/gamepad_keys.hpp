// A game controller's presses as the keys they stand for in each scene, and
// its sticks as directions. No SDL here: these are rules like the key tables.
#pragma once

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
Keycode key_for(Scene scene, Press press);

// A stick axis as a direction: -1, 0 or 1. Over about half way is a
// direction; it stays one until the stick is back near the centre.
int tilt(int was, int value);

}  // namespace gamepad
