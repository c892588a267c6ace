// The run file's notation, read and written, and the hashes of the level files.
//
//   tumbo run 1
//   version 1.0.0
//   seed 9e3779b97f4a7c15
//   level Level1.grid 5d1f0a3c9b7e2a61
//   continue 4                      where Continue went as the session began
//   finished 1 2 3                  the levels finished by then (16 a line at most)
//   bind game.jump 26 44            the jump on W and SPACE (scancodes); unsaid: the default
//   i 40 0 0 800 500 0              40 frames: no key, pointer at (800, 500), nothing held
//   i 1 9 0 800 500 0 7             one frame handed TAB (9), D (scancode 7) held
//   c 119 2 1 0 0f3e5a0b1c2d3e4f    after frame 119: scene 2, level 1, no deaths, digest
//   end frames 160 levels 0 deaths 0 hints 0 time 120
#include "run_file.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "file_read.hpp"
#include "platformer_level.hpp"
#include "quoted.hpp"

namespace run_file {
namespace fs = std::filesystem;

namespace {

std::string hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    const std::size_t space = line.find(' ', at);
    words.push_back(line.substr(at, space - at));
    if (space == std::string_view::npos) break;
    at = space + 1;
  }
  return words;
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  [[noreturn]] void fail(const std::string& why) const {
    throw RunFileError("run file " + source_ + " line " + std::to_string(std::max(line_no_, 1)) +
                       ": " + why);
  }

  // The next line without its end, or false at the end of the text.
  bool next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    ++line_no_;
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (line.size() > max_line_bytes)
      fail("the line is longer than " + std::to_string(max_line_bytes) + " bytes");
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  std::vector<std::string_view> words(std::string_view line, std::size_t at_least,
                                      std::size_t at_most) const {
    std::vector<std::string_view> w = split(line);
    for (std::string_view word : w) {
      if (word.empty()) fail("words are parted by one space: " + quoted_content(line));
    }
    if (w.size() < at_least || w.size() > at_most)
      fail("this line cannot be read: " + quoted_content(line));
    return w;
  }

  std::int64_t number(std::string_view word, std::int64_t low, std::int64_t high) const {
    std::int64_t v = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (word.empty() || word[0] == '+' || ec != std::errc() || ptr != end) {
      fail(quoted_content(word) + " is not a whole number");
    }
    if (v < low || v > high) {
      fail(quoted_content(word) + " is out of range (" + std::to_string(low) + " to " +
           std::to_string(high) + ")");
    }
    return v;
  }

  bool flag(std::string_view word) const { return number(word, 0, 1) == 1; }

  std::uint64_t hash(std::string_view word) const {
    std::uint64_t v = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v, 16);
    const bool lower = std::all_of(word.begin(), word.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (word.size() != 16 || !lower || ec != std::errc() || ptr != end) {
      fail(quoted_content(word) + " is not 16 hexadecimal digits");
    }
    return v;
  }

 private:
  std::string_view text_;
  std::string source_;
  std::size_t at_ = 0;
  int line_no_ = 0;
};

bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

constexpr std::int64_t kKeyLimit = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMouseLimit = 1'000'000;
constexpr std::int64_t kScancodes = 512;  // SDL numbers scancodes below this
constexpr std::int64_t kLevelLimit = 100'000;
constexpr std::size_t max_per_line = 16;  // finished levels, or one action's keys

}  // namespace

std::int64_t Run::input_frames() const {
  std::int64_t n = 0;
  for (const Span& s : spans) n += s.frames;
  return n;
}

