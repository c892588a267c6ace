// Pictures: surfaces, scaling, blits, and the run-length pictures decoded at their first draw.
#include <SDL_image.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>

#include "file_read.hpp"
#include "media.hpp"
#include "media_internal.hpp"

namespace media {
namespace fs = std::filesystem;
using namespace detail;

namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Surface to_argb(const SDL_Surface* src) {
  return checked(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(src), kFormat, 0),
                 "cannot convert image");
}

}  // namespace

Surface load_image(const fs::path& file) {
  SDL_Surface* raw = IMG_Load_RW(open_asset(file, "image"), 1);
  if (raw == nullptr) throw AssetError("cannot load image " + shown(file) + ": " + IMG_GetError());
  Surface loaded(raw);
  return to_argb(loaded.get());
}

Surface load_scaled(const fs::path& file, int width, int height) {
  const Surface loaded = load_image(file);
  return scale_to(loaded.get(), width, height);
}

Surface make_surface(int width, int height) {
  Surface s = checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat),
                      "cannot create surface");
  SDL_FillRect(s.get(), nullptr, 0);
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

Surface copy(const SDL_Surface* src) {
  Surface s = to_argb(src);
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  return s;
}

Surface scale_to(const SDL_Surface* src, int width, int height) {
  Surface in = to_argb(src);
  Surface out = make_surface(width, height);
  SDL_SetSurfaceBlendMode(in.get(), SDL_BLENDMODE_NONE);
  SDL_Rect dst{0, 0, width, height};
  if (SDL_BlitScaled(in.get(), nullptr, out.get(), &dst) != 0) fail(SDL_GetError());
  return out;
}

Surface scale_by(const SDL_Surface* src, int factor) {
  return scale_to(src, src->w * factor, src->h * factor);
}

Surface rotate_ccw(const SDL_Surface* src, int degrees) {
  const int turns = ((degrees / 90) % 4 + 4) % 4;
  Surface in = to_argb(src);
  if (turns == 0) return copy(in.get());
  const int w = in->w;
  const int h = in->h;
  Surface out = turns == 2 ? make_surface(w, h) : make_surface(h, w);
  SDL_LockSurface(in.get());
  SDL_LockSurface(out.get());
  for (int y = 0; y < h; ++y) {
    const Uint32* from = row(in.get(), y);
    for (int x = 0; x < w; ++x) {
      int dx = 0;
      int dy = 0;
      if (turns == 1) {
        dx = y;
        dy = w - 1 - x;
      } else if (turns == 2) {
        dx = w - 1 - x;
        dy = h - 1 - y;
      } else {
        dx = h - 1 - y;
        dy = x;
      }
      row(out.get(), dy)[dx] = from[x];
    }
  }
  SDL_UnlockSurface(out.get());
  SDL_UnlockSurface(in.get());
  return out;
}

Surface convert_display(const SDL_Surface* src) { return copy(src); }

Surface convert_display_opaque(const SDL_Surface* src) {
  // The alpha-less twin of the format every image of the game has.
  Surface s =
      checked(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(src), SDL_PIXELFORMAT_RGB888, 0),
              "cannot convert image");
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
  return s;
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  note_drawing(dst, {x, y, src->w, src->h});
  SDL_Rect at{x, y, 0, 0};
  if (SDL_BlitSurface(src, nullptr, dst, &at) != 0) fail(SDL_GetError());
}

void fill(SDL_Surface* dst, Uint8 r, Uint8 g, Uint8 b) {
  note_drawing(dst, dst->clip_rect);
  SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, r, g, b));
}

void fill(SDL_Surface* dst, SDL_Rect rect, SDL_Color colour) {
  note_drawing(dst, rect);
  SDL_FillRect(dst, &rect, SDL_MapRGBA(dst->format, colour.r, colour.g, colour.b, 255));
}

namespace {
// True when every pixel's alpha passes `keep`.
template <typename Keep>
bool every_alpha(const SDL_Surface* s, Keep keep) {
  if (s->format->Amask == 0) return keep(0xFFu);
  Surface argb = to_argb(s);
  for (int y = 0; y < argb->h; ++y) {
    const Uint32* pixels = row(argb.get(), y);
    for (int x = 0; x < argb->w; ++x) {
      if (!keep(pixels[x] >> 24)) return false;
    }
  }
  return true;
}
}  // namespace

