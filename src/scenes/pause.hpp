// The pause: Resume, Restart level, Levels, Settings and Menu over the frozen frame of
// the scene it paused, which runs no frame meanwhile.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <string>

#include "media.hpp"
#include "types.hpp"

namespace pause_scene {

constexpr std::array<const char*, 5> entries = {"Resume", "Restart level", "Levels", "Settings",
                                                "Menu"};
// The word each entry gives the loop.
constexpr std::array<const char*, 5> words = {"resume", "restart", "levels", "settings", "menu"};

extern int focus;
extern Scene paused;  // the scene to resume

void load();
void initialize(int width, int height);
// On every entry: the scene paused, and what draws its frame as it stood, for
// the pause to dim whenever the canvas no longer shows it (back from the
// settings, a resized window). Without one, the canvas is taken to hold that
// frame at the entry.
void enter(Scene from, std::function<void(SDL_Surface*)> draw_paused = {});
// Back from the settings: the same pause, its focus kept; the click that
// left the settings is not one here.
void come_back();
// Up and down (the pad's D-pad) move the focus, Enter or SPACE takes it, P
// (the pad's Start) and BACKSPACE resume; the pointer focuses and a click takes.
std::string update(SDL_Keycode key);
void draw(SDL_Surface* window);
// Left for the game or a menu.
void leave();

SDL_Rect entry_rect(int index);

}  // namespace pause_scene
