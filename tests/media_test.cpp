#include "media.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "fixture_tree.hpp"
#include "location_helper.hpp"
#include "pixel_compare.hpp"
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

// The backing behind the overlay's texts: an exact mix towards its colour,
// within the area and the surface, alpha untouched.
TEST(Media, WashMixesTowardsItsColourExactly) {
  struct Case {
    Uint32 before;  // ARGB
    Uint8 strength;
    Uint32 after;
  };
  const Case cases[] = {
      {0xFFFFFFFF, 170, 0xFFFFFFFF},  // white on white stays white
      {0xFF000000, 0, 0xFF000000},   {0xFF000000, 255, 0xFFFFFFFF},
      {0xFF6080FF, 170, 0xFFCAD5FF},  // 96 + 159 * 2/3 = 202, 128 + 127 * 2/3 = 213
      {0x80102030, 128, 0x80889098},  // alpha kept
  };
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, c.before);
    media::wash(s, {2, 1, 10, 10}, 255, 255, 255, c.strength);
    EXPECT_EQ(media::pixel(s, 2, 1), c.after) << std::hex << c.before;
    EXPECT_EQ(media::pixel(s, 3, 2), c.after) << "to the surface's edge";
    EXPECT_EQ(media::pixel(s, 1, 1), c.before) << "left of the area";
    EXPECT_EQ(media::pixel(s, 2, 0), c.before) << "above it";
    SDL_FreeSurface(s);
  }
}

// Every channel value, towards several colours at several strengths, in each
// of the window formats: the same mix, pixel for pixel, whatever the width.
TEST(Media, WashMixesEveryValueAlike) {
  const auto mixed = [](int v, int to, int strength) {
    const int d = to - v;
    return v + (d * strength + (d >= 0 ? 127 : -127)) / 255;
  };
  for (Uint32 format :
       {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
    for (const SDL_Color to :
         {SDL_Color{255, 255, 255, 255}, SDL_Color{16, 18, 30, 255}, SDL_Color{0, 128, 255, 255}}) {
      for (int strength : {0, 1, 127, 170, 190, 254, 255}) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetPixelFormatName(format) << ", strength " << strength << ", towards "
                     << int{to.r} << " " << int{to.g} << " " << int{to.b});
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 259, 2, 32, format);
        for (int x = 0; x < s->w; ++x) {
          for (int y = 0; y < 2; ++y) {
            const Uint8 v = static_cast<Uint8>(x + y * 100);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, v, static_cast<Uint8>(255 - v), static_cast<Uint8>(v * 7),
                            static_cast<Uint8>(v / 3));
          }
        }
        media::wash(s, {1, 0, 258, 2}, to.r, to.g, to.b, static_cast<Uint8>(strength));
        int wrong = 0;
        for (int x = 0; x < s->w; ++x) {
          for (int y = 0; y < 2; ++y) {
            const int v = static_cast<Uint8>(x + y * 100);
            const int expected[3] = {x == 0 ? v : mixed(v, to.r, strength),
                                     x == 0 ? 255 - v : mixed(255 - v, to.g, strength),
                                     x == 0 ? v * 7 % 256 : mixed(v * 7 % 256, to.b, strength)};
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g,
                        &b, &a);
            const bool pad = SDL_ISPIXELFORMAT_ALPHA(format) == SDL_FALSE;
            wrong +=
                r != expected[0] || g != expected[1] || b != expected[2] || (!pad && a != v / 3);
          }
        }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(s);
      }
    }
  }
}

TEST(Media, OpaqueTest) {
  media::Surface s = media::make_surface(2, 2);
  EXPECT_FALSE(media::is_opaque(s.get()));
  SDL_FillRect(s.get(), nullptr, 0xFF102030);
  EXPECT_TRUE(media::is_opaque(s.get()));
}

media::Surface painted(int w, int h, const std::function<Uint32(int, int)>& paint) {
  media::Surface s = media::make_surface(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = paint(x, y);
  }
  return s;
}

