// Plain copies and fills of 32-bit pixels with ordinary stores: SDL's own
// stream past the caches, which is slow for anything narrower than a whole
// window; and the canvas scaled into a window of another size.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "media.hpp"
#include "media_internal.hpp"

namespace media {
using detail::row;

namespace {

// SDL's own nearest-pixel steps, in 16.16 fixed point, sampling each target
// pixel's centre, so the picture is the one SDL_BlitScaled makes.
void source_columns(int from_w, int to_w, std::vector<int>& columns) {
  columns.resize(static_cast<std::size_t>(to_w));
  const Uint32 step = (static_cast<Uint32>(from_w) << 16) / static_cast<Uint32>(to_w);
  Uint32 pos = step / 2;
  for (int& c : columns) {
    c = static_cast<int>(pos >> 16);
    pos += step;
  }
}

// Eight target pixels whose sources lie within two runs of eight source pixels
// (of one span, or the end of one and the start of the next): two loads, two
// shuffles and a blend instead of eight single loads.
constexpr Uint32 kHigh = 0x80000000u;
struct Group {
  // Into the low eight, or, with the sign bit set, into the high: a shuffle
  // reads the low three bits alone, and the blend the sign.
  alignas(32) Uint32 offset[8];
  int low_span, low_base;
  int high_span, high_base;
};

// How a target row is made from a canvas line given as spans of source lines.
struct LinePlan {
  int from_w = 0, to_w = 0;
  std::vector<LineSpan> spans;
  std::vector<int> columns;   // each target pixel's canvas column
  std::vector<int> span_of;   // each target pixel's span
  std::vector<int> at;        // and its pixel in that span's source line
  std::vector<Group> groups;  // one per eight target pixels; only those in runs are used
  // The eights that are groups, [first, past), and the one span they all read,
  // or -1 where they read two.
  struct Run {
    int first, past, span;
  };
  std::vector<Run> runs;
};

bool same_spans(const std::vector<LineSpan>& a, const std::vector<LineSpan>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const LineSpan& p, const LineSpan& q) {
                      return p.x == q.x && p.w == q.w && p.from == q.from;
                    });
}

// Made again in place, so a plan made every frame (the camera moves) reuses its memory.
void make_plan(LinePlan& plan, int from_w, int to_w, const std::vector<LineSpan>& spans) {
  plan.from_w = from_w;
  plan.to_w = to_w;
  plan.spans = spans;
  plan.runs.clear();
  source_columns(from_w, to_w, plan.columns);
  const std::vector<int>& columns = plan.columns;
  plan.span_of.resize(static_cast<std::size_t>(to_w));
  plan.at.resize(static_cast<std::size_t>(to_w));
  std::size_t s = 0;
  for (int c = 0; c < to_w; ++c) {
    const int x = columns[static_cast<std::size_t>(c)];
    while (s + 1 < spans.size() && x >= spans[s].x + spans[s].w) ++s;
    if (spans.empty() || x < spans[s].x || x >= spans[s].x + spans[s].w) {
      throw std::logic_error("the spans leave a canvas column uncovered");
    }
    plan.span_of[static_cast<std::size_t>(c)] = static_cast<int>(s);
    plan.at[static_cast<std::size_t>(c)] = spans[s].from + x - spans[s].x;
  }
  plan.groups.resize(static_cast<std::size_t>(to_w / 8));
  const auto span_at = [&](std::size_t c) -> const LineSpan& {
    return spans[static_cast<std::size_t>(plan.span_of[c])];
  };
  for (int b = 0; b < to_w / 8; ++b) {
    const auto first = static_cast<std::size_t>(8 * b);
    const LineSpan& low = span_at(first);
    const LineSpan& high = span_at(first + 7);
    Group& g = plan.groups[static_cast<std::size_t>(b)];
    g.low_span = plan.span_of[first];
    g.high_span = plan.span_of[first + 7];
    if (g.low_span == g.high_span) {
      // The sixteen pixels read stay within the span's source, drawn back from its end.
      g.low_base = std::min(plan.at[first], low.from + low.w - 16);
      g.high_base = g.low_base + 8;
    } else {
      g.low_base = low.from + low.w - 8;
      g.high_base = high.from;
    }
    bool fits = g.low_base >= low.from && g.high_base + 8 <= high.from + high.w;
    for (std::size_t i = 0; fits && i < 8; ++i) {
      const int c = plan.span_of[first + i];
      const int low_offset = plan.at[first + i] - g.low_base;
      const int high_offset = plan.at[first + i] - g.high_base;
      if (c == g.low_span && low_offset >= 0 && low_offset < 8) {
        g.offset[i] = static_cast<Uint32>(low_offset);
      } else if (c == g.high_span && high_offset >= 0 && high_offset < 8) {
        g.offset[i] = kHigh | static_cast<Uint32>(high_offset);
      } else {
        fits = false;  // three spans, or too far apart
      }
    }
    if (!fits) continue;
    const int span = g.low_span == g.high_span ? g.low_span : -1;
    if (!plan.runs.empty() && plan.runs.back().past == b && plan.runs.back().span == span) {
      plan.runs.back().past = b + 1;
    } else {
      plan.runs.push_back({b, b + 1, span});
    }
  }
}

