// Can a level be finished? Searches Tumbo's inputs frame by frame with the
// game's own level parser and physics.
//
//   levelcheck [options] LEVEL_FILE [PARAMS]
//
// PARAMS is "vel=2,jump=2" (nothing or "-" for the defaults). First a loose
// Tumbo that steers its speed at will tries to reach a door: when even it
// cannot, the level is unreachable for certain. Otherwise a best-first
// search over the real inputs prints the shortest run it finds.
//
//   --show             print the level upright first, row 0 at the top
//   --first PARAMS     the level's first frame runs under PARAMS with no key held,
//                      as when TAB is pressed at once to program the board
//   --replay KEYS      only replay a run ("R12 RJ1 N3") and say where it ends
//   --resolution R     speeds merged within R walking accelerations (default 1)
//   --max-states N     give up after N states
//
// Exit status: 0 reached, 1 unreachable, 2 a trap, or no run found without a
// proof that none exists, 3 bad arguments or an unreadable file.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platformer_level.hpp"
#include "platformer_search.hpp"
#include "quoted.hpp"
#include "tool_args.hpp"

namespace {

int usage(const std::string& why) {
  std::cerr << "levelcheck: " << why
            << " (usage: levelcheck [--show] [--first PARAMS] [--replay KEYS] [--resolution R] "
               "[--max-states N] LEVEL_FILE [vel=V,jump=J])\n";
  return 3;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  tool_args::LevelcheckArgs args;
  try {
    args = tool_args::levelcheck(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tool_args::ArgError& e) {
    return usage(e.what());
  }
  const platformer::SearchLimits& limits = args.limits;
  const std::string& file = args.file;
  const std::optional<std::string>& replay = args.replay;
  const std::optional<std::string>& first = args.first;

  try {
    const ParamMap param = platformer::parse_params(args.params);
    const platformer::Grid grid = platformer::read_level_file(file);
    if (args.show) {
      for (const std::string& row : platformer::upright_rows(grid)) std::cout << row << '\n';
    }
    std::cout << quoted_path(file) << " with " << param.repr() << ":\n";

    const std::vector<std::string> traps = platformer::level_traps(grid);
    for (const std::string& trap : traps) std::cout << "trap: " << trap << '\n';
    if (!traps.empty()) return 2;

    platformer::Player start;
    if (first) {
      start.grid = &grid;
      std::vector<platformer::SoundPlay> sounds;
      start.update({}, platformer::parse_params(*first), sounds);
      if (!start.alive || start.win) {
        std::cout << "the first frame already ends the level\n";
        return 2;
      }
      std::cout << "after a first frame with " << platformer::parse_params(*first).repr() << ":\n";
    }

    if (replay) {
      const std::vector<platformer::Step> steps = platformer::parse_steps(*replay);
      const std::int64_t frame = platformer::replay_steps(grid, param, steps, start);
      if (frame == 0) {
        std::cout << "the run of " << steps.size() << " frames does not reach the door\n";
        return 1;
      }
      std::cout << "the run reaches the door in frame " << frame << '\n';
      return 0;
    }

    auto started = std::chrono::steady_clock::now();
    const platformer::ReachResult proof = platformer::prove_unreachable(grid, param, start);
    if (!proof.door_reachable) {
      std::printf(
          "unreachable: Tumbo gets no further than column %d (%zu heights, %zu steps, "
          "%.2f s)\n",
          proof.furthest_column, proof.layers, proof.physics_steps, seconds_since(started));
      return 1;
    }

    started = std::chrono::steady_clock::now();
    const platformer::SearchResult r = platformer::find_run(grid, param, limits, start);
    const double seconds = seconds_since(started);
    if (r.reached) {
      // The run is replayed from scratch, so what is printed is what plays.
      const std::int64_t frame = platformer::replay_steps(grid, param, r.steps, start);
      if (frame != static_cast<std::int64_t>(r.steps.size())) {
        throw std::logic_error("the run found does not replay to the door");
      }
      std::printf("reached the door in %zu frames (%zu states, %.2f s)\n", r.steps.size(), r.states,
                  seconds);
      std::cout << "keys: " << platformer::format_steps(r.steps) << '\n';
      return 0;
    }
    std::printf("no run found, %s: furthest column %d (%zu states, %.2f s)\n",
                r.complete ? "though none is ruled out" : "the search hit its limits",
                r.furthest_column, r.states, seconds);
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "levelcheck: " << e.what() << '\n';
    return 3;
  }
}
