// The keyboard, mouse and pad as the scenes read them, and where the canvas sits in the window.
#include <algorithm>
#include <cmath>

#include "media.hpp"
#include "media_internal.hpp"
#include "types.hpp"

// The rules name keys without SDL; these are the same numbers.
static_assert(keys::backspace == SDLK_BACKSPACE && keys::tab == SDLK_TAB &&
              keys::escape == SDLK_ESCAPE && keys::space == SDLK_SPACE && keys::a == SDLK_a &&
              keys::d == SDLK_d && keys::e == SDLK_e && keys::p == SDLK_p &&
              keys::enter == SDLK_RETURN && keys::r == SDLK_r && keys::s == SDLK_s &&
              keys::w == SDLK_w && keys::x == SDLK_x && keys::y == SDLK_y && keys::z == SDLK_z &&
              keys::f11 == SDLK_F11 && keys::right == SDLK_RIGHT && keys::left == SDLK_LEFT &&
              keys::down == SDLK_DOWN && keys::up == SDLK_UP &&
              keys::keypad_enter == SDLK_KP_ENTER);
static_assert(std::is_same_v<Keycode, SDL_Keycode>);

namespace media {

std::vector<SDL_Scancode> detail::pad_keys;

namespace {

const InputOverride* input_override = nullptr;
SDL_Rect placement{0, 0, 0, 0};  // empty: the canvas is the window, 1:1
bool left_pressed_in_poll = false;
int canvas_w = 0;
int canvas_h = 0;

}  // namespace

using namespace detail;

bool key_held(SDL_Scancode code) { return pad_holds(code) || keyboard_held(code); }

bool pad_holds(SDL_Scancode code) {
  return std::find(pad_keys.begin(), pad_keys.end(), code) != pad_keys.end();
}

bool keyboard_held(SDL_Scancode code) {
  if (input_override != nullptr) {
    return std::find(input_override->held.begin(), input_override->held.end(), code) !=
           input_override->held.end();
  }
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return code >= 0 && code < count && state[code] != 0;
}

std::vector<SDL_Scancode> held_keys() {
  std::vector<SDL_Scancode> held = pad_keys;
  if (input_override != nullptr) {
    held.insert(held.end(), input_override->held.begin(), input_override->held.end());
  } else {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
      if (state[code] != 0) held.push_back(static_cast<SDL_Scancode>(code));
    }
  }
  std::sort(held.begin(), held.end());
  held.erase(std::unique(held.begin(), held.end()), held.end());
  return held;
}

void set_pad_held(std::vector<SDL_Scancode> keys) { pad_keys = std::move(keys); }

MouseState mouse() {
  if (input_override != nullptr) return input_override->mouse;
  MouseState m;
  const Uint32 buttons = SDL_GetMouseState(&m.x, &m.y);
  // A tap pressed and let go between two frames would otherwise never be seen.
  m.left = (buttons & SDL_BUTTON_LMASK) != 0 || left_pressed_in_poll;
  if (placement.w > 0 && placement.h > 0) {
    const SDL_Point p = window_to_canvas({m.x, m.y}, placement, canvas_w, canvas_h);
    m.x = p.x;
    m.y = p.y;
  }
  return m;
}

SDL_Point window_to_canvas(SDL_Point p, SDL_Rect placement, int canvas_width, int canvas_height) {
  const auto scaled = [](int v, int origin, int canvas, int shown) {
    return static_cast<int>(std::floor(static_cast<double>(v - origin) * canvas / shown));
  };
  return {scaled(p.x, placement.x, canvas_width, placement.w),
          scaled(p.y, placement.y, canvas_height, placement.h)};
}

SDL_Rect letterbox(int window_width, int window_height, int canvas_width, int canvas_height) {
  // In whole numbers: a window of exactly the canvas's aspect is filled to its last pixel.
  const long long across = static_cast<long long>(window_width) * canvas_height;
  const long long down = static_cast<long long>(window_height) * canvas_width;
  SDL_Rect r{0, 0, window_width, window_height};
  if (across <= down) {
    r.h = static_cast<int>(across / canvas_width);
  } else {
    r.w = static_cast<int>(down / canvas_height);
  }
  r.x = (window_width - r.w) / 2;
  r.y = (window_height - r.h) / 2;
  return r;
}

void set_canvas_placement(SDL_Rect where, int canvas_width, int canvas_height) {
  placement = where;
  canvas_w = canvas_width;
  canvas_h = canvas_height;
}

void set_input_override(const InputOverride* input) { input_override = input; }

void begin_poll() { left_pressed_in_poll = false; }
void note_left_press() { left_pressed_in_poll = true; }

}  // namespace media
