// Game controllers, through SDL's game controller API and its mapping
// database. A press becomes the key code that the keyboard gives for it in the
// scene that runs next (gamepad_keys.hpp), and the held D-pad, left stick and
// A become held keys, so the loop's one key a frame and the scenes' live
// keyboard serve both alike.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamepad_keys.hpp"

namespace gamepad {

// The mappings in a file of SDL's game controller database format
// (gamecontrollerdb.txt), added to those SDL knows and to any in
// SDL_GAMECONTROLLERCONFIG; lines for other systems are passed over. The one
// line to tell the player: how many were added, or which line or file could
// not be read. Empty when there is no such file.
constexpr std::size_t max_mappings_bytes = 8 << 20;
std::string add_mappings(const std::filesystem::path& file);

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
