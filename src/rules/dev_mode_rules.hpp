// Developer mode's rules: the code-block board, the programmer avatar that
// pushes the blocks around, the evaluation of the board into rule parameters
// and the scene's key table. Plain data, no SDL: a board and an avatar built
// `without_images` need no window and no asset files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "types.hpp"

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
  // plain background.
  void draw_on_ground(std::uint32_t ground, SDL_Surface* display, int offset_x, int offset_y);

  int width;
  int height;
  std::vector<std::vector<Block>> grid;  // rows of cells, grid[y][x]
  std::shared_ptr<Image_storage> imgs;   // null for a board without images
  DevPlayer* player;                     // drawn by the board, not owned

 private:
  std::shared_ptr<BoardPicture> picture_;  // kept from frame to frame
};

enum class PlayerDir : std::uint8_t { Idle, Right, Left, Up, Down };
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
  DevPlayer(int x, int y);  // loads the five facing images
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
  std::array<std::shared_ptr<SDL_Surface>, 5> player_images;
  Grid* grid = nullptr;  // not owned

 private:
  bool movable(PlayerDir d) const;
};

// --- The expression language of the rules. ---

// A result is an integer or a boolean.
using Value = std::variant<int, bool>;
// Reads and validates the whole text, then evaluates it. Any error (a bad
// number, a text that is not one expression, a name that gets evaluated, an
// integer overflow) gives no value.
std::optional<Value> safeeval(std::string_view text);
// True and every non-zero integer count as true.
bool truthy(const Value& v);
std::string repr(const Value& v);  // "True", "False", "-2"

using Names = std::vector<std::string>;
std::string repr(const Names& names);  // "['Jump', 'Equal', 'Num_2']"

// Hears every trace line beside the trace stream; `last` marks the map line
// that closes an evaluation.
using TraceSink = std::function<void(const std::string& line, bool last)>;

class GridProcessor {
 public:
  GridProcessor() = default;
  explicit GridProcessor(const Grid* grid, std::ostream* trace = nullptr, TraceSink sink = {});

  // The rule parameters of the whole board; writes the trace.
  ParamMap eval_grid() const;
  // The same parameters, with no trace written anywhere.
  ParamMap eval_silently() const;
  // The rule whose If stands left of (x, y); writes the rule's two trace lines.
  ParamMap if_chain(int x, int y) const;
  static ParamMap execute_order(const Names& actions);
  static Names convert_to_val(const Names& parameters);
  // Names of (x, y) and the cells to its right, up to the first Empty or No.
  Names segment(int x, int y) const;

  const Grid* grid = nullptr;  // read, never changed, not owned

 private:
  void line(const std::string& text, bool last = false) const;
  std::ostream* trace_ = nullptr;  // standard output when null
  TraceSink sink_;
  bool silent_ = false;
};

// --- The starting puzzle and the key table. ---

// The starting puzzle, on a fresh board.
void place_starting_puzzle(Grid& grid);
constexpr int start_x = 1;
constexpr int start_y = 2;

// The starting puzzle with its avatar and evaluator wired together, without
// images: what tests and tools play on. Pinned in place, because the three
// refer to each other.
struct Puzzle {
  explicit Puzzle(std::ostream* trace = nullptr);
  Puzzle(const Puzzle&) = delete;
  Puzzle& operator=(const Puzzle&) = delete;

  DevPlayer player;
  Grid grid;
  GridProcessor processor;
};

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
BoardState save(const Puzzle& puzzle);
void restore(const BoardState& state, Puzzle& puzzle);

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

// One frame of the scene's key table and the facing timer: the avatar's step
// or selection, or an evaluation on E. Returns "switch" on TAB.
std::string apply_key(DevPlayer& player, const GridProcessor& processor, Keycode key);

// The one-letter notation in which tools print key sequences and tests replay
// them: W A S D walk, ^ v < > are the arrows, _ is SPACE, E evaluates, T is TAB,
// Z undoes, R restores. Any other letter gives 0, no key.
Keycode key_from_letter(char letter);

