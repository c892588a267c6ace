// The board's cells and the block kinds' names, which the evaluator reads.
#include <gtest/gtest.h>

#include "dev_board.hpp"
#include "dev_mode_rules.hpp"

namespace {

using dev_mode::BlockType;

TEST(DevGrid, KindNamesLetterForLetter) {
  std::string all;
  for (BlockType t : dev_mode::all_block_types) {
    all += std::string(dev_mode::block_name(t)) + " ";
    EXPECT_EQ(dev_mode::block_from_name(dev_mode::block_name(t)), t);
  }
  EXPECT_EQ(all,
            "Air Arrow_right No Coin Close Death Empty Equal Tumbo Grass Honey Ice If Jump Key "
            "Locked Minus Not Num_0 Num_1 Num_2 Num_3 Num_4 Num_5 Num_6 Num_7 Num_8 Num_9 Plus "
            "Spike Selected Vel Touch Open X Y ");
  EXPECT_FALSE(dev_mode::block_from_name("num_1").has_value());
}

TEST(DevGrid, GetBlock) {
  auto g = dev_test::board({"Equal* Jump", ". Vel"});
  struct Case {
    int x, y;
    BlockType want;
  };
  const Case cases[] = {
      {-1, 0, BlockType::No},  {9, 0, BlockType::No},    {0, -1, BlockType::No},
      {0, 6, BlockType::No},   {0, 0, BlockType::Equal},  // the lock plays no part
      {1, 0, BlockType::Jump}, {1, 1, BlockType::Vel},   {8, 5, BlockType::Empty},
  };
  for (const Case& c : cases) EXPECT_EQ(g->get_block(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(DevGrid, SetAndDeleteKeepTheLockFlag) {
  auto g = dev_test::board({"Equal*"});
  g->set_block(0, 0, BlockType::Vel);
  EXPECT_EQ(dev_mode::board_rows(*g)[0].substr(0, 4), "Vel*");
  g->delete_block(0, 0);
  EXPECT_EQ(dev_mode::board_rows(*g)[0].substr(0, 2), ".*");
  g->unlock_block(0, 0);
  EXPECT_EQ(dev_mode::board_rows(*g)[0].substr(0, 2), ". ");
}

}  // namespace
