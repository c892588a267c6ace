// Developer mode: the code-block board.
#pragma once

#include <SDL.h>

#include <string>

#include "types.hpp"

namespace dev_mode {

class GridProcessor {
 public:
  ParamMap eval_grid();
};

extern GridProcessor processor;  // made anew by every initialize

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key);
void draw_game(SDL_Surface* window);

}  // namespace dev_mode
