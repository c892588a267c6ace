// The bake recipe: which tiles make which cell's picture, in which turn and order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platformer_level.hpp"

namespace {
using platformer::Grid;
using platformer::Layer;
using platformer::Tile;

struct RecipeCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;
  int draw;  // what every decoration draw returns
  std::vector<Layer> expected;
};
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.name; }

class RecipeTest : public testing::TestWithParam<RecipeCase> {
 protected:
  void TearDown() override { platformer::set_decoration_draws(nullptr); }
};

TEST_P(RecipeTest, Layers) {
  const RecipeCase& c = GetParam();
  platformer::set_decoration_draws([d = c.draw](int) { return d; });
  const Grid g = platformer::grid_from_rows(c.rows);
  EXPECT_EQ(platformer::cell_layers(g, c.x, c.y), c.expected);
}

const std::vector<std::string> lone_ground = {"AAAAAAA", "AAAAAAA", "AAAAAAA", "AAAGAAA",
                                              "AAAAAAA", "AAAAAAA", "AAAAAAA"};

INSTANTIATE_TEST_SUITE_P(
    Steps, RecipeTest,
    testing::Values(RecipeCase{"lone_ground_gets_steps_1_to_7_in_order",
                               lone_ground,
                               3,
                               3,
                               1,
                               {{Tile::dirt_block, 0},
                                {Tile::grass, 0},
                                {Tile::grass, 90},
                                {Tile::grass_outer_corner, 90},
                                {Tile::grass, 180},
                                {Tile::grass, 270},
                                {Tile::grass_outer_corner, 270}}},
                    RecipeCase{"column_0_never_gets_left_or_right_edges",
                               {"AAA", "GAA", "AAA"},
                               0,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass, 0}, {Tile::grass, 180}}},
                    RecipeCase{"right_column_gets_the_right_edge",
                               {"AG", "AG", "AG"},
                               1,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass, 90}, {Tile::grass, 270}}},
                    RecipeCase{"bottom_row_column_0_gets_the_bottom_edge",
                               {"GGG", "GGG"},
                               0,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass, 180}}},
                    RecipeCase{"top_row_with_air_below_has_no_top_or_bottom_edge",
                               {"AGA", "AAA"},
                               1,
                               0,
                               1,
                               {{Tile::dirt_block, 0},
                                {Tile::grass, 90},
                                {Tile::grass, 270},
                                {Tile::grass_outer_corner, 270}}},
                    RecipeCase{
                        "inner_corner_above_right",
                        {"AGA", "AGG", "GGG"},
                        1,
                        1,
                        1,
                        {{Tile::dirt_block, 0}, {Tile::grass, 90}, {Tile::grass_inner_corner, 0}}},
                    RecipeCase{"inner_corner_above_left",
                               {"AGG", "GGG", "GGG"},
                               1,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass_inner_corner, 90}}},
                    RecipeCase{"inner_corner_below_left",
                               {"GGG", "GGG", "AGG"},
                               1,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass_inner_corner, 180}}},
                    RecipeCase{"inner_corner_below_right",
                               {"GGG", "GGG", "GGA"},
                               1,
                               1,
                               1,
                               {{Tile::dirt_block, 0}, {Tile::grass_inner_corner, 270}}},
                    RecipeCase{"platform", {"AP"}, 1, 0, 0, {{Tile::platform, 0}}},
                    RecipeCase{"spikes", {"AS"}, 1, 0, 0, {{Tile::spikes, 0}}},
                    RecipeCase{"coin", {"AC"}, 1, 0, 0, {{Tile::coin, 0}}},
                    RecipeCase{"door", {"AD"}, 1, 0, 0, {{Tile::door, 0}}},
                    RecipeCase{"air_on_ground_always_has_the_tuft",
                               {"A", "A", "G"},
                               0,
                               1,
                               1,
                               {{Tile::short_grass, 0}}},
                    RecipeCase{"air_on_ground_with_every_draw_zero",
                               {"A", "A", "G"},
                               0,
                               1,
                               0,
                               {{Tile::cloud1, 0},
                                {Tile::cloud2, 0},
                                {Tile::cloud3, 0},
                                {Tile::gbush, 0},
                                {Tile::short_grass, 0},
                                {Tile::rock, 0},
                                {Tile::brontle, 0}}},
                    RecipeCase{"top_row_air_on_ground_gets_only_clouds",
                               {"A", "G"},
                               0,
                               0,
                               0,
                               {{Tile::cloud1, 0}, {Tile::cloud2, 0}, {Tile::cloud3, 0}}},
                    RecipeCase{"air_in_the_air_gets_no_ground_decoration",
                               {"A", "A", "A"},
                               0,
                               1,
                               0,
                               {{Tile::cloud1, 0}, {Tile::cloud2, 0}, {Tile::cloud3, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
