// Tumbo's physics: one frame of movement, collision and the sounds it causes.
#include "platformer_player.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platformer {

std::int64_t to_pixels(double v) {
  if (std::isnan(v)) return 0;
  const double capped =
      std::clamp(std::trunc(v), -static_cast<double>(far_away), static_cast<double>(far_away));
  return static_cast<std::int64_t>(capped);
}

namespace {

std::int64_t capped_sum(std::int64_t a, std::int64_t b) {
  return std::clamp(a + b, -far_away, far_away);
}

// The cells, inclusive, whose extent overlaps [lo, hi) along one axis.
struct Span {
  std::int64_t first;
  std::int64_t last;
};
Span cells_over(std::int64_t lo, std::int64_t hi, int count) {
  return {std::max<std::int64_t>(0, floor_div(lo, block_size)),
          std::min<std::int64_t>(count - 1, floor_div(hi - 1, block_size))};
}

Rect cell_rect(std::int64_t c, std::int64_t r) {
  return {c * block_size, r * block_size, block_size, block_size};
}
Rect platform_strip(std::int64_t c, std::int64_t r) {
  return {c * block_size, r * block_size, block_size, 36};
}
Rect spike_strip(std::int64_t c, std::int64_t r) {
  return {c * block_size, r * block_size + 82, block_size, 36};
}

bool has_cells(const Grid* g) { return g != nullptr && g->width > 0 && g->height > 0; }

// The sweeps visit only the cells that either rectangle can touch, in
// row-major order. Cells outside that window can neither refuse nor stop nor
// trigger, so the outcome is that of visiting the whole grid, at a fraction
// of the cost.

bool refuses_step(const Grid* g, const Rect& moved) {
  if (!has_cells(g)) return false;
  // The left world edge is tested at every cell, so the first cell refuses.
  if (moved.x < 0) return true;
  const Span rows = cells_over(moved.y, moved.bottom(), g->height);
  const Span cols = cells_over(moved.x, moved.x + moved.w, g->width);
  for (std::int64_t r = rows.first; r <= rows.last; ++r) {
    for (std::int64_t c = cols.first; c <= cols.last; ++c) {
      const BlockType t = g->get_block(c, r);
      if (t == BlockType::GROUND && moved.collides(cell_rect(c, r))) return true;
      if (t == BlockType::PLATFORM && moved.collides(platform_strip(c, r))) return true;
    }
  }
  return false;
}

}  // namespace

void Player::update(const Keys& keys, const ParamMap& param, std::vector<SoundPlay>& sounds) {
  // Doubles: a large parameter times SPEED or JUMP would overflow an int.
  const double V = param.number(param_vel, 1);
  const double J = param.number(param_jump, 1);

  if (keys.jump && on_ground) {
    sounds.push_back({Effect::jump, jump_volume});
    y_vel = -(JUMP * J);
  }
  if (keys.left) {
    x_vel -= SPEED * V;
    move_counter += 1;
  }
  if (keys.right) {
    x_vel += SPEED * V;
    move_counter += 1;
  }
  y_vel += gravity * J;
  y_vel_whole = false;
  if (std::abs(x_vel) < 0.1) {
    x_vel = 0;
  } else {
    x_vel *= SLIDE;
  }

  // Horizontal: the step is taken whole or refused whole.
  const std::int64_t dx = to_pixels(x_vel);
  const Rect box = hitbox();
  x_updated_rect = {box.x + dx, box.y, box.w, box.h};
  if (refuses_step(grid, x_updated_rect)) {
    x_vel = 0;
  } else {
    x = capped_sum(x, dx);
  }

  // Vertical: spikes and the door are tested before the step, at the new x.
  const std::int64_t dy = to_pixels(y_vel);
  const Rect hb = hitbox();
  y_updated_rect = {hb.x, hb.y + dy, hb.w, hb.h};
  bool stopped = false;
  if (has_cells(grid)) {
    const Span rows = cells_over(std::min(hb.y, y_updated_rect.y),
                                 std::max(hb.bottom(), y_updated_rect.bottom()), grid->height);
    const Span cols = cells_over(hb.x, hb.x + hb.w, grid->width);
    for (std::int64_t r = rows.first; r <= rows.last && !stopped; ++r) {
      for (std::int64_t c = cols.first; c <= cols.last; ++c) {
        const BlockType t = grid->get_block(c, r);
        const Rect cell = cell_rect(c, r);
        if (t == BlockType::SPIKE && hb.collides(spike_strip(c, r))) {
          alive = false;
          sounds.push_back({Effect::death, 0.1});
        }
        if (t == BlockType::DOOR && hb.collides(cell)) win = true;
        const bool stops = (t == BlockType::GROUND && y_updated_rect.collides(cell)) ||
                           (y_vel > 0 && hb.bottom() <= cell.y && t == BlockType::PLATFORM &&
                            y_updated_rect.collides(platform_strip(c, r)));
        if (!stops) continue;
        if (hb.bottom() <= cell.y) {
          // Landing: snapped onto the cell. A ceiling hit leaves the player
          // where it was, short of the ceiling.
          on_ground = true;
          y_updated_rect.y = cell.y - y_updated_rect.h;
          y = y_updated_rect.y - 36;
        }
        y_vel = 0;
        y_vel_whole = true;
        if (on_ground && on_ground_counter < 150) on_ground_counter += 1;
        stopped = true;
        break;
      }
    }
  }
  if (!stopped) {
    y = capped_sum(y, dy);
    on_ground = false;
    on_ground_counter = 0;
  }

  if (y > VOID) {
    alive = false;
    sounds.push_back({Effect::death, 0.1});
  }

  if (y_vel == 0 && x_vel == 0) {
    afk_counter += 1;
    move_counter = 0;
    if (afk_counter == 180) afk_counter = 120;
  } else {
    afk_counter = 0;
  }

  if (move_counter >= 10 && on_ground) {
    sounds.push_back({Effect::walk, 0.1});
    move_counter = -10;
  }
  if (on_ground_counter == 1) sounds.push_back({Effect::fall, 0.1});
}

