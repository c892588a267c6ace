// Run files through the real loop: a session played by input alone, saved,
// then replayed frame for frame and verified; and what verification refuses.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "controls.hpp"
#include "dev_mode.hpp"
#include "events.hpp"
#include "finish.hpp"
#include "fixture_tree.hpp"
#include "level_table.hpp"
#include "location_helper.hpp"
#include "loop_play.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "run_file.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;
using test_support::push_key;

// A folder of the test's own, gone when it ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tumbo-runs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

using test_support::canvas_hash;

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr int kSampleEvery = 37;

// Plays a session as a player would, by keys, the pointer and nothing else:
// the menu, a run to the right, R, a crash, level 1 by its shortest run, the
// board programmed in developer mode, level 2 by its run. Samples the canvas.
class RecordedSession : public ::testing::Test {
 protected:
  void SetUp() override { media::set_input_override(&input); }
  void TearDown() override { media::set_input_override(nullptr); }

  void frame() {
    ASSERT_TRUE(loop->frame());
    if (++frames % kSampleEvery == 0) samples[frames] = canvas_hash(loop->canvas());
  }
  void play_row(const platformer::LevelRow& row) {
    for (const platformer::Step& step : platformer::parse_steps(row.run)) {
      input.held = platformer::held_scancodes(platformer::keys_of(step));
      frame();
    }
    input.held = {};
  }
  // TAB, the board keys, TAB: developer mode programmed, the game again.
  void program(const std::string& board) {
    push_key(SDLK_TAB);
    frame();
    frame();
    ASSERT_EQ(loop->scene, Scene::DEV);
    for (char c : board) {
      push_key(dev_mode::key_from_letter(c));
      frame();
    }
    push_key(SDLK_TAB);
    frame();
    frame();
    ASSERT_EQ(loop->scene, Scene::GAME);
  }
  void record(const fs::path& runs_dir) {
    const std::vector<platformer::LevelRow> rows =
        platformer::read_level_table(test_support::source_root() / "tools" / "levels.tsv");
    loop.emplace(game_loop::real_scenes(), game_loop::Options{.wait = false, .runs_dir = runs_dir});
    frame();
    input.mouse = {800, 500, true};  // Start
    frame();
    input.mouse = {800, 500, false};
    ASSERT_EQ(loop->scene, Scene::GAME);
    input.held = {SDL_SCANCODE_D};
    for (int i = 0; i < 20; ++i) frame();
    push_key(SDLK_r);
    frame();
    // Level 1's run without its first jump: into the spikes.
    {
      int jumps = 0;
      for (const platformer::Step& step : platformer::parse_steps(rows[0].run)) {
        if (loop->scene == Scene::BSOD) break;
        jumps += step.jump ? 1 : 0;
        platformer::Step s = step;
        if (jumps == 1) s.jump = false;
        input.held = platformer::held_scancodes(platformer::keys_of(s));
        frame();
      }
    }
    ASSERT_EQ(loop->scene, Scene::BSOD) << "Tumbo did not crash";
    input.held = {};
    for (int i = 0; i < 20; ++i) frame();
    push_key(SDLK_SPACE);
    frame();
    frame();
    ASSERT_EQ(loop->scene, Scene::GAME);
    play_row(rows[0]);
    ASSERT_EQ(platformer::level, 2);
    program(rows[1].board);
    if (HasFatalFailure()) return;
    play_row(rows[1]);
    ASSERT_EQ(platformer::level, 3);
    for (int i = 0; i < 30; ++i) frame();
  }

  media::InputOverride input;
  std::optional<game_loop::Loop> loop;
  int frames = 0;
  std::map<int, std::uint64_t> samples;  // by frame number, from 1
};

TEST_F(RecordedSession, ReplaysFrameForFrameAndVerifies) {
  TempDir runs;
  record(runs.path());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(loop->save_run());
  const run_file::Run recorded = loop->record();
  const fs::path file = runs.path() / loop->run_name();
  loop.reset();

  EXPECT_EQ(recorded.tally.frames, frames);
  EXPECT_EQ(recorded.tally.levels, 2);
  EXPECT_EQ(recorded.tally.deaths, 1);  // the crash; R is a restart, not a death
  const run_file::Run saved = run_file::parse(read_all(file), "saved");
  EXPECT_EQ(saved, recorded);

  // Played back: the same pictures at every sampled frame, the same checks and tally.
  loop.emplace(game_loop::real_scenes(), game_loop::Options{.wait = false, .replay = &saved});
  int n = 0;
  int compared = 0;
  while (loop->frame()) {
    if (++n % kSampleEvery == 0) {
      ASSERT_EQ(canvas_hash(loop->canvas()), samples[n]) << "frame " << n;
      ++compared;
    }
  }
  EXPECT_EQ(n, frames);
  EXPECT_GT(compared, 30);
  const run_file::Run replayed = loop->record();
  EXPECT_EQ(replayed.checks, recorded.checks);
  EXPECT_EQ(replayed.tally, recorded.tally);
  loop.reset();

  std::ostringstream out, err;
  EXPECT_EQ(game_loop::verify_run(file, out, err), 0) << err.str();
  std::ostringstream time;
  time << std::fixed << std::setprecision(2) << recorded.tally.run_frames / 60.0;
  EXPECT_EQ(out.str(),
            "verified: 2 levels finished, run time " + time.str() + " s, deaths 1, hints 0\n");
  EXPECT_EQ(err.str(), "");

  // The program itself, with the player's files in a folder of the test's own.
  const fs::path said = runs.path() / "said";
  const std::string cmd = "env HOME='" + runs.path().string() + "' XDG_DATA_HOME='" +
                          runs.path().string() +
                          "' SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 '" +
                          (fs::path(TUMBO_BINARY_DIR) / "tumbo").string() + "' --verify '" +
                          file.string() + "' >'" + said.string() + "' 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  EXPECT_EQ(read_all(said), out.str());
}

