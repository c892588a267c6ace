// The level select: the page is painted once per entry, the focus frame when it moves.
#include "level_select.hpp"

#include <algorithm>
#include <vector>

#include "button.hpp"
#include "menu_focus.hpp"
#include "platformer.hpp"

namespace level_select {

int focus = 0;
int chosen = 1;

namespace {

constexpr int tile_w = 360;
constexpr int tile_h = 220;
constexpr int gap = 24;
constexpr int top = 112;
constexpr SDL_Color ink{246, 246, 238, 255};
constexpr SDL_Color dim{150, 156, 176, 255};
constexpr SDL_Color gold{250, 210, 90, 255};

media::Font big_font;
media::Font small_font;
// Each level's small map, read from its file at each entry and let go when
// left: a colour a cell, painted straight onto the page.
struct Thumbnail {
  int w = 0;  // in cells
  int h = 0;
  int cell = 1;  // pixels a cell
  std::vector<SDL_Color> colours;
};
std::vector<Thumbnail> thumbnails;
int level_count = 0;
std::vector<bool> open_levels;
progress::Progress shown_progress;  // what the tiles show, as of the last entry
level_info::Table shown_facts;
bool fresh = true;     // entered since the page was last painted
int focus_shown = -1;  // where the canvas shows the focus frame
constexpr SDL_Color ground{24, 26, 40, 255};
menu_focus::Click click;
int canvas_w = 1600;
int canvas_h = 900;

Uint32 rgb(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
  return SDL_MapRGBA(s->format, r, g, b, 255);
}

void fill(SDL_Surface* s, SDL_Rect r, Uint32 colour) { media::fill_plain(s, r, colour); }

using media::draw_text;

Thumbnail thumbnail(const platformer::Grid& grid, int max_w, int max_h) {
  Thumbnail t;
  t.w = grid.width;
  t.h = grid.height;
  t.cell = std::max(1, std::min(max_w / std::max(1, t.w), max_h / std::max(1, t.h)));
  t.colours.reserve(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h));
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      SDL_Color c{120, 176, 226, 255};  // sky
      switch (grid.get_block(x, y)) {
        case platformer::BlockType::GROUND:
          c = {112, 78, 52, 255};
          break;
        case platformer::BlockType::PLATFORM:
          c = {190, 150, 96, 255};
          break;
        case platformer::BlockType::SPIKE:
          c = {214, 58, 58, 255};
          break;
        case platformer::BlockType::COIN:
          c = {250, 210, 90, 255};
          break;
        case platformer::BlockType::DOOR:
          c = {60, 40, 120, 255};
          break;
        default:
          break;
      }
      t.colours.push_back(c);
    }
  }
  return t;
}

// Its top left at (x, y); the area it covers.
SDL_Rect paint_thumbnail(SDL_Surface* on, const Thumbnail& t, int x, int y) {
  for (int row = 0; row < t.h; ++row) {
    for (int col = 0; col < t.w; ++col) {
      const SDL_Color c = t.colours[static_cast<std::size_t>(row * t.w + col)];
      fill(on, {x + col * t.cell, y + row * t.cell, t.cell, t.cell}, rgb(on, c.r, c.g, c.b));
    }
  }
  return {x, y, t.w * t.cell, t.h * t.cell};
}

// A small gold diamond: the par was met.
void mark(SDL_Surface* on, int cx, int cy) {
  const Uint32 c = rgb(on, gold.r, gold.g, gold.b);
  for (int d = -8; d <= 8; ++d) {
    const int half = 8 - std::abs(d);
    fill(on, {cx - half, cy + d, 2 * half + 1, 1}, c);
  }
}

void paint_tile(SDL_Surface* on, int index, const progress::Progress& p,
                const level_info::Table& facts) {
  const int level = index + 1;
  const SDL_Rect r = tile_rect(index);
  const bool open = open_levels[static_cast<std::size_t>(index)];
  fill(on, r, open ? rgb(on, 52, 58, 92) : rgb(on, 36, 38, 52));
  const auto shipped = facts.find(level);
  const level_info::LevelInfo* info = shipped == facts.end() ? nullptr : &shipped->second;
  const int number_w =
      draw_text(on, big_font.get(), std::to_string(level), open ? gold : dim, r.x + 14, r.y + 6);
  if (info != nullptr && !info->name.empty()) {
    // Two-digit numbers push the name along rather than touch it.
    const int name_x = std::max(r.x + 70, r.x + 14 + number_w + 12);
    draw_text(on, small_font.get(), info->name, open ? ink : dim, name_x, r.y + 18);
  }
  const Thumbnail& map = thumbnails[static_cast<std::size_t>(index)];
  const SDL_Rect picture = paint_thumbnail(on, map, r.x + (r.w - map.w * map.cell) / 2, r.y + 62);
  if (!open) {
    // Locked: the picture shows through a veil, and says so.
    media::wash(on, picture, 36, 38, 52, 190);
    draw_text(on, small_font.get(), "locked", dim, r.x + 14, r.y + 140);
    return;
  }
  const auto found = p.finished.find(level);
  const std::string par_time = info != nullptr && info->par_frames > 0
                                   ? "par " + progress::seconds_text(info->par_frames)
                                   : "par -";
  const std::string par_keys =
      info != nullptr && info->board_par ? "par " + std::to_string(*info->board_par) : "par -";
  if (found == p.finished.end()) {
    draw_text(on, small_font.get(), "open  -  " + par_time, ink, r.x + 14, r.y + 134);
    draw_text(on, small_font.get(), "board keys " + par_keys, dim, r.x + 14, r.y + 162);
    return;
  }
  const progress::LevelRecord& best = found->second;
  draw_text(on, small_font.get(), progress::seconds_text(best.best_frames) + " / " + par_time, ink,
            r.x + 14, r.y + 130);
  if (progress::time_at_par(best, info)) mark(on, r.x + r.w - 22, r.y + 144);
  draw_text(on, small_font.get(), "keys " + std::to_string(best.best_board_keys) + " / " + par_keys,
            ink, r.x + 14, r.y + 158);
  if (progress::keys_at_par(best, info)) mark(on, r.x + r.w - 22, r.y + 172);
  draw_text(on, small_font.get(),
            "deaths " + std::to_string(best.fewest_deaths) + "  coins " +
                std::to_string(best.best_coins) + "/" + std::to_string(best.coins_total) +
                "  hints " + std::to_string(best.fewest_hints),
            dim, r.x + 14, r.y + 186);
}

