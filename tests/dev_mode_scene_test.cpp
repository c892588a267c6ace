// The developer scene on a surface, with fixture pictures of known colours,
// and through the scene loop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "dev_fixture.hpp"
#include "dev_mode.hpp"
#include "events.hpp"
#include "file_read.hpp"
#include "main.hpp"
#include "media.hpp"

namespace {

using dev_mode::BlockType;
using dev_mode::PlayerDir;
using dev_test::DevFixture;
using dev_test::pixel;

constexpr Uint32 background = 0xFF2C2F3F;  // (44, 47, 63)
constexpr int board_x = 80;                // 5 % of 1600
constexpr int board_y = DevFixture::indicator_h * 3 + 20;

// Overlays are transparent on their left half: a point there shows what lies
// under the overlay, a point on the right half shows the overlay.
struct At {
  int x, y;
};
At left_of(int cx, int cy) { return {board_x + cx * 128 + 10, board_y + cy * 128 + 60}; }
At right_of(int cx, int cy) { return {board_x + cx * 128 + 117, board_y + cy * 128 + 60}; }

class DevScene : public ::testing::Test {
 protected:
  void SetUp() override {
    media::start_display();
    canvas = media::make_surface(1600, 900);
    dev_mode::initialize(1600, 900);
  }
  Uint32 at(At p) const { return pixel(canvas.get(), p.x, p.y); }
  void draw() { dev_mode::draw_game(canvas.get()); }
  std::string press(SDL_Keycode k) { return dev_mode::update(k); }

