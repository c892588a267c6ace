// The command line: two options that print, and a one-line refusal of anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "main.hpp"

namespace {

struct Answer {
  std::optional<int> status;
  std::string out, err;
};

Answer ask(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer a;
  a.status = game_loop::command_line(args, out, err);
  a.out = out.str();
  a.err = err.str();
  return a;
}

TEST(CommandLine, NoArgumentRunsTheGame) {
  const Answer a = ask({});
  EXPECT_FALSE(a.status.has_value());
  EXPECT_EQ(a.out + a.err, "");
}

TEST(CommandLine, HelpAndVersionPrintAndSucceed) {
  const Answer version = ask({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("tumbo ") + TUMBO_VERSION_FOR_TESTS + "\n");
  const Answer help = ask({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tumbo [--data-dir DIR] [--config-dir DIR]\n"
                           "             [--progress | --replay FILE | --verify FILE | --help | "
                           "--version]\n",
                           0),
            0u)
      << help.out;
  EXPECT_EQ(version.err + help.err, "");
}

TEST(CommandLine, ConfigDirNamesTheSettingsFolder) {
  std::ostringstream out, err;
  game_loop::Launch launch;
  EXPECT_FALSE(game_loop::command_line({"--config-dir", "/tmp/my tumbo"}, out, err, launch));
  EXPECT_EQ(launch.config_dir, std::filesystem::path("/tmp/my tumbo"));
  EXPECT_EQ(out.str() + err.str(), "");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--config-dir"}, std::vector<std::string>{"--config-dir", ""}}) {
    const Answer a = ask(args);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.err, "tumbo: --config-dir needs a folder (try tumbo --help)\n");
  }
  // As with the other options, --version stands alone.
  EXPECT_EQ(ask({"--config-dir", "/x", "--version"}).status, 2);
}

// Every key the game takes is named in the help.
TEST(CommandLine, HelpNamesEveryKey) {
  const Answer help = ask({"--help"});
  for (const char* key :
       {"A/D", "W,", "SPACE", "R restarts", "P pauses", "TAB", "W/A/S/D", "E ", "Z or Backspace",
        "Y redoes", "H ", "G shows", "R brings back", "ESC", "F11", "click"}) {
    EXPECT_NE(help.out.find(key), std::string::npos) << key;
  }
}

TEST(CommandLine, AnythingElseIsRefusedOnOneLine) {
  const std::string long_arg(100, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"-h"}, "tumbo: unknown argument \"-h\" (try tumbo --help)\n"},
      {{"--level=3"}, "tumbo: unknown argument \"--level=3\" (try tumbo --help)\n"},
      {{""}, "tumbo: unknown argument \"\" (try tumbo --help)\n"},
      {{"--help", "extra"}, "tumbo: unknown argument \"extra\" (try tumbo --help)\n"},
      {{"--help", "--version"}, "tumbo: give --help or --version alone\n"},
      // A terminal gets no control code and no second line from an argument.
      {{"a\nb\x1b[2J"}, "tumbo: unknown argument \"a\\x0ab\\x1b[2J\" (try tumbo --help)\n"},
      {{long_arg},
       "tumbo: unknown argument \"" + std::string(59, 'x') + "…\" (try tumbo --help)\n"},
      // Cut between characters, never inside one.
      {{std::string(58, 'x') + "ééé"},
       "tumbo: unknown argument \"" + std::string(58, 'x') + "é…\" (try tumbo --help)\n"},
      // A direction-changing character is escaped as it is in a level file.
      {{"ab\u202ecd"}, "tumbo: unknown argument \"ab\\u202ecd\" (try tumbo --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Answer a = ask(c.args);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, c.err);
  }
}

}  // namespace
