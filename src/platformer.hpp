// The platform game: level grid and files, terrain baking, Tumbo's physics and
// the game scene.
//
// The rules (parsing, the bake recipe, one physics step, the camera, the sprite
// choice, the overlay text) need no images, fonts or audio, so tools can run
// them by the million; pictures and sounds sit at the edges.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "media.hpp"
#include "types.hpp"

namespace platformer {

constexpr int image_scale = 4;
constexpr int block_size = 32 * image_scale;
constexpr double gravity = 1.5;

extern int level;  // number of the level file that initialize loads

// ---------------------------------------------------------------- level grid

enum class BlockType { AIR, GROUND, PLATFORM, SPIKE, COIN, DOOR, NO };

// The file character of each type; any other character is AIR.
BlockType legend(char c);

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
  // The cell's picture once baked. Cells whose recipes match share one image:
  // baked pictures never change, so sharing is invisible and saves memory.
  std::shared_ptr<SDL_Surface> texture;
  bool opaque = false;  // the picture has no transparent pixel: copy, don't blend
};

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
  // Composes every cell's picture from block_images; needs them loaded.
  void bake_textures();
  // Cell (x, y) lands at (x·128 − offsetx, y·128).
  void draw(SDL_Surface* win, std::int64_t offsetx) const;
  // The same picture by plain source-over blits of every cell, the reference
  // the fast draw must match pixel for pixel.
  void draw_blended(SDL_Surface* win, std::int64_t offsetx) const;
};

// Whether a block_size square at (px, py) touches the window. Squares off it
// would be clipped away anyway; skipping them also keeps far camera offsets
// out of SDL's int rectangles.
bool on_window(const SDL_Surface* win, std::int64_t px, std::int64_t py);

// Reads level text into a fresh grid of types (no pictures). `name` is the
// file name used in error messages. Throws LevelError.
Grid parse_level(std::string_view text, const std::string& name);
// Reads and parses a level file, without baking. Throws LevelError naming the file.
Grid read_level_file(const std::filesystem::path& filename);
// Reads the level file into `grid` and bakes it; on any error `grid` is left
// as it was. Throws LevelError naming the file.
void load_grid_file(const std::filesystem::path& filename, Grid& grid);
std::filesystem::path level_file(int level);  // Levels/Level<level>.grid
void load_level(int level, Grid& grid);

// ---------------------------------------------------------------- baking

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
};
constexpr std::size_t tile_count = 17;
const char* tile_file(Tile t);

struct BlockImages {
  std::array<media::Surface, tile_count> images;
  SDL_Surface* operator[](Tile t) const { return images[static_cast<std::size_t>(t)].get(); }
};
extern BlockImages block_images;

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

// ---------------------------------------------------------------- physics

struct Rect {
  std::int64_t x = 0, y = 0, w = 0, h = 0;
  std::int64_t bottom() const { return y + h; }
  // Interiors overlap; touching edges do not collide.
  bool collides(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool operator==(const Rect&) const = default;
};

// The keys the physics reads, as held this frame.
struct Keys {
  bool left = false;
  bool right = false;
  bool jump = false;
};

enum class Effect { walk, fall, death, jump };
struct SoundPlay {
  Effect effect;
  double volume;
  bool operator==(const SoundPlay&) const = default;
};

// Velocities and pixel steps this large already lie far outside any level;
// capping there keeps every sum of positions inside 64 bits.
constexpr std::int64_t far_away = std::int64_t{1} << 52;
// Cut toward zero, capped at ±far_away.
std::int64_t to_pixels(double v);
// Division rounded down, also for negative pixels.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q;
}

// Tumbo's body. Cheap to copy: the level checker copies states while it searches.
class Player {
 public:
  static constexpr int SPEED = 3;
  static constexpr int JUMP = 30;
  static constexpr double SLIDE = 0.8;
  static constexpr int VOID = 1500;

  std::int64_t x = 0;
  std::int64_t y = 0;
  int width = block_size;
  int height = block_size;
  double x_vel = 0;
  double y_vel = 0;
  // True while y_vel holds the whole number 0 of a new player or a zeroing,
  // as opposed to a real 0.0 that gravity arrived at (the overlay shows both).
  bool y_vel_whole = true;
  bool on_ground = false;
  bool alive = true;
  bool win = false;
  int afk_counter = 0;
  int on_ground_counter = 0;
  int move_counter = 0;
  const Grid* grid = nullptr;  // not owned
  Rect x_updated_rect;
  Rect y_updated_rect;

  Rect hitbox() const { return {x + 16, y + 36, width - 32, height - 36}; }
  // One frame. The sounds to play are appended to `sounds` in order.
  void update(const Keys& keys, const ParamMap& param, std::vector<SoundPlay>& sounds);
  void draw(SDL_Surface* win, std::int64_t offsetx) const;
};

// ---------------------------------------------------------------- scene

enum class Sprite {
  Base,
  Idle1,
  Idle2,
  Right,
  Left,
  Jump,
  Jump_Right,
  Jump_Left,
  Fall,
  Fall_Right,
  Fall_Left,
  Land,
};
constexpr std::size_t sprite_count = 12;
const char* sprite_file(Sprite s);
Sprite choose_sprite(const Player& p);

struct PlayerImages {
  std::array<media::Surface, sprite_count> images;
  SDL_Surface* operator[](Sprite s) const { return images[static_cast<std::size_t>(s)].get(); }
};
extern PlayerImages player_images;

// The camera after one more frame: half-way to the target, clamped low then high.
std::int64_t next_camx(std::int64_t camx, std::int64_t player_x, int player_width,
                       std::int64_t level_width_px, int screen_width);

// The third overlay line's number: "0" for a whole zero, otherwise the
// shortest text that reads back as the same double, with a decimal point.
std::string y_vel_text(const Player& p);
// The three overlay lines.
std::array<std::string, 3> overlay_lines(const Player& p);

extern Grid grid;
extern Player player;
extern std::int64_t camx;
extern media::Font font;
extern std::array<media::Sound, 4> sound_effects;  // by Effect
extern media::Surface instructions_text;
extern media::Surface indicator;

void load();
void initialize(int width, int height);
std::string update(SDL_Keycode key, int screen_width, const ParamMap& param);
void draw(SDL_Surface* window);

}  // namespace platformer
