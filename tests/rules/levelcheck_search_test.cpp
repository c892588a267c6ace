// The level checker's searches on small levels whose answers are known.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platformer_level.hpp"
#include "platformer_player.hpp"
#include "platformer_search.hpp"

namespace {
using platformer::Grid;
using platformer::Move;
using platformer::Step;

// Floor along row 6; `features` are (column, row, cell) overrides.
struct Cell {
  int x, y;
  char c;
};
std::vector<std::string> floor_level(int width, const std::vector<Cell>& features) {
  std::vector<std::string> rows(7, std::string(static_cast<std::size_t>(width), 'A'));
  rows[6] = std::string(static_cast<std::size_t>(width), 'G');
  for (const Cell& f : features) rows.at(f.y).at(f.x) = f.c;
  return rows;
}
// A solid block over columns [from, to), from row `top` down to the floor.
std::vector<Cell> block(int from, int to, int top, char c = 'G') {
  std::vector<Cell> cells;
  for (int x = from; x < to; ++x) {
    for (int y = top; y <= 6; ++y) cells.push_back({x, y, c});
  }
  return cells;
}
// Cells [from, to) of one row.
std::vector<Cell> row(int from, int to, int y, char c) {
  std::vector<Cell> cells;
  for (int x = from; x < to; ++x) cells.push_back({x, y, c});
  return cells;
}
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LevelSearch, TheShortestRunOnFlatGroundIsHoldingRight) {
  // Nothing on the way, so no run beats holding right from the first frame;
  // a search that loses speed when it merges states takes longer.
  for (const char* params : {"", "vel=2"}) {
    const Grid grid = platformer::grid_from_rows(floor_level(40, {{38, 5, 'D'}}));
    const ParamMap param = platformer::parse_params(params);
    const std::vector<Step> held(2000, Step{Move::RIGHT, false});
    const std::int64_t holding = platformer::replay_steps(grid, param, held);
    ASSERT_GT(holding, 0);

    const platformer::SearchResult r = platformer::find_run(grid, param);
    ASSERT_TRUE(r.reached) << params;
    EXPECT_EQ(static_cast<std::int64_t>(r.steps.size()), holding) << params;
    EXPECT_EQ(platformer::replay_steps(grid, param, r.steps),
              static_cast<std::int64_t>(r.steps.size()));
  }
}

struct Obstacle {
  const char* name;
  std::vector<Cell> cells;
  const char* params;
  bool finishable;
};

// Obstacles start at column 9, beyond what the fall from the start covers.
const Obstacle obstacles[] = {
    {"wall two high, plain jump", block(9, 11, 4), "", true},
    {"wall three high, plain jump", block(9, 11, 3), "", false},
    {"wall three high, faster run", block(9, 11, 3), "vel=2", false},
    {"wall three high, doubled jump", block(9, 11, 3), "jump=2", true},
    {"wall five high, doubled jump", block(9, 11, 1), "jump=2", false},
    {"gap four wide", block(9, 13, 6, 'A'), "", true},
    {"gap six wide", block(9, 15, 6, 'A'), "", false},
    {"gap six wide, doubled jump", block(9, 15, 6, 'A'), "jump=2", false},
    {"gap six wide, faster run", block(9, 15, 6, 'A'), "vel=2", true},
    {"spike to jump over", {{10, 5, 'S'}}, "", true},
    {"spikes all along the floor", block(9, 18, 6, 'S'), "", false},
    {"platform stairs over a spike bed",
     block(9, 19, 6, 'S') +
         std::vector<Cell>{
             {10, 4, 'P'}, {11, 4, 'P'}, {13, 2, 'P'}, {14, 2, 'P'}, {16, 4, 'P'}, {17, 4, 'P'}},
     "", true},
    // Only a hole one cell wide leads down into the corridor of the door:
    // the hitbox fits through it within 33 pixels.
    {"drop through a narrow hole", block(9, 24, 4) + row(10, 23, 5, 'A') + row(12, 13, 4, 'A'), "",
     true},
};

