// The board as text, as a snapshot and as a list of pictures: plain data.
#include "dev_mode_board.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "dev_mode_eval.hpp"
#include "file_read.hpp"
#include "quoted.hpp"

namespace dev_mode {

std::string cell_text(const Block& cell) {
  std::string text = cell.type == BlockType::Empty ? "."
                     : cell.type == BlockType::No  ? "#"
                                                   : std::string(block_name(cell.type));
  if (cell.locked) text += '*';
  return text;
}

std::optional<Block> cell_from_text(std::string_view text) {
  Block cell;
  // A lone "*" is the name of nothing, not a locked nothing.
  if (text.size() > 1 && text.back() == '*') {
    cell.locked = true;
    text.remove_suffix(1);
  }
  if (text == ".") return cell;
  if (text == "#") {
    cell.type = BlockType::No;
    return cell;
  }
  const std::optional<BlockType> type = block_from_name(text);
  if (!type) return std::nullopt;
  cell.type = *type;
  return cell;
}

std::vector<std::string> board_rows(const Grid& grid, std::size_t column_width) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.height; ++y) {
    std::string row;
    for (int x = 0; x < grid.width; ++x) {
      if (x > 0) {
        row.resize(std::max(row.size() + 1, static_cast<std::size_t>(x) * column_width), ' ');
      }
      row += cell_text(grid.at(x, y));
    }
    rows.push_back(row);
  }
  return rows;
}

void write_board(Grid& grid, const std::vector<std::string>& rows) {
  for (std::size_t y = 0; y < rows.size(); ++y) {
    std::istringstream in(rows[y]);
    int x = 0;
    for (std::string text; in >> text; ++x) {
      const std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
      const std::optional<Block> cell = cell_from_text(text);
      if (!cell) throw std::invalid_argument("no block kind " + quoted_content(text) + where);
      if (!grid.on_board(x, static_cast<int>(y))) {
        throw std::invalid_argument("the cell " + quoted_content(text) + where +
                                    " lies off the board");
      }
      grid.at(x, static_cast<int>(y)) = *cell;
    }
  }
}

BoardState board_from_text(std::string_view text) {
  std::vector<std::string> rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(at, end - at);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.emplace_back(row);
    at = end + 1;
  }
  DevPlayer player(start_x, start_y, without_images);
  Grid grid(grid_size.first, grid_size.second, &player, without_images);
  player.grid = &grid;
  write_board(grid, rows);
  if (grid.get_block(start_x, start_y) != BlockType::Empty) {
    throw std::invalid_argument("the avatar's starting cell is not free");
  }
  return save(grid, player);
}

std::string board_file_name(int level) { return "Level" + std::to_string(level) + ".board"; }

std::optional<BoardState> read_board_file(const std::filesystem::path& file) {
  constexpr std::size_t max_board_bytes = 64 * 1024;
  // A link to nowhere is there, and read_regular_file says what is wrong with it.
  if (!file_read::present(file)) return std::nullopt;
  const std::string text = file_read::read_regular_file(file, max_board_bytes, "level board file");
  try {
    return board_from_text(text);
  } catch (const std::invalid_argument& e) {
    throw file_read::FileError("level board file " + quoted_path(file.string()) + ": " + e.what());
  }
}

namespace {
void check_size(const Grid& grid) {
  if (grid.width != grid_size.first || grid.height != grid_size.second) {
    throw std::invalid_argument("a snapshot holds a " + std::to_string(grid_size.first) + " x " +
                                std::to_string(grid_size.second) + " board, not " +
                                std::to_string(grid.width) + " x " + std::to_string(grid.height));
  }
}

// The avatar's part of a snapshot. The avatar and the snapshot name these
// fields alike, so save and restore share this one list.
template <class Avatar>
auto avatar_fields(Avatar& a) {
  return std::tie(a.x, a.y, a.direction, a.select_dir, a.selected, a.tick);
}
}  // namespace

BoardState save(const Grid& grid, const DevPlayer& player) {
  check_size(grid);
  BoardState s;
  auto cell = s.cells.begin();
  for (const auto& row : grid.grid) cell = std::copy(row.begin(), row.end(), cell);
  avatar_fields(s) = avatar_fields(player);
  return s;
}

void restore(const BoardState& s, Grid& grid, DevPlayer& player) {
  check_size(grid);
  auto cell = s.cells.begin();
  for (auto& row : grid.grid) {
    std::copy(cell, cell + grid.width, row.begin());
    cell += grid.width;
  }
  avatar_fields(player) = avatar_fields(s);
}

BoardState save(const Puzzle& puzzle) { return save(puzzle.grid, puzzle.player); }
void restore(const BoardState& state, Puzzle& puzzle) {
  restore(state, puzzle.grid, puzzle.player);
}

std::vector<Paint> board_paints(const Grid& grid) {
  std::vector<Paint> paints;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const Block& cell = grid.at(x, y);
      BlockType shown = cell.type;
      if (shown == BlockType::Empty && grid.get_block(x, y - 1) == BlockType::If) {
        shown = BlockType::Arrow_right;
      }
      if (shown != BlockType::No) paints.push_back({x, y, shown});
      if (cell.locked) paints.push_back({x, y, BlockType::Locked});
    }
  }
  if (const DevPlayer* p = grid.player) {
    paints.push_back({p->x, p->y, BlockType::Empty, true, p->direction});
    if (p->selected) {
      const Offset d = p->selected_rel_pos(0, 0, true);
      paints.push_back({d.dx, d.dy, BlockType::Selected});
    }
  }
  return paints;
}

}  // namespace dev_mode
