// What the canvas still shows from the frame before, so an unchanged picture is neither painted nor
// presented.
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

}  // namespace media
