// Evaluation of boards into rule parameters, with the trace it writes.
#include "dev_mode_rules.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <sstream>

#include "dev_board.hpp"

namespace {

using dev_mode::GridProcessor;
using dev_test::board;
using dev_test::names;

// The physics reads its rules under these keys; a block that assigns one must
// give exactly that key, or the rule would be evaluated and then ignored.
TEST(DevRules, AssigningBlocksGiveThePhysicsKeys) {
  struct Case {
    const char* actions;
    const char* key;
  };
  const Case cases[] = {{"Vel Equal Num_2", param_vel}, {"Jump Equal Num_2", param_jump}};
  for (const Case& c : cases) {
    const ParamMap got = GridProcessor::execute_order(names(c.actions));
    ASSERT_EQ(got.size(), 1u) << c.actions;
    EXPECT_EQ(got.entries().front().first, c.key) << c.actions;
    EXPECT_EQ(got.number(c.key, 1), 2) << c.actions;
  }
}

TEST(DevRules, ActionLists) {
  struct Case {
    const char* actions;
    const char* map;
  };
  const Case cases[] = {
      {"Jump Equal Num_2", "{'jump': 2}"},
      {"Vel Equal Minus Num_2", "{'vel': -2}"},
      {"Vel Equal Num_2 Minus Num_1", "{'vel': 1}"},
      {"Vel Equal Num_0", "{'vel': 0}"},
      {"Vel Equal Num_0 Num_1", "{}"},
      {"Vel Equal Num_1 Equal Num_1", "{'vel': True}"},
      {"Num_1 Equal Num_2", "{'num_1': 2}"},
      {"Vel Equal", "{}"},
      {"Vel Num_2 Equal Num_1", "{}"},
      {"Coin", "{'coin_enable': True}"},
      {"Open Close", "{'gate_open': False}"},
      {"Coin Equal Num_1", "{'coin_enable': True, 'coin': 1}"},
      // from the edge cases
      {"Vel Equal Num_0 Num_0", "{'vel': 0}"},
      {"Vel Equal Num_0 X Num_1 Num_0", "{'vel': 16}"},
      {"Vel Equal X Num_1", "{}"},
      {"Arrow_right Equal Num_3", "{'arrow_right': 3}"},
      // commands come first, wherever they stand, and the last of Open/Close decides
      {"Vel Equal Num_1 Plus Close Open", "{'gate_open': True}"},
      {"Jump Equal Num_2 Open Coin", "{'gate_open': True, 'coin_enable': True}"},
      {"Equal Equal Num_1", "{'equal': 1}"},
      {"", "{}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridProcessor::execute_order(names(c.actions)).repr(), c.map) << c.actions;
  }
}

TEST(DevRules, ConvertsNamesToTexts) {
  EXPECT_EQ(GridProcessor::convert_to_val(names("Plus Minus Equal Not Num_0 Num_9 X Vel Death")),
            (dev_mode::Names{"+", "-", "==", " not ", "0", "9", "X", "Vel", "Death"}));
}

// An If at (0, 0) with `condition` to its right and `Jump Equal Num_2` below it.
TEST(DevRules, Conditions) {
  struct Case {
    const char* condition;
    const char* executed;
    const char* map;
  };
  const Case cases[] = {
      {"Num_1 Equal Num_1", "True", "{'jump': 2}"},
      {"Num_1 Equal Num_1 Num_1", "False", "{}"},
      {"Num_1 Plus Num_1", "2", "{'jump': 2}"},
      {"Num_2 Minus Num_2", "0", "{}"},
      {"Not Num_1 Equal Num_2", "True", "{'jump': 2}"},
      {"Not Num_0", "False", "{}"},  // two names: never evaluated
      {"Death", "False", "{'on_death': {'jump': 2}}"},
      {"Death Equal Num_1", "False", "{'on_death': {'jump': 2}}"},
      {"Num_1 Equal Num_2 Equal Death", "False", "{'on_death': {'jump': 2}}"},
      {"Not Num_1 Equal Num_2 Equal Death", "True", "{'jump': 2}"},  // no on_death made
      {"", "False", "{}"},
  };
  for (const Case& c : cases) {
    auto g = board({std::string("If ") + c.condition, ". Jump Equal Num_2"});
    std::ostringstream trace;
    GridProcessor p(g.get(), &trace);
    EXPECT_EQ(p.if_chain(1, 0).repr(), c.map) << c.condition;
    EXPECT_EQ(trace.str(),
              std::string("Executed: ") + c.executed + " : ['Jump', 'Equal', 'Num_2']\n---\n")
        << c.condition;
  }
}

TEST(DevRules, OnDeathRules) {
  struct Case {
    std::vector<std::string> rows;
    const char* map;
  };
  const Case cases[] = {
      {{"If Death", ". Jump Equal Num_2"}, "{'on_death': {'jump': 2}}"},
      {{"If Death", ". Jump"}, "{'on_death': {}}"},
      {{"If Death"}, "{}"},
      // a later rule's on_death replaces the earlier one whole
      {{"If Death . . If Death", ". Vel Equal Num_1 . Jump Equal Num_2"},
       "{'on_death': {'jump': 2}}"},
  };
  for (const Case& c : cases) {
    auto g = board(c.rows);
    std::ostringstream trace;
    EXPECT_EQ(GridProcessor(g.get(), &trace).eval_grid().repr(), c.map) << c.rows[0];
  }
}

struct BoardCase {
  const char* what;
  std::vector<std::string> rows;
  const char* trace;
};

void check_boards(const std::vector<BoardCase>& cases) {
  for (const BoardCase& c : cases) {
    auto g = board(c.rows);
    std::ostringstream trace;
    const ParamMap m = GridProcessor(g.get(), &trace).eval_grid();
    EXPECT_EQ(trace.str(), c.trace) << c.what;
    // the last trace line is the returned map
    const std::string t = trace.str();
    const std::size_t last = t.rfind('\n', t.size() - 2);
    EXPECT_EQ(t.substr(last == std::string::npos ? 0 : last + 1), m.repr() + "\n") << c.what;
  }
}

TEST(DevRules, WholeBoards) {
  check_boards({
      {"the starting puzzle, unchanged",
       {"Num_2 # . . . . . Num_2 Minus", ". If . Equal* . Num_1 . . Num_1",
        ". . . Equal* . # . . .", ". . Jump . Num_0 . . . .", ". . . . . . Vel . ."},
       "Executed: False : []\n---\n{}\n"},
      {"a true rule",
       {"Num_2 # . . . . . Num_2 Minus", ". If Num_1 Equal* Num_1 . . . .",
        ". . Jump Equal* Num_2 # . . .", ". . . . Num_0 . . . .", ". . . . . . Vel . ."},
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n"},
      {"digits that join",
       {"Num_2 # . . . . . Num_2 Minus", ". If Num_1 Equal* Num_1 Num_1 . . .",
        ". . Jump Equal* Num_2 # . . .", ". . . . Num_0 . . . .", ". . . . . . Vel . ."},
       "Executed: False : ['Jump', 'Equal', 'Num_2']\n---\n{}\n"},
      {"an assignment inside a condition",
       {"Num_2 # . . . . . Num_2 Minus", ". If Vel Equal* Num_2 . . . Num_1",
        ". . . Equal* . # . . .", ". . Jump . Num_0 . . . ."},
       "Executed: False : []\n---\n{'vel': 2}\n"},
  });
}

TEST(DevRules, BoardEdgeCases) {
  check_boards({
      {"no blocks", {}, "{}\n"},
      {"If in the rightmost column",
       {". . . . . . . . If", ". . . . . . . . Jump"},
       "Executed: False : []\n---\n{}\n"},
      {"If in the bottom row",
       {"", "", "", "", "", "If Num_1 Equal Num_1"},
       "Executed: True : []\n---\n{}\n"},
      {"two rules: the lower one wins",
       {"If Num_1 Equal Num_1", ". Jump Equal Num_2", "", "If Num_1 Equal Num_1",
        ". Jump Equal Num_3"},
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n"
       "Executed: True : ['Jump', 'Equal', 'Num_3']\n---\n{'jump': 3}\n"},
      {"two rules in one row: the right one wins",
       {"If Num_1 Equal Num_1 . If Num_1 Equal Num_1", ". Jump Equal Num_2 . . Jump Equal Num_3"},
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n"
       "Executed: True : ['Jump', 'Equal', 'Num_3']\n---\n{'jump': 3}\n"},
      {"a condition of a non-zero integer",
       {"If Num_1 Plus Num_1", ". Jump Equal Num_2"},
       "Executed: 2 : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n"},
      {"a condition of 0",
       {"If Num_2 Minus Num_2", ". Jump Equal Num_2"},
       "Executed: 0 : ['Jump', 'Equal', 'Num_2']\n---\n{}\n"},
      {"an assignment of 0 is stored", {"Vel Equal Num_0"}, "{'vel': 0}\n"},
      {"an assignment without value keeps the earlier value",
       {"Vel Equal Num_3", "Vel Equal Num_0 Num_1"},
       "{'vel': 3}\n"},
      {"a later value replaces an earlier one in place",
       {"Vel Equal Num_3 . Coin", "Jump Equal Num_1", "Vel Equal Num_4"},
       "{'vel': 4, 'coin_enable': True, 'jump': 1}\n"},
      {"Coin as first action takes effect whatever the condition",
       {"If Num_1 Equal Num_2", ". Coin"},
       "Executed: False : ['Coin']\n---\n{'coin_enable': True}\n"},
      {"Coin from the second action cell on only through the rule",
       {"If Num_1 Equal Num_2", ". Jump Coin"},
       "Executed: False : ['Jump', 'Coin']\n---\n{}\n"},
      {"free commands", {". Open . Close . Coin"}, "{'gate_open': False, 'coin_enable': True}\n"},
      {"Vel or Jump right under-right of an If is no free assignment",
       {"If", ". Vel Equal Num_2"},
       "Executed: False : ['Vel', 'Equal', 'Num_2']\n---\n{}\n"},
      {"the skip goes on into the next row",
       {"If", ". Jump Jump Jump Jump Jump Jump Jump Jump", "Vel Equal Num_2"},
       "Executed: False : ['Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump']\n"
       "---\n{}\n"},
      {"the skip ends at the first free cell of the next row",
       {"If", ". Jump Jump Jump Jump Jump Jump Jump Jump", "Num_1 . Vel Equal Num_2"},
       "Executed: False : ['Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump', 'Jump']\n"
       "---\n{'vel': 2}\n"},
      {"cells after the actions' end are scanned",
       {"If Num_1 Equal Num_1", ". Jump Equal Num_2 . Vel Equal Num_1"},
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2, 'vel': 1}\n"},
      {"an If inside a condition row starts a rule of its own",
       {"If Num_1 Equal Num_1 If Num_1 Equal Num_1", ". Vel Equal Num_1 . Jump Equal Num_2"},
       "Executed: False : ['Vel', 'Equal', 'Num_1']\n---\n"
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n"},
      {"an If inside an action row, after its first cell, starts none",
       {"If", ". Jump If Num_1", ". . . Jump Equal Num_2"},
       "Executed: False : ['Jump', 'If', 'Num_1']\n---\n{}\n"},
      {"an If as the first action cell starts a rule",
       {"If", ". If Num_1 Equal Num_1", ". . Jump Equal Num_2"},
       "Executed: False : ['If', 'Num_1', 'Equal', 'Num_1']\n---\n"
       "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n"},
      {"locked blocks read as themselves", {"Vel* Equal* Num_2*"}, "{'vel': 2}\n"},
  });
}

TEST(DevRules, EvaluatingTwiceGivesTheSameTraceAndLeavesTheBoard) {
  dev_mode::Puzzle puzzle;
  const auto before = dev_mode::board_rows(puzzle.grid);
  std::ostringstream a, b;
  GridProcessor(&puzzle.grid, &a).eval_grid();
  GridProcessor(&puzzle.grid, &b).eval_grid();
  EXPECT_EQ(a.str(), b.str());
  EXPECT_EQ(dev_mode::board_rows(puzzle.grid), before);
}

// The trace must show at once, also when standard output is a pipe, which the
// C library buffers fully.
TEST(DevRules, TraceReachesAPipedStandardOutputAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  ASSERT_EQ(dup2(fds[1], STDOUT_FILENO), STDOUT_FILENO);
  auto g = board({"Jump Equal Num_2"});
  GridProcessor(g.get()).eval_grid();
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  char buf[64] = {};
  const ssize_t n = read(fds[0], buf, sizeof buf - 1);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "{'jump': 2}\n");
}

// Any board at all evaluates without a fault (the test build runs with the
// sanitizers), and the trace always ends with the returned map.
TEST(DevRules, RandomBoardsEvaluateWithoutFault) {
  std::mt19937 rng(20240605);
  // Weighted towards the kinds that make rules, so the boards hold many of them.
  std::vector<dev_mode::BlockType> kinds(dev_mode::all_block_types.begin(),
                                         dev_mode::all_block_types.end());
  using dev_mode::BlockType;
  for (BlockType t : {BlockType::If, BlockType::Equal, BlockType::Num_1, BlockType::Num_0,
                      BlockType::Minus, BlockType::Plus, BlockType::Not, BlockType::Vel,
                      BlockType::Jump, BlockType::Death, BlockType::X, BlockType::Empty}) {
    for (int k = 0; k < 4; ++k) kinds.push_back(t);
  }
  std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
  std::uniform_int_distribution<int> side(1, 10);
  for (int round = 0; round < 3000; ++round) {
    const int w = side(rng);
    const int h = side(rng);
    dev_mode::Grid g(w, h, nullptr, dev_mode::without_images);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        g.set_block(x, y, kinds[pick(rng)]);
        if (rng() % 5 == 0) g.lock_block(x, y);
      }
    }
    std::ostringstream trace;
    const ParamMap m = GridProcessor(&g, &trace).eval_grid();
    const std::string t = trace.str();
    ASSERT_GE(t.size(), m.repr().size() + 1);
    ASSERT_EQ(t.substr(t.size() - m.repr().size() - 1), m.repr() + "\n") << "round " << round;
  }
}

}  // namespace
