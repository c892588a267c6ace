// The session's run file: what each frame's scenes read, recorded as the frame
// begins or handed in from a run file, and the file saved, checked and replayed.
#include "run_record.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <system_error>

#include "controls.hpp"
#include "file_read.hpp"
#include "location_helper.hpp"
#include "main.hpp"
#include "media.hpp"
#include "quoted.hpp"
#include "save_file.hpp"

namespace game_loop {
namespace fs = std::filesystem;

namespace {

using location_helper::levels_dir;

std::string scene_name(int scene) {
  static constexpr const char* names[] = {
      "the menu",          "the help",         "the game",  "developer mode", "the crash screen",
      "the finish screen", "the level select", "the pause", "the settings"};
  if (scene >= 0 && scene < static_cast<int>(std::size(names))) return names[scene];
  return "scene " + std::to_string(scene);
}

std::string plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string describe(const run_file::Check* c, bool with_frame) {
  if (c == nullptr) return "nothing more";
  std::string s = scene_name(c->scene) + ", level " + std::to_string(c->level) + ", " +
                  plural(c->deaths, "death", "deaths");
  if (with_frame) s += " from frame " + std::to_string(c->frame);
  return s;
}

std::string describe(const run_file::Tally& t) {
  return plural(t.frames, "frame", "frames") + ", " + plural(t.levels, "level", "levels") + ", " +
         plural(t.deaths, "death", "deaths") + ", " + plural(t.hints, "hint", "hints") + ", " +
         plural(t.run_frames, "frame", "frames") + " of play";
}

// Developer mode's evaluation trace goes to standard output; a verification
// prints its one line there alone.
class Silence {
 public:
  Silence() : old_(std::cout.rdbuf(&nothing_)) {}
  ~Silence() { std::cout.rdbuf(old_); }
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;

 private:
  struct Nothing : std::streambuf {
    int overflow(int c) override { return c; }
  } nothing_;
  std::streambuf* old_;
};

}  // namespace

void prune_runs(const fs::path& dir, std::size_t keep) {
  struct Found {
    fs::file_time_type time;
    fs::path path;
  };
  std::vector<Found> runs;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".run" || !it->is_regular_file(ec)) continue;
    runs.push_back({it->last_write_time(ec), it->path()});
  }
  if (runs.size() <= keep) return;
  // Newest first; the name settles a tie, as it holds the time of the start.
  std::sort(runs.begin(), runs.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.path > b.path;
  });
  for (std::size_t i = keep; i < runs.size(); ++i) fs::remove(runs[i].path, ec);
}

std::filesystem::path data_folder(const Launch& launch) {
  return launch.data_dir ? *launch.data_dir : progress_store::default_dir();
}

std::filesystem::path runs_folder(const Launch& launch) {
  const fs::path data = data_folder(launch);
  return data.empty() ? fs::path() : data / "runs";
}

