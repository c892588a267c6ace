// The game scene: sprites, camera, overlay and the frame the loop runs.
#include "platformer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "finish_rules.hpp"
#include "location_helper.hpp"

namespace platformer {
namespace fs = std::filesystem;

int level = 1;
int last_level = 0;
Grid grid;
Player player;
std::int64_t camx = 0;
PlayerImages player_images;

media::Font font;
// Held for the program's lifetime; freeing a chunk after the mixer has closed
// only releases its memory.
std::array<media::Sound, effect_count> sound_effects;
media::Sound coin_sound;
Coins coins;
media::Surface instructions_text;
media::Surface indicator;

namespace {

constexpr int text_offset = 20;
constexpr int indicator_x = 10;
constexpr int lines_x = 10;  // the three status lines
constexpr SDL_Color black{0, 0, 0, 255};
constexpr double coin_volume = 0.2;

std::vector<SoundPlay> frame_sounds;

// The overlay's texts change rarely, so each is drawn again only on a change.
std::array<media::TextPicture, overlay_line_count> overlay;
media::TextPicture coin_counter;
media::TextPicture rules_badge;  // its picture is the whole badge, box and text
std::string rules_text;          // the badge's text for the rules of the last update

fs::path block_dir() {
  return location_helper::project_root() / "Textures" / "Adventure" / "blocks";
}
fs::path char_dir() {
  return location_helper::project_root() / "Textures" / "Adventure" / "characters";
}
fs::path effect_dir() { return location_helper::project_root() / "Music" / "SoudEffects"; }

// The badge stands right of the mode indicator, beyond the first status
// line's longest text and above the second line, so it never covers them.
int badge_x = 0;
int first_line_width = 0;  // of the first status line's longest text, measured at load
SDL_Point rules_badge_position() { return {badge_x, 6}; }

int widest_first_line() {
  int widest = 0;
  for (int afk = 0; afk < 180; ++afk) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font.get(), ("1: " + std::to_string(afk)).c_str(), &w, &h);
    widest = std::max(widest, w);
  }
  return widest;
}

media::Surface render_black(const std::string& text) {
  return media::render_text(font.get(), text, black);
}

media::Surface make_badge(const std::string& text) {
  constexpr SDL_Color words_colour{250, 226, 140, 255};
  constexpr int pad_x = 10;
  constexpr int pad_y = 1;
  constexpr int rim = 2;
  media::Surface words = media::render_text(font.get(), text, words_colour);
  media::Surface badge = media::make_surface(words->w + 2 * pad_x, words->h + 2 * pad_y);
  SDL_FillRect(badge.get(), nullptr, SDL_MapRGBA(badge->format, 240, 178, 40, 255));
  const SDL_Rect face{rim, rim, badge->w - 2 * rim, badge->h - 2 * rim};
  SDL_FillRect(badge.get(), &face, SDL_MapRGBA(badge->format, 44, 47, 63, 255));
  media::blit(words.get(), badge.get(), pad_x, pad_y);
  media::prepare_fast_blit(badge);
  return badge;
}

}  // namespace

// ---------------------------------------------------------------- sprites

void Player::draw(SDL_Surface* win, std::int64_t offsetx) const {
  SDL_Surface* sprite = player_images[choose_sprite(*this)];
  const std::int64_t px = x - offsetx;
  if (sprite == nullptr || !on_window(win, px, y)) return;
  media::blit(sprite, win, static_cast<int>(px), static_cast<int>(y));
}

// ---------------------------------------------------------------- camera, overlay

// ---------------------------------------------------------------- scene

void load() {
  media::start_display();
  media::start_audio();
  media::start_font();
  for (std::size_t i = 0; i < sprite_count; ++i) {
    player_images.images[i] = media::load_scaled(char_dir() / sprite_file(static_cast<Sprite>(i)),
                                                 block_size, block_size);
  }
  for (std::size_t i = 0; i < tile_count; ++i) {
    block_images.images[i] =
        media::load_scaled(block_dir() / tile_file(static_cast<Tile>(i)), block_size, block_size);
  }
  static constexpr auto effect_files =
      std::to_array<const char*>({"walk.wav", "fall.wav", "death.wav", "jump.wav"});
  static_assert(effect_files.size() == effect_count, "one file an effect");
  for (std::size_t i = 0; i < effect_files.size(); ++i) {
    sound_effects[i] = media::load_sound(effect_dir() / effect_files[i]);
  }
  coin_sound = media::load_sound(effect_dir() / "coin.wav");
  font = media::open_font("Arial Black", 24);
  first_line_width = widest_first_line();
  last_level = finish::last_level(level_folder_names());
}

