// A long session of the whole game: the real loop, scenes and shipped files,
// driven by seeded random input (keys, TAB, P, held keys, clicks on the menus
// and the level select, the window losing its focus or minimised), and now
// and then a shipped level played through by its recorded run from
// tools/levels.tsv, so that level changes and what follows the last door are
// played again and again. Progress is saved at every door into a folder of
// its own and read back after every recorded run. Fails on any error, on a
// recorded run that the game does not finish, on progress that does not read
// back as the game holds it, on any line the game says, and when the resident
// memory grows over the last half of the run.
//
//   soak [--faults-only] [FRAMES [SEED]]     defaults: 100000 frames, seed 1
//
// --faults-only shows the memory figures without judging them, for a build
// with the sanitizers. TUMBO_SOAK_SAMPLES=FILE writes every reading there.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "button.hpp"
#include "dev_mode.hpp"
#include "dev_mode_rules.hpp"
#include "helper.hpp"
#include "level_select.hpp"
#include "level_table.hpp"
#include "location_helper.hpp"
#include "main.hpp"
#include "main_menu.hpp"
#include "media.hpp"
#include "pause.hpp"
#include "platformer.hpp"
#include "platformer_search.hpp"
#include "progress_store.hpp"
#include "tool_args.hpp"

namespace {

// Frames between two readings of the resident memory.
constexpr long sample_every = 500;
// Growth of the resident memory between the two quarters of the last half
// that counts as a leak. Each quarter is judged by its least reading: what
// the game holds at its lightest, which a leak raises and a busy moment does
// not. In a plain build those of the two quarters agree to half a megabyte;
// a sanitizer's allocator moves them by several, so there they are shown,
// not judged.
constexpr long leak_kib = 1536;

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The evaluation trace of every TAB and E would fill the output.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// Keys pressed at random, each as often as it stands here. ESC, which quits,
// is never among them.
const std::vector<SDL_Keycode> random_keys = {
    SDLK_TAB, SDLK_w,  SDLK_a,         SDLK_s,    SDLK_d,     SDLK_w,     SDLK_a,     SDLK_s,
    SDLK_d,   SDLK_UP, SDLK_DOWN,      SDLK_LEFT, SDLK_RIGHT, SDLK_SPACE, SDLK_SPACE, SDLK_e,
    SDLK_r,   SDLK_z,  SDLK_BACKSPACE, SDLK_q,    SDLK_F11,   SDLK_p,     SDLK_RETURN};
const std::vector<SDL_Scancode> random_held = {
    SDL_SCANCODE_A,     SDL_SCANCODE_D,  SDL_SCANCODE_W,    SDL_SCANCODE_LEFT,
    SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_SPACE};

const char* scene_name(Scene s) {
  switch (s) {
    case Scene::MAIN_MENU:
      return "menu";
    case Scene::HELPER:
      return "help";
    case Scene::GAME:
      return "game";
    case Scene::DEV:
      return "developer mode";
    case Scene::BSOD:
      return "crash screen";
    case Scene::FINISH:
      return "finish screen";
    case Scene::LEVEL_SELECT:
      return "level select";
    case Scene::PAUSE:
      return "pause";
    case Scene::SETTINGS:
      return "settings";
  }
  return "another scene";
}

// A folder of the soak's own for the player's files, gone at the end; the
// real home is never touched.
class DataFolder {
 public:
  DataFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "tumbo_soak_XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a data folder");
    path_ = name;
    // Whatever else might look for the player's files finds this folder too.
    ::setenv("HOME", name.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  std::filesystem::path progress_dir() const { return path_ / "data" / "tumbo"; }

 private:
  std::filesystem::path path_;
};

class Soak {
 public:
  Soak(long frames, std::uint64_t seed)
      : budget_(frames),
        random_(seed),
        levels_(platformer::read_level_table(location_helper::project_root() / "tools" /
                                             "levels.tsv")) {
    media::set_input_override(&input_);
  }
  ~Soak() { media::set_input_override(nullptr); }

