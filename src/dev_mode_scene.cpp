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

SDL_Keycode key_from_letter(char letter) {
  switch (letter) {
    case 'W':
      return SDLK_w;
    case 'A':
      return SDLK_a;
    case 'S':
      return SDLK_s;
    case 'D':
      return SDLK_d;
    case '^':
      return SDLK_UP;
    case 'v':
      return SDLK_DOWN;
    case '<':
      return SDLK_LEFT;
    case '>':
      return SDLK_RIGHT;
    case '_':
      return SDLK_SPACE;
    case 'E':
      return SDLK_e;
    case 'T':
      return SDLK_TAB;
    default:
      return 0;
  }
}

std::string apply_key(DevPlayer& p, const GridProcessor& evaluator, SDL_Keycode key) {
  switch (key) {
    case SDLK_w:
      p.move(PlayerDir::Up);
      break;
    case SDLK_s:
      p.move(PlayerDir::Down);
      break;
    case SDLK_d:
      p.move(PlayerDir::Right);
      break;
    case SDLK_a:
      p.move(PlayerDir::Left);
      break;
    case SDLK_e:
      evaluator.eval_grid();  // the trace only
      break;
    case SDLK_UP:
      p.arrow_select(PlayerDir::Up);
      break;
    case SDLK_DOWN:
      p.arrow_select(PlayerDir::Down);
      break;
    case SDLK_RIGHT:
      p.arrow_select(PlayerDir::Right);
      break;
    case SDLK_LEFT:
      p.arrow_select(PlayerDir::Left);
      break;
    case SDLK_SPACE:
      p.space_select();
      break;
    default:  // no key, TAB and keys without a binding
      break;
  }
  p.tick_frame(key != 0);
  return key == SDLK_TAB ? "switch" : "";
}

std::string update(SDL_Keycode key) {
  if (player == nullptr) return key == SDLK_TAB ? "switch" : "";
  return apply_key(*player, processor, key);
}

void draw_game(SDL_Surface* window) {
  media::fill(window, 44, 47, 63);
  const int width = window->w;
  media::blit(indicator.get(), window, indicator_at, indicator_at);
  grid->draw(window, width * 5 / 100, indicator->h + board_gap);
  media::blit(instructions_text.get(), window, width - instructions_text->w - 2 * text_offset,
              text_offset);
}

}  // namespace dev_mode
