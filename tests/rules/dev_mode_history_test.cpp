// Undo (Z or Backspace), redo (Y) and restore (R) in developer mode, by the key.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dev_board.hpp"
#include "dev_mode_rules.hpp"

namespace {

using dev_mode::BoardMemory;
using dev_mode::BoardState;
using dev_mode::KeyNote;
using dev_mode::KeyResult;

// The starting puzzle with its own memory, played through the scene's keys.
struct Desk {
  std::ostringstream trace;
  dev_mode::Puzzle puzzle{&trace};
  BoardMemory memory;

  KeyResult press(Keycode key) {
    return dev_mode::play_key(puzzle.player, puzzle.processor, memory, key);
  }
  void play(const std::string& letters) {
    for (char c : letters) press(dev_mode::key_from_letter(c));
  }
  BoardState now() const { return dev_mode::save(puzzle); }
};

// The state that the keys give on a fresh puzzle.
BoardState after(const std::string& letters) {
  Desk d;
  d.play(letters);
  return d.now();
}

TEST(DevUndo, TakesBackEachKindOfMoveStepByStep) {
  struct Case {
    const char* what;
    const char* keys;
    int steps;             // keys that changed something; 0: not counted by hand
    const char* one_undo;  // the keys whose state one undo gives back
  };
  const Case cases[] = {
      {"walk", "D", 1, ""},
      {"push", "SD", 2, "S"},
      {"pull", "S>A", 3, "S>"},
      {"carry sideways", "^D", 2, "^"},
      {"arrow select", "S>", 2, "S"},
      {"arrow deselect", "S>>", 3, "S>"},
      {"SPACE select", "S_", 2, "S"},
      {"SPACE deselect", "S__", 3, "S_"},
      {"a blocked step that turns to another side", "W", 1, ""},
      {"a blocked step to the same side is no step", "DD", 1, ""},
      {"E, TAB and keys without a binding are no steps", "DETE", 1, ""},
      {"an arrow towards a free cell is no step", "D^", 1, ""},
      {"the doubled-jump road", "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW", 0,
       "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.play(c.keys);
    const std::size_t steps = d.memory.history.size();
    if (c.steps > 0) {
      EXPECT_EQ(steps, static_cast<std::size_t>(c.steps));
    }
    const std::size_t traced = d.trace.str().size();

    EXPECT_TRUE(d.press(keys::z).changed);
    EXPECT_EQ(d.now(), after(c.one_undo));
    for (std::size_t i = 1; i < steps; ++i) {
      EXPECT_TRUE(d.press(i % 2 ? keys::backspace : keys::z).changed) << "step " << i;
    }
    EXPECT_EQ(d.now(), after("")) << "back at the starting puzzle";
    EXPECT_FALSE(d.press(keys::z).changed) << "and no further";
    EXPECT_EQ(d.now(), after(""));
    EXPECT_EQ(d.trace.str().size(), traced) << "undo evaluates nothing";
  }
}

TEST(DevUndo, NothingToUndoOnAFreshBoard) {
  Desk d;
  const KeyResult r = d.press(keys::backspace);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.word, "");
  EXPECT_EQ(d.now(), after(""));
}

TEST(DevUndo, AnUndoneStepCanBePlayedAgain) {
  Desk d;
  d.play("SDZ");
  EXPECT_EQ(d.now(), after("S"));
  d.play("D");
  EXPECT_EQ(d.now(), after("SD"));
  EXPECT_EQ(d.memory.history.size(), 2u);
}

TEST(DevRedo, AfterNUndosNRedosGiveBackEachState) {
  struct Case {
    const char* what;
    const char* keys;
  };
  const Case cases[] = {
      {"walk", "DW"},
      {"push", "SD"},
      {"pull", "S>A"},
      {"carry", "^D"},
      {"select and deselect", "S>_>"},
      {"restore", "DTSSR"},
      {"the doubled-jump road", "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    std::vector<BoardState> states{d.now()};
    for (const char key : std::string(c.keys)) {
      if (d.press(dev_mode::key_from_letter(key)).changed) states.push_back(d.now());
    }
    const std::size_t steps = states.size() - 1;
    ASSERT_EQ(d.memory.history.size(), steps);
    for (std::size_t i = steps; i-- > 0;) {
      ASSERT_TRUE(d.press(keys::z).changed);
      EXPECT_FALSE(dev_mode::differs_in_play(d.now(), states[i])) << "undo to step " << i;
    }
    for (std::size_t i = 1; i <= steps; ++i) {
      const KeyResult r = d.press(keys::y);
      EXPECT_TRUE(r.changed);
      EXPECT_EQ(r.note, KeyNote::None);
      EXPECT_FALSE(dev_mode::differs_in_play(d.now(), states[i])) << "redo to step " << i;
    }
    const KeyResult none = d.press(keys::y);
    EXPECT_FALSE(none.changed);
    EXPECT_EQ(none.note, KeyNote::NothingToRedo);
    // Redone steps are steps again.
    EXPECT_EQ(d.memory.history.size(), steps);
    ASSERT_TRUE(d.press(keys::z).changed);
    EXPECT_FALSE(dev_mode::differs_in_play(d.now(), states[steps - 1]));
  }
}

TEST(DevRedo, ANewStepClearsWhatCouldBeRedone) {
  Desk d;
  d.play("SDZZ");
  d.play("D");
  EXPECT_EQ(d.press(keys::y).note, KeyNote::NothingToRedo);
  EXPECT_EQ(d.now(), after("D"));
  // A key that changes nothing is no new step, so the redo stays.
  d.play("Z");
  d.play("E");
  EXPECT_TRUE(d.press(keys::y).changed);
  EXPECT_EQ(d.now(), after("D"));
}

TEST(DevRedo, NothingToRedoOnAFreshBoard) {
  Desk d;
  const KeyResult r = d.press(keys::y);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.note, KeyNote::NothingToRedo);
  EXPECT_EQ(d.now(), after(""));
}

TEST(DevUndo, TheOldestStepsGoBeyondTheLimit) {
  dev_mode::UndoHistory h;
  for (std::size_t i = 0; i <= dev_mode::UndoHistory::limit; ++i) {
    BoardState s;
    s.x = static_cast<int>(i);
    h.push(s);
  }
  EXPECT_EQ(h.size(), dev_mode::UndoHistory::limit);
  dev_mode::Puzzle p;
  while (h.undo(p.grid, p.player)) {
  }
  EXPECT_EQ(p.player.x, 1) << "step 0 went";
}

TEST(DevRestore, BringsBackTheBoardOfTheLastTabAfterAReset) {
  const std::string road = "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW";
  Desk d;
  d.play(road + "T");
  const BoardState at_tab = d.now();
  d.puzzle.processor.eval_grid();  // what the loop does on that TAB
  const std::string trace_at_tab = d.trace.str();
  d.play("WW");  // moves after the TAB are not kept for R

  // A crash builds the board afresh; the memory outlives it, its steps do not.
  Desk fresh;
  fresh.memory.last_tab = d.memory.last_tab;
  const KeyResult r = fresh.press(keys::r);
  EXPECT_EQ(r.note, KeyNote::Restored);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(fresh.now(), at_tab);
  fresh.trace.str("");
  const ParamMap rules = fresh.puzzle.processor.eval_grid();
  EXPECT_EQ(rules.repr(), "{'jump': 2}");
  EXPECT_EQ(fresh.trace.str(), trace_at_tab);

  // The restore is a step of its own: undo goes back to the reset board.
  EXPECT_TRUE(fresh.press(keys::z).changed);
  EXPECT_EQ(fresh.now(), after(""));
}

// The peek trap: after a crash has reset the board, a player who only looks
// at developer mode and TABs back must still find their board with Z or R.
// Keys after the reset, and the board they end on.
TEST(DevRestore, ALookAtAResetBoardLosesNothing) {
  const std::string built = "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW";
  struct Case {
    const char* keys;
    const char* board;  // "tab": the board of the TAB before the crash; else keys from the start
  };
  const Case cases[] = {
      {"Z", "played"},          // the reset is a step to undo
      {"R", "tab"},             // as before
      {"TZ", "played"},         // a look, then undo
      {"TR", "tab"},            // a look keeps R's board
      {"TTTR", "tab"},          // however often
      {"TZZ", "undone twice"},  // undo goes on past the reset
      {"DTR", "D"},             // a changed board is the player's: its TAB counts
      {"ZTR", "played"},        // so is the board brought back by undo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Desk d;
    d.play(built + "T");
    const BoardState at_tab = d.now();
    d.play("S");  // moved on after that TAB, then crashed
    const BoardState played = d.now();
    ASSERT_NE(played, at_tab);
    // The crash: the starting puzzle goes on in place of the played board.
    dev_mode::Puzzle start;
    dev_mode::restore(dev_mode::save(start), d.puzzle);
    dev_mode::board_put(d.memory, played, d.now());
    d.play(c.keys);
    const std::string want = c.board;
    if (want == "tab") {
      EXPECT_EQ(d.now(), at_tab);
    } else if (want == "played") {
      EXPECT_EQ(d.now(), played);
    } else if (want == "undone twice") {
      Desk e;
      e.play(built + "TS");
      e.press(keys::z);
      EXPECT_EQ(d.now(), e.now()) << "the step before the S";
    } else {
      EXPECT_EQ(d.now(), after(want));
    }
  }
}

TEST(DevRestore, APutBoardThatChangesNothingIsNoStep) {
  Desk d;
  d.play("D");
  const std::size_t steps = d.memory.history.size();
  dev_mode::board_put(d.memory, d.now(), d.now());
  EXPECT_EQ(d.memory.history.size(), steps);
  // With no TAB yet, a TAB from it is the first restore point.
  d.press(keys::tab);
  ASSERT_TRUE(d.memory.last_tab.has_value());
  EXPECT_EQ(*d.memory.last_tab, after("D"));
}

TEST(DevRestore, TheLatestTabCounts) {
  Desk d;
  d.play("DT");
  d.play("SST");
  d.play("AA");
  d.press(keys::r);
  EXPECT_EQ(d.now(), after("DSS"));
  const KeyResult again = d.press(keys::r);
  EXPECT_EQ(again.note, KeyNote::Restored);
  EXPECT_FALSE(again.changed) << "already that board";
}

TEST(DevRestore, WithoutATabThereIsNothingToRestore) {
  Desk d;
  d.play("D");
  const KeyResult r = d.press(keys::r);
  EXPECT_EQ(r.note, KeyNote::NothingToRestore);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(d.now(), after("D"));
}

TEST(DevRestore, PutsBackTheSelectionAndRestartsTheFacingTimer) {
  Desk d;
  d.play("S>T");  // the Jump on the right selected
  d.play("_A");
  for (int i = 0; i < 5; ++i) d.press(0);
  d.press(keys::r);
  EXPECT_TRUE(d.puzzle.player.selected);
  EXPECT_EQ(d.puzzle.player.select_dir, dev_mode::PlayerDir::Right);
  EXPECT_EQ(d.puzzle.player.x, 1);
  EXPECT_EQ(d.puzzle.player.y, 3);
  EXPECT_EQ(d.puzzle.player.tick, 0);
}

}  // namespace