  void run() {
    const auto start = std::chrono::steady_clock::now();
    tour_help();
    tour_player_scenes();
    while (!done()) {
      random_frames(between(300, 3000));
      play();
      check_progress();
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  // The figures, and a Fault if the memory grew and `judge_memory`.
  void report(bool judge_memory) const {
    std::printf("soak: %ld frames in %.1f s, %.3f ms a frame\n", frames_, seconds_,
                seconds_ * 1000 / static_cast<double>(frames_));
    std::string scenes;
    for (const auto& [name, n] : scene_frames_) {
      char cost[32];
      std::snprintf(cost, sizeof cost, " (%.2f ms)", scene_seconds_.at(name) * 1000 / n);
      scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(n) + cost;
    }
    std::printf("frames by scene: %s\n", scenes.c_str());
    std::printf("levels finished by their recorded runs: %d (", finished_);
    for (const auto& [level, n] : finished_by_level_) std::printf(" %d:%d", level, n);
    std::printf(" ); through the last door: %d, %d of them in whole sessions from level 1\n",
                last_doors_, sessions_);
    std::printf(
        "pauses: %d by P, %d by the focus lost, %d by minimising; level select entered %d "
        "times, %d levels started from it; settings opened %d times\n",
        pauses_by_key_, pauses_by_focus_, pauses_by_minimise_, selects_, started_from_select_,
        settings_visits_);
    std::printf("progress: %zu levels finished, read back %d times as the game holds it\n",
                loop_.progress.finished.size(), progress_reads_);

    // The last half in two quarters: a leak makes the later one larger.
    const long half = frames_ / 2;
    const long quarter = half + (frames_ - half) / 2;
    long at_half = 0;
    long peak = 0;
    long early = std::numeric_limits<long>::max();
    long late = std::numeric_limits<long>::max();
    for (const auto& [frame, kib] : samples_) {
      peak = std::max(peak, kib);
      if (frame <= half) at_half = kib;
      if (frame > half && frame <= quarter) early = std::min(early, kib);
      if (frame > quarter) late = std::min(late, kib);
    }
    std::printf(
        "resident memory: %.1f MiB at frame %ld; the least over frames %ld-%ld %.1f MiB, over "
        "%ld-%ld %.1f MiB; peak %.1f MiB\n",
        at_half / 1024.0, half, half + 1, quarter, early / 1024.0, quarter + 1, frames_,
        late / 1024.0, peak / 1024.0);
    std::printf("resident MiB every 10000 frames:");
    for (const auto& [frame, kib] : samples_) {
      if (frame % 10000 == 0) std::printf(" %ld", kib / 1024);
    }
    std::printf("\n");
    if (const char* file = std::getenv("TUMBO_SOAK_SAMPLES")) {
      std::ofstream out(file);
      for (const auto& [frame, kib] : samples_) out << frame << ' ' << kib << '\n';
    }
    if (judge_memory && late - early > leak_kib) {
      throw Fault("the resident memory grew by " + std::to_string(late - early) +
                  " KiB over the last half of the run");
    }
  }

 private:
  bool done() const { return frames_ >= budget_; }
  long between(long low, long high) {
    return std::uniform_int_distribution<long>(low, high)(random_);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // One frame of the loop, counted and measured.
  void frame() {
    const Scene before = loop_.scene;
    ++scene_frames_[scene_name(before)];
    const auto start = std::chrono::steady_clock::now();
    loop_.frame();
    scene_seconds_[scene_name(before)] +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!loop_.run_flag) throw Fault("the game ended in frame " + std::to_string(frames_));
    if (!said_.str().empty()) {
      throw Fault("in frame " + std::to_string(frames_) + " the game said: " + said_.str());
    }
    if (loop_.scene == Scene::PAUSE && before != Scene::PAUSE) {
      ++(window_pause_ != nullptr ? *window_pause_ : pauses_by_key_);
    }
    if (window_pause_ != nullptr && --window_pause_frames_ == 0) window_pause_ = nullptr;
    if (loop_.scene == Scene::LEVEL_SELECT && before != Scene::LEVEL_SELECT) ++selects_;
    if (before == Scene::LEVEL_SELECT && loop_.scene == Scene::GAME) ++started_from_select_;
    if (loop_.scene == Scene::SETTINGS && before != Scene::SETTINGS) ++settings_visits_;
    ++frames_;
    // Full screen swaps the window's pixels for a canvas of another size, so
    // readings are taken in the window only, where they compare.
    if (frames_ % sample_every == 0 && !loop_.fullscreen()) {
      samples_.emplace_back(frames_, resident_kib());
    }
  }

  // A key-down that the coming frame polls, so the frame after it gets it.
  static void push_key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }
  void press(SDL_Keycode code) {
    push_key(code);
    frame();
  }
  void click(SDL_Point at) {
    input_.mouse = {at.x, at.y, true};
    frame();
    input_.mouse.left = false;
  }
  static SDL_Point middle(const SDL_Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

  // The window losing its focus, or minimised, as the desktop tells it; in
  // the game or developer mode either pauses it. The focus is gained first,
  // as a window has it before it can lose it; a minimised window is restored
  // at once, as the game runs no frame while it is hidden.
  void window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(loop_.window());
    if (what == SDL_WINDOWEVENT_FOCUS_LOST) {
      SDL_Event gained = e;
      gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&gained);
    }
    SDL_PushEvent(&e);
    if (what == SDL_WINDOWEVENT_MINIMIZED) {
      SDL_Event restored = e;
      restored.window.event = SDL_WINDOWEVENT_RESTORED;
      SDL_PushEvent(&restored);
    }
    // The coming frame polls it; the one after pauses.
    window_pause_ = what == SDL_WINDOWEVENT_MINIMIZED ? &pauses_by_minimise_ : &pauses_by_focus_;
    window_pause_frames_ = 2;
  }

