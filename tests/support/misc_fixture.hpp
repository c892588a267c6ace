// Stand-in pictures for Textures/Misc and a surface to draw on, for the menu,
// help and crash-screen tests.
#pragma once

#include <SDL.h>

#include <initializer_list>

#include "fixture_tree.hpp"
#include "main.hpp"
#include "media.hpp"

namespace test_support {

// Solid colours of the stand-in pictures, as 0xRRGGBB.
constexpr Uint32 kMenuBackground = 0x102030;
constexpr Uint32 kHelpButton = 0xC00000;
constexpr Uint32 kStartButton = 0x00C000;
constexpr Uint32 kQuitButton = 0x0000C0;
constexpr Uint32 kLogo = 0xC0C000;
constexpr Uint32 kExitButton = 0xC000C0;
constexpr Uint32 kSlides[4] = {0x400000, 0x004000, 0x000040, 0x404000};
constexpr Uint32 kCrash = 0x0000AA;
constexpr Uint32 kFinish = 0x204020;

// Every picture of Textures/Misc, plus the bundled font the help counter needs.
void add_misc(const FixtureTree& tree);

// For each of `names`, a tree of stand-ins lacking only that Textures/Misc
// picture makes `load` fail with an error that names it.
void expect_each_missing_picture_named(std::initializer_list<const char*> names, void (*load)());

// A transparent 1600 × 900 surface, like a window before the first draw.
media::Surface canvas();
// The colour at (x, y) as 0xRRGGBB.
Uint32 rgb_at(SDL_Surface* s, int x, int y);

// The real scenes, with the game and developer mode standing still.
game_loop::Scenes menus_only();

}  // namespace test_support
