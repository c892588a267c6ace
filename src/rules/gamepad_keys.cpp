// A controller's buttons and sticks as the keys each scene reads.
#include "gamepad_keys.hpp"

#include <cstdlib>

namespace gamepad {

namespace {
constexpr int kTilt = 16000;  // about half way
constexpr int kRest = 8000;   // about a quarter
}  // namespace

Keycode key_for(Scene scene, Press press) {
  switch (scene) {
    case Scene::DEV:
      switch (press) {
        case Press::DPAD_UP:
          return keys::w;
        case Press::DPAD_DOWN:
          return keys::s;
        case Press::DPAD_LEFT:
          return keys::a;
        case Press::DPAD_RIGHT:
          return keys::d;
        case Press::RIGHT_STICK_UP:
          return keys::up;
        case Press::RIGHT_STICK_DOWN:
          return keys::down;
        case Press::RIGHT_STICK_LEFT:
        case Press::LEFT_SHOULDER:
          return keys::left;
        case Press::RIGHT_STICK_RIGHT:
        case Press::RIGHT_SHOULDER:
          return keys::right;
        case Press::A:
          return keys::space;
        case Press::X:
          return keys::e;
        case Press::Y:
          return keys::z;  // undo
        case Press::B:
          return keys::y;  // redo, beside undo
        case Press::BACK:
          return keys::tab;
        case Press::START:
          return keys::p;  // pause
        default:
          return 0;
      }
    case Scene::LEVEL_SELECT:
    case Scene::PAUSE:
    case Scene::SETTINGS:
      switch (press) {
        case Press::DPAD_UP:
          return keys::up;
        case Press::DPAD_DOWN:
          return keys::down;
        case Press::DPAD_LEFT:
          return keys::left;
        case Press::DPAD_RIGHT:
          return keys::right;
        case Press::A:
          return keys::space;
        case Press::B:
          return keys::backspace;  // back
        case Press::START:
          return keys::p;  // resumes from the pause
        default:
          return 0;
      }
    case Scene::GAME:
      if (press == Press::BACK) return keys::tab;
      if (press == Press::START) return keys::p;  // pause
      if (press == Press::Y) return keys::r;      // restart, as undo is Y on the board
      [[fallthrough]];
    case Scene::MAIN_MENU:
      // The D-pad runs in the game and moves the menu's highlight.
      switch (press) {
        case Press::DPAD_LEFT:
          return keys::left;
        case Press::DPAD_RIGHT:
          return keys::right;
        case Press::A:
          return keys::space;
        default:
          return 0;
      }
    default:
      // The help, the crash screen, the finish screen: A is SPACE.
      return press == Press::A ? keys::space : 0;
  }
}

int tilt(int was, int value) {
  if (value >= kTilt) return 1;
  if (value <= -kTilt) return -1;
  const bool same_side = was != 0 && (value > 0) == (was > 0);
  return same_side && std::abs(value) >= kRest ? was : 0;
}

}  // namespace gamepad
