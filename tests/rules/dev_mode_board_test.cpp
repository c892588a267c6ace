// The board notation and the board's snapshot.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "dev_board.hpp"
#include "dev_mode_rules.hpp"

namespace {

using dev_mode::Block;
using dev_mode::BlockType;

TEST(DevBoardText, Cells) {
  struct Case {
    const char* text;
    std::optional<Block> cell;
  };
  const Case cases[] = {
      {".", Block{BlockType::Empty, false}},
      {".*", Block{BlockType::Empty, true}},
      {"#", Block{BlockType::No, false}},
      {"#*", Block{BlockType::No, true}},
      {"Equal", Block{BlockType::Equal, false}},
      {"Equal*", Block{BlockType::Equal, true}},
      {"*", std::nullopt},
      {"Equal**", std::nullopt},
      {"equal", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dev_mode::cell_from_text(c.text), c.cell) << c.text;
  for (BlockType t : dev_mode::all_block_types) {
    for (bool locked : {false, true}) {
      const Block b{t, locked};
      EXPECT_EQ(dev_mode::cell_from_text(dev_mode::cell_text(b)), b) << dev_mode::cell_text(b);
    }
  }
}

TEST(DevBoardText, RowsAlignedOrNot) {
  auto g = dev_test::board({"Arrow_right # Equal*"}, nullptr, 4, 1);
  EXPECT_EQ(dev_mode::board_rows(*g), (std::vector<std::string>{"Arrow_right # Equal* ."}));
  // A name longer than its column pushes only the next cell aside.
  EXPECT_EQ(dev_mode::board_rows(*g, 8), (std::vector<std::string>{"Arrow_right #   Equal*  ."}));
  auto again = dev_test::board(dev_mode::board_rows(*g, 8), nullptr, 4, 1);
  EXPECT_EQ(dev_mode::board_rows(*again), dev_mode::board_rows(*g));
}

TEST(DevBoardText, RefusesWhatIsNoBoard) {
  struct Case {
    std::vector<std::string> rows;
    const char* named;
  };
  const Case cases[] = {
      {{". Nope"}, "\"Nope\" at 1,0"},
      {{". . . . . . . . . Jump"}, "\"Jump\" at 9,0"},
      {{".", ".", ".", ".", ".", ".", "Vel"}, "\"Vel\" at 0,6"},
  };
  for (const Case& c : cases) {
    dev_mode::Grid g(9, 6, nullptr, dev_mode::without_images);
    try {
      dev_mode::write_board(g, c.rows);
      ADD_FAILURE() << c.named << " taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

// A level's board file: its rows on an empty board, the avatar at its start,
// whatever the line ends; what is no board is refused with the cell named.
TEST(DevBoardText, ALevelsBoardFile) {
  const dev_mode::BoardState board = dev_mode::board_from_text("Vel Equal* Num_3\r\n\n. . If\n");
  EXPECT_EQ(board.at(0, 0), (Block{BlockType::Vel, false}));
  EXPECT_EQ(board.at(1, 0), (Block{BlockType::Equal, true}));
  EXPECT_EQ(board.at(2, 0), (Block{BlockType::Num_3, false}));
  EXPECT_EQ(board.at(2, 2), (Block{BlockType::If, false}));
  EXPECT_EQ(board.at(0, 1), Block{}) << "a blank line is a free row";
  EXPECT_EQ(board.at(8, 5), Block{}) << "cells left out are free, not the starting puzzle's";
  EXPECT_EQ(board.x, dev_mode::start_x);
  EXPECT_EQ(board.y, dev_mode::start_y);
  EXPECT_EQ(dev_mode::board_from_text(""), dev_mode::board_from_text("\n\n"));

  for (const char* bad : {"Vel Equal Tree", ". . . . . . . . . Jump", "\n\n\n\n\n\nVel"}) {
    EXPECT_THROW(dev_mode::board_from_text(bad), std::invalid_argument) << bad;
  }
}

// A snapshot taken after some keys and restored elsewhere plays on exactly as
// the original does.
TEST(DevBoardState, RestoredBoardPlaysOnAlike) {
  std::ostringstream trace;
  dev_mode::Puzzle played(&trace);
  dev_mode::Puzzle copy(&trace);
  const auto keys = [](dev_mode::Puzzle& p, const char* letters) {
    for (const char* k = letters; *k != '\0'; ++k) {
      dev_mode::apply_key(p.player, p.processor, dev_mode::key_from_letter(*k));
    }
  };
  const dev_mode::BoardState start = dev_mode::save(copy);
  keys(played, "S>W");
  const dev_mode::BoardState middle = dev_mode::save(played);
  EXPECT_NE(middle, start);
  dev_mode::restore(middle, copy);
  EXPECT_EQ(dev_mode::save(copy), middle);
  EXPECT_EQ(dev_mode::board_rows(copy.grid), dev_mode::board_rows(played.grid));
  keys(played, "DD^_SA");
  keys(copy, "DD^_SA");
  EXPECT_EQ(dev_mode::save(copy), dev_mode::save(played));
  dev_mode::restore(start, played);
  EXPECT_EQ(dev_mode::save(played), start);
}

TEST(DevBoardState, RefusesABoardOfAnotherSize) {
  dev_mode::DevPlayer avatar(0, 0, dev_mode::without_images);
  auto small = dev_test::board({"Jump"}, &avatar, 3, 2);
  avatar.grid = small.get();
  EXPECT_THROW(dev_mode::save(*small, avatar), std::invalid_argument);
  const dev_mode::BoardState state;
  EXPECT_THROW(dev_mode::restore(state, *small, avatar), std::invalid_argument);
  EXPECT_EQ(dev_mode::board_rows(*small)[0], "Jump . .");
}

}  // namespace
