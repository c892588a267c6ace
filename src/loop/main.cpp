// The scene loop: its transition table, the music, the window, and the command line.
#include "main.hpp"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <numeric>
#include <random>
#include <stdexcept>

#include "bsod.hpp"
#include "controls.hpp"
#include "dev_mode.hpp"
#include "finish.hpp"
#include "helper.hpp"
#include "hints.hpp"
#include "level_select.hpp"
#include "location_helper.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "platformer.hpp"
#include "platformer_level.hpp"
#include "quoted.hpp"
#include "run_record.hpp"
#include "settings_scene.hpp"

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
constexpr Scene kStartOrder[] = {Scene::MAIN_MENU,    Scene::HELPER, Scene::DEV,
                                 Scene::GAME,         Scene::BSOD,   Scene::FINISH,
                                 Scene::LEVEL_SELECT, Scene::PAUSE,  Scene::SETTINGS};

// The keys that change a board in developer mode: the ones its par counts.
bool board_key(SDL_Keycode k) {
  return k == SDLK_w || k == SDLK_a || k == SDLK_s || k == SDLK_d || k == SDLK_UP ||
         k == SDLK_DOWN || k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_SPACE;
}

std::string help_text() {
  const fs::path data = progress_store::default_dir();
  return "Usage: tumbo [--data-dir DIR] [--config-dir DIR]\n"
         "             [--progress | --replay FILE | --verify FILE | --help | --version]\n"
         "A platform game whose physics you rewrite in a block puzzle.\n"
         "\n"
         "  --data-dir DIR    keep the saved progress and runs in DIR (default: " +
         (data.empty() ? std::string("~/.local/share/tumbo") : quoted_path(data.string())) +
         ")\n"
         "  --config-dir DIR  keep settings.ini in DIR (else $TUMBO_CONFIG_HOME,\n"
         "                    else $XDG_CONFIG_HOME/tumbo, else ~/.config/tumbo)\n"
         "  --progress        print the saved progress, one line a level, and exit\n"
         "  --replay FILE     play a run file back in the window, as it was played\n"
         "  --verify FILE     replay a run file headless and print what it proves\n"
         "  --help            print this help and exit\n"
         "  --version         print the version and exit\n"
         "\n"
         "Game: A/D or the arrows run, W, up or SPACE jump, R restarts the level,\n"
         "  P pauses, G shows the ghost of a level finished once, TAB switches to\n"
         "  developer mode.\n"
         "Developer mode: W/A/S/D walk, the arrows or SPACE select, E evaluates,\n"
         "  Z or Backspace undoes, Y redoes, R brings back the board of the last TAB,\n"
         "  H gives a hint, P pauses, TAB returns. Keys may be rebound in Settings\n"
         "  (on the menu and in the pause) or in settings.ini.\n"
         "Crash screen: SPACE goes on. Finish screen: SPACE or a click, to the menu.\n"
         "Menu: Continue starts the first unfinished level, Levels chooses one,\n"
         "  Settings sets the volumes, full screen and keys.\n"
         "ESC quits (progress is saved first), F11 toggles full screen. A gamepad works too;\n"
         "see tumbo(6).\n"
         "Every session is saved as a run file in the data folder's runs/, the last 20 kept.\n"
         "\n"
         "Data: ";
}

int print_progress(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
  progress_store::Store store(dir, err);
  const progress::Progress p = store.load();
  const std::filesystem::path levels = location_helper::levels_dir();
  const level_info::Table facts = level_info::read(levels);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(levels, ec)) {
    names.push_back(entry.path().filename().string());
  }
  const int last = finish::last_level(names);
  for (int n = 1; n <= last; ++n) out << progress::summary_line(p, n, facts) << "\n";
  return 0;
}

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
    case Scene::LEVEL_SELECT:
      return level_select;
    case Scene::PAUSE:
      return pause;
    case Scene::SETTINGS:
      return settings_scene;
  }
  throw std::logic_error("unknown scene");
}

