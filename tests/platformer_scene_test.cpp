// The game scene: the update's words and what a frame paints.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "platformer_fixture.hpp"

namespace {
using platformer::Player;
using platformer::Sprite;

// Prepared images draw the same picture as plainly blended ones.
TEST(FastBlit, PreparedImagesDrawLikePlainBlending) {
  struct Case {
    const char* name;
    std::function<std::uint32_t(int, int)> paint;
  };
  const Case cases[] = {
      {"opaque",
       [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131); }},
      {"clear_or_opaque",
       [](int x, int y) {
         return (x / 7 + y / 5) % 3 == 0 ? 0u : 0xFF203040u + static_cast<std::uint32_t>(x);
       }},
      {"half_transparent", [](int x, int y) {
         return (static_cast<std::uint32_t>((x * 2 + y) % 256) << 24) | 0xC08040u;
       }}};
  for (const Case& c : cases) {
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 128; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(raw->pixels) + y * raw->pitch);
      for (int x = 0; x < 128; ++x) row[x] = c.paint(x, y);
    }
    media::Surface prepared = media::copy(raw);
    media::Surface plain = media::copy(raw);
    SDL_FreeSurface(raw);
    media::prepare_fast_blit(prepared);
    SDL_Surface* fast = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* slow = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGB888);
    for (SDL_Surface* s : {fast, slow}) {
      auto* p = static_cast<Uint32*>(s->pixels);
      for (int i = 0; i < s->w * s->h; ++i) p[i] = 0x9E3779B9u * static_cast<Uint32>(i);
    }
    for (auto [x, y] : {std::pair{10, 10}, {-50, 100}, {330, -40}, {200, 250}}) {
      media::blit(prepared.get(), fast, x, y);
      media::blit(plain.get(), slow, x, y);
    }
    EXPECT_EQ(fixture::differing_pixels(fast, slow), 0) << c.name;
    SDL_FreeSurface(fast);
    SDL_FreeSurface(slow);
  }
}

class Scene : public testing::Test {
 protected:
  void SetUp() override {
    tree.level(1,
               "12;7\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\n"
               "AAAAAG\nAAAAAG\nAAAAAG\nAAAAAD");
    platformer::load();
    platformer::level = 1;
    platformer::camx = 0;
    platformer::initialize(1600, 900);
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_RGB888);
  }
  void TearDown() override {
    media::set_input_override(nullptr);
    media::record_sounds(false);
    SDL_FreeSurface(canvas);
  }
  std::uint32_t at(int x, int y) const { return fixture::pixel(canvas, x, y); }
  // Runs frames until the new player has landed.
  void land() {
    for (int i = 0; i < 60 && !platformer::player.on_ground; ++i) platformer::update(0, 1600, {});
    ASSERT_TRUE(platformer::player.on_ground);
  }

  fixture::Tree tree;
  SDL_Surface* canvas = nullptr;
};

TEST_F(Scene, InitializeLoadsTheLevelWithANewPlayerAndKeepsTheCamera) {
  EXPECT_EQ(platformer::grid.width, 12);
  EXPECT_EQ(platformer::grid.height, 7);
  land();
  platformer::camx = 777;
  platformer::initialize(1600, 900);
  EXPECT_EQ(platformer::camx, 777);
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(platformer::player.y, 0);
  EXPECT_FALSE(platformer::player.on_ground);
  EXPECT_EQ(platformer::player.grid, &platformer::grid);
}

