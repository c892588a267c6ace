// The hints' words, the ladder's presses, and every shipped level's hints
// against its own board.
#include "hints.hpp"

#include <gtest/gtest.h>

#include "dev_mode_keys.hpp"
#include "dev_mode_rules.hpp"
#include "source_root.hpp"

namespace {

TEST(Hints, RulesInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"-", "the defaults"},
      {"vel=2", "VEL = 2"},
      {"vel=-3,jump=10", "VEL = -3, JUMP = 10"},
  };
  for (const auto& [set, words] : cases) EXPECT_EQ(hints::rule_words(set), words);
  ParamMap want;
  want.set("vel", -3);
  want.set("jump", 10);
  EXPECT_EQ(hints::rules_of("VEL = -3, JUMP = 10"), want);
  EXPECT_TRUE(hints::rules_of("").empty());
  for (const char* bad : {"VEL", "VEL = ", "VEL = 2,JUMP = 3", "VEL = 2x", " = 2"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(hints::rules_of(bad), std::invalid_argument);
  }
}

TEST(Hints, NeedsLineNamesTheSetThatWillNotDo) {
  level_info::LevelInfo info;
  info.needs = "VEL = 10";
  info.not_enough = "vel=2";
  EXPECT_EQ(hints::needs_line(info), "This level needs VEL = 10. VEL = 2 will not finish it.");
  info.not_enough = "-";
  EXPECT_EQ(hints::needs_line(info), "This level needs VEL = 10. The defaults will not finish it.");
}

TEST(Hints, EachRungIsAskedForBeforeItShows) {
  hints::Ladder ladder;
  using R = hints::Rung;
  const std::pair<R, std::string> presses[] = {
      {R::None, hints::ask_line(R::Needs)}, {R::Needs, hints::ask_line(R::Rows)},
      {R::Rows, hints::ask_line(R::Keys)},  {R::Keys, ""},
      {R::None, hints::last_rung_note},     {R::None, hints::last_rung_note},
  };
  for (const auto& [shown, ask] : presses) {
    const hints::Ladder::Press p = ladder.press();
    EXPECT_EQ(p.shown, shown);
    EXPECT_EQ(p.ask, ask);
  }
  EXPECT_EQ(ladder.reached(), R::Keys);
}

// What the check proves with the tools, here on the game's own code: rung 3
// from the starting board sets exactly the rules rung 1 names, and rung 2's
// rows stand on the board it leaves.
TEST(Hints, ShippedKeysGiveTheNamedRulesAndRows) {
  const auto levels = test_support::source_root() / "Levels";
  const level_info::Table table = level_info::read(levels);
  ASSERT_FALSE(table.empty());
  for (const auto& [level, info] : table) {
    SCOPED_TRACE(level);
    if (!hints::has_hints(&info)) continue;
    dev_mode::Puzzle p;
    dev_mode::restore(hints::starting_board(levels, level), p);
    for (const char c : info.board_keys) {
      dev_mode::apply_key(p.player, p.processor, dev_mode::key_from_letter(c));
    }
    EXPECT_TRUE(p.processor.eval_silently().same_entries(hints::rules_of(info.needs)));
    std::string board;
    for (const std::string& row : dev_mode::board_rows(p.grid)) {
      std::string blocks;
      for (std::size_t at = 0; at < row.size();) {
        std::size_t end = std::min(row.find(' ', at), row.size());
        std::string cell = row.substr(at, end - at);
        at = end + 1;
        if (!cell.empty() && cell.back() == '*') cell.pop_back();
        if (cell.empty() || cell == "." || cell == "#") continue;
        if (!blocks.empty()) blocks += ' ';
        blocks += cell;
      }
      if (!blocks.empty()) board += blocks + "\n";
    }
    std::string rows;
    for (const std::string& r : info.rule_rows) rows += r + "\n";
    EXPECT_EQ(board, rows);
  }
}

TEST(Hints, StartingBoardFromText) {
  const dev_mode::BoardState s = dev_mode::board_from_text(". . .\nJump* Equal\n");
  EXPECT_EQ(s.at(0, 1), (dev_mode::Block{dev_mode::BlockType::Jump, true}));
  EXPECT_EQ(s.at(1, 1).type, dev_mode::BlockType::Equal);
  EXPECT_EQ(s.at(4, 4).type, dev_mode::BlockType::Empty);
  EXPECT_EQ(s.x, dev_mode::start_x);
  EXPECT_THROW(dev_mode::board_from_text(". . .\n. . .\n. Vel\n"), std::invalid_argument);
  EXPECT_THROW(dev_mode::board_from_text("Velo\n"), std::invalid_argument);
}

}  // namespace