Uint32 pixel(const SDL_Surface* s, int x, int y) {
  auto* surface = const_cast<SDL_Surface*>(s);
  // An encoded surface has its plain pixels only while locked.
  if (SDL_LockSurface(surface) != 0) fail(SDL_GetError());
  const int bytes = s->format->BytesPerPixel;
  Uint32 value = 0;
  SDL_memcpy(&value,
             static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                 static_cast<std::ptrdiff_t>(x) * bytes,
             static_cast<std::size_t>(bytes));
  SDL_UnlockSurface(surface);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
  return (Uint32{a} << 24) | (Uint32{r} << 16) | (Uint32{g} << 8) | b;
}

bool is_opaque(const SDL_Surface* s) {
  return every_alpha(s, [](Uint32 a) { return a == 0xFF; });
}

bool prepare_fast_blit(Surface& image) {
  if (is_opaque(image.get())) {
    image = convert_display_opaque(image.get());
    return true;
  }
  if (alpha_is_binary(image.get())) SDL_SetSurfaceRLE(image.get(), 1);
  return false;
}

bool alpha_is_binary(const SDL_Surface* s) {
  return every_alpha(s, [](Uint32 a) { return a == 0 || a == 0xFF; });
}

void fill_outside(SDL_Surface* dst, const SDL_Rect& covered, Uint8 r, Uint8 g, Uint8 b) {
  note_drawing(dst, dst->clip_rect);
  const Uint32 colour = SDL_MapRGB(dst->format, r, g, b);
  SDL_Rect inside{};
  const SDL_Rect whole{0, 0, dst->w, dst->h};
  if (!SDL_IntersectRect(&covered, &whole, &inside)) {
    SDL_FillRect(dst, nullptr, colour);
    return;
  }
  const int right = inside.x + inside.w;
  const int bottom = inside.y + inside.h;
  const SDL_Rect around[] = {
      {0, 0, dst->w, inside.y},
      {0, bottom, dst->w, dst->h - bottom},
      {0, inside.y, inside.x, inside.h},
      {right, inside.y, dst->w - right, inside.h},
  };
  for (const SDL_Rect& a : around) {
    if (a.w > 0 && a.h > 0) SDL_FillRect(dst, &a, colour);
  }
}

void wash(SDL_Surface* dst, const SDL_Rect& area, Uint8 r, Uint8 g, Uint8 b, Uint8 strength) {
  SDL_Rect in{};
  const SDL_PixelFormat* f = dst->format;
  if (!SDL_IntersectRect(&area, &dst->clip_rect, &in) || f->BytesPerPixel != 4) return;
  note_drawing(dst, in);
  if (f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0) return;  // 8 bits a channel only
  // Each channel's 256 mixes, so a pixel costs three lookups; made again only
  // when the colour, the strength or the format's layout changes, which in
  // play is never, for the backings are all one wash.
  struct Table {
    std::array<Uint8, 7> key{};  // r, g, b, strength, the three shifts
    std::array<std::array<Uint32, 256>, 3> mixed{};
  };
  static Table table;
  static bool made = false;
  const Uint8 to[3] = {r, g, b};
  const Uint8 shift[3] = {f->Rshift, f->Gshift, f->Bshift};
  const std::array<Uint8, 7> key{r, g, b, strength, shift[0], shift[1], shift[2]};
  if (!made || table.key != key) {
    for (int c = 0; c < 3; ++c) {
      for (int v = 0; v < 256; ++v) {
        const int d = to[c] - v;
        const int m = v + (d * strength + (d >= 0 ? 127 : -127)) / 255;
        table.mixed[static_cast<std::size_t>(c)][static_cast<std::size_t>(v)] =
            static_cast<Uint32>(m) << shift[c];
      }
    }
    table.key = key;
    made = true;
  }
  const auto& mixed = table.mixed;
  const Uint32 keep = ~(f->Rmask | f->Gmask | f->Bmask);
#if defined(__SSE2__)
  // Four pixels at once, the same mix as the tables': each channel byte v
  // becomes v + sign(d) * ((|d| * strength + 127) / 255), d = colour - v,
  // the division as (t * 0x8081) >> 23, exact for every t below 1 << 16.
  std::array<short, 4> towards{};
  for (int c = 0; c < 3; ++c) towards[static_cast<std::size_t>(shift[c] / 8)] = to[c];
  const bool bytes = shift[0] % 8 == 0 && shift[1] % 8 == 0 && shift[2] % 8 == 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i target = _mm_set_epi16(towards[3], towards[2], towards[1], towards[0], towards[3],
                                       towards[2], towards[1], towards[0]);
  const __m128i weight = _mm_set1_epi16(static_cast<short>(strength));
  const __m128i half = _mm_set1_epi16(127);
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i kept = _mm_set1_epi32(static_cast<int>(keep));
  const auto mix = [&](__m128i v) {
    const __m128i d = _mm_sub_epi16(target, v);
    const __m128i below = _mm_cmpgt_epi16(zero, d);
    const __m128i size = _mm_sub_epi16(_mm_xor_si128(d, below), below);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(size, weight), half);
    const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(t, by255), 7);
    return _mm_add_epi16(v, _mm_sub_epi16(_mm_xor_si128(q, below), below));
  };
