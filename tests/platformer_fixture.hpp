// A small asset tree for the game scene, written by the tests themselves:
// every image is 8 × 8 (the game scales it to 128 × 128) and marks its own
// pixel with its own colour, so a test can tell which image landed where.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "location_helper.hpp"
#include "pixel_compare.hpp"
#include "platformer.hpp"

namespace fixture {
namespace fs = std::filesystem;

// Source pixels are 8 × 8; each covers 16 × 16 pixels once scaled.
constexpr int src_size = 8;
constexpr int scale = platformer::block_size / src_size;

constexpr std::uint32_t sky = 0xFF6080FF;
constexpr std::uint32_t dirt = 0xFF804020;
constexpr std::uint32_t grass = 0xFF20C020;
constexpr std::uint32_t outer = 0xFFFF00FF;
constexpr std::uint32_t inner = 0xFF00FFFF;

// The source pixel each marker tile paints, and its colour.
struct Marker {
  int x, y;
  std::uint32_t colour;
};
inline Marker marker(platformer::Tile t) {
  using platformer::Tile;
  switch (t) {
    case Tile::cloud1:
      return {2, 2, 0xFFF0F0F0};
    case Tile::cloud2:
      return {3, 2, 0xFFE0E0E0};
    case Tile::cloud3:
      return {4, 2, 0xFFD0D0D0};
    case Tile::platform:
      return {2, 4, 0xFF996633};
    case Tile::spikes:
      return {3, 4, 0xFF888888};
    case Tile::coin:
      return {4, 4, 0xFFFFD700};
    case Tile::door:
      return {5, 4, 0xFF663300};
    case Tile::gbush:
      return {2, 5, 0xFF006600};
    case Tile::short_grass:
      return {3, 5, 0xFF00AA00};
    case Tile::rock:
      return {4, 5, 0xFF555555};
    case Tile::brontle:
      return {5, 5, 0xFFAA00AA};
    default:
      return {0, 0, 0};
  }
}

// The colour of sprite s, painted over its whole centre.
inline std::uint32_t sprite_colour(platformer::Sprite s) {
  return 0xFF000000u | (0x101010u * (static_cast<std::uint32_t>(s) + 1)) | 0x800000u;
}

inline std::uint32_t pixel(const SDL_Surface* s, int x, int y) { return media::pixel(s, x, y); }

using test_support::differing_pixels;

inline void write_png(const fs::path& file, int w, int h,
                      const std::function<std::uint32_t(int, int)>& colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = colour(x, y);
  }
  fs::create_directories(file.parent_path());
  if (IMG_SavePNG(s, file.c_str()) != 0) throw std::runtime_error("cannot write " + file.string());
  SDL_FreeSurface(s);
}

inline void write_wav(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t samples = 64;
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(22050 * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

inline void write_text(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline fs::path temp_dir(const std::string& tag) {
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("tumbo_" + tag + "_" + std::to_string(getpid()) +
                                              "_" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Writes the tile images into `blocks`.
// `sky_alpha` is the alpha of the left half of the sky.
inline void write_tiles(const fs::path& blocks, std::uint32_t sky_alpha = 0xFF) {
  using platformer::Tile;
  for (std::size_t i = 0; i < platformer::tile_count; ++i) {
    const Tile t = static_cast<Tile>(i);
    std::function<std::uint32_t(int, int)> paint;
    switch (t) {
      case Tile::air:
        // A see-through sky makes every baked picture transparent somewhere.
        paint = [sky_alpha](int x, int) {
          return x < 4 ? (sky_alpha << 24) | (sky & 0xFFFFFF) : sky;
        };
        break;
      case Tile::dirt_block:
        paint = [](int, int) { return dirt; };
        break;
      case Tile::grass_block:
        paint = [](int, int) { return 0xFF123456u; };
        break;
      case Tile::grass:
        paint = [](int, int y) { return y == 0 ? grass : 0u; };
        break;
      case Tile::grass_outer_corner:
        paint = [](int x, int y) { return x == 7 && y == 0 ? outer : 0u; };
        break;
      case Tile::grass_inner_corner:
        paint = [](int x, int y) { return x == 7 && y == 0 ? inner : 0u; };
        break;
      default: {
        const Marker m = marker(t);
        paint = [m](int x, int y) { return x == m.x && y == m.y ? m.colour : 0u; };
      }
    }
    write_png(blocks / platformer::tile_file(t), src_size, src_size, paint);
  }
}

// A grid drawn as rows of legend letters, row 0 first.
inline platformer::Grid from_rows(const std::vector<std::string>& rows) {
  platformer::Grid g(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                     static_cast<int>(rows.size()));
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) g.set_block(x, y, platformer::legend(rows[y][x]));
  }
  return g;
}

// A whole asset tree for the game scene; the asset root points at it while
// the tree lives.
struct Tree {
  fs::path root;

  explicit Tree(std::uint32_t sky_alpha = 0xFF) {
    const fs::path real_font =
        location_helper::project_root() / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf";
    root = temp_dir("platformer");
    const fs::path blocks = root / "Textures" / "Adventure" / "blocks";
    write_tiles(blocks, sky_alpha);
    write_png(blocks / "mode_game.png", 4, 2, [](int, int) { return 0xFF3050A0u; });
    for (std::size_t i = 0; i < platformer::sprite_count; ++i) {
      const auto s = static_cast<platformer::Sprite>(i);
      const std::uint32_t c = sprite_colour(s);
      // Clear border and an opaque centre; every other sprite also has a
      // half-transparent ring.
      const std::uint32_t ring = i % 2 == 0 ? (c & 0xFFFFFF) | 0x80000000u : c;
      write_png(root / "Textures" / "Adventure" / "characters" / platformer::sprite_file(s),
                src_size, src_size, [c, ring](int x, int y) -> std::uint32_t {
                  if (x == 0 || y == 0 || x == 7 || y == 7) return 0u;
                  if (x == 1 || y == 1 || x == 6 || y == 6) return ring;
                  return c;
                });
    }
    for (const char* name : {"walk.wav", "fall.wav", "death.wav", "jump.wav"}) {
      write_wav(root / "Music" / "SoudEffects" / name);
    }
    fs::create_directories(root / "Textures" / "Fonts");
    fs::copy_file(real_font, root / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf");
    fs::create_directories(root / "Levels");
    location_helper::override_root(root);
  }
  ~Tree() {
    location_helper::override_root({});
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  void level(int n, const std::string& text) const {
    write_text(root / "Levels" / ("Level" + std::to_string(n) + ".grid"), text);
  }
};

}  // namespace fixture
