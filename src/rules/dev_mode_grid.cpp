// The board's cells and the block-kind table: plain data, no images.
#include <algorithm>

#include "dev_mode_board.hpp"
#include "dev_mode_eval.hpp"

namespace dev_mode {

namespace {

struct KindEntry {
  BlockType type;
  std::string_view name;
  const char* file;
};

constexpr KindEntry kinds[] = {
#define TUMBO_DEV_ENTRY(name, file) {BlockType::name, #name, file},
    TUMBO_DEV_BLOCK_TYPES(TUMBO_DEV_ENTRY)
#undef TUMBO_DEV_ENTRY
};
static_assert(std::size(kinds) == block_type_count);

constexpr std::size_t index_of(BlockType type) { return static_cast<std::size_t>(type); }

}  // namespace

const std::array<BlockType, block_type_count> all_block_types = [] {
  std::array<BlockType, block_type_count> out{};
  for (std::size_t i = 0; i < block_type_count; ++i) out[i] = kinds[i].type;
  return out;
}();

std::string_view block_name(BlockType type) { return kinds[index_of(type)].name; }

std::optional<BlockType> block_from_name(std::string_view name) {
  for (const KindEntry& k : kinds) {
    if (k.name == name) return k.type;
  }
  return std::nullopt;
}

const char* block_file(BlockType type) { return kinds[index_of(type)].file; }

Grid::Grid(int width_, int height_, DevPlayer* player_, WithoutImages)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      grid(static_cast<std::size_t>(height), std::vector<Block>(static_cast<std::size_t>(width))),
      player(player_) {}

BlockType Grid::get_block(int x, int y) const {
  return on_board(x, y) ? at(x, y).type : BlockType::No;
}

void Grid::set_block(int x, int y, BlockType btype) { at(x, y).type = btype; }
void Grid::lock_block(int x, int y) { at(x, y).locked = true; }
void Grid::unlock_block(int x, int y) { at(x, y).locked = false; }
void Grid::delete_block(int x, int y) { at(x, y).type = BlockType::Empty; }

void place_starting_puzzle(Grid& g) {
  g.set_block(0, 0, BlockType::Num_2);
  g.set_block(1, 0, BlockType::No);
  g.set_block(7, 0, BlockType::Num_2);
  g.set_block(8, 0, BlockType::Minus);
  g.set_block(1, 1, BlockType::If);
  g.set_block(3, 1, BlockType::Equal);
  g.lock_block(3, 1);
  g.set_block(5, 1, BlockType::Num_1);
  g.set_block(8, 1, BlockType::Num_1);
  g.set_block(3, 2, BlockType::Equal);
  g.lock_block(3, 2);
  g.set_block(5, 2, BlockType::No);
  g.set_block(2, 3, BlockType::Jump);
  g.set_block(4, 3, BlockType::Num_0);
  g.set_block(6, 4, BlockType::Vel);
}

Puzzle::Puzzle(std::ostream* trace)
    : player(start_x, start_y, without_images),
      grid(grid_size.first, grid_size.second, &player, without_images),
      processor(&grid, trace) {
  player.grid = &grid;
  place_starting_puzzle(grid);
}

}  // namespace dev_mode
