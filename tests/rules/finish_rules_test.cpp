// The end of a run by the table: the level whose door ends the game, the
// run's clock, the screen's lines and when it lets go.
#include "finish_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platformer_level.hpp"

namespace {

TEST(LevelSet, TheLastLevelIsTheEndOfTheRunFromLevelOne) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    int last;
  };
  const std::vector<Case> cases = {
      {"no level files", {"README"}, 0},
      {"one level", {"Level1.grid"}, 1},
      {"in any order", {"Level3.grid", "Level1.grid", "Level2.grid"}, 3},
      {"two digits",
       {"Level1.grid", "Level2.grid", "Level3.grid", "Level4.grid", "Level5.grid", "Level6.grid",
        "Level7.grid", "Level8.grid", "Level9.grid", "Level10.grid"},
       10},
      {"a gap: the door before it reports the missing file", {"Level1.grid", "Level3.grid"}, 0},
      {"no first level", {"Level2.grid"}, 0},
      {"look-alikes are not levels",
       {"Level1.grid", "Level01.grid", "level2.grid", "Level2.grid.bak", "Level2.txt",
        "Level0.grid", "Level-2.grid", "Level.grid", "Level2 .grid", "Level99999999999.grid"},
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(finish::last_level(c.files), c.last) << c.name;
  }
}

TEST(LevelSet, FileNamesAndTheirNumbers) {
  for (int n : {1, 7, 10, 123}) {
    EXPECT_EQ(platformer::level_file_number(platformer::level_file_name(n)), n);
  }
  EXPECT_EQ(platformer::level_file_name(10), "Level10.grid");
}

TEST(RunStats, CountsTheFramesOfThePlayOnly) {
  struct Case {
    Scene scene;
    std::int64_t counted;
  };
  for (const Case& c : {Case{Scene::MAIN_MENU, 0}, Case{Scene::HELPER, 0}, Case{Scene::GAME, 1},
                        Case{Scene::DEV, 1}, Case{Scene::BSOD, 1}, Case{Scene::FINISH, 0}}) {
    finish::RunStats stats;
    stats.count_frame(c.scene);
    EXPECT_EQ(stats.frames, c.counted) << static_cast<int>(c.scene);
    EXPECT_EQ(stats.deaths, 0);
  }
}

TEST(RunStats, ClockText) {
  struct Case {
    std::int64_t frames;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0:00"}, Case{59, "0:00"}, Case{60, "0:01"}, Case{60 * 59, "0:59"},
        Case{60 * 61, "1:01"}, Case{60 * 754, "12:34"}, Case{60 * 3599 + 59, "59:59"},
        Case{60 * 3600, "1:00:00"}, Case{60 * 3723, "1:02:03"}, Case{-5, "0:00"}}) {
    EXPECT_EQ(finish::clock_text(c.frames), c.text) << c.frames;
  }
}

TEST(FinishScreen, Lines) {
  EXPECT_EQ(
      finish::lines({12, {3, 60 * 125}}),
      (std::array<std::string, 4>{"You finished all 12 levels!", "Deaths: 3 \u00b7 Restarts: 0",
                                  "Time: 2:05", "SPACE or click: back to the menu"}));
  // R's restarts are their own figure, not more deaths.
  EXPECT_EQ(finish::lines({12, {11, 60, 15}})[1], "Deaths: 11 \u00b7 Restarts: 15");
  EXPECT_EQ(finish::lines({1, {0, 60}})[0], "You finished the level!");
}

TEST(FinishScreen, LevelLines) {
  const std::pair<finish::LevelTime, const char*> cases[] = {
      {{3, 310, 310, 0}, "3: 5.17 s, par 5.17 s"},
      {{4, 310, 0, 1}, "4: 5.17 s, 1 hint"},
      {{5, 310, 300, 3}, "5: 5.17 s, par 5.00 s, 3 hints"},
  };
  for (const auto& [time, line] : cases) EXPECT_EQ(finish::level_line(time), line);
}

// A frame's handed key and left button, and whether the screen lets go.
struct Frame {
  Keycode key;
  bool left;
};

// The frame (from 1) in which the screen lets go, or 0 for none.
int leaves_at(const std::vector<Frame>& frames) {
  finish::Leave leave;
  leave.enter();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (leave.update(frames[i].key, frames[i].left)) return static_cast<int>(i) + 1;
  }
  return 0;
}

// `n` frames with no key and the button as given.
std::vector<Frame> idle(int n, bool left = false) {
  return std::vector<Frame>(static_cast<std::size_t>(n), Frame{0, left});
}
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(FinishScreen, LetsGoOnSpaceOrAClickMadeOnIt) {
  constexpr int guard = finish::Leave::guard_frames;
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    int leaves_at;
  };
  const std::vector<Case> cases = {
      {"nothing", idle(200), 0},
      {"SPACE at once is the jump that reached the door", std::vector<Frame>{{keys::space, false}},
       0},
      {"SPACE at the end of the guard", idle(guard - 1) + std::vector<Frame>{{keys::space, false}},
       0},
      {"SPACE after the guard", idle(guard) + std::vector<Frame>{{keys::space, false}}, guard + 1},
      {"other keys",
       idle(guard) + std::vector<Frame>{{keys::a, false},
                                        {keys::r, false},
                                        {keys::tab, false},
                                        {keys::escape, false},
                                        {keys::f11, false},
                                        {keys::e, false}},
       0},
      {"a click: down, then up", idle(guard) + idle(3, true) + idle(1), guard + 4},
      {"pressed in the guard, let go after it", idle(guard - 2) + idle(5, true) + idle(1),
       guard + 4},
      {"a click inside the guard", idle(2) + idle(3, true) + idle(guard), 0},
      {"held since before the screen, let go", idle(guard + 10, true) + idle(5), 0},
      {"held since before, let go, clicked again",
       idle(guard + 10, true) + idle(2) + idle(2, true) + idle(1), guard + 15},
      {"held down stays", idle(guard) + idle(1) + idle(100, true), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leaves_at(c.frames), c.leaves_at) << c.name;
  }
}

TEST(FinishScreen, EveryEntryStartsTheWaitAfresh) {
  finish::Leave leave;
  leave.enter();
  for (int i = 0; i < finish::Leave::guard_frames + 5; ++i) leave.update(0, false);
  leave.update(0, true);  // a press that the next entry must forget
  leave.enter();
  EXPECT_FALSE(leave.update(keys::space, false));
  for (int i = 0; i < finish::Leave::guard_frames; ++i) EXPECT_FALSE(leave.update(0, false));
  EXPECT_TRUE(leave.update(keys::space, false));
}

}  // namespace
