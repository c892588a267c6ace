// The game scene: sprites, camera, overlay and the frame the loop runs.
#include "platformer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "controls.hpp"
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
level_info::Table level_facts;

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

// The level card: the level's number and name as it begins, and the beat of
// the door that led there.
media::Font card_font;  // its title
int card_level = 0;     // the level the card was made for
int card_frame = 0;     // game frames since that level began
media::Surface card;
SDL_Rect card_at{};
int card_alpha_drawn = 0;
std::optional<level_card::DoorBeat> beat;          // shown on the card
std::optional<level_card::DoorBeat> pending_beat;  // of the door just reached
std::int64_t attempt_frames = 0;                   // game frames since initialize

// The translucent backing behind the overlay's texts, so they read over
// whatever the level draws there.
constexpr int backing_pad = 3;
constexpr Uint8 backing_strength = 170;
void back(SDL_Surface* window, const SDL_Surface* text, int x, int y) {
  if (text == nullptr) return;
  media::wash(window,
              {x - backing_pad, y - backing_pad + 4, text->w + 2 * backing_pad,
               text->h + 2 * backing_pad - 8},
              255, 255, 255, backing_strength);
}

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

std::string level_name(int n) {
  const auto it = level_facts.find(n);
  return it == level_facts.end() ? std::string() : it->second.name;
}

// The card in the badge's colours: the title, the name under it, the door's
// beat at its foot.
media::Surface make_card() {
  constexpr SDL_Color gold{250, 226, 140, 255};
  constexpr SDL_Color pale{246, 246, 238, 255};
  constexpr SDL_Color dim{188, 196, 214, 255};
  constexpr int pad = 18;
  constexpr int rim = 3;
  std::vector<media::Surface> rows;
  rows.push_back(
      media::render_text(card_font.get(), level_card::title(card_level, last_level), gold));
  if (const std::string name = level_name(card_level); !name.empty()) {
    rows.push_back(media::render_text(font.get(), name, pale));
  }
  if (beat) rows.push_back(media::render_text(font.get(), level_card::beat_text(*beat), dim));
  int w = 0;
  int h = 0;
  for (const media::Surface& r : rows) {
    w = std::max(w, r->w);
    h += r->h;
  }
  media::Surface out = media::make_surface(w + 2 * pad, h + 2 * pad);
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 240, 178, 40, 255));
  const SDL_Rect face{rim, rim, out->w - 2 * rim, out->h - 2 * rim};
  SDL_FillRect(out.get(), &face, SDL_MapRGBA(out->format, 44, 47, 63, 255));
  int y = pad;
  for (const media::Surface& r : rows) {
    media::blit(r.get(), out.get(), (out->w - r->w) / 2, y);
    y += r->h;
  }
  return out;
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
  card_font = media::open_font("Arial Black", 46);
  first_line_width = widest_first_line();
  last_level = finish::last_level(level_folder_names());
  level_facts = level_info::read(location_helper::levels_dir());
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
  attempt_frames = 0;
  // A new level gets its card; a crash or a restart lets the one showing run on.
  if (level != card_level || !card) {
    card_level = level;
    card_frame = 0;
    beat = pending_beat && pending_beat->level == level - 1 ? pending_beat : std::nullopt;
    card = make_card();
  }
  pending_beat.reset();
  restart_ghost();

  media::Surface loaded = media::load_image(block_dir() / "mode_game.png");
  indicator = media::scale_by(loaded.get(), 3);
  media::prepare_fast_blit(indicator);
  badge_x = std::max(indicator_x + indicator->w, lines_x + first_line_width) + 12;
}

