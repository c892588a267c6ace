// The pause over the frozen frame, its entries drawn once.
#include "pause.hpp"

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
media::Surface frozen;  // the paused scene's last frame, dimmed, under the panel
media::Surface page;    // frozen with the entries, as the focus last stood
int page_focus = -1;
bool stale = true;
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
  frozen.reset();
  stale = true;
}

void enter(Scene from) {
  paused = from;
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

void leave() {
  frozen.reset();
  page.reset();
  stale = true;
}

void draw(SDL_Surface* window) {
  if (stale) {
    // The canvas still holds the paused scene's last frame.
    frozen = media::page_of(window);
    media::Surface veil = media::make_surface(window->w, window->h);
    SDL_FillRect(veil.get(), nullptr, SDL_MapRGBA(veil->format, 16, 18, 30, 170));
    media::blit(veil.get(), frozen.get(), 0, 0);
    // A panel of its own, so the title never reads over the frozen level card.
    const SDL_Rect first = entry_rect(0);
    const SDL_Rect last = entry_rect(static_cast<int>(entries.size()) - 1);
    const int top = first.y - 110 - 24;
    const SDL_Rect edge{first.x - 42, top - 2, first.w + 84, last.y + last.h + 32 - top};
    const SDL_Rect panel{edge.x + 2, edge.y + 2, edge.w - 4, edge.h - 4};
    SDL_FillRect(frozen.get(), &edge, SDL_MapRGB(frozen->format, 250, 210, 90));
    SDL_FillRect(frozen.get(), &panel, SDL_MapRGB(frozen->format, 24, 26, 42));
    SDL_SetSurfaceBlendMode(frozen.get(), SDL_BLENDMODE_NONE);
    stale = false;
    page_focus = -1;
  }
  // Painted again only when the focus moves; every other frame is one copy.
  if (focus != page_focus) {
    if (page == nullptr) page = media::page_like(frozen.get());
    media::copy_plain(frozen.get(), page.get(), 0, 0);
    SDL_Surface* on = page.get();
    media::blit(title.get(), on, (canvas_w - title->w) / 2, entry_rect(0).y - 110);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      const SDL_Rect r = entry_rect(i);
      const bool lit = i == focus;
      SDL_Rect back = r;
      if (lit) {
        SDL_Rect frame{r.x - 5, r.y - 5, r.w + 10, r.h + 10};
        SDL_FillRect(on, &frame, SDL_MapRGB(on->format, 250, 210, 90));
      }
      SDL_FillRect(on, &back,
                   lit ? SDL_MapRGB(on->format, 72, 80, 128) : SDL_MapRGB(on->format, 44, 48, 74));
      const media::Surface& label = labels[static_cast<std::size_t>(i)];
      media::blit(label.get(), on, r.x + (r.w - label->w) / 2, r.y + (r.h - label->h) / 2);
    }
    page_focus = focus;
  }
  media::copy_page(page, window);
}

}  // namespace pause_scene
