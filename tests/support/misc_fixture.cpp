#include "misc_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test_support {

namespace {
void png(const FixtureTree& tree, const std::string& name, int w, int h, Uint32 colour) {
  tree.add_png("Textures/Misc/" + name, w, h, solid(0xFF000000u | colour));
}
}  // namespace

void add_misc(const FixtureTree& tree) {
  png(tree, "main_screen.png", 16, 9, kMenuBackground);
  png(tree, "help_button.png", 64, 32, kHelpButton);
  png(tree, "start_button.png", 64, 32, kStartButton);
  png(tree, "quit_button.png", 64, 32, kQuitButton);
  png(tree, "studio_logo.png", 50, 50, kLogo);
  png(tree, "X.png", 32, 32, kExitButton);
  png(tree, "help_screen.png", 16, 9, kSlides[0]);
  png(tree, "help_screen2.png", 16, 9, kSlides[1]);
  png(tree, "help_screen3.png", 16, 9, kSlides[2]);
  png(tree, "help_screen4.png", 16, 9, kSlides[3]);
  png(tree, "bluescreen_unknown.png", 16, 9, kCrash);
  png(tree, "finish_screen.png", 16, 9, kFinish);
  tree.add_font();
}

media::Surface canvas() { return media::make_surface(1600, 900); }

Uint32 rgb_at(SDL_Surface* s, int x, int y) { return media::pixel(s, x, y) & 0xFFFFFF; }

game_loop::Scenes menus_only() {
  game_loop::Scenes s = game_loop::real_scenes();
  const game_loop::SceneOps idle{
      [] {}, [](int, int) {},
      [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string(); },
      [](SDL_Surface* w) { media::fill(w, 0, 0, 0); }};
  s.game = idle;
  s.dev = idle;
  return s;
}

void expect_each_missing_picture_named(std::initializer_list<const char*> names, void (*load)()) {
  for (const char* name : names) {
    SCOPED_TRACE(name);
    FixtureTree tree;
    add_misc(tree);
    std::filesystem::remove(tree.root() / "Textures" / "Misc" / name);
    try {
      load();
      ADD_FAILURE() << "loaded without " << name;
    } catch (const media::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
}

}  // namespace test_support