TEST_F(Scene, Words) {
  struct Case {
    const char* name;
    bool dead, win;
    SDL_Keycode key;
    const char* word;
  };
  for (const Case& c :
       {Case{"nothing", false, false, 0, ""}, Case{"other key", false, false, SDLK_a, ""},
        Case{"tab", false, false, SDLK_TAB, "switch"}, Case{"door", false, true, SDLK_TAB, "next"},
        Case{"r restarts", false, false, SDLK_r, "restart"},
        Case{"r at the door", false, true, SDLK_r, "next"},
        Case{"r at a death", true, false, SDLK_r, "bsod"},
        Case{"death", true, false, SDLK_TAB, "bsod"},
        Case{"death at the door", true, true, 0, "bsod"}}) {
    platformer::initialize(1600, 900);
    platformer::player.alive = !c.dead;
    platformer::player.win = c.win;
    EXPECT_EQ(platformer::update(c.key, 1600, {}), c.word) << c.name;
    // Flags stay, so the word repeats until the loop acts on it.
    EXPECT_EQ(platformer::update(c.key, 1600, {}), c.word) << c.name;
  }
}

TEST_F(Scene, ReadsTheLiveKeysAndPlaysTheSounds) {
  struct Case {
    SDL_Scancode key;
    int direction;  // -1 left, 1 right, 0 jump
  };
  for (const Case& c :
       {Case{SDL_SCANCODE_A, -1}, Case{SDL_SCANCODE_LEFT, -1}, Case{SDL_SCANCODE_D, 1},
        Case{SDL_SCANCODE_RIGHT, 1}, Case{SDL_SCANCODE_W, 0}, Case{SDL_SCANCODE_UP, 0},
        Case{SDL_SCANCODE_SPACE, 0}}) {
    platformer::initialize(1600, 900);
    land();
    platformer::player.x = 500;
    media::record_sounds(true);
    const media::InputOverride held{{c.key}, {}};
    media::set_input_override(&held);
    platformer::update(0, 1600, {});
    media::set_input_override(nullptr);
    const Player& p = platformer::player;
    if (c.direction == 0) {
      EXPECT_LT(p.y_vel, 0) << c.key;
      ASSERT_EQ(media::sound_log().size(), 1u) << c.key;
      EXPECT_EQ(media::sound_log()[0].volume, 0.2);
    } else {
      EXPECT_EQ(p.x, 500 + 2 * c.direction) << c.key;
    }
  }
}

TEST_F(Scene, DrawsLevelPlayerIndicatorAndTexts) {
  land();
  platformer::update(0, 1600, {});
  EXPECT_EQ(platformer::camx, 12 * 128 - 1600);  // flush right
  platformer::draw(canvas);
  const std::int64_t camx = platformer::camx;
  EXPECT_EQ(at(1599, 899), 0xFFFFFFFFu);  // below the level: the white fill
  EXPECT_EQ(at(63, 400), 0xFFFFFFFFu);    // left of it too
  EXPECT_EQ(at(64, 400), fixture::sky);
  EXPECT_EQ(at(1000, 5 * 128 + 64), fixture::dirt);
  // A fresh landing shows the Land sprite at the player's place.
  const int sx = static_cast<int>(platformer::player.x - camx) + 64;
  const int sy = static_cast<int>(platformer::player.y) + 64;
  EXPECT_EQ(at(sx, sy), fixture::sprite_colour(Sprite::Land));
  EXPECT_EQ(at(15, 13), 0xFF3050A0u);

  const auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += (at(x, y) & 0xFFFFFF) < 0x303030 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(dark(10, 30, 120, 95), 50);     // the status lines
  EXPECT_GT(dark(1100, 20, 1560, 50), 50);  // the instructions
  EXPECT_EQ(dark(1560, 0, 1600, 60), 0);    // 40 pixels clear of the right edge
  EXPECT_EQ(dark(0, 0, 1600, 19), 0);       // and 20 below the top

  // The instructions keep to the width of the surface drawn on.
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 1000, 900, 32, SDL_PIXELFORMAT_RGB888);
  platformer::draw(narrow);
  int right_most = 0;
  for (int y = 20; y < 50; ++y) {
    for (int x = 500; x < 1000; ++x) {
      if ((fixture::pixel(narrow, x, y) & 0xFFFFFF) < 0x303030)
        right_most = std::max(right_most, x);
    }
  }
  EXPECT_GT(right_most, 940);
  EXPECT_LT(right_most, 960);
  SDL_FreeSurface(narrow);
}

