// The level card's words and its fade.
#include "level_card.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LevelCard, FadesAfterItsHoldWithoutEverComingBack) {
  EXPECT_EQ(level_card::alpha(0), 255);
  EXPECT_EQ(level_card::alpha(level_card::hold_frames - 1), 255);
  int last = 255;
  for (int f = level_card::hold_frames; f < level_card::hold_frames + level_card::fade_frames;
       ++f) {
    EXPECT_LT(level_card::alpha(f), last) << f;
    last = level_card::alpha(f);
  }
  EXPECT_EQ(level_card::alpha(level_card::hold_frames + level_card::fade_frames), 0);
  EXPECT_EQ(level_card::alpha(1 << 30), 0);
}

TEST(LevelCard, Words) {
  EXPECT_EQ(level_card::title(7, 12), "Level 7 / 12");
  EXPECT_EQ(level_card::title(3, 0), "Level 3") << "a set with a gap has no last level";
  struct Case {
    level_card::DoorBeat beat;
    const char* text;
  };
  const Case cases[] = {
      {{6, 3, 5, 852, 754}, "Level 6 done \u00b7 coins 3/5 \u00b7 14.20 s (par 12.57 s)"},
      {{1, 0, 0, 60, 0}, "Level 1 done \u00b7 1.00 s"},  // no coins, no par
      {{2, 0, 4, 0, 1}, "Level 2 done \u00b7 coins 0/4 \u00b7 0.00 s (par 0.02 s)"},
      {{9, 2, 2, 60 * 3600 + 3, 59}, "Level 9 done \u00b7 coins 2/2 \u00b7 3600.05 s (par 0.98 s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(level_card::beat_text(c.beat), c.text);
}

}  // namespace
