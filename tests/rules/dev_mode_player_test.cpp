// The avatar's moves and selections, by the key, and the invariants that no
// key sequence may break.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "dev_board.hpp"
#include "dev_mode_rules.hpp"

namespace {

using dev_mode::BlockType;
using dev_mode::PlayerDir;

// One character per frame: W A S D walk, ^ v < > are the arrows, _ is SPACE,
// E evaluates, T is TAB, F is F11 (no binding), . is a frame without a key.
Keycode key_of(char c) { return c == 'F' ? keys::f11 : dev_mode::key_from_letter(c); }

const char* dir_name(PlayerDir d) {
  static const char* names[] = {"Idle", "Right", "Left", "Up", "Down"};
  return names[static_cast<int>(d)];
}

struct Cell {
  int x, y;
  const char* type;
};

struct MoveCase {
  const char* what;
  const char* keys;
  int x, y;
  PlayerDir direction;
  PlayerDir select_dir;
  bool selected;
  std::vector<Cell> changed;  // against the starting puzzle
};

void check_from_start(const MoveCase& c) {
  std::ostringstream trace;
  dev_mode::Puzzle p(&trace);
  std::vector<std::string> want = dev_mode::board_rows(p.grid);
  dev_mode::Grid expected(9, 6, nullptr, dev_mode::without_images);
  expected.grid = p.grid.grid;
  for (const Cell& cell : c.changed) {
    expected.set_block(
        cell.x, cell.y,
        cell.type[0] == '.' ? BlockType::Empty : *dev_mode::block_from_name(cell.type));
  }
  for (const char* k = c.keys; *k != '\0'; ++k)
    dev_mode::apply_key(p.player, p.processor, key_of(*k));
  EXPECT_EQ(p.player.x, c.x) << c.what;
  EXPECT_EQ(p.player.y, c.y) << c.what;
  EXPECT_STREQ(dir_name(p.player.direction), dir_name(c.direction)) << c.what;
  EXPECT_STREQ(dir_name(p.player.select_dir), dir_name(c.select_dir)) << c.what;
  EXPECT_EQ(p.player.selected, c.selected) << c.what;
  EXPECT_EQ(dev_mode::board_rows(p.grid), dev_mode::board_rows(expected)) << c.what;
}

TEST(DevAvatar, MovesFromTheStartingPuzzle) {
  using enum PlayerDir;
  const MoveCase cases[] = {
      {"W: blocked by the If over a hole, but turns", "W", 1, 2, Up, Up, false, {}},
      {"D walks", "D", 2, 2, Right, Right, false, {}},
      {"D D: the locked Equal is a wall", "DD", 2, 2, Right, Right, false, {}},
      {"S D pushes the Jump", "SD", 2, 3, Right, Right, false, {{2, 3, "."}, {3, 3, "Jump"}}},
      {"S > A pulls the Jump", "S>A", 0, 3, Down, Right, true, {{2, 3, "."}, {1, 3, "Jump"}}},
      {"^ D carries the If sideways", "^D", 2, 2, Idle, Up, true, {{1, 1, "."}, {2, 1, "If"}}},
      {"^ D D: the locked Equal stops the carry",
       "^DD",
       2,
       2,
       Idle,
       Up,
       true,
       {{1, 1, "."}, {2, 1, "If"}}},
      {"a block against another block", "DWWDDDDD", 6, 0, Right, Right, false, {}},
      {"a block against a hole", "DWWDDDS", 5, 0, Down, Down, false, {}},
      {"a block against a locked block",
       "SDSDW",
       3,
       4,
       Up,
       Up,
       false,
       {{2, 3, "."}, {3, 3, "Jump"}}},
      {"a block against the edge", "DWWDDDDSDD", 7, 1, Right, Right, false, {}},
      {"a selected block ahead is pushed and stays selected",
       "S>D",
       2,
       3,
       Right,
       Right,
       true,
       {{2, 3, "."}, {3, 3, "Jump"}}},
      {"an arrow towards the locked Equal does nothing", "D>", 2, 2, Right, Right, false, {}},
      {"an arrow towards a free cell does nothing", "D<", 2, 2, Right, Right, false, {}},
      {"an arrow towards the edge does nothing", "AAA<", 0, 2, Left, Left, false, {}},
      {"SPACE clears a selection and keeps its side", "^_", 1, 2, Idle, Up, false, {}},
      {"a second SPACE selects the same block again", "^__", 1, 2, Idle, Up, true, {}},
      {"SPACE from the start searches clockwise from Right", "_", 1, 2, Idle, Up, true, {}},
      {"pulling needs a free cell ahead",
       "S>AA",
       0,
       3,
       Down,
       Right,
       true,
       {{2, 3, "."}, {1, 3, "Jump"}}},
      {"E, TAB and F11 move nothing", "ETF", 1, 2, Idle, Right, false, {}},
      {"pushing the Num_1 left along row 1",
       "DWWDDDDSA",
       5,
       1,
       Left,
       Left,
       false,
       {{5, 1, "."}, {4, 1, "Num_1"}}},
  };
  for (const MoveCase& c : cases) check_from_start(c);
}

struct FixtureCase {
  const char* what;
  std::vector<std::string> rows;
  int x, y;
  const char* keys;
  PlayerDir select_dir;
  bool selected;
  std::vector<std::string> after;
  int end_x, end_y;
};

TEST(DevAvatar, SelectionAndCarryingOnSmallBoards) {
  using enum PlayerDir;
  const FixtureCase cases[] = {
      {"SPACE takes the first movable neighbour clockwise from select_dir",
       {". . .", "Jump . .", ". Vel ."},
       1,
       1,
       "_",
       Down,
       true,
       {". . .", "Jump . .", ". Vel ."},
       1,
       1},
      {"SPACE from Left wraps round to Up before Down",
       {". Num_1 .", ". . .", ". Vel ."},
       2,
       1,
       "A_",
       Up,
       true,
       {". Num_1 .", ". . .", ". Vel ."},
       1,
       1},
      {"an arrow towards another block clears the selection and turns it",
       {"Jump . Vel"},
       1,
       0,
       "<>",
       Right,
       false,
       {"Jump . Vel"},
       1,
       0},
      {"a second press of that arrow selects the other block",
       {"Jump . Vel"},
       1,
       0,
       "<>>",
       Right,
       true,
       {"Jump . Vel"},
       1,
       0},
      {"carrying sideways needs the cell diagonally ahead free",
       {". Jump Num_1", ". . ."},
       1,
       1,
       "^D",
       Up,
       true,
       {". Jump Num_1", ". . ."},
       1,
       1},
      {"carrying sideways into a hole does nothing",
       {". Jump #", ". . ."},
       1,
       1,
       "^D",
       Up,
       true,
       {". Jump #", ". . ."},
       1,
       1},
      {"a locked block cannot be selected",
       {". Jump* ."},
       0,
       0,
       ">_",
       Right,
       false,
       {". Jump* ."},
       0,
       0},
      {"two blocks in a row cannot be pushed",
       {". Jump Vel ."},
       0,
       0,
       "D",
       Right,
       false,
       {". Jump Vel ."},
       0,
       0},
      {"a push moves the block ahead by one",
       {". Jump . Vel*"},
       0,
       0,
       "D",
       Right,
       false,
       {". . Jump Vel*"},
       1,
       0},
      {"pulling along the selected side's opposite",
       {". . Jump"},
       1,
       0,
       ">A",
       Right,
       true,
       {". Jump ."},
       0,
       0},
      {"walking away from a selection to the side carries it",
       {". . .", ". Jump .", ". . ."},
       1,
       0,
       "vDS",
       Down,
       true,
       {". . .", ". . .", ". . Jump"},
       2,
       1},
  };
  for (const FixtureCase& c : cases) {
    dev_mode::DevPlayer p(c.x, c.y, dev_mode::without_images);
    auto g = dev_test::board(c.rows, &p, static_cast<int>(dev_test::names(c.rows[0]).size()),
                             static_cast<int>(c.rows.size()));
    p.grid = g.get();
    std::ostringstream trace;
    dev_mode::GridProcessor proc(g.get(), &trace);
    for (const char* k = c.keys; *k != '\0'; ++k) dev_mode::apply_key(p, proc, key_of(*k));
    EXPECT_STREQ(dir_name(p.select_dir), dir_name(c.select_dir)) << c.what;
    EXPECT_EQ(p.selected, c.selected) << c.what;
    EXPECT_EQ(dev_mode::board_rows(*g),
              dev_mode::board_rows(*dev_test::board(c.after, nullptr, g->width, g->height)))
        << c.what;
    EXPECT_EQ(p.x, c.end_x) << c.what;
    EXPECT_EQ(p.y, c.end_y) << c.what;
  }
}

TEST(DevAvatar, SwappedCellsTakeTheirLockFlagsAlong) {
  dev_mode::DevPlayer p(0, 0, dev_mode::without_images);
  auto g = dev_test::board({"Equal* . Jump"}, &p);
  p.grid = g.get();
  p.swap_grid_block(0, 0, 2, 0);
  EXPECT_EQ(dev_mode::board_rows(*g)[0], "Jump . Equal* . . . . . .");
}

TEST(DevAvatar, FacingTurnsIdleOnTheEleventhKeylessFrame) {
  struct Case {
    const char* frames;  // after the step
    PlayerDir want;
  };
  using enum PlayerDir;
  const Case cases[] = {
      {"..........", Right},                                     // 10 frames: still walking
      {"...........", Idle},                                     // the 11th shows the idle image
      {".....E..........", Right},                               // E restarts the count
      {".....E...........", Idle}, {".....x...........", Idle},  // so does a key without a binding
      {"....F..........", Right},
  };
  for (const Case& c : cases) {
    std::ostringstream trace;
    dev_mode::Puzzle p(&trace);
    dev_mode::apply_key(p.player, p.processor, keys::d);
    for (const char* f = c.frames; *f != '\0'; ++f) {
      dev_mode::apply_key(p.player, p.processor, *f == 'x' ? keys::x : key_of(*f));
    }
    EXPECT_STREQ(dir_name(p.player.direction), dir_name(c.want)) << c.frames;
  }
}

// Seeded random key sequences from the starting puzzle; after every key the
// avatar's rules must still hold.
TEST(DevAvatar, RandomKeysKeepEveryInvariant) {
  const Keycode pool[] = {keys::w,    keys::a,     keys::s,     keys::d,  keys::w,
                          keys::a,    keys::s,     keys::d,     keys::up, keys::down,
                          keys::left, keys::right, keys::space, keys::e,  keys::tab,
                          keys::f11,  keys::x,     0,           0,        0};
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
  for (int run = 0; run < 300; ++run) {
    std::ostringstream trace;
    dev_mode::Puzzle p(&trace);
    const auto fixed = [](const dev_mode::Grid& g) {
      std::vector<std::string> out;
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
          const dev_mode::Block& b = g.at(x, y);
          if (b.locked || b.type == BlockType::No) {
            out.push_back(std::to_string(x) + "," + std::to_string(y) + " " +
                          std::string(dev_mode::block_name(b.type)) + (b.locked ? "*" : ""));
          }
        }
      }
      return out;
    };
    const auto kinds = [](const dev_mode::Grid& g) {
      std::map<BlockType, int> count;
      for (const auto& row : g.grid) {
        for (const dev_mode::Block& b : row) ++count[b.type];
      }
      return count;
    };
    const auto fixed_at_start = fixed(p.grid);
    const auto kinds_at_start = kinds(p.grid);
    std::string played;
    for (int step = 0; step < 400; ++step) {
      const Keycode k = pool[pick(rng)];
      played += std::to_string(k) + " ";
      dev_mode::apply_key(p.player, p.processor, k);
      const dev_mode::DevPlayer& a = p.player;
      ASSERT_TRUE(p.grid.on_board(a.x, a.y)) << played;
      ASSERT_EQ(a.grid_block(0, 0), BlockType::Empty) << played;
      ASSERT_NE(a.select_dir, PlayerDir::Idle) << played;
      if (a.selected) {
        const dev_mode::Offset s = a.selected_rel_pos(0, 0);
        const BlockType b = a.grid_block(s.dx, s.dy);
        ASSERT_TRUE(b != BlockType::Empty && b != BlockType::No) << played;
      }
      ASSERT_TRUE(a.tick >= 0 && a.tick <= 10) << played;
      if (a.direction == PlayerDir::Idle) {
        ASSERT_EQ(a.tick, 0) << played;
      }
      ASSERT_EQ(fixed(p.grid), fixed_at_start) << played;
      ASSERT_EQ(kinds(p.grid), kinds_at_start) << played;
    }
  }
}

}  // namespace
