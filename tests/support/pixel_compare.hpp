// Comparing whole pictures: a busy background to draw on, and the count of
// pixels in which two surfaces of one 32-bit format differ.
#pragma once

#include <SDL.h>

#include "media.hpp"

namespace test_support {

// A surface in the window's own format, as the canvas and the window are.
inline media::Surface window_like(int w, int h) {
  return media::Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
}

// Line y of a 32-bit surface.
inline Uint32* row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}
inline const Uint32* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

// Every pixel a different value, so a pixel left alone or written twice shows.
inline void paint_busy(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    Uint32* line = row(s, y);
    for (int x = 0; x < s->w; ++x) line[x] = 0x9E3779B9u * static_cast<Uint32>(y * s->w + x);
  }
}

// Pixels whose visible channels differ; the pad byte of a format without
// alpha is not part of the picture.
inline int differing_pixels(const SDL_Surface* a, const SDL_Surface* b) {
  const Uint32 visible = a->format->Rmask | a->format->Gmask | a->format->Bmask | a->format->Amask;
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    const Uint32* ra = row(a, y);
    const Uint32* rb = row(b, y);
    for (int x = 0; x < a->w; ++x) n += ((ra[x] ^ rb[x]) & visible) != 0 ? 1 : 0;
  }
  return n;
}

}  // namespace test_support