// The canvas's own plan and a scene's lines' plan are both asked for in one frame.
const LinePlan& plan_for(int from_w, int to_w, const std::vector<LineSpan>& spans) {
  static std::array<LinePlan, 2> kept;
  static std::size_t recent = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const LinePlan& p = kept[i];
    if (p.from_w == from_w && p.to_w == to_w && same_spans(p.spans, spans)) {
      recent = i;
      return p;
    }
  }
  recent = 1 - recent;
  make_plan(kept[recent], from_w, to_w, spans);
  return kept[recent];
}

#if defined(__x86_64__)
// `kTwoSpans`: the eights may come from two spans; otherwise they lie side by
// side in the first source given, which saves the lookups.
template <bool kTwoSpans>
__attribute__((target("avx2"))) void copy_groups_avx2(const Uint32* const* sources, Uint32* out,
                                                      const Group* groups, int count) {
  const Uint32* only = sources[0];
  for (int i = 0; i < count; ++i) {
    const Group& g = groups[i];
    const Uint32* low_in = (kTwoSpans ? sources[g.low_span] : only) + g.low_base;
    const Uint32* high_in = kTwoSpans ? sources[g.high_span] + g.high_base : low_in + 8;
    // A kilobyte ahead: a long line is read once, from beyond the small caches.
    if (!kTwoSpans) _mm_prefetch(reinterpret_cast<const char*>(low_in + 256), _MM_HINT_T0);
    const __m256i offset = _mm256_load_si256(reinterpret_cast<const __m256i*>(g.offset));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(low_in));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(high_in));
    const __m256i from_low = _mm256_permutevar8x32_epi32(low, offset);
    const __m256i from_high = _mm256_permutevar8x32_epi32(high, offset);
    const __m256 picked = _mm256_blendv_ps(
        _mm256_castsi256_ps(from_low), _mm256_castsi256_ps(from_high), _mm256_castsi256_ps(offset));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * i), _mm256_castps_si256(picked));
  }
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#else
const bool kHasAvx2 = false;
template <bool>
void copy_groups_avx2(const Uint32* const*, Uint32*, const Group*, int) {}
#endif

// Target pixels [c0, c1) of a row.
void scale_row(const LinePlan& plan, const Uint32* const* sources, Uint32* out, int c0, int c1) {
  const int* span_of = plan.span_of.data();
  const int* at = plan.at.data();
  int c = c0;
  const auto one_by_one = [&](int past) {
    for (; c < past; ++c) out[c] = sources[span_of[c]][at[c]];
  };
  if (kHasAvx2) {
    for (const LinePlan::Run& run : plan.runs) {
      const int g0 = std::max(run.first, (c0 + 7) / 8);
      const int g1 = std::min(run.past, c1 / 8);
      if (g0 >= g1) continue;
      one_by_one(8 * g0);
      if (run.span >= 0) {
        copy_groups_avx2<false>(sources + run.span, out + 8 * g0, plan.groups.data() + g0, g1 - g0);
      } else {
        copy_groups_avx2<true>(sources, out + 8 * g0, plan.groups.data() + g0, g1 - g0);
      }
      c = 8 * g1;
    }
  }
  one_by_one(c1);
}

