// The saved progress read from and written to INI text, and the rules of
// what is open and what counts as the best.
#include "progress.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <list>
#include <system_error>

#include "ini.hpp"
#include "quoted.hpp"

namespace progress {
namespace {

template <typename Int>
Int whole_number(const char* text, const std::string& where) {
  return ini::whole_number<Int, ProgressError>(text, where);
}

// A section as the message names it: as written when that is plain, quoted
// (escaped and cut short) when the name could act on a terminal or flood it.
std::string section_named(const std::string& source, const std::string& name) {
  const bool plain = name.size() <= quoted_length && shows_as_written(name) &&
                     name.find_first_of("\"\\") == std::string::npos;
  return source + (plain ? " [" + name + "]" : " section " + quoted_content(name));
}

constexpr std::string_view head = "progress";
// The last section: a file cut short anywhere lacks it.
constexpr std::string_view tail = "end";
constexpr std::string_view level_prefix = "level ";

}  // namespace

Progress parse(std::string_view text, const std::string& source) {
  CSimpleIniA ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (ini.LoadData(text.data(), text.size()) < 0) throw ProgressError(source + " cannot be read");
  const char* file_version = ini.GetValue(head.data(), "version", nullptr);
  if (file_version == nullptr) throw ProgressError(source + " has no [progress] version");
  const int v = whole_number<int>(file_version, source + " version");
  if (v < 1 || v > version) {
    throw ProgressError(source + " is of version " + std::to_string(v) + "; this game reads 1 to " +
                        std::to_string(version));
  }
  if (ini.GetSectionSize(tail.data()) < 0) throw ProgressError(source + " is cut short");
  Progress p;
  std::list<CSimpleIniA::Entry> sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    const std::string name = section.pItem;
    const std::string where_section = section_named(source, name);
    std::list<CSimpleIniA::Entry> keys;
    ini.GetAllKeys(section.pItem, keys);
    if (name == head) {
      for (const auto& key : keys) {
        const std::string k = key.pItem;
        const char* value = ini.GetValue(section.pItem, key.pItem, "");
        if (k == "continue") {
          p.continue_level = std::max(1, whole_number<int>(value, where_section + " continue"));
        } else if (k != "version") {
          throw ProgressError(where_section + " has an unknown key " + quoted_content(k));
        }
      }
      continue;
    }
    if (name == tail) continue;
    if (name.rfind(level_prefix, 0) != 0) {
      throw ProgressError(source + " has a section " + quoted_content(name) +
                          "; each is [progress], [level N] or [end]");
    }
    const int level =
        whole_number<int>(name.c_str() + level_prefix.size(), where_section + "'s number");
    if (level < 1) throw ProgressError(where_section + ": levels count from 1");
    LevelRecord r;
    bool finished = false;
    for (const auto& key : keys) {
      const std::string k = key.pItem;
      const char* value = ini.GetValue(section.pItem, key.pItem, "");
      const std::string where = where_section + " " + k;
      if (k == "finished") {
        const std::string_view s(value);
        if (s != "yes" && s != "no") {
          throw ProgressError(where + " is " + quoted_content(s) + ", not yes or no");
        }
        finished = s == "yes";
      } else if (k == "best_frames") {
        r.best_frames = whole_number<std::int64_t>(value, where);
      } else if (k == "fewest_deaths") {
        r.fewest_deaths = whole_number<int>(value, where);
      } else if (k == "best_board_keys") {
        r.best_board_keys = whole_number<int>(value, where);
      } else if (k == "best_coins") {
        r.best_coins = whole_number<int>(value, where);
      } else if (k == "coins_total") {
        r.coins_total = whole_number<int>(value, where);
      } else if (k == "hints") {
        r.fewest_hints = whole_number<int>(value, where);
      } else {
        throw ProgressError(where_section + " has an unknown key " + quoted_content(k));
      }
    }
    if (finished) p.finished[level] = r;
  }
  return p;
}