// A picture leaves the pixels a plain blit of its image leaves, wherever it is
// drawn and on whatever target; a copy of it is the same picture. Drawn on a
// ground, it leaves what a fill of its rectangle and the blit leave. Kept
// for speed (short runs held as their pixels), it leaves the same.
TEST(Picture, DrawsLikeABlitOfItsImage) {
  constexpr Uint32 colours[] = {0xFF102030, 0xFFF0E0D0, 0xFF00FF00, 0xFF808080, 0xFF0000FF};
  struct Case {
    const char* name;
    std::function<Uint32(int, int)> paint;
  };
  const Case cases[] = {
      {"pixel art at four times",
       [&](int x, int y) { return colours[(x / 4 * 7 + y / 4 * 3) % 5]; }},
      {"runs of one to nine", [&](int x, int y) { return colours[(x * x / 9 + y / 2) % 4]; }},
      {"clear and opaque",
       [&](int x, int y) {
         return (x / 3 + y / 2) % 4 == 0 ? 0x00FF00FFu : colours[(x / 5 + y) % 5];
       }},
      {"clear rows and columns",
       [&](int x, int y) { return x % 9 == 0 || y % 7 == 0 ? 0u : colours[x / 2 % 3]; }},
      {"half transparent",
       [](int x, int y) { return (static_cast<Uint32>((x * 5 + y) % 256) << 24) | 0x20C040u; }},
  };
  const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                            SDL_PIXELFORMAT_ABGR8888};
  const SDL_Point places[] = {{10, 10}, {-50, 20}, {250, -20}, {200, 170}, {-130, 0}, {0, 0}};
  constexpr SDL_Color ground{200, 30, 90, 255};
  std::vector<std::pair<const Case&, media::Keep>> cases_and_keeps;
  for (const Case& c : cases) {
    for (media::Keep keep : {media::Keep::small, media::Keep::fast})
      cases_and_keeps.emplace_back(c, keep);
  }
  for (const auto& [c, keep] : cases_and_keeps) {
    media::Surface image = painted(120, 50, c.paint);
    const media::Picture picture(image.get(), keep);
    const media::Picture shared = picture;
    for (Uint32 format : formats) {
      for (bool clipped : {false, true}) {
        for (bool on_ground : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << c.name << (keep == media::Keep::fast ? ", kept fast" : "") << ", "
                       << SDL_GetPixelFormatName(format) << (clipped ? ", clipped" : "")
                       << (on_ground ? ", on a ground" : ""));
          SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, format);
          SDL_Surface* blitted = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, format);
          const SDL_Rect clip{30, 15, 200, 150};
          for (SDL_Surface* s : {drawn, blitted}) {
            test_support::paint_busy(s);
            if (clipped) SDL_SetClipRect(s, &clip);
          }
          for (const SDL_Point& at : places) {
            if (on_ground) {
              shared.draw_on(drawn, at.x, at.y, ground);
              SDL_Rect area{at.x, at.y, image->w, image->h};
              SDL_FillRect(blitted, &area,
                           SDL_MapRGB(blitted->format, ground.r, ground.g, ground.b));
            } else {
              shared.draw(drawn, at.x, at.y);
            }
            media::blit(image.get(), blitted, at.x, at.y);
          }
          EXPECT_EQ(test_support::differing_pixels(drawn, blitted), 0);
          SDL_FreeSurface(drawn);
          SDL_FreeSurface(blitted);
        }
      }
    }
  }
}

