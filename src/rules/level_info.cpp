// The levels' shipped facts: names and pars, read from and written to INI text.
#include "level_info.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <list>
#include <system_error>

#include "dev_mode_board.hpp"
#include "dev_mode_keys.hpp"
#include "file_read.hpp"
#include "ini.hpp"
#include "quoted.hpp"

namespace level_info {
namespace {

template <typename Int>
Int whole_number(const char* text, const std::string& where) {
  return ini::whole_number<Int, InfoError>(text, where);
}

// "If Num_1 Equal Num_1 / Vel Equal Num_2": rows of block names.
std::vector<std::string> rows_of(std::string_view text, const std::string& where) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  const auto end_row = [&] {
    if (row.empty()) throw InfoError(where + " has an empty row");
    rows.push_back(row);
    row.clear();
  };
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;
    if (word == "/") {
      end_row();
      continue;
    }
    if (!dev_mode::block_from_name(word)) {
      throw InfoError(where + " names " + quoted_content(word) + ", which is no block");
    }
    if (!row.empty()) row += ' ';
    row += word;
  }
  end_row();
  return rows;
}

std::string board_keys_of(std::string_view text, const std::string& where) {
  for (const char c : text) {
    if (dev_mode::board_key_letters.find(c) == std::string_view::npos) {
      throw InfoError(where + " has " + quoted_content(std::string(1, c)) +
                      ", which is no board key (W A S D ^ v < > _)");
    }
  }
  return std::string(text);
}

}  // namespace

std::vector<RunStep> steps_of(std::string_view text, const std::string& where) {
  std::vector<RunStep> steps;
  std::int64_t total = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;
    RunStep step;
    std::size_t i = 0;
    step.left = word[0] == 'L';
    step.right = word[0] == 'R';
    if (!step.left && !step.right && word[0] != 'N') {
      throw InfoError(where + " has " + quoted_content(word) + "; a step is L, R or N, J, frames");
    }
    ++i;
    if (i < word.size() && word[i] == 'J') {
      step.jump = true;
      ++i;
    }
    const std::string_view digits = word.substr(i);
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), step.frames);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        step.frames < 1 || step.frames > max_run_frames) {
      throw InfoError(where + " has " + quoted_content(word) + "; a step is L, R or N, J, frames");
    }
    total += step.frames;
    if (total > max_run_frames) throw InfoError(where + " is longer than a run can be");
    steps.push_back(step);
  }
  return steps;
}

Table parse(std::string_view text, const std::string& source) {
  CSimpleIniA ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (ini.LoadData(text.data(), text.size()) < 0) throw InfoError(source + " cannot be read");
  Table table;
  std::list<CSimpleIniA::Entry> sections;
  ini.GetAllSections(sections);
  for (const auto& section : sections) {
    const std::string name = section.pItem;
    constexpr std::string_view prefix = "level ";
    const std::string where_section = source + " [" + name + "]";
    if (name.rfind(prefix, 0) != 0) {
      throw InfoError(source + " has a section " + quoted_content(name) + "; each is [level N]");
    }
    const int level = whole_number<int>(name.c_str() + prefix.size(), where_section + "'s number");
    if (level < 1) throw InfoError(where_section + ": levels count from 1");
    LevelInfo info;
    std::list<CSimpleIniA::Entry> keys;
    ini.GetAllKeys(section.pItem, keys);
    for (const auto& key : keys) {
      const std::string k = key.pItem;
      const char* value = ini.GetValue(section.pItem, key.pItem, "");
      const std::string where = where_section + " " + k;
      if (k == "name") {
        info.name = value;
      } else if (k == "par_frames") {
        info.par_frames = whole_number<std::int64_t>(value, where);
      } else if (k == "board_par") {
        info.board_par = whole_number<int>(value, where);
      } else if (k == "needs") {
        info.needs = value;
      } else if (k == "not_enough") {
        info.not_enough = value;
      } else if (k == "rule_rows") {
        info.rule_rows = rows_of(value, where);
      } else if (k == "board_keys") {
        info.board_keys = board_keys_of(value, where);
      } else if (k == "ghost_run") {
        info.ghost_run = value;
        steps_of(info.ghost_run, where);
      } else {
        throw InfoError(where_section + " has an unknown key " + quoted_content(k));
      }
    }
    table[level] = info;
  }
  return table;
}

std::string format(const Table& table) {
  std::string out =
      "; Shipped facts about each level; tools/checks/levels proves every number again.\n";
  for (const auto& [level, info] : table) {
    out += "\n[level " + std::to_string(level) + "]\n";
    out += "name = " + info.name + "\n";
    out += "par_frames = " + std::to_string(info.par_frames) + "\n";
    if (info.board_par) out += "board_par = " + std::to_string(*info.board_par) + "\n";
    if (!info.needs.empty()) out += "needs = " + info.needs + "\n";
    if (!info.not_enough.empty()) out += "not_enough = " + info.not_enough + "\n";
    if (!info.rule_rows.empty()) {
      out += "rule_rows =";
      for (std::size_t i = 0; i < info.rule_rows.size(); ++i) {
        out += i == 0 ? " " : " / ";
        out += info.rule_rows[i];
      }
      out += "\n";
    }
    if (!info.board_keys.empty()) out += "board_keys = " + info.board_keys + "\n";
    if (!info.ghost_run.empty()) out += "ghost_run = " + info.ghost_run + "\n";
  }
  return out;
}

Table read(const std::filesystem::path& levels_dir) {
  const std::filesystem::path path = levels_dir / file_name;
  if (!file_read::present(path)) return {};
  const std::string text = file_read::read_regular_file(path, max_file_bytes, "level facts file");
  return parse(text, "level facts file " + quoted_path(path.string()));
}

}  // namespace level_info