// ---------------------------------------------------------------- how he looks

const char* sprite_file(Sprite s) {
  static constexpr auto files = std::to_array<const char*>(
      {"Tumbo.png", "tumbo_idle1.png", "tumbo_idle2.png", "tumbo_right.png", "tumbo_left.png",
       "tumbo_long.png", "tumbo_right_long.png", "tumbo_left_long.png", "tumbo_fall.png",
       "tumbo_right_fall.png", "tumbo_left_fall.png", "tumbo_short.png"});
  static_assert(files.size() == sprite_count, "one file a sprite");
  return files[static_cast<std::size_t>(s)];
}

Sprite choose_sprite(const Player& p) {
  if (!p.on_ground) {
    if (p.y_vel < 0 && p.x_vel > 5) return Sprite::Jump_Right;
    if (p.y_vel < 0 && p.x_vel < -5) return Sprite::Jump_Left;
    if (p.y_vel < 0) return Sprite::Jump;
    if (p.x_vel > 5) return Sprite::Fall_Right;
    if (p.x_vel < -5) return Sprite::Fall_Left;
    return Sprite::Fall;
  }
  if (p.on_ground_counter < 10 && -5 < p.x_vel && p.x_vel < 5) return Sprite::Land;
  if (p.x_vel > 5) return Sprite::Right;
  if (p.x_vel < -5) return Sprite::Left;
  if (p.afk_counter >= 120 && (p.afk_counter / 30) % 2 == 1) return Sprite::Idle1;
  if (p.afk_counter >= 120) return Sprite::Idle2;
  return Sprite::Base;
}

std::int64_t next_camx(std::int64_t old_camx, std::int64_t player_x, int player_width,
                       std::int64_t level_width_px, int screen_width) {
  double m =
      (static_cast<double>(old_camx) + static_cast<double>(player_x) - 3.0 * player_width) / 2.0;
  m = std::max(0.0, m);
  // The high bound comes last and wins: a narrow level sits flush right.
  m = std::min(m, static_cast<double>(level_width_px - screen_width));
  return to_pixels(m);
}

std::string y_vel_text(const Player& p) {
  if (p.y_vel_whole) return "0";
  const double v = p.y_vel;
  char buffer[64];
  const double a = std::abs(v);
  const bool exponent = std::isfinite(v) && a != 0 && (a < 1e-4 || a >= 1e16);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, v,
                    exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  if (std::isfinite(v) && !exponent && text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::array<std::string, overlay_line_count> overlay_lines(const Player& p) {
  return {"1: " + std::to_string(p.afk_counter),
          std::string("2: ") + (p.on_ground ? "True" : "False"), "3: " + y_vel_text(p)};
}

std::string rules_badge_text(const ParamMap& param) {
  std::string text;
  for (const auto& [key, label] : {std::pair{param_jump, "JUMP"}, std::pair{param_vel, "VEL"}}) {
    const int value = param.number(key, 1);
    if (value == 1) continue;
    if (!text.empty()) text += " \xC2\xB7 ";  // a middle dot
    text += std::string(label) + " " + std::to_string(value);
  }
  return text;
}

}  // namespace platformer
