// Tumbo's physics, and the rules of how the game shows him: the sprite he
// wears, where the camera looks, the overlay's words. Plain data, no SDL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platformer_level.hpp"
#include "types.hpp"

namespace platformer {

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

// The sound effects; `count` is none, but their number.
enum class Effect { walk, fall, death, jump, count };
constexpr std::size_t effect_count = static_cast<std::size_t>(Effect::count);
// The jump's own volume; the settings scene plays it to try the effects volume.
constexpr double jump_volume = 0.2;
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

// ---------------------------------------------------------------- how he looks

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
  Count,  // no sprite: the number of them
};
constexpr std::size_t sprite_count = static_cast<std::size_t>(Sprite::Count);
const char* sprite_file(Sprite s);
Sprite choose_sprite(const Player& p);

// The camera after one more frame: half-way to the target, clamped low then high.
std::int64_t next_camx(std::int64_t camx, std::int64_t player_x, int player_width,
                       std::int64_t level_width_px, int screen_width);

// The third overlay line's number: "0" for a whole zero, otherwise the
// shortest text that reads back as the same double, with a decimal point.
std::string y_vel_text(const Player& p);
// The overlay lines.
constexpr std::size_t overlay_line_count = 3;
std::array<std::string, overlay_line_count> overlay_lines(const Player& p);
// The rules badge: each parameter the physics reads that is not at its
// default, jump first, as "JUMP 2 · VEL 2"; empty under the defaults.
std::string rules_badge_text(const ParamMap& param);

}  // namespace platformer