  DevFixture fixture;
  media::Surface canvas;
};

TEST_F(DevScene, FirstFrameShowsTheStartingPuzzle) {
  press(0);
  draw();
  struct Case {
    const char* what;
    At where;
    Uint32 want;
  };
  const Case cases[] = {
      {"background below the board", {5, 895}, background},
      {"indicator, top left", {10, 10}, DevFixture::indicator_colour},
      {"indicator, scaled by 3", {10 + 119, 10 + 89}, DevFixture::indicator_colour},
      {"right of the indicator", {10 + 120, 50}, background},
      {"a block", left_of(0, 0), DevFixture::colour(BlockType::Num_2)},
      {"a hole shows the background", left_of(1, 0), background},
      {"a free cell", left_of(2, 0), DevFixture::colour(BlockType::Empty)},
      {"a locked block under its lock", left_of(3, 1), DevFixture::colour(BlockType::Equal)},
      {"the lock over it", right_of(3, 1), DevFixture::colour(BlockType::Locked)},
      {"the idle avatar over the arrow", left_of(1, 2), DevFixture::avatar_colour(PlayerDir::Idle)},
      {"the avatar fills its cell",
       {board_x + 128 + 127, board_y + 2 * 128 + 127},
       DevFixture::avatar_colour(PlayerDir::Idle)},
      {"no selection mark", right_of(1, 1), DevFixture::colour(BlockType::If)},
      {"the board's last cell",
       {board_x + 9 * 128 - 1, board_y + 6 * 128 - 1},
       DevFixture::colour(BlockType::Empty)},
      {"right of the board", {board_x + 9 * 128, board_y + 100}, background},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(at(c.where), c.want) << c.what << std::hex << " got " << at(c.where);
  }
}

TEST_F(DevScene, ArrowUnderTheIfAndTheSelectionMark) {
  press(SDLK_d);  // off the arrow cell
  draw();
  EXPECT_EQ(at(right_of(1, 2)), DevFixture::colour(BlockType::Arrow_right));
  EXPECT_EQ(at(left_of(1, 2)), background) << "the arrow replaces the free cell's image";
  EXPECT_EQ(at(left_of(2, 2)), DevFixture::avatar_colour(PlayerDir::Right));

  press(SDLK_a);
  press(SDLK_UP);  // selects the If
  draw();
  EXPECT_EQ(at(right_of(1, 1)), DevFixture::colour(BlockType::Selected));
  EXPECT_EQ(at(left_of(1, 1)), DevFixture::colour(BlockType::If));
}

TEST_F(DevScene, SelectionMarkOnTheLeft) {
  press(SDLK_s);
  press(SDLK_d);  // the Jump is now at (3, 3), the avatar at (2, 3)
  press(SDLK_d);  // pushes it to (4, 3)? no: Num_0 stands there
  press(SDLK_w);  // (2, 2)
  press(SDLK_a);  // (1, 2)
  press(SDLK_a);  // (0, 2)
  press(SDLK_d);  // (1, 2): the If above, nothing on the left
  EXPECT_EQ(dev_mode::player->x, 1);
  dev_mode::player->select_dir = PlayerDir::Left;
  dev_mode::grid->set_block(0, 2, BlockType::Vel);
  dev_mode::player->selected = true;
  draw();
  EXPECT_EQ(at(right_of(0, 2)), DevFixture::colour(BlockType::Selected));
  EXPECT_EQ(at(right_of(1, 1)), DevFixture::colour(BlockType::If));
}

TEST(DevBoardDrawing, CellsUnderAnIfAndLockedHoles) {
  media::start_display();
  DevFixture fixture;
  dev_mode::DevPlayer avatar(2, 0);
  dev_mode::Grid g(3, 2, &avatar);
  avatar.grid = &g;
  g.set_block(0, 0, BlockType::If);
  g.set_block(1, 0, BlockType::If);
  g.set_block(1, 1, BlockType::Num_1);  // not free: its own image
  g.set_block(2, 1, BlockType::No);
  g.lock_block(2, 1);
  media::Surface target = media::make_surface(3 * 128, 2 * 128);
  SDL_FillRect(target.get(), nullptr, 0xFF102030);
  g.draw(target.get());
  EXPECT_EQ(pixel(target.get(), 117, 128 + 60), DevFixture::colour(BlockType::Arrow_right));
  EXPECT_EQ(pixel(target.get(), 128 + 10, 128 + 60), DevFixture::colour(BlockType::Num_1));
  EXPECT_EQ(pixel(target.get(), 256 + 10, 128 + 60), 0xFF102030u) << "a locked hole is see-through";
  EXPECT_EQ(pixel(target.get(), 256 + 117, 128 + 60), DevFixture::colour(BlockType::Locked));
  EXPECT_EQ(g.imgs->get_image(BlockType::No), g.imgs->get_image(BlockType::Empty));
}

// The board keeps its picture surface from frame to frame; nothing of the
// last frame may show through the next one.
TEST(DevBoardDrawing, AReusedPictureDrawsLikeAFreshOne) {
  media::start_display();
  DevFixture fixture;
  dev_mode::DevPlayer avatar(dev_mode::start_x, dev_mode::start_y);
  dev_mode::Grid g(9, 6, &avatar);
  avatar.grid = &g;
  dev_mode::place_starting_puzzle(g);
  media::Surface reused = media::make_surface(1600, 900);
  g.draw(reused.get());  // the avatar over the arrow cell
  avatar.move(PlayerDir::Right);
  SDL_FillRect(reused.get(), nullptr, 0);
  g.draw(reused.get());

  dev_mode::Grid fresh(9, 6, &avatar);
  fresh.grid = g.grid;
  media::Surface once = media::make_surface(1600, 900);
  fresh.draw(once.get());
  for (int y = 0; y < 900; y += 1) {
    const auto* a = static_cast<const Uint8*>(reused->pixels) + y * reused->pitch;
    const auto* b = static_cast<const Uint8*>(once->pixels) + y * once->pitch;
    ASSERT_EQ(std::memcmp(a, b, 1600 * 4), 0) << "row " << y;
  }
}

TEST(DevBoardDrawing, ABoardWithoutImagesRefusesToDraw) {
  media::start_display();
  dev_mode::Puzzle p;
  media::Surface target = media::make_surface(16, 16);
  EXPECT_THROW(p.grid.draw(target.get()), std::logic_error);
}

TEST_F(DevScene, KeysAndTheTrace) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(press(SDLK_e), "");
  EXPECT_EQ(press(SDLK_e), "");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Executed: False : []\n---\n{}\nExecuted: False : []\n---\n{}\n");

