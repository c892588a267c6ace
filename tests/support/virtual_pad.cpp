#include "virtual_pad.hpp"

#include <stdexcept>
#include <string>

namespace test_support {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // A controller type gets SDL's standard mapping: button n is controller button n.
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Tumbo test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) throw std::runtime_error(std::string("virtual pad: ") + SDL_GetError());
  joystick_ = SDL_JoystickOpen(index);
  if (joystick_ == nullptr) throw std::runtime_error(std::string("virtual pad: ") + SDL_GetError());
  id_ = SDL_JoystickInstanceID(joystick_);
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::hold(SDL_GameControllerButton button) {
  SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
}

void VirtualPad::release(SDL_GameControllerButton button) {
  SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
}

void VirtualPad::tilt(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualPad::unplug() {
  if (joystick_ == nullptr) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
  }
}

}  // namespace test_support
