// The board's prepared draw leaves the pixels of the plain blend: every image
// blitted onto a fresh transparent surface, and that onto the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dev_fixture.hpp"
#include "dev_mode.hpp"
#include "media.hpp"
#include "pixel_compare.hpp"

namespace {

using dev_mode::BlockType;
using dev_mode::PlayerDir;

struct View {
  const char* name;
  int offset_x, offset_y, scroll_x, scroll_y, max_x, max_y;
};
// The scene's own view, and views that clip the board, shift it or show
// positions beside it.
constexpr View views[] = {
    {"the scene's", 80, 44, 0, 0, 0, 0},
    {"scrolled", -30, 60, 37, 130, 0, 0},
    {"cut short", 200, 10, 0, 0, 500, 300},
    {"wider than the board", 0, 0, -128, 0, 11 * 128, 7 * 128},
};

void expect_like_the_plain_blend(dev_mode::Grid& g, const std::string& state) {
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    {
      SCOPED_TRACE(state + ", on the scene's ground, " + SDL_GetPixelFormatName(format));
      SDL_Surface* fast = SDL_CreateRGBSurfaceWithFormat(0, 1450, 900, 32, format);
      SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 1450, 900, 32, format);
      test_support::paint_busy(fast);
      test_support::paint_busy(plain);
      g.draw_on_ground(0x2C2F3F, fast, 80, 44);
      const SDL_Rect board{80, 44, g.width * dev_mode::block_size, g.height * dev_mode::block_size};
      SDL_FillRect(plain, &board, SDL_MapRGB(plain->format, 0x2C, 0x2F, 0x3F));
      dev_mode::draw_blended(g, plain, 80, 44);
      EXPECT_EQ(test_support::differing_pixels(fast, plain), 0);
      SDL_FreeSurface(fast);
      SDL_FreeSurface(plain);
    }
    for (const View& v : views) {
      SCOPED_TRACE(state + ", " + v.name + " view, " + SDL_GetPixelFormatName(format));
      SDL_Surface* fast = SDL_CreateRGBSurfaceWithFormat(0, 1450, 900, 32, format);
      SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 1450, 900, 32, format);
      test_support::paint_busy(fast);
      test_support::paint_busy(plain);
      g.draw(fast, v.offset_x, v.offset_y, v.scroll_x, v.scroll_y, v.max_x, v.max_y);
      dev_mode::draw_blended(g, plain, v.offset_x, v.offset_y, v.scroll_x, v.scroll_y, v.max_x,
                             v.max_y);
      EXPECT_EQ(test_support::differing_pixels(fast, plain), 0);
      SDL_FreeSurface(fast);
      SDL_FreeSurface(plain);
    }
  }
}

// Walks the starting puzzle through pushes, pulls, turns and selections, the
// selection mark also beside the board, and compares after every key.
void walk_and_compare() {
  dev_mode::DevPlayer avatar(dev_mode::start_x, dev_mode::start_y);
  dev_mode::Grid g(dev_mode::grid_size.first, dev_mode::grid_size.second, &avatar);
  avatar.grid = &g;
  dev_mode::place_starting_puzzle(g);
  dev_mode::GridProcessor processor(&g);
  expect_like_the_plain_blend(g, "the starting puzzle");
  for (char key : std::string("D^SSvA_WWDDDDDD>")) {
    dev_mode::apply_key(avatar, processor, dev_mode::key_from_letter(key));
    expect_like_the_plain_blend(g, std::string("after ") + key);
  }
  // The avatar on the right edge, its mark one cell beyond the board.
  avatar.x = 8;
  avatar.y = 3;
  avatar.select_dir = PlayerDir::Right;
  avatar.selected = true;
  g.lock_block(0, 5);
  g.set_block(4, 4, BlockType::No);
  g.lock_block(4, 4);
  expect_like_the_plain_blend(g, "the mark beside the board");
  for (int i = 0; i < 40; ++i) avatar.tick_frame(false);  // the facing timer turns it back
  expect_like_the_plain_blend(g, "after the facing timer");
}

TEST(DevBoardPreparedDraw, EqualsThePlainBlendWithTheShippedPictures) {
  media::start_display();
  walk_and_compare();
}

TEST(DevBoardPreparedDraw, EqualsThePlainBlendWithHalfTransparentPictures) {
  media::start_display();
  dev_test::DevFixture fixture;
  const auto dir = fixture.tree().root() / "Textures" / "Dev";
  // Overlays and avatars whose alpha runs through every value.
  for (const char* file :
       {"blocks/locked_overlay.png", "blocks/selected_overlay.png", "blocks/arrow_right.png",
        "characters/nurd.png", "characters/nurd_right.png", "characters/nurd_left.png",
        "characters/nurd_up.png", "characters/nurd_down.png"}) {
    test_support::write_png(dir / file, 32, 32, [](int x, int y) {
      return (static_cast<Uint32>((x * 8 + y * 3) % 256) << 24) | 0x40A0E0u;
    });
  }
  walk_and_compare();
}

// The scene paints only the board's rows that changed over what it painted
// last: after every key of a walk, and for a new board over an old one, that
// leaves what painting the whole board afresh leaves.
TEST(DevBoardPreparedDraw, TheRowsThatChangedOverTheLastDrawAreTheWholeDraw) {
  media::start_display();
  constexpr Uint32 ground = 0x2C2F3F;
  dev_mode::DevPlayer avatar(dev_mode::start_x, dev_mode::start_y);
  auto g = std::make_unique<dev_mode::Grid>(dev_mode::grid_size.first, dev_mode::grid_size.second,
                                            &avatar);
  avatar.grid = g.get();
  dev_mode::place_starting_puzzle(*g);
  dev_mode::GridProcessor processor(g.get());
  media::Surface kept = test_support::window_like(1450, 900);
  test_support::paint_busy(kept.get());
  dev_mode::BoardShown shown;
  int painted = 0;
  int steps = 0;
  const auto expect_whole = [&](const std::string& step) {
    SCOPED_TRACE(step);
    painted += g->draw_on_ground(ground, kept.get(), 80, 44, &shown);
    ++steps;
    media::Surface fresh = test_support::window_like(1450, 900);
    test_support::paint_busy(fresh.get());
    g->draw_on_ground(ground, fresh.get(), 80, 44);
    EXPECT_EQ(test_support::differing_pixels(kept.get(), fresh.get()), 0);
  };
  expect_whole("the starting puzzle");
  for (char key : std::string("D^SSvA_WWDDDDDD>AAAWWSS")) {
    dev_mode::apply_key(avatar, processor, dev_mode::key_from_letter(key));
    expect_whole(std::string("after ") + key);
  }
  EXPECT_LT(painted, steps * g->height / 2) << "most keys change a row or two";

  // Another board over the old one's picture: an empty one, so every row differs.
  g = std::make_unique<dev_mode::Grid>(dev_mode::grid_size.first, dev_mode::grid_size.second,
                                       &avatar);
  avatar.grid = g.get();
  expect_whole("another board");
}

}  // namespace