#endif
  if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
  for (int y = in.y; y < in.y + in.h; ++y) {
    Uint32* line = row(dst, y);
    int x = in.x;
#if defined(__SSE2__)
    for (; bytes && x + 4 <= in.x + in.w; x += 4) {
      auto* at = reinterpret_cast<__m128i*>(line + x);
      const __m128i p = _mm_loadu_si128(at);
      const __m128i m =
          _mm_packus_epi16(mix(_mm_unpacklo_epi8(p, zero)), mix(_mm_unpackhi_epi8(p, zero)));
      _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(p, kept), _mm_andnot_si128(kept, m)));
    }
#endif
    for (; x < in.x + in.w; ++x) {
      const Uint32 p = line[x];
      line[x] = (p & keep) | mixed[0][(p >> shift[0]) & 0xFF] | mixed[1][(p >> shift[1]) & 0xFF] |
                mixed[2][(p >> shift[2]) & 0xFF];
    }
  }
  if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

// ---------------------------------------------------------------- pictures

namespace {
// `v = {}` would keep the memory: it assigns an empty list.
template <typename T>
void release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}
}  // namespace

struct Picture::Data {
  struct Run {
    // ARGB; alpha 0 (clear, left alone) or 0xFF, or kLiteral: pixels of
    // their own, in literals[reach >> 16] from (reach & 0xFFFF) on.
    Uint32 colour;
    Uint32 length;
    // Opaque pixels from the run's start to the next clear run or the row's end.
    Uint32 reach;
  };
  static constexpr Uint32 kLiteral = 0x01000000;
  // With Keep::fast, runs this short, two or more side by side, are kept as
  // their pixels: each run is a branch to paint, where one copy does them all.
  static constexpr Uint32 kShortRun = 32;
  struct Row {
    Uint32 begin, end;  // runs[begin, end)
    bool opaque;
  };

  void encode(const SDL_Surface* image);
  // Row by row: begin, then add_row with each row as ARGB (false, at a
  // half-transparent pixel, which runs cannot hold), then finish.
  void begin(int width, int height);
  // `above` is the row before as it was read, or null.
  bool add_row(const Uint32* argb, const Uint32* above = nullptr);
  // A row of palette indices; `last` the row before, or null.
  bool add_indexed_row(const Uint8* index, const Uint8* last, const std::array<Uint32, 256>& argb);
  void finish();
  // Decodes the file row by row, never holding its pixels whole; false for a
  // file it leaves to SDL_image, which then reads it from the start.
  bool stream_png();
  void decode();

  int w = 0;
  int h = 0;
  Keep keep = Keep::small;
  bool opaque = true;
  std::vector<Run> runs;
  // The pixels of the literal runs, in blocks of kLiteralBlock: a block is
  // filled and never moved, so reading a picture never holds its literals twice.
  static constexpr std::size_t kLiteralBlock = std::size_t{1} << 16;
  std::vector<std::vector<Uint32>> literals;
  std::vector<Row> rows;       // distinct rows, each as runs
  std::vector<Uint32> row_of;  // for each row of the picture, its distinct row
  Surface surface;             // a picture with half-transparent pixels, prepared
  Surface plain;               // made by get()
  // A picture read for later: its file and the file's bytes, kept so that
  // its pixels may be let go and decoded again.
  fs::path file;
  std::vector<Uint8> png;
  bool decoded = false;
  std::vector<Uint32> line, last_line, colours;  // while encoding
};

