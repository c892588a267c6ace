// Plain copies and fills of 32-bit pixels with ordinary stores: SDL's own
// stream past the caches, which is slow for anything narrower than a whole
// window; and the canvas scaled into a window of another size.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "media.hpp"

namespace media {

namespace {

// SDL's own nearest-pixel steps, in 16.16 fixed point, sampling each target
// pixel's centre, so the picture is the one SDL_BlitScaled makes.
std::vector<int> source_columns(int from_w, int to_w) {
  std::vector<int> columns(static_cast<std::size_t>(to_w));
  const Uint32 step = (static_cast<Uint32>(from_w) << 16) / static_cast<Uint32>(to_w);
  Uint32 pos = step / 2;
  for (int& c : columns) {
    c = static_cast<int>(pos >> 16);
    pos += step;
  }
  return columns;
}

// Eight target pixels whose sources lie within sixteen from `base`: two loads,
// two shuffles and a blend instead of eight single loads.
struct Group {
  alignas(32) int offset[8];
  int base;
};

struct RowPlan {
  int from_w = 0, to_w = 0;
  std::vector<int> columns;
  std::vector<Group> groups;  // the row's leading pixels, eight at a time
  int grouped = 0;            // target pixels the groups cover
};

const RowPlan& plan_for(int from_w, int to_w) {
  static RowPlan plan;
  if (plan.from_w == from_w && plan.to_w == to_w) return plan;
  plan = RowPlan{from_w, to_w, source_columns(from_w, to_w), {}, 0};
  for (int x = 0; x + 8 <= to_w; x += 8) {
    const int base = plan.columns[static_cast<std::size_t>(x)];
    // Steps of more than two source pixels, or the row's end, leave the rest one by one.
    if (plan.columns[static_cast<std::size_t>(x) + 7] - base >= 16 || base + 16 > from_w) break;
    Group g{};
    g.base = base;
    for (int i = 0; i < 8; ++i) g.offset[i] = plan.columns[static_cast<std::size_t>(x + i)] - base;
    plan.groups.push_back(g);
    plan.grouped = x + 8;
  }
  return plan;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void copy_groups_avx2(const Uint32* in, Uint32* out,
                                                      const Group* groups, int count) {
  const __m256i seven = _mm256_set1_epi32(7);
  for (int i = 0; i < count; ++i) {
    const Group& g = groups[i];
    // A kilobyte ahead: the canvas row is read once, from beyond the small caches.
    _mm_prefetch(reinterpret_cast<const char*>(in + g.base + 256), _MM_HINT_T0);
    const __m256i offset = _mm256_load_si256(reinterpret_cast<const __m256i*>(g.offset));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + g.base));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + g.base + 8));
    const __m256i from_low = _mm256_permutevar8x32_epi32(low, offset);
    const __m256i from_high = _mm256_permutevar8x32_epi32(high, offset);
    const __m256i take_high = _mm256_cmpgt_epi32(offset, seven);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * i),
                        _mm256_blendv_epi8(from_low, from_high, take_high));
  }
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#else
const bool kHasAvx2 = false;
void copy_groups_avx2(const Uint32*, Uint32*, const Group*, int) {}
#endif

void scale_row(const RowPlan& plan, const Uint32* in, Uint32* out) {
  int x = 0;
  if (kHasAvx2) {
    copy_groups_avx2(in, out, plan.groups.data(), static_cast<int>(plan.groups.size()));
    x = plan.grouped;
  }
  const int* col = plan.columns.data();
  for (; x < plan.to_w; ++x) out[x] = in[col[x]];
}

void fill_black(SDL_Surface* to, SDL_Rect r) {
  if (r.w > 0 && r.h > 0) SDL_FillRect(to, &r, SDL_MapRGB(to->format, 0, 0, 0));
}

}  // namespace

namespace {
bool plain(const SDL_Surface* s) { return s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s); }
Uint32* pixel_at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}
}  // namespace

void fill_plain(SDL_Surface* to, SDL_Rect r, Uint32 colour) {
  SDL_Rect in{};
  if (!SDL_IntersectRect(&r, &to->clip_rect, &in)) return;
  if (!plain(to)) {
    SDL_FillRect(to, &in, colour);
    return;
  }
  for (int y = 0; y < in.h; ++y) {
    Uint32* row = pixel_at(to, in.x, in.y + y);
    if constexpr (sizeof(wchar_t) == sizeof(Uint32)) {
      // The C library's wide fill is the vectorised one at hand.
      std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(colour),
                   static_cast<std::size_t>(in.w));
    } else {
      std::fill_n(row, in.w, colour);
    }
  }
}