  ::testing::internal::CaptureStdout();
  EXPECT_EQ(press(SDLK_TAB), "switch");
  EXPECT_EQ(press(SDLK_F11), "");
  EXPECT_EQ(press(SDLK_RIGHT), "") << "towards a free cell";
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "TAB evaluates nothing";
  EXPECT_EQ(dev_mode::player->x, 1);
  EXPECT_EQ(dev_mode::player->y, 2);
  EXPECT_FALSE(dev_mode::player->selected);
}

TEST_F(DevScene, YRedoesAndSaysWhenThereIsNothingToRedo) {
  press(SDLK_y);
  ASSERT_FALSE(dev_mode::console.lines().empty());
  EXPECT_EQ(dev_mode::console.lines().back().text, dev_mode::nothing_to_redo_note);
  press(SDLK_d);
  press(SDLK_z);
  EXPECT_EQ(dev_mode::player->x, 1);
  press(SDLK_y);
  EXPECT_EQ(dev_mode::player->x, 2);
}

TEST_F(DevScene, InitializeStartsAfresh) {
  press(SDLK_s);
  press(SDLK_d);
  press(SDLK_UP);
  dev_mode::initialize(1600, 900);
  dev_mode::Puzzle fresh;
  EXPECT_EQ(dev_mode::board_rows(*dev_mode::grid), dev_mode::board_rows(fresh.grid));
  EXPECT_EQ(dev_mode::player->x, 1);
  EXPECT_EQ(dev_mode::player->y, 2);
  EXPECT_EQ(dev_mode::player->direction, PlayerDir::Idle);
  EXPECT_EQ(dev_mode::player->select_dir, PlayerDir::Right);
  EXPECT_EQ(dev_mode::processor.grid, dev_mode::grid.get());
}

// A level's own board: absent, the starting puzzle; present, it goes on at
// a reset and through a door, with the board left one undo step away.
TEST_F(DevScene, ALevelsOwnBoard) {
  const auto now = [] { return dev_mode::save(*dev_mode::grid, *dev_mode::player); };
  dev_mode::forget_game();
  dev_mode::level_board = dev_mode::read_level_board(2);
  EXPECT_FALSE(dev_mode::level_board.has_value()) << "no file, no board";
  dev_mode::initialize(1600, 900);
  press(SDLK_d);
  const dev_mode::BoardState left = now();

  fixture.tree().add_text("Levels/Level2.board", "Vel Equal* Num_3\n. . If\n");
  dev_mode::level_board = dev_mode::read_level_board(2);
  ASSERT_TRUE(dev_mode::level_board.has_value());
  const dev_mode::BoardState own = dev_mode::board_from_text("Vel Equal* Num_3\n. . If\n");
  EXPECT_EQ(*dev_mode::level_board, own);

  dev_mode::enter_level_board();  // through the door
  EXPECT_EQ(now(), own);
  draw();
  EXPECT_EQ(at(left_of(0, 0)), DevFixture::colour(BlockType::Vel));
  EXPECT_EQ(at(right_of(1, 0)), DevFixture::colour(BlockType::Locked));
  EXPECT_EQ(dev_mode::console.lines().back().text, dev_mode::level_board_note);
  press(SDLK_z);
  EXPECT_EQ(now(), left) << "the board left is one step back";

  dev_mode::initialize(1600, 900);  // a crash in that level
  EXPECT_EQ(now(), own);
  press(SDLK_z);
  EXPECT_EQ(now(), left);
  dev_mode::level_board.reset();
}

