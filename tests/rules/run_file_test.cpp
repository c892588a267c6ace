// The run file's notation: what format writes parse reads back, and what is
// not a run file is refused with one line that says where and why.
#include "run_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using run_file::Check;
using run_file::Input;
using RunData = run_file::Run;

RunData sample() {
  RunData run;
  run.version = "1.0.0";
  run.seed = 0x9e3779b97f4a7c15ULL;
  run.levels = {{"Level1.grid", 0x5d1f0a3c9b7e2a61ULL}, {"Level2.grid", 1}};
  for (int i = 0; i < 40; ++i) run_file::append(run, Input{0, false, {}, 800, 500, false});
  run_file::append(run, Input{9, false, {7}, 800, 500, false});
  run_file::append(run, Input{1073741906, true, {4, 26, 44}, -3, 901, true});
  run_file::append(run, Input{1073741906, true, {4, 26, 44}, -3, 901, true});
  // Begun with three levels finished and the jump rebound; of a level set
  // bigger than a line lists.
  run.start.continue_level = 4;
  for (int level = 1; level <= 20; ++level) run.start.finished.push_back(level);
  run.start.keys[static_cast<std::size_t>(settings::Action::GameJump)] = std::vector<int>{26, 44};
  run.start.keys[static_cast<std::size_t>(settings::Action::Pause)] = std::vector<int>{};
  run.checks = {{0, 0, 1, 0, 0xabc}, {40, 2, 1, 0, 0xdef}, {42, 4, 2, 1, 7}};
  run.tally = {43, 1, 1, 0, 3};
  return run;
}

TEST(RunFile, FormatReadsBackAndIsRunLengthCoded) {
  const RunData run = sample();
  ASSERT_EQ(run.spans.size(), 3u);
  EXPECT_EQ(run.spans[0].frames, 40);
  EXPECT_EQ(run.input_frames(), 43);
  const std::string text = run_file::format(run);
  EXPECT_EQ(run_file::parse(text, "\"t\""), run);
  // Lines end as a DOS editor leaves them, too.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(run_file::parse(crlf, "\"t\""), run);
}

TEST(RunFile, ACursorHandsEachFrameItsInput) {
  const RunData run = sample();
  run_file::Cursor cursor;
  std::vector<Keycode> keys;
  while (const Input* in = run_file::next_input(run, cursor)) keys.push_back(in->key);
  ASSERT_EQ(keys.size(), 43u);
  EXPECT_EQ(keys[39], 0);
  EXPECT_EQ(keys[40], 9);
  EXPECT_EQ(keys[42], 1073741906);
}

