// A fixture tree with developer-mode pictures of known colours.
#pragma once

#include <SDL.h>

#include "dev_board.hpp"
#include "dev_mode.hpp"
#include "fixture_tree.hpp"

namespace dev_test {

// Every developer-mode picture as a solid square of its own colour, except the
// three overlays, whose left half is transparent. The avatar's images are
// opaque. Also mode_dev.png (40 × 30) and the music tracks.
class DevFixture {
 public:
  DevFixture();
  const test_support::FixtureTree& tree() const { return tree_; }
  static Uint32 colour(dev_mode::BlockType type);  // ARGB
  static Uint32 avatar_colour(dev_mode::PlayerDir dir);
  static constexpr Uint32 indicator_colour = 0xFFC08020;
  static constexpr int indicator_w = 40;  // as stored, before the scene triples it
  static constexpr int indicator_h = 30;

 private:
  test_support::FixtureTree tree_;
};

Uint32 pixel(const SDL_Surface* s, int x, int y);  // ARGB

}  // namespace dev_test
