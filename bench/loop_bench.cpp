// What presenting one 1600 × 900 frame costs, against the texture-upload way.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "location_helper.hpp"
#include "main.hpp"
#include "media.hpp"

namespace {

// A scene that does nothing but say it drew the whole canvas, so the
// present scales all of it.
game_loop::SceneOps idle() {
  return {[] {}, [](int, int) {},
          [](SDL_Surface*, SDL_Keycode, const ParamMap&, int) { return std::string(); },
          [](SDL_Surface* on) {
            media::note_drawing(on, {0, 0, on->w, on->h});
          }};
}

game_loop::Scenes idle_scenes() {
  game_loop::Scenes s;
  s.main_menu = idle();
  s.helper = idle();
  s.dev = idle();
  s.game = idle();
  s.bsod = idle();
  s.set_level = [](int) {};
  s.level = [] { return 1; };
  s.set_ticker = [](int) {};
  s.eval_grid = [] { return ParamMap(); };
  return s;
}

// The yardstick: writing every pixel of a 1600 × 900 window once. Read every
// frame benchmark of the same run as a multiple of it (bench/README.md).
void BM_FullWindowWrite(benchmark::State& state) {
  const std::size_t bytes = std::size_t{1600} * 900 * 4;
  std::vector<unsigned char> from(bytes, 1);
  std::vector<unsigned char> to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_FullWindowWrite)->Unit(benchmark::kMicrosecond);

// Present, poll and bookkeeping of the loop itself, with scenes that do nothing.
void BM_LoopFrameWindowSurface(benchmark::State& state) {
  game_loop::Loop loop(idle_scenes(), game_loop::Options{false}, SDL_Rect{0, 0, 1920, 1080});
  for (auto _ : state) loop.frame();
}
BENCHMARK(BM_LoopFrameWindowSurface)->Unit(benchmark::kMicrosecond);

// The same on a 1366 × 768 screen: the canvas is scaled into a 1360 × 765 window.
void BM_LoopFrameScaledWindow(benchmark::State& state) {
  game_loop::Loop loop(idle_scenes(), game_loop::Options{false}, SDL_Rect{0, 0, 1366, 768});
  for (auto _ : state) loop.frame();
}
BENCHMARK(BM_LoopFrameScaledWindow)->Unit(benchmark::kMicrosecond);

void press(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

// Whole frames of the real game in that window, where a frame changes only a
// small part of the picture: the menu with the pointer on and off Start...
void BM_LoopMenuGrowingScaled(benchmark::State& state) {
  game_loop::Loop loop(game_loop::real_scenes(), game_loop::Options{false},
                       SDL_Rect{0, 0, 1366, 768});
  media::InputOverride input;
  media::set_input_override(&input);
  int frame = 0;
  for (auto _ : state) {
    input.mouse = {(frame++ / 10) % 2 == 0 ? 800 : 100, 500, false};
    loop.frame();
  }
  media::set_input_override(nullptr);
}
BENCHMARK(BM_LoopMenuGrowingScaled)->Unit(benchmark::kMicrosecond);

// ...and developer mode, the avatar stepping to and fro every eighth frame.
void BM_LoopDevWalkingScaled(benchmark::State& state) {
  game_loop::Loop loop(game_loop::real_scenes(), game_loop::Options{false},
                       SDL_Rect{0, 0, 1366, 768});
  media::InputOverride input;
  media::set_input_override(&input);
  loop.start_level(1);
  press(SDLK_TAB);
  for (int i = 0; i < 3; ++i) loop.frame();
  if (loop.scene != Scene::DEV) state.SkipWithError("not in developer mode");
  const SDL_Keycode keys[] = {SDLK_d, SDLK_d, SDLK_a, SDLK_a};
  int frame = 0;
  for (auto _ : state) {
    if (frame % 8 == 0) press(keys[frame / 8 % 4]);
    loop.frame();
    ++frame;
  }
  media::set_input_override(nullptr);
}
BENCHMARK(BM_LoopDevWalkingScaled)->Unit(benchmark::kMicrosecond);

// The game in level 1 with Tumbo standing still and the camera at rest, in a
// 1:1 window (0) and in the scaled one (1): only the status lines and the
// idling sprite change.
void BM_LoopGameAtRest(benchmark::State& state) {
  const SDL_Rect screen =
      state.range(0) == 0 ? SDL_Rect{0, 0, 1920, 1080} : SDL_Rect{0, 0, 1366, 768};
  game_loop::Loop loop(game_loop::real_scenes(), game_loop::Options{false}, screen);
  media::InputOverride input;
  media::set_input_override(&input);
  loop.start_level(1);
  for (int i = 0; i < 200; ++i) loop.frame();  // the card faded, Tumbo landed
  if (loop.scene != Scene::GAME) state.SkipWithError("not in the game");
  for (auto _ : state) loop.frame();
  media::set_input_override(nullptr);
}
BENCHMARK(BM_LoopGameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The alternative: upload the frame to a streaming texture and present it.
void BM_TextureUploadPresent(benchmark::State& state) {
  media::start_display();
  SDL_Window* w = SDL_CreateWindow("bench", 0, 0, 1600, 900, 0);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1600, 900);
  media::Surface canvas = media::make_surface(1600, 900);
  for (auto _ : state) {
    SDL_UpdateTexture(t, nullptr, canvas->pixels, canvas->pitch);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
}
BENCHMARK(BM_TextureUploadPresent)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Start-up of the real game up to its first presented frame, inside one process.
// The shut-down after it is not part of the start-up.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto loop =
        std::make_unique<game_loop::Loop>(game_loop::real_scenes(), game_loop::Options{false});
    loop->frame();
    state.PauseTiming();
    loop.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