std::string format(const Run& run) {
  std::string out;
  out += magic;
  out += "\nversion " + run.version + "\nseed " + hex(run.seed) + "\n";
  for (const LevelHash& l : run.levels) out += "level " + l.name + " " + hex(l.hash) + "\n";
  out += "continue " + std::to_string(run.start.continue_level) + "\n";
  const std::vector<int>& done = run.start.finished;
  for (std::size_t i = 0; i < done.size(); i += max_per_line) {
    out += "finished";
    for (std::size_t k = i; k < std::min(done.size(), i + max_per_line); ++k) {
      out += " " + std::to_string(done[k]);
    }
    out += "\n";
  }
  for (std::size_t a = 0; a < settings::action_count; ++a) {
    if (!run.start.keys[a]) continue;
    out += "bind " + settings::token(static_cast<settings::Action>(a));
    const std::vector<int>& codes = *run.start.keys[a];
    for (std::size_t k = 0; k < std::min(codes.size(), max_per_line); ++k) {
      out += " " + std::to_string(codes[k]);
    }
    out += "\n";
  }
  // Checks follow the span that holds their frame, so the file reads in frame order.
  std::size_t next_check = 0;
  std::int64_t frames = 0;
  for (const Span& s : run.spans) {
    const Input& in = s.input;
    out += "i " + std::to_string(s.frames) + " " + std::to_string(in.key) + " " +
           (in.key_from_pad ? "1" : "0") + " " + std::to_string(in.mouse_x) + " " +
           std::to_string(in.mouse_y) + " " + (in.mouse_left ? "1" : "0");
    for (int code : in.held) {
      out += ' ';
      out += std::to_string(code);
    }
    out += "\n";
    frames += s.frames;
    for (; next_check < run.checks.size() && run.checks[next_check].frame < frames; ++next_check) {
      const Check& c = run.checks[next_check];
      out += "c " + std::to_string(c.frame) + " " + std::to_string(c.scene) + " " +
             std::to_string(c.level) + " " + std::to_string(c.deaths) + " " + hex(c.digest) + "\n";
    }
  }
  const Tally& t = run.tally;
  out += "end frames " + std::to_string(t.frames) + " levels " + std::to_string(t.levels) +
         " deaths " + std::to_string(t.deaths) + " hints " + std::to_string(t.hints) + " time " +
         std::to_string(t.run_frames) + "\n";
  return out;
}

