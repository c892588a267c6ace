// The hover button shared by the main menu and the help screen: a picture in a
// fixed rectangle that grows while the pointer rests on it.
#pragma once

#include <SDL.h>

#include <vector>

#include "media.hpp"

namespace button {

// Hover rules, kept apart from drawing.
constexpr double hover_step = 0.02;

// The right and bottom edges lie outside.
bool inside(const SDL_Rect& rect, int px, int py);
// The first of `count` entries whose rectangle (`rect_of(i)`) holds the
// point, or -1: a menu's hit test.
template <typename RectOf>
int pointed(int count, RectOf rect_of, int px, int py) {
  for (int i = 0; i < count; ++i) {
    if (inside(rect_of(i), px, py)) return i;
  }
  return -1;
}
// One frame's scale step: up while hovered (capped at `max_scale`), else down to 1.
double next_scale(double scale, bool hovered, double max_scale);
// Where the picture stands at `scale`: grown about the centre of `rect`, each
// value cut toward zero.
SDL_Rect grown_rect(const SDL_Rect& rect, double scale);

}  // namespace button

class Button {
 public:
  // Fractional sizes are cut toward zero. `image` is only read.
  Button(double x, double y, double width, double height, const SDL_Surface* image,
         double max_hover_scale = 1.2);

  // True while the pointer lies inside `rect`.
  bool cursor_collision() const;
  // Advances the hover scale one step; true while the left button is held on
  // us. A highlighted button grows as if the pointer rested on it.
  bool update(bool highlighted = false);
  void draw(SDL_Surface* win);
  // Where draw() puts the picture at the present scale.
  SDL_Rect shown_rect() const;
  // Lets go of the sizes drawn so far, made again as they are next drawn.
  void let_go();

  SDL_Rect rect;
  media::Surface image;  // scaled to rect
  double scale = 1.0;
  double max_hover_scale;

 private:
  // The picture at each size it has been drawn at: growing and shrinking pass
  // the same few sizes again and again, and each is held as small runs.
  std::vector<media::Picture> sizes_;
};
