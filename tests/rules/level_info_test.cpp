// The levels' shipped names and pars: read back as written, and mistakes named.
#include "level_info.hpp"

#include <gtest/gtest.h>

#include "source_root.hpp"

namespace {

TEST(LevelInfo, ReadsBackWhatItWrites) {
  const level_info::Table table = {{1, {"First Steps", 754, 0}}, {2, {"Spring Heels", 562, 18}}};
  EXPECT_EQ(level_info::parse(level_info::format(table), "t"), table);
}

TEST(LevelInfo, MistakesAreNamed) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"[stage 1]\nname = x\n", "t has a section \"stage 1\"; each is [level N]"},
      {"[level one]\n", "t [level one]'s number is \"one\", not a whole number of 0 or more"},
      {"[level 0]\n", "t [level 0]: levels count from 1"},
      {"[level 1]\npar_frames = 12a\n",
       "t [level 1] par_frames is \"12a\", not a whole number of 0 or more"},
      {"[level 1]\nboard_par = -3\n",
       "t [level 1] board_par is \"-3\", not a whole number of 0 or more"},
      {"[level 1]\npar = 3\n", "t [level 1] has an unknown key \"par\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      level_info::parse(c.text, "t");
      ADD_FAILURE() << "parsed";
    } catch (const level_info::InfoError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
}

TEST(LevelInfo, ShippedTableNamesEveryLevel) {
  const level_info::Table table = level_info::read(test_support::source_root() / "Levels");
  for (const auto& [level, info] : table) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(info.name.empty());
  }
}

}  // namespace
