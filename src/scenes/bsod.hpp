// The crash screen shown after a death.
#pragma once

#include <SDL.h>

#include <string>

#include "media.hpp"

namespace bsod {

extern int ticker;  // frames shown so far; the loop zeroes it on entry
extern media::Picture background;
// A line over the picture that points at the hints; the loop sets it on entry.
extern bool suggest_hint;
inline constexpr const char* hint_suggestion = "Stuck? In developer mode, H gives a hint.";

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key);
void draw(SDL_Surface* window);

}  // namespace bsod
