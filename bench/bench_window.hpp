// The surface the loop draws on: a 1600 × 900 window of the dummy display, in
// the window's own pixel format, so a scene's frame costs what it costs in play.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "media.hpp"

inline SDL_Surface* bench_window() {
  static Uint32 id = 0;
  // A benchmark that shuts the media down takes the window with it.
  SDL_Window* window = id != 0 ? SDL_GetWindowFromID(id) : nullptr;
  if (window == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    media::start_display();
    window = SDL_CreateWindow("bench", 0, 0, 1600, 900, 0);
    if (window == nullptr) throw std::runtime_error(SDL_GetError());
    id = SDL_GetWindowID(window);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  return surface;
}
