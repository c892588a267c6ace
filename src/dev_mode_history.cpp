// Undo and restore in developer mode: whole copies of the board and the
// avatar, taken before every key that changes them, rather than inverse moves.
#include <stdexcept>
#include <utility>

#include "dev_mode_rules.hpp"

namespace dev_mode {

BoardSnapshot BoardSnapshot::of(const DevPlayer& player) {
  BoardSnapshot s;
  if (player.grid != nullptr) {
    const Grid& g = *player.grid;
    s.width = g.width;
    s.height = g.height;
    s.cells.reserve(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (const auto& row : g.grid) s.cells.insert(s.cells.end(), row.begin(), row.end());
  }
  s.x = player.x;
  s.y = player.y;
  s.direction = player.direction;
  s.select_dir = player.select_dir;
  s.selected = player.selected;
  return s;
}

void BoardSnapshot::restore(DevPlayer& player) const {
  Grid* g = player.grid;
  if (g == nullptr || g->width != width || g->height != height) {
    throw std::invalid_argument("a board snapshot only fits a board of its own size");
  }
  auto cell = cells.begin();
  for (auto& row : g->grid) {
    for (Block& b : row) b = *cell++;
  }
  player.x = x;
  player.y = y;
  player.direction = direction;
  player.select_dir = select_dir;
  player.selected = selected;
  player.tick = 0;
}

bool BoardSnapshot::differs_in_play(const BoardSnapshot& other) const {
  return cells != other.cells || x != other.x || y != other.y || select_dir != other.select_dir ||
         selected != other.selected;
}

void UndoHistory::push(BoardSnapshot before) {
  steps_.push_back(std::move(before));
  if (steps_.size() > limit) steps_.pop_front();
}

bool UndoHistory::undo(DevPlayer& player) {
  if (steps_.empty()) return false;
  steps_.back().restore(player);
  steps_.pop_back();
  return true;
}

KeyResult play_key(DevPlayer& player, const GridProcessor& processor, BoardMemory& memory,
                   Keycode key) {
  KeyResult out;
  if (key == 0) {
    apply_key(player, processor, key);  // the facing timer only
    return out;
  }
  const BoardSnapshot before = BoardSnapshot::of(player);
  if (key == keys::z || key == keys::backspace) {
    out.changed = memory.history.undo(player);
  } else if (key == keys::r) {
    if (memory.last_tab) {
      memory.last_tab->restore(player);
      out.note = KeyNote::Restored;
    } else {
      out.note = KeyNote::NothingToRestore;
    }
  } else {
    out.word = apply_key(player, processor, key);
  }
  // Undo and restore count as keys for the facing timer, as every key does.
  if (key == keys::z || key == keys::backspace || key == keys::r) player.tick_frame(true);

  BoardSnapshot after = BoardSnapshot::of(player);
  const bool undone = key == keys::z || key == keys::backspace;
  if (!undone && after.differs_in_play(before)) {
    out.changed = true;
    memory.history.push(before);
  }
  if (key == keys::tab) memory.last_tab = std::move(after);
  return out;
}

}  // namespace dev_mode