TEST(LevelSearch, ObstaclesNeedTheRulesTheyAreBuiltFor) {
  for (const Obstacle& o : obstacles) {
    SCOPED_TRACE(o.name);
    std::vector<Cell> cells = o.cells;
    cells.push_back({22, 5, 'D'});
    const Grid grid = platformer::grid_from_rows(floor_level(24, cells));
    const ParamMap param = platformer::parse_params(o.params);
    const platformer::ReachResult proof = platformer::prove_unreachable(grid, param);
    // The proof must never deny a run that the search finds.
    EXPECT_EQ(proof.door_reachable, o.finishable);
    if (!o.finishable) continue;
    const platformer::SearchResult r = platformer::find_run(grid, param);
    ASSERT_TRUE(r.reached);
    EXPECT_EQ(platformer::replay_steps(grid, param, r.steps),
              static_cast<std::int64_t>(r.steps.size()));
  }
}

TEST(LevelSearch, ReportsHowFarTumboGets) {
  // The wall stops everyone at its foot, column 8.
  const Grid grid = platformer::grid_from_rows(
      floor_level(24, block(9, 11, 3) + std::vector<Cell>{{22, 5, 'D'}}));
  EXPECT_EQ(platformer::prove_unreachable(grid, {}).furthest_column, 8);
  platformer::SearchLimits limits;
  limits.max_states = 2'000'000;
  const platformer::SearchResult r = platformer::find_run(grid, {}, limits);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.furthest_column, 8);
}

TEST(LevelSearch, StartsFromTheGivenPlayer) {
  // Standing at the edge but already running far above the walking limit, a
  // plain player clears a gap it could never clear from the start.
  const Grid grid = platformer::grid_from_rows(
      floor_level(24, block(3, 8, 6, 'A') + std::vector<Cell>{{22, 5, 'D'}}));
  platformer::Player start;
  start.x = 240;
  start.y = 640;
  start.on_ground = true;
  start.x_vel = 80;
  EXPECT_FALSE(platformer::prove_unreachable(grid, {}).door_reachable);
  EXPECT_TRUE(platformer::prove_unreachable(grid, {}, start).door_reachable);
  EXPECT_TRUE(platformer::find_run(grid, {}, {}, start).reached);
}

TEST(LevelTraps, AreNamed) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* trap;  // nullptr: none
  };
  std::vector<std::string> deep(14, "AAAA");
  deep[13] = "AGDG";
  const Case cases[] = {
      {"playable", floor_level(8, {{6, 5, 'D'}}), nullptr},
      {"ground at the start", floor_level(8, {{0, 0, 'G'}, {6, 5, 'D'}}), "(0, 0)"},
      {"no door", floor_level(8, {}), "no door"},
      {"door below the void", deep, "void"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> traps =
        platformer::level_traps(platformer::grid_from_rows(c.rows));
    if (c.trap == nullptr) {
      EXPECT_TRUE(traps.empty());
    } else {
      ASSERT_EQ(traps.size(), 1u);
      EXPECT_NE(traps[0].find(c.trap), std::string::npos) << traps[0];
    }
  }
}

TEST(LevelSearch, KeyTextReadsBackAndRefusesNonsense) {
  const std::vector<Step> steps = {{Move::RIGHT, false}, {Move::RIGHT, false}, {Move::RIGHT, true},
                                   {Move::NONE, false},  {Move::LEFT, true},   {Move::LEFT, true}};
  EXPECT_EQ(platformer::format_steps(steps), "R2 RJ1 N1 LJ2");
  EXPECT_EQ(platformer::parse_steps("R2 RJ1 N1 LJ2"), steps);
  EXPECT_TRUE(platformer::parse_steps("").empty());
  for (const char* bad : {"R", "R0", "X3", "RJ", "R2J", "L-1"}) {
    EXPECT_THROW(platformer::parse_steps(bad), std::invalid_argument) << bad;
  }
  for (const char* bad : {"vel", "vel=", "=2", "vel=2x", "vel=2,,jump=2"}) {
    EXPECT_THROW(platformer::parse_params(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(platformer::parse_params("vel=-2,jump=12").repr(), "{'vel': -2, 'jump': 12}");
}

}  // namespace
