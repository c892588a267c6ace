// The scene loop: its transition table, the music, the window, and the command line.
#include "main.hpp"

#include <algorithm>
#include <exception>
#include <iostream>
#include <numeric>
#include <stdexcept>

#include "bsod.hpp"
#include "dev_mode.hpp"
#include "finish.hpp"
#include "helper.hpp"
#include "location_helper.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "quoted.hpp"

namespace game_loop {
namespace fs = std::filesystem;

namespace {
fs::path music_dir() { return location_helper::project_root() / "Music" / "Musik"; }
fs::path platform_theme() { return music_dir() / "AmbientPlatformer.mp3"; }
fs::path dev_theme() { return music_dir() / "AmbientDeveloper.wav"; }
fs::path menu_theme() { return music_dir() / "AmbientMenu.wav"; }

constexpr double kMenuVolume = 0.2;
constexpr double kGameVolume = 0.2;
constexpr double kDevVolume = 0.1;
// How long a hidden window sleeps between looks at its events; any event wakes it sooner.
constexpr int kHiddenWaitMs = 500;
// Scenes load and initialise in this order, so the first missing file is the one reported.
constexpr Scene kStartOrder[] = {Scene::MAIN_MENU, Scene::HELPER, Scene::DEV,
                                 Scene::GAME,      Scene::BSOD,   Scene::FINISH};

}  // namespace

const SceneOps& Scenes::of(Scene s) const {
  switch (s) {
    case Scene::MAIN_MENU:
      return main_menu;
    case Scene::HELPER:
      return helper;
    case Scene::GAME:
      return game;
    case Scene::DEV:
      return dev;
    case Scene::BSOD:
      return bsod;
    case Scene::FINISH:
      return finish;
  }
  throw std::logic_error("unknown scene");
}

std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--version") {
    out << "tumbo " << TUMBO_VERSION << "\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--help") {
    out << "Usage: tumbo [--help | --version]\n"
           "A platform game whose physics you rewrite in a block puzzle.\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "Game: A/D or the arrows run, W, up or SPACE jump, TAB switches to developer mode.\n"
           "Developer mode: W/A/S/D walk, the arrows or SPACE select, E evaluates, TAB returns.\n"
           "ESC quits, F11 toggles full screen. A gamepad works too; see tumbo(6).\n"
           "\n"
           "Data: "
        << location_helper::project_root().string() << "\n";
    return 0;
  }
  for (const std::string& arg : args) {
    if (arg != "--help" && arg != "--version") {
      err << "tumbo: unknown argument " << quoted_content(arg) << " (try tumbo --help)\n";
      return 2;
    }
  }
  err << "tumbo: give --help or --version alone\n";
  return 2;
}

Scenes real_scenes() {
  Scenes s;
  s.main_menu = {
      main_menu::load, main_menu::initialize,
      [](SDL_Surface* w, SDL_Keycode k, const ParamMap&, int) { return main_menu::update(w, k); },
      main_menu::draw};
  s.helper = {
      helper::load, helper::initialize,
      [](SDL_Surface* w, SDL_Keycode k, const ParamMap&, int) { return helper::update(w, k); },
      helper::draw};
  s.dev = {dev_mode::load, dev_mode::initialize,
           [](SDL_Surface*, SDL_Keycode k, const ParamMap& p, int) {
             dev_mode::set_active(p);
             return dev_mode::update(k);
           },
           dev_mode::draw_game};
  s.game = {platformer::load, platformer::initialize,
            [](SDL_Surface*, SDL_Keycode k, const ParamMap& p, int screen_width) {
              return platformer::update(k, screen_width, p);
            },
            platformer::draw};
  s.bsod = {bsod::load, bsod::initialize,
            [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return bsod::update(k); },
            bsod::draw};
  s.finish = {finish::load, finish::initialize,
              [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return finish::update(k); },
              finish::draw};
  s.set_level = [](int n) { platformer::level = n; };
  s.level = [] { return platformer::level; };
  s.set_ticker = [](int n) { bsod::ticker = n; };
  s.eval_grid = [] { return dev_mode::processor.eval_grid(); };
  s.last_level = [] { return platformer::last_level; };
  s.enter_finish = finish::enter;
  s.new_game = dev_mode::forget_game;
  return s;
}

