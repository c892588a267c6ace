#include "platformer.hpp"

#include "media.hpp"

namespace platformer {

int level = 1;

void load() {
  media::start_display();
  media::start_audio();
  media::start_font();
}
void initialize(int, int) {}
std::string update(SDL_Keycode key, int, const ParamMap&) {
  return key == SDLK_TAB ? "switch" : "";
}
void draw(SDL_Surface* window) { media::fill(window, 255, 255, 255); }

}  // namespace platformer