TEST(Picture, ReadsScalesAndKeepsLittle) {
  media::Surface art = painted(400, 225, [](int x, int y) {
    return (x / 40 + y / 45) % 2 == 0 ? 0xFF2040A0u : ((x / 10) % 7 == 0 ? 0u : 0xFFE0C000u);
  });
  const media::Picture picture(art.get());
  EXPECT_LT(picture.bytes(), 400u * 225u * 4u / 20u) << "flat art is held as runs";
  EXPECT_EQ(test_support::differing_pixels(picture.get(), art.get()), 0) << "read back";
  for (auto [w, h] : {std::pair{1600, 900}, {400, 225}, {123, 77}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const media::Picture scaled = media::scale_to(picture, w, h);
    const media::Surface expected = media::scale_to(art.get(), w, h);
    ASSERT_EQ(scaled.width(), w);
    ASSERT_EQ(scaled.height(), h);
    EXPECT_EQ(test_support::differing_pixels(scaled.get(), expected.get()), 0);
  }
  EXPECT_FALSE(picture.opaque());
  EXPECT_TRUE(media::Picture(painted(8, 8, [](int, int) { return 0xFF000000u; }).get()).opaque());
}

// A picture stored with a palette is read without a converted copy, and a
// palette with a clear colour through the converted one; both draw as the
// image SDL converts them to.
TEST(Picture, ReadsPalettedImagesAsSdlConvertsThem) {
  for (bool keyed : {false, true}) {
    SCOPED_TRACE(keyed ? "with a clear colour" : "opaque");
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 90, 40, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[] = {{10, 20, 30, 255}, {200, 100, 0, 255}, {0, 255, 128, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 3);
    for (int y = 0; y < indexed->h; ++y) {
      auto* row = static_cast<Uint8*>(indexed->pixels) + y * indexed->pitch;
      for (int x = 0; x < indexed->w; ++x) row[x] = static_cast<Uint8>((x / 7 + y / 3) % 3);
    }
    if (keyed) SDL_SetColorKey(indexed, SDL_TRUE, 2);
    const media::Picture picture(indexed);
    const media::Surface converted = media::copy(indexed);
    media::Surface drawn = media::make_surface(120, 60);
    media::Surface blitted = media::make_surface(120, 60);
    test_support::paint_busy(drawn.get());
    test_support::paint_busy(blitted.get());
    picture.draw(drawn.get(), 7, 9);
    media::blit(converted.get(), blitted.get(), 7, 9);
    EXPECT_EQ(test_support::differing_pixels(drawn.get(), blitted.get()), 0);
    EXPECT_EQ(picture.opaque(), !keyed);
    SDL_FreeSurface(indexed);
  }
}

// Writes a PNG of any kind libpng writes; `sample(x, y, channel)` gives each
// sample (a palette index for a paletted one), before packing.
void write_png_of(const fs::path& file, int w, int h, int colour, int depth, bool interlaced,
                  const std::vector<png_color>& palette, const std::vector<png_byte>& alpha,
                  const std::function<unsigned(int, int, int)>& sample) {
  fs::create_directories(file.parent_path());
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!alpha.empty()) {
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  if (depth < 8) png_set_packing(png);
  const int channels = png_get_channels(png, info);
  const int bytes = depth == 16 ? 2 : 1;
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h));
  std::vector<png_bytep> pointers;
  for (int y = 0; y < h; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < channels; ++c) {
        const unsigned v = sample(x, y, c);
        if (bytes == 2) row.push_back(static_cast<png_byte>(v >> 8));
        row.push_back(static_cast<png_byte>(v));
      }
    }
    pointers.push_back(row.data());
  }
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

