// Developer mode: the code-block board, the programmer avatar that pushes the
// blocks around, the evaluation of the board into rule parameters, and the scene.
//
// The board, the avatar's moves and the evaluation are plain logic in
// dev_mode_rules.hpp; this header adds the pictures and the scene.
#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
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

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key);
void draw_game(SDL_Surface* window);

}  // namespace dev_mode
