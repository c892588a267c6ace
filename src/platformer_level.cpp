// Level grid, level files and the bake recipe: plain data, no pictures.
#include "platformer_level.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace platformer {
namespace fs = std::filesystem;

namespace {
// By BlockType.
constexpr std::string_view letters = "AGPSCDN";
}  // namespace

BlockType legend(char c) {
  const std::size_t i = letters.find(c);
  return i == std::string_view::npos || letters[i] == 'N' ? BlockType::AIR
                                                          : static_cast<BlockType>(i);
}

char legend_letter(BlockType type) { return letters[static_cast<std::size_t>(type)]; }

// ---------------------------------------------------------------- grid

Grid::Grid(int width, int height) { regenerate(width, height); }

void Grid::regenerate(int new_width, int new_height) {
  all_opaque = false;
  width = std::max(0, new_width);
  height = std::max(0, new_height);
  grid.assign(static_cast<std::size_t>(height),
              std::vector<Block>(static_cast<std::size_t>(width)));
}

// ---------------------------------------------------------------- level files

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// A line ends at LF, CR LF or a lone CR. No empty line follows a final break.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A decimal integer with an optional sign and blanks around it. Values too big
// for any level saturate rather than fail, so the size check can name them.
bool parse_int(std::string_view field, std::int64_t& out) {
  field = trim(field);
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return false;
  constexpr std::int64_t cap = std::int64_t{1} << 40;
  std::int64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    value = std::min(cap, value * 10 + (c - '0'));
  }
  out = negative ? -value : value;
  return true;
}

// One cell per character: a UTF-8 continuation byte belongs to the character
// before it.
bool starts_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::int64_t character_count(std::string_view s) {
  std::int64_t n = 0;
  for (char c : s) n += starts_character(c) ? 1 : 0;
  return n;
}

[[noreturn]] void refuse(const std::string& name, std::size_t line, const std::string& why) {
  throw LevelError("level file " + name + ", line " + std::to_string(line) + ": " + why);
}

}  // namespace

Grid parse_level(std::string_view text, const std::string& name) {
  const std::vector<std::string_view> lines = split_lines(text);
  const std::string_view header = lines.empty() ? std::string_view() : trim(lines[0]);

  // Split at every ';'; fields after the second are ignored.
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t semi = header.find(';', start);
    fields.push_back(header.substr(start, semi == std::string_view::npos ? semi : semi - start));
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (fields.size() < 2 || !parse_int(fields[0], width) || !parse_int(fields[1], height)) {
    refuse(name, 1,
           "the header must be \"<width>;<height>\" with two whole numbers, not \"" +
               std::string(header) + "\"");
  }
  const std::string size = std::to_string(width) + ";" + std::to_string(height);
  if (width < 0 || height < 0) refuse(name, 1, "the size " + size + " is negative");
  // Each side on its own too: a level with no columns still holds its rows.
  if (width > max_level_cells || height > max_level_cells || width * height > max_level_cells) {
    refuse(name, 1,
           "the size " + size + " is too large: a level holds at most " +
               std::to_string(max_level_cells) + " cells, rows or columns");
  }

  Grid grid(static_cast<int>(width), static_cast<int>(height));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view column = trim(lines[i]);
    if (column.empty()) continue;
    const std::int64_t x = static_cast<std::int64_t>(i) - 1;
    if (x >= width) {
      refuse(name, i + 1,
             "column " + std::to_string(x) + " lies beyond the width " + std::to_string(width));
    }
    const std::int64_t cells = character_count(column);
    if (cells > height) {
      refuse(name, i + 1,
             "column " + std::to_string(x) + " holds " + std::to_string(cells) +
                 " cells, more than the height " + std::to_string(height));
    }
    int y = 0;
    for (char c : column) {
      if (!starts_character(c)) continue;
      grid.set_block(static_cast<int>(x), y++, legend(c));
    }
  }
  return grid;
}

Grid read_level_file(const fs::path& filename) {
  const std::string name = filename.string();
  std::FILE* file = std::fopen(filename.c_str(), "rb");
  if (file == nullptr) {
    throw LevelError("cannot open level file " + name + ": " + std::strerror(errno));
  }
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) throw LevelError("cannot read level file " + name + ": " + std::strerror(error));
  return parse_level(text, name);
}

std::string level_file_name(int n) { return "Level" + std::to_string(n) + ".grid"; }

int level_file_number(std::string_view name) {
  constexpr std::string_view prefix = "Level";
  constexpr std::string_view suffix = ".grid";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix)) {
    return 0;
  }
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.front() == '0' || digits.size() > 9) return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::vector<std::string> upright_rows(const Grid& grid) {
  std::vector<std::string> rows;
  for (int y = 0; y < grid.height; ++y) {
    std::string row;
    for (int x = 0; x < grid.width; ++x) row += legend_letter(grid.get_block(x, y));
    rows.push_back(row);
  }
  return rows;
}