void Loop::start_record() {
  record_.version = TUMBO_VERSION;
  record_.levels = run_file::hash_levels(levels_dir());
  if (options_.runs_dir.empty() || options_.replay != nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const std::string name =
      run_file::file_name(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  run_name_ = name;
  std::error_code ec;
  for (int n = 2; fs::exists(options_.runs_dir / run_name_, ec) && n < 100; ++n) {
    run_name_ = name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".run";
  }
}

void Loop::begin_with_start() {
  run_file::Start& start = record_.start;
  if (options_.replay == nullptr) {
    start.continue_level = progress.continue_level;
    for (const auto& [level, record] : progress.finished) start.finished.push_back(level);
    for (std::size_t a = 0; a < settings::action_count; ++a) {
      start.keys[a] = media::bindings().scancodes[a];
    }
    return;
  }
  // The replay begins where the session did, whatever this player has saved or bound.
  start = options_.replay->start;
  progress = progress::Progress();
  progress.continue_level = start.continue_level;
  for (int level : start.finished) progress.finished[level] = progress::LevelRecord();
  settings_.keys = settings::Settings().keys;
  for (std::size_t a = 0; a < settings::action_count; ++a) {
    if (!start.keys[a]) continue;
    settings::KeyList& names = settings_.keys_of(static_cast<settings::Action>(a));
    names.clear();
    for (int code : *start.keys[a]) {
      names.emplace_back(SDL_GetScancodeName(static_cast<SDL_Scancode>(code)));
    }
  }
  put_in_force();
}

bool Loop::take_input() {
  if (options_.replay != nullptr) {
    const run_file::Input* in = run_file::next_input(*options_.replay, cursor_);
    if (in == nullptr) {
      run_flag = false;
      return false;
    }
    key = in->key;
    key_from_pad = in->key_from_pad;
    key_scancode = key_from_pad ? 0 : SDL_GetScancodeFromKey(key);
    replay_input_.held.clear();
    for (int code : in->held) replay_input_.held.push_back(static_cast<SDL_Scancode>(code));
    replay_input_.mouse = {in->mouse_x, in->mouse_y, in->mouse_left};
    media::set_input_override(&replay_input_);
    media::set_pad_held({});
  }
  // A session beyond what a run file holds is no longer recorded.
  if (tally_.frames >= run_file::max_frames) return true;
  // Kept from frame to frame, so its list of held keys is not made anew each time.
  run_file::Input& now = frame_input_;
  now.key = key;
  now.key_from_pad = key_from_pad;
  now.held.clear();
  for (SDL_Scancode code : media::held_keys()) now.held.push_back(code);
  if (now.held.size() > run_file::max_held) now.held.resize(run_file::max_held);
  const media::MouseState m = media::mouse();
  now.mouse_x = std::clamp(m.x, -1'000'000, 1'000'000);
  now.mouse_y = std::clamp(m.y, -1'000'000, 1'000'000);
  now.mouse_left = m.left;
  run_file::append(record_, now);
  ++tally_.frames;
  return true;
}

void Loop::note_state() {
  if (tally_.frames > run_file::max_frames) return;
  run_file::Check c;
  c.frame = tally_.frames - 1;
  c.scene = static_cast<int>(scene);
  c.level = scenes_.level ? scenes_.level() : 0;
  c.deaths = tally_.deaths;
  const run_file::Check* last = record_.checks.empty() ? nullptr : &record_.checks.back();
  const bool changed = last == nullptr || c.scene != last->scene || c.level != last->level ||
                       c.deaths != last->deaths;
  if (!changed && c.frame % run_file::check_every != 0) return;
  c.digest = scenes_.digest ? scenes_.digest() : 0;
  record_.checks.push_back(c);
}

run_file::Run Loop::record() const {
  run_file::Run run = record_;
  run.tally = tally_;
  return run;
}

bool Loop::save_run() {
  if (options_.runs_dir.empty() || run_name_.empty()) return false;
  if (tally_.frames >= run_file::max_frames) return false;
  try {
    std::error_code ec;
    fs::create_directories(options_.runs_dir, ec);
    if (ec)
      throw std::runtime_error("cannot make the folder " + quoted_path(options_.runs_dir.string()));
    save_file::write(options_.runs_dir / run_name_, run_file::format(record()));
    prune_runs(options_.runs_dir, kRunsKept);
    return true;
  } catch (const std::exception& e) {
    std::cerr << "tumbo: the run was not saved: " << e.what() << std::endl;
    return false;
  }
}

std::optional<run_file::Run> load_run(const fs::path& file, std::ostream& err) {
  const std::string name = quoted_path(file.string());
  run_file::Run run;
  std::vector<run_file::LevelHash> present;
  try {
    run = run_file::parse(file_read::read_regular_file(file, run_file::max_file_bytes, "run file"),
                          name);
    present = run_file::hash_levels(levels_dir());
  } catch (const std::runtime_error& e) {  // FileError, RunFileError
    err << "tumbo: " << e.what() << "\n";
    return std::nullopt;
  }
  if (run.version != TUMBO_VERSION) {
    err << "tumbo: run file " << name << " was recorded by tumbo " << quoted_content(run.version)
        << "; this is tumbo " << TUMBO_VERSION << "\n";
    return std::nullopt;
  }
  if (const std::string why = run_file::level_difference(run.levels, present); !why.empty()) {
    err << "tumbo: run file " << name << " was recorded on other level files: " << why << "\n";
    return std::nullopt;
  }
  return run;
}

int verify_run(const fs::path& file, std::ostream& out, std::ostream& err) {
  // No window, no sound, no waiting: only the frames.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::optional<run_file::Run> run = load_run(file, err);
  if (!run) return 1;
  const std::string name = quoted_path(file.string());
  run_file::Run replayed;
  try {
    const Silence quiet;
    Loop loop(real_scenes(), Options{.wait = false, .replay = &*run});
    loop.run();
    replayed = loop.record();
  } catch (const std::exception& e) {
    err << "tumbo: the replay of " << name << " stopped: " << e.what() << "\n";
    return 1;
  }
  const auto& a = run->checks;
  const auto& b = replayed.checks;
  if (const std::size_t i = run_file::first_difference(a, b); i != run_file::npos) {
    const run_file::Check* was = i < a.size() ? &a[i] : nullptr;
    const run_file::Check* got = i < b.size() ? &b[i] : nullptr;
    const std::int64_t frame =
        std::min(was ? was->frame : run->tally.frames, got ? got->frame : replayed.tally.frames);
    const bool frames_differ = !was || !got || was->frame != got->frame;
    std::string why =
        "recorded " + describe(was, frames_differ) + ", replayed " + describe(got, frames_differ);
    if (was && got && !frames_differ && was->scene == got->scene && was->level == got->level &&
        was->deaths == got->deaths) {
      why =
          "in " + describe(was, false) + ", the avatar or the board stands elsewhere than recorded";
    }
    err << "tumbo: run file " << name << " diverges at frame " << frame << ": " << why << "\n";
    return 1;
  }
  if (run->tally != replayed.tally) {
    err << "tumbo: run file " << name << " diverges at its end: recorded " << describe(run->tally)
        << ", replayed " << describe(replayed.tally) << "\n";
    return 1;
  }
  const run_file::Tally& t = run->tally;
  std::ostringstream time;
  time << std::fixed << std::setprecision(2) << static_cast<double>(t.run_frames) / 60.0;
  out << "verified: " << plural(t.levels, "level", "levels") << " finished, run time " << time.str()
      << " s, deaths " << t.deaths << ", hints " << t.hints << "\n";
  return 0;
}

int replay_run(const fs::path& file, std::ostream& err) {
  const std::optional<run_file::Run> run = load_run(file, err);
  if (!run) return 1;
  try {
    Loop loop(real_scenes(), Options{.replay = &*run});
    loop.run();
  } catch (const std::exception& e) {
    err << "tumbo: " << e.what() << "\n";
    media::shutdown_all();
    return 1;
  }
  return 0;
}

}  // namespace game_loop