// A session begun on a player's saved progress and own keys: Continue to
// level 2, its board programmed, its run on a rebound jump. The replay begins
// with what the file says it began with, not with what the verifier has.
TEST_F(RecordedSession, ASessionOnSavedProgressAndReboundKeysVerifies) {
  TempDir home;
  const fs::path data = home.path() / "data";
  const fs::path config = home.path() / "config";
  fs::create_directories(config);
  std::ofstream(config / "settings.ini") << "[game keys]\njump = K\n";
  const std::vector<platformer::LevelRow> rows =
      platformer::read_level_table(test_support::source_root() / "tools" / "levels.tsv");
  {
    game_loop::Loop first(game_loop::real_scenes(),
                          game_loop::Options{.wait = false, .data_dir = data});
    first.progress.finished[1] = {754, 0, 0, 0, 0, 0};
    first.progress.continue_level = 2;
    first.save_progress();
  }
  loop.emplace(game_loop::real_scenes(),
               game_loop::Options{.wait = false, .data_dir = data, .runs_dir = home.path()},
               std::nullopt, game_loop::PlayerDirs{config, data});
  ASSERT_EQ(media::first_key(settings::Action::GameJump), SDL_SCANCODE_K);
  frame();
  const SDL_Rect c = main_menu::player_rects(loop->width, loop->height).continue_game;
  input.mouse = {c.x + c.w / 2, c.y + c.h / 2, true};
  frame();
  input.mouse.left = false;
  ASSERT_EQ(loop->scene, Scene::GAME);
  ASSERT_EQ(platformer::level, 2);
  program(rows[1].board);
  if (HasFatalFailure()) return;
  play_row(rows[1]);
  ASSERT_EQ(platformer::level, 3);
  ASSERT_TRUE(loop->save_run());
  const fs::path file = home.path() / loop->run_name();
  loop.reset();
  media::set_bindings(settings::Settings());  // the verifier's own keys: the defaults

  std::ostringstream out, err;
  EXPECT_EQ(game_loop::verify_run(file, out, err), 0) << err.str();
  EXPECT_EQ(out.str().rfind("verified: 1 level finished, run time ", 0), 0u) << out.str();
  // Without what it began with, the same input parts from the record.
  const std::string text = read_all(file);
  for (const std::string& line :
       {std::string("continue 2\nfinished 1\n"), std::string("bind game.jump 14\n")}) {
    SCOPED_TRACE(line);
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 600);
    std::ofstream(file, std::ios::trunc) << std::string(text).erase(at, line.size());
    std::ostringstream out2, err2;
    EXPECT_EQ(game_loop::verify_run(file, out2, err2), 1);
    EXPECT_NE(err2.str().find("diverges at"), std::string::npos) << err2.str();
  }
}

// A short session: the menu, Start, a run to the right, and away.
class Refusals : public RecordedSession {
 protected:
  void SetUp() override {
    RecordedSession::SetUp();
    loop.emplace(game_loop::real_scenes(), game_loop::Options{.wait = false});
    frame();
    input.mouse = {800, 500, true};
    frame();
    input.mouse = {800, 500, false};
    input.held = {SDL_SCANCODE_D};
    for (int i = 0; i < 150; ++i) frame();
    text = run_file::format(loop->record());
    loop.reset();
  }
  // What verifying `content` says: its status and its one line.
  std::pair<int, std::string> verify(const std::string& content) {
    const fs::path file = dir.path() / "x.run";
    std::ofstream(file, std::ios::binary) << content;
    return verify_file(file);
  }
  std::pair<int, std::string> verify_file(const fs::path& file) {
    std::ostringstream out, err;
    const int status = game_loop::verify_run(file, out, err);
    EXPECT_EQ(out.str().empty(), status != 0) << out.str();
    return {status, out.str() + err.str()};
  }
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("no " + from);
    return text.replace(at, from.size(), to);
  }

  TempDir dir;
  std::string text;
};

