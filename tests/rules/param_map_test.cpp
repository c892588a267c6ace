// Two rule maps that a board can set in either row order count as the same rules.
#include <gtest/gtest.h>

#include "platformer_search.hpp"
#include "types.hpp"

namespace {

TEST(ParamMap, SameEntriesIgnoresOnlyTheOrder) {
  using platformer::parse_params;
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  for (const Case& c :
       {Case{"vel=2,jump=2", "vel=2,jump=2", true}, Case{"vel=2,jump=2", "jump=2,vel=2", true},
        Case{"-", "-", true}, Case{"vel=2,jump=2", "vel=2,jump=0", false},
        Case{"vel=2,jump=2", "vel=2", false}, Case{"vel=2", "vel=2,jump=2", false},
        Case{"vel=2", "jump=2", false}, Case{"-", "vel=1", false}}) {
    EXPECT_EQ(parse_params(c.a).same_entries(parse_params(c.b)), c.same) << c.a << " / " << c.b;
  }
  ParamMap boolean;
  boolean.set("vel", true);
  EXPECT_FALSE(boolean.same_entries(parse_params("vel=1"))) << "true is not the number 1";
}

}  // namespace