// Pictures are decoded row by row; whatever kind of PNG a file is, the picture
// draws as a blit of the image SDL_image reads from it (converted to the
// game's format), read at once or later, kept small or fast.
TEST(Picture, EveryKindOfPngDrawsAsSdlImageReadsIt) {
  test_support::FixtureTree tree;
  std::vector<png_color> palette;
  for (int i = 0; i < 16; ++i) {
    palette.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                       static_cast<png_byte>(i * 37 % 256)});
  }
  const auto runs = [](int x, int y) { return x / 3 + (y / 4) * 5; };  // rows repeat in fours
  struct Kind {
    const char* name;
    int colour;
    int depth;
    bool interlaced;
    std::vector<png_byte> alpha;
  };
  const Kind kinds[] = {
      {"paletted", PNG_COLOR_TYPE_PALETTE, 8, false, {}},
      {"paletted, four bits", PNG_COLOR_TYPE_PALETTE, 4, false, {}},
      {"paletted, one bit", PNG_COLOR_TYPE_PALETTE, 1, false, {}},
      {"paletted, one clear colour", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 255, 0}},
      {"paletted, half transparent", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 128, 0, 40}},
      {"RGB", PNG_COLOR_TYPE_RGB, 8, false, {}},
      {"RGBA, clear and opaque", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}},
      {"RGBA, half transparent", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, {}},
      {"RGBA, sixteen bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}},
      {"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, true, {}},
  };
  int n = 0;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const fs::path file = tree.root() / ("Textures/kind" + std::to_string(n++) + ".png");
    const bool half = std::string(k.name).find("half") != std::string::npos;
    const int colours = 1 << std::min(k.depth, 4);
    write_png_of(file, 75, 41, k.colour, k.depth, k.interlaced,
                 k.colour == PNG_COLOR_TYPE_PALETTE
                     ? std::vector<png_color>(palette.begin(), palette.begin() + colours)
                     : std::vector<png_color>{},
                 k.alpha, [&](int x, int y, int c) -> unsigned {
                   const int v = runs(x, y);
                   if (k.colour == PNG_COLOR_TYPE_PALETTE)
                     return static_cast<unsigned>(v % colours);
                   const unsigned top = k.depth == 16 ? 0xFFFFu : 0xFFu;
                   if (c == 3)
                     return half ? static_cast<unsigned>(x * 3 % 256) : (v % 5 == 0 ? 0 : top);
                   return static_cast<unsigned>((v * (c + 3) * 29) % 256) * (top / 0xFF);
                 });
    const media::Surface read(IMG_Load(file.c_str()));
    ASSERT_NE(read, nullptr) << IMG_GetError();
    media::Surface blitted = media::make_surface(90, 50);
    test_support::paint_busy(blitted.get());
    media::blit(media::copy(read.get()).get(), blitted.get(), 5, 4);
    for (media::Decode when : {media::Decode::now, media::Decode::at_first_draw}) {
      for (media::Keep keep : {media::Keep::small, media::Keep::fast}) {
        const media::Picture picture = media::load_picture(file, when, keep);
        media::Surface drawn = media::make_surface(90, 50);
        test_support::paint_busy(drawn.get());
        picture.draw(drawn.get(), 5, 4);
        EXPECT_EQ(test_support::differing_pixels(drawn.get(), blitted.get()), 0);
      }
    }
  }
}

// The game's own art, likewise.
TEST(Picture, TheGamesArtDrawsAsSdlImageReadsIt) {
  int seen = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(location_helper::misc_dir().parent_path())) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    ++seen;
    const media::Surface read(IMG_Load(entry.path().c_str()));
    ASSERT_NE(read, nullptr) << IMG_GetError();
    media::Surface blitted = media::make_surface(read->w, read->h);
    media::Surface drawn = media::make_surface(read->w, read->h);
    test_support::paint_busy(blitted.get());
    test_support::paint_busy(drawn.get());
    media::blit(media::copy(read.get()).get(), blitted.get(), 0, 0);
    media::load_picture(entry.path()).draw(drawn.get(), 0, 0);
    EXPECT_EQ(test_support::differing_pixels(drawn.get(), blitted.get()), 0);
  }
  EXPECT_GT(seen, 0) << "no art found";
}

