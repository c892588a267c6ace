#include "bsod.hpp"

#include "location_helper.hpp"

namespace bsod {

namespace {
constexpr int kShownFrames = 300;  // "exit" comes on the frame after these
}

int ticker = 0;
media::Surface background;

void load() {}

void initialize(int width, int height) {
  background =
      media::load_scaled(location_helper::misc_dir() / "bluescreen_unknown.png", width, height);
  media::prepare_fast_blit(background);
}

std::string update(SDL_Keycode key) {
  ++ticker;
  if (ticker > kShownFrames || key == SDLK_SPACE) return "exit";
  return "";
}

void draw(SDL_Surface* window) { media::blit(background.get(), window, 0, 0); }

}  // namespace bsod
