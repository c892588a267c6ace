#include "dev_mode.hpp"

#include "media.hpp"

namespace dev_mode {

GridProcessor processor;

ParamMap GridProcessor::eval_grid() { return {}; }

void load() {}
void initialize(int, int) { processor = GridProcessor(); }
std::string update(SDL_Keycode key) { return key == SDLK_TAB ? "switch" : ""; }
void draw_game(SDL_Surface* window) { media::fill(window, 20, 20, 20); }

}  // namespace dev_mode