void paint_page(SDL_Surface* s) {
  fill(s, {0, 0, s->w, s->h}, rgb(s, ground.r, ground.g, ground.b));
  draw_text(s, big_font.get(), "Levels", gold, 44, 36);
  draw_text(s, small_font.get(),
            "Arrows: choose    Enter or SPACE: play    BACKSPACE: menu    ESC: quit", dim, 300, 54);
  for (int i = 0; i < level_count; ++i) paint_tile(s, i, shown_progress, shown_facts);
  const SDL_Rect b = back_rect();
  fill(s, b, rgb(s, 52, 58, 92));
  draw_text(s, small_font.get(), "Menu", ink, b.x + 70, b.y + 12);
}

// The focus: a frame round the tile or the Menu entry, in the gap around it.
void frame_focus(SDL_Surface* window, int at, SDL_Color colour) {
  const SDL_Rect r = at == level_count ? back_rect() : tile_rect(at);
  const Uint32 c = rgb(window, colour.r, colour.g, colour.b);
  constexpr int t = 5;
  fill(window, {r.x - t, r.y - t, r.w + 2 * t, t}, c);
  fill(window, {r.x - t, r.y + r.h, r.w + 2 * t, t}, c);
  fill(window, {r.x - t, r.y, t, r.h}, c);
  fill(window, {r.x + r.w, r.y, t, r.h}, c);
}

// The tiles, then the Menu entry after them.
int pointed_entry(int x, int y) {
  return button::pointed(
      level_count + 1, [](int i) { return i == level_count ? back_rect() : tile_rect(i); }, x, y);
}

std::string choose(int entry) {
  if (entry == level_count) return "back";
  if (entry < 0 || entry >= level_count || !open_levels[static_cast<std::size_t>(entry)]) return "";
  chosen = entry + 1;
  return "play";
}

}  // namespace

SDL_Rect tile_rect(int index) {
  const int across = columns * tile_w + (columns - 1) * gap;
  const int x0 = (canvas_w - across) / 2;
  return {x0 + index % columns * (tile_w + gap), top + index / columns * (tile_h + gap), tile_w,
          tile_h};
}

SDL_Rect back_rect() { return {canvas_w - 44 - 200, canvas_h - 70, 200, 52}; }

bool is_open(int level) {
  return level >= 1 && level <= level_count && open_levels[static_cast<std::size_t>(level - 1)];
}

void load() {
  media::start_font();
  big_font = media::open_font("Arial Black", 40);
  small_font = media::open_font("Arial Black", 20);
}

void initialize(int width, int height) {
  canvas_w = width;
  canvas_h = height;
  thumbnails.clear();
  level_count = std::max(0, platformer::last_level);
  open_levels.assign(static_cast<std::size_t>(level_count), false);
  fresh = true;
}

void enter(const progress::Progress& p, const level_info::Table& facts, int last_level) {
  if (last_level != level_count) initialize(canvas_w, canvas_h);
  for (int i = 0; i < level_count; ++i) {
    open_levels[static_cast<std::size_t>(i)] = progress::is_open(p, i + 1);
  }
  shown_progress = p;
  shown_facts = facts;
  if (thumbnails.empty()) {
    // Not at start, and not kept: most sessions never come here, or come once.
    for (int n = 1; n <= level_count; ++n) {
      thumbnails.push_back(
          thumbnail(platformer::read_level_file(platformer::level_file(n)), 336, 64));
    }
  }
  fresh = true;
  focus =
      std::clamp(progress::first_unfinished(p, level_count) - 1, 0, std::max(0, level_count - 1));
  click.enter();
}

std::string update(SDL_Keycode key) {
  const media::MouseState m = media::mouse();
  const int pointed = pointed_entry(m.x, m.y);
  if (pointed >= 0) focus = pointed;
  media::set_cursor(pointed >= 0 ? media::Cursor::HAND : media::Cursor::ARROW);
  if (click.update(m.left) && pointed >= 0) return choose(pointed);
  if (key == SDLK_BACKSPACE) return "back";
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) return choose(focus);
  if (focus == level_count) {
    if (key == SDLK_UP) focus = std::max(0, level_count - 1);
    return "";
  }
  const int last_row_start = (level_count - 1) / columns * columns;
  if (key == SDLK_DOWN && focus >= last_row_start) {
    focus = level_count;
    return "";
  }
  focus = menu_focus::moved(focus, key, columns, level_count);
  return "";
}

void leave() {
  thumbnails.clear();
  fresh = true;
}

void draw(SDL_Surface* window) {
  const bool kept = !fresh && media::canvas_shows(&focus_shown, window);
  if (!kept) {
    paint_page(window);
  } else if (focus_shown != focus) {
    frame_focus(window, focus_shown, ground);
  }
  const bool changed = !kept || focus_shown != focus;
  if (changed) frame_focus(window, focus, gold);
  focus_shown = focus;
  fresh = false;
  media::canvas_drawn(&focus_shown, window, changed);
}

}  // namespace level_select
