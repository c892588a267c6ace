#include "dev_fixture.hpp"

#include <string>

namespace dev_test {
using dev_mode::BlockType;

namespace {
bool is_overlay(BlockType t) {
  return t == BlockType::Locked || t == BlockType::Selected || t == BlockType::Arrow_right;
}
}  // namespace

Uint32 DevFixture::colour(BlockType type) {
  const auto i = static_cast<Uint32>(type);
  return 0xFF000000u | ((20 + i * 6) << 16) | ((230 - i * 5) << 8) | (40 + i * 4);
}

Uint32 DevFixture::avatar_colour(dev_mode::PlayerDir dir) {
  const auto i = static_cast<Uint32>(dir);
  return 0xFF000000u | (250u << 16) | ((10 + i * 40) << 8) | 250u;
}

DevFixture::DevFixture() {
  const std::string blocks = "Textures/Dev/blocks/";
  for (BlockType t : dev_mode::all_block_types) {
    if (const char* file = dev_mode::block_file(t)) {
      const Uint32 c = colour(t);
      tree_.add_png(blocks + file, 32, 32,
                    is_overlay(t) ? test_support::ArgbAt([c](int x, int) { return x < 16 ? 0 : c; })
                                  : test_support::solid(c));
    }
  }
  tree_.add_png(blocks + "mode_dev.png", indicator_w, indicator_h,
                test_support::solid(indicator_colour));
  // Stored at another size than 32: the loader scales whatever it finds.
  using dev_mode::PlayerDir;
  for (PlayerDir d :
       {PlayerDir::Idle, PlayerDir::Right, PlayerDir::Left, PlayerDir::Up, PlayerDir::Down}) {
    tree_.add_png(std::string("Textures/Dev/characters/") + dev_mode::avatar_file(d), 20, 20,
                  test_support::solid(avatar_colour(d)));
  }
  tree_.add_loop_files();
  // The scene renders its text with the bundled face when the system has none.
  tree_.add_font();
}

Uint32 pixel(const SDL_Surface* s, int x, int y) { return media::pixel(s, x, y); }

}  // namespace dev_test
