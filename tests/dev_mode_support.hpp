// Shared helpers of the developer-mode tests: boards written as text, and a
// fixture tree with developer-mode pictures of known colours.
#pragma once

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dev_mode.hpp"
#include "fixture_tree.hpp"

namespace dev_test {

// A board without images from rows of blank-separated block names; "." is
// Empty, "#" is No, a trailing "*" locks the cell. Missing cells are Empty.
// The avatar, if any, is only attached, not placed.
std::unique_ptr<dev_mode::Grid> board(const std::vector<std::string>& rows,
                                      dev_mode::DevPlayer* player = nullptr, int width = 9,
                                      int height = 6);

// The board as rows in the same notation, for messages and comparisons.
std::vector<std::string> rows_of(const dev_mode::Grid& grid);

// The names of a list written "Jump Equal Num_2".
dev_mode::Names names(const std::string& text);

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

namespace dev_mode {
// A snapshot in test messages: the avatar, then the cells as rows_of writes them.
void PrintTo(const BoardSnapshot& s, std::ostream* os);
}  // namespace dev_mode