void Picture::Data::begin(int width, int height) {
  decoded = true;
  w = width;
  h = height;
  runs.clear();
  literals.clear();
  rows.clear();
  row_of.clear();
  opaque = true;
  line.resize(static_cast<std::size_t>(w));
  last_line.clear();
}

bool Picture::Data::add_row(const Uint32* argb, const Uint32* above) {
  if (above != nullptr && !row_of.empty() &&
      std::memcmp(argb, above, static_cast<std::size_t>(w) * sizeof(Uint32)) == 0) {
    row_of.push_back(row_of.back());
    return true;
  }
  for (int x = 0; x < w; ++x) {
    const Uint32 alpha = argb[x] >> 24;
    if (alpha != 0 && alpha != 0xFF) return false;
    // A clear pixel's colour never shows, so all clear pixels are one.
    line[static_cast<std::size_t>(x)] = alpha == 0 ? 0u : argb[x];
  }
  if (!row_of.empty() && line == last_line) {
    row_of.push_back(row_of.back());
    return true;
  }
  Row r{static_cast<Uint32>(runs.size()), 0, true};
  const auto run_end = [&](int x) {
    const Uint32 c = line[static_cast<std::size_t>(x)];
    int end = x + 1;
    while (end < w && line[static_cast<std::size_t>(end)] == c) ++end;
    return end;
  };
  const auto is_short = [&](int x, int end) {
    return keep == Keep::fast && line[static_cast<std::size_t>(x)] != 0 &&
           static_cast<Uint32>(end - x) <= kShortRun;
  };
  for (int x = 0; x < w;) {
    const Uint32 c = line[static_cast<std::size_t>(x)];
    int end = run_end(x);
    r.opaque = r.opaque && c != 0;
    if (is_short(x, end) && end < w && is_short(end, run_end(end))) {
      while (end < w && is_short(end, run_end(end)) &&
             static_cast<std::size_t>(run_end(end) - x) <= kLiteralBlock) {
        end = run_end(end);
      }
      const auto length = static_cast<std::size_t>(end - x);
      if (literals.empty() || literals.back().size() + length > kLiteralBlock) {
        literals.emplace_back().reserve(kLiteralBlock);
      }
      std::vector<Uint32>& block = literals.back();
      runs.push_back({kLiteral, static_cast<Uint32>(length),
                      static_cast<Uint32>(((literals.size() - 1) << 16) | block.size())});
      block.insert(block.end(), line.begin() + x, line.begin() + end);
    } else {
      runs.push_back({c, static_cast<Uint32>(end - x), 0});
    }
    x = end;
  }
  r.end = static_cast<Uint32>(runs.size());
  Uint32 reach = 0;
  for (Uint32 k = r.end; k-- > r.begin;) {
    reach = runs[k].colour == 0 ? 0 : reach + runs[k].length;
    if (runs[k].colour != kLiteral) runs[k].reach = reach;
  }
  opaque = opaque && r.opaque;
  row_of.push_back(static_cast<Uint32>(rows.size()));
  rows.push_back(r);
  last_line.swap(line);
  line.resize(static_cast<std::size_t>(w));
  return true;
}

bool Picture::Data::add_indexed_row(const Uint8* index, const Uint8* last,
                                    const std::array<Uint32, 256>& argb) {
  // Most rows of a flat picture repeat the one above: told by its indices.
  if (last != nullptr && !row_of.empty() &&
      std::memcmp(index, last, static_cast<std::size_t>(w)) == 0) {
    row_of.push_back(row_of.back());
    return true;
  }
  colours.resize(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) colours[static_cast<std::size_t>(x)] = argb[index[x]];
  return add_row(colours.data());
}

void Picture::Data::finish() {
  runs.shrink_to_fit();
  if (!literals.empty()) literals.back().shrink_to_fit();
  rows.shrink_to_fit();
  release(line);
  release(last_line);
  release(colours);
}

