// The help slideshow.
#pragma once

#include <SDL.h>

#include <string>

namespace helper {

void load();
void initialize(int width, int height);
std::string update(SDL_Surface* window);
void draw(SDL_Surface* window);

}  // namespace helper
