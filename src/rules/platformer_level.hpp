// The platform game's level: the grid of cells, the level file format and the
// recipe that says which tiles make each cell's picture. No SDL here; the
// pictures themselves are made and drawn in platformer.hpp's half.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace platformer {

constexpr int image_scale = 4;
constexpr int block_size = 32 * image_scale;
constexpr double gravity = 1.5;

// ---------------------------------------------------------------- level grid

enum class BlockType { AIR, GROUND, PLATFORM, SPIKE, COIN, DOOR, NO };

// The file character of each type; any other character is AIR.
BlockType legend(char c);
// The type's file character; 'N' for NO, which no file holds.
char legend_letter(BlockType type);

// A level file that cannot be read or does not hold a level.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far above any real level, and small enough that a mistyped size cannot
// exhaust memory.
constexpr std::int64_t max_level_cells = 100000;

struct Block {
  explicit Block(BlockType block_type = BlockType::AIR) : type(block_type) {}
  BlockType type;
  // The cell's picture once baked, owned with its deleter bound where it was
  // made. Cells whose recipes match share one image: baked pictures never
  // change, so sharing is invisible and saves memory.
  std::shared_ptr<SDL_Surface> texture;
  bool opaque = false;  // the picture has no transparent pixel: copy, don't blend
};

struct Layer;

class Grid {
 public:
  Grid() = default;
  Grid(int width, int height);

  int width = 0;
  int height = 0;
  std::vector<std::vector<Block>> grid;  // grid[y][x], row 0 at the top
  bool all_opaque = false;               // baked, with no transparent pixel in any cell

  // All AIR, without pictures; bake_textures gives every cell a fresh one.
  void regenerate(int width, int height);
  // NO outside the grid, never fails.
  BlockType get_block(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return BlockType::NO;
    return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].type;
  }
  // The caller keeps (x, y) inside the grid.
  void set_block(int x, int y, BlockType block_type) {
    grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].type = block_type;
  }

  // The pictures live with the media (platformer_bake.cpp); a program that
  // links only the rules cannot call these.
  // Composes every cell's picture from block_images; needs them loaded.
  void bake_textures();
  // Composes one cell's picture anew from `layers`, for that cell alone.
  void bake_cell(int x, int y, const std::vector<Layer>& layers);
  // Cell (x, y) lands at (x·128 − offsetx, y·128).
  void draw(SDL_Surface* win, std::int64_t offsetx) const;
  // The same picture by plain source-over blits of every cell, the reference
  // the fast draw must match pixel for pixel.
  void draw_blended(SDL_Surface* win, std::int64_t offsetx) const;
};

// Level text read piece by piece, in pieces of any size: it holds the grid
// and at most one header line, never the text, so a file of endless lines
// costs no more memory than the cells it declares. `name` is the file name
// used in error messages; feed and finish throw LevelError.
class LevelReader {
 public:
  explicit LevelReader(std::string name) : name_(std::move(name)) {}
  void feed(std::string_view piece);
  // The level, once the whole text has been fed.
  Grid finish();

 private:
  void take(char c);
  void end_line();
  void read_header();
  [[noreturn]] void refuse(const std::string& why) const;

  std::string name_;
  Grid grid_;
  std::size_t line_ = 1;  // the line being read, counted from 1
  bool in_header_ = true;
  std::string header_;         // the header line as read so far
  bool after_cr_ = false;      // an LF right after a CR ends no second line
  bool line_started_ = false;  // the line holds a byte, blank or not
  // The column line being read: its cells so far, and blanks that become
  // cells once something follows them.
  bool column_started_ = false;
  std::int64_t cells_ = 0;
  std::int64_t pending_blanks_ = 0;
};

// The longest header line read; a longer one is refused.
constexpr std::size_t max_header_bytes = 1024;
// The largest level file read. The cell cap allows levels of some hundred
// kilobytes; a file beyond this is no level, whatever it holds.
constexpr std::int64_t max_level_file_bytes = std::int64_t{8} << 20;

// Reads level text into a fresh grid of types (no pictures). `name` is the
// file name used in error messages. Throws LevelError.
Grid parse_level(std::string_view text, const std::string& name);
// Reads and parses a level file, without baking. Throws LevelError naming the
// file, also when memory runs out on the way.
Grid read_level_file(const std::filesystem::path& filename);
// A level file's name in the message for memory that ran out while it was
// read or baked.
[[noreturn]] void out_of_memory(const std::string& name);

// "Level<n>.grid", the file name of level n.
std::string level_file_name(int n);
// The n of a file named exactly Level<n>.grid (n from 1, no leading zero), else 0.
int level_file_number(std::string_view file_name);
// The level upright, as it is seen: one string per row, row 0 first, one file
// character per cell. The file holds the same picture on its side.
std::vector<std::string> upright_rows(const Grid& grid);
// A grid from upright rows; rows shorter than the longest end in AIR.
Grid grid_from_rows(const std::vector<std::string>& rows);

// ---------------------------------------------------------------- bake recipe

// The tile images, in table order.
enum class Tile {
  air,
  cloud1,
  cloud2,
  cloud3,
  dirt_block,
  grass,
  grass_inner_corner,
  grass_outer_corner,
  grass_block,
  platform,
  spikes,
  coin,
  door,
  gbush,
  short_grass,
  rock,
  brontle,
  count,  // no tile: the number of them
};
constexpr std::size_t tile_count = static_cast<std::size_t>(Tile::count);
const char* tile_file(Tile t);

// One image drawn onto a cell's picture, turned counter-clockwise.
struct Layer {
  Tile tile;
  int rotation = 0;
  auto operator<=>(const Layer&) const = default;
};

// Decoration draws: a uniform integer 0..max from the one process-wide
// generator, seeded from entropy on first use.
int decoration_draw(int max);
// Tests only: restart the generator from a seed, or route every draw through
// `draws` (an empty function goes back to the generator).
void seed_decorations(std::uint64_t seed);
void set_decoration_draws(std::function<int(int max)> draws);

// The layers of cell (x, y) over the air picture, bottom first. AIR cells take
// exactly six draws.
std::vector<Layer> cell_layers(const Grid& grid, int x, int y);

}  // namespace platformer
