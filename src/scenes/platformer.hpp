// The game scene: the baked terrain, Tumbo's sprites, the camera and the overlay.
//
// The rules (parsing, the bake recipe, one physics step, the camera, the sprite
// choice, the overlay text) sit in platformer_level.hpp and platformer_player.hpp
// and need no images, fonts or audio, so tools can run them by the million;
// pictures and sounds are this header's half.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level_card.hpp"
#include "level_info.hpp"
#include "media.hpp"
#include "platformer_coins.hpp"
#include "platformer_level.hpp"
#include "platformer_player.hpp"
#include "types.hpp"

namespace platformer {

extern int level;  // number of the level file that initialize loads
// The level whose door ends the game, counted from the level files by load;
// 0 when the set has a gap (finish::last_level).
extern int last_level;

// Whether a block_size square at (px, py) touches the window. Squares off it
// would be clipped away anyway; skipping them also keeps far camera offsets
// out of SDL's int rectangles.
bool on_window(const SDL_Surface* win, std::int64_t px, std::int64_t py);
// Where `sprite` of body `p` lands with the camera at offsetx; empty where
// nothing of it is drawn.
SDL_Rect sprite_rect(const SDL_Surface* win, const SDL_Surface* sprite, const Player& p,
                     std::int64_t offsetx);

// The level at offsetx on white, as the game's draw leaves it on `canvas`
// before anything else is drawn, scaled straight into the offered window.
// Rows of cells that are not plain copies are grounded on the canvas instead.
void draw_ground_scaled(const Grid& grid, std::int64_t offsetx, SDL_Surface* canvas,
                        const media::ScaledWindow& to);

// Reads the level file into `grid` and bakes it; on any error `grid` is left
// as it was. Throws LevelError naming the file.
void load_grid_file(const std::filesystem::path& filename, Grid& grid);
std::filesystem::path level_file(int level);  // Levels/Level<level>.grid
// The names of the files in Levels/; none when the folder does not exist.
std::vector<std::string> level_folder_names();
void load_level(int level, Grid& grid);

struct BlockImages {
  std::array<media::Surface, tile_count> images;
  SDL_Surface* operator[](Tile t) const { return images[static_cast<std::size_t>(t)].get(); }
};
extern BlockImages block_images;

struct PlayerImages {
  std::array<media::Surface, sprite_count> images;
  SDL_Surface* operator[](Sprite s) const { return images[static_cast<std::size_t>(s)].get(); }
};
extern PlayerImages player_images;

extern Grid grid;
extern Player player;
extern std::int64_t camx;
extern media::Font font;
extern std::array<media::Sound, effect_count> sound_effects;  // by Effect
extern media::Sound coin_sound;
extern Coins coins;  // of the level that initialize loaded
extern media::Surface instructions_text;
extern media::Surface indicator;

// The shipped facts of the levels (Levels/levels.ini), read by load.
extern level_info::Table level_facts;

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key, int screen_width, const ParamMap& param);
// Held keys that update reads as `keys`: the first bound to each, A, D and W
// by default. For what plays the game by its rules, the replay test and the soak.
std::vector<SDL_Scancode> held_scancodes(const Keys& keys);
void draw(SDL_Surface* window);
// Where the last draw put the rules badge; empty when it drew none.
SDL_Rect rules_badge_rect();
// Where the last draw put the level card, and the opacity it had (0: none drawn).
SDL_Rect level_card_rect();
int level_card_alpha();
// The beat of the last door, shown on this level's card; none after a start
// that came by no door.
const std::optional<level_card::DoorBeat>& door_beat();

// The ghost of the level's proven run (platformer_ghost.cpp), on G once the
// level has been finished; the loop says whether it has.
void allow_ghost(bool allowed);
bool toggle_ghost(Keycode key);  // true when the key was G and the ghost may show
bool ghost_shown();
const Player& ghost_body();
void restart_ghost();  // from the level's start, as initialize does
void step_ghost();     // one frame of its run
void draw_ghost(SDL_Surface* window);
SDL_Rect ghost_rect(const SDL_Surface* window);  // where draw_ghost draws; empty for nothing

}  // namespace platformer
