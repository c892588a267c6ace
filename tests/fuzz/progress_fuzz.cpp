// The progress reader on any bytes: it never fails but with a ProgressError
// of one short line that is safe to print, what it accepts keeps to the
// bounds, and writing it out reads back to the same progress. A reader of
// another of the player's files gets its target by copying this one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "message_check.hpp"
#include "progress.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > progress::max_file_bytes) return 0;  // the file reader refuses these first
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  progress::Progress p;
  try {
    p = progress::parse(text, "progress file \"fuzz.ini\"");
  } catch (const progress::ProgressError& e) {
    check_message(e.what(), "progress file \"fuzz.ini\"");
    return 0;
  }
  FUZZ_CHECK(p.continue_level >= 1);
  for (const auto& [level, r] : p.finished) {
    FUZZ_CHECK(level >= 1 && r.best_frames >= 0 && r.fewest_deaths >= 0 && r.best_board_keys >= 0 &&
               r.best_coins >= 0 && r.coins_total >= 0);
  }
  FUZZ_CHECK(progress::parse(progress::format(p), "\"again\"") == p);
  // Merging with itself changes nothing; with nothing, the same.
  progress::Progress merged = p;
  progress::merge(merged, p);
  FUZZ_CHECK(merged == p);
  progress::merge(merged, progress::Progress());
  FUZZ_CHECK(merged == p);
  return 0;
}
