// Developer mode's board: the block kinds, the cells, the programmer avatar
// that pushes the blocks around, the board as text, its snapshot and its
// picture. Plain data, no SDL: a board and an avatar built `without_images`
// need no window and no asset files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace dev_mode {

constexpr int scale = 4;
constexpr int block_size = 32 * scale;
constexpr std::pair<int, int> grid_size{9, 6};
constexpr int text_offset = 20;

// Every block kind with its image file (nullptr: none). The evaluator reads the
// kinds by name, so the names, the enumerators and the files come from this one
// list and cannot drift apart.
#define TUMBO_DEV_BLOCK_TYPES(ENTRY)      \
  ENTRY(Air, "air_block.png")             \
  ENTRY(Arrow_right, "arrow_right.png")   \
  ENTRY(No, nullptr)                      \
  ENTRY(Coin, "coin_block.png")           \
  ENTRY(Close, "close_block.png")         \
  ENTRY(Death, "death_block.png")         \
  ENTRY(Empty, "dev_block.png")           \
  ENTRY(Equal, "equal_block.png")         \
  ENTRY(Tumbo, "tumbo_block.png")         \
  ENTRY(Grass, "grass_block.png")         \
  ENTRY(Honey, "honey_block.png")         \
  ENTRY(Ice, "ice_block.png")             \
  ENTRY(If, "if_block.png")               \
  ENTRY(Jump, "jump_block.png")           \
  ENTRY(Key, "key_block.png")             \
  ENTRY(Locked, "locked_overlay.png")     \
  ENTRY(Minus, "minus_block.png")         \
  ENTRY(Not, "not_block.png")             \
  ENTRY(Num_0, "zero_block.png")          \
  ENTRY(Num_1, "one_block.png")           \
  ENTRY(Num_2, "two_block.png")           \
  ENTRY(Num_3, "three_block.png")         \
  ENTRY(Num_4, "four_block.png")          \
  ENTRY(Num_5, "five_block.png")          \
  ENTRY(Num_6, "six_block.png")           \
  ENTRY(Num_7, "seven_block.png")         \
  ENTRY(Num_8, "eight_block.png")         \
  ENTRY(Num_9, "nine_block.png")          \
  ENTRY(Plus, "plus_block.png")           \
  ENTRY(Spike, "spike_block.png")         \
  ENTRY(Selected, "selected_overlay.png") \
  ENTRY(Vel, "speed_block.png")           \
  ENTRY(Touch, "touch_block.png")         \
  ENTRY(Open, "open_block.png")           \
  ENTRY(X, "x_block.png")                 \
  ENTRY(Y, "y_block.png")

enum class BlockType : std::uint8_t {
#define TUMBO_DEV_ENUMERATOR(name, file) name,
  TUMBO_DEV_BLOCK_TYPES(TUMBO_DEV_ENUMERATOR)
#undef TUMBO_DEV_ENUMERATOR
};

#define TUMBO_DEV_COUNT(name, file) +1
constexpr std::size_t block_type_count = 0 TUMBO_DEV_BLOCK_TYPES(TUMBO_DEV_COUNT);
#undef TUMBO_DEV_COUNT

// All kinds in their order.
extern const std::array<BlockType, block_type_count> all_block_types;
// The kind's name, letter for letter: "Num_2", "Arrow_right".
std::string_view block_name(BlockType type);
// The kind of that name, if any.
std::optional<BlockType> block_from_name(std::string_view name);
// The kind's image file in Textures/Dev/blocks/, or nullptr for `No`.
const char* block_file(BlockType type);

// Asks for a board or an avatar that carries no images (tests and tools).
struct WithoutImages {};
inline constexpr WithoutImages without_images{};

class Image_storage;  // the block pictures, dev_mode.hpp
class BoardPicture;   // the drawn board, dev_mode_draw.cpp

struct Block {
  BlockType type = BlockType::Empty;
  bool locked = false;
  bool operator==(const Block&) const = default;
};

