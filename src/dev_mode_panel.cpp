// Developer mode's console panel, right of the board under the instruction
// text: the last evaluation's trace, then what TAB sets and what is active.
// Its picture is made only when its text changes; a frame only copies it.
#include <algorithm>

#include "dev_mode.hpp"

namespace dev_mode {

namespace {
constexpr int console_points = 16;
constexpr int panel_gap = 24;     // from the board, and below the instruction text
constexpr int panel_margin = 20;  // from the window's right edge
constexpr int padding = 12;
constexpr int border = 2;
constexpr int row_gap = 2;

constexpr SDL_Color face{20, 18, 32, 255};
constexpr SDL_Color edge{76, 82, 110, 255};
constexpr SDL_Color title_colour{128, 138, 168, 255};
constexpr SDL_Color rule_colour{188, 196, 214, 255};
constexpr SDL_Color result_colour{142, 210, 88, 255};
constexpr SDL_Color note_colour{240, 178, 40, 255};
constexpr SDL_Color tab_sets_colour{246, 246, 238, 255};
constexpr SDL_Color active_colour{132, 196, 240, 255};

media::Font console_font;
media::Surface panel;
int pictures_made = 0;

SDL_Color colour_of(Console::Kind kind) {
  switch (kind) {
    case Console::Kind::Rule:
      return rule_colour;
    case Console::Kind::Result:
      return result_colour;
    case Console::Kind::Note:
      return note_colour;
    case Console::Kind::TabSets:
      return tab_sets_colour;
    case Console::Kind::Active:
      return active_colour;
  }
  return rule_colour;
}

void fill_rect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

media::Surface make_panel(int w, int h) {
  ++pictures_made;
  TTF_Font* font = console_font.get();
  const int text_w = w - 2 * padding;
  const Fits fits = [&](std::string_view row) {
    return media::text_width(font, std::string(row)) <= text_w;
  };
  const int row_h = TTF_FontLineSkip(font) + row_gap;
  const int rule_h = padding;  // the rule above the foot, with its space

  media::Surface out = media::make_surface(w, h);
  fill_rect(out.get(), 0, 0, w, h, edge);
  fill_rect(out.get(), border, border, w - 2 * border, h - 2 * border, face);
  const auto put = [&](const std::string& row, SDL_Color colour, int y) {
    media::Surface text = media::render_text(font, row, colour);
    media::blit(text.get(), out.get(), padding, y);
  };

  put("console", title_colour, padding);
  const int top = padding + row_h + row_gap;
  const int rows = std::max(0, (h - padding - top - rule_h) / row_h);
  const PanelRows text = panel_rows(console, fits, rows);
  for (std::size_t i = 0; i < text.log.size(); ++i) {
    put(text.log[i].text, colour_of(text.log[i].kind), top + static_cast<int>(i) * row_h);
  }
  // The closing lines stand at the foot of the panel, under a rule.
  const int foot_top = h - padding - static_cast<int>(text.foot.size()) * row_h;
  fill_rect(out.get(), padding, foot_top - rule_h / 2 - border, text_w, border, edge);
  for (std::size_t i = 0; i < text.foot.size(); ++i) {
    put(text.foot[i].text, colour_of(text.foot[i].kind), foot_top + static_cast<int>(i) * row_h);
  }
  media::prepare_fast_blit(out);
  return out;
}

}  // namespace

void open_console() {
  console_font = media::open_font("Arial Black", console_points);
  panel.reset();
}

SDL_Rect console_rect(const SDL_Surface* window) {
  const SDL_Point board = board_origin(window);
  const int x = board.x + grid_size.first * block_size + panel_gap;
  const int y = text_offset + instructions_text->h + panel_gap;
  const int bottom = board.y + grid_size.second * block_size;
  return {x, y, window->w - panel_margin - x, bottom - y};
}

int console_pictures_made() { return pictures_made; }

void draw_console(SDL_Surface* window) {
  const SDL_Rect r = console_rect(window);
  if (r.w <= 2 * padding || r.h <= 2 * padding) return;  // no room beside the board
  if (console.take_changed() || !panel || panel->w != r.w || panel->h != r.h) {
    panel = make_panel(r.w, r.h);
  }
  media::blit(panel.get(), window, r.x, r.y);
}

}  // namespace dev_mode
