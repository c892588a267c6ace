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
std::uint64_t ground_made = 0;                     // counts the changes of the level's pictures

// The translucent backing behind the overlay's texts, so they read over
// whatever the level draws there.
constexpr int backing_pad = 3;
constexpr Uint8 backing_strength = 170;
SDL_Rect backing_of(const SDL_Surface* text, int x, int y) {
  return {x - backing_pad, y - backing_pad + 4, text->w + 2 * backing_pad,
          text->h + 2 * backing_pad - 8};
}
void back(SDL_Surface* window, const SDL_Surface* text, int x, int y) {
  if (text == nullptr) return;
  media::wash(window, backing_of(text, x, y), 255, 255, 255, backing_strength);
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

SDL_Rect sprite_rect(const SDL_Surface* win, const SDL_Surface* sprite, const Player& p,
                     std::int64_t offsetx) {
  const std::int64_t px = p.x - offsetx;
  if (sprite == nullptr || !on_window(win, px, p.y)) return {};
  return {static_cast<int>(px), static_cast<int>(p.y), sprite->w, sprite->h};
}

void Player::draw(SDL_Surface* win, std::int64_t offsetx) const {
  SDL_Surface* sprite = player_images[choose_sprite(*this)];
  const SDL_Rect at = sprite_rect(win, sprite, *this, offsetx);
  if (!SDL_RectEmpty(&at)) media::blit(sprite, win, at.x, at.y);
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
  ++ground_made;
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
    ++ground_made;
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

// What a frame shows over its level, piece by piece: where each piece stands
// and what it shows. A frame over the level as the last one left it paints
// again only where a piece moved or changed; the rest of the picture stays.
enum Piece { kGhost, kPlayer, kLines, kCounter, kBadge, kCard, kPieceCount };
struct Shown {
  SDL_Rect at{};
  std::string what;
};
struct Frame {
  std::int64_t camx = 0;
  std::uint64_t ground = 0;  // ground_made when it was drawn
  bool taken = false;        // its level went straight into a scaled window
  std::array<Shown, kPieceCount> pieces;
};
Frame shown;  // the last frame drawn on the loop's canvas

bool same(const Shown& a, const Shown& b) {
  return SDL_RectEquals(&a.at, &b.at) && a.what == b.what;
}

// Everything of a frame that lies over the level, laid out once, and drawn
// whole or within an area.
struct Over {
  std::array<SDL_Surface*, overlay_line_count> lines{};
  SDL_Rect lines_backing{};
  int instructions_x = 0;
  SDL_Surface* counter = nullptr;
  int counter_x = 0;
  SDL_Surface* badge = nullptr;
  Frame frame;
};

SDL_Rect with(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both{};
  SDL_UnionRect(&a, &b, &both);
  return both;
}

Over lay_out(SDL_Surface* window, bool taken) {
  Over o;
  o.frame.camx = camx;
  o.frame.ground = ground_made;
  o.frame.taken = taken;
  auto& pieces = o.frame.pieces;
  pieces[kGhost].at = ghost_rect(window);
  pieces[kGhost].what = std::to_string(static_cast<int>(choose_sprite(ghost_body())));
  const Sprite sprite = choose_sprite(player);
  pieces[kPlayer].at = sprite_rect(window, player_images[sprite], player, camx);
  pieces[kPlayer].what = std::to_string(static_cast<int>(sprite));

  const std::array<std::string, overlay_line_count> texts = overlay_lines(player);
  // One backing for the three lines, as wide as the widest.
  int lines_w = 0;
  int lines_h = 20 * (static_cast<int>(texts.size()) - 1);
  SDL_Rect lines_at{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    o.lines[i] = overlay[i].of(texts[i], render_black);
    lines_w = std::max(lines_w, o.lines[i]->w);
    lines_at =
        with(lines_at, {lines_x, 30 + 20 * static_cast<int>(i), o.lines[i]->w, o.lines[i]->h});
    pieces[kLines].what += texts[i] + '\n';
  }
  lines_h += o.lines.back()->h;
  o.lines_backing = {lines_x - backing_pad, 30 - backing_pad + 4, lines_w + 2 * backing_pad,
                     lines_h + 2 * backing_pad - 8};
  pieces[kLines].at = with(lines_at, o.lines_backing);

  o.instructions_x = window->w - instructions_text->w - 2 * text_offset;
  pieces[kCounter].what = coin_counter_text(coins);
  if (!pieces[kCounter].what.empty()) {
    o.counter = coin_counter.of(pieces[kCounter].what, render_black);
    o.counter_x = (window->w - o.counter->w) / 2;
    pieces[kCounter].at = with(backing_of(o.counter, o.counter_x, text_offset),
                               {o.counter_x, text_offset, o.counter->w, o.counter->h});
  }
  if (!rules_text.empty()) {
    o.badge = rules_badge.of(rules_text, make_badge);
    const SDL_Point at = rules_badge_position();
    pieces[kBadge] = {{at.x, at.y, o.badge->w, o.badge->h}, rules_text};
  }

  card_alpha_drawn = card ? level_card::alpha(card_frame) : 0;
  card_at = {};
  if (card_alpha_drawn > 0) {
    card_at = {(window->w - card->w) / 2, 150, card->w, card->h};
    pieces[kCard] = {card_at, std::to_string(card_alpha_drawn)};
  }
  return o;
}

void draw_over(SDL_Surface* window, const Over& o) {
  draw_ghost(window);
  player.draw(window, camx);
  // The backings go under the indicator as well as the texts: its picture stays as it is.
  media::wash(window, o.lines_backing, 255, 255, 255, backing_strength);
  back(window, instructions_text.get(), o.instructions_x, text_offset);
  back(window, o.counter, o.counter_x, text_offset);

  media::blit(indicator.get(), window, indicator_x, 10);
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    media::blit(o.lines[i], window, lines_x, 30 + 20 * static_cast<int>(i));
  }
  media::blit(instructions_text.get(), window, o.instructions_x, text_offset);
  if (o.counter) media::blit(o.counter, window, o.counter_x, text_offset);
  if (o.badge) {
    const SDL_Point at = rules_badge_position();
    media::blit(o.badge, window, at.x, at.y);
  }
  if (card_alpha_drawn > 0) {
    SDL_SetSurfaceAlphaMod(card.get(), static_cast<Uint8>(card_alpha_drawn));
    media::blit(card.get(), window, card_at.x, card_at.y);
  }
}

// The areas where `now` differs from `was`, widened to the squares a scaled
// window is given in, and joined where they meet: an area painted twice
// would have the ground of a scaled window laid under it only once.
std::vector<SDL_Rect> changed_areas(const Frame& was, const Frame& now, const SDL_Surface* window) {
  constexpr int square = 32;
  std::vector<SDL_Rect> areas;
  const SDL_Rect whole{0, 0, window->w, window->h};
  for (std::size_t i = 0; i < now.pieces.size(); ++i) {
    if (same(was.pieces[i], now.pieces[i])) continue;
    const SDL_Rect both = with(was.pieces[i].at, now.pieces[i].at);
    const int x0 = std::max(0, both.x) / square * square;
    const int y0 = std::max(0, both.y) / square * square;
    const int x1 = (both.x + both.w + square - 1) / square * square;
    const int y1 = (both.y + both.h + square - 1) / square * square;
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    if (!SDL_IntersectRect(&area, &whole, &area)) continue;
    areas.push_back(area);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
        if (!SDL_HasIntersection(&areas[i], &areas[j])) continue;
        areas[i] = with(areas[i], areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  return areas;
}

}  // namespace

void draw(SDL_Surface* window) {
  const auto ground = [](SDL_Surface* on) {
    fill_background(on);
    grid.draw(on, camx);
  };
  const media::ScaledWindow* to = media::take_window(window, ground);
  const Over over = lay_out(window, to != nullptr);
  const Frame& now = over.frame;
  const bool kept = media::canvas_shows(&shown, window) && shown.camx == now.camx &&
                    shown.ground == now.ground && shown.taken == now.taken &&
                    (to == nullptr || to->kept);
  bool changed = true;
  if (kept) {
    const std::vector<SDL_Rect> areas = changed_areas(shown, now, window);
    for (const SDL_Rect& area : areas) {
      media::paint_within(window, area, [&](SDL_Surface* on) {
        // A scaled window keeps its level; the canvas gets it under the area.
        if (to != nullptr) {
          media::note_drawing(on, area);
        } else {
          ground(on);
        }
        draw_over(on, over);
      });
    }
    changed = !areas.empty();
  } else {
    if (to != nullptr) {
      draw_ground_scaled(grid, camx, window, *to);
    } else {
      ground(window);
    }
    draw_over(window, over);
  }
  if (media::is_loop_canvas(window)) shown = now;
  media::canvas_drawn(&shown, window, changed);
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