TEST_F(Refusals, EachBrokenOrForeignFileGivesOneLineAndStatusOne) {
  // The held D (scancode 7) made into A (4): Tumbo runs the other way.
  const std::string span_of_d = " 0 7\n";
  std::string last_check = text.substr(text.rfind("\nc ") + 1);
  last_check = last_check.substr(0, last_check.find('\n'));
  std::string other_digest = last_check;
  other_digest.back() = other_digest.back() == '0' ? '1' : '0';
  struct Case {
    std::string name;
    std::string content;
    std::string says;
  };
  const Case cases[] = {
      {"empty", "", "line 1: the file is empty"},
      {"not one", "GIF89a", "line 1: not a run file: it begins \"GIF89a\""},
      {"cut short", text.substr(0, text.rfind("end ")), "the file ends before its end line"},
      {"another version", replaced(text, "version 1.0.0", "version 0.9.0"),
       "was recorded by tumbo \"0.9.0\"; this is tumbo 1.0.0"},
      {"a level it did not have", replaced(text, "level Level2.grid ", "level Level2.grix "),
       "was recorded on other level files: level 2 (\"Level2.grid\") is new"},
      {"other input", replaced(text, span_of_d, " 0 4\n"),
       "diverges at frame 60: in the game, level 1, 0 deaths, the avatar or the board stands "
       "elsewhere than recorded"},
      {"another state", replaced(text, last_check, other_digest), "diverges at frame"},
      {"another tally", replaced(text, "deaths 0 hints", "deaths 3 hints"),
       " 0 levels, 3 deaths, 0 hints, 150 frames of play, replayed "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [status, said] = verify(c.content);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said.rfind("tumbo: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
  // Not a file at all, or none there.
  for (const fs::path& file : {dir.path(), dir.path() / "none.run"}) {
    const auto [status, said] = verify_file(file);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said.rfind("tumbo: cannot read run file \"" + file.string() + "\": ", 0), 0u) << said;
  }
  // The unchanged file passes.
  EXPECT_EQ(verify(text),
            std::pair(0, std::string(
                             "verified: 0 levels finished, run time 2.50 s, deaths 0, hints 0\n")));
}

TEST_F(Refusals, OneChangedLevelFileIsNamed) {
  test_support::FixtureTree tree;  // the asset root, until the test ends
  fs::copy(test_support::source_root() / "Levels", tree.root() / "Levels");
  std::ofstream(tree.root() / "Levels" / "Level2.grid", std::ios::app) << "\n";
  const auto [status, said] = verify(text);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said,
            "tumbo: run file \"" + (dir.path() / "x.run").string() +
                "\" was recorded on other level files: level 2 (\"Level2.grid\") has changed\n");
}

// The last door saves the run, the finish screen names the file, and the
// folder keeps the newest twenty.
TEST_F(RecordedSession, TheFinishScreenNamesTheSavedFileAndOldRunsGo) {
  TempDir runs;
  for (int i = 0; i < 24; ++i) {
    const fs::path old = runs.path() / ("2000010" + std::to_string(i / 10) + "-00000" +
                                        std::to_string(i % 10) + ".run");
    std::ofstream(old) << "old";
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(48 - i));
  }
  std::ofstream(runs.path() / "notes.txt") << "mine";
  loop.emplace(game_loop::real_scenes(),
               game_loop::Options{.wait = false, .runs_dir = runs.path()});
  frame();
  input.mouse = {800, 500, true};
  frame();
  input.mouse = {800, 500, false};
  // Straight to the last level's door.
  platformer::level = platformer::last_level;
  platformer::initialize(loop->width, loop->height);
  for (int i = 0; i < 200 && !platformer::player.on_ground; ++i) frame();
  const platformer::Grid& g = platformer::grid;
  for (int r = 0; r < g.height; ++r) {
    for (int c = 0; c < g.width; ++c) {
      if (g.get_block(c, r) != platformer::BlockType::DOOR) continue;
      platformer::player.x = c * 128;
      platformer::player.y = r * 128;
    }
  }
  frame();
  ASSERT_EQ(loop->scene, Scene::FINISH);
  EXPECT_EQ(finish::result.run_file, loop->run_name());
  const fs::path file = runs.path() / loop->run_name();
  EXPECT_EQ(run_file::parse(read_all(file), "saved").tally.levels, 1);
  frame();
  EXPECT_GT(finish::run_file_rect().w, 0);

  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(runs.path())) {
    kept.push_back(entry.path().filename().string());
  }
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 21u);  // twenty runs and the file that is not one
  EXPECT_EQ(kept.front(), "20000100-000005.run");
  EXPECT_EQ(kept[19], loop->run_name());
  EXPECT_EQ(kept.back(), "notes.txt");
}

}  // namespace
