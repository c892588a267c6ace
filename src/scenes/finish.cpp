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

// The run file's name, small under the way back, so the player can share it.
constexpr LineStyle run_file_style{18, {150, 160, 182, 255}, -1, 648};

std::map<int, media::Font> fonts;  // by size
std::array<media::Surface, 4> rendered;
media::Surface run_file_line;
SDL_Rect run_file_at{};
std::array<SDL_Rect, 4> placed{};
// The levels' lines, left of the panel for the first half, right of it for the rest.
constexpr int level_points = 20;
constexpr int level_line_step = 34;
media::Font level_font;
// A line that would reach the panel (a level's hints make it long) is set smaller.
constexpr int level_room = 250;
media::Font level_font_small;
std::vector<media::Surface> level_rendered;
std::vector<SDL_Rect> level_placed;
std::vector<bool> level_marked;
bool stale = true;     // the lines are not yet rendered for `result`
bool painted = false;  // the canvas, if it shows this screen, shows it for `result`
void paint(SDL_Surface* window);

}  // namespace

void load() {
  media::start_font();
  fonts.clear();  // those of an earlier start are closed already
  for (const LineStyle& style : styles) {
    if (!fonts.contains(style.size))
      fonts[style.size] = media::open_font("Arial Black", style.size);
  }
  level_font = media::open_font("Arial Black", level_points);
  level_font_small = media::open_font("Arial Black", level_points * 3 / 4);
  fonts[run_file_style.size] = media::open_font("Arial Black", run_file_style.size);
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
    level_rendered.clear();
    level_placed.clear();
    level_marked.clear();
    const std::size_t n = result.level_times.size();
    const std::size_t left_count = (n + 1) / 2;
    for (std::size_t i = 0; i < n; ++i) {
      const LevelTime& t = result.level_times[i];
      const std::string text = level_line(t);
      TTF_Font* font = media::text_width(level_font.get(), text) <= level_room
                           ? level_font.get()
                           : level_font_small.get();
      media::Surface line = media::render_text(font, text, SDL_Color{246, 246, 238, 255});
      const bool left = i < left_count;
      const int row = static_cast<int>(left ? i : i - left_count);
      const int x = left ? 24 : 1300;
      level_placed.push_back({x, 250 + row * level_line_step, line->w, line->h});
      level_rendered.push_back(std::move(line));
      level_marked.push_back(t.at_par());
    }
    run_file_line.reset();
    if (!result.run_file.empty()) {
      run_file_line = media::render_text(fonts.at(run_file_style.size).get(),
                                         "Run saved as " + result.run_file, run_file_style.colour);
      media::prepare_fast_blit(run_file_line);
      run_file_at = {(background.width() - run_file_line->w) / 2, run_file_style.y,
                     run_file_line->w, run_file_line->h};
    }
    stale = false;
    painted = false;
  }
  // Nothing on the screen moves: it is painted once, and left as it is.
  const bool paint_now = !painted || !media::canvas_shows(&painted, window);
  if (paint_now) paint(window);
  painted = true;
  media::canvas_drawn(&painted, window, paint_now);
}

void left() { painted = false; }

namespace {
void paint(SDL_Surface* window) {
  background.draw(window, 0, 0);
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    media::blit(rendered[i].get(), window, placed[i].x, placed[i].y);
  }
  for (std::size_t i = 0; i < level_rendered.size(); ++i) {
    const SDL_Rect& r = level_placed[i];
    media::blit(level_rendered[i].get(), window, r.x, r.y);
    if (level_marked[i]) {
      // At par: a gold diamond after the line.
      constexpr SDL_Color gold{250, 210, 90, 255};
      const int cx = r.x + r.w + 14;
      const int cy = r.y + r.h / 2;
      for (int d = -7; d <= 7; ++d) {
        const int half = 7 - (d < 0 ? -d : d);
        SDL_Rect row{cx - half, cy + d, 2 * half + 1, 1};
        media::fill(window, row, gold);
      }
    }
  }
  if (run_file_line) media::blit(run_file_line.get(), window, run_file_at.x, run_file_at.y);
}
}  // namespace

SDL_Rect run_file_rect() { return run_file_line ? run_file_at : SDL_Rect{}; }

std::array<SDL_Rect, 4> line_rects() { return placed; }

}  // namespace finish