std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err, Launch& launch) {
  if (args.empty()) return std::nullopt;
  if (args.size() == 1 && args[0] == "--version") {
    out << "tumbo " << TUMBO_VERSION << "\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--help") {
    out << help_text() << quoted_path(location_helper::project_root().string()) << "\n";
    return 0;
  }
  bool show_progress = false;
  bool info = false;  // --help or --version among others
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::optional<fs::path>* value = arg == "--replay"       ? &launch.replay
                                     : arg == "--verify"     ? &launch.verify
                                     : arg == "--data-dir"   ? &launch.data_dir
                                     : arg == "--config-dir" ? &launch.config_dir
                                                             : nullptr;
    if (arg == "--help" || arg == "--version") {
      info = true;
    } else if (arg == "--progress") {
      show_progress = true;
    } else if (value == nullptr) {
      err << "tumbo: unknown argument " << quoted_content(arg) << " (try tumbo --help)\n";
      return 2;
    } else if (i + 1 == args.size() || args[i + 1].empty()) {
      err << "tumbo: " << arg << " needs a "
          << (arg == "--data-dir" || arg == "--config-dir" ? "folder" : "file")
          << " (try tumbo --help)\n";
      return 2;
    } else {
      *value = args[++i];
    }
  }
  if (info) {
    err << "tumbo: give --help or --version alone\n";
    return 2;
  }
  if (launch.replay && launch.verify) {
    err << "tumbo: give --replay or --verify, not both\n";
    return 2;
  }
  if (show_progress) {
    try {
      return print_progress(data_folder(launch), out, err);
    } catch (const std::exception& e) {
      err << "tumbo: " << e.what() << "\n";
      return 1;
    }
  }
  return std::nullopt;
}

