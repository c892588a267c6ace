#include "main_menu.hpp"

#include "media.hpp"

namespace main_menu {

void load() { media::start_audio(); }
void initialize(int, int) {}
std::string update(SDL_Surface*) { return ""; }
void draw(SDL_Surface* window) { media::fill(window, 40, 40, 80); }

}  // namespace main_menu