void Picture::Data::encode(const SDL_Surface* image) {
  begin(image->w, image->h);
  // A picture stored with an opaque palette is read as it is, without a
  // converted copy of 4 bytes a pixel.
  const SDL_Palette* palette = image->format->palette;
  if (image->format->format == SDL_PIXELFORMAT_INDEX8 && palette != nullptr &&
      !SDL_HasColorKey(const_cast<SDL_Surface*>(image)) && (image->flags & SDL_RLEACCEL) == 0 &&
      std::all_of(palette->colors, palette->colors + palette->ncolors,
                  [](const SDL_Color& c) { return c.a == 0xFF; })) {
    // An index past the palette reads as half transparent: SDL's to convert.
    std::array<Uint32, 256> argb;
    argb.fill(kLiteral);
    for (int i = 0; i < palette->ncolors && i < 256; ++i) {
      const SDL_Color& c = palette->colors[i];
      argb[static_cast<std::size_t>(i)] =
          0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
    }
    bool read = true;
    for (int y = 0; y < h && read; ++y) {
      read = add_indexed_row(line_of(image, y), y > 0 ? line_of(image, y - 1) : nullptr, argb);
    }
    if (read) return finish();
    begin(image->w, image->h);
  }
  Surface converted;
  if (image->format->format != kFormat) converted = to_argb(image);
  const SDL_Surface* source = converted ? converted.get() : image;
  bool read = true;
  for (int y = 0; y < h && read; ++y) {
    read = add_row(row(source, y), y > 0 ? row(source, y - 1) : nullptr);
  }
  if (read) return finish();
  // Half-transparent pixels must blend as SDL blends them.
  begin(image->w, image->h);
  finish();
  opaque = false;
  surface = copy(source);
  prepare_fast_blit(surface);
}

namespace {

struct PngSource {
  const std::vector<Uint8>* bytes;
  std::size_t at;
};

void read_png_bytes(png_structp png, png_bytep out, png_size_t count) {
  auto* from = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > from->bytes->size() - from->at) png_error(png, "the file ends early");
  std::memcpy(out, from->bytes->data() + from->at, count);
  from->at += count;
}

// libpng reports through a long jump; its warnings are not ours to print.
void ignore_png_warning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

}  // namespace

bool Picture::Data::stream_png() {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;  // rows read as B, G, R, A bytes
  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignore_png_warning);
  if (reader.png == nullptr) return false;
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) return false;
  PngSource source{&png, 0};
  // Two rows, this one and the one before; 4-byte aligned for ARGB.
  std::vector<Uint32> rows_read;
  // Only libpng's own frames lie between here and its jump: nothing to unwind.
  if (setjmp(png_jmpbuf(reader.png))) return false;
  png_set_read_fn(reader.png, &source, read_png_bytes);
  png_read_info(reader.png, reader.info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colour = 0;
  int interlace = 0;
  png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &colour, &interlace, nullptr,
               nullptr);
  // The kinds the game's art is stored as; any other is SDL_image's to read.
  const bool kind =
      (colour == PNG_COLOR_TYPE_PALETTE && depth <= 8) ||
      ((colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) && depth == 8);
  if (!kind || interlace != PNG_INTERLACE_NONE || width == 0 || height == 0 || width > 1u << 15 ||
      height > 1u << 15) {
    return false;
  }
  // A picture read for later has promised the size in its header.
  if ((w != 0 || h != 0) && (static_cast<int>(width) != w || static_cast<int>(height) != h)) {
    return false;
  }
  const bool indexed = colour == PNG_COLOR_TYPE_PALETTE;
  std::array<Uint32, 256> argb;
  argb.fill(kLiteral);  // past the palette: SDL_image's to read
  if (indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_PLTE(reader.png, reader.info, &entries, &count) == 0) return false;
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(reader.png, reader.info, &alpha, &alphas, nullptr) == 0) alphas = 0;
    for (int i = 0; i < count && i < 256; ++i) {
      const Uint32 a = i < alphas ? alpha[i] : 0xFFu;
      argb[static_cast<std::size_t>(i)] = (a << 24) | (Uint32{entries[i].red} << 16) |
                                          (Uint32{entries[i].green} << 8) | entries[i].blue;
    }
    png_set_packing(reader.png);  // an index a byte
  } else {
    png_set_expand(reader.png);  // a clear colour to alpha
    png_set_filler(reader.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(reader.png);
  }
  png_read_update_info(reader.png, reader.info);
  const std::size_t row_bytes = indexed ? width : std::size_t{width} * 4;
  if (png_get_rowbytes(reader.png, reader.info) != row_bytes) return false;
  const std::size_t row_words = (row_bytes + 3) / 4;
  rows_read.resize(row_words * 2);
  begin(static_cast<int>(width), static_cast<int>(height));
  for (png_uint_32 y = 0; y < height; ++y) {
    Uint32* now = rows_read.data() + (y % 2) * row_words;
    const Uint32* before = rows_read.data() + ((y + 1) % 2) * row_words;
    png_read_row(reader.png, reinterpret_cast<png_bytep>(now), nullptr);
    const bool added =
        indexed ? add_indexed_row(reinterpret_cast<const Uint8*>(now),
                                  y > 0 ? reinterpret_cast<const Uint8*>(before) : nullptr, argb)
                : add_row(now, y > 0 ? before : nullptr);
    if (!added) return false;
  }
  finish();
  return true;
}

