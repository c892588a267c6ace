// Developer mode's key table: one frame of keys on the board, with undo and
// restore.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dev_mode_board.hpp"
#include "dev_mode_eval.hpp"
#include "types.hpp"

namespace dev_mode {

// --- The key table. ---

// One frame of the scene's key table and the facing timer: the avatar's step
// or selection, or an evaluation on E. Returns "switch" on TAB.
std::string apply_key(DevPlayer& player, const GridProcessor& processor, Keycode key);

// The one-letter notation in which tools print key sequences and tests replay
// them: W A S D walk, ^ v < > are the arrows, _ is SPACE, E evaluates, T is TAB,
// Z undoes, Y redoes, R restores. Any other letter gives 0, no key.
Keycode key_from_letter(char letter);
// The letters of the keys that change a board: the walks, the arrows and SPACE.
inline constexpr std::string_view board_key_letters = "WASD^v<>_";

// --- Undo, redo and restore: Z or Backspace, Y, and R. ---

// Whether two states differ in what the player plays with. The shown facing
// and its timer are left out: the facing turns idle on its own, so a step that
// only turns the picture is no step.
bool differs_in_play(const BoardState& a, const BoardState& b);

// The steps back to the board's last initialisation, newest last, and the
// steps undone since the last new one, to be redone.
class UndoHistory {
 public:
  // A state is 124 bytes, so even this many steps stay near 1.2 MB.
  static constexpr std::size_t limit = 10000;

  // A new step: beyond the limit, the oldest goes; nothing is left to redo.
  void push(const BoardState& before);
  // Puts the avatar and its board back one step; false when none is left.
  bool undo(Grid& grid, DevPlayer& player);
  // Takes the last undone step again; false when there is none.
  bool redo(Grid& grid, DevPlayer& player);
  void clear() {
    steps_.clear();
    undone_.clear();
  }
  std::size_t size() const { return steps_.size(); }

 private:
  std::deque<BoardState> steps_;
  std::vector<BoardState> undone_;  // never longer than the limit, as it came from steps_
};

// What developer mode remembers beside its board. An initialisation clears
// the history but keeps the board of the last TAB, so R brings it back after
// a crash has reset the board.
struct BoardMemory {
  UndoHistory history;
  std::optional<BoardState> last_tab;
  // The board is one the game put on (a reset, a level's own board) and no
  // key has changed it since: a TAB from it is a look, and keeps R's board.
  bool untouched_put = false;
};

// The game puts a board on in place of `left`, the board the player had: a
// crash's or restart's reset, or a level's own board through its door. `left`
// stays one undo step away.
void board_put(BoardMemory& memory, const BoardState& left, const BoardState& put);

enum class KeyNote { None, Restored, NothingToRestore, NothingToRedo };
struct KeyResult {
  std::string word;      // "switch" on TAB
  bool changed = false;  // the board, or the avatar's cell, side or selection
  KeyNote note = KeyNote::None;
};

// One frame of the scene: the designed key table (apply_key), with undo on Z
// or Backspace, redo on Y and restore on R. Every key that changes the board or the
// avatar leaves a step to undo, a restore too; TAB keeps its board for R,
// unless the board is one the game put on and still untouched.
// The avatar must stand on a board.
KeyResult play_key(DevPlayer& player, const GridProcessor& processor, BoardMemory& memory,
                   Keycode key);

}  // namespace dev_mode
