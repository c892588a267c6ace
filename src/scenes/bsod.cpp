// The crash screen: its picture, the ticker at the bottom, and SPACE or the timer ending it.
#include "bsod.hpp"

#include "location_helper.hpp"

namespace bsod {

namespace {
constexpr int kShownFrames = 300;  // "exit" comes on the frame after these
}

int ticker = 0;
media::Picture background;
bool suggest_hint = false;

namespace {
media::Font suggestion_font;
media::Surface suggestion;
// Below the progress bar, in line with the picture's text: a free stretch of
// the picture's blue.
constexpr double suggestion_x = 0.119;
constexpr double suggestion_y = 0.855;
}  // namespace

void load() {}

void initialize(int width, int height) {
  // Decoded at the first crash.
  background =
      media::scale_to(media::load_picture(location_helper::misc_dir() / "bluescreen_unknown.png",
                                          media::Decode::at_first_draw),
                      width, height);
  if (!suggestion) {
    suggestion_font = media::open_font("Arial Black", 26);
    suggestion = media::render_text(suggestion_font.get(), hint_suggestion, {250, 226, 140, 255});
    media::prepare_fast_blit(suggestion);
  }
}

std::string update(SDL_Keycode key) {
  ++ticker;
  if (ticker > kShownFrames || key == SDLK_SPACE) return "exit";
  return "";
}

namespace {
const int painted = 0;  // whose address names this screen on the canvas
}  // namespace

void draw(SDL_Surface* window) {
  // Nothing on it moves, the hint included, which is chosen before the crash
  // shows: painted at the crash, then left as it is.
  const bool paint = !media::canvas_shows(&painted, window);
  if (paint) {
    background.draw(window, 0, 0);
    if (suggest_hint && suggestion) {
      media::blit(suggestion.get(), window, static_cast<int>(window->w * suggestion_x),
                  static_cast<int>(window->h * suggestion_y));
    }
  }
  media::canvas_drawn(&painted, window, paint);
}

}  // namespace bsod