void fill_plain_around(SDL_Surface* to, SDL_Rect area, SDL_Rect a, SDL_Rect b, Uint32 colour) {
  SDL_Rect in[2];
  int n = 0;
  for (const SDL_Rect& r : {a, b}) {
    if (SDL_IntersectRect(&r, &area, &in[n])) ++n;
  }
  // Band by band between the rectangles' top and bottom edges, the gaps
  // left and right of them.
  // Fixed arrays: this runs every frame, and needs at most six edges and three
  // spans, sorted in place by insertion (GCC 12 warns falsely about std::sort here).
  const auto sort_first = [](auto& items, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
      for (std::size_t j = i; j > 0 && items[j] < items[j - 1]; --j)
        std::swap(items[j], items[j - 1]);
    }
  };
  std::array<int, 6> edges{area.y, area.y + area.h};
  std::size_t edge_count = 2;
  for (int i = 0; i < n; ++i) {
    edges[edge_count++] = in[i].y;
    edges[edge_count++] = in[i].y + in[i].h;
  }
  sort_first(edges, edge_count);
  for (std::size_t e = 0; e + 1 < edge_count; ++e) {
    const int top = edges[e];
    const int h = edges[e + 1] - top;
    if (h <= 0) continue;
    std::array<std::pair<int, int>, 3> spans{};
    std::size_t span_count = 0;
    for (int i = 0; i < n; ++i) {
      if (in[i].y <= top && top < in[i].y + in[i].h)
        spans[span_count++] = {in[i].x, in[i].x + in[i].w};
    }
    sort_first(spans, span_count);
    spans[span_count++] = {area.x + area.w, area.x + area.w};
    int x = area.x;
    for (std::size_t k = 0; k < span_count; ++k) {
      const auto [from, past] = spans[k];
      if (from > x) fill_plain(to, {x, top, from - x, h}, colour);
      x = std::max(x, past);
    }
  }
}

void copy_plain(SDL_Surface* from, SDL_Surface* to, int x, int y) {
  if (!plain(from) || !plain(to) || from->format->format != to->format->format) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, to, &at);
    return;
  }
  const SDL_Rect area{x, y, from->w, from->h};
  SDL_Rect in{};
  if (!SDL_IntersectRect(&area, &to->clip_rect, &in)) return;
  for (int row = 0; row < in.h; ++row) {
    std::memcpy(pixel_at(to, in.x, in.y + row), pixel_at(from, in.x - x, in.y + row - y),
                static_cast<std::size_t>(in.w) * 4);
  }
}

Surface page_like(const SDL_Surface* window) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return Surface(s);
}

void blit_scaled_nearest(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect) {
  if (from->format->BytesPerPixel != 4 || to->format->format != from->format->format) {
    // Not the window's own format: SDL converts as it scales.
    SDL_FillRect(to, nullptr, SDL_MapRGB(to->format, 0, 0, 0));
    SDL_Surface* source = const_cast<SDL_Surface*>(from);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (rect.w > 0 && rect.h > 0 && SDL_BlitScaled(source, nullptr, to, &rect) != 0) {
      throw std::runtime_error(SDL_GetError());
    }
    return;
  }
  // The bars around the picture.
  fill_black(to, {0, 0, to->w, rect.y});
  fill_black(to, {0, rect.y + rect.h, to->w, to->h - rect.y - rect.h});
  fill_black(to, {0, rect.y, rect.x, rect.h});
  fill_black(to, {rect.x + rect.w, rect.y, to->w - rect.x - rect.w, rect.h});
  if (rect.w <= 0 || rect.h <= 0) return;

  const RowPlan& plan = plan_for(from->w, rect.w);
  const Uint32 step = (static_cast<Uint32>(from->h) << 16) / static_cast<Uint32>(rect.h);
  Uint32 pos = step / 2;
  const auto* source = static_cast<const Uint8*>(from->pixels);
  auto* target = static_cast<Uint8*>(to->pixels) + rect.y * to->pitch + rect.x * 4;
  const Uint32* last_in = nullptr;
  const Uint32* last_out = nullptr;
  for (int y = 0; y < rect.h; ++y, pos += step, target += to->pitch) {
    const auto* in = reinterpret_cast<const Uint32*>(source + (pos >> 16) * from->pitch);
    auto* out = reinterpret_cast<Uint32*>(target);
    if (in == last_in) {
      // A row shown twice when scaling up: copied whole.
      std::memcpy(out, last_out, static_cast<std::size_t>(rect.w) * 4);
    } else {
      scale_row(plan, in, out);
    }
    last_in = in;
    last_out = out;
  }
}

}  // namespace media