// --- Undo and restore: Z or Backspace, and R. ---

// Whether two states differ in what the player plays with. The shown facing
// and its timer are left out: the facing turns idle on its own, so a step that
// only turns the picture is no step.
bool differs_in_play(const BoardState& a, const BoardState& b);

// The steps back to the board's last initialisation, newest last.
class UndoHistory {
 public:
  // A state is 124 bytes, so even this many steps stay near 1.2 MB.
  static constexpr std::size_t limit = 10000;

  void push(const BoardState& before);  // beyond the limit, the oldest step goes
  // Puts the avatar and its board back one step; false when none is left.
  bool undo(Grid& grid, DevPlayer& player);
  void clear() { steps_.clear(); }
  std::size_t size() const { return steps_.size(); }

 private:
  std::deque<BoardState> steps_;
};

// What developer mode remembers beside its board. An initialisation clears
// the history but keeps the board of the last TAB, so R brings it back after
// a crash has reset the board.
struct BoardMemory {
  UndoHistory history;
  std::optional<BoardState> last_tab;
};

enum class KeyNote { None, Restored, NothingToRestore };
struct KeyResult {
  std::string word;      // "switch" on TAB
  bool changed = false;  // the board, or the avatar's cell, side or selection
  KeyNote note = KeyNote::None;
};

// One frame of the scene: the designed key table (apply_key), with undo on Z
// or Backspace and restore on R. Every key that changes the board or the
// avatar leaves a step to undo, a restore too; TAB keeps its board for R.
// The avatar must stand on a board.
KeyResult play_key(DevPlayer& player, const GridProcessor& processor, BoardMemory& memory,
                   Keycode key);

// --- The console panel's text. ---

// The lines of the last evaluation as the trace wrote them, notes after them,
// and the two closing lines: what TAB sets now and what the game runs on.
class Console {
 public:
  enum class Kind { Rule, Result, Note, TabSets, Active };
  struct Line {
    std::string text;
    Kind kind;
    bool operator==(const Line&) const = default;
  };

  // One trace line; the first line after a finished evaluation or a note
  // starts the next evaluation's lines afresh.
  void trace(const std::string& line, bool last);
  void note(const std::string& line);
  void set_tab_sets(const ParamMap& rules);
  void set_active(const ParamMap& rules);

  const std::vector<Line>& lines() const { return lines_; }
  std::string tab_sets_line() const { return "TAB sets: " + tab_sets_.repr(); }
  std::string active_line() const { return "Active: " + active_.repr(); }
  // True once after anything shown has changed, so the panel is drawn again
  // only then.
  bool take_changed();

 private:
  std::vector<Line> lines_;
  bool fresh_ = true;  // the next trace line begins a new evaluation
  ParamMap tab_sets_;
  ParamMap active_;
  bool changed_ = true;
};

// The console's lines for its notes.
inline constexpr const char* restored_note = "Restored the board of the last TAB";
inline constexpr const char* nothing_to_restore_note = "No TAB yet: nothing to restore";
inline constexpr const char* board_reset_note = "Board reset: R restores the board of the last TAB";

// Whether a text fits the width it is wrapped to.
using Fits = std::function<bool(std::string_view)>;
// Breaks a text into rows that fit, after a blank where one fits, else
// between letters; the rows joined give the text back unchanged. A row's
// trailing blank is not measured.
std::vector<std::string> wrap_text(const std::string& text, const Fits& fits);

// The console's rows in a panel of `rows` text rows: the two closing lines
// at its foot, and above them the log, wrapped, newest at the bottom; when the
// log is too long, its oldest rows go.
struct PanelRows {
  std::vector<Console::Line> log;
  std::vector<Console::Line> foot;
};
PanelRows panel_rows(const Console& console, const Fits& fits, int rows);

}  // namespace dev_mode
