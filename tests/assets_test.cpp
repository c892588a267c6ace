// Every file the game loads is shipped under its exact name and decodes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;

struct Folder {
  std::string dir;
  std::vector<std::string> files;
};

const std::vector<Folder> kImages = {
    {"Textures/Adventure/blocks",
     {"air.png", "cloud1.png", "cloud2.png", "cloud3.png", "dirt_block.png", "grass.png",
      "grass_inner_corner.png", "grass_outer_corner.png", "grass_block.png", "platform.png",
      "spikes.png", "Coin.png", "door.png", "gbush.png", "short_grass.png", "rock.png",
      "brontle.png", "mode_game.png"}},
    {"Textures/Adventure/characters",
     {"Tumbo.png", "tumbo_idle1.png", "tumbo_idle2.png", "tumbo_right.png", "tumbo_left.png",
      "tumbo_long.png", "tumbo_right_long.png", "tumbo_left_long.png", "tumbo_fall.png",
      "tumbo_right_fall.png", "tumbo_left_fall.png", "tumbo_short.png"}},
    {"Textures/Dev/blocks",
     {"air_block.png",   "arrow_right.png",      "close_block.png",    "coin_block.png",
      "death_block.png", "dev_block.png",        "equal_block.png",    "tumbo_block.png",
      "grass_block.png", "honey_block.png",      "ice_block.png",      "if_block.png",
      "jump_block.png",  "key_block.png",        "locked_overlay.png", "minus_block.png",
      "not_block.png",   "zero_block.png",       "one_block.png",      "two_block.png",
      "three_block.png", "four_block.png",       "five_block.png",     "six_block.png",
      "seven_block.png", "eight_block.png",      "nine_block.png",     "open_block.png",
      "plus_block.png",  "selected_overlay.png", "spike_block.png",    "touch_block.png",
      "speed_block.png", "x_block.png",          "y_block.png",        "mode_dev.png"}},
    {"Textures/Dev/characters",
     {"nurd.png", "nurd_right.png", "nurd_left.png", "nurd_up.png", "nurd_down.png"}},
    {"Textures/Misc",
     {"main_screen.png", "help_button.png", "start_button.png", "quit_button.png",
      "studio_logo.png", "X.png", "help_screen.png", "help_screen2.png", "help_screen3.png",
      "help_screen4.png", "bluescreen_unknown.png", "finish_screen.png"}},
};

TEST(Assets, EveryPictureDecodes) {
  const fs::path& root = test_support::source_root();
  for (const Folder& folder : kImages) {
    for (const std::string& name : folder.files) {
      const fs::path file = root / folder.dir / name;
      SCOPED_TRACE(file.string());
      media::Surface s = media::load_image(file);
      EXPECT_GT(s->w, 0);
    }
  }
}

TEST(Assets, EverySoundDecodes) {
  media::start_audio();
  const fs::path& root = test_support::source_root();
  for (const char* name : {"walk.wav", "fall.wav", "death.wav", "jump.wav", "coin.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(media::load_sound(root / "Music/SoudEffects" / name), nullptr);
  }
  for (const char* name : {"AmbientMenu.wav", "AmbientPlatformer.mp3", "AmbientDeveloper.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(media::play_music(root / "Music/Musik" / name, 0.2));
  }
}

TEST(Assets, FirstLevelAndFontAreShipped) {
  const fs::path& root = test_support::source_root();
  EXPECT_TRUE(fs::is_regular_file(root / "Levels/Level1.grid"));
  EXPECT_TRUE(fs::is_regular_file(root / "Textures/Fonts/ArchivoBlack-Regular.ttf"));
  EXPECT_TRUE(fs::is_regular_file(root / "Textures/Fonts/OFL.txt"));
}

}  // namespace
