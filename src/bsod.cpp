#include "bsod.hpp"

#include "media.hpp"

namespace bsod {

int ticker = 0;

void load() {}
void initialize(int, int) {}
std::string update(SDL_Keycode) { return ""; }
void draw(SDL_Surface* window) { media::fill(window, 0, 0, 170); }

}  // namespace bsod