std::string update(SDL_Keycode key, int screen_width, const ParamMap& param) {
  // The player's keys, and a controller's D-pad, stick and A whatever they are.
  using media::action_held;
  using media::pad_holds;
  using settings::Action;
  const Keys keys{
      action_held(Action::GameLeft) || pad_holds(SDL_SCANCODE_LEFT),
      action_held(Action::GameRight) || pad_holds(SDL_SCANCODE_RIGHT),
      action_held(Action::GameJump) || pad_holds(SDL_SCANCODE_SPACE),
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
  ++attempt_frames;
  if (card_frame < level_card::hold_frames + level_card::fade_frames) ++card_frame;
  if (!player.alive) return "bsod";
  if (player.win) {
    const auto facts = level_facts.find(level);
    pending_beat = level_card::DoorBeat{level, coins.count(), coins.total(), attempt_frames,
                                        facts == level_facts.end() ? 0 : facts->second.par_frames};
    return "next";
  }
  if (key == SDLK_TAB) return "switch";
  if (key == SDLK_r) return "restart";
  return "";
}

std::vector<SDL_Scancode> held_scancodes(const Keys& keys) {
  std::vector<SDL_Scancode> held;
  if (keys.left) held.push_back(media::first_key(settings::Action::GameLeft));
  if (keys.right) held.push_back(media::first_key(settings::Action::GameRight));
  if (keys.jump) held.push_back(media::first_key(settings::Action::GameJump));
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
  const auto ground = [](SDL_Surface* on) {
    fill_background(on);
    grid.draw(on, camx);
  };
  if (const media::ScaledWindow* to = media::take_window(window, ground)) {
    draw_ground_scaled(grid, camx, window, *to);
  } else {
    ground(window);
  }
  draw_ghost(window);
  player.draw(window, camx);

  const std::array<std::string, overlay_line_count> lines = overlay_lines(player);
  std::array<SDL_Surface*, overlay_line_count> line_images{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    line_images[i] = overlay[i].of(lines[i], render_black);
  }
  const int instructions_x = window->w - instructions_text->w - 2 * text_offset;
  const std::string counter = coin_counter_text(coins);
  SDL_Surface* counter_image = counter.empty() ? nullptr : coin_counter.of(counter, render_black);
  const int counter_x = counter_image ? (window->w - counter_image->w) / 2 : 0;
  // The backings go under the indicator as well as the texts: its picture stays as it is.
  // One backing for the three lines, as wide as the widest.
  int lines_w = 0;
  int lines_h = 20 * (static_cast<int>(lines.size()) - 1);
  for (const SDL_Surface* image : line_images) lines_w = std::max(lines_w, image->w);
  lines_h += line_images.back()->h;
  media::wash(window,
              {lines_x - backing_pad, 30 - backing_pad + 4, lines_w + 2 * backing_pad,
               lines_h + 2 * backing_pad - 8},
              255, 255, 255, backing_strength);
  back(window, instructions_text.get(), instructions_x, text_offset);
  back(window, counter_image, counter_x, text_offset);

  media::blit(indicator.get(), window, indicator_x, 10);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    media::blit(line_images[i], window, lines_x, 30 + 20 * static_cast<int>(i));
  }
  media::blit(instructions_text.get(), window, instructions_x, text_offset);
  if (counter_image) media::blit(counter_image, window, counter_x, text_offset);
  if (!rules_text.empty()) {
    const SDL_Point at = rules_badge_position();
    media::blit(rules_badge.of(rules_text, make_badge), window, at.x, at.y);
  }

  card_alpha_drawn = card ? level_card::alpha(card_frame) : 0;
  card_at = {};
  if (card_alpha_drawn > 0) {
    card_at = {(window->w - card->w) / 2, 150, card->w, card->h};
    SDL_SetSurfaceAlphaMod(card.get(), static_cast<Uint8>(card_alpha_drawn));
    media::blit(card.get(), window, card_at.x, card_at.y);
  }
}

SDL_Rect level_card_rect() { return card_at; }
int level_card_alpha() { return card_alpha_drawn; }
const std::optional<level_card::DoorBeat>& door_beat() { return beat; }

SDL_Rect rules_badge_rect() {
  const SDL_Surface* badge = rules_text.empty() ? nullptr : rules_badge.showing(rules_text);
  if (badge == nullptr) return {};
  const SDL_Point at = rules_badge_position();
  return {at.x, at.y, badge->w, badge->h};
}

}  // namespace platformer