// The badge shows while the rules differ from the defaults, right of the mode
// indicator and clear of the three status lines, whatever they say.
TEST_F(Scene, RulesBadgeBesideTheIndicator) {
  land();
  ParamMap rules;
  rules.set("jump", 2);
  rules.set("vel", 2);
  platformer::update(0, 1600, rules);
  platformer::draw(canvas);
  const SDL_Rect badge = platformer::rules_badge_rect();
  ASSERT_GT(badge.w, 0);
  // The status lines at their widest: the first as long as its counter gets,
  // the others start lower down than the badge ends.
  int first_line = 0;
  for (int afk = 0; afk < 180; ++afk) {
    int w = 0, h = 0;
    TTF_SizeUTF8(platformer::font.get(), ("1: " + std::to_string(afk)).c_str(), &w, &h);
    first_line = std::max(first_line, 10 + w);
  }
  const int indicator_right = 10 + platformer::indicator->w;
  EXPECT_GE(badge.x, indicator_right);
  EXPECT_GE(badge.x, first_line);
  EXPECT_LT(badge.x, std::max(indicator_right, first_line) + 40);  // yet near them
  EXPECT_GE(badge.y, 0);
  EXPECT_LE(badge.y + badge.h, 50);  // the second line's top
  // Its face is drawn: the rim's colour at its left edge, the text's inside.
  EXPECT_EQ(at(badge.x, badge.y + badge.h / 2) & 0xFFFFFF, 0xF0B228u);
  int cream = 0;
  for (int x = badge.x; x < badge.x + badge.w; ++x) {
    cream += (at(x, badge.y + badge.h / 2) & 0xFFFFFF) == 0xFAE28Cu ? 1 : 0;
  }
  EXPECT_GT(cream, 3);

  // Back to the defaults: no badge, the sky there again.
  platformer::update(0, 1600, {});
  platformer::draw(canvas);
  EXPECT_EQ(platformer::rules_badge_rect().w, 0);
  EXPECT_NE(at(badge.x, badge.y + badge.h / 2) & 0xFFFFFF, 0xF0B228u);
}

// The level card: a new level shows its number, its name and the beat of the
// door that led there, then fades while play goes on; a crash does not bring
// it back.
TEST_F(Scene, LevelCardAndDoorBeat) {
  tree.add_text("Levels/levels.ini",
                "[level 1]\nname = First\npar_frames = 90\nboard_par = 0\n"
                "[level 2]\nname = A Second Level With A Long Name\npar_frames = 0\n"
                "board_par = 0\n");
  tree.level(2,
             "12;7\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\nAAAAAG\n"
             "AAAAAG\nAAAAAG\nAAAAAG\nAAAAAD");
  platformer::load();
  ASSERT_EQ(platformer::level_facts.at(2).name, "A Second Level With A Long Name");
  platformer::level = 1;
  platformer::initialize(1600, 900);
  land();
  platformer::player.x = 11 * 128;
  platformer::player.y = 5 * 128;
  ASSERT_EQ(platformer::update(0, 1600, {}), "next");
  platformer::level = 2;
  platformer::initialize(1600, 900);
  ASSERT_TRUE(platformer::door_beat().has_value());
  EXPECT_EQ(platformer::door_beat()->level, 1);
  EXPECT_EQ(platformer::door_beat()->par_frames, 90);
  EXPECT_GT(platformer::door_beat()->frames, 0);

  platformer::update(0, 1600, {});
  platformer::draw(canvas);
  const SDL_Rect card = platformer::level_card_rect();
  EXPECT_EQ(platformer::level_card_alpha(), 255);
  ASSERT_GT(card.w, 0);
  EXPECT_LE(std::abs(card.x * 2 + card.w - 1600), 1) << "centred";
  EXPECT_GE(card.y, 100) << "below the overlay";
  EXPECT_GT(card.h, 100) << "title, name and beat";
  EXPECT_EQ(at(card.x, card.y + card.h / 2) & 0xFFFFFF, 0xF0B228u);      // its rim
  EXPECT_EQ(at(card.x + 6, card.y + card.h / 2) & 0xFFFFFF, 0x2C2F3Fu);  // its face
  const std::uint32_t under = at(card.x - 5, card.y + card.h / 2);       // the sky beside it

  // Half way through the fade the sky shows through; then the card is gone.
  const int fade_mid = level_card::hold_frames + level_card::fade_frames / 2;
  for (int f = 1; f < fade_mid; ++f) platformer::update(0, 1600, {});
  platformer::draw(canvas);
  const std::uint32_t half = at(card.x + 6, card.y + card.h / 2) & 0xFFFFFF;
  EXPECT_NE(half, 0x2C2F3Fu);
  EXPECT_NE(half, under & 0xFFFFFF);
  for (int f = fade_mid; f <= level_card::hold_frames + level_card::fade_frames; ++f) {
    platformer::update(0, 1600, {});
  }
  platformer::draw(canvas);
  EXPECT_EQ(platformer::level_card_alpha(), 0);
  EXPECT_EQ(at(card.x + 6, card.y + card.h / 2), under);

  platformer::initialize(1600, 900);  // a crash in the same level
  platformer::update(0, 1600, {});
  platformer::draw(canvas);
  EXPECT_EQ(platformer::level_card_alpha(), 0);
}

