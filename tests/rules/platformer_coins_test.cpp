// Coins by the table: which touches take them, the counter's text and the
// taken coin's recipe.
#include "platformer_coins.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using platformer::Coins;
using platformer::Rect;

TEST(Coins, ATouchTakesTheCoinOnce) {
  // Coins at (1, 0), (2, 0) and (1, 1).
  const platformer::Grid g = platformer::grid_from_rows({"ACCA", "ACGA"});
  struct Case {
    const char* name;
    Rect hitbox;
    std::vector<std::pair<int, int>> taken;
  };
  const std::vector<Case> cases = {
      {"edges that only touch", {28, 0, 100, 128}, {}},
      {"one pixel in", {29, 0, 100, 128}, {{1, 0}}},
      {"below the cell's bottom edge", {130, 256, 20, 20}, {}},
      {"two cells, in row-major order", {250, 100, 20, 40}, {{1, 0}, {2, 0}, {1, 1}}},
      {"far off the level", {-100000, -100000, 96, 92}, {}},
  };
  for (const Case& c : cases) {
    Coins coins(g);
    EXPECT_EQ(coins.total(), 3) << c.name;
    EXPECT_EQ(coins.collect(c.hitbox), c.taken) << c.name;
    EXPECT_EQ(coins.count(), static_cast<int>(c.taken.size())) << c.name;
    EXPECT_TRUE(coins.collect(c.hitbox).empty()) << c.name << ": taken twice";
    for (auto [x, y] : c.taken) EXPECT_TRUE(coins.taken(x, y)) << c.name;
  }
}

TEST(Coins, CounterText) {
  const platformer::Grid g = platformer::grid_from_rows({"CCC"});
  Coins coins(g);
  EXPECT_EQ(platformer::coin_counter_text(coins), "coins 0/3");
  coins.collect({200, 0, 10, 10});
  EXPECT_EQ(platformer::coin_counter_text(coins), "coins 1/3");
  EXPECT_EQ(platformer::coin_counter_text(Coins(platformer::grid_from_rows({"AGD"}))), "");
}

TEST(Coins, ATakenCoinsPictureIsItsCellWithoutTheCoin) {
  const platformer::Grid g = platformer::grid_from_rows({"AC", "GG"});
  EXPECT_EQ(platformer::cell_layers(g, 1, 0),
            (std::vector<platformer::Layer>{{platformer::Tile::coin, 0}}));
  EXPECT_TRUE(platformer::layers_without_coin(g, 1, 0).empty());
}

}  // namespace
