// A game controller made by SDL itself (its virtual joystick), so tests press
// real controller buttons through SDL's mapping and events. Make it after the
// loop, which starts SDL's controllers; the loop opens it at its next poll.
#pragma once

#include <SDL.h>

namespace test_support {

class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();  // unplugs it if it is still in
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Take effect at the loop's next poll.
  void hold(SDL_GameControllerButton button);
  void release(SDL_GameControllerButton button);
  void tilt(SDL_GameControllerAxis axis, Sint16 value);
  void unplug();

 private:
  SDL_JoystickID id_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace test_support