TEST(RunFile, WhatIsNotARunFileIsRefusedOnOneLine) {
  const std::string head = "tumbo run 1\nversion 1.0.0\nseed 0000000000000001\n";
  const std::string end = "end frames 2 levels 0 deaths 0 hints 0 time 0\n";
  const std::string in = "i 2 0 0 0 0 0\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"\x89PNG\r\n", "line 1: not a run file: it begins \"\\x89PNG\""},
      {"tumbo run 2\n", "line 1: a run file of notation \"2\"; this game reads 1"},
      {"tumbo run 1\n", "line 1: the file ends before its version"},
      {"tumbo run 1\nversion 1.0.0 extra\n", "line 2: this line cannot be read"},
      {"tumbo run 1\nversion \x1b[2J\n", "line 2: the version \"\\x1b[2J\" cannot be right"},
      {"tumbo run 1\nversion 1\nseed 12\n", "line 3: \"12\" is not 16 hexadecimal digits"},
      {head, "line 3: the file ends before its end line"},
      {head + in, "line 4: the file ends before its end line"},
      {head + in + end + in, "line 6: nothing may follow the end line"},
      {head + "i 0 0 0 0 0 0\n" + end, "line 4: \"0\" is out of range (1 to 1080000)"},
      {head + "i 2 x 0 0 0 0\n" + end, "line 4: \"x\" is not a whole number"},
      {head + "i 2 +1 0 0 0 0\n" + end, "line 4: \"+1\" is not a whole number"},
      {head + "i 2 0 2 0 0 0\n" + end, "line 4: \"2\" is out of range (0 to 1)"},
      {head + "i 2  0 0 0 0 0\n" + end, "line 4: words are parted by one space"},
      {head + "i 2 0 0 0 0 0 7 4\n" + end, "line 4: held keys are listed ascending, each once"},
      {head + "i 2 0 0 0 0 0 512\n" + end, "line 4: \"512\" is out of range (0 to 511)"},
      {head + "i 2 0 0 0 0 0 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n" + end,
       "line 4: this line cannot be read"},
      {head + "i 2 0 0 99999999999 0 0\n" + end, "\"99999999999\" is out of range"},
      {head + "i 1080000 0 0 0 0 0\ni 1 0 0 0 0 0\n", "line 5: more than 1080000 frames"},
      {head + in + "c 2 0 1 0 0000000000000000\n" + end,
       "line 5: a check of frame 2 before its input"},
      {head + in + "c 1 0 1 0 0000000000000000\nc 1 0 1 0 0000000000000000\n" + end,
       "line 6: checks are in order of frame, one a frame"},
      {head + in + "c 1 16 1 0 0000000000000000\n" + end, "\"16\" is out of range (0 to 15)"},
      {head + in + "end frames 3 levels 0 deaths 0 hints 0 time 0\n",
       "line 5: the end counts 3 frames, the input 2"},
      {head + in + "end frames 2 levels 0 deaths 0 hints 0 time 3\n",
       "line 5: the run's time is longer than the session"},
      {head + in + "end 2 0 0 0 0\n", "line 5: the end line reads"},
      {head + in + "level Level1.grid 0000000000000000\n" + end,
       "line 5: the level files come before the input"},
      {head + "level Level2.grid 0000000000000000\nlevel Level1.grid 0000000000000000\n" + in + end,
       "line 5: the level files are not in order of name, each once: \"Level1.grid\""},
      {head + "level ../x 0000000000000000\n" + in + end,
       "the level file name \"../x\" cannot be right"},
      {head + "jump 3\n" + end, "line 4: this line cannot be read: \"jump 3\""},
      {head + in + "continue 2\n" + end, "line 5: the progress comes before the input"},
      {head + "continue 2\ncontinue 3\n" + end, "line 5: the level to continue from is said twice"},
      {head + "continue 0\n" + end, "line 4: \"0\" is out of range (1 to 100000)"},
      {head + "finished 1 3\nfinished 2\n" + end,
       "line 5: finished levels are listed ascending, each once"},
      {head + "finished 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n" + end,
       "line 4: this line cannot be read"},
      {head + "bind game.fly 7\n" + end, "line 4: no action is named \"game.fly\""},
      {head + "bind game.jump 26\nbind game.jump 44\n" + end,
       "line 5: the keys of \"game.jump\" are said twice"},
      {head + "bind both.pause 600\n" + end, "line 4: \"600\" is out of range (0 to 511)"},
      {head + std::string(600, 'i') + "\n" + end, "line 4: the line is longer than 512 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    try {
      run_file::parse(c.text, "\"x.run\"");
      ADD_FAILURE() << "accepted";
    } catch (const run_file::RunFileError& e) {
      const std::string m = e.what();
      EXPECT_EQ(m.rfind("run file \"x.run\" line ", 0), 0u) << m;
      EXPECT_NE(m.find(c.error), std::string::npos) << m;
      EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
  }
}

TEST(RunFile, ADifferentLevelSetNamesTheLevel) {
  const std::vector<run_file::LevelHash> recorded = {
      {"Level1.grid", 1}, {"Level2.grid", 2}, {"levels.ini", 3}};
  struct Case {
    std::vector<run_file::LevelHash> present;
    std::string difference;
  };
  const Case cases[] = {
      {recorded, ""},
      {{{"Level1.grid", 1}, {"Level2.grid", 5}, {"levels.ini", 3}},
       "level 2 (\"Level2.grid\") has changed"},
      {{{"Level1.grid", 1}, {"levels.ini", 3}}, "level 2 (\"Level2.grid\") is missing"},
      {{{"Level1.grid", 1}, {"Level2.grid", 2}, {"Level3.grid", 9}, {"levels.ini", 3}},
       "level 3 (\"Level3.grid\") is new"},
      {{{"Level1.grid", 1}, {"Level2.grid", 2}, {"levels.ini", 4}}, "\"levels.ini\" has changed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_file::level_difference(recorded, c.present), c.difference);
  }
}

TEST(RunFile, TheFirstDifferingCheckIsFound) {
  const std::vector<Check> a = {{0, 0, 1, 0, 1}, {40, 2, 1, 0, 2}, {90, 4, 1, 1, 3}};
  std::vector<Check> moved = a;
  moved[2].frame = 91;
  std::vector<Check> elsewhere = a;
  elsewhere[1].digest = 9;
  EXPECT_EQ(run_file::first_difference(a, a), run_file::npos);
  EXPECT_EQ(run_file::first_difference(a, moved), 2u);
  EXPECT_EQ(run_file::first_difference(a, elsewhere), 1u);
  EXPECT_EQ(run_file::first_difference(a, {a[0]}), 1u);
}

}  // namespace