  // The progress file, read afresh as the next start of the game would,
  // holds what the game holds.
  void check_progress() {
    std::ostringstream err;
    const progress::Progress on_disk = progress_store::Store(data_.progress_dir(), err).load();
    if (!err.str().empty()) throw Fault("reading the progress back: " + err.str());
    if (on_disk != loop_.progress) {
      throw Fault("the progress file holds\n" + progress::format(on_disk) + "the game holds\n" +
                  progress::format(loop_.progress));
    }
    ++progress_reads_;
  }

  void random_frames(long n) {
    const main_menu::Layout menu = main_menu::button_rects(loop_.width, loop_.height);
    const main_menu::PlayerRow player = main_menu::player_rects(loop_.width, loop_.height);
    for (long i = 0; i < n && !done(); ++i) {
      // Developer mode's frames cost the most, the pause's the next most;
      // their visits are kept shorter.
      if (loop_.scene == Scene::DEV && chance(0.01)) {
        push_key(SDLK_TAB);
      } else if (loop_.scene == Scene::SETTINGS && chance(0.03)) {
        // Left soon too; a BACKSPACE that a row takes as its new key leaves at the next one.
        push_key(SDLK_BACKSPACE);
      } else if (loop_.scene == Scene::PAUSE && chance(0.03)) {
        // Resumed soon, as a player does; its other ways out come at random.
        push_key(SDLK_p);
      } else if (chance(0.001)) {
        window_event(chance(0.5) ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_MINIMIZED);
      } else if (chance(0.06)) {
        push_key(random_keys[static_cast<std::size_t>(
            between(0, static_cast<long>(random_keys.size()) - 1))]);
      }
      if (chance(0.04)) {
        input_.held.clear();
        for (SDL_Scancode code : random_held) {
          if (chance(0.3)) input_.held.push_back(code);
        }
      }
      if (chance(0.02)) {
        // Mostly at the buttons that lead somewhere; never at Quit.
        SDL_Point at{static_cast<int>(between(0, loop_.width - 1)),
                     static_cast<int>(between(0, loop_.height - 1))};
        const long target = between(0, 7);
        if (target == 0) at = middle(menu.start);
        if (target == 1) at = middle(menu.help);
        if (target == 2 && helper::exit_button) at = middle(helper::exit_button->rect);
        if (target == 3) at = middle(player.settings);
        if (target == 4) at = middle(player.continue_game);
        if (target == 5) at = middle(player.levels);
        if (target == 6) {
          at = middle(level_select::tile_rect(
              static_cast<int>(between(0, std::max(0, platformer::last_level - 1)))));
        }
        if (target == 7) {
          at = middle(pause_scene::entry_rect(
              static_cast<int>(between(0, pause_scene::entries.size() - 1))));
        }
        if (!button::inside(menu.quit, at.x, at.y)) {
          click(at);
          continue;
        }
      }
      frame();
    }
    input_.held.clear();
    input_.mouse.left = false;
    frame();  // hands on a key the last frame polled, so none is left over
  }

