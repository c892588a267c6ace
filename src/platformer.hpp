// The platform game.
#pragma once

#include <SDL.h>

#include <string>

#include "types.hpp"

namespace platformer {

extern int level;  // number of the level file that initialize loads

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key, int screen_width, const ParamMap& param);
void draw(SDL_Surface* window);

}  // namespace platformer
