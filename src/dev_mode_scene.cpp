// The developer scene: the starting puzzle, the key bindings and the picture.
#include "dev_mode.hpp"

namespace dev_mode {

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

void load() {}

void initialize(int, int) {
  font = media::open_font("Arial Black", 24);
  instructions_text =
      media::render_text(font.get(), "Press TAB to change MODE", instructions_colour);
  auto new_player = std::make_unique<DevPlayer>(start_x, start_y);
  auto new_grid = std::make_unique<Grid>(grid_size.first, grid_size.second, new_player.get());
  new_player->grid = new_grid.get();
  place_starting_puzzle(*new_grid);
  player = std::move(new_player);
  grid = std::move(new_grid);
  processor = GridProcessor(grid.get());
  media::Surface mode = media::load_image(dev_folder() / "blocks" / "mode_dev.png");
  indicator = media::scale_by(mode.get(), indicator_scale);
}

std::string update(SDL_Keycode key) {
  if (player == nullptr) return key == SDLK_TAB ? "switch" : "";
  return apply_key(*player, processor, key);
}

void draw_game(SDL_Surface* window) {
  const int width = window->w;
  const int board_x = width * 5 / 100;
  const int board_y = indicator->h + board_gap;
  // The background is painted around the board here and under it in the
  // board's own pass; the indicator ends above the board, so the order holds.
  const SDL_Rect board{board_x, board_y, grid->width * block_size, grid->height * block_size};
  media::fill_outside(window, board, 44, 47, 63);
  media::blit(indicator.get(), window, indicator_at, indicator_at);
  grid->draw_on_ground(0x2C2F3F, window, board_x, board_y);
  media::blit(instructions_text.get(), window, width - instructions_text->w - 2 * text_offset,
              text_offset);
}

}  // namespace dev_mode