// The first of `to` target pixels, from `from` scaled to the nearest, whose
// source is at or past `source`; `to` when none is.
int first_target(int from, int to, int source) {
  const Uint32 step = (static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to);
  const std::int64_t need = (std::int64_t{source} << 16) - step / 2;
  return need <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(to, (need + step - 1) / step));
}

// Each window row of `rect` whose canvas line lies in [first, past), with that
// line, in order, from_h lines scaled to rect.h.
template <class Row>
void for_each_row(int from_h, SDL_Rect rect, int first, int past, Row&& each) {
  const Uint32 step = (static_cast<Uint32>(from_h) << 16) / static_cast<Uint32>(rect.h);
  // Straight to the first row at or past `first`: a frame scales many small parts.
  int y = first_target(from_h, rect.h, first);
  Uint32 pos = step / 2 + static_cast<Uint32>(y) * step;
  for (; y < rect.h; ++y, pos += step) {
    const int line = static_cast<int>(pos >> 16);
    if (line >= past) break;
    if (line >= first) each(rect.y + y, line);
  }
}

void fill_black(SDL_Surface* to, SDL_Rect r) {
  if (r.w > 0 && r.h > 0) SDL_FillRect(to, &r, SDL_MapRGB(to->format, 0, 0, 0));
}

}  // namespace

namespace {
bool plain(const SDL_Surface* s) { return s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s); }
}  // namespace