std::optional<int> command_line(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err) {
  Launch launch;
  return command_line(args, out, err, launch);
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
  s.dev = {dev_mode::load,
           [](int w, int h) {
             dev_mode::set_hint_level(platformer::level);
             dev_mode::initialize(w, h);
           },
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
  s.suggest_hint = [](bool on) { bsod::suggest_hint = on; };
  s.allow_ghost = platformer::allow_ghost;
  s.eval_grid = [] { return dev_mode::processor.eval_grid(); };
  s.last_level = [] { return platformer::last_level; };
  s.enter_finish = finish::enter;
  s.new_game = dev_mode::forget_game;
  s.level_select = {
      level_select::load, level_select::initialize,
      [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return level_select::update(k); },
      level_select::draw};
  s.pause = {
      pause_scene::load, pause_scene::initialize,
      [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return pause_scene::update(k); },
      pause_scene::draw};
  s.settings_scene = {
      settings_scene::load, settings_scene::initialize,
      [](SDL_Surface*, SDL_Keycode k, const ParamMap&, int) { return settings_scene::update(k); },
      settings_scene::draw};
  s.back_to_pause = pause_scene::come_back;
  s.enter_settings = settings_scene::enter;
  s.settings_input = settings_scene::set_input;
  s.edited_settings = [] { return settings_scene::menu.settings(); };
  s.coins = [] { return std::pair{platformer::coins.count(), platformer::coins.total()}; };
  s.enter_select = level_select::enter;
  s.chosen_level = [] { return level_select::chosen; };
  // The paused frame is drawn again rather than kept: a copy would be a second window's worth.
  s.enter_pause = [](Scene from) {
    pause_scene::enter(from, from == Scene::DEV ? dev_mode::draw_game : platformer::draw);
  };
  s.paused_scene = [] { return pause_scene::paused; };
  s.set_continue_level = main_menu::set_continue_level;
  s.digest = [] {
    const platformer::Player& p = platformer::player;
    std::string bytes;
    const auto add = [&bytes](std::int64_t v) {
      bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    add(p.x);
    add(p.y);
    if (dev_mode::player) {
      add(dev_mode::player->x);
      add(dev_mode::player->y);
    }
    if (dev_mode::grid) {
      for (int y = 0; y < dev_mode::grid->height; ++y) {
        for (int x = 0; x < dev_mode::grid->width; ++x) {
          bytes.push_back(static_cast<char>(dev_mode::grid->get_block(x, y)));
        }
      }
    }
    return run_file::fnv1a64(bytes);
  };
  s.read_level_board = [] {
    dev_mode::level_board = dev_mode::read_level_board(platformer::level);
  };
  s.enter_level_board = dev_mode::enter_level_board;
  s.take_back_left_board = dev_mode::take_back_left_board;
  s.left_scene = [](Scene from, Scene to) {
    if (from == Scene::MAIN_MENU) main_menu::leave();
    if (from == Scene::LEVEL_SELECT) level_select::leave();
    if (from == Scene::HELPER) helper::leave();
    if (from == Scene::SETTINGS) settings_scene::leave();
    if (from == Scene::FINISH) finish::left();
    // The settings go back to the same pause, its focus kept.
    if (from == Scene::PAUSE && to != Scene::SETTINGS) pause_scene::leave();
  };
  return s;
}

Loop::Loop(Scenes scenes, Options options, std::optional<SDL_Rect> screen, PlayerDirs dirs)
    : scenes_(std::move(scenes)),
      options_(std::move(options)),
      dirs_(std::move(dirs)),
      store_(options_.data_dir, *options_.err) {
  // The levels' decorations are drawn at random; a replay draws them again alike.
  std::random_device entropy;
  record_.seed = options_.replay != nullptr
                     ? options_.replay->seed
                     : (std::uint64_t{entropy()} << 32 | std::uint64_t{entropy()});
  platformer::seed_decorations(record_.seed);
  // Before any sound, so the first note plays at the player's volume.
  const media::LoadedSettings loaded = media::load_settings(dirs_.config);
  for (const std::string& line : loaded.parsed.problems) std::cerr << "tumbo: " << line << "\n";
  settings_ = loaded.parsed.settings;
  settings_base_ = settings_;
  settings_writable_ = !dirs_.config.empty() && loaded.writable;
  put_in_force();

  for (Scene s : kStartOrder) {
    if (scenes_.of(s).load) scenes_.of(s).load();
  }
  media::start_audio();
  media::play_music(menu_theme(), kMenuVolume);

  media::start_display();
  media::start_controllers();
  if (!dirs_.data.empty()) {
    const std::string told = gamepad::add_mappings(dirs_.data / "gamecontrollerdb.txt");
    if (!told.empty()) std::cerr << "tumbo: " << told << std::endl;
  }
  open_window(screen);
  if (settings_.fullscreen) set_fullscreen(true);
  // The scenes draw at the canvas's size, whatever size the window took.
  width = kCanvasWidth;
  height = kCanvasHeight;
  // The same picture as the game's icon on the desktop.
  const media::Surface icon = media::load_image(location_helper::misc_dir() / "window_icon.png");
  SDL_SetWindowIcon(window_, icon.get());

  scene = Scene::MAIN_MENU;
  scenes_.set_level(1);
  if (scenes_.new_game) scenes_.new_game();
  if (scenes_.read_level_board) scenes_.read_level_board();
  start_record();
  for (Scene s : kStartOrder) {
    // A stand-in set of scenes may leave out the ones it never reaches.
    if (scenes_.of(s).initialize) scenes_.of(s).initialize(width, height);
  }
  param = ParamMap();
  key = 0;
  run_flag = true;
  level_facts = level_info::read(location_helper::levels_dir());
  progress = store_.load();
  begin_with_start();
  if (scenes_.set_continue_level) scenes_.set_continue_level(progress.continue_level);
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
  media::watch_window(window_);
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
  media::end_canvas_frames();
  pads_.close_all();
  if (own_canvas_ != nullptr) SDL_FreeSurface(own_canvas_);
  // A window the display took away is not SDL's to destroy: it would wait for
  // the window's unmapping, which never comes.
  if (window_ != nullptr && media::window_loss() == media::WindowLoss::none) {
    SDL_DestroyWindow(window_);
  }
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
  if (!take_input()) return false;
  note_state();
  const bool playing = scene == Scene::GAME || scene == Scene::DEV;
  if (playing && key == SDLK_p && scenes_.enter_pause) {
    // The pause takes this frame: the game runs none while it shows.
    scenes_.enter_pause(scene);
    scene = Scene::PAUSE;
    key = 0;
  }
  const Scene current = scene;
  const SceneOps& ops = scenes_.of(current);
  if (current == Scene::DEV && board_key(key)) ++level_run.board_keys;
  if (current == Scene::GAME && scenes_.allow_ghost) {
    scenes_.allow_ghost(progress.finished.contains(scenes_.level()));
  }
  SDL_Surface* target = canvas();
  media::begin_canvas_frame(target);
  // The menus take no key from the keyboard; a controller steers them with its presses.
  const bool menu = current == Scene::MAIN_MENU || current == Scene::HELPER;
  if (current == Scene::SETTINGS && scenes_.settings_input) {
    scenes_.settings_input(settings_, key_from_pad, key_scancode);
  }
  const std::string word = ops.update(target, menu && !key_from_pad ? 0 : key, param, width);
  const std::int64_t counted = stats.frames;
  stats.count_frame(current);
  if (current == Scene::GAME) ++level_run.frames;
  tally_.run_frames += stats.frames - counted;
  act(word);
  // What the scene draws is noted, so that only that is scaled into a window
  // of another size, where the game draws its level straight into it, and
  // only that is handed to the display.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  const bool kept = shows_last_frame(surface);
  if (target == surface) {
    media::offer_window(target, surface, {0, 0, width, height}, false, kept);
  } else if (surface->format->format == target->format->format) {
    media::offer_window(target, surface, media::letterbox(surface->w, surface->h, width, height),
                        current == Scene::GAME, kept);
  }
  ops.draw(target);
  const media::Drawn drawn = media::withdraw_window();
  if (scene != current) {
    if (scenes_.left_scene) scenes_.left_scene(current, scene);
    // What the scene let go of goes back to the system, not only to the heap.
    malloc_trim(0);
  }
  key = 0;
  key_from_pad = false;
  key_scancode = 0;
  present(drawn);
  wait();
  poll();
  if (!run_flag && !saved_at_end_) {
    // ESC, the window's close, SIGTERM or SIGINT (SDL makes both a close), or Quit.
    save_progress();
    saved_at_end_ = true;
  }
  return run_flag;
}

void Loop::save_progress() { progress = store_.save(progress); }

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
        level_times.clear();
        level_run = {};
        scene = Scene::GAME;
      } else if (word == "help") {
        scene = Scene::HELPER;
      } else if (word == "quit") {
        run_flag = false;
      } else if (word == "continue") {
        start_level(progress.continue_level);
      } else if (word == "levels" && scenes_.enter_select) {
        scenes_.enter_select(progress, level_facts, scenes_.last_level ? scenes_.last_level() : 0);
        scene = Scene::LEVEL_SELECT;
      } else if (word == "settings") {
        open_settings();
      }
      break;
    case Scene::SETTINGS:
      if (word == "changed" && scenes_.edited_settings) {
        apply_settings(scenes_.edited_settings());
      } else if (word == "back") {
        scene = settings_from_;
        if (scene == Scene::PAUSE && scenes_.back_to_pause) scenes_.back_to_pause();
      }
      break;
    case Scene::LEVEL_SELECT:
      if (word == "play") {
        start_level(scenes_.chosen_level());
      } else if (word == "back") {
        scene = Scene::MAIN_MENU;
      }
      break;
    case Scene::PAUSE:
      if (word == "resume") {
        scene = scenes_.paused_scene();
      } else if (word == "restart") {
        // As R in the game does: a restart, not a death.
        stats.restarts += 1;
        restart_level();
        if (scenes_.paused_scene() == Scene::DEV) media::play_music(platform_theme(), kGameVolume);
        scene = Scene::GAME;
      } else if (word == "settings") {
        open_settings();
      } else if (word == "levels" || word == "menu") {
        new_game();
        media::play_music(menu_theme(), kMenuVolume);
        if (word == "levels" && scenes_.enter_select) {
          scenes_.enter_select(progress, level_facts,
                               scenes_.last_level ? scenes_.last_level() : 0);
          scene = Scene::LEVEL_SELECT;
        } else {
          scene = Scene::MAIN_MENU;
        }
      }
      break;
    case Scene::HELPER:
      if (word == "exit") scene = Scene::MAIN_MENU;
      break;
    case Scene::GAME:
      if (word == "bsod") {
        stats.deaths += 1;
        level_run.deaths += 1;
        tally_.deaths += 1;
        scenes_.set_ticker(0);
        // From the third death on a level with hints, the crash screen points at them.
        if (scenes_.suggest_hint) {
          const auto facts = level_facts.find(scenes_.level());
          scenes_.suggest_hint(level_run.deaths >= 3 && facts != level_facts.end() &&
                               hints::has_hints(&facts->second));
        }
        scene = Scene::BSOD;
      } else if (word == "next" && scenes_.last_level && scenes_.level() == scenes_.last_level()) {
        // The last door: the game stays as it stood, and nothing more is loaded.
        finish_level();
        tally_.levels += 1;
        scene = Scene::FINISH;
        // Saved now, so the screen can name a file that is there to share.
        const bool saved = save_run();
        if (scenes_.enter_finish) {
          scenes_.enter_finish(
              finish::Result{scenes_.level(), stats, level_times, saved ? run_name_ : ""});
        }
      } else if (word == "next") {
        finish_level();
        tally_.levels += 1;
        scenes_.set_level(scenes_.level() + 1);
        scenes_.game.initialize(width, height);
        if (scenes_.read_level_board) scenes_.read_level_board();
        if (scenes_.enter_level_board) scenes_.enter_level_board();
      } else if (word == "restart") {
        // As after a death, without the crash screen.
        stats.restarts += 1;
        restart_level();
      } else if (word == "switch") {
        media::play_music(dev_theme(), kDevVolume);
        scene = Scene::DEV;
      }
      break;
    case Scene::DEV:
      if (word == "hint") {
        level_run.hints += 1;
        tally_.hints += 1;
      } else if (word == "switch") {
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
        new_game();
        media::play_music(menu_theme(), kMenuVolume);
        scene = Scene::MAIN_MENU;
      }
      break;
  }
}

