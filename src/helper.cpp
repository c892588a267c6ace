#include "helper.hpp"

#include "media.hpp"

namespace helper {

void load() {
  media::start_display();
  media::start_audio();
  media::start_font();
}
void initialize(int, int) {}
std::string update(SDL_Surface*) { return ""; }
void draw(SDL_Surface* window) { media::fill(window, 200, 200, 200); }

}  // namespace helper
