#include "level_table.hpp"

#include <map>
#include <sstream>
#include <stdexcept>

#include "file_read.hpp"
#include "quoted.hpp"

namespace platformer {

namespace {

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
  return out;
}

}  // namespace

std::vector<LevelRow> read_level_table(const std::filesystem::path& file) {
  std::istringstream in(file_read::read_regular_file(file, std::size_t{1} << 20, "level table"));
  const std::string shown = quoted_path(file.string());
  std::map<std::string, std::size_t> column;
  std::vector<LevelRow> rows;
  std::size_t line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = fields(line);
    if (column.empty()) {
      for (std::size_t i = 0; i < f.size(); ++i) column[f[i]] = i;
      for (const char* name : {"level", "params", "board", "frames", "run"}) {
        if (!column.contains(name)) {
          throw std::runtime_error(shown + ": the heading has no column " + name);
        }
      }
      continue;
    }
    const auto at = [&](const char* name) -> const std::string& {
      const std::size_t i = column.at(name);
      if (i >= f.size()) {
        throw std::runtime_error(shown + ", line " + std::to_string(line_number) + ": no " + name +
                                 " in " + quoted_content(line));
      }
      return f[i];
    };
    LevelRow row;
    try {
      row.level = std::stoi(at("level"));
      row.frames = std::stoul(at("frames"));
    } catch (const std::logic_error&) {
      throw std::runtime_error(shown + ", line " + std::to_string(line_number) +
                               ": the level and the frames are numbers, not " +
                               quoted_content(line));
    }
    row.params = at("params");
    row.board = at("board");
    row.run = at("run");
    rows.push_back(row);
  }
  return rows;
}

}  // namespace platformer