void Loop::restart_level() {
  scenes_.game.initialize(width, height);
  if (scenes_.read_level_board) scenes_.read_level_board();
  scenes_.dev.initialize(width, height);
  // The level's time and the board's keys count from here; its deaths go on.
  level_run.frames = 0;
  level_run.board_keys = 0;
}

void Loop::new_game() {
  // The first level, the default rules, the starting puzzle.
  scenes_.set_level(1);
  param = ParamMap();
  if (scenes_.new_game) scenes_.new_game();
  restart_level();
  level_run = {};
}

void Loop::start_level(int n) {
  // As after a crash: the level afresh under the default rules, the board at its start.
  media::set_cursor(media::Cursor::ARROW);
  scenes_.set_level(n);
  param = ParamMap();
  if (scenes_.new_game) scenes_.new_game();
  restart_level();
  if (scenes_.take_back_left_board) scenes_.take_back_left_board();
  level_run = {};
  stats = finish::RunStats();
  level_times.clear();
  media::play_music(platform_theme(), kGameVolume);
  scene = Scene::GAME;
}

void Loop::finish_level() {
  const int n = scenes_.level();
  if (scenes_.coins) std::tie(level_run.coins, level_run.coins_total) = scenes_.coins();
  const int last = scenes_.last_level ? scenes_.last_level() : 0;
  progress::record(progress, n, level_run, std::max(last, n));
  const auto facts = level_facts.find(n);
  level_times.push_back({n, level_run.frames,
                         facts == level_facts.end() ? 0 : facts->second.par_frames,
                         level_run.hints});
  if (scenes_.set_continue_level) scenes_.set_continue_level(progress.continue_level);
  save_progress();
  level_run = {};
}

