// Which coins Tumbo has touched in this level, and the counter's text.
#include "platformer_coins.hpp"

#include <algorithm>

namespace platformer {

Coins::Coins(const Grid& grid)
    : width_(grid.width),
      height_(grid.height),
      cells_(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height)) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (grid.get_block(x, y) != BlockType::COIN) continue;
      cells_[static_cast<std::size_t>(y) * width_ + x] = State::coin;
      ++total_;
    }
  }
}

std::vector<std::pair<int, int>> Coins::collect(const Rect& hitbox) {
  std::vector<std::pair<int, int>> taken_now;
  if (total_ == count_ || hitbox.w <= 0 || hitbox.h <= 0) return taken_now;
  // Only the cells under the hitbox can be touched.
  const std::int64_t x0 = std::max<std::int64_t>(0, floor_div(hitbox.x, block_size));
  const std::int64_t x1 =
      std::min<std::int64_t>(width_ - 1, floor_div(hitbox.x + hitbox.w - 1, block_size));
  const std::int64_t y0 = std::max<std::int64_t>(0, floor_div(hitbox.y, block_size));
  const std::int64_t y1 =
      std::min<std::int64_t>(height_ - 1, floor_div(hitbox.bottom() - 1, block_size));
  for (std::int64_t y = y0; y <= y1; ++y) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      State& s = cells_[static_cast<std::size_t>(y * width_ + x)];
      if (s != State::coin) continue;
      s = State::taken;
      ++count_;
      taken_now.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
  }
  return taken_now;
}

bool Coins::taken(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cells_[static_cast<std::size_t>(y) * width_ + x] == State::taken;
}

std::string coin_counter_text(const Coins& coins) {
  if (coins.total() == 0) return "";
  return "coins " + std::to_string(coins.count()) + "/" + std::to_string(coins.total());
}

std::vector<Layer> layers_without_coin(const Grid& grid, int x, int y) {
  std::vector<Layer> layers = cell_layers(grid, x, y);
  std::erase_if(layers, [](const Layer& l) { return l.tile == Tile::coin; });
  return layers;
}

}  // namespace platformer
