// Terrain baking: the tiles land on the cell's picture in their turn and order,
// and the fast draw leaves the same pixels as plain blending.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pixel_compare.hpp"
#include "platformer.hpp"
#include "platformer_fixture.hpp"

namespace {
using platformer::Grid;
using platformer::Tile;

// A lone ground cell, in the middle.
const std::vector<std::string> lone_ground = {"AAAAAAA", "AAAAAAA", "AAAAAAA", "AAAGAAA",
                                              "AAAAAAA", "AAAAAAA", "AAAAAAA"};

class Baked : public testing::Test {
 protected:
  void SetUp() override { load(0xFF); }
  void TearDown() override { platformer::set_decoration_draws(nullptr); }
  void load(std::uint32_t sky_alpha) {
    tree_.reset();
    tree_ = std::make_unique<fixture::Tree>(sky_alpha);
    platformer::load();
  }
  std::unique_ptr<fixture::Tree> tree_;
};

// The colour at source pixel (sx, sy) of a cell's picture.
std::uint32_t at(const Grid& g, int x, int y, int sx, int sy) {
  return fixture::pixel(g.grid[y][x].texture.get(), sx * fixture::scale + fixture::scale / 2,
                        sy * fixture::scale + fixture::scale / 2);
}

TEST_F(Baked, EveryAirCellTakesSixDrawsInRowMajorOrder) {
  std::vector<int> draws;
  platformer::set_decoration_draws([&](int max) {
    draws.push_back(max);
    return 1;
  });
  Grid g = platformer::grid_from_rows({"AGA", "SAD"});
  g.bake_textures();
  const std::vector<int> six = {25, 25, 25, 4, 6, 3000};
  std::vector<int> expected;
  for (int cell = 0; cell < 3; ++cell) expected.insert(expected.end(), six.begin(), six.end());
  EXPECT_EQ(draws, expected);

  // The k-th AIR cell in row-major order is the one that gets the k-th draws.
  int n = 0;
  platformer::set_decoration_draws([&](int) { return n++ == 12 ? 0 : 1; });
  g.bake_textures();
  const fixture::Marker cloud = fixture::marker(Tile::cloud1);
  EXPECT_EQ(at(g, 1, 1, cloud.x, cloud.y), cloud.colour);
  EXPECT_EQ(at(g, 0, 0, cloud.x, cloud.y), fixture::sky);
  EXPECT_EQ(at(g, 2, 0, cloud.x, cloud.y), fixture::sky);
}

TEST_F(Baked, EdgesAndCornersLandTurnedCounterClockwise) {
  platformer::set_decoration_draws([](int) { return 1; });
  Grid g = platformer::grid_from_rows(lone_ground);
  g.bake_textures();
  // Grass at 0° is the top edge, 90° the left, 180° the bottom, 270° the right;
  // the outer corners, drawn last, show top-left and bottom-right.
  EXPECT_EQ(at(g, 3, 3, 3, 0), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 0, 3), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 3, 7), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 7, 3), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 0, 0), fixture::outer);
  EXPECT_EQ(at(g, 3, 3, 7, 7), fixture::outer);
  EXPECT_EQ(at(g, 3, 3, 7, 0), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 0, 7), fixture::grass);
  EXPECT_EQ(at(g, 3, 3, 3, 3), fixture::dirt);

  struct Corner {
    std::vector<std::string> rows;
    int sx, sy;
  };
  for (const Corner& c :
       {Corner{{"GGA", "GGG", "GGG"}, 7, 0}, Corner{{"AGG", "GGG", "GGG"}, 0, 0},
        Corner{{"GGG", "GGG", "AGG"}, 0, 7}, Corner{{"GGG", "GGG", "GGA"}, 7, 7}}) {
    Grid block = platformer::grid_from_rows(c.rows);
    block.bake_textures();
    for (int sy : {0, 7}) {
      for (int sx : {0, 7}) {
        const std::uint32_t want = sx == c.sx && sy == c.sy ? fixture::inner : fixture::dirt;
        EXPECT_EQ(at(block, 1, 1, sx, sy), want) << c.rows[0] << c.rows[2] << " at " << sx << sy;
      }
    }
  }
}

TEST_F(Baked, ObjectsAndDecorationsLandOnTheSky) {
  platformer::set_decoration_draws([](int) { return 0; });
  Grid g = platformer::grid_from_rows({"APSCD", "AAAAA", "GGGGG"});
  g.bake_textures();
  const fixture::Marker sky_probe{0, 7, fixture::sky};
  EXPECT_EQ(at(g, 1, 0, sky_probe.x, sky_probe.y), fixture::sky);
  const std::pair<int, Tile> objects[] = {
      {1, Tile::platform}, {2, Tile::spikes}, {3, Tile::coin}, {4, Tile::door}};
  for (auto [x, tile] : objects) {
    const fixture::Marker m = fixture::marker(tile);
    EXPECT_EQ(at(g, x, 0, m.x, m.y), m.colour) << x;
  }
  for (Tile t : {Tile::cloud1, Tile::cloud2, Tile::cloud3, Tile::gbush, Tile::short_grass,
                 Tile::rock, Tile::brontle}) {
    const fixture::Marker m = fixture::marker(t);
    EXPECT_EQ(at(g, 2, 1, m.x, m.y), m.colour) << static_cast<int>(t);
  }
}