// A picture read for later has its size at once and its pixels at the first
// draw; a missing file is reported at the load, one that cannot be decoded
// when it is first drawn, each naming the file.
TEST(Picture, DecodedAtTheFirstDrawWhenAsked) {
  test_support::FixtureTree tree;
  const fs::path good = tree.root() / "Textures/Misc/good.png";
  test_support::write_png(good, 64, 36, [](int x, int y) {
    return (x / 4 + y / 4) % 2 == 0 ? 0xFF3060C0u : 0xFFF0D020u;
  });
  const media::Picture later = media::load_picture(good, media::Decode::at_first_draw);
  EXPECT_EQ(later.width(), 64);
  EXPECT_EQ(later.height(), 36);
  const media::Picture now = media::load_picture(good);
  EXPECT_EQ(test_support::differing_pixels(later.get(), now.get()), 0);
  // Let go, it holds little more than its file, and decodes the same pixels again.
  later.let_go();
  EXPECT_LT(later.bytes(), fs::file_size(good) + 512);
  media::Surface again = media::make_surface(64, 36);
  later.draw(again.get(), 0, 0);
  EXPECT_EQ(test_support::differing_pixels(again.get(), now.get()), 0);
  now.let_go();  // decoded at its load: nothing to decode it from, so it keeps its pixels
  EXPECT_EQ(test_support::differing_pixels(again.get(), now.get()), 0);

  const fs::path missing = tree.root() / "Textures/Misc/missing.png";
  try {
    media::load_picture(missing, media::Decode::at_first_draw);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const media::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }

  // The header of a good file and nothing of its pixels.
  const fs::path cut = tree.root() / "Textures/Misc/cut.png";
  fs::copy_file(good, cut);
  fs::resize_file(cut, 40);
  EXPECT_THROW(media::load_picture(cut), media::AssetError);
  const media::Picture broken = media::load_picture(cut, media::Decode::at_first_draw);
  media::Surface target = media::make_surface(64, 36);
  try {
    broken.draw(target.get(), 0, 0);
    ADD_FAILURE() << "an undecodable file drew";
  } catch (const media::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find(cut.string()), std::string::npos) << e.what();
  }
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

namespace {

// SDL's own scaling of `canvas` into a window of w × h, `around` outside its place.
media::Surface scaled_by_sdl(SDL_Surface* canvas, int w, int h, Uint32 around) {
  media::Surface window = test_support::window_like(w, h);
  SDL_FillRect(window.get(), nullptr, around);
  SDL_Rect where = media::letterbox(w, h, canvas->w, canvas->h);
  if (where.w > 0 && where.h > 0) SDL_BlitScaled(canvas, nullptr, window.get(), &where);
  return window;
}

}  // namespace

// The loop's own scaling of the canvas into the window shows what SDL's would.
TEST(Media, ScaledCanvasMatchesSdlsNearestScaling) {
  media::start_display();
  struct Case {
    int window_w, window_h;
  };
  const Case cases[] = {{1360, 765}, {1312, 738}, {1920, 1080}, {800, 600},
                        {400, 225},  {1601, 901}, {1599, 1200}, {3, 2}};
  const media::Surface canvas = test_support::window_like(1600, 900);
  test_support::paint_busy(canvas.get());
  SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h);
    const media::Surface ours = test_support::window_like(c.window_w, c.window_h);
    test_support::paint_busy(ours.get());  // the bars are painted over too
    media::blit_scaled_nearest(canvas.get(), ours.get(),
                               media::letterbox(c.window_w, c.window_h, 1600, 900));
    const media::Surface sdls = scaled_by_sdl(canvas.get(), c.window_w, c.window_h, 0);
    EXPECT_EQ(test_support::differing_pixels(ours.get(), sdls.get()), 0);
  }
}

namespace {

// A canvas whose every pixel tells where it is, so a scaled picture tells
// which canvas pixel each of its pixels came from.
constexpr Uint32 kNotDrawn = 0x800000;  // above any place's value
media::Surface place_canvas() {
  media::Surface canvas = test_support::window_like(1600, 900);
  for (int y = 0; y < canvas->h; ++y) {
    Uint32* line = test_support::row(canvas.get(), y);
    for (int x = 0; x < canvas->w; ++x) line[x] = static_cast<Uint32>(y << 11 | x);
  }
  SDL_SetSurfaceBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
  return canvas;
}
Uint32 at(const SDL_Surface* s, int x, int y) { return test_support::row(s, y)[x]; }
struct WindowSize {
  int w, h;
};
// Down, down to the laptop's window, up, with bars, one past the canvas.
constexpr WindowSize kWindows[] = {{1360, 765}, {1312, 738}, {1920, 1080}, {800, 600}, {1601, 901}};

}  // namespace

