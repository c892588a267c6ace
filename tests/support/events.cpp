#include "events.hpp"

namespace test_support {

void push_key(SDL_Keycode code, bool repeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

}  // namespace test_support