Loop::Loop(Scenes scenes, Options options, std::optional<SDL_Rect> screen)
    : scenes_(std::move(scenes)), options_(options) {
  for (Scene s : kStartOrder) {
    if (scenes_.of(s).load) scenes_.of(s).load();
  }
  media::start_audio();
  media::play_music(menu_theme(), kMenuVolume);

  media::start_display();
  media::start_controllers();
  open_window(screen);
  // The scenes draw at the canvas's size, whatever size the window took.
  width = kCanvasWidth;
  height = kCanvasHeight;
  // The same picture as the game's icon on the desktop.
  const media::Surface icon = media::load_image(location_helper::misc_dir() / "window_icon.png");
  SDL_SetWindowIcon(window_, icon.get());

  scene = Scene::MAIN_MENU;
  scenes_.set_level(1);
  for (Scene s : kStartOrder) {
    // A stand-in set of scenes may leave out the ones it never reaches.
    if (scenes_.of(s).initialize) scenes_.of(s).initialize(width, height);
  }
  param = ParamMap();
  key = 0;
  run_flag = true;
  schedule_.restart(frame_clock::now());
}

SDL_Point fit_window(SDL_Rect screen, Borders borders) {
  const int room_w = screen.w - borders.left - borders.right;
  const int room_h = screen.h - borders.top - borders.bottom;
  if (room_w >= kCanvasWidth && room_h >= kCanvasHeight) return {kCanvasWidth, kCanvasHeight};
  // Whole steps of the reduced aspect (16 × 9) keep it exact, so the canvas
  // fills the window without a one-pixel bar.
  const int g = std::gcd(kCanvasWidth, kCanvasHeight);
  const int step_w = kCanvasWidth / g;
  const int step_h = kCanvasHeight / g;
  const int k = std::max(std::min(room_w / step_w, room_h / step_h), kMinWindow.x / step_w);
  return {k * step_w, k * step_h};
}