// Only the window pixels from the part are written, each as the whole scaling writes it.
TEST(Media, ScaledPartIsThatPartOfTheWholeScaling) {
  media::start_display();
  const media::Surface canvas = place_canvas();
  const SDL_Rect parts[] = {
      {0, 0, 1600, 900}, {17, 3, 31, 40},   {1590, 880, 50, 50}, {-10, -10, 5, 5},
      {800, 0, 1, 900},  {0, 450, 1600, 1}, {8, 100, 129, 128},  {-40, 890, 2000, 30},
  };
  for (const WindowSize& size : kWindows) {
    const media::Surface whole = scaled_by_sdl(canvas.get(), size.w, size.h, kNotDrawn);
    const media::Surface ours = test_support::window_like(size.w, size.h);
    const SDL_Rect where = media::letterbox(size.w, size.h, 1600, 900);
    for (const SDL_Rect& part : parts) {
      SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " part " << part.x << ","
                                      << part.y << " " << part.w << "x" << part.h);
      SDL_FillRect(ours.get(), nullptr, kNotDrawn);
      media::blit_scaled_part(canvas.get(), ours.get(), where, part);
      int wrong = 0;
      for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
          const Uint32 from = at(whole.get(), x, y);
          const SDL_Point p{static_cast<int>(from & 0x7FF), static_cast<int>(from >> 11)};
          const bool in_part = from != kNotDrawn && SDL_PointInRect(&p, &part);
          wrong += at(ours.get(), x, y) != (in_part ? from : kNotDrawn);
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A canvas given line by line as pieces of other pictures' lines scales as the
// canvas they make would; a line left out leaves its window rows alone.
TEST(Media, CanvasGivenByLinesScalesAsTheCanvasItMakes) {
  media::start_display();
  const media::Surface canvas = place_canvas();
  // The pieces: a 128-pixel tile for each stretch of a scrolled row of cells,
  // the first cut into, and a plain stretch each side, read from the canvas's own line.
  std::vector<media::LineSpan> spans{{0, 37, 0}, {37, 37, 91}};
  for (int x = 74; x < 1500; x += 128) spans.push_back({x, std::min(128, 1500 - x), 0});
  spans.push_back({1500, 100, 1500});
  std::vector<std::vector<Uint32>> tiles(spans.size(), std::vector<Uint32>(128 * 900));
  for (std::size_t s = 1; s + 1 < spans.size(); ++s) {
    for (int y = 0; y < 900; ++y) {
      for (int i = 0; i < spans[s].w; ++i) {
        tiles[s][static_cast<std::size_t>(y * 128 + spans[s].from + i)] =
            at(canvas.get(), spans[s].x + i, y);
      }
    }
  }
  const auto left_out = [](int line) { return line % 7 == 2 || (line >= 200 && line < 328); };
  for (const WindowSize& size : kWindows) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    const media::Surface whole = scaled_by_sdl(canvas.get(), size.w, size.h, 0);
    const media::Surface ours = test_support::window_like(size.w, size.h);
    const SDL_Rect where = media::letterbox(size.w, size.h, 1600, 900);
    SDL_FillRect(ours.get(), nullptr, kNotDrawn);
    media::scale_lines_nearest(
        1600, 900, spans, ours.get(), where, [&](int line, const Uint32** sources) {
          if (left_out(line)) return false;
          const auto* row = reinterpret_cast<const Uint32*>(
              static_cast<const Uint8*>(canvas->pixels) + line * canvas->pitch);
          for (std::size_t s = 0; s < spans.size(); ++s) {
            sources[s] = s == 0 || s + 1 == spans.size() ? row : tiles[s].data() + line * 128;
          }
          return true;
        });
    int wrong = 0;
    int kept = 0;
    for (int y = 0; y < size.h; ++y) {
      for (int x = 0; x < size.w; ++x) {
        const Uint32 from = at(whole.get(), x, y);
        const bool on_canvas =
            y >= where.y && y < where.y + where.h && x >= where.x && x < where.x + where.w;
        const bool kept_here = on_canvas && left_out(static_cast<int>(from >> 11));
        kept += kept_here;
        wrong += at(ours.get(), x, y) != (kept_here ? kNotDrawn : from);
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(kept, 0);
  }
}

// While the window is offered for a canvas, each drawing on the canvas has
// the ground laid under it first, and the areas it covers are the ones the
// window is given: the same pixels as drawing it on the ground itself.
TEST(Media, EveryDrawingLaysTheGroundFirst) {
  media::start_display();
  const Uint32 ground = 0x3366AA;
  media::Surface sprite = media::make_surface(40, 30);
  test_support::paint_busy(sprite.get());  // opaque and half-transparent pixels
  media::Surface page = test_support::window_like(40, 30);
  test_support::paint_busy(page.get());
  const media::Picture picture(sprite.get());
  struct Drawing {
    const char* name;
    std::function<void(SDL_Surface*)> draw;
  };
  const Drawing drawings[] = {
      {"blit", [&](SDL_Surface* c) { media::blit(sprite.get(), c, 70, 45); }},
      {"fill a rectangle",
       [](SDL_Surface* c) {
         media::fill(c, {70, 45, 40, 30}, {9, 9, 9, 255});
       }},
      {"fill all", [](SDL_Surface* c) { media::fill(c, 200, 10, 10); }},
      {"fill outside",
       [](SDL_Surface* c) {
         media::fill_outside(c, {20, 20, 150, 100}, 1, 2, 3);
       }},
      {"wash",
       [](SDL_Surface* c) {
         media::wash(c, {70, 45, 40, 30}, 255, 255, 255, 170);
       }},
      {"fill plain",
       [](SDL_Surface* c) {
         media::fill_plain(c, {70, 45, 40, 30}, 0x123456);
       }},
      {"copy plain", [&](SDL_Surface* c) { media::copy_plain(page.get(), c, 70, 45); }},
      {"picture", [&](SDL_Surface* c) { picture.draw(c, 70, 45); }},
      {"picture on a colour",
       [&](SDL_Surface* c) {
         picture.draw_on(c, 70, 45, {200, 0, 0, 255});
       }},
  };
  // Also under a clip rectangle that cuts the drawings, as paint_within sets one.
  const SDL_Rect cut{100, 66, 30, 30};
  for (const SDL_Rect* clip : {static_cast<const SDL_Rect*>(nullptr), &cut}) {
    for (const Drawing& d : drawings) {
      SCOPED_TRACE(std::string(d.name) + (clip != nullptr ? ", clipped" : ""));
      media::Surface laid = test_support::window_like(200, 150);
      media::Surface canvas = test_support::window_like(200, 150);
      SDL_FillRect(laid.get(), nullptr, ground);
      SDL_SetClipRect(laid.get(), clip);
      d.draw(laid.get());
      test_support::paint_busy(canvas.get());
      SDL_SetClipRect(canvas.get(), clip);
      media::Surface window = test_support::window_like(100, 75);
      media::offer_window(canvas.get(), window.get(), {0, 0, 100, 75});
      ASSERT_NE(media::take_window(canvas.get(),
                                   [&](SDL_Surface* on) { SDL_FillRect(on, nullptr, ground); }),
                nullptr);
      d.draw(canvas.get());
      const media::Drawn drawn = media::withdraw_window();
      ASSERT_TRUE(drawn.taken);
      const std::vector<SDL_Rect>* parts = drawn.parts;
      ASSERT_NE(parts, nullptr);
      int wrong = 0;
      for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
          const SDL_Point p{x, y};
          const bool given = std::any_of(parts->begin(), parts->end(), [&](const SDL_Rect& r) {
            return SDL_PointInRect(&p, &r) == SDL_TRUE;
          });
          const Uint32 want = at(laid.get(), x, y);
          // Drawn pixels must be given; given pixels must be as drawn on the ground.
          wrong += given ? at(canvas.get(), x, y) != want : want != ground;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}