class DevPlayer;

// What a surface shows of a board's kept picture: where, and which make of
// each row of cells.
struct BoardShown {
  int x = 0;
  int y = 0;
  std::vector<std::uint64_t> rows;
};

// The board. Cell data and images are apart: a board without images can be
// read, changed and evaluated, but not drawn.
class Grid {
 public:
  Grid(int width, int height, DevPlayer* player);  // loads the block images
  Grid(int width, int height, DevPlayer* player, WithoutImages);

  // `No` off the board; the lock flag plays no part.
  BlockType get_block(int x, int y) const;
  // These four take cells on the board.
  void set_block(int x, int y, BlockType btype);
  void lock_block(int x, int y);
  void unlock_block(int x, int y);
  void delete_block(int x, int y);
  bool on_board(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Block& at(int x, int y) { return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
  const Block& at(int x, int y) const {
    return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  }

  // Paints the board, the avatar and its selection mark onto `display`
  // (dev_mode_draw.cpp; a program that links only the rules cannot).
  void draw(SDL_Surface* display, int offset_x = 0, int offset_y = 0, int scroll_x = 0,
            int scroll_y = 0, int max_x = 0, int max_y = 0);
  // The same pixels as filling the board's area of `display` with the colour
  // `ground` (0xRRGGBB) and then draw, in one pass: the scene's board on its
  // plain background. With `shown`, what `display` shows of the board from the
  // last such draw, only the rows of cells that changed since are painted, and
  // `shown` is brought up to date. Returns the rows painted.
  int draw_on_ground(std::uint32_t ground, SDL_Surface* display, int offset_x, int offset_y,
                     BoardShown* shown = nullptr);
  // The kept picture brought up to the board as draw_on_ground would, without drawing.
  void update_picture();

  int width;
  int height;
  std::vector<std::vector<Block>> grid;  // rows of cells, grid[y][x]
  std::shared_ptr<Image_storage> imgs;   // null for a board without images
  DevPlayer* player;                     // drawn by the board, not owned

 private:
  std::shared_ptr<BoardPicture> picture_;  // kept from frame to frame
};

// Every facing of the avatar with its image file, one list for both.
#define TUMBO_DEV_FACINGS(ENTRY) \
  ENTRY(Idle, "nurd.png")        \
  ENTRY(Right, "nurd_right.png") \
  ENTRY(Left, "nurd_left.png")   \
  ENTRY(Up, "nurd_up.png")       \
  ENTRY(Down, "nurd_down.png")

enum class PlayerDir : std::uint8_t {
#define TUMBO_DEV_ENUMERATOR(name, file) name,
  TUMBO_DEV_FACINGS(TUMBO_DEV_ENUMERATOR)
#undef TUMBO_DEV_ENUMERATOR
};

#define TUMBO_DEV_COUNT(name, file) +1
constexpr std::size_t facing_count = 0 TUMBO_DEV_FACINGS(TUMBO_DEV_COUNT);
#undef TUMBO_DEV_COUNT

// All facings in their order.
inline constexpr std::array<PlayerDir, facing_count> all_facings{
#define TUMBO_DEV_FACING(name, file) PlayerDir::name,
    TUMBO_DEV_FACINGS(TUMBO_DEV_FACING)
#undef TUMBO_DEV_FACING
};
// The avatar's image file in Textures/Dev/characters/ for a facing.
const char* avatar_file(PlayerDir d);

struct Offset {
  int dx = 0;
  int dy = 0;
  bool operator==(const Offset&) const = default;
};
Offset offset_of(PlayerDir d);  // (0, 0) for Idle

class DevPlayer {
 public:
  DevPlayer(int x, int y);  // loads the facing images
  DevPlayer(int x, int y, WithoutImages);

  SDL_Surface* get_image() const;
  // The avatar's view of the cell at an offset from its own: `No` off the board
  // and for locked cells.
  BlockType grid_block(int dx, int dy) const;
  // Exchanges two whole cells of the board, lock flags included.
  void swap_grid_block(int x, int y, int x2, int y2);
  // The offset moved one cell towards select_dir; with add_self, a board cell.
  Offset selected_rel_pos(int dx, int dy, bool add_self = false) const;

  void move(PlayerDir d);          // W/A/S/D: walk, push, pull, carry
  void arrow_select(PlayerDir d);  // an arrow key
  void space_select();             // SPACE
  void tick_frame(bool had_key);   // the facing timer, once per frame

  int x;
  int y;
  PlayerDir direction = PlayerDir::Idle;
  PlayerDir select_dir = PlayerDir::Right;
  bool selected = false;
  int tick = 0;
  // By PlayerDir; empty without images. Owners with their deleters bound where
  // the pictures are loaded.
  std::array<std::shared_ptr<SDL_Surface>, facing_count> player_images;
  Grid* grid = nullptr;  // not owned

 private:
  bool movable(PlayerDir d) const;
};

// --- The starting puzzle. ---

// The starting puzzle, on a fresh board.
void place_starting_puzzle(Grid& grid);
constexpr int start_x = 1;
constexpr int start_y = 2;

// --- The board as text, its snapshot and its picture. ---

// The board notation of tools and tests: one line per row, row 0 first, of
// blank-separated cells. A cell is its block name, "." for Empty or "#" for
// No, with "*" after it when locked: "Num_2 # . Equal* . . . . .".
std::string cell_text(const Block& cell);
std::optional<Block> cell_from_text(std::string_view text);
// With a column width, cells are padded to it, so that columns line up.
std::vector<std::string> board_rows(const Grid& grid, std::size_t column_width = 0);
// Writes the cells of `rows` onto the board from its top left corner; cells
// the rows leave out keep what they hold. Throws std::invalid_argument naming
// a cell that is no block or that lies off the board.
void write_board(Grid& grid, const std::vector<std::string>& rows);

// Everything a key can change on a grid_size board: the cells with their
// locks, and the avatar. A plain value, cheap to copy and compare.
struct BoardState {
  static constexpr std::size_t cell_count =
      static_cast<std::size_t>(grid_size.first) * static_cast<std::size_t>(grid_size.second);
  std::array<Block, cell_count> cells{};  // row after row
  int x = start_x;
  int y = start_y;
  PlayerDir direction = PlayerDir::Idle;
  PlayerDir select_dir = PlayerDir::Right;
  bool selected = false;
  int tick = 0;

  const Block& at(int cx, int cy) const {
    return cells[static_cast<std::size_t>(cy * grid_size.first + cx)];
  }
  bool operator==(const BoardState&) const = default;
};
// Both throw std::invalid_argument for a board of another size.
BoardState save(const Grid& grid, const DevPlayer& player);
void restore(const BoardState& state, Grid& grid, DevPlayer& player);
// A level's own board from the text of its file: one row a line, written
// onto an empty board, the avatar at its start. Blank lines are rows of free
// cells. Throws std::invalid_argument as write_board does, and for a block
// where the avatar stands.
BoardState board_from_text(std::string_view text);
// The board in `file`; none when nothing is there. A file that is not a
// readable board throws file_read::FileError naming it.
std::optional<BoardState> read_board_file(const std::filesystem::path& file);
// The name of a level's own board beside its level file: "Level5.board".
std::string board_file_name(int level);

// One picture the board paints: a block kind's, or with `avatar` the avatar's
// for `facing`, with its top left corner at cell (x, y).
struct Paint {
  int x = 0;
  int y = 0;
  BlockType type = BlockType::Empty;
  bool avatar = false;
  PlayerDir facing = PlayerDir::Idle;
  bool operator==(const Paint&) const = default;
};
// What the board paints, bottom first: every cell's picture (a free cell
// under an If shows the arrow, No shows none) with its lock, then the avatar
// and the mark on its selection.
std::vector<Paint> board_paints(const Grid& grid);

}  // namespace dev_mode