  // Every help slide once, at the start: pictures are decoded when first
  // shown, and one first shown late would look like memory that grew.
  void tour_help() {
    click(middle(main_menu::button_rects(loop_.width, loop_.height).help));
    if (loop_.scene != Scene::HELPER) throw Fault("Help did not open the help screen");
    input_.held = {SDL_SCANCODE_RIGHT};
    for (std::size_t i = 0; i < 4 * static_cast<std::size_t>(loop_.width) / 20; ++i) frame();
    input_.held.clear();
    click(middle(helper::exit_button->rect));
    if (loop_.scene != Scene::MAIN_MENU) throw Fault("the help screen's exit did not lead back");
  }

  // The level select, the settings and the pause once at the start, for the
  // same reason: in by Levels, out by its Back; the settings from the menu, a
  // volume changed, and back; a level from the select; paused by P, by the
  // focus lost and by minimising, resumed each time; the settings from the pause.
  void tour_player_scenes() {
    const main_menu::PlayerRow player = main_menu::player_rects(loop_.width, loop_.height);
    // A screen takes a click once it has seen the button up: a frame between.
    click(middle(player.settings));
    frame();
    if (loop_.scene != Scene::SETTINGS) throw Fault("Settings did not open the settings");
    press(SDLK_LEFT);  // the music a step softer
    frame();
    press(SDLK_RIGHT);
    frame();
    press(SDLK_BACKSPACE);
    frame();
    if (loop_.scene != Scene::MAIN_MENU) throw Fault("the settings did not lead back to the menu");
    click(middle(player.levels));
    frame();
    if (loop_.scene != Scene::LEVEL_SELECT) throw Fault("Levels did not open the level select");
    click(middle(level_select::back_rect()));
    frame();
    if (loop_.scene != Scene::MAIN_MENU) throw Fault("the level select's Back did not lead back");
    click(middle(player.levels));
    frame();
    click(middle(level_select::tile_rect(0)));
    frame();
    if (loop_.scene != Scene::GAME) throw Fault("level 1's tile did not start it");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"P", [&] { push_key(SDLK_p); }},
        {"the focus lost", [&] { window_event(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {"minimising", [&] { window_event(SDL_WINDOWEVENT_MINIMIZED); }},
    };
    for (const auto& [name, pause] : ways) {
      pause();
      frame();
      frame();
      if (loop_.scene != Scene::PAUSE) throw Fault(std::string(name) + " did not pause the game");
      press(SDLK_p);
      frame();
      if (loop_.scene != Scene::GAME) throw Fault("P did not resume after " + std::string(name));
    }
    push_key(SDLK_p);
    frame();
    frame();
    click(middle(pause_scene::entry_rect(3)));
    frame();
    if (loop_.scene != Scene::SETTINGS) throw Fault("the pause's Settings did not open them");
    press(SDLK_BACKSPACE);
    frame();
    if (loop_.scene != Scene::PAUSE) throw Fault("the settings did not lead back to the pause");
    press(SDLK_p);
    frame();
    if (loop_.scene != Scene::GAME) throw Fault("P did not resume after the settings");
  }

  // From wherever the random input left it, into the game.
  void reach_game() {
    for (int tries = 0; loop_.scene != Scene::GAME; ++tries) {
      if (tries > 50) throw Fault("the game could not be reached");
      switch (loop_.scene) {
        case Scene::MAIN_MENU:
          click(middle(main_menu::button_rects(loop_.width, loop_.height).start));
          break;
        case Scene::HELPER:
          click(middle(helper::exit_button->rect));
          break;
        case Scene::DEV:
          press(SDLK_TAB);
          frame();
          break;
        case Scene::PAUSE:
          press(SDLK_p);  // resume
          frame();
          break;
        case Scene::LEVEL_SELECT:
        case Scene::SETTINGS:
          // In the settings, a BACKSPACE taken as a row's new key leaves at the next try.
          press(SDLK_BACKSPACE);
          frame();
          break;
        default:  // the crash screen and any screen after the designed ones
          press(SDLK_SPACE);
          frame();
          break;
      }
    }
  }

  // R: the level and the board afresh. With `tab`, TAB is pressed in the
  // level's first frame, as the recorded runs of levels with rules assume.
  void restart_level(bool tab) {
    press(SDLK_r);
    if (tab) push_key(SDLK_TAB);
    frame();
    if (loop_.scene != Scene::GAME) throw Fault("R did not restart the level");
  }

  // The level's first frame has TAB (polled by the frame before); `keys`
  // program the board, and TAB back must give the rules `row` is built for.
  void program(const platformer::LevelRow& row, const std::string& keys) {
    const std::string where = "level " + std::to_string(row.level);
    frame();
    if (loop_.scene != Scene::DEV) throw Fault(where + ": TAB did not open developer mode");
    if (keys != "-") {
      for (char c : keys) press(dev_mode::key_from_letter(c));
    }
    press(SDLK_TAB);
    frame();
    const ParamMap wanted = platformer::parse_params(row.params);
    if (loop_.scene != Scene::GAME || !loop_.param.same_entries(wanted)) {
      throw Fault(where + ": the keys " + keys + " gave " + loop_.param.repr() + ", not " +
                  wanted.repr());
    }
  }

  // The recorded run of `row`, from the level's first frame after any
  // programming; `tab_at_door` has TAB polled in the door's frame, for the
  // next level's first frame.
  void run(const platformer::LevelRow& row, bool tab_at_door) {
    const std::string where = "level " + std::to_string(row.level);
    const std::vector<platformer::Step> steps = platformer::parse_steps(row.run);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (loop_.scene != Scene::GAME || platformer::level != row.level) {
        throw Fault(where + ": the recorded run ended in its frame " + std::to_string(i) +
                    ", in the " + scene_name(loop_.scene) + " of level " +
                    std::to_string(platformer::level));
      }
      input_.held = platformer::held_scancodes(platformer::keys_of(steps[i]));
      if (i + 1 == steps.size() && tab_at_door) push_key(SDLK_TAB);
      frame();
    }
    input_.held.clear();
    const bool last = &row == &levels_.back();
    if (last ? loop_.scene != Scene::FINISH
             : loop_.scene != Scene::GAME || platformer::level != row.level + 1) {
      throw Fault(where + ": the recorded run leads to the " + scene_name(loop_.scene) +
                  " of level " + std::to_string(platformer::level));
    }
    ++finished_;
    ++finished_by_level_[row.level];
    if (last) ++last_doors_;
  }