Run parse(std::string_view text, const std::string& source) {
  Reader r(text, source);
  Run run;
  std::string_view line;
  if (!r.next(line)) r.fail("the file is empty");
  if (line != magic) {
    if (line.starts_with("tumbo run ")) {
      r.fail("a run file of notation " + quoted_content(line.substr(10)) + "; this game reads " +
             std::string(magic.substr(10)));
    }
    r.fail("not a run file: it begins " + quoted_content(line));
  }
  if (!r.next(line)) r.fail("the file ends before its version");
  {
    const auto w = r.words(line, 2, 2);
    if (w[0] != "version") r.fail("the version was expected: " + quoted_content(line));
    if (w[1].size() > 32 || !shows_as_written(w[1]))
      r.fail("the version " + quoted_content(w[1]) + " cannot be right");
    run.version = w[1];
  }
  if (!r.next(line)) r.fail("the file ends before its seed");
  {
    const auto w = r.words(line, 2, 2);
    if (w[0] != "seed") r.fail("the seed was expected: " + quoted_content(line));
    run.seed = r.hash(w[1]);
  }
  std::int64_t frames = 0;
  bool ended = false;
  bool said_continue = false;
  while (r.next(line)) {
    if (ended) r.fail("nothing may follow the end line");
    const std::vector<std::string_view> w = r.words(line, 1, 7 + max_held);
    if (w[0] == "level") {
      if (!run.spans.empty()) r.fail("the level files come before the input");
      if (w.size() != 3) r.fail("a level line holds a name and a hash: " + quoted_content(line));
      if (!plain_name(w[1]))
        r.fail("the level file name " + quoted_content(w[1]) + " cannot be right");
      if (!run.levels.empty() && !(run.levels.back().name < w[1])) {
        r.fail("the level files are not in order of name, each once: " + quoted_content(w[1]));
      }
      if (run.levels.size() == max_levels)
        r.fail("more than " + std::to_string(max_levels) + " level files");
      run.levels.push_back({std::string(w[1]), r.hash(w[2])});
    } else if (w[0] == "continue") {
      if (!run.spans.empty()) r.fail("the progress comes before the input");
      if (said_continue) r.fail("the level to continue from is said twice");
      said_continue = true;
      if (w.size() != 2) r.fail("a continue line holds one level: " + quoted_content(line));
      run.start.continue_level = static_cast<int>(r.number(w[1], 1, kLevelLimit));
    } else if (w[0] == "finished") {
      if (!run.spans.empty()) r.fail("the progress comes before the input");
      if (w.size() - 1 > max_per_line) r.fail("this line cannot be read: " + quoted_content(line));
      for (std::size_t k = 1; k < w.size(); ++k) {
        const int level = static_cast<int>(r.number(w[k], 1, kLevelLimit));
        if (!run.start.finished.empty() && level <= run.start.finished.back()) {
          r.fail("finished levels are listed ascending, each once: " + quoted_content(line));
        }
        if (run.start.finished.size() == max_levels)
          r.fail("more than " + std::to_string(max_levels) + " levels finished");
        run.start.finished.push_back(level);
      }
    } else if (w[0] == "bind") {
      if (!run.spans.empty()) r.fail("the keys come before the input");
      if (w.size() < 2 || w.size() - 2 > max_per_line)
        r.fail("a bind line names its action and at most " + std::to_string(max_per_line) +
               " keys: " + quoted_content(line));
      const std::optional<settings::Action> action = settings::action_of_token(w[1]);
      if (!action) r.fail("no action is named " + quoted_content(w[1]));
      auto& keys = run.start.keys[static_cast<std::size_t>(*action)];
      if (keys) r.fail("the keys of " + quoted_content(w[1]) + " are said twice");
      keys.emplace();
      for (std::size_t k = 2; k < w.size(); ++k) {
        keys->push_back(static_cast<int>(r.number(w[k], 0, kScancodes - 1)));
      }
    } else if (w[0] == "i") {
      if (w.size() < 7) r.fail("an input line holds at least six numbers: " + quoted_content(line));
      Span s;
      s.frames = r.number(w[1], 1, max_frames);
      if (frames + s.frames > max_frames)
        r.fail("more than " + std::to_string(max_frames) + " frames");
      s.input.key = static_cast<Keycode>(r.number(w[2], -kKeyLimit, kKeyLimit));
      s.input.key_from_pad = r.flag(w[3]);
      s.input.mouse_x = static_cast<int>(r.number(w[4], -kMouseLimit, kMouseLimit));
      s.input.mouse_y = static_cast<int>(r.number(w[5], -kMouseLimit, kMouseLimit));
      s.input.mouse_left = r.flag(w[6]);
      for (std::size_t k = 7; k < w.size(); ++k) {
        const int code = static_cast<int>(r.number(w[k], 0, kScancodes - 1));
        if (!s.input.held.empty() && code <= s.input.held.back()) {
          r.fail("held keys are listed ascending, each once: " + quoted_content(line));
        }
        s.input.held.push_back(code);
      }
      frames += s.frames;
      run.spans.push_back(std::move(s));
    } else if (w[0] == "c") {
      if (w.size() != 6) r.fail("a check line holds five values: " + quoted_content(line));
      Check c;
      c.frame = r.number(w[1], 0, max_frames - 1);
      if (c.frame >= frames)
        r.fail("a check of frame " + std::to_string(c.frame) + " before its input");
      if (!run.checks.empty() && c.frame <= run.checks.back().frame) {
        r.fail("checks are in order of frame, one a frame: " + quoted_content(line));
      }
      c.scene = static_cast<int>(r.number(w[2], 0, max_scene));
      c.level = static_cast<int>(r.number(w[3], 0, kLevelLimit));
      c.deaths = static_cast<int>(r.number(w[4], 0, max_frames));
      c.digest = r.hash(w[5]);
      run.checks.push_back(c);
    } else if (w[0] == "end") {
      if (w.size() != 11 || w[1] != "frames" || w[3] != "levels" || w[5] != "deaths" ||
          w[7] != "hints" || w[9] != "time") {
        r.fail("the end line reads \"end frames F levels L deaths D hints H time T\": " +
               quoted_content(line));
      }
      Tally& t = run.tally;
      t.frames = r.number(w[2], 0, max_frames);
      t.levels = static_cast<int>(r.number(w[4], 0, kLevelLimit));
      t.deaths = static_cast<int>(r.number(w[6], 0, max_frames));
      t.hints = static_cast<int>(r.number(w[8], 0, max_frames));
      t.run_frames = r.number(w[10], 0, max_frames);
      if (t.frames != frames) {
        r.fail("the end counts " + std::to_string(t.frames) + " frames, the input " +
               std::to_string(frames));
      }
      if (t.run_frames > t.frames) r.fail("the run's time is longer than the session");
      ended = true;
    } else {
      r.fail("this line cannot be read: " + quoted_content(line));
    }
  }
  if (!ended) r.fail("the file ends before its end line");
  return run;
}

