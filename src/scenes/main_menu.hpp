// The main menu: Start, Help and Quit over the menu background, and below
// them Continue, Levels and Settings.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "button.hpp"
#include "media.hpp"

namespace main_menu {

constexpr int button_scale = 5;
constexpr int start_button_width = 64 * button_scale;
constexpr int start_button_height = 32 * button_scale;
constexpr int side_button_width = 64 * button_scale;
constexpr int side_button_height = 32 * button_scale;
constexpr int x_shift = 210;
constexpr int y_shift = 80;
constexpr int logo_width = 200;
constexpr int logo_height = 200;
constexpr int x_logo_offset = 40;
constexpr int y_logo_offset = x_logo_offset / 8;

// Layout, kept apart from the pictures.
struct Layout {
  SDL_Rect help, start, quit;
};
Layout button_rects(int width, int height);
// The second row, below the designed three: Continue, Levels and Settings, Levels in the middle.
struct PlayerRow {
  SDL_Rect continue_game, levels, settings;
};
PlayerRow player_rects(int width, int height);
SDL_Point logo_position(int window_width, int window_height);

// Pictures as loaded.
extern media::Picture background_image;
extern media::Surface help_button_image;
extern media::Surface start_button_image;
extern media::Surface quit_button_image;
extern media::Surface logo_image;

// Scene state, built by initialize.
extern media::Picture background;  // shares background_image when that fits the window
extern media::Picture logo;
extern std::optional<Button> help_button;
extern std::optional<Button> start_button;
extern std::optional<Button> quit_button;
extern std::optional<Button> continue_button;
extern std::optional<Button> levels_button;
extern std::optional<Button> settings_button;

// The button a controller's D-pad has highlighted, counted from the left:
// Help, Start, Quit. None until a controller's first press, which lights
// Start, and none again once the pointer moves.
constexpr int highlight_help = 0;
constexpr int highlight_start = 1;
constexpr int highlight_quit = 2;
extern std::optional<int> highlighted;

void load();
void initialize(int width, int height);
// `pad_key` is a game controller's press, as its key code: the left and right
// arrows move the highlight, SPACE presses the highlighted button. The second
// row answers the pointer with "continue", "levels" and "settings".
std::string update(SDL_Surface* window, SDL_Keycode pad_key = 0);
void draw(SDL_Surface* window);
// Left for another scene: the buttons let go of their grown pictures.
void leave();
// The level Continue starts, shown on its button.
void set_continue_level(int level);

}  // namespace main_menu
