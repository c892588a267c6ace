// A small asset tree for the game scene, written by the tests themselves:
// every image is 8 × 8 (the game scales it to 128 × 128) and marks its own
// pixel with its own colour, so a test can tell which image landed where.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "fixture_tree.hpp"
#include "pixel_compare.hpp"
#include "platformer.hpp"

namespace fixture {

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

// Writes the tile images into `tree`'s Textures/Adventure/blocks.
// `sky_alpha` is the alpha of the left half of the sky.
inline void write_tiles(const test_support::FixtureTree& tree, std::uint32_t sky_alpha = 0xFF) {
  using platformer::Tile;
  for (std::size_t i = 0; i < platformer::tile_count; ++i) {
    const Tile t = static_cast<Tile>(i);
    test_support::ArgbAt paint;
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
    tree.add_png(std::string("Textures/Adventure/blocks/") + platformer::tile_file(t), src_size,
                 src_size, paint);
  }
}

// A whole asset tree for the game scene; the asset root points at it while
// the tree lives.
struct Tree : test_support::FixtureTree {
  explicit Tree(std::uint32_t sky_alpha = 0xFF) {
    write_tiles(*this, sky_alpha);
    add_png("Textures/Adventure/blocks/mode_game.png", 4, 2, test_support::solid(0xFF3050A0u));
    for (std::size_t i = 0; i < platformer::sprite_count; ++i) {
      const auto s = static_cast<platformer::Sprite>(i);
      const std::uint32_t c = sprite_colour(s);
      // Clear border and an opaque centre; every other sprite also has a
      // half-transparent ring.
      const std::uint32_t ring = i % 2 == 0 ? (c & 0xFFFFFF) | 0x80000000u : c;
      add_png(std::string("Textures/Adventure/characters/") + platformer::sprite_file(s), src_size,
              src_size, [c, ring](int x, int y) -> std::uint32_t {
                if (x == 0 || y == 0 || x == 7 || y == 7) return 0u;
                if (x == 1 || y == 1 || x == 6 || y == 6) return ring;
                return c;
              });
    }
    for (const char* name : {"walk.wav", "fall.wav", "death.wav", "jump.wav", "coin.wav"}) {
      add_wav(std::string("Music/SoudEffects/") + name);
    }
    add_font();
    std::filesystem::create_directories(root() / "Levels");
  }

  void level(int n, const std::string& text) const {
    add_text("Levels/Level" + std::to_string(n) + ".grid", text);
  }
};

}  // namespace fixture
