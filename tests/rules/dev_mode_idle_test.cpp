// The console's words for what on the board does nothing, and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_board.hpp"
#include "dev_mode_rules.hpp"

namespace {

using Reasons = std::vector<std::string>;

TEST(DevIdle, SaysWhyARowDoesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Reasons reasons;
  };
  const Case cases[] = {
      {"a working IF", {"If Num_1 Equal Num_1", ". Jump Equal Num_2"}, {}},
      {"a free rule", {". . Jump Equal Num_2"}, {}},
      {"an IF on death", {"If Death", ". Vel Equal Num_0"}, {}},
      {"a rule right of the IF",
       {"If Jump Equal Num_2", ". Vel Equal Num_3"},
       {"row 1: JUMP = 2 right of the IF is its condition, which compares no numbers and so is "
        "False; yet it sets jump by itself"}},
      {"a false condition",
       {"If Num_1 Equal Num_2", ". Jump Equal Num_2"},
       {"row 1: the condition 1 = 2 is False, so row 2 does not run"}},
      {"a half condition",
       {"If Num_1 Equal", ". Jump Equal Num_2"},
       {"row 1: the condition 1 = reads as no comparison, so it is False"}},
      {"an empty condition",
       {"If . Num_1", ". Jump Equal Num_2"},
       {"row 1: the condition is empty; it goes right of the IF", "row 1: \"1\" does nothing"}},
      {"no actions",
       {"If Num_1 Equal Num_1"},
       {"row 2 holds no actions for the IF above; they start one column right of it"}},
      {"a row without an IF",
       {"", "Num_1 Equal Num_1"},
       {"row 2 holds no IF: \"1 = 1\" does nothing"}},
      {"a rule without a value",
       {"Vel Equal"},
       {"row 1: VEL = sets nothing; a rule reads like JUMP = 2"}},
  };
  for (const Case& c : cases) {
    auto grid = dev_test::board(c.rows);
    EXPECT_EQ(dev_mode::idle_reasons(*grid), c.reasons) << c.what;
  }
  // The starting puzzle: the IF's reasons first, and no more than a few.
  const dev_mode::Puzzle start;
  EXPECT_EQ(dev_mode::idle_reasons(start.grid),
            (Reasons{"row 2: the condition is empty; it goes right of the IF",
                     "row 3 holds no actions for the IF above; they start one column right of it",
                     "row 4: JUMP sets nothing; a rule reads like JUMP = 2",
                     "row 5: VEL sets nothing; a rule reads like JUMP = 2"}));
}

}  // namespace
