// One frame of the menu, the help screen, the crash screen and the finish screen,
// update and draw,
// on the window as the loop draws it.
#include <benchmark/benchmark.h>

#include "bench_window.hpp"
#include "bsod.hpp"
#include "finish.hpp"
#include "helper.hpp"
#include "main_menu.hpp"
#include "media.hpp"

namespace {

// The pointer sweeps on and off Start, so its picture is regrown every frame.
void BM_MainMenuFrameWhileGrowing(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  main_menu::load();
  main_menu::initialize(1600, 900);
  media::InputOverride input;
  media::set_input_override(&input);
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    input.mouse = {(frame++ / 10) % 2 == 0 ? 800 : 100, 500, false};
    main_menu::update(win);
    main_menu::draw(win);
  }
  media::set_input_override(nullptr);
}
BENCHMARK(BM_MainMenuFrameWhileGrowing)->Unit(benchmark::kMicrosecond);

// Two slides on screen most of the time, paging back and forth.
void BM_HelpFrameWhileSliding(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  helper::load();
  helper::initialize(1600, 900);
  media::InputOverride input;
  media::set_input_override(&input);
  int frame = 0;
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    input.held = {(frame++ / 120) % 2 == 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT};
    helper::update(win);
    helper::draw(win);
  }
  media::set_input_override(nullptr);
}
BENCHMARK(BM_HelpFrameWhileSliding)->Unit(benchmark::kMicrosecond);

void BM_CrashScreenFrame(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  bsod::initialize(1600, 900);
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    bsod::ticker = 0;
    bsod::update(0);
    bsod::draw(win);
  }
}
BENCHMARK(BM_CrashScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_FinishScreenFrame(benchmark::State& state) {
  SDL_Surface* win = bench_window();
  finish::load();
  finish::initialize(1600, 900);
  finish::enter(finish::Result{6, {3, 4000}});
  for (auto _ : state) {
    media::begin_canvas_frame(win);  // as the loop begins a frame
    finish::update(0);
    finish::draw(win);
  }
}
BENCHMARK(BM_FinishScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