void Picture::Data::decode() {
  if (stream_png()) return;
  decoded = false;  // the stream may have begun
  SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (raw == nullptr) throw AssetError("cannot load image " + shown(file) + ": " + IMG_GetError());
  const Surface image(raw);
  // A picture read for later has promised the size in its header.
  if ((w != 0 || h != 0) && (image->w != w || image->h != h)) {
    throw AssetError("cannot load image " + shown(file) + ": its size differs from its header's");
  }
  encode(image.get());
}

namespace {

// The target formats whose pixels are the ARGB value itself (alpha or pad on top).
bool argb_like(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         s->format->format == SDL_PIXELFORMAT_RGB888;
}

// Far more than any picture of the game; a larger file is not one of ours.
constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;

std::vector<Uint8> read_file(const fs::path& file) {
  try {
    const std::string bytes = file_read::read_regular_file(file, kMaxPictureBytes, "image");
    return std::vector<Uint8>(bytes.begin(), bytes.end());
  } catch (const file_read::FileError& e) {
    throw AssetError(e.what());
  }
}

// The size a PNG file's header gives, without decoding it; false when the
// bytes do not begin as a PNG does.
bool png_size(const std::vector<Uint8>& b, int& w, int& h) {
  static constexpr Uint8 signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), signature, sizeof signature) != 0 ||
      std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  const auto big_endian = [&](std::size_t i) {
    return (Uint32{b[i]} << 24) | (Uint32{b[i + 1]} << 16) | (Uint32{b[i + 2]} << 8) | b[i + 3];
  };
  const Uint32 width = big_endian(16);
  const Uint32 height = big_endian(20);
  if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15) return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

}  // namespace

Picture::Picture(const SDL_Surface* image, Keep keep) : data_(std::make_shared<Data>()) {
  data_->keep = keep;
  data_->encode(image);
}

const Picture::Data& Picture::ready() const {
  if (!data_->decoded) data_->decode();
  return *data_;
}

void Picture::let_go() const {
  Data& d = *data_;
  if (d.png.empty() || !d.decoded) return;
  release(d.runs);
  release(d.literals);
  release(d.rows);
  release(d.row_of);
  d.surface.reset();
  d.plain.reset();
  d.decoded = false;
}

int Picture::width() const { return data_ ? data_->w : 0; }
int Picture::height() const { return data_ ? data_->h : 0; }
bool Picture::opaque() const { return data_ && ready().opaque; }

namespace {
std::size_t literal_bytes(const std::vector<std::vector<Uint32>>& blocks) {
  std::size_t n = blocks.capacity() * sizeof(std::vector<Uint32>);
  for (const auto& b : blocks) n += b.capacity() * sizeof(Uint32);
  return n;
}
}  // namespace

std::size_t Picture::bytes() const {
  if (!data_) return 0;
  std::size_t n = sizeof(Data) + data_->runs.capacity() * sizeof(Data::Run) +
                  literal_bytes(data_->literals) + data_->rows.capacity() * sizeof(Data::Row) +
                  data_->row_of.capacity() * sizeof(Uint32) + data_->png.capacity();
  for (const SDL_Surface* s : {data_->surface.get(), data_->plain.get()}) {
    if (s != nullptr) n += static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
  }
  return n;
}

void Picture::draw(SDL_Surface* target, int x, int y) const { paint(target, x, y, nullptr); }

void Picture::draw_on(SDL_Surface* target, int x, int y, SDL_Color ground) const {
  if (!data_) return;
  const Data& d = ready();
  note_drawing(target, {x, y, d.w, d.h});
  const Uint32 value = SDL_MapRGBA(target->format, ground.r, ground.g, ground.b, 0xFF);
  if (d.surface || !argb_like(target)) {
    SDL_Rect area{x, y, d.w, d.h};
    SDL_FillRect(target, &area, value);
    paint(target, x, y, nullptr);
    return;
  }
  paint(target, x, y, &value);
}