void initialize(int, int) {
  for (media::Surface& image : player_images.images) {
    image = media::convert_display(image.get());
    media::prepare_fast_blit(image);
  }
  for (media::Surface& image : block_images.images) image = media::convert_display(image.get());

  instructions_text = media::render_text(font.get(), "Press TAB to change MODE", black);
  media::prepare_fast_blit(instructions_text);

  grid = Grid(100, 7);
  load_level(level, grid);
  player = Player();
  player.grid = &grid;
  coins = Coins(grid);
  restart_ghost();

  media::Surface loaded = media::load_image(block_dir() / "mode_game.png");
  indicator = media::scale_by(loaded.get(), 3);
  media::prepare_fast_blit(indicator);
  badge_x = std::max(indicator_x + indicator->w, lines_x + first_line_width) + 12;
}

std::string update(SDL_Keycode key, int screen_width, const ParamMap& param) {
  using media::key_held;
  const Keys keys{
      key_held(SDL_SCANCODE_A) || key_held(SDL_SCANCODE_LEFT),
      key_held(SDL_SCANCODE_D) || key_held(SDL_SCANCODE_RIGHT),
      key_held(SDL_SCANCODE_W) || key_held(SDL_SCANCODE_UP) || key_held(SDL_SCANCODE_SPACE),
  };
  frame_sounds.clear();
  player.update(keys, param, frame_sounds);
  for (const SoundPlay& s : frame_sounds) {
    media::play_sound(sound_effects[static_cast<std::size_t>(s.effect)].get(), s.volume);
  }
  rules_text = rules_badge_text(param);
  for (const auto& [x, y] : coins.collect(player.hitbox())) {
    grid.bake_cell(x, y, layers_without_coin(grid, x, y));
    media::play_sound(coin_sound.get(), coin_volume);
  }
  step_ghost();
  toggle_ghost(key);
  camx =
      next_camx(camx, player.x, player.width, std::int64_t{grid.width} * block_size, screen_width);
  if (!player.alive) return "bsod";
  if (player.win) return "next";
  if (key == SDLK_TAB) return "switch";
  if (key == SDLK_r) return "restart";
  return "";
}

std::vector<SDL_Scancode> held_scancodes(const Keys& keys) {
  std::vector<SDL_Scancode> held;
  if (keys.left) held.push_back(SDL_SCANCODE_A);
  if (keys.right) held.push_back(SDL_SCANCODE_D);
  if (keys.jump) held.push_back(SDL_SCANCODE_W);
  return held;
}

namespace {

// The white background. Where opaque cells will cover the window it is
// skipped: those pixels come out the same, at a fraction of the cost.
void fill_background(SDL_Surface* win) {
  SDL_Rect covered{0, 0, 0, 0};
  if (grid.all_opaque) {
    const auto left = static_cast<int>(std::clamp<std::int64_t>(-camx, 0, win->w));
    const auto right = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{grid.width} * block_size - camx, 0, win->w));
    covered = {left, 0, right - left, std::min(win->h, grid.height * block_size)};
  }
  media::fill_outside(win, covered, 255, 255, 255);
}

}  // namespace

void draw(SDL_Surface* window) {
  fill_background(window);
  grid.draw(window, camx);
  draw_ghost(window);
  player.draw(window, camx);
  media::blit(indicator.get(), window, indicator_x, 10);
  const std::array<std::string, overlay_line_count> lines = overlay_lines(player);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    media::blit(overlay[i].of(lines[i], render_black), window, lines_x,
                30 + 20 * static_cast<int>(i));
  }
  media::blit(instructions_text.get(), window, window->w - instructions_text->w - 2 * text_offset,
              text_offset);

  const std::string counter = coin_counter_text(coins);
  if (!counter.empty()) {
    SDL_Surface* image = coin_counter.of(counter, render_black);
    media::blit(image, window, (window->w - image->w) / 2, text_offset);
  }
  if (!rules_text.empty()) {
    const SDL_Point at = rules_badge_position();
    media::blit(rules_badge.of(rules_text, make_badge), window, at.x, at.y);
  }
}

SDL_Rect rules_badge_rect() {
  const SDL_Surface* badge = rules_text.empty() ? nullptr : rules_badge.showing(rules_text);
  if (badge == nullptr) return {};
  const SDL_Point at = rules_badge_position();
  return {at.x, at.y, badge->w, badge->h};
}

}  // namespace platformer
