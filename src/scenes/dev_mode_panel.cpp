// Developer mode's console panel, right of the board under the instruction
// text: the last evaluation's trace, then what TAB sets and what is active.
// Its text is rendered only when it changes; a frame fills the panel and
// copies the rendered rows.
#include <algorithm>
#include <stdexcept>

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
  media::fill(s, {x, y, w, h}, c);
}

// The panel's text on its face colour, in two pieces: the title with the log
// at the top, and the rule with the closing lines at the foot. A frame fills
// the rest, which is cheaper than copying a whole panel.
struct Picture {
  int w = 0;
  int h = 0;
  media::Surface head;
  media::Surface foot;
  int foot_y = 0;     // from the panel's top
  int hint_room = 0;  // above the foot, for the hint's faint rows
};
Picture picture;
// The panel's text blocks in the window's own format.
media::Surface head_kept;
media::Surface foot_kept;

media::Surface text_block(int w, int h) {
  media::Surface out = media::make_surface(w, std::max(h, 1));
  fill_rect(out.get(), 0, 0, out->w, out->h, face);
  return out;
}

Picture make_picture(int w, int h, int hint_room) {
  ++pictures_made;
  picture_remade();
  TTF_Font* font = console_font.get();
  const int text_w = w - 2 * padding;
  const Fits fits = [&](std::string_view row) {
    return media::text_width(font, std::string(row)) <= text_w;
  };
  const int row_h = TTF_FontLineSkip(font) + row_gap;
  const int rule_h = padding;  // the rule above the foot, with its space
  const auto put = [&](SDL_Surface* on, const Console::Line& row, int y) {
    media::Surface text = media::render_text(font, row.text, colour_of(row.kind));
    media::blit(text.get(), on, 0, y);
  };

  const int log_top = row_h + row_gap;  // under the title
  const int rows = std::max(0, (h - 2 * padding - log_top - rule_h - hint_room) / row_h);
  const PanelRows text = panel_rows(console, fits, rows);

  Picture out;
  out.w = w;
  out.h = h;
  out.hint_room = hint_room;
  out.head = text_block(text_w, log_top + static_cast<int>(text.log.size()) * row_h);
  const media::Surface title = media::render_text(font, "console", title_colour);
  media::blit(title.get(), out.head.get(), 0, 0);
  for (std::size_t i = 0; i < text.log.size(); ++i) {
    put(out.head.get(), text.log[i], log_top + static_cast<int>(i) * row_h);
  }
  const int foot_h = rule_h + static_cast<int>(text.foot.size()) * row_h;
  out.foot_y = h - padding - foot_h;
  out.foot = text_block(text_w, foot_h);
  fill_rect(out.foot.get(), 0, rule_h / 2 - border, text_w, border, edge);
  for (std::size_t i = 0; i < text.foot.size(); ++i) {
    put(out.foot.get(), text.foot[i], rule_h + static_cast<int>(i) * row_h);
  }
  media::prepare_fast_blit(out.head);
  media::prepare_fast_blit(out.foot);
  return out;
}

}  // namespace

void open_console() {
  console_font = media::open_font("Arial Black", console_points);
  picture = Picture();
  head_kept.reset();
  foot_kept.reset();
}

SDL_Rect console_rect(const SDL_Surface* window) {
  const SDL_Point board = board_origin(window);
  const int x = board.x + grid_size.first * block_size + panel_gap;
  const int y = text_offset + instructions_text->h + panel_gap;
  const int bottom = board.y + grid_size.second * block_size;
  return {x, y, window->w - panel_margin - x, bottom - y};
}

int console_pictures_made() { return pictures_made; }

namespace {

bool fits(SDL_Rect r) { return r.w > 2 * padding && r.h > 2 * padding; }  // room beside the board

// The panel as the window shows it: face, edge and text, all of it.
void paint_panel(SDL_Surface* on, SDL_Rect r) {
  // The face over the whole panel, then its edge: SDL fills some inset rows
  // several times slower than the same rows from the panel's own edge.
  fill_rect(on, r.x, r.y, r.w, r.h, face);
  fill_rect(on, r.x, r.y, r.w, border, edge);
  fill_rect(on, r.x, r.y + r.h - border, r.w, border, edge);
  fill_rect(on, r.x, r.y, border, r.h, edge);
  fill_rect(on, r.x + r.w - border, r.y, border, r.h, edge);
  media::blit(picture.head.get(), on, r.x + padding, r.y + padding);
  media::blit(picture.foot.get(), on, r.x + padding, r.y + picture.foot_y);
  if (picture.hint_room > 0) {
    draw_hint_rows(on, {r.x + padding, r.y + picture.foot_y - picture.hint_room});
  }
}

bool ready(SDL_Rect r) {
  if (!fits(r)) return false;
  const int hint_room = hint_rows_height();
  if (console.take_changed() || picture.w != r.w || picture.h != r.h ||
      picture.hint_room != hint_room) {
    picture = make_picture(r.w, r.h, hint_room);
    head_kept.reset();
    foot_kept.reset();
  }
  return true;
}

// The text as rendered, for painting the panel; made again if it was let go.
void text_ready(SDL_Rect r) {
  if (!picture.head) picture = make_picture(r.w, r.h, hint_rows_height());
}

}  // namespace

bool console_shown(const SDL_Surface* window) { return fits(console_rect(window)); }

void update_console(const SDL_Surface* window) { ready(console_rect(window)); }

void draw_console(SDL_Surface* window) {
  const SDL_Rect r = console_rect(window);
  if (!ready(r)) return;
  if (!head_kept || head_kept->format->format != window->format->format) {
    // The text blocks as they come out blended on the face, in the window's
    // format: copying them is the same as blending them, and cheaper.
    text_ready(r);
    const auto on_face = [&](SDL_Surface* block) {
      media::Surface out(
          SDL_CreateRGBSurfaceWithFormat(0, block->w, block->h, 32, window->format->format));
      if (!out) throw std::runtime_error(SDL_GetError());
      fill_rect(out.get(), 0, 0, out->w, out->h, face);
      media::blit(block, out.get(), 0, 0);
      return out;
    };
    head_kept = on_face(picture.head.get());
    foot_kept = on_face(picture.foot.get());
    picture.head.reset();
    picture.foot.reset();
  }
  const auto colour = [&](SDL_Color c) { return SDL_MapRGBA(window->format, c.r, c.g, c.b, c.a); };
  media::fill_plain(window, {r.x, r.y, r.w, border}, colour(edge));
  media::fill_plain(window, {r.x, r.y + r.h - border, r.w, border}, colour(edge));
  media::fill_plain(window, {r.x, r.y + border, border, r.h - 2 * border}, colour(edge));
  media::fill_plain(window, {r.x + r.w - border, r.y + border, border, r.h - 2 * border},
                    colour(edge));
  const SDL_Rect head_at{r.x + padding, r.y + padding, head_kept->w, head_kept->h};
  const SDL_Rect foot_at{r.x + padding, r.y + picture.foot_y, foot_kept->w, foot_kept->h};
  media::fill_plain_around(window, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border},
                           head_at, foot_at, colour(face));
  media::copy_plain(head_kept.get(), window, head_at.x, head_at.y);
  media::copy_plain(foot_kept.get(), window, foot_at.x, foot_at.y);
  if (picture.hint_room > 0) {
    draw_hint_rows(window, {r.x + padding, r.y + picture.foot_y - picture.hint_room});
  }
}

void draw_console_directly(SDL_Surface* window) {
  const SDL_Rect r = console_rect(window);
  if (!ready(r)) return;
  text_ready(r);
  paint_panel(window, r);
}

}  // namespace dev_mode
