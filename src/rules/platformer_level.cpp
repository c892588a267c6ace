// Level grid, level files and the bake recipe: plain data, no pictures.
#include "platformer_level.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "file_read.hpp"
#include "quoted.hpp"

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

// A decimal integer with an optional sign and blanks around it. Values too big
// for any level saturate rather than fail, so the size check can refuse them.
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

std::string mib(std::int64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

void LevelReader::refuse(const std::string& why) const {
  throw LevelError("level file " + quoted_path(name_) + ", line " + std::to_string(line_) + ": " +
                   why);
}

void LevelReader::feed(std::string_view piece) {
  for (char c : piece) take(c);
}

// A line ends at LF, CR LF or a lone CR.
void LevelReader::take(char c) {
  if (after_cr_) {
    after_cr_ = false;
    if (c == '\n') return;
  }
  if (c == '\n' || c == '\r') {
    after_cr_ = c == '\r';
    end_line();
    return;
  }
  line_started_ = true;
  if (in_header_) {
    if (header_.size() >= max_header_bytes) {
      refuse("the header line is longer than " + std::to_string(max_header_bytes) +
             " bytes: " + quoted_content(header_));
    }
    header_ += c;
    return;
  }
  // Blanks at either end of a column line are trimmed; those inside it are
  // cells, so they count once something follows them.
  if (is_space(c)) {
    if (column_started_) ++pending_blanks_;
    return;
  }
  const std::int64_t x = static_cast<std::int64_t>(line_) - 2;
  if (!column_started_) {
    column_started_ = true;
    if (x >= grid_.width) {
      refuse("column " + std::to_string(x) + " lies beyond the width " +
             std::to_string(grid_.width));
    }
  }
  cells_ += pending_blanks_;
  pending_blanks_ = 0;
  if (!starts_character(c)) return;
  // Cells past the height are counted, not kept, so the message can say how many.
  if (cells_ < grid_.height) {
    grid_.set_block(static_cast<int>(x), static_cast<int>(cells_), legend(c));
  }
  ++cells_;
}

void LevelReader::end_line() {
  if (in_header_) {
    read_header();
  } else if (cells_ > grid_.height) {
    refuse("column " + std::to_string(line_ - 2) + " holds " + std::to_string(cells_) +
           " cells, more than the height " + std::to_string(grid_.height));
  }
  ++line_;
  line_started_ = false;
  column_started_ = false;
  cells_ = 0;
  pending_blanks_ = 0;
}

void LevelReader::read_header() {
  in_header_ = false;
  const std::string_view header = trim(header_);
  // Split at ';'; fields after the second are ignored.
  const std::size_t semi = header.find(';');
  const std::string_view width_field =
      trim(semi == std::string_view::npos ? header : header.substr(0, semi));
  const std::string_view rest =
      semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
  const std::string_view height_field = trim(rest.substr(0, rest.find(';')));
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (semi == std::string_view::npos || !parse_int(width_field, width) ||
      !parse_int(height_field, height)) {
    refuse("the header must be \"<width>;<height>\" with two whole numbers, not " +
           quoted_content(header));
  }
  // The size as the file writes it: the parser's own numbers stop at a cap.
  const std::string size =
      "the size " + quoted_content(std::string(width_field) + ";" + std::string(height_field));
  if (width < 0 || height < 0) refuse(size + " is negative");
  // Each side on its own too: a level with no columns still holds its rows.
  if (width > max_level_cells || height > max_level_cells || width * height > max_level_cells) {
    refuse(size + " is too large: a level holds at most " + std::to_string(max_level_cells) +
           " cells, rows or columns");
  }
  grid_ = Grid(static_cast<int>(width), static_cast<int>(height));
  header_ = std::string();
}

Grid LevelReader::finish() {
  // A last line without a break still counts; no empty line follows a final break.
  if (line_started_ || in_header_) end_line();
  return std::move(grid_);
}

Grid parse_level(std::string_view text, const std::string& name) {
  LevelReader reader(name);
  reader.feed(text);
  return reader.finish();
}

void out_of_memory(const std::string& name) {
  throw LevelError("level file " + quoted_path(name) + ": not enough memory to read it");
}

Grid read_level_file(const fs::path& filename) {
  const std::string name = filename.string();
  const std::string shown = quoted_path(name);
  // A pipe, a directory or a link to nowhere is refused here, never waited on.
  const int fd = file_read::open_regular_file(filename, "level file");
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    throw LevelError("cannot read level file " + shown + ": " + std::strerror(errno));
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
  const auto too_large = [&](const std::string& size) {
    throw LevelError("level file " + shown + " " + size + " the " + mib(max_level_file_bytes) +
                     " a level file may hold");
  };
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_size > max_level_file_bytes) {
    too_large("is " + std::to_string(info.st_size) + " bytes, more than");
  }
  try {
    LevelReader reader(name);
    std::int64_t total = 0;
    char buffer[16384];
    std::size_t n = 0;
    // A file that grows while it is read is held to the same bound.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      total += static_cast<std::int64_t>(n);
      if (total > max_level_file_bytes) too_large("holds more than");
      reader.feed(std::string_view(buffer, n));
    }
    if (std::ferror(file) != 0) {
      throw LevelError("cannot read level file " + shown + ": " + std::strerror(errno));
    }
    return reader.finish();
  } catch (const std::bad_alloc&) {
    out_of_memory(name);
  }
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
  static constexpr auto files = std::to_array<const char*>(
      {"air.png", "cloud1.png", "cloud2.png", "cloud3.png", "dirt_block.png", "grass.png",
       "grass_inner_corner.png", "grass_outer_corner.png", "grass_block.png", "platform.png",
       "spikes.png", "Coin.png", "door.png", "gbush.png", "short_grass.png", "rock.png",
       "brontle.png"});
  static_assert(files.size() == tile_count, "one file a tile");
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
