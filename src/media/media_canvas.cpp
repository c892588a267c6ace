// What the canvas still shows from the frame before, so an unchanged picture is neither painted nor
// presented; and a frame drawn straight into a scaled window, the canvas holding only what lies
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

void canvas_drawn(const void* owner, const SDL_Surface* canvas, bool changed) {
  if (!memory.live || canvas != memory.surface) return;
  memory.now = owner;
  memory.changed = changed;
}

bool canvas_unchanged() {
  return memory.live && memory.now != nullptr && memory.now == memory.shown && !memory.changed;
}

namespace {

// The canvas is grounded in squares of this side, each once a frame: a
// square's ground is never painted over what was drawn on it.
constexpr int kSquare = 32;

struct Offer {
  SDL_Surface* canvas = nullptr;
  ScaledWindow window;
  bool taken = false;
  bool grounding = false;  // within `ground`, which is not itself grounded
  std::function<void(SDL_Surface*)> ground;
  int across = 0;
  std::vector<bool> grounded;  // square by square, row by row
  std::vector<SDL_Rect> parts;
};
Offer offer;

}  // namespace

void offer_window(SDL_Surface* canvas, SDL_Surface* window, SDL_Rect place) {
  // Cleared, not made anew: an offer a frame keeps its memory.
  offer.canvas = canvas;
  offer.window = {window, place};
  offer.taken = false;
  offer.ground = nullptr;
  offer.parts.clear();
}

const ScaledWindow* take_window(SDL_Surface* canvas, std::function<void(SDL_Surface*)> ground) {
  if (offer.canvas == nullptr || offer.canvas != canvas || offer.taken) return nullptr;
  offer.taken = true;
  offer.ground = std::move(ground);
  offer.across = (canvas->w + kSquare - 1) / kSquare;
  offer.grounded.assign(static_cast<std::size_t>(offer.across) *
                            static_cast<std::size_t>((canvas->h + kSquare - 1) / kSquare),
                        false);
  return &offer.window;
}

void lay_ground(SDL_Surface* on, const SDL_Rect& area) {
  if (!offer.taken || offer.grounding || on != offer.canvas) return;
  SDL_Rect in{};
  const SDL_Rect whole{0, 0, on->w, on->h};
  if (!SDL_IntersectRect(&area, &whole, &in)) return;
  const int x0 = in.x / kSquare, x1 = (in.x + in.w - 1) / kSquare;
  const int y0 = in.y / kSquare, y1 = (in.y + in.h - 1) / kSquare;
  offer.grounding = true;
  for (int y = y0; y <= y1; ++y) {
    // Each row's squares not yet grounded, in runs, each painted at once.
    for (int x = x0; x <= x1;) {
      const auto square = [y](int sx) {
        return offer.grounded.begin() + static_cast<std::ptrdiff_t>(y) * offer.across + sx;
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
      paint_within(on, run, offer.ground);
      offer.parts.push_back(run);
      x = past;
    }
  }
  offer.grounding = false;
}

const std::vector<SDL_Rect>* withdraw_window() {
  const bool taken = offer.taken;
  offer.canvas = nullptr;
  offer.taken = false;
  offer.ground = nullptr;
  return taken ? &offer.parts : nullptr;
}

}  // namespace media