// The overlay's texts stand on a translucent backing: over the level it is
// lightened, over the white background nothing changes, and the texts are
// drawn as ever.
TEST_F(Scene, OverlayTextsHaveABacking) {
  land();
  platformer::update(0, 1600, {});
  for (int f = 0; f <= level_card::hold_frames + level_card::fade_frames; ++f) {
    platformer::update(0, 1600, {});
  }
  platformer::draw(canvas);
  const auto washed = [](std::uint32_t argb) {
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
      const int c = static_cast<int>((argb >> shift) & 0xFF);
      out |= static_cast<std::uint32_t>(c + ((255 - c) * 170 + 127) / 255) << shift;
    }
    return out;
  };
  // The instructions lie over the sky, right of the level's left edge at x 64.
  int backed = 0;
  int plain_sky = 0;
  int black = 0;
  for (int y = 26; y < 44; ++y) {
    for (int x = 1200; x < 1540; ++x) {
      backed += at(x, y) == washed(fixture::sky) ? 1 : 0;
      plain_sky += at(x, y) == fixture::sky ? 1 : 0;
      black += (at(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
    }
  }
  EXPECT_GT(backed, 1000);
  EXPECT_EQ(plain_sky, 0);
  EXPECT_GT(black, 100) << "the text itself, still black";
  EXPECT_EQ(at(1300, 80), fixture::sky) << "below the backing";
  EXPECT_EQ(at(40, 92), 0xFFFFFFFFu) << "the white background stays white";
}

// The loop never clears the window, so a frame must paint every pixel: drawn
// over two different leftovers, it comes out the same.
TEST_F(Scene, PaintsTheWholeWindow) {
  struct Case {
    const char* name;
    std::uint32_t sky_alpha;
    const char* level;
    std::int64_t camx;
  };
  std::string wide_level = "20;7\n";
  for (int x = 0; x < 20; ++x) wide_level += "AAAAGG\n";
  for (const Case& c : {Case{"narrow, flush right", 0xFF, "3;7\nAAAAAG\nAAAAAG\nAAAADG", -1216},
                        Case{"wide, left end", 0xFF, wide_level.c_str(), 0},
                        Case{"wide, middle", 0xFF, wide_level.c_str(), 333},
                        Case{"wide, past the right end", 0xFF, wide_level.c_str(), 1500},
                        Case{"see-through sky", 0x00, wide_level.c_str(), 333}}) {
    fixture::Tree own(c.sky_alpha);
    own.level(1, c.level);
    platformer::load();
    platformer::initialize(1600, 900);
    platformer::camx = c.camx;
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 1600, 900, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(canvas, nullptr, 0x00123456);
    auto* p = static_cast<Uint32*>(other->pixels);
    for (int i = 0; i < other->w * other->h; ++i) p[i] = 0x9E3779B9u * static_cast<Uint32>(i);
    platformer::draw(canvas);
    platformer::draw(other);
    EXPECT_EQ(fixture::differing_pixels(canvas, other), 0) << c.name;
    EXPECT_EQ(at(1599, 899), 0xFFFFFFFFu) << c.name;
    SDL_FreeSurface(other);
  }
}

TEST_F(Scene, MissingFilesAreNamed) {
  struct Case {
    std::string file;
    bool at_load;
  };
  for (const Case& c :
       {Case{"Textures/Adventure/characters/tumbo_left.png", true},
        Case{"Textures/Adventure/blocks/Coin.png", true}, Case{"Music/SoudEffects/jump.wav", true},
        Case{"Music/SoudEffects/coin.wav", true},
        Case{"Textures/Adventure/blocks/mode_game.png", false},
        Case{"Levels/Level1.grid", false}}) {
    fixture::Tree own;
    own.level(1, "2;1\nA\nG");
    std::filesystem::remove(own.root() / c.file);
    try {
      platformer::load();
      platformer::initialize(1600, 900);
      ADD_FAILURE() << c.file << " not missed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find((own.root() / c.file).string()), std::string::npos)
          << e.what();
    }
  }
}

// Through the real loop: the door loads the next level in the same frame, the
// door of the last level leads to the finish screen, and a level file gone from
// the middle of the set ends the game with that file named.
TEST_F(Scene, DoorThroughTheLoop) {
  test_support::write_wav(tree.root() / "Music" / "Musik" / "AmbientMenu.wav");
  test_support::write_png(tree.root() / "Textures" / "Misc" / "window_icon.png", 4, 4,
                          test_support::solid(0xFF8060C0u));
  tree.level(1, "3;7\nAAAAAG\nAAAAAG\nAAAADG");
  tree.level(2, "2;7\nAAAAAG\nAAAAAG");
  // The game as it is; the other scenes stand idle and load nothing.
  game_loop::Scenes scenes = game_loop::real_scenes();
  const game_loop::SceneOps idle{
      nullptr, [](int, int) {},
      [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string(); },
      [](SDL_Surface* w) { media::fill(w, 0, 0, 0); }};
  scenes.main_menu = scenes.helper = scenes.dev = scenes.bsod = scenes.finish = idle;
  game_loop::Loop loop(scenes, game_loop::Options{.wait = false});
  EXPECT_EQ(platformer::last_level, 2);  // counted at start-up
  loop.scene = ::Scene::GAME;
  const media::InputOverride right_held{{SDL_SCANCODE_D}, {}};
  media::set_input_override(&right_held);
  for (int i = 0; i < 300 && platformer::level == 1; ++i) loop.frame();
  EXPECT_EQ(platformer::level, 2);
  EXPECT_EQ(platformer::grid.width, 2);
  EXPECT_EQ(platformer::player.x, 0);
  EXPECT_EQ(platformer::overlay_lines(platformer::player),
            (std::array<std::string, 3>{"1: 0", "2: False", "3: 0"}));

  tree.level(2, "2;7\nAAAAAG\nAAAADG");
  platformer::initialize(1600, 900);
  for (int i = 0; i < 300 && loop.scene == ::Scene::GAME; ++i) loop.frame();
  EXPECT_EQ(loop.scene, ::Scene::FINISH);
  EXPECT_EQ(platformer::level, 2);  // and no third level was asked for

  std::filesystem::remove(tree.root() / "Levels" / "Level2.grid");
  platformer::level = 1;
  platformer::initialize(1600, 900);
  loop.scene = ::Scene::GAME;
  try {
    for (int i = 0; i < 300; ++i) loop.frame();
    ADD_FAILURE() << "level 2 went missing, yet no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Level2.grid"), std::string::npos) << e.what();
  }
}

}  // namespace
