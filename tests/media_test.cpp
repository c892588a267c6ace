#include "media.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "fixture_tree.hpp"
#include "location_helper.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;

Uint32 pixel(SDL_Surface* s, int x, int y) {
  return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// A 2 × 1 image: red on the left, blue (half transparent) on the right.
media::Surface two_pixels() {
  media::Surface s = media::make_surface(2, 1);
  static_cast<Uint32*>(s->pixels)[0] = 0xFFFF0000;
  static_cast<Uint32*>(s->pixels)[1] = 0x800000FF;
  return s;
}

TEST(Media, LoadingAMissingImageNamesTheFile) {
  test_support::FixtureTree tree;
  const fs::path file = tree.root() / "Textures" / "nothing.png";
  try {
    media::load_image(file);
    FAIL();
  } catch (const media::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
}

TEST(Media, NamesAreMatchedWithTheirCase) {
  test_support::FixtureTree tree;
  tree.add_png("Textures/Misc/x.png", 4, 4, test_support::solid(0xFFFF0000));
  EXPECT_THROW(media::load_image(tree.root() / "Textures/Misc/X.png"), media::AssetError);
  EXPECT_EQ(media::load_image(tree.root() / "Textures/Misc/x.png")->w, 4);
}

TEST(Media, ScalesByNearestPixel) {
  media::Surface src = two_pixels();
  media::Surface big = media::scale_to(src.get(), 128, 128);
  ASSERT_EQ(big->w, 128);
  ASSERT_EQ(big->h, 128);
  EXPECT_EQ(pixel(big.get(), 0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(big.get(), 63, 127), 0xFFFF0000u);
  EXPECT_EQ(pixel(big.get(), 64, 0), 0x800000FFu);  // alpha kept, nothing smoothed
  EXPECT_EQ(pixel(big.get(), 127, 127), 0x800000FFu);
  media::Surface tripled = media::scale_by(src.get(), 3);
  EXPECT_EQ(tripled->w, 6);
  EXPECT_EQ(tripled->h, 3);
  EXPECT_EQ(pixel(tripled.get(), 2, 2), 0xFFFF0000u);
  EXPECT_EQ(pixel(tripled.get(), 3, 0), 0x800000FFu);
}

TEST(Media, RotatesCounterClockwise) {
  struct Case {
    int degrees;
    int w, h;
    // Where the red (left) pixel of the 2 × 1 source lands.
    int red_x, red_y;
  };
  const Case cases[] = {{0, 2, 1, 0, 0}, {90, 1, 2, 0, 1}, {180, 2, 1, 1, 0}, {270, 1, 2, 0, 0}};
  media::Surface src = two_pixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    media::Surface r = media::rotate_ccw(src.get(), c.degrees);
    ASSERT_EQ(r->w, c.w);
    ASSERT_EQ(r->h, c.h);
    EXPECT_EQ(pixel(r.get(), c.red_x, c.red_y), 0xFFFF0000u);
  }
}

TEST(Media, BlitsSourceOverAndClips) {
  media::Surface dst = media::make_surface(4, 4);
  media::fill(dst.get(), 255, 255, 255);
  media::Surface src = two_pixels();
  media::blit(src.get(), dst.get(), 3, 0);  // the right pixel falls outside
  EXPECT_EQ(pixel(dst.get(), 3, 0), 0xFFFF0000u);
  media::blit(src.get(), dst.get(), -1, 1);  // the left pixel falls outside
  const Uint32 mixed = pixel(dst.get(), 0, 1);
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 2);  // white half covered by blue
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 255, 3);
}

TEST(Media, OpaqueTest) {
  media::Surface s = media::make_surface(2, 2);
  EXPECT_FALSE(media::is_opaque(s.get()));
  SDL_FillRect(s.get(), nullptr, 0xFF102030);
  EXPECT_TRUE(media::is_opaque(s.get()));
}

TEST(Media, FontFamilyFallsBackToTheBundledFaceOnly) {
  const fs::path bundled =
      location_helper::project_root() / "Textures" / "Fonts" / "ArchivoBlack-Regular.ttf";
  ASSERT_TRUE(fs::exists(bundled));
  // No machine of ours has this family, so fontconfig's nearest face must not be taken.
  EXPECT_EQ(media::font_file("Tumbo Test Family That Does Not Exist"), bundled);
  const fs::path arial = media::font_file("Arial Black");
  const fs::path arial_joined = media::font_file("Arialblack");
  EXPECT_EQ(arial, arial_joined);
  EXPECT_TRUE(fs::exists(arial));
}

TEST(Media, RendersTextOnTransparency) {
  media::Font font = media::open_font("Arial Black", 24);
  media::Surface text = media::render_text(font.get(), "Press TAB", SDL_Color{0, 0, 0, 255});
  EXPECT_GT(text->w, 50);
  EXPECT_EQ(pixel(text.get(), 0, 0) >> 24, 0u);
}

TEST(LocationHelper, RootIsTheRepositoryWhateverTheWorkingDirectory) {
  const fs::path expected = test_support::source_root();
  ASSERT_EQ(chdir("/"), 0);
  const fs::path root = location_helper::project_root();
  EXPECT_TRUE(root.is_absolute());
  EXPECT_EQ(root, expected);
  EXPECT_EQ(location_helper::project_root(), root);
}

}  // namespace

namespace {

TEST(Media, PointerReadsInCanvasPixelsWhenScaled) {
  struct Case {
    SDL_Point window;
    SDL_Rect placement;
    SDL_Point canvas;
  };
  const Case cases[] = {
      {{800, 450}, {0, 0, 1600, 900}, {800, 450}},       // a window shown 1:1
      {{0, 60}, {0, 60, 1920, 1080}, {0, 0}},            // letterboxed full screen
      {{1919, 1139}, {0, 60, 1920, 1080}, {1599, 899}},  // its last pixel
      {{960, 30}, {0, 60, 1920, 1080}, {800, -25}},      // on the bar above: outside
      {{150, 0}, {160, 0, 1280, 720}, {-13, 0}},         // pillarbox bar on the left
  };
  for (const Case& c : cases) {
    const SDL_Point got = media::window_to_canvas(c.window, c.placement, 1600, 900);
    EXPECT_EQ(got.x, c.canvas.x) << c.window.x << "," << c.window.y;
    EXPECT_EQ(got.y, c.canvas.y) << c.window.x << "," << c.window.y;
  }
}

}  // namespace

namespace {

TEST(Media, LetterboxKeepsTheAspectAndCentres) {
  struct Case {
    int w, h;
    SDL_Rect shown;
  };
  const Case cases[] = {
      {1600, 900, {0, 0, 1600, 900}},
      {1360, 765, {0, 0, 1360, 765}},      // exactly the aspect: no bar at all
      {1920, 1080, {0, 0, 1920, 1080}},    // full screen, scaled up
      {800, 600, {0, 75, 800, 450}},       // too tall: bars above and below
      {2560, 1080, {320, 0, 1920, 1080}},  // too wide: bars left and right
      {1366, 768, {0, 0, 1365, 768}},      // one column short of the aspect
      {1, 1, {0, 0, 1, 0}},                // nothing left to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const SDL_Rect r = media::letterbox(c.w, c.h, 1600, 900);
    EXPECT_EQ(r.x, c.shown.x);
    EXPECT_EQ(r.y, c.shown.y);
    EXPECT_EQ(r.w, c.shown.w);
    EXPECT_EQ(r.h, c.shown.h);
  }
}

}  // namespace
