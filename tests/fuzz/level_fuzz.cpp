// The level reader on any bytes: it never fails but with a LevelError, a level
// it accepts keeps to the declared size and the cell cap, reading in pieces
// gives what reading at once gives, and every message is short and safe to
// print.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "platformer_level.hpp"
#include "quoted.hpp"

namespace {

using platformer::Grid;

struct Outcome {
  std::optional<Grid> grid;
  std::string error;
};

template <typename Read>
Outcome outcome(Read read) {
  Outcome o;
  try {
    o.grid = read();
  } catch (const platformer::LevelError& e) {
    o.error = e.what();
  }
  return o;
}

bool same_cells(const Grid& a, const Grid& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.get_block(x, y) != b.get_block(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = "fuzz.grid";

  const Outcome whole = outcome([&] { return platformer::parse_level(text, name); });
  // Pieces of 1 to 13 bytes, so line breaks, CR LF pairs and the header fall
  // across their edges.
  const Outcome pieces = outcome([&] {
    platformer::LevelReader reader(name);
    for (std::size_t at = 0, k = 0; at < text.size(); ++k) {
      const std::size_t n = 1 + (k * 7 + size) % 13;
      reader.feed(text.substr(at, n));
      at += n;
    }
    return reader.finish();
  });

  FUZZ_CHECK(whole.grid.has_value() == pieces.grid.has_value(), whole.error + pieces.error);
  if (whole.grid) {
    const Grid& g = *whole.grid;
    FUZZ_CHECK(g.width >= 0 && g.height >= 0);
    FUZZ_CHECK(g.width <= platformer::max_level_cells && g.height <= platformer::max_level_cells);
    FUZZ_CHECK(std::int64_t{g.width} * g.height <= platformer::max_level_cells);
    FUZZ_CHECK(g.grid.size() == static_cast<std::size_t>(g.height));
    for (const auto& row : g.grid) FUZZ_CHECK(row.size() == static_cast<std::size_t>(g.width));
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) FUZZ_CHECK(g.get_block(x, y) != platformer::BlockType::NO);
    }
    FUZZ_CHECK(same_cells(g, *pieces.grid));
  } else {
    FUZZ_CHECK(whole.error == pieces.error, whole.error + "\n" + pieces.error);
    const std::string& m = whole.error;
    FUZZ_CHECK(m.starts_with("level file " + quoted_path(name)), m);
    // Short in characters: a quoted piece holds at most 60, of up to four bytes each.
    const auto characters =
        std::count_if(m.begin(), m.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
    FUZZ_CHECK(characters <= 300 && shows_as_written(m), quoted_content(m));
  }
  return 0;
}