std::string format(const Progress& p) {
  std::string out =
      "; Tumbo's saved progress, written by the game. Best figures of every finished level;\n"
      "; time in game frames, 60 a second; hints: the fewest rungs shown in a run.\n"
      "[progress]\nversion = " +
      std::to_string(version) + "\ncontinue = " + std::to_string(p.continue_level) + "\n";
  for (const auto& [level, r] : p.finished) {
    out += "\n[level " + std::to_string(level) + "]\n";
    out += "finished = yes\n";
    out += "best_frames = " + std::to_string(r.best_frames) + "\n";
    out += "fewest_deaths = " + std::to_string(r.fewest_deaths) + "\n";
    out += "best_board_keys = " + std::to_string(r.best_board_keys) + "\n";
    out += "best_coins = " + std::to_string(r.best_coins) + "\n";
    out += "coins_total = " + std::to_string(r.coins_total) + "\n";
    out += "hints = " + std::to_string(r.fewest_hints) + "\n";
  }
  out += "\n[" + std::string(tail) + "]\n";
  return out;
}

int first_unfinished(const Progress& p, int last_level) {
  for (int n = 1; n <= last_level; ++n) {
    if (!p.finished.contains(n)) return n;
  }
  return 1;
}

bool is_open(const Progress& p, int level) {
  return level == 1 || (level > 1 && p.finished.contains(level - 1));
}

namespace {
// The better of each figure into `r`; the coins the level holds are `r`'s own.
void keep_better(LevelRecord& r, const LevelRecord& other) {
  r.best_frames = std::min(r.best_frames, other.best_frames);
  r.fewest_deaths = std::min(r.fewest_deaths, other.fewest_deaths);
  r.best_board_keys = std::min(r.best_board_keys, other.best_board_keys);
  r.best_coins = std::max(r.best_coins, other.best_coins);
  r.fewest_hints = std::min(r.fewest_hints, other.fewest_hints);
}
}  // namespace

void record(Progress& p, int level, const LevelRun& run, int last_level) {
  const LevelRecord now{run.frames, run.deaths,      run.board_keys,
                        run.coins,  run.coins_total, run.hints};
  const auto [found, added] = p.finished.try_emplace(level, now);
  if (!added) {
    keep_better(found->second, now);
    found->second.coins_total = run.coins_total;
  }
  p.continue_level = first_unfinished(p, last_level);
}

void merge(Progress& into, const Progress& other) {
  for (const auto& [level, theirs] : other.finished) {
    const auto [found, added] = into.finished.try_emplace(level, theirs);
    if (!added) keep_better(found->second, theirs);
  }
}

bool time_at_par(const LevelRecord& r, const level_info::LevelInfo* info) {
  return info != nullptr && info->par_frames > 0 && r.best_frames <= info->par_frames;
}

bool keys_at_par(const LevelRecord& r, const level_info::LevelInfo* info) {
  return info != nullptr && info->board_par && r.best_board_keys <= *info->board_par;
}

std::string seconds_text(std::int64_t frames) {
  const std::int64_t hundredths = (std::max<std::int64_t>(0, frames) * 100 + 30) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%lld.%02lld s", static_cast<long long>(hundredths / 100),
                static_cast<long long>(hundredths % 100));
  return text;
}

std::string summary_line(const Progress& p, int level, const level_info::Table& info) {
  const std::string head_text = "level " + std::to_string(level) + ": ";
  const auto found = p.finished.find(level);
  if (found == p.finished.end()) return head_text + (is_open(p, level) ? "open" : "locked");
  const LevelRecord& r = found->second;
  const auto shipped = info.find(level);
  const level_info::LevelInfo* facts = shipped == info.end() ? nullptr : &shipped->second;
  std::string out = head_text + "finished, time " + seconds_text(r.best_frames);
  if (facts != nullptr && facts->par_frames > 0) {
    out += " (par " + seconds_text(facts->par_frames) + ")";
  }
  out += ", deaths " + std::to_string(r.fewest_deaths);
  out += ", board keys " + std::to_string(r.best_board_keys);
  if (facts != nullptr && facts->board_par)
    out += " (par " + std::to_string(*facts->board_par) + ")";
  out += ", coins " + std::to_string(r.best_coins) + "/" + std::to_string(r.coins_total);
  out += ", hints " + std::to_string(r.fewest_hints);
  return out;
}

}  // namespace progress
