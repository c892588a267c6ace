// The finish screen: the run's deaths and time over its picture, until SPACE or a click.
#include "finish.hpp"

#include <map>

#include "location_helper.hpp"

namespace finish {

media::Picture background;
Result result;
Leave leave;

namespace {

// The picture's panel spans x 320-1279 and y 232-687 of the 1600 × 900 window;
// the lines sit inside it: the title centred, the figures beside their icons,
// the way back centred at the foot.
struct LineStyle {
  int size;
  SDL_Color colour;
  int x;  // left edge; -1: centred on the window
  int y;  // top
};
constexpr std::array<LineStyle, 4> styles = {{
    {46, {250, 226, 140, 255}, -1, 262},
    {34, {246, 246, 238, 255}, 700, 380},
    {34, {246, 246, 238, 255}, 700, 476},
    {24, {188, 196, 214, 255}, -1, 608},
}};

std::map<int, media::Font> fonts;  // by size
std::array<media::Surface, 4> rendered;
std::array<SDL_Rect, 4> placed{};
bool stale = true;  // the lines are not yet rendered for `result`

}  // namespace

void load() {
  media::start_font();
  fonts.clear();  // those of an earlier start are closed already
  for (const LineStyle& style : styles) {
    if (!fonts.contains(style.size))
      fonts[style.size] = media::open_font("Arial Black", style.size);
  }
}

void initialize(int width, int height) {
  // Decoded when the last door is reached.
  background =
      media::scale_to(media::load_picture(location_helper::misc_dir() / "finish_screen.png",
                                          media::Decode::at_first_draw),
                      width, height);
  stale = true;
}

void enter(const Result& run) {
  result = run;
  leave.enter();
  stale = true;
}

std::string update(SDL_Keycode key) { return leave.update(key, media::mouse().left) ? "exit" : ""; }

void draw(SDL_Surface* window) {
  if (stale) {
    // Once per entry: the figures do not change while the screen shows.
    const std::array<std::string, 4> texts = lines(result);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      rendered[i] = media::render_text(fonts.at(styles[i].size).get(), texts[i], styles[i].colour);
      media::prepare_fast_blit(rendered[i]);
      const int w = rendered[i]->w;
      const int x = styles[i].x < 0 ? (background.width() - w) / 2 : styles[i].x;
      placed[i] = {x, styles[i].y, w, rendered[i]->h};
    }
    stale = false;
  }
  background.draw(window, 0, 0);
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    media::blit(rendered[i].get(), window, placed[i].x, placed[i].y);
  }
}

std::array<SDL_Rect, 4> line_rects() { return placed; }

}  // namespace finish
