// The pause over the dimmed frozen frame, its entries painted again only when the focus moves.
#include "pause.hpp"

#include <utility>

#include "button.hpp"
#include "menu_focus.hpp"

namespace pause_scene {

int focus = 0;
Scene paused = Scene::GAME;

namespace {

constexpr int entry_w = 420;
constexpr int entry_h = 72;
constexpr int entry_gap = 18;

media::Font title_font;
media::Font entry_font;
std::array<media::Surface, entries.size()> labels;
media::Surface title;
std::function<void(SDL_Surface*)> draw_paused;
int page_focus = -1;  // where the canvas shows the focus, if it shows the pause
bool stale = true;    // entered since the frozen frame was last dimmed
menu_focus::Click click;
int canvas_w = 1600;
int canvas_h = 900;

int pointed_entry(int x, int y) {
  return button::pointed(static_cast<int>(entries.size()), entry_rect, x, y);
}

}  // namespace

SDL_Rect entry_rect(int index) {
  const int count = static_cast<int>(entries.size());
  const int y0 = (canvas_h - (count * entry_h + (count - 1) * entry_gap)) / 2 + 40;
  return {(canvas_w - entry_w) / 2, y0 + index * (entry_h + entry_gap), entry_w, entry_h};
}

void load() {
  media::start_font();
  title_font = media::open_font("Arial Black", 46);
  entry_font = media::open_font("Arial Black", 30);
}

void initialize(int width, int height) {
  canvas_w = width;
  canvas_h = height;
  title = media::render_text(title_font.get(), "Paused", SDL_Color{250, 226, 140, 255});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    labels[i] = media::render_text(entry_font.get(), entries[i], SDL_Color{246, 246, 238, 255});
  }
  stale = true;
}

void enter(Scene from, std::function<void(SDL_Surface*)> draw) {
  paused = from;
  draw_paused = std::move(draw);
  focus = 0;
  stale = true;
  click.enter();
}

void come_back() { click.enter(); }

std::string update(SDL_Keycode key) {
  const media::MouseState m = media::mouse();
  const int pointed = pointed_entry(m.x, m.y);
  if (pointed >= 0) focus = pointed;
  media::set_cursor(pointed >= 0 ? media::Cursor::HAND : media::Cursor::ARROW);
  if (click.update(m.left) && pointed >= 0) return words[static_cast<std::size_t>(pointed)];
  if (key == SDLK_p || key == SDLK_BACKSPACE) return "resume";
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
    return words[static_cast<std::size_t>(focus)];
  }
  focus = menu_focus::moved(focus, key, 1, static_cast<int>(entries.size()));
  return "";
}

void leave() { stale = true; }

void draw(SDL_Surface* window) {
  const SDL_Rect first = entry_rect(0);
  const SDL_Rect last = entry_rect(static_cast<int>(entries.size()) - 1);
  const Uint32 panel_colour = SDL_MapRGB(window->format, 24, 26, 42);
  const Uint32 gold = SDL_MapRGB(window->format, 250, 210, 90);  // the panel's edge and the focus
  const bool kept = !stale && media::canvas_shows(&page_focus, window);
  if (!kept) {
    if (draw_paused) draw_paused(window);
    media::wash(window, {0, 0, window->w, window->h}, 16, 18, 30, 170);
    // A panel of its own, so the title never reads over the frozen level card.
    const int top = first.y - 110 - 24;
    const SDL_Rect edge{first.x - 42, top - 2, first.w + 84, last.y + last.h + 32 - top};
    const SDL_Rect panel{edge.x + 2, edge.y + 2, edge.w - 4, edge.h - 4};
    media::fill_plain(window, edge, gold);
    media::fill_plain(window, panel, panel_colour);
    media::blit(title.get(), window, (canvas_w - title->w) / 2, first.y - 110);
    stale = false;
  }
  const bool changed = !kept || focus != page_focus;
  if (changed) {
    // The panel is opaque, so the entries are painted again on it alone.
    media::fill_plain(window,
                      {first.x - 5, first.y - 5, first.w + 10, last.y + last.h + 10 - first.y},
                      panel_colour);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      const SDL_Rect r = entry_rect(i);
      const bool lit = i == focus;
      if (lit) {
        media::fill_plain(window, {r.x - 5, r.y - 5, r.w + 10, r.h + 10}, gold);
      }
      media::fill_plain(
          window, r,
          lit ? SDL_MapRGB(window->format, 72, 80, 128) : SDL_MapRGB(window->format, 44, 48, 74));
      const media::Surface& label = labels[static_cast<std::size_t>(i)];
      media::blit(label.get(), window, r.x + (r.w - label->w) / 2, r.y + (r.h - label->h) / 2);
    }
  }
  page_focus = focus;
  media::canvas_drawn(&page_focus, window, changed);
}

}  // namespace pause_scene
