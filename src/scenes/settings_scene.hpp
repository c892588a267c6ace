// The settings: the volumes, mute and full screen on the left, every key the
// player may rebind on the right, Defaults and Back; opened from the menu
// or the pause and back to where it was opened.
#pragma once

#include <SDL.h>

#include <string>

#include "media.hpp"
#include "settings.hpp"
#include "settings_menu.hpp"

namespace settings_scene {

extern settings_menu::Menu menu;

void load();
void initialize(int width, int height);
// On every entry: the settings in force.
void enter(const settings::Settings& in_force);
// Each frame before update: the settings in force, and where the key came
// from (a controller, or the keyboard's place of that scancode).
void set_input(const settings::Settings& in_force, bool from_pad, int scancode);
// "changed" (menu.settings() are to be applied), "back" or "". The pointer
// focuses as it moves; a click takes a row, or sets a volume on its slider.
std::string update(SDL_Keycode key);
void draw(SDL_Surface* window);
// Left for another scene: the page is painted afresh when next shown.
void leave();

SDL_Rect row_rect(int index);
// A volume row's slider: 0 % at its left end, 100 % at its right.
SDL_Rect slider_rect(int index);

}  // namespace settings_scene
