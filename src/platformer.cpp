// The game scene: sprites, camera, overlay and the frame the loop runs.
#include "platformer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "location_helper.hpp"

namespace platformer {
namespace fs = std::filesystem;

int level = 1;
Grid grid;
Player player;
std::int64_t camx = 0;
PlayerImages player_images;

media::Font font;
// Held for the program's lifetime; freeing a chunk after the mixer has closed
// only releases its memory.
std::array<media::Sound, 4> sound_effects;
media::Surface instructions_text;
media::Surface indicator;

namespace {

constexpr int text_offset = 20;
constexpr SDL_Color black{0, 0, 0, 255};

std::vector<SoundPlay> frame_sounds;

// The overlay lines change rarely; a line is rendered again only when its
// text has changed, which draws the same pixels.
struct RenderedLine {
  std::string text;
  media::Surface image;
};
std::array<RenderedLine, 3> overlay;

fs::path block_dir() {
  return location_helper::project_root() / "Textures" / "Adventure" / "blocks";
}
fs::path char_dir() {
  return location_helper::project_root() / "Textures" / "Adventure" / "characters";
}
fs::path effect_dir() { return location_helper::project_root() / "Music" / "SoudEffects"; }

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
  static constexpr std::array<const char*, 4> effect_files = {"walk.wav", "fall.wav", "death.wav",
                                                              "jump.wav"};
  for (std::size_t i = 0; i < effect_files.size(); ++i) {
    sound_effects[i] = media::load_sound(effect_dir() / effect_files[i]);
  }
  font = media::open_font("Arial Black", 24);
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

  media::Surface loaded = media::load_image(block_dir() / "mode_game.png");
  indicator = media::scale_by(loaded.get(), 3);
  media::prepare_fast_blit(indicator);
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
  camx =
      next_camx(camx, player.x, player.width, std::int64_t{grid.width} * block_size, screen_width);
  if (!player.alive) return "bsod";
  if (player.win) return "next";
  if (key == SDLK_TAB) return "switch";
  return "";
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
  player.draw(window, camx);
  media::blit(indicator.get(), window, 10, 10);
  const std::array<std::string, 3> lines = overlay_lines(player);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    RenderedLine& line = overlay[i];
    if (!line.image || line.text != lines[i]) {
      line.text = lines[i];
      line.image = media::render_text(font.get(), line.text, black);
    }
    media::blit(line.image.get(), window, 10, 30 + 20 * static_cast<int>(i));
  }
  media::blit(instructions_text.get(), window, window->w - instructions_text->w - 2 * text_offset,
              text_offset);
}

}  // namespace platformer
