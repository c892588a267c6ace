// The run-file reader on any bytes: it never fails but with a RunFileError of
// one short line that is safe to print, what it accepts keeps to the bounds,
// and writing it out reads back to the same run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "message_check.hpp"
#include "run_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > run_file::max_file_bytes) return 0;  // the file reader refuses these first
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  run_file::Run run;
  try {
    run = run_file::parse(text, "\"fuzz.run\"");
  } catch (const run_file::RunFileError& e) {
    check_message(e.what(), "run file \"fuzz.run\" line ");
    return 0;
  }
  FUZZ_CHECK(run.input_frames() == run.tally.frames);
  FUZZ_CHECK(run.tally.frames <= run_file::max_frames);
  FUZZ_CHECK(run.levels.size() <= run_file::max_levels);
  for (const run_file::Span& s : run.spans) {
    FUZZ_CHECK(s.frames > 0 && s.input.held.size() <= run_file::max_held);
  }
  for (const run_file::Check& c : run.checks) FUZZ_CHECK(c.frame < run.tally.frames);
  FUZZ_CHECK(run_file::parse(run_file::format(run), "\"again\"") == run);
  return 0;
}
