// Level files: where the game looks for them, and the files it refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "fixture_tree.hpp"
#include "location_helper.hpp"
#include "platformer.hpp"
#include "quoted.hpp"

namespace {
using platformer::Grid;
using namespace std::chrono_literals;

TEST(LevelFile, NumberWithoutLeadingZeros) {
  EXPECT_EQ(platformer::level_file(10),
            location_helper::project_root() / "Levels" / "Level10.grid");
}

struct BadCase {
  const char* name;
  std::string text;  // written to the file; empty name means no file at all
  bool write = true;
  std::vector<std::string> message_parts;
  std::vector<std::string> absent_parts = {};
  bool out_of_memory = false;  // every allocation of the bake fails
};

std::string repeated(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

// What a terminal shows of the message is what it says: no control byte acts
// on the terminal, and the file's content cannot make it long.
void expect_safe(const std::string& message) {
  const auto characters = std::count_if(message.begin(), message.end(),
                                        [](unsigned char c) { return (c & 0xC0) != 0x80; });
  EXPECT_LE(characters, 300) << message.substr(0, 300);
  EXPECT_TRUE(shows_as_written(message)) << message.substr(0, 300);
}

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadLevelTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, RefusedWithTheFileNamedAndNothingLoaded) {
  const BadCase& c = GetParam();
  const test_support::FixtureTree dir;
  const auto file = dir.root() / "Level1.grid";
  if (c.write) dir.add_text("Level1.grid", c.text);
  if (std::string(c.name) == "directory") std::filesystem::create_directories(file);

  platformer::set_decoration_draws([](int) { return 1; });
  Grid g = platformer::parse_level("2;1\nG\nD", "before");
  if (c.out_of_memory) {
    for (auto& image : platformer::block_images.images) image = media::make_surface(8, 8);
    platformer::set_decoration_draws([](int) -> int { throw std::bad_alloc(); });
  }
  try {
    platformer::load_grid_file(file, g);
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(file.string()), std::string::npos) << message.substr(0, 400);
    for (const std::string& part : c.message_parts) {
      EXPECT_NE(message.find(part), std::string::npos)
          << message.substr(0, 400) << " lacks " << part;
    }
    for (const std::string& part : c.absent_parts) {
      EXPECT_EQ(message.find(part), std::string::npos) << message.substr(0, 400) << " has " << part;
    }
    expect_safe(message);
  }
  EXPECT_EQ(platformer::upright_rows(g), (std::vector<std::string>{"GD"}));
  platformer::set_decoration_draws(nullptr);
  for (auto& image : platformer::block_images.images) image.reset();
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, BadLevelTest,
    testing::Values(
        BadCase{"missing", "", false, {"No such file"}},
        BadCase{"directory", "", false, {"directory"}},
        BadCase{"empty_file", "", true, {"line 1", "header"}},
        BadCase{"no_semicolon", "3 7\nG", true, {"line 1", "header"}},
        BadCase{"one_field", "3;", true, {"line 1", "header"}},
        BadCase{"not_a_number", "3;seven", true, {"line 1", "header"}},
        BadCase{"fraction", "3.5;7", true, {"line 1", "header"}},
        BadCase{"negative_width", "-1;7", true, {"line 1", "negative"}},
        BadCase{"negative_height", "4;-7", true, {"line 1", "negative"}},
        BadCase{"too_many_cells", "1000;1000", true, {"line 1", "100000"}},
        BadCase{"huge_number", "99999999999999999999;1", true, {"line 1", "100000"}},
        BadCase{
            "huge_both", "99999999999999999999;99999999999999999999", true, {"line 1", "100000"}},
        BadCase{"no_columns_but_endless_rows", "0;2000000000", true, {"line 1", "100000"}},
        BadCase{"endless_columns_but_no_rows", "2000000000;0", true, {"line 1", "100000"}},
        BadCase{"more_columns_than_width", "2;2\nGG\n\nG", true, {"line 4", "width"}},
        BadCase{"column_longer_than_height", "2;2\nGG\nGGG", true, {"line 3", "height"}},
        BadCase{"column_longer_than_height_after_blanks", "2;2\nG  G\n", true, {"4 cells"}},
        // Terminal codes in the file reach the message as escapes, not as codes
        // that clear the screen and retitle the window.
        BadCase{"header_with_terminal_codes",
                "\x1b[2J\x1b]0;owned\x07"
                "100 7\n",
                true,
                {"line 1", "\"\\x1b[2J\\x1b]0;owned\\x07100 7\""}},
        // An invisible byte-order mark made the message read not "100;7".
        BadCase{"header_after_byte_order_mark",
                "\xEF\xBB\xBF"
                "100;7\n",
                true,
                {"line 1", "\"\\ufeff100;7\""}},
        // Found by the fuzzer: characters of four bytes each, and invalid bytes
        // among them; the header is cut by characters, not by bytes.
        BadCase{"header_of_four_byte_characters",
                repeated("\xF3\xB6\xB6\xB6", 70) + "\xB6;7",
                true,
                {"line 1", "\xF3\xB6\xB6\xB6…\""}},
        BadCase{"header_of_invalid_utf8",
                "\xFF\xC3"
                "100;7",
                true,
                {"\"\\xff\\xc3"
                 "100;7\""}},
        BadCase{"long_bad_header",
                "seven;" + std::string(900, 'x'),
                true,
                {"line 1", "header", "\"seven;xxxxxx", "x…\""}},
        // A header line of megabytes once became a message of megabytes.
        BadCase{"megabytes_of_header", "1;" + std::string(2 << 20, 'x'), true, {"line 1", "…\""}},
        BadCase{"ten_megabyte_file", "1;1\n" + std::string(10 << 20, '\n'), true, {"8 MiB"}},
        // The size as written, not the parser's internal cap.
        BadCase{"huge_number_quoted_as_written",
                "99999999999999999999999;7",
                true,
                {"line 1", "\"99999999999999999999999;7\"", "too large"},
                {"1099511627776"}},
        BadCase{
            "negative_size_quoted_as_written", " -0001 ; 7 ", true, {"\"-0001;7\"", "negative"}},
        // Memory that runs out while the level is made names the file.
        BadCase{"out_of_memory", "2;1\nG\nA", true, {"memory"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A pipe as the next level once froze the window at the door, waiting in
// open() for a writer. Should the reader wait again, the watchdog plays that
// writer, so the row fails instead of hanging the tests.
TEST(LevelFile, TheNextLevelThatIsNotAFileIsRefusedAtTheDoor) {
  const test_support::FixtureTree dir;
  const std::filesystem::path file = platformer::level_file(2);
  for (const test_support::NotAFile kind : test_support::kNotAFile) {
    SCOPED_TRACE(test_support::name_of(kind));
    test_support::put_not_a_file(file, kind);
    Grid g = platformer::parse_level("2;1\nG\nD", "before");
    std::atomic<bool> done = false;
    std::atomic<bool> waited = false;
    std::thread watchdog([&] {
      for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(10ms);
      if (done) return;
      waited = true;
      const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    std::string message;
    try {
      platformer::load_level(2, g);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    done = true;
    watchdog.join();
    EXPECT_FALSE(waited) << "waited on it";
    EXPECT_NE(message.find("level file " + quoted_path(file.string()) + ": "), std::string::npos)
        << message;
    EXPECT_EQ(platformer::upright_rows(g), (std::vector<std::string>{"GD"}));
    std::filesystem::remove_all(file.string() + ".loop");
  }
}

// The whole process's peak memory, as the level checker reads a file with
// the game's reader; /usr/bin/time measures it, so nothing of this test's
// own process is counted.
struct CheckRun {
  long peak_kib = 0;
  std::string said;
};

CheckRun levelcheck(const std::filesystem::path& level, const std::filesystem::path& dir) {
  const auto peak = dir / "peak";
  const auto said = dir / "said";
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 /usr/bin/time -q -f %M -o '" +
                              peak.string() + "' '" + TUMBO_BINARY_DIR + "/levelcheck' '" +
                              level.string() + "' >'" + said.string() + "' 2>&1";
  std::system(command.c_str());
  CheckRun run;
  std::ifstream(peak) >> run.peak_kib;
  std::ifstream in(said);
  run.said.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

struct MemoryCase {
  const char* name;
  std::string text;
  std::string said;  // part of what the checker says: the file is read, or refused
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class LevelMemoryTest : public testing::TestWithParam<MemoryCase> {};

// Every line of a file was once indexed before any size check: the issue's
// 16 MiB of newlines after a "1;1" header took half a gigabyte.
TEST_P(LevelMemoryTest, PeakMemoryStaysWithTheDeclaredSize) {
  const MemoryCase& c = GetParam();
  const test_support::FixtureTree dir;
  const auto tiny = dir.root() / "tiny.grid";
  const auto file = dir.root() / "Level1.grid";
  dir.add_text("tiny.grid", "1;1\n");
  dir.add_text("Level1.grid", c.text);
  const CheckRun baseline = levelcheck(tiny, dir.root());
  const CheckRun run = levelcheck(file, dir.root());
  ASSERT_GT(baseline.peak_kib, 0) << "no figure from /usr/bin/time";
  EXPECT_LT(run.peak_kib - baseline.peak_kib, 4 * 1024)
      << run.peak_kib << " KiB against " << baseline.peak_kib << " KiB for a 1 × 1 level";
  EXPECT_NE(run.said.find(quoted_path(file.string()) + c.said), std::string::npos)
      << run.said.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, LevelMemoryTest,
    testing::Values(MemoryCase{"sixteen_mebibytes_of_newlines",
                               "1;1\n" + std::string(16 << 20, '\n'), " is 16777220 bytes"},
                    MemoryCase{"seven_mebibytes_of_newlines", "1;1\n" + std::string(7 << 20, '\n'),
                               " with"},
                    MemoryCase{"a_column_of_seven_mebibytes_of_blanks",
                               "1;1\nG" + std::string(7 << 20, ' ') + "\n", " with"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
