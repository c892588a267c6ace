// A board read from fuzz bytes: one byte a cell, row by row from the top left;
// its low seven bits pick the block kind and its high bit locks the cell.
// Cells past the end of the input stay Empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dev_mode_rules.hpp"

namespace fuzz_board {

constexpr std::size_t cells =
    static_cast<std::size_t>(dev_mode::grid_size.first) * dev_mode::grid_size.second;

inline void fill(dev_mode::Grid& grid, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < cells && i < size; ++i) {
    const int x = static_cast<int>(i % static_cast<std::size_t>(grid.width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(grid.width));
    grid.set_block(x, y, dev_mode::all_block_types[(data[i] & 0x7F) % dev_mode::block_type_count]);
    if ((data[i] & 0x80) != 0) grid.lock_block(x, y);
  }
}

using Cells = std::vector<std::vector<dev_mode::Block>>;

inline bool same_cells(const Cells& a, const Cells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t y = 0; y < a.size(); ++y) {
    if (a[y].size() != b[y].size()) return false;
    for (std::size_t x = 0; x < a[y].size(); ++x) {
      if (a[y][x].type != b[y][x].type || a[y][x].locked != b[y][x].locked) return false;
    }
  }
  return true;
}

}  // namespace fuzz_board
