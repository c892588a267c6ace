// The saved progress: read back as written, damage named, the best kept, the
// summary in its printed form.
#include "progress.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Progress, ReadsBackWhatItWrites) {
  progress::Progress p;
  p.continue_level = 4;
  p.finished[1] = {754, 0, 0, 12, 12, 0};
  p.finished[3] = {311, 2, 36, 30, 31, 2};
  EXPECT_EQ(progress::parse(progress::format(p), "t"), p);
  EXPECT_EQ(progress::parse("[progress]\nversion = 1\n[end]\n", "t"), progress::Progress());
}

TEST(Progress, DamageIsNamed) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"", "t has no [progress] version"},
      {"\x01\xff garbage", "t has no [progress] version"},
      {"[progress]\nversion = 2\n", "t is of version 2; this game reads 1 to 1"},
      {"[progress]\nversion = 1\n[level 2]\nfinished = yes\nbest_frames = 7", "t is cut short"},
      {"[progress]\nversion = 1\n[level 2]\nfinished = maybe\n[end]\n",
       "t [level 2] finished is \"maybe\", not yes or no"},
      {"[progress]\nversion = 1\n[level 2]\nbest_frames = 3x\n[end]\n",
       "t [level 2] best_frames is \"3x\", not a whole number of 0 or more"},
      {"[progress]\nversion = 1\n[level \x1b[2J]\n[end]\n",
       "t section \"level \\x1b[2J\"'s number is \"\\x1b[2J\", not a whole number of 0 or more"},
      {"[progress]\nversion = 1\n[stage 2]\n[end]\n",
       "t has a section \"stage 2\"; each is [progress], [level N] or [end]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      progress::parse(c.text, "t");
      ADD_FAILURE() << "parsed";
    } catch (const progress::ProgressError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
}

TEST(Progress, KeepsTheBestOfEachFigureAndOpensTheNextLevel) {
  progress::Progress p;
  EXPECT_TRUE(progress::is_open(p, 1));
  EXPECT_FALSE(progress::is_open(p, 2));
  progress::record(p, 1, {800, 2, 0, 10, 12, 3}, 12);
  progress::record(p, 1, {900, 0, 0, 12, 12, 1}, 12);
  EXPECT_EQ(p.finished.at(1), (progress::LevelRecord{800, 0, 0, 12, 12, 1}));
  EXPECT_EQ(p.continue_level, 2);
  EXPECT_TRUE(progress::is_open(p, 2));
  EXPECT_FALSE(progress::is_open(p, 3));
  // A level finished out of order leaves Continue on the first one still open.
  progress::record(p, 3, {311, 0, 36, 30, 31, 0}, 12);
  EXPECT_EQ(p.continue_level, 2);
}

// Another copy's record of a level and this one's: every figure takes the
// better of the two, whichever copy holds it.
TEST(Progress, AMergeKeepsTheBetterOfEachFigure) {
  const progress::LevelRecord ours{500, 3, 20, 10, 12, 2};
  const progress::LevelRecord theirs{600, 1, 25, 12, 12, 0};
  const progress::LevelRecord best{500, 1, 20, 12, 12, 0};
  for (const bool swapped : {false, true}) {
    progress::Progress into;
    progress::Progress other;
    into.finished[4] = swapped ? theirs : ours;
    other.finished[4] = swapped ? ours : theirs;
    other.finished[5] = theirs;
    progress::merge(into, other);
    EXPECT_EQ(into.finished.at(4), best) << swapped;
    EXPECT_EQ(into.finished.at(5), theirs) << "a level only the other copy finished";
  }
}

TEST(Progress, SummaryLines) {
  progress::Progress p;
  p.finished[3] = {754, 0, 18, 30, 31, 0};
  p.finished[2] = {100, 1, 5, 0, 0, 0};
  level_info::Table facts;
  facts[3].name = "x";
  facts[3].par_frames = 754;
  facts[3].board_par = 18;
  EXPECT_EQ(progress::summary_line(p, 3, facts),
            "level 3: finished, time 12.57 s (par 12.57 s), deaths 0, board keys 18 (par 18), "
            "coins 30/31, hints 0");
  EXPECT_EQ(progress::summary_line(p, 2, facts),
            "level 2: finished, time 1.67 s, deaths 1, board keys 5, coins 0/0, hints 0");
  EXPECT_EQ(progress::summary_line(p, 4, facts), "level 4: open");
  EXPECT_EQ(progress::summary_line(p, 5, facts), "level 5: locked");
  EXPECT_EQ(progress::summary_line(progress::Progress(), 1, facts), "level 1: open");
  EXPECT_TRUE(progress::time_at_par(p.finished[3], &facts.at(3)));
  EXPECT_TRUE(progress::keys_at_par(p.finished[3], &facts.at(3)));
}

}  // namespace