void fill_plain(SDL_Surface* to, SDL_Rect r, Uint32 colour) {
  SDL_Rect in{};
  if (!SDL_IntersectRect(&r, &to->clip_rect, &in)) return;
  note_drawing(to, in);
  if (!plain(to)) {
    SDL_FillRect(to, &in, colour);
    return;
  }
  for (int y = 0; y < in.h; ++y) {
    Uint32* out = row(to, in.y + y) + in.x;
    if constexpr (sizeof(wchar_t) == sizeof(Uint32)) {
      // The C library's wide fill is the vectorised one at hand.
      std::wmemset(reinterpret_cast<wchar_t*>(out), static_cast<wchar_t>(colour),
                   static_cast<std::size_t>(in.w));
    } else {
      std::fill_n(out, in.w, colour);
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
  note_drawing(to, {x, y, from->w, from->h});
  if (!plain(from) || !plain(to) || from->format->format != to->format->format) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, to, &at);
    return;
  }
  const SDL_Rect area{x, y, from->w, from->h};
  SDL_Rect in{};
  if (!SDL_IntersectRect(&area, &to->clip_rect, &in)) return;
  for (int line = in.y; line < in.y + in.h; ++line) {
    std::memcpy(row(to, line) + in.x, row(from, line - y) + (in.x - x),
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

namespace {

// The bars around the picture.
void fill_bars(SDL_Surface* to, SDL_Rect rect) {
  fill_black(to, {0, 0, to->w, rect.y});
  fill_black(to, {0, rect.y + rect.h, to->w, to->h - rect.y - rect.h});
  fill_black(to, {0, rect.y, rect.x, rect.h});
  fill_black(to, {rect.x + rect.w, rect.y, to->w - rect.x - rect.w, rect.h});
}

// Rows of `rect` in `to` from canvas lines [first, past), columns [c0, c1) of
// the rect; `line(y, sources)` gives each line's sources, false to skip it.
template <class Line>
void scale_rows(const LinePlan& plan, int from_h, SDL_Surface* to, SDL_Rect rect, int first,
                int past, int c0, int c1, Line&& line) {
  static std::vector<const Uint32*> sources;  // one frame's scaling at a time
  sources.resize(plan.spans.size());
  int last_line = -1;
  const Uint32* last_out = nullptr;
  for_each_row(from_h, rect, first, past, [&](int y, int l) {
    Uint32* out = row(to, y) + rect.x;
    if (l == last_line && last_out != nullptr) {
      // A line shown twice when scaling up: copied whole.
      std::memcpy(out + c0, last_out + c0, static_cast<std::size_t>(c1 - c0) * 4);
      return;
    }
    const bool given = line(l, sources.data());
    if (given) scale_row(plan, sources.data(), out, c0, c1);
    last_line = l;
    last_out = given ? out : nullptr;
  });
}

bool same_format(const SDL_Surface* from, const SDL_Surface* to) {
  return from->format->BytesPerPixel == 4 && to->format->format == from->format->format;
}

}  // namespace

void blit_scaled_nearest(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect) {
  if (!same_format(from, to)) {
    // Not the window's own format: SDL converts as it scales.
    SDL_FillRect(to, nullptr, SDL_MapRGB(to->format, 0, 0, 0));
    SDL_Surface* source = const_cast<SDL_Surface*>(from);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (rect.w > 0 && rect.h > 0 && SDL_BlitScaled(source, nullptr, to, &rect) != 0) {
      throw std::runtime_error(SDL_GetError());
    }
    return;
  }
  fill_bars(to, rect);
  if (rect.w <= 0 || rect.h <= 0) return;
  blit_scaled_part(from, to, rect, {0, 0, from->w, from->h});
}

void blit_scaled_part(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect, SDL_Rect part) {
  if (!same_format(from, to)) {
    throw std::logic_error("a part is scaled only between surfaces of one 32-bit format");
  }
  if (rect.w <= 0 || rect.h <= 0) return;
  SDL_Rect in{};
  const SDL_Rect whole{0, 0, from->w, from->h};
  if (!SDL_IntersectRect(&part, &whole, &in)) return;
  static std::vector<LineSpan> whole_line(1);
  whole_line[0] = {0, from->w, 0};
  const LinePlan& plan = plan_for(from->w, rect.w, whole_line);
  const int c0 = first_target(from->w, rect.w, in.x);
  const int c1 = first_target(from->w, rect.w, in.x + in.w);
  if (c0 >= c1) return;
  scale_rows(plan, from->h, to, rect, in.y, in.y + in.h, c0, c1,
             [&](int line, const Uint32** sources) {
               sources[0] = row(from, line);
               return true;
             });
}

SDL_Rect window_cover(SDL_Rect part, SDL_Rect placement, int canvas_width, int canvas_height) {
  const SDL_Rect whole{0, 0, canvas_width, canvas_height};
  SDL_Rect in{};
  if (placement.w <= 0 || placement.h <= 0 || !SDL_IntersectRect(&part, &whole, &in)) return {};
  const int x0 = first_target(canvas_width, placement.w, in.x);
  const int x1 = first_target(canvas_width, placement.w, in.x + in.w);
  const int y0 = first_target(canvas_height, placement.h, in.y);
  const int y1 = first_target(canvas_height, placement.h, in.y + in.h);
  return {placement.x + x0, placement.y + y0, x1 - x0, y1 - y0};
}

void blit_scaled(const SDL_Surface* from, SDL_Surface* to, SDL_Rect rect,
                 const std::vector<SDL_Rect>* parts) {
  if (parts == nullptr) return blit_scaled_nearest(from, to, rect);
  for (const SDL_Rect& part : *parts) blit_scaled_part(from, to, rect, part);
}

void scale_lines_nearest(int canvas_w, int canvas_h, const std::vector<LineSpan>& spans,
                         SDL_Surface* to, SDL_Rect rect,
                         const std::function<bool(int, const Uint32**)>& line) {
  fill_bars(to, rect);
  if (rect.w <= 0 || rect.h <= 0) return;
  const LinePlan& plan = plan_for(canvas_w, rect.w, spans);
  scale_rows(plan, canvas_h, to, rect, 0, canvas_h, 0, rect.w, line);
}

}  // namespace media
