// Paths in messages: a data folder may be named with anything a file name can
// hold, and none of it may act on the terminal that shows the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "fixture_tree.hpp"
#include "media.hpp"
#include "platformer.hpp"
#include "quoted.hpp"

namespace {
namespace fs = std::filesystem;

struct OddName {
  const char* name;
  std::string folder;
  std::string shown;  // how the message writes it
};

const OddName kOddNames[] = {
    {"newline_and_terminal_codes", "ctl\n\x1b[31mred\x1b[0m\a",
     "ctl\\x0a\\x1b[31mred\\x1b[0m\\x07"},
    {"window_title", "t\x1b]0;owned\a", "t\\x1b]0;owned\\x07"},
    {"invalid_utf8", "bad\xff\xc3", "bad\\xff\\xc3"},
    {"right_to_left_override", "abc\u202Egnp.exe", "abc\\u202egnp.exe"},
    {"quote_and_backslash", "a\"b\\c", "a\\\"b\\\\c"},
};

struct Failure {
  const char* name;
  // Makes the failure under `folder` and returns the file it is about.
  std::function<fs::path(const test_support::FixtureTree&, const std::string& folder)> make;
  std::function<void(const fs::path&)> act;
};

const Failure kFailures[] = {
    {"missing_level",
     [](const test_support::FixtureTree& tree, const std::string& folder) {
       fs::create_directories(tree.root() / folder);
       return tree.root() / folder / "Level1.grid";
     },
     [](const fs::path& file) {
       platformer::Grid g;
       platformer::load_grid_file(file, g);
     }},
    {"bad_level_header",
     [](const test_support::FixtureTree& tree, const std::string& folder) {
       tree.add_text(folder + "/Level1.grid", "3 7\nG\n");
       return tree.root() / folder / "Level1.grid";
     },
     [](const fs::path& file) {
       platformer::Grid g;
       platformer::load_grid_file(file, g);
     }},
    {"missing_picture",
     [](const test_support::FixtureTree& tree, const std::string& folder) {
       fs::create_directories(tree.root() / folder);
       return tree.root() / folder / "main_screen.png";
     },
     [](const fs::path& file) { media::load_picture(file); }},
    {"missing_image",
     [](const test_support::FixtureTree& tree, const std::string& folder) {
       fs::create_directories(tree.root() / folder);
       return tree.root() / folder / "X.png";
     },
     [](const fs::path& file) { media::load_image(file); }},
    {"missing_sound",
     [](const test_support::FixtureTree& tree, const std::string& folder) {
       fs::create_directories(tree.root() / folder);
       return tree.root() / folder / "jump.wav";
     },
     [](const fs::path& file) { media::load_sound(file); }},
};

TEST(MessagePaths, OddPathsAreEscapedAndTheMessageStaysOneLine) {
  for (const Failure& failure : kFailures) {
    for (const OddName& odd : kOddNames) {
      SCOPED_TRACE(std::string(failure.name) + " in " + odd.name);
      const test_support::FixtureTree tree;
      const fs::path file = failure.make(tree, odd.folder);
      std::string message;
      try {
        failure.act(file);
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& e) {
        message = e.what();
      }
      EXPECT_TRUE(shows_as_written(message)) << quoted_path(message);
      EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 0) << quoted_path(message);
      const std::string shown =
          quoted_path((tree.root() / odd.folder).string() + "/" + file.filename().string());
      EXPECT_NE(message.find(shown), std::string::npos) << quoted_path(message);
      EXPECT_NE(message.find(odd.shown), std::string::npos) << quoted_path(message);
    }
  }
}

}  // namespace
