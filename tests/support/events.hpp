// Input as the platform delivers it, for tests that drive the loop.
#pragma once

#include <SDL.h>

namespace test_support {

// Queues a key-down for the loop's next poll; `repeat` marks it as the
// platform's own repeat of a held key.
void push_key(SDL_Keycode code, bool repeat = false);

}  // namespace test_support
