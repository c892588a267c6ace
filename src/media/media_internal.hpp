// What the media sources share with one another and with nobody else.
#pragma once

#include <string>
#include <vector>

#include "media.hpp"

namespace media::detail {

[[noreturn]] inline void fail(const std::string& what) { throw std::runtime_error(what); }

inline Surface checked(SDL_Surface* s, const char* what) {
  if (s == nullptr) fail(std::string(what) + ": " + SDL_GetError());
  return Surface(s);
}

// The keys the game controllers hold; shutdown_all lets go of them.
extern std::vector<SDL_Scancode> pad_keys;

}  // namespace media::detail