TEST(DevSceneFiles, ABadLevelBoardIsNamed) {
  DevFixture fixture;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  const auto file = [&](const std::string& text) {
    return [&fixture, text] { fixture.tree().add_text("Levels/Level3.board", text); };
  };
  const Case cases[] = {
      {"no block", file("Vel Equal Tree\n"), "\"Tree\" at 2,0"},
      {"off the board", file("\n\n\n\n\n\nVel\n"), "lies off the board"},
      {"a folder",
       [&] { std::filesystem::create_directories(fixture.tree().root() / "Levels/Level3.board"); },
       "it is a directory"},
      {"a link to nowhere",
       [&] {
         std::filesystem::create_directories(fixture.tree().root() / "Levels");
         std::filesystem::create_symlink("nowhere", fixture.tree().root() / "Levels/Level3.board");
       },
       "Level3.board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(fixture.tree().root() / "Levels");
    c.make();
    try {
      dev_mode::read_level_board(3);
      ADD_FAILURE() << "read";
    } catch (const file_read::FileError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Level3.board"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(DevSceneFiles, AMissingPictureNamesTheFile) {
  media::start_display();
  const char* files[] = {"Textures/Dev/characters/nurd_up.png", "Textures/Dev/blocks/if_block.png",
                         "Textures/Dev/blocks/mode_dev.png"};
  for (const char* file : files) {
    DevFixture fixture;
    std::filesystem::remove(fixture.tree().root() / file);
    try {
      dev_mode::initialize(1600, 900);
      ADD_FAILURE() << file;
    } catch (const media::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  }
}

// The real scene in the real loop: the typical road from the starting puzzle
// to a doubled jump.
TEST(DevSceneLoop, TabBackHandsTheEvaluatedParametersToTheGame) {
  DevFixture fixture;
  std::vector<ParamMap> seen_by_game;
  game_loop::Scenes s;
  auto quiet = [](SDL_Surface* w) { media::fill(w, 0, 0, 0); };
  s.main_menu = {
      nullptr, [](int, int) {},
      [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string("play"); }, quiet};
  s.helper = {nullptr, [](int, int) {},
              [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string(); }, quiet};
  s.bsod = s.helper;
  s.game = {nullptr, [](int, int) {},
            [&](SDL_Surface*, SDL_Keycode k, const ParamMap& p, int) {
              seen_by_game.push_back(p);
              return std::string(k == SDLK_TAB ? "switch" : "");
            },
            quiet};
  s.dev = {dev_mode::load, dev_mode::initialize,
           [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return dev_mode::update(k); },
           dev_mode::draw_game};
  s.set_level = [](int) {};
  s.level = [] { return 1; };
  s.set_ticker = [](int) {};
  s.eval_grid = [] { return dev_mode::processor.eval_grid(); };
  game_loop::Loop loop(s, game_loop::Options{.wait = false});

  auto press = [&](SDL_Keycode k) {
    test_support::push_key(k);
    loop.frame();
  };
  loop.frame();  // the menu says "play"
  ASSERT_EQ(loop.scene, Scene::GAME);
  press(SDLK_TAB);
  loop.frame();
  ASSERT_EQ(loop.scene, Scene::DEV);
  EXPECT_EQ(media::music_file().filename(), "AmbientDeveloper.wav");

  const std::string road = "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW";
  for (char c : road) {
    const SDL_Keycode k = dev_mode::key_from_letter(c);
    press(k);
  }
  ::testing::internal::CaptureStdout();
  press(SDLK_TAB);
  loop.frame();  // developer mode says "switch"
  const std::string trace = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(trace, "Executed: True : ['Jump', 'Equal', 'Num_2']\n---\n{'jump': 2}\n");
  EXPECT_EQ(loop.scene, Scene::GAME);
  EXPECT_EQ(loop.param.repr(), "{'jump': 2}");
  EXPECT_EQ(media::music_file().filename(), "AmbientPlatformer.mp3");
  loop.frame();
  ASSERT_FALSE(seen_by_game.empty());
  EXPECT_EQ(seen_by_game.back().number("jump", 1), 2);
  EXPECT_EQ(seen_by_game.back().number("vel", 1), 1);
}

// The shipped tree holds every picture under the names the game asks for.
TEST(DevGrid, ShippedPicturesLoad) {
  media::start_display();
  dev_mode::DevPlayer avatar(dev_mode::start_x, dev_mode::start_y);
  dev_mode::Grid g(9, 6, &avatar);
  for (BlockType t : dev_mode::all_block_types) {
    ASSERT_NE(g.imgs->get_image(t), nullptr) << dev_mode::block_name(t);
    EXPECT_EQ(g.imgs->get_image(t)->w, 128);
    EXPECT_EQ(g.imgs->get_image(t)->h, 128);
  }
  for (const auto& image : avatar.player_images) ASSERT_NE(image, nullptr);
}

}  // namespace