void Picture::paint(SDL_Surface* target, int x, int y, const Uint32* ground) const {
  if (!data_) return;
  const Data& d = ready();
  note_drawing(target, {x, y, d.w, d.h});
  if (d.surface) {
    blit(d.surface.get(), target, x, y);
    return;
  }
  if (!argb_like(target)) {
    blit(get(), target, x, y);  // SDL converts to any other format
    return;
  }
  const SDL_Rect area{x, y, d.w, d.h};
  SDL_Rect clip{};
  if (!SDL_IntersectRect(&area, &target->clip_rect, &clip)) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) fail(SDL_GetError());
  const int x0 = clip.x;
  const int x1 = clip.x + clip.w;
  const auto span = static_cast<std::size_t>(clip.w) * sizeof(Uint32);
  Uint32 last = ~Uint32{0};
  for (int ty = clip.y; ty < clip.y + clip.h; ++ty) {
    Uint32* out = row(target, ty);
    const Uint32 id = d.row_of[static_cast<std::size_t>(ty - y)];
    const Data::Row& r = d.rows[id];
    // A row like the one just drawn, wholly written, is a copy of it, still in the cache.
    if (id == last && (r.opaque || ground != nullptr)) {
      std::memcpy(out + x0, row(target, ty - 1) + x0, span);
      continue;
    }
    last = id;
    int px = x;  // where the run starts on the target
    Uint32 k = r.begin;
    while (k < r.end && px + static_cast<int>(d.runs[k].length) <= x0) {
      px += static_cast<int>(d.runs[k].length);
      ++k;
    }
    for (; k < r.end && px < x1; ++k) {
      const Data::Run& run = d.runs[k];
      const int end = px + static_cast<int>(run.length);
      const bool clear = run.colour == 0;
      if (run.colour == Data::kLiteral) {
        const int a = std::max(px, x0);
        const int b = std::min(end, x1);
        const Uint32* from = d.literals[run.reach >> 16].data() + (run.reach & 0xFFFF);
        std::memcpy(out + a, from + (a - px), static_cast<std::size_t>(b - a) * sizeof(Uint32));
      } else if (!clear || ground != nullptr) {
        const Uint32 colour = clear ? *ground : run.colour;
        const int a = std::max(px, x0);
        const int b = std::min(end, x1);
        Uint32* to = out + a;
        // A short run is written eight wide: the runs after it overwrite the
        // surplus, which stays on pixels of this row that are written, inside the clip.
        const int written = ground != nullptr ? x1 : std::min(x1, px + static_cast<int>(run.reach));
        if (b - a <= 8 && a + 8 <= written) {
          for (int i = 0; i < 8; ++i) to[i] = colour;
        } else if (sizeof(wchar_t) == sizeof(Uint32) && b - a >= 64) {
          // The C library's wide fill is the widest store at hand.
          std::wmemset(reinterpret_cast<wchar_t*>(to), static_cast<wchar_t>(colour),
                       static_cast<std::size_t>(b - a));
        } else {
          for (int i = 0; i < b - a; ++i) to[i] = colour;
        }
      }
      px = end;
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

Surface Picture::plain() const {
  if (!data_) return nullptr;
  const Data& d = ready();
  if (d.surface) return copy(d.surface.get());
  Surface s = make_surface(d.w, d.h);
  draw(s.get(), 0, 0);
  return s;
}

SDL_Surface* Picture::get() const {
  if (!data_) return nullptr;
  if (ready().surface) return data_->surface.get();
  if (!data_->plain) data_->plain = plain();
  return data_->plain.get();
}

Picture load_picture(const fs::path& file, Decode when, Keep keep) {
  Picture picture;
  picture.data_ = std::make_shared<Picture::Data>();
  Picture::Data& d = *picture.data_;
  d.keep = keep;
  d.file = file;
  d.png = read_file(file);
  // Read now, a missing or unreadable file is reported now; only decoding waits.
  if (when == Decode::at_first_draw && png_size(d.png, d.w, d.h)) return picture;
  d.decode();
  release(d.png);
  return picture;
}

Picture scale_to(const Picture& picture, int width, int height) {
  if (picture.width() == width && picture.height() == height) return picture;
  const Surface image = picture.plain();
  const Surface scaled = scale_to(image.get(), width, height);
  return Picture(scaled.get(), picture.data_->keep);
}

}  // namespace media
