// The developer scene: the starting puzzle, the key bindings and the picture.
#include <stdexcept>

#include "dev_mode.hpp"
#include "file_read.hpp"
#include "hints.hpp"
#include "location_helper.hpp"
#include "quoted.hpp"

namespace dev_mode {
namespace fs = std::filesystem;

namespace {
constexpr SDL_Color instructions_colour{40, 96, 163, 255};
constexpr int indicator_scale = 3;
constexpr int indicator_at = 10;
constexpr int board_gap = 20;  // below the indicator's top
}  // namespace

media::Font font;
media::Surface instructions_text;
std::unique_ptr<DevPlayer> player;
std::unique_ptr<Grid> grid;
GridProcessor processor;
media::Surface indicator;
BoardMemory memory;
Console console;
std::optional<BoardState> level_board;

namespace {
// The next initialize starts a game, not a reset: nothing of the last to undo.
bool new_game = false;
// The board the last game was left on, for a level chosen after it to undo to;
// a board only just put on by a new game is nobody's, and leaves it as it is.
std::optional<BoardState> left_by_game;
bool fresh_from_new_game = false;

void show_tab_sets() { console.set_tab_sets(processor.eval_silently()); }
}  // namespace

void load() {}

void initialize(int, int) {
  // The board a crash or a restart replaces, kept as a step to undo.
  std::optional<BoardState> left;
  if (grid != nullptr && player != nullptr && !new_game) left = save(*grid, *player);
  fresh_from_new_game = new_game;
  new_game = false;
  font = media::open_font("Arial Black", 24);
  instructions_text =
      media::render_text(font.get(), "Press TAB to change MODE", instructions_colour);
  auto new_player = std::make_unique<DevPlayer>(start_x, start_y);
  auto new_grid = std::make_unique<Grid>(grid_size.first, grid_size.second, new_player.get());
  new_player->grid = new_grid.get();
  place_starting_puzzle(*new_grid);
  if (level_board) restore(*level_board, *new_grid, *new_player);
  player = std::move(new_player);
  grid = std::move(new_grid);
  // The trace goes to standard output as ever, and to the console beside it.
  processor = GridProcessor(grid.get(), nullptr, [](const std::string& line, bool last) {
    console.trace(line, last);
    // The panel, not the trace, says in words why parts of the board did nothing.
    if (last) {
      for (const std::string& reason : idle_reasons(*grid)) console.note(reason);
    }
  });
  media::Surface mode = media::load_image(dev_folder() / "blocks" / "mode_dev.png");
  indicator = media::scale_by(mode.get(), indicator_scale);

  if (left) board_put(memory, *left, save(*grid, *player));
  show_tab_sets();
  // A crash or a restart of the level has put back the starting puzzle; the
  // rules of the last TAB stay.
  if (memory.last_tab && differs_in_play(*memory.last_tab, save(*grid, *player))) {
    console.note(board_reset_note);
  }
  open_console();
  reset_hints();
  if (level_has_hints()) console.note(hints::key_note);
  picture_remade();
}

std::string update(SDL_Keycode key) {
  if (player == nullptr) return key == SDLK_TAB ? "switch" : "";
  if (key == SDLK_h) return press_hint();
  if (hint_playing()) {
    if (key == 0) {
      play_hint_frame();
      return "";
    }
    stop_hint();
  }
  const KeyResult done = play_key(*player, processor, memory, key);
  if (done.changed) {
    show_tab_sets();
    fresh_from_new_game = false;
  }
  if (done.note == KeyNote::Restored) console.note(restored_note);
  if (done.note == KeyNote::NothingToRestore) console.note(nothing_to_restore_note);
  if (done.note == KeyNote::NothingToRedo) console.note(nothing_to_redo_note);
  return done.word;
}

void set_active(const ParamMap& rules) { console.set_active(rules); }

void forget_game() {
  if (grid != nullptr && player != nullptr && !fresh_from_new_game) {
    left_by_game = save(*grid, *player);
  }
  memory = BoardMemory();
  console = Console();
  new_game = true;
}

fs::path level_board_file(int level) {
  return location_helper::levels_dir() / board_file_name(level);
}

std::optional<BoardState> read_level_board(int level) {
  return read_board_file(level_board_file(level));
}

void take_back_left_board() {
  if (!left_by_game || grid == nullptr || player == nullptr) return;
  board_put(memory, *left_by_game, save(*grid, *player));
  left_by_game.reset();
}

void enter_level_board() {
  if (!level_board || grid == nullptr || player == nullptr) return;
  fresh_from_new_game = false;
  const BoardState left = save(*grid, *player);
  restore(*level_board, *grid, *player);
  board_put(memory, left, *level_board);
  show_tab_sets();
  if (differs_in_play(left, *level_board)) console.note(level_board_note);
}

SDL_Point board_origin(const SDL_Surface* window) {
  return {window->w * 5 / 100, indicator->h + board_gap};
}

namespace {
struct Counts {
  std::uint64_t board = 0;
  std::uint64_t other = 0;
};
Counts remade;
Counts painted_at;       // `remade` when the canvas was last painted
BoardShown board_shown;  // the board's rows as the canvas shows them
}  // namespace

void picture_remade(Remade what) { ++(what == Remade::board ? remade.board : remade.other); }

namespace {
constexpr std::uint32_t ground = 0x2C2F3F;

void paint_game(SDL_Surface* window) {
  const int width = window->w;
  const SDL_Point board_at = board_origin(window);
  // The background is painted around the board and the console panel here,
  // under the board in its own pass, and the panel covers all of its own
  // rectangle; the indicator ends above the board, so the order holds.
  const SDL_Rect board{board_at.x, board_at.y, grid->width * block_size, grid->height * block_size};
  const SDL_Rect panel = console_shown(window) ? console_rect(window) : SDL_Rect{0, 0, 0, 0};
  media::fill_plain_around(
      window, window->clip_rect, board, panel,
      SDL_MapRGB(window->format, ground >> 16, (ground >> 8) & 0xFF, ground & 0xFF));
  media::blit(indicator.get(), window, indicator_at, indicator_at);
  board_shown = {};  // all of it
  grid->draw_on_ground(ground, window, board_at.x, board_at.y, &board_shown);
  media::blit(instructions_text.get(), window, width - instructions_text->w - 2 * text_offset,
              text_offset);
  draw_console(window);
}
}  // namespace

void draw_game(SDL_Surface* window) {
  if (media::canvas_shows(&painted_at, window)) {
    grid->update_picture();
    if (console_shown(window)) update_console(window);
    if (remade.other == painted_at.other) {
      // The board covers its rectangle: its rows that changed, painted alone,
      // leave the rest as it was.
      const bool moved = remade.board != painted_at.board;
      if (moved) {
        const SDL_Point at = board_origin(window);
        grid->draw_on_ground(ground, window, at.x, at.y, &board_shown);
      }
      painted_at = remade;
      media::canvas_drawn(&painted_at, window, moved);
      return;
    }
  }
  paint_game(window);
  painted_at = remade;
  media::canvas_drawn(&painted_at, window, true);
}

}  // namespace dev_mode