void append(Run& run, const Input& input) {
  if (!run.spans.empty() && run.spans.back().input == input) {
    ++run.spans.back().frames;
  } else {
    run.spans.push_back({1, input});
  }
}

const Input* next_input(const Run& run, Cursor& cursor) {
  while (cursor.span < run.spans.size() && cursor.used >= run.spans[cursor.span].frames) {
    ++cursor.span;
    cursor.used = 0;
  }
  if (cursor.span >= run.spans.size()) return nullptr;
  ++cursor.used;
  return &run.spans[cursor.span].input;
}

std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::vector<LevelHash> hash_levels(const fs::path& dir) {
  std::vector<LevelHash> out;
  std::error_code ec;
  if (!fs::exists(dir, ec) && !ec) return out;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // A bound far above any level file, so a hash never reads without end.
    const std::string bytes = file_read::read_regular_file(it->path(), 64u << 20, "level file");
    out.push_back({name, fnv1a64(bytes)});
    if (out.size() > max_levels) break;
  }
  if (ec) {
    throw file_read::FileError("cannot read the level folder " + quoted_path(dir.string()) + ": " +
                               ec.message());
  }
  std::sort(out.begin(), out.end(),
            [](const LevelHash& a, const LevelHash& b) { return a.name < b.name; });
  return out;
}

namespace {
// "level 2 (\"Level2.grid\")" for a level's own file, else the name alone.
std::string level_named(const std::string& file) {
  const int n = platformer::level_file_number(file);
  if (n > 0) return "level " + std::to_string(n) + " (" + quoted_content(file) + ")";
  return quoted_content(file);
}
}  // namespace

std::string level_difference(const std::vector<LevelHash>& recorded,
                             const std::vector<LevelHash>& present) {
  // Both are sorted by name: walk them side by side, first name first.
  std::size_t a = 0, b = 0;
  while (a < recorded.size() || b < present.size()) {
    if (b == present.size() || (a < recorded.size() && recorded[a].name < present[b].name)) {
      return level_named(recorded[a].name) + " is missing";
    }
    if (a == recorded.size() || present[b].name < recorded[a].name) {
      return level_named(present[b].name) + " is new";
    }
    if (recorded[a].hash != present[b].hash) return level_named(recorded[a].name) + " has changed";
    ++a;
    ++b;
  }
  return "";
}

std::size_t first_difference(const std::vector<Check>& recorded,
                             const std::vector<Check>& replayed) {
  const std::size_t n = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!(recorded[i] == replayed[i])) return i;
  }
  return recorded.size() == replayed.size() ? npos : n;
}

std::string file_name(int year, int month, int day, int hour, int minute, int second) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d.run", year, month, day, hour, minute,
                second);
  return text;
}

}  // namespace run_file
