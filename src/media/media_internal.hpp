// What the media sources share with one another and with nobody else.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "media.hpp"

namespace media::detail {

// Line y of a surface, as its bytes and as 32-bit pixels.
inline Uint8* line_of(SDL_Surface* s, int y) {
  return static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
}
inline const Uint8* line_of(const SDL_Surface* s, int y) {
  return static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
}
inline Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(line_of(s, y)); }
inline const Uint32* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(line_of(s, y));
}

[[noreturn]] inline void fail(const std::string& what) { throw std::runtime_error(what); }

inline Surface checked(SDL_Surface* s, const char* what) {
  if (s == nullptr) fail(std::string(what) + ": " + SDL_GetError());
  return Surface(s);
}

// `file` opened for an SDL reader, which frees it; refused with AssetError
// naming the file, and never waited on, when it is not a regular file (or a
// link to one). `what` names the kind of file: "image", "sound".
SDL_RWops* open_asset(const std::filesystem::path& file, const std::string& what);

// `file` quoted whole for a message.
std::string shown(const std::filesystem::path& file);

// Ends the watch before SDL closes the display; true when the window or the
// display went away, and SDL must not touch either again.
bool end_display_watch();

// The keys the game controllers hold; shutdown_all lets go of them.
extern std::vector<SDL_Scancode> pad_keys;

}  // namespace media::detail
