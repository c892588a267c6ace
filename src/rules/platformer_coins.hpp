// The coins of a level: which coin cells Tumbo has touched since it was
// loaded, and what the counter says. Plain data, no SDL. The physics never
// reads this: a taken coin's cell stays COIN for the sweeps.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platformer_level.hpp"
#include "platformer_player.hpp"

namespace platformer {

class Coins {
 public:
  Coins() = default;
  explicit Coins(const Grid& grid);  // every COIN cell, none taken

  // Takes the coins of the cells that `hitbox` touches (interiors overlap) and
  // returns them, as (column, row) in row-major order; coins taken before are
  // not returned again.
  std::vector<std::pair<int, int>> collect(const Rect& hitbox);
  bool taken(int x, int y) const;
  int total() const { return total_; }
  int count() const { return count_; }

 private:
  enum class State : std::uint8_t { none, coin, taken };
  int width_ = 0;
  int height_ = 0;
  std::vector<State> cells_;  // row-major
  int total_ = 0;
  int count_ = 0;
};

// "coins 3/12"; empty for a level without coins, which shows no counter.
std::string coin_counter_text(const Coins& coins);

// A taken coin's picture: the cell's recipe without its coin.
std::vector<Layer> layers_without_coin(const Grid& grid, int x, int y);

}  // namespace platformer
