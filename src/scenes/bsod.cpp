// The crash screen: its picture, the ticker at the bottom, and SPACE or the timer ending it.
#include "bsod.hpp"

#include "location_helper.hpp"

namespace bsod {

namespace {
constexpr int kShownFrames = 300;  // "exit" comes on the frame after these
}

int ticker = 0;
media::Picture background;

void load() {}

void initialize(int width, int height) {
  // Decoded at the first crash.
  background =
      media::scale_to(media::load_picture(location_helper::misc_dir() / "bluescreen_unknown.png",
                                          media::Decode::at_first_draw),
                      width, height);
}

std::string update(SDL_Keycode key) {
  ++ticker;
  if (ticker > kShownFrames || key == SDLK_SPACE) return "exit";
  return "";
}

void draw(SDL_Surface* window) { background.draw(window, 0, 0); }

}  // namespace bsod
