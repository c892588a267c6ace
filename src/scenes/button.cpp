// The hover button: drawn at its rectangle, grown while the pointer rests on it.
#include "button.hpp"

#include <algorithm>

namespace button {

bool inside(const SDL_Rect& rect, int px, int py) {
  return rect.x <= px && px < rect.x + rect.w && rect.y <= py && py < rect.y + rect.h;
}

double next_scale(double scale, bool hovered, double max_scale) {
  if (hovered) return std::min(max_scale, scale + hover_step);
  return std::max(1.0, scale - hover_step);
}

SDL_Rect grown_rect(const SDL_Rect& rect, double scale) {
  // static_cast truncates toward zero, which is what a grown rectangle wants.
  return SDL_Rect{static_cast<int>(rect.x - rect.w * (scale - 1) / 2),
                  static_cast<int>(rect.y - rect.h * (scale - 1) / 2),
                  static_cast<int>(rect.w * scale), static_cast<int>(rect.h * scale)};
}

}  // namespace button

Button::Button(double x, double y, double width, double height, const SDL_Surface* picture,
               double max_hover_scale)
    : rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
           static_cast<int>(height)},
      image(media::scale_to(picture, rect.w, rect.h)),
      max_hover_scale(max_hover_scale) {}

bool Button::cursor_collision() const {
  const media::MouseState m = media::mouse();
  return button::inside(rect, m.x, m.y);
}

bool Button::update(bool highlighted) {
  const media::MouseState m = media::mouse();
  const bool on = button::inside(rect, m.x, m.y);
  scale = button::next_scale(scale, on || highlighted, max_hover_scale);
  return on && m.left;
}

SDL_Rect Button::shown_rect() const {
  return scale == 1.0 ? rect : button::grown_rect(rect, scale);
}

void Button::let_go() {
  sizes_.clear();
  sizes_.shrink_to_fit();
}

void Button::draw(SDL_Surface* win) {
  const SDL_Rect to = shown_rect();
  auto found = std::find_if(sizes_.begin(), sizes_.end(), [&](const media::Picture& p) {
    return p.width() == to.w && p.height() == to.h;
  });
  if (found == sizes_.end()) {
    if (sizes_.size() >= 32) sizes_.clear();  // a hover scale far beyond the usual
    sizes_.emplace_back(to.w == image->w && to.h == image->h
                            ? image.get()
                            : media::scale_to(image.get(), to.w, to.h).get());
    found = sizes_.end() - 1;
  }
  found->draw(win, to.x, to.y);
}
