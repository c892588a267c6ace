// How to hold a full-window picture: the time to draw each shipped one onto the
// window, and the bytes it keeps ("bytes" counter), for each way of holding it.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench_window.hpp"
#include "location_helper.hpp"
#include "media.hpp"

namespace {

const char* const pictures[] = {"main_screen.png",  "help_screen.png",  "help_screen2.png",
                                "help_screen3.png", "help_screen4.png", "bluescreen_unknown.png",
                                "finish_screen.png"};

std::string file_of(const benchmark::State& state) {
  return (location_helper::misc_dir() / pictures[state.range(0)]).string();
}

double bytes_of(const SDL_Surface* s) { return static_cast<double>(s->pitch) * s->h; }

// One copy in the window's own format, copied row by row.
void BM_PictureAsDisplayCopy(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  media::Surface image = media::load_image(file_of(state));
  image = media::convert_display_opaque(image.get());
  for (auto _ : state) media::blit(image.get(), win, 0, 0);
  state.counters["bytes"] = bytes_of(image.get());
}

// Eight bits a pixel with the file's palette, looked up while drawing.
void BM_PictureAsPaletted(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  SDL_Surface* image = IMG_Load(file_of(state).c_str());
  if (image == nullptr || image->format->BytesPerPixel != 1) {
    state.SkipWithError("the picture is not stored with a palette");
    return;
  }
  for (auto _ : state) media::blit(image, win, 0, 0);
  state.counters["bytes"] = bytes_of(image);
  SDL_FreeSurface(image);
}

// The art at a quarter of the size, scaled up by four while drawing; only the
// menu and the crash screen are drawn at four times.
void BM_PictureAsQuarterScaledUp(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  media::Surface image = media::load_image(file_of(state));
  media::Surface small = media::scale_to(image.get(), image->w / 4, image->h / 4);
  small = media::convert_display_opaque(small.get());
  SDL_Rect whole{0, 0, win->w, win->h};
  for (auto _ : state) SDL_BlitScaled(small.get(), nullptr, win, &whole);
  state.counters["bytes"] = bytes_of(small.get());
}

// Runs of one colour per distinct row: what the game holds.
void BM_PictureAsRuns(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  const media::Picture picture = media::load_picture(file_of(state));
  for (auto _ : state) picture.draw(win, 0, 0);
  state.counters["bytes"] = static_cast<double>(picture.bytes());
}

// Half of it off the window's left edge, as while the help slides.
void BM_PictureAsRunsHalfShown(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  const media::Picture picture = media::load_picture(file_of(state));
  for (auto _ : state) picture.draw(win, -win->w / 2, 0);
}

BENCHMARK(BM_PictureAsDisplayCopy)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureAsPaletted)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureAsQuarterScaledUp)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureAsRuns)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureAsRunsHalfShown)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
