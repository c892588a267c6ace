// The level select: every level as a tile with its picture, its best figures
// against the proven pars, locked until the level before is finished.
#pragma once

#include <SDL.h>

#include <string>

#include "level_info.hpp"
#include "media.hpp"
#include "progress.hpp"

namespace level_select {

constexpr int columns = 4;

extern int focus;   // the tile with the visible focus; the level count is the Back entry
extern int chosen;  // the level the last "play" chose

void load();
void initialize(int width, int height);
// On every entry: the progress to show; the focus on the level Continue would start.
void enter(const progress::Progress& progress, const level_info::Table& facts, int last_level);
// Arrows (the pad's D-pad) move the focus, Enter or SPACE plays the focused
// open level, BACKSPACE goes back; the pointer focuses and a click plays.
// "play" (see `chosen`), "back" or "".
std::string update(SDL_Keycode key);
void draw(SDL_Surface* window);
// Left for another scene: the levels' maps go, read again at the next entry.
void leave();

SDL_Rect tile_rect(int index);  // index 0 is level 1
SDL_Rect back_rect();
bool is_open(int level);

}  // namespace level_select