void Loop::open_window(std::optional<SDL_Rect> given) {
  // A desktop that cannot tell its usable area gets the window of old.
  SDL_Rect screen{0, 0, kCanvasWidth, kCanvasHeight};
  if (given) {
    screen = *given;
  } else if (SDL_GetDisplayUsableBounds(0, &screen) != 0) {
    screen = {0, 0, kCanvasWidth, kCanvasHeight};
  }
  const SDL_Point size = fit_window(screen, {});
  window_ = SDL_CreateWindow("Tumbo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) throw std::runtime_error(SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kMinWindow.x, kMinWindow.y);
  // The window manager tells the size of its frame once it has taken the
  // window in; without one (or on a driver that cannot say) there is none.
  SDL_PumpEvents();
  Borders b;
  if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
  const SDL_Point framed = fit_window(screen, b);
  if (framed.x == kCanvasWidth && framed.y == kCanvasHeight) return;
  if (framed.x != size.x || framed.y != size.y) SDL_SetWindowSize(window_, framed.x, framed.y);
  // Centred on the usable area, so a panel does not cover the frame.
  SDL_SetWindowPosition(window_, screen.x + b.left + (screen.w - b.left - b.right - framed.x) / 2,
                        screen.y + b.top + (screen.h - b.top - b.bottom - framed.y) / 2);
}

Loop::~Loop() {
  pads_.close_all();
  if (own_canvas_ != nullptr) SDL_FreeSurface(own_canvas_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  media::shutdown_all();
}

SDL_Surface* Loop::canvas() {
  // A 1:1 window is drawn on directly; otherwise on a surface of our own that
  // present() scales into the window.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != nullptr && surface->w == width && surface->h == height) return surface;
  if (own_canvas_ == nullptr) {
    const Uint32 format =
        surface != nullptr ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
    own_canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (own_canvas_ == nullptr) throw std::runtime_error(SDL_GetError());
  }
  return own_canvas_;
}

bool Loop::frame() {
  if (!run_flag) return false;
  if (hidden_) {
    wait_while_hidden();
    return run_flag;
  }
  const Scene current = scene;
  const SceneOps& ops = scenes_.of(current);
  SDL_Surface* target = canvas();
  // The menus take no key from the keyboard; a controller steers them with its presses.
  const bool menu = current == Scene::MAIN_MENU || current == Scene::HELPER;
  const std::string word = ops.update(target, menu && !key_from_pad ? 0 : key, param, width);
  stats.count_frame(current);
  act(word);
  ops.draw(target);
  key = 0;
  key_from_pad = false;
  present();
  wait();
  poll();
  return run_flag;
}

void Loop::run() {
  while (frame()) {
  }
}

void Loop::act(const std::string& word) {
  switch (scene) {
    case Scene::MAIN_MENU:
      if (word == "play") {
        media::set_cursor(media::Cursor::ARROW);
        media::play_music(platform_theme(), kGameVolume);
        stats = finish::RunStats();
        scene = Scene::GAME;
      } else if (word == "help") {
        scene = Scene::HELPER;
      } else if (word == "quit") {
        run_flag = false;
      }
      break;
    case Scene::HELPER:
      if (word == "exit") scene = Scene::MAIN_MENU;
      break;
    case Scene::GAME:
      if (word == "bsod") {
        stats.deaths += 1;
        scenes_.set_ticker(0);
        scene = Scene::BSOD;
      } else if (word == "next" && scenes_.last_level && scenes_.level() == scenes_.last_level()) {
        // The last door: the game stays as it stood, and nothing more is loaded.
        if (scenes_.enter_finish) scenes_.enter_finish(finish::Result{scenes_.level(), stats});
        scene = Scene::FINISH;
      } else if (word == "next") {
        scenes_.set_level(scenes_.level() + 1);
        scenes_.game.initialize(width, height);
      } else if (word == "restart") {
        // As after a death, without the crash screen.
        stats.deaths += 1;
        restart_level();
      } else if (word == "switch") {
        media::play_music(dev_theme(), kDevVolume);
        scene = Scene::DEV;
      }
      break;
    case Scene::DEV:
      if (word == "switch") {
        media::play_music(platform_theme(), kGameVolume);
        param = scenes_.eval_grid();
        scene = Scene::GAME;
      }
      break;
    case Scene::BSOD:
      if (word == "exit") {
        restart_level();
        scene = Scene::GAME;
      }
      break;
    case Scene::FINISH:
      if (word == "exit") {
        // A new game: the first level, the default rules, the starting puzzle.
        scenes_.set_level(1);
        param = ParamMap();
        if (scenes_.new_game) scenes_.new_game();
        restart_level();
        media::play_music(menu_theme(), kMenuVolume);
        scene = Scene::MAIN_MENU;
      }
      break;
  }
}

void Loop::restart_level() {
  scenes_.game.initialize(width, height);
  scenes_.dev.initialize(width, height);
}

void Loop::present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  if (own_canvas_ == nullptr || (surface->w == width && surface->h == height)) {
    media::set_canvas_placement({0, 0, width, height}, width, height);
  } else {
    // A window of another size, or full screen: scaled with the aspect kept,
    // bars around, nearest pixel.
    SDL_Rect dst = media::letterbox(surface->w, surface->h, width, height);
    media::set_canvas_placement(dst, width, height);
    media::blit_scaled_nearest(own_canvas_, surface, dst);
  }
  SDL_UpdateWindowSurface(window_);
}

void Loop::wait() {
  // To the frame's place in the schedule: a late frame does not wait, and the
  // next one is due as if it had not been late.
  if (options_.wait) frame_clock::sleep_until(schedule_.next(frame_clock::now()));
}

void Loop::poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  media::set_pad_held(pads_.held());
}

void Loop::wait_while_hidden() {
  SDL_Event event;
  if (options_.wait ? SDL_WaitEventTimeout(&event, kHiddenWaitMs) != 0
                    : SDL_PollEvent(&event) != 0) {
    handle(event);
    poll();
  }
  // The time spent hidden is not owed to the schedule.
  if (!hidden_) schedule_.restart(frame_clock::now());
}

void Loop::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    run_flag = false;
  } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
        hidden_ = false;
        break;
      default:
        break;
    }
  } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    const SDL_Keycode code = event.key.keysym.sym;
    if (code == SDLK_ESCAPE) run_flag = false;
    if (code == SDLK_F11) toggle_fullscreen();
    key = code;
    key_from_pad = false;
  } else if (const std::optional<gamepad::Press> press = pads_.handle(event)) {
    // A press is a key-down of the scene that runs next, and takes the key's place.
    if (const SDL_Keycode code = gamepad::key_for(scene, *press); code != 0) {
      key = code;
      key_from_pad = true;
    }
  }
}

void Loop::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int run_game() {
  try {
    Loop loop(real_scenes(), Options{});
    loop.run();
  } catch (const std::exception& e) {
    std::cerr << "tumbo: " << e.what() << std::endl;
    media::shutdown_all();
    return 1;
  }
  return 0;
}

}  // namespace game_loop
