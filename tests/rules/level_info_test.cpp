// The levels' shipped names and pars: read back as written, and mistakes named.
#include "level_info.hpp"

#include <gtest/gtest.h>

#include "source_root.hpp"

namespace {

level_info::LevelInfo facts(const char* name, std::int64_t par, int board_par) {
  level_info::LevelInfo info;
  info.name = name;
  info.par_frames = par;
  info.board_par = board_par;
  return info;
}

TEST(LevelInfo, ReadsBackWhatItWrites) {
  level_info::Table table = {{1, facts("First Steps", 754, 0)},
                             {2, facts("Spring Heels", 562, 18)}};
  level_info::LevelInfo& hinted = table[2];
  hinted.needs = "VEL = 2, JUMP = 2";
  hinted.not_enough = "vel=2";
  hinted.rule_rows = {"If Num_1 Equal Num_1", "Jump Equal Num_2"};
  hinted.board_keys = "SDDW^A_v<>";
  hinted.ghost_run = "R95 RJ1 N2 LJ3";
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
      {"[level 1]\nrule_rows = Vel Equal Two\n",
       "t [level 1] rule_rows names \"Two\", which is no block"},
      {"[level 1]\nrule_rows = Vel Equal / / Num_2\n", "t [level 1] rule_rows has an empty row"},
      {"[level 1]\nboard_keys = SDDE\n",
       "t [level 1] board_keys has \"E\", which is no board key (W A S D ^ v < > _)"},
      {"[level 1]\nghost_run = R26 X3\n",
       "t [level 1] ghost_run has \"X3\"; a step is L, R or N, J, frames"},
      {"[level 1]\nghost_run = RJ0\n",
       "t [level 1] ghost_run has \"RJ0\"; a step is L, R or N, J, frames"},
      {"[level 1]\nghost_run = R18000 N1\n", "t [level 1] ghost_run is longer than a run can be"},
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
