// What the canvas still shows from the frame before, so an unchanged picture is neither painted nor
// presented; what a frame drew, so only that is scaled into a window of another size and handed to
// the display; and a frame drawn straight into such a window, the canvas holding only what lies
// over its ground.
#include <algorithm>
#include <utility>

#include "media.hpp"

namespace media {

namespace {

struct CanvasMemory {
  bool live = false;  // a loop begins its frames here; without one nothing is kept
  const SDL_Surface* surface = nullptr;
  int w = 0;
  int h = 0;
  const void* shown = nullptr;  // who left the canvas as it is at this frame's start
  const void* now = nullptr;    // who drew this frame
  bool changed = true;
};
CanvasMemory memory;

}  // namespace

void begin_canvas_frame(const SDL_Surface* canvas) {
  const bool same =
      memory.live && canvas == memory.surface && canvas->w == memory.w && canvas->h == memory.h;
  memory.shown = same ? memory.now : nullptr;
  memory.now = nullptr;
  memory.changed = true;
  memory.live = true;
  memory.surface = canvas;
  memory.w = canvas->w;
  memory.h = canvas->h;
}

void forget_canvas() {
  memory.shown = nullptr;
  memory.now = nullptr;
  memory.changed = true;
}

void end_canvas_frames() { memory = CanvasMemory(); }

bool canvas_shows(const void* owner, const SDL_Surface* canvas) {
  return memory.live && owner != nullptr && memory.shown == owner && canvas == memory.surface;
}

bool is_loop_canvas(const SDL_Surface* canvas) { return memory.live && canvas == memory.surface; }

void canvas_drawn(const void* owner, const SDL_Surface* canvas, bool changed) {
  if (!memory.live || canvas != memory.surface) return;
  memory.now = owner;
  memory.changed = changed;
}

bool canvas_unchanged() {
  return memory.live && memory.now != nullptr && memory.now == memory.shown && !memory.changed;
}

namespace {

// What a frame draws is noted, and the canvas grounded, in squares of this
// side, each once a frame: a square's ground is never painted over what was
// drawn on it.
constexpr int kSquare = 32;

struct Offer {
  SDL_Surface* canvas = nullptr;
  ScaledWindow window;
  bool may_take = false;
  bool taken = false;
  bool window_drawn = false;
  bool grounding = false;  // within `ground`, which is not itself noted
  std::function<void(SDL_Surface*)> ground;
  int across = 0;
  std::vector<bool> noted;  // square by square, row by row
  std::vector<SDL_Rect> parts;
};
Offer offer;

void forget_notes() {
  offer.parts.clear();
  offer.noted.assign(static_cast<std::size_t>(offer.across) *
                         static_cast<std::size_t>((offer.canvas->h + kSquare - 1) / kSquare),
                     false);
}

}  // namespace

void offer_window(SDL_Surface* canvas, SDL_Surface* window, SDL_Rect place, bool may_take,
                  bool kept) {
  // Cleared, not made anew: an offer a frame keeps its memory.
  offer.canvas = canvas;
  offer.window = {window, place, kept};
  offer.may_take = may_take;
  offer.taken = false;
  offer.window_drawn = false;
  offer.ground = nullptr;
  offer.across = (canvas->w + kSquare - 1) / kSquare;
  forget_notes();
}

const ScaledWindow* take_window(SDL_Surface* canvas, std::function<void(SDL_Surface*)> ground) {
  if (offer.canvas == nullptr || offer.canvas != canvas || !offer.may_take || offer.taken) {
    return nullptr;
  }
  offer.taken = true;
  offer.ground = std::move(ground);
  // What was drawn before the take lies under the ground the window gets.
  forget_notes();
  return &offer.window;
}

void note_drawing(SDL_Surface* on, const SDL_Rect& area) {
  if (offer.canvas == nullptr || offer.grounding || on != offer.canvas) return;
  // Every drawing keeps to the clip rectangle, so nothing outside it changes.
  SDL_Rect in{};
  if (!SDL_IntersectRect(&area, &on->clip_rect, &in)) return;
  const SDL_Rect whole{0, 0, on->w, on->h};
  const int x0 = in.x / kSquare, x1 = (in.x + in.w - 1) / kSquare;
  const int y0 = in.y / kSquare, y1 = (in.y + in.h - 1) / kSquare;
  offer.grounding = true;
  for (int y = y0; y <= y1; ++y) {
    // Each row's squares not yet noted, in runs, each grounded at once.
    for (int x = x0; x <= x1;) {
      const auto square = [y](int sx) {
        return offer.noted.begin() + static_cast<std::ptrdiff_t>(y) * offer.across + sx;
      };
      if (*square(x)) {
        ++x;
        continue;
      }
      int past = x;
      while (past <= x1 && !*square(past)) *square(past++) = true;
      const SDL_Rect square_area{x * kSquare, y * kSquare, (past - x) * kSquare, kSquare};
      SDL_Rect run{};
      SDL_IntersectRect(&square_area, &whole, &run);
      if (offer.ground) paint_within(on, run, offer.ground);
      // A run under the last one of the same columns extends it: a frame
      // painted whole is one part, not a part for each row of squares.
      SDL_Rect* last = offer.parts.empty() ? nullptr : &offer.parts.back();
      if (last != nullptr && last->x == run.x && last->w == run.w && last->y + last->h == run.y) {
        last->h += run.h;
      } else {
        offer.parts.push_back(run);
      }
      x = past;
    }
  }
  offer.grounding = false;
}

void drew_into_window() { offer.window_drawn = offer.taken; }

Drawn withdraw_window() {
  const Drawn drawn{offer.canvas != nullptr ? &offer.parts : nullptr, offer.taken,
                    offer.window_drawn};
  offer.canvas = nullptr;
  offer.taken = false;
  offer.window_drawn = false;
  offer.ground = nullptr;
  return drawn;
}

}  // namespace media
