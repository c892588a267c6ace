// The level checker's searches: can Tumbo get from the start of a level to its
// door, and by which keys? Both run the game's own physics, Player::update.
//
// Pure logic over a Grid of cell types; no images, window or sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platformer_level.hpp"
#include "platformer_player.hpp"
#include "types.hpp"

namespace platformer {

// One frame of input: a direction (or none) and whether jump is held.
enum class Move { NONE, LEFT, RIGHT };
struct Step {
  Move move = Move::NONE;
  bool jump = false;
  bool operator==(const Step&) const = default;
};
Keys keys_of(Step step);

// Run-length text of a key sequence: "R12 RJ1 N3 L4", where R/L/N are the
// direction and J marks a held jump. parse_steps reads it back and throws
// std::invalid_argument on anything else.
std::string format_steps(const std::vector<Step>& steps);
std::vector<Step> parse_steps(std::string_view text);

// Parameter text as the checker takes it: "vel=2,jump=2"; "" or "-" for none.
// Throws std::invalid_argument.
ParamMap parse_params(std::string_view text);

// Faults that make a level unplayable whatever the player does.
std::vector<std::string> level_traps(const Grid& grid);

struct SearchLimits {
  // Horizontal speeds closer than this many walking accelerations count as
  // one when states are merged; 0 merges only identical speeds, which no
  // level-sized search survives. Positions and vertical motion stay exact.
  double speed_resolution = 1;
  std::size_t max_states = 30'000'000;
  std::int64_t max_frames = 20'000;
};

struct SearchResult {
  bool reached = false;
  std::vector<Step> steps;  // the run found; the door is touched in its last frame
  int furthest_column = 0;  // under Tumbo's middle, over every live state met
  std::size_t states = 0;   // distinct states kept
  bool complete = false;    // every state was followed, no limit was met
};

// Best first over frames from `start` (a new player by default). A state is
// Tumbo's position, both speeds and whether it stands; nothing else in Player
// steers the physics. Speeds within a merging grain count as one state, the
// faster kept, so a run found is always real but a complete search without
// one does not prove that none exists: prove_unreachable does.
SearchResult find_run(const Grid& grid, const ParamMap& param, const SearchLimits& limits = {},
                      std::optional<Player> start = std::nullopt);

struct ReachResult {
  bool door_reachable = true;  // false is a proof that no input sequence touches a door
  int furthest_column = 0;     // an upper bound on how far Tumbo can get
  std::size_t layers = 0;      // distinct heights and vertical speeds met
  std::size_t physics_steps = 0;
};

// A looser Tumbo that may take any sideways step up to the walking limit in
// every frame, whatever its speed, with the real vertical physics and
// collisions. It can do all the real one can, so when it cannot touch a door
// neither can the real one. Positions are sets of intervals: which cells the
// hitbox covers is all that a frame's outcome depends on.
ReachResult prove_unreachable(const Grid& grid, const ParamMap& param,
                              std::optional<Player> start = std::nullopt,
                              std::size_t max_layers = 200'000);

// Replays `steps` on a player; returns the frame (1-based) in which the door
// was touched, or 0 when it was not, stopping at a death.
std::int64_t replay_steps(const Grid& grid, const ParamMap& param, const std::vector<Step>& steps,
                          Player player = {});

}  // namespace platformer
