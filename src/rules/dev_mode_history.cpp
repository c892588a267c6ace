// Undo, redo and restore in developer mode: whole copies of the board and the
// avatar, taken before every key that changes them, rather than inverse moves.
#include "dev_mode_keys.hpp"

namespace dev_mode {

bool differs_in_play(const BoardState& a, const BoardState& b) {
  return a.cells != b.cells || a.x != b.x || a.y != b.y || a.select_dir != b.select_dir ||
         a.selected != b.selected;
}

void UndoHistory::push(const BoardState& before) {
  steps_.push_back(before);
  if (steps_.size() > limit) steps_.pop_front();
  undone_.clear();
}

bool UndoHistory::undo(Grid& grid, DevPlayer& player) {
  if (steps_.empty()) return false;
  undone_.push_back(save(grid, player));
  restore(steps_.back(), grid, player);
  steps_.pop_back();
  return true;
}

bool UndoHistory::redo(Grid& grid, DevPlayer& player) {
  if (undone_.empty()) return false;
  steps_.push_back(save(grid, player));
  restore(undone_.back(), grid, player);
  undone_.pop_back();
  return true;
}

void board_put(BoardMemory& memory, const BoardState& left, const BoardState& put) {
  if (differs_in_play(left, put)) memory.history.push(left);
  memory.untouched_put = true;
}

KeyResult play_key(DevPlayer& player, const GridProcessor& processor, BoardMemory& memory,
                   Keycode key) {
  KeyResult out;
  if (key == 0) {
    apply_key(player, processor, key);  // the facing timer only
    return out;
  }
  Grid& grid = *player.grid;
  const BoardState before = save(grid, player);
  const bool undo = key == keys::z || key == keys::backspace;
  const bool redo = key == keys::y;
  if (undo) {
    out.changed = memory.history.undo(grid, player);
  } else if (redo) {
    out.changed = memory.history.redo(grid, player);
    if (!out.changed) out.note = KeyNote::NothingToRedo;
  } else if (key == keys::r) {
    if (memory.last_tab) {
      restore(*memory.last_tab, grid, player);
      out.note = KeyNote::Restored;
    } else {
      out.note = KeyNote::NothingToRestore;
    }
  } else {
    out.word = apply_key(player, processor, key);
  }
  // Undo, redo and restore count as keys for the facing timer, as every key does.
  if (undo || redo || key == keys::r) player.tick_frame(true);

  const BoardState after = save(grid, player);
  if (!undo && !redo && differs_in_play(before, after)) {
    out.changed = true;
    memory.history.push(before);
  }
  if (out.changed) memory.untouched_put = false;
  // A look at a board the game put on must not lose the player's board of the last TAB.
  if (key == keys::tab && (!memory.untouched_put || !memory.last_tab)) memory.last_tab = after;
  return out;
}

}  // namespace dev_mode
