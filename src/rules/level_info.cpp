// The levels' shipped facts: names and pars, read from and written to INI text.
#include "level_info.hpp"

#include <charconv>
#include <limits>
#include <list>
#include <system_error>

#include "file_read.hpp"
#include "ini.hpp"
#include "quoted.hpp"

namespace level_info {
namespace {

template <typename Int>
Int whole_number(const char* text, const std::string& where) {
  const std::string_view s(text);
  Int value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < 0) {
    throw InfoError(where + " is " + quoted_content(s) + ", not a whole number of 0 or more");
  }
  return value;
}

}  // namespace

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
  }
  return out;
}

Table read(const std::filesystem::path& levels_dir) {
  const std::filesystem::path path = levels_dir / file_name;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  const std::string text = file_read::read_regular_file(path, max_file_bytes, "level facts file");
  return parse(text, "level facts file " + quoted_path(path.string()));
}

}  // namespace level_info
