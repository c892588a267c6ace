// Run files through the real loop: a session played by input alone, saved,
// then replayed frame for frame and verified; and what verification refuses.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dev_mode.hpp"
#include "events.hpp"
#include "fixture_tree.hpp"
#include "level_table.hpp"
#include "location_helper.hpp"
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

std::uint64_t canvas_hash(SDL_Surface* s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    h = run_file::fnv1a64(std::string_view(row, static_cast<std::size_t>(s->w) * 4), h);
  }
  return h;
}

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
    push_key(SDLK_TAB);
    frame();
    frame();
    ASSERT_EQ(loop->scene, Scene::DEV);
    for (char c : rows[1].session) {
      push_key(dev_mode::key_from_letter(c));
      frame();
    }
    push_key(SDLK_TAB);
    frame();
    frame();
    ASSERT_EQ(loop->scene, Scene::GAME);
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
  EXPECT_EQ(recorded.tally.deaths, 2);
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
            "verified: 2 levels finished, run time " + time.str() + " s, deaths 2, hints 0\n");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