void Loop::present(const media::Drawn& drawn) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  const bool window_kept = shows_last_frame(surface);
  // A frame that changed no pixel leaves the window as it is.
  if (media::canvas_unchanged() && window_kept) {
    handed_ = {false, {}};
    return;
  }
  must_present_ = false;
  presented_ = surface;
  ++presented_frames_;
  // The window changed only where the frame drew, unless it may not show
  // the last frame or was drawn into all over.
  bool whole = !window_kept || drawn.parts == nullptr || drawn.window_drawn;
  SDL_Rect dst{0, 0, width, height};
  if (own_canvas_ == nullptr || (surface->w == width && surface->h == height)) {
    media::set_canvas_placement(dst, width, height);
  } else {
    // A window of another size, or full screen: scaled with the aspect kept,
    // bars around, nearest pixel. Where the window still shows the canvas as
    // it was, only what this frame drew; where the game drew into the
    // window, only what lies over its ground.
    dst = media::letterbox(surface->w, surface->h, width, height);
    media::set_canvas_placement(dst, width, height);
    const bool parts_do =
        drawn.parts != nullptr && (drawn.taken || (window_kept && window_shows_canvas_));
    media::blit_scaled(own_canvas_, surface, dst, parts_do ? drawn.parts : nullptr);
    window_shows_canvas_ = !drawn.taken;
    whole = whole || !parts_do;
  }
  // A display handed many small rectangles pays for each.
  constexpr std::size_t kMostRects = 64;
  handed_.whole = whole || drawn.parts->size() > kMostRects;
  handed_.rects.clear();
  if (handed_.whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  for (const SDL_Rect& part : *drawn.parts) {
    const SDL_Rect r = media::window_cover(part, dst, width, height);
    if (!SDL_RectEmpty(&r)) handed_.rects.push_back(r);
  }
  if (!handed_.rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, handed_.rects.data(),
                                 static_cast<int>(handed_.rects.size()));
  }
}

void Loop::wait() {
  // To the frame's place in the schedule: a late frame does not wait, and the
  // next one is due as if it had not been late.
  if (options_.wait) frame_clock::sleep_until(schedule_.next(frame_clock::now()));
}

