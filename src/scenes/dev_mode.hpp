// Developer mode's scene: the board, the avatar and the console as pictures.
//
// The board, the avatar's moves and the evaluation are plain logic in
// dev_mode_rules.hpp; this header adds the pictures and the scene.
#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dev_mode_rules.hpp"
#include "media.hpp"
#include "types.hpp"

namespace dev_mode {

std::filesystem::path dev_folder();  // Textures/Dev under the asset root

class Image_storage {
 public:
  Image_storage();  // loads every block image; a missing file ends the game
  // The image of `type`, or the free-cell image when the table has none.
  SDL_Surface* get_image(BlockType type) const;

  std::array<media::Surface, block_type_count> block_images;  // No has none
  std::filesystem::path folder;                               // where they were read
};

// The board as draw paints it, by plain source-over blits of every image onto a
// fresh transparent surface and of that onto `display`: the reference the
// prepared draw must match pixel for pixel.
void draw_blended(const Grid& grid, SDL_Surface* display, int offset_x = 0, int offset_y = 0,
                  int scroll_x = 0, int scroll_y = 0, int max_x = 0, int max_y = 0);

extern media::Font font;
extern media::Surface instructions_text;
extern std::unique_ptr<DevPlayer> player;
extern std::unique_ptr<Grid> grid;
extern GridProcessor processor;  // made anew by every initialize; the loop evaluates it
extern media::Surface indicator;
// Undo steps and the board of the last TAB; the latter outlives initialize.
extern BoardMemory memory;
extern Console console;

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key);
void draw_game(SDL_Surface* window);
// The rules the game runs on, shown on the console; the loop hands them on.
void set_active(const ParamMap& rules);
// A new game: no board of the last TAB for R, no steps to undo, a console
// without lines.
void forget_game();

// The board the current level ships, which initialize puts on in place of the
// starting puzzle; none: the starting puzzle.
extern std::optional<BoardState> level_board;
// Levels/Level<level>.board under the asset root.
std::filesystem::path level_board_file(int level);
// That file's board; none when the level ships none. A file that cannot be
// read or holds no board throws file_read::FileError, one line naming it.
std::optional<BoardState> read_level_board(int level);
// Through a door: the level's own board, when it ships one, goes on; the board
// the player left is one undo step away. Without one, nothing changes.
void enter_level_board();
// A level chosen after a game was left (Continue, the level select): the board
// the player left is one undo step away, as after a crash.
void take_back_left_board();
// Where draw_game puts the board's top-left corner.
SDL_Point board_origin(const SDL_Surface* window);

// The console panel right of the board (dev_mode_panel.cpp): its font is
// opened by initialize, and its picture is made again only when its text
// has changed.
void open_console();
void draw_console(SDL_Surface* window);
// The same pixels painted afresh, without the panel kept from the last frame.
void draw_console_directly(SDL_Surface* window);
SDL_Rect console_rect(const SDL_Surface* window);
bool console_shown(const SDL_Surface* window);  // there is room for it: it covers console_rect
int console_pictures_made();                    // how often the panel's picture has been made
// The panel's picture brought up to its text, without drawing.
void update_console(const SDL_Surface* window);

// Every picture of the scene made again (the board's, the panel's, the hint
// rows, those of initialize) counts here, so a frame that made none shows
// what the frame before it showed, and one that made only the board's need
// paint only the board.
enum class Remade { board, other };
void picture_remade(Remade what = Remade::other);

// The ladder of hints on H (dev_mode_hints.cpp), for the level being played.
void set_hint_level(int level);  // a new level starts the ladder again
void reset_hints();              // the rungs drawn or playing end; initialize calls it
bool level_has_hints();
// One press of H: "hint" when it showed a rung.
std::string press_hint();
bool hint_playing();
void stop_hint();
void play_hint_frame();  // a frame of rung 3: the next key now and then
// The room the faint rows take in the console panel (0: none shown), and
// drawing them there, their top left at `at`.
int hint_rows_height();
void draw_hint_rows(SDL_Surface* window, SDL_Point at);

}  // namespace dev_mode
