// Tumbo's physics: one frame of movement, collision and the sounds it causes.
#include <algorithm>
#include <cmath>

#include "platformer.hpp"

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
  const double V = param.number("vel", 1);
  const double J = param.number("jump", 1);

  if (keys.jump && on_ground) {
    sounds.push_back({Effect::jump, 0.2});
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

}  // namespace platformer