void Loop::poll() {
  media::begin_poll();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  media::set_pad_held(pads_.held());
  // A window taken away by the display ends the game as a close request does.
  if (media::window_loss() != media::WindowLoss::none) run_flag = false;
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
  } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    // A press let go within the same poll still counts for one frame.
    media::note_left_press();
  } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    const Uint8 what = event.window.event;
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED) had_focus_ = true;
    // Nobody is looking: the game pauses as P would, so a recorded run
    // replays the pause too. A window that never had the focus plays on.
    const bool playing = scene == Scene::GAME || scene == Scene::DEV;
    if (playing &&
        ((what == SDL_WINDOWEVENT_FOCUS_LOST && had_focus_) || what == SDL_WINDOWEVENT_MINIMIZED)) {
      key = SDLK_p;
      key_from_pad = false;
    }
    switch (what) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
        hidden_ = false;
        // What the window showed may be gone, even if the canvas still holds it.
        must_present_ = true;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A new window surface, which at 1:1 is the canvas itself.
        media::forget_canvas();
        must_present_ = true;
        break;
      default:
        break;
    }
  } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    const SDL_Keycode code = event.key.keysym.sym;
    if (code == SDLK_ESCAPE) run_flag = false;
    if (code == SDLK_F11) toggle_fullscreen();
    // The player's keys, as the keys the next scene's table reads. An
    // event made up without a scancode is taken by its key.
    SDL_Scancode where = event.key.keysym.scancode;
    if (where == SDL_SCANCODE_UNKNOWN) where = SDL_GetScancodeFromKey(code);
    key = settings::scene_key(media::bindings(), scene, where, code);
    key_from_pad = false;
    key_scancode = where;
  } else if (const std::optional<gamepad::Press> press = pads_.handle(event)) {
    // A press is a key-down of the scene that runs next, and takes the key's place.
    if (const SDL_Keycode code = gamepad::key_for(scene, *press); code != 0) {
      key = code;
      key_from_pad = true;
      key_scancode = 0;
    }
  }
}

void Loop::toggle_fullscreen() {
  set_fullscreen(!fullscreen_);
  // Remembered for the next launch.
  settings_.fullscreen = fullscreen_;
  save_settings();
}

void Loop::set_fullscreen(bool on) {
  fullscreen_ = on;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Loop::apply_settings(const settings::Settings& changed) {
  settings_ = changed;
  put_in_force();
  save_settings();
}

void Loop::put_in_force() {
  media::set_volume_scales(settings_.music_scale(), settings_.effects_scale());
  media::set_bindings(settings_);
  // Before the window opens, it opens as the settings say.
  if (window_ != nullptr && settings_.fullscreen != fullscreen_)
    set_fullscreen(settings_.fullscreen);
}

void Loop::open_settings() {
  // The stand-in scenes of a test may have none.
  if (!scenes_.enter_settings) return;
  settings_from_ = scene;
  scenes_.enter_settings(settings_);
  scene = Scene::SETTINGS;
}

void Loop::save_settings() {
  if (!settings_writable_) return;
  // The file may have been edited by hand while the game ran: what the game
  // did not change since is the file's, and is kept.
  const media::LoadedSettings disk = media::load_settings(dirs_.config);
  if (disk.writable) {
    for (const std::string& line : disk.parsed.problems) std::cerr << "tumbo: " << line << "\n";
    settings_ = settings::merged(settings_base_, settings_, disk.parsed.settings);
    put_in_force();
  }
  settings_base_ = settings_;
  if (const std::optional<std::string> failed = media::save_settings(dirs_.config, settings_)) {
    // Said once; the game plays on with the settings it has.
    std::cerr << "tumbo: " << *failed << "; the settings are kept for this run only" << std::endl;
    settings_writable_ = false;
  }
}

int run_game(const Launch& launch) {
  if (launch.verify) return verify_run(*launch.verify, std::cout, std::cerr);
  if (launch.replay) return replay_run(*launch.replay, std::cerr);
  try {
    Options options;
    options.data_dir = data_folder(launch);
    options.runs_dir = runs_folder(launch);
    const settings::Env env = [](const char* name) { return std::getenv(name); };
    Loop loop(real_scenes(), options, std::nullopt,
              PlayerDirs{settings::config_dir(launch.config_dir.value_or(fs::path()), env),
                         options.data_dir});
    loop.run();
    loop.save_run();
    if (media::window_loss() == media::WindowLoss::display) {
      std::cerr << "tumbo: the connection to the display was lost" << std::endl;
    }
  } catch (const std::exception& e) {
    std::cerr << "tumbo: " << e.what() << std::endl;
    media::shutdown_all();
    return 1;
  }
  return 0;
}

}  // namespace game_loop
