// The avatar's rules: walking, pushing, pulling, carrying, selecting and the
// facing timer. Counted in cells; no images are touched here.
#include <array>
#include <utility>

#include "dev_mode_board.hpp"

namespace dev_mode {

namespace {
constexpr int idle_after = 10;  // key-less frames that still show the walking image
}

Offset offset_of(PlayerDir d) {
  switch (d) {
    case PlayerDir::Right:
      return {1, 0};
    case PlayerDir::Left:
      return {-1, 0};
    case PlayerDir::Up:
      return {0, -1};
    case PlayerDir::Down:
      return {0, 1};
    case PlayerDir::Idle:
      break;
  }
  return {0, 0};
}

const char* avatar_file(PlayerDir d) {
  static constexpr std::array<const char*, facing_count> files{
#define TUMBO_DEV_FILE(name, file) file,
      TUMBO_DEV_FACINGS(TUMBO_DEV_FILE)
#undef TUMBO_DEV_FILE
  };
  return files[static_cast<std::size_t>(d)];
}

DevPlayer::DevPlayer(int x_, int y_, WithoutImages) : x(x_), y(y_) {}

BlockType DevPlayer::grid_block(int dx, int dy) const {
  if (grid == nullptr) return BlockType::No;
  const int gx = x + dx;
  const int gy = y + dy;
  if (!grid->on_board(gx, gy)) return BlockType::No;
  const Block& b = grid->at(gx, gy);
  return b.locked ? BlockType::No : b.type;
}

void DevPlayer::swap_grid_block(int x1, int y1, int x2, int y2) {
  std::swap(grid->at(x1, y1), grid->at(x2, y2));
}

Offset DevPlayer::selected_rel_pos(int dx, int dy, bool add_self) const {
  const Offset step = offset_of(select_dir);
  Offset out{dx + step.dx, dy + step.dy};
  if (add_self) {
    out.dx += x;
    out.dy += y;
  }
  return out;
}

bool DevPlayer::movable(PlayerDir d) const {
  const Offset o = offset_of(d);
  const BlockType b = grid_block(o.dx, o.dy);
  return b != BlockType::Empty && b != BlockType::No;
}

void DevPlayer::move(PlayerDir d) {
  if (d == PlayerDir::Idle || grid == nullptr) return;
  const Offset o = offset_of(d);
  const BlockType ahead = grid_block(o.dx, o.dy);

  if (selected && select_dir != d) {
    // Carrying: the selected block moves with the avatar, on the same side.
    // When pulling, the cell beyond the selection is the avatar's own.
    const Offset beyond = selected_rel_pos(o.dx, o.dy);
    if (ahead == BlockType::Empty && grid_block(beyond.dx, beyond.dy) == BlockType::Empty) {
      const Offset from = selected_rel_pos(0, 0, true);
      const Offset to = selected_rel_pos(o.dx, o.dy, true);
      swap_grid_block(from.dx, from.dy, to.dx, to.dy);
      x += o.dx;
      y += o.dy;
    }
    return;
  }

  if (ahead == BlockType::Empty) {
    x += o.dx;
    y += o.dy;
  } else if (ahead != BlockType::No && grid_block(2 * o.dx, 2 * o.dy) == BlockType::Empty) {
    x += o.dx;
    y += o.dy;
    swap_grid_block(x, y, x + o.dx, y + o.dy);
  }
  // Even a blocked step turns the avatar.
  direction = d;
  select_dir = d;
}

void DevPlayer::arrow_select(PlayerDir d) {
  if (d == PlayerDir::Idle || !movable(d)) return;
  selected = !selected;
  select_dir = d;
}

void DevPlayer::space_select() {
  static constexpr PlayerDir clockwise[] = {PlayerDir::Up, PlayerDir::Right, PlayerDir::Down,
                                            PlayerDir::Left};
  int start = 0;
  for (int i = 0; i < 4; ++i) {
    if (clockwise[i] == select_dir) start = i;
  }
  for (int i = 0; i < 4; ++i) {
    const PlayerDir d = clockwise[(start + i) % 4];
    if (movable(d)) {
      selected = !selected;
      select_dir = d;
      return;
    }
  }
}

void DevPlayer::tick_frame(bool had_key) {
  if (had_key) {
    tick = 0;
  } else if (direction != PlayerDir::Idle) {
    ++tick;
    if (tick > idle_after) {
      tick = 0;
      direction = PlayerDir::Idle;
    }
  }
}

}  // namespace dev_mode
