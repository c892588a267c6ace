// Small pieces of play through the real loop, shared by the session tests.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "main.hpp"
#include "media.hpp"

namespace test_support {

// In the game: lets Tumbo land, holds `key` a while through `input`, lets
// go; whether he left the ground.
bool rises(game_loop::Loop& loop, media::InputOverride& input, SDL_Scancode key);

// A hash of the picture a surface shows, row by row, for frame-for-frame comparisons.
std::uint64_t canvas_hash(const SDL_Surface* s);

}  // namespace test_support
