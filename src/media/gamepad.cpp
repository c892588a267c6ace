// Game controllers opened and closed as they come and go, their presses turned into keys.
#include "gamepad.hpp"

#include <iostream>
#include <string_view>
#include <system_error>

#include "file_read.hpp"
#include "quoted.hpp"

namespace gamepad {

namespace {
std::optional<Press> press_of(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Press::A;
    case SDL_CONTROLLER_BUTTON_B:
      return Press::B;
    case SDL_CONTROLLER_BUTTON_X:
      return Press::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return Press::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Press::BACK;
    case SDL_CONTROLLER_BUTTON_START:
      return Press::START;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Press::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Press::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Press::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Press::DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Press::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Press::RIGHT_SHOULDER;
    default:
      return std::nullopt;
  }
}
// A database line names its system with "platform:NAME,"; none means every one.
bool for_this_system(std::string_view line) {
  constexpr std::string_view field = "platform:";
  const std::size_t at = line.find(field);
  if (at == std::string_view::npos) return true;
  std::string_view name = line.substr(at + field.size());
  name = name.substr(0, name.find(','));
  return name == SDL_GetPlatform();
}

}  // namespace

std::string add_mappings(const std::filesystem::path& file) {
  if (!file_read::present(file)) return "";
  std::string text;
  try {
    text = file_read::read_regular_file(file, max_mappings_bytes, "controller mappings file");
  } catch (const file_read::FileError& e) {
    return e.what();
  }
  int added = 0;
  int refused = 0;
  std::string first_refused;
  int line_number = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || !for_this_system(line)) continue;
    // 1 for a new mapping, 0 for one that replaced SDL's own.
    if (SDL_GameControllerAddMapping(line.c_str()) >= 0) {
      ++added;
    } else if (refused++ == 0) {
      first_refused = "line " + std::to_string(line_number) + " " + quoted_content(line) + " (" +
                      quoted_content(SDL_GetError()) + ")";
    }
  }
  std::string out = "controller mappings file " + quoted_path(file.string()) + ": " +
                    std::to_string(added) + (added == 1 ? " mapping" : " mappings") + " added";
  if (refused == 1) out += "; refused " + first_refused;
  if (refused > 1) {
    out += "; refused " + std::to_string(refused) + " lines, the first " + first_refused;
  }
  return out;
}

std::optional<Press> Pads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      const int index = event.cdevice.which;
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
      if (id < 0 || pads_.contains(id)) return std::nullopt;
      SDL_GameController* controller = SDL_GameControllerOpen(index);
      if (controller == nullptr) {
        // Gone again before it could open, or not ours to read: the game goes on without it.
        std::cerr << "tumbo: cannot open game controller: " << SDL_GetError() << std::endl;
        return std::nullopt;
      }
      pads_[id].controller = controller;
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(event.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto it = pads_.find(event.cbutton.which);
      if (it == pads_.end()) return std::nullopt;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      Pad& pad = it->second;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          pad.dpad_left = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          pad.dpad_right = down;
          break;
        case SDL_CONTROLLER_BUTTON_A:
          pad.a = down;
          break;
        default:
          break;
      }
      return down ? press_of(event.cbutton.button) : std::nullopt;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto it = pads_.find(event.caxis.which);
      if (it == pads_.end()) return std::nullopt;
      Pad& pad = it->second;
      const Sint16 value = event.caxis.value;
      // A press when the right stick leaves the centre or swings to the other side.
      const auto flick = [value](int& dir, Press minus, Press plus) -> std::optional<Press> {
        const int now = tilt(dir, value);
        const bool pressed = now != 0 && now != dir;
        dir = now;
        if (!pressed) return std::nullopt;
        return now < 0 ? minus : plus;
      };
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          pad.left_x = tilt(pad.left_x, value);
          return std::nullopt;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          return flick(pad.right_x, Press::RIGHT_STICK_LEFT, Press::RIGHT_STICK_RIGHT);
        case SDL_CONTROLLER_AXIS_RIGHTY:
          return flick(pad.right_y, Press::RIGHT_STICK_UP, Press::RIGHT_STICK_DOWN);
        default:
          return std::nullopt;
      }
    }
    default:
      return std::nullopt;
  }
}

std::vector<SDL_Scancode> Pads::held() const {
  bool left = false;
  bool right = false;
  bool a = false;
  for (const auto& [id, pad] : pads_) {
    left = left || pad.dpad_left || pad.left_x < 0;
    right = right || pad.dpad_right || pad.left_x > 0;
    a = a || pad.a;
  }
  std::vector<SDL_Scancode> keys;
  if (left) keys.push_back(SDL_SCANCODE_LEFT);
  if (right) keys.push_back(SDL_SCANCODE_RIGHT);
  if (a) keys.push_back(SDL_SCANCODE_SPACE);
  return keys;
}

void Pads::close_all() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
}

}  // namespace gamepad