// Both draws onto the same busy background of the window's format must leave
// the same picture.
void expect_fast_draw_matches(const Grid& g, Uint32 format) {
  for (std::int64_t offset : {0, 37, -200, 700, 1000000}) {
    SDL_Surface* fast = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, format);
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, format);
    for (SDL_Surface* s : {fast, plain}) test_support::paint_busy(s);
    g.draw(fast, offset);
    g.draw_blended(plain, offset);
    EXPECT_EQ(fixture::differing_pixels(fast, plain), 0)
        << "offset " << offset << " format " << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(fast);
    SDL_FreeSurface(plain);
  }
}

const std::vector<std::string> busy = {"AAAAAAAAAAAAAAAA", "AAAAAAAAAAPPAAAA", "AAAAAAAAAAAAAAAA",
                                       "AAACAAASAAAAAAAD", "AAGGGAAGGGAAAGGG", "GGGGGGGGGGGGSGGG",
                                       "GGGGGGGGGGGGGGGG"};

TEST_F(Baked, FastDrawOfOpaqueCellsEqualsBlending) {
  platformer::seed_decorations(7);
  Grid g = platformer::grid_from_rows(busy);
  g.bake_textures();
  EXPECT_TRUE(g.grid[0][0].opaque);
  expect_fast_draw_matches(g, SDL_PIXELFORMAT_RGB888);
}

TEST_F(Baked, FastDrawOfTransparentCellsEqualsBlending) {
  // A sky with clear holes is encoded; a half-transparent one is blended.
  for (std::uint32_t sky_alpha : {0x00u, 0x40u}) {
    load(sky_alpha);
    platformer::seed_decorations(7);
    Grid g = platformer::grid_from_rows(busy);
    g.bake_textures();
    EXPECT_FALSE(g.grid[0][0].opaque);
    expect_fast_draw_matches(g, SDL_PIXELFORMAT_RGB888);
  }
}

// The level drawn straight into a scaled window shows what the drawn canvas
// scaled shows; rows of cells that are not plain copies are grounded on the
// canvas, and scaled from it.
void expect_scaled_ground_matches(const Grid& g) {
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1360, 765}, Size{1920, 1080}, Size{800, 600}}) {
    for (const std::int64_t offset :
         {std::int64_t{0}, std::int64_t{37}, std::int64_t{-200}, std::int64_t{700},
          std::int64_t{1000000}, std::int64_t{g.width} * 128 - 900}) {
      SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " offset " << offset);
      const SDL_Rect place = media::letterbox(size.w, size.h, 1600, 900);
      const media::Surface canvas = test_support::window_like(1600, 900);
      const media::Surface drawn = test_support::window_like(1600, 900);
      const media::Surface ours = test_support::window_like(size.w, size.h);
      const media::Surface theirs = test_support::window_like(size.w, size.h);
      test_support::paint_busy(canvas.get());
      test_support::paint_busy(ours.get());
      const auto ground = [&](SDL_Surface* on) {
        SDL_FillRect(on, nullptr, SDL_MapRGB(on->format, 255, 255, 255));
        g.draw(on, offset);
      };
      ground(drawn.get());
      media::blit_scaled_nearest(drawn.get(), theirs.get(), place);
      media::offer_window(canvas.get(), ours.get(), place);
      const media::ScaledWindow* to = media::take_window(canvas.get(), ground);
      ASSERT_NE(to, nullptr);
      platformer::draw_ground_scaled(g, offset, canvas.get(), *to);
      const media::Drawn given = media::withdraw_window();
      ASSERT_NE(given.parts, nullptr);
      media::blit_scaled(canvas.get(), ours.get(), place, given.parts);
      EXPECT_EQ(fixture::differing_pixels(ours.get(), theirs.get()), 0);
    }
  }
}

TEST_F(Baked, ScaledGroundEqualsTheDrawScaled) {
  platformer::seed_decorations(7);
  Grid g = platformer::grid_from_rows(busy);
  g.bake_textures();
  expect_scaled_ground_matches(g);
  // Two rows of cells that are blended, as a half-transparent sky makes them.
  load(0x40);
  platformer::seed_decorations(7);
  Grid blended = platformer::grid_from_rows(busy);
  blended.bake_textures();
  for (int y : {1, 5})
    g.grid[static_cast<std::size_t>(y)] = blended.grid[static_cast<std::size_t>(y)];
  g.all_opaque = false;
  expect_scaled_ground_matches(g);
}

// The shipped tiles carry detail down to single pixels, which the fixture's
// large squares do not.
TEST(ShippedLevel, FastDrawEqualsBlending) {
  platformer::load();
  platformer::level = 1;
  platformer::initialize(1600, 900);
  ASSERT_TRUE(platformer::grid.all_opaque);
  expect_fast_draw_matches(platformer::grid, SDL_PIXELFORMAT_RGB888);
  expect_scaled_ground_matches(platformer::grid);
}

}  // namespace