Grid grid_from_rows(const std::vector<std::string>& rows) {
  std::size_t width = 0;
  for (const std::string& row : rows) width = std::max(width, row.size());
  Grid grid(static_cast<int>(width), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.height; ++y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    for (std::size_t x = 0; x < row.size(); ++x)
      grid.set_block(static_cast<int>(x), y, legend(row[x]));
  }
  return grid;
}

// ---------------------------------------------------------------- decorations

namespace {

std::mt19937_64 make_generator() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  return std::mt19937_64(seed);
}

std::mt19937_64& generator() {
  static std::mt19937_64 g = make_generator();
  return g;
}

std::function<int(int)>& injected_draws() {
  static std::function<int(int)> draws;
  return draws;
}

}  // namespace

int decoration_draw(int max) {
  if (injected_draws()) return injected_draws()(max);
  return std::uniform_int_distribution<int>(0, max)(generator());
}

void seed_decorations(std::uint64_t seed) { generator().seed(seed); }
void set_decoration_draws(std::function<int(int)> draws) { injected_draws() = std::move(draws); }

// ---------------------------------------------------------------- baking

const char* tile_file(Tile t) {
  static constexpr std::array<const char*, tile_count> files = {"air.png",
                                                                "cloud1.png",
                                                                "cloud2.png",
                                                                "cloud3.png",
                                                                "dirt_block.png",
                                                                "grass.png",
                                                                "grass_inner_corner.png",
                                                                "grass_outer_corner.png",
                                                                "grass_block.png",
                                                                "platform.png",
                                                                "spikes.png",
                                                                "Coin.png",
                                                                "door.png",
                                                                "gbush.png",
                                                                "short_grass.png",
                                                                "rock.png",
                                                                "brontle.png"};
  return files[static_cast<std::size_t>(t)];
}

std::vector<Layer> cell_layers(const Grid& g, int x, int y) {
  std::vector<Layer> layers;
  const auto ground = [&](std::int64_t cx, std::int64_t cy) {
    return g.get_block(cx, cy) == BlockType::GROUND;
  };
  switch (g.get_block(x, y)) {
    case BlockType::GROUND:
      // The guards are uneven on purpose: they decide which outer edges show.
      layers.push_back({Tile::dirt_block, 0});
      if (y > 0 && !ground(x, y - 1)) layers.push_back({Tile::grass, 0});
      if (x > 0 && !ground(x - 1, y)) layers.push_back({Tile::grass, 90});
      if (x > 0 && !ground(x - 1, y) && y > 0 && !ground(x, y - 1)) {
        layers.push_back({Tile::grass_outer_corner, 90});
      }
      if (y > 0 && !ground(x, y + 1)) layers.push_back({Tile::grass, 180});
      if (x > 0 && !ground(x + 1, y)) layers.push_back({Tile::grass, 270});
      if (x > 0 && !ground(x + 1, y) && !ground(x, y + 1)) {
        layers.push_back({Tile::grass_outer_corner, 270});
      }
      if (!ground(x + 1, y - 1) && ground(x, y - 1) && ground(x + 1, y)) {
        layers.push_back({Tile::grass_inner_corner, 0});
      }
      if (!ground(x - 1, y - 1) && ground(x, y - 1) && ground(x - 1, y)) {
        layers.push_back({Tile::grass_inner_corner, 90});
      }
      if (!ground(x - 1, y + 1) && ground(x, y + 1) && ground(x - 1, y)) {
        layers.push_back({Tile::grass_inner_corner, 180});
      }
      if (!ground(x + 1, y + 1) && ground(x, y + 1) && ground(x + 1, y)) {
        layers.push_back({Tile::grass_inner_corner, 270});
      }
      break;
    case BlockType::PLATFORM:
      layers.push_back({Tile::platform, 0});
      break;
    case BlockType::SPIKE:
      layers.push_back({Tile::spikes, 0});
      break;
    case BlockType::COIN:
      layers.push_back({Tile::coin, 0});
      break;
    case BlockType::DOOR:
      layers.push_back({Tile::door, 0});
      break;
    case BlockType::AIR: {
      // Every AIR cell takes its six draws whatever its neighbours, so a level
      // always consumes the same count.
      const bool on_ground = ground(x, y + 1) && y > 0;
      if (decoration_draw(25) == 0) layers.push_back({Tile::cloud1, 0});
      if (decoration_draw(25) == 0) layers.push_back({Tile::cloud2, 0});
      if (decoration_draw(25) == 0) layers.push_back({Tile::cloud3, 0});
      if (decoration_draw(4) == 0 && on_ground) layers.push_back({Tile::gbush, 0});
      if (on_ground) layers.push_back({Tile::short_grass, 0});
      if (decoration_draw(6) == 0 && on_ground) layers.push_back({Tile::rock, 0});
      if (decoration_draw(3000) == 0 && on_ground) layers.push_back({Tile::brontle, 0});
      break;
    }
    case BlockType::NO:
      break;
  }
  return layers;
}

}  // namespace platformer
