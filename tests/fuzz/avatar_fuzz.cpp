// The avatar on any board under any keys, undo and restore among them, as
// developer mode plays each frame's key. The input is a board
// (board_input.hpp), then one byte for the avatar's cell, then one key a byte.
// After every key:
// every block kind is still on the board as often as before, locked blocks and
// No cells stand where they stood, the avatar is on the board on a cell that
// reads Empty, and a selection lies beside it on a movable block.
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

#include "board_input.hpp"
#include "dev_mode_rules.hpp"
#include "fuzz_check.hpp"

namespace {

using dev_mode::BlockType;
using dev_mode::PlayerDir;

// Every key of the scene, and one it does not bind.
constexpr char letters[] = "WASD^v<>_ETxZR";

struct Census {
  std::array<int, dev_mode::block_type_count * 2> count{};
  bool operator==(const Census&) const = default;
};

Census census(const dev_mode::Grid& grid) {
  Census c;
  for (const auto& row : grid.grid) {
    for (const dev_mode::Block& b : row) {
      ++c.count[static_cast<std::size_t>(b.type) * 2 + (b.locked ? 1 : 0)];
    }
  }
  return c;
}

// Cells that never move: locked blocks and No cells.
bool fixed(const dev_mode::Block& b) { return b.locked || b.type == BlockType::No; }

std::string where(const dev_mode::DevPlayer& p, std::size_t key) {
  return "after key " + std::to_string(key) + " the avatar is at " + std::to_string(p.x) + "," +
         std::to_string(p.y);
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dev_mode::DevPlayer player(0, 0, dev_mode::without_images);
  dev_mode::Grid grid(dev_mode::grid_size.first, dev_mode::grid_size.second, &player,
                      dev_mode::without_images);
  player.grid = &grid;
  fuzz_board::fill(grid, data, size);
  std::size_t at = fuzz_board::cells;
  const std::uint8_t start = at < size ? data[at++] : 0;
  player.x = start % grid.width;
  player.y = (start / grid.width) % grid.height;
  // The avatar stands on a free cell.
  grid.at(player.x, player.y) = dev_mode::Block{};

  NullBuffer nothing;
  std::ostream trace(&nothing);
  const dev_mode::GridProcessor processor(&grid, &trace);
  dev_mode::BoardMemory memory;
  const Census kinds = census(grid);
  const fuzz_board::Cells first = grid.grid;

  for (std::size_t k = 0; at < size; ++at, ++k) {
    const char letter = letters[data[at] % (sizeof letters - 1)];
    dev_mode::play_key(player, processor, memory, dev_mode::key_from_letter(letter));
    const std::string here = where(player, k) + " (" + letter + ")";
    FUZZ_CHECK(grid.on_board(player.x, player.y), here);
    FUZZ_CHECK(player.grid_block(0, 0) == BlockType::Empty, here);
    FUZZ_CHECK(census(grid) == kinds, here);
    for (int y = 0; y < grid.height; ++y) {
      for (int x = 0; x < grid.width; ++x) {
        const dev_mode::Block& was =
            first[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        const dev_mode::Block& is = grid.at(x, y);
        if (fixed(was)) FUZZ_CHECK(is.type == was.type && is.locked == was.locked, here);
        if (fixed(is)) FUZZ_CHECK(fixed(was), here);
      }
    }
    FUZZ_CHECK(player.select_dir != PlayerDir::Idle, here);
    if (player.selected) {
      const dev_mode::Offset s = player.selected_rel_pos(0, 0);
      const BlockType b = player.grid_block(s.dx, s.dy);
      FUZZ_CHECK(b != BlockType::Empty && b != BlockType::No, here);
    }
    FUZZ_CHECK(player.tick >= 0 && player.tick <= 10, here);
  }
  return 0;
}
