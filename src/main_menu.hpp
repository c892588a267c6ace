// The main menu: Start, Help and Quit over the menu background.
#pragma once

#include <SDL.h>

#include <string>

namespace main_menu {

void load();
void initialize(int width, int height);
std::string update(SDL_Surface* window);
void draw(SDL_Surface* window);

}  // namespace main_menu