  // The rules that `row` is built for, from the board afresh: its own level's
  // board, put on as that level's door puts it.
  void set_rules(const platformer::LevelRow& row) {
    restart_level(true);
    dev_mode::level_board = dev_mode::read_level_board(row.level);
    dev_mode::enter_level_board();
    program(row, row.board);
  }

  // The current level from its start, by its recorded run: as a player meets
  // it after a crash, with the rules of the level before still in force and
  // the board back at its starting puzzle. From the first level, the whole
  // game in one session instead, every level programmed from the board the
  // one before left, through the last door.
  void play() {
    if (done()) return;
    reach_game();
    // The random keys may have set a volume or rebound a key in the
    // settings; the recorded runs are played with the default keys.
    loop_.apply_settings(settings::Settings());
    std::size_t index = 0;
    while (index < levels_.size() && levels_[index].level != platformer::level) ++index;
    if (index == levels_.size()) {
      throw Fault("level " + std::to_string(platformer::level) + " has no recorded run");
    }
    // From the first level, half the time the whole game in one go.
    const bool session = index == 0 && chance(0.5);
    long needed = 100;
    for (std::size_t i = index; i < (session ? levels_.size() : index + 1); ++i) {
      needed += static_cast<long>(levels_[i].frames + levels_[i].board.size() + 100);
    }
    if (frames_ + needed > budget_) return;

    // A run's first frame goes by the rules of the level before; the first
    // level's by the defaults, which its row holds.
    const platformer::LevelRow& before = levels_[index == 0 ? 0 : index - 1];
    if (!loop_.param.same_entries(platformer::parse_params(before.params))) set_rules(before);
    const platformer::LevelRow& row = levels_[index];
    restart_level(row.board != "-");
    if (!session) {
      if (row.board != "-") program(row, row.board);
      run(row, false);
      return;
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      if (i > 0 && levels_[i].board != "-") program(levels_[i], levels_[i].board);
      const bool next_programs = i + 1 < levels_.size() && levels_[i + 1].board != "-";
      run(levels_[i], next_programs);
    }
    ++sessions_;
  }

