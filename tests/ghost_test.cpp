// The ghost of the proven run on level 1, through the real loop: the player's
// frames are the same with it shown as without it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "events.hpp"
#include "level_table.hpp"
#include "loop_play.hpp"
#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "run_file.hpp"
#include "source_root.hpp"

namespace {

// What the player's frame is made of, besides the ghost.
struct Frame {
  std::int64_t x = 0, y = 0;
  double x_vel = 0, y_vel = 0;
  bool alive = true, win = false;
  int coins = 0;
  std::size_t sounds = 0;
  std::uint64_t digest = 0;
  std::uint64_t canvas = 0;  // at sampled frames where the ghost is not shown
  bool operator==(const Frame&) const = default;
};

using test_support::canvas_hash;

class Ghost : public ::testing::Test {
 protected:
  void SetUp() override {
    media::set_input_override(&input);
    media::record_sounds(true);
  }
  void TearDown() override {
    media::record_sounds(false);
    media::set_input_override(nullptr);
    platformer::allow_ghost(false);
  }

  // Level 1, finished once before, played by its proven run after a second
  // of standing still, so that the ghost runs ahead through coins the player
  // has yet to take; G at the frames given (polled after them).
  std::vector<Frame> play(const std::vector<std::size_t>& g_after, int& ghost_frames,
                          bool& ghost_ahead) {
    const std::string run =
        platformer::read_level_table(test_support::source_root() / "tools" / "levels.tsv")[0].run;
    game_loop::Options options;
    options.wait = false;
    game_loop::Loop loop(game_loop::real_scenes(), options);
    // The same decorations both times.
    platformer::seed_decorations(21);
    platformer::initialize(loop.width, loop.height);
    platformer::camx = 0;  // the camera where the last test's run left it, else
    loop.progress.finished[1] = {754, 0, 0, 0, 0, 0};
    input.mouse = {800, 500, true};  // Start
    loop.frame();
    input.mouse = {0, 0, false};
    EXPECT_EQ(loop.scene, Scene::GAME);
    const auto digest = game_loop::real_scenes().digest;
    std::vector<Frame> frames;
    ghost_frames = 0;
    ghost_ahead = false;
    std::size_t n = 0;
    std::vector<platformer::Step> steps(60);
    for (const platformer::Step& step : platformer::parse_steps(run)) steps.push_back(step);
    for (const platformer::Step& step : steps) {
      input.held = platformer::held_scancodes(platformer::keys_of(step));
      for (const std::size_t g : g_after) {
        if (g == n) test_support::push_key(SDLK_g);
      }
      media::sound_log().clear();
      loop.frame();
      ++n;
      const platformer::Player& p = platformer::player;
      Frame f{p.x,
              p.y,
              p.x_vel,
              p.y_vel,
              p.alive,
              p.win,
              platformer::coins.count(),
              media::sound_log().size(),
              digest(),
              0};
      if (platformer::ghost_shown()) {
        ++ghost_frames;
        if (platformer::ghost_body().x > p.x + 2 * platformer::block_size) ghost_ahead = true;
      } else if (n % 5 == 0) {  // sampled: a whole canvas is slow to hash
        f.canvas = canvas_hash(SDL_GetWindowSurface(loop.window()));  // what the player sees
      }
      frames.push_back(f);
      if (platformer::level != 1) break;  // the door
    }
    return frames;
  }

  media::InputOverride input;
};

TEST_F(Ghost, LeavesThePlayersFramesAlone) {
  int shown = 0;
  bool ahead = false;
  const std::vector<Frame> without = play({}, shown, ahead);
  EXPECT_EQ(shown, 0);
  ASSERT_GT(without.size(), 760u);
  EXPECT_EQ(platformer::level, 2);
  // On for frames 2 to 400, then off again.
  const std::vector<Frame> with = play({0, 399}, shown, ahead);
  EXPECT_EQ(shown, 399);
  EXPECT_TRUE(ahead);
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t i = 0; i < with.size(); ++i) {
    Frame w = with[i];
    if (i >= 1 && i < 400) w.canvas = without[i].canvas;  // the ghost shows there
    ASSERT_EQ(w, without[i]) << "frame " << i + 1;
  }
}

TEST_F(Ghost, OnlyOnALevelFinishedOnce) {
  platformer::allow_ghost(false);
  EXPECT_FALSE(platformer::toggle_ghost(SDLK_g));
  EXPECT_FALSE(platformer::ghost_shown());
  platformer::allow_ghost(true);
  EXPECT_FALSE(platformer::toggle_ghost(SDLK_h));
  EXPECT_TRUE(platformer::toggle_ghost(SDLK_g));
  EXPECT_TRUE(platformer::toggle_ghost(SDLK_g));
}

}  // namespace
