// The finish screen, shown after the door of the last level: the run's
// deaths and time over a picture of its own, until SPACE or a click.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "finish_rules.hpp"
#include "media.hpp"

namespace finish {

extern media::Picture background;
extern Result result;  // of the run just finished; set by enter
extern Leave leave;

void load();
void initialize(int width, int height);
// On every entry: the run to show, and the screen's wait starts afresh.
void enter(const Result& run);
std::string update(SDL_Keycode key);
void draw(SDL_Surface* window);
// Left for the menu: the painted screen goes.
void left();

// Where the last draw put each of the four lines.
std::array<SDL_Rect, 4> line_rects();
// Where the last draw put the run file's name; empty when there is none.
SDL_Rect run_file_rect();

}  // namespace finish