  long budget_;
  long frames_ = 0;
  double seconds_ = 0;
  std::mt19937_64 random_;
  std::vector<platformer::LevelRow> levels_;
  media::InputOverride input_;
  DataFolder data_;
  std::ostringstream said_;
  game_loop::Loop loop_{
      game_loop::real_scenes(),
      game_loop::Options{.wait = false, .data_dir = data_.progress_dir(), .err = &said_}};
  std::vector<std::pair<long, long>> samples_;
  std::map<std::string, long> scene_frames_;
  std::map<std::string, double> scene_seconds_;
  std::map<int, int> finished_by_level_;
  int finished_ = 0;
  int last_doors_ = 0;
  int sessions_ = 0;
  int pauses_by_key_ = 0;
  int pauses_by_focus_ = 0;
  int pauses_by_minimise_ = 0;
  int* window_pause_ = nullptr;  // what a pause just now was caused by, if not P
  int window_pause_frames_ = 0;
  int selects_ = 0;
  int started_from_select_ = 0;
  int settings_visits_ = 0;
  int progress_reads_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Headless, unless told otherwise.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Pictures (a cell's is 64 KiB) get pages of their own that go back when
  // freed, so the resident memory follows what the game holds rather than
  // the heap's high-water mark, which a rare moment may raise late.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  Discard discard;
  std::streambuf* trace = std::cout.rdbuf(&discard);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool faults_only = !args.empty() && args[0] == "--faults-only";
    if (faults_only) args.erase(args.begin());
    long frames = 100000;
    std::uint64_t seed = 1;
    try {
      if (args.size() > 2) throw tool_args::ArgError("usage: soak [--faults-only] [FRAMES [SEED]]");
      if (!args.empty()) {
        frames = static_cast<long>(tool_args::count(args[0], "FRAMES", 1, std::uint64_t{1} << 40));
      }
      if (args.size() > 1) {
        seed = tool_args::count(args[1], "SEED", 0, std::numeric_limits<std::uint64_t>::max());
      }
    } catch (const tool_args::ArgError& e) {
      std::cout.rdbuf(trace);
      std::fprintf(stderr, "soak: %s\n", e.what());
      return 2;
    }
    Soak soak(frames, seed);
    soak.run();
    soak.report(!faults_only);
  } catch (const std::exception& e) {
    std::cout.rdbuf(trace);
    std::fprintf(stderr, "soak: %s\n", e.what());
    return 1;
  }
  std::cout.rdbuf(trace);
  return 0;
}

// fontconfig keeps a cache for the life of the process, which the leak checker
// would report at exit; every other leak fails the soak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
