// The developer tools refuse bad arguments with one line and their status for
// it, where they once ended in std::terminate, took "-5" as 2^64 states, read
// past the board or cast nan to an integer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fixture_tree.hpp"
#include "source_root.hpp"

namespace {
namespace fs = std::filesystem;

struct Case {
  const char* tool;
  std::string env;  // arguments of env(1)
  std::string args;
  int status;
  std::string says;  // part of the one line on stderr
};

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ToolArguments, BadArgumentsAreRefusedWithOneLine) {
  const std::string level =
      "'" + (test_support::source_root() / "Levels" / "Level1.grid").string() + "'";
  const Case cases[] = {
      {"devmode_reach", "", "goal 2,2", 2, "a goal is x,y=Type;...: \"2,2\""},
      {"devmode_reach", "", "goal x,2=Jump", 2,
       "the column is a whole number from 0 to 8, not \"x\""},
      {"devmode_reach", "", "goal 2,y=Jump", 2, "the row is a whole number from 0 to 5, not \"y\""},
      {"devmode_reach", "", "goal 99,99=Jump", 2, "not \"99\""},
      {"devmode_reach", "", "goal 2,6=Jump", 2, "not \"6\""},
      {"devmode_reach", "", "goal 2,1=Nothing", 2, "no block kind \"Nothing\""},
      {"devmode_reach", "", "goal =vel=fast", 2, "\"vel=fast\" is not a whole number"},
      {"devmode_reach", "", "goal --from WQ 2,1=.", 2, "no board key \"Q\""},
      {"devmode_reach", "", "explore abc", 2, "not \"abc\""},
      {"devmode_reach", "", "explore -5", 2, "not \"-5\""},
      {"devmode_reach", "", "explore 99999999999999999999999", 2, "not \"9999"},
      {"devmode_reach", "REACH_MAX=abc", "goal 2,1=.", 2, "REACH_MAX is a whole number"},
      {"devmode_reach", "REACH_MAX=-5", "goal 2,1=.", 2, "REACH_MAX is a whole number"},
      {"devmode_reach", "", "fly", 2, "usage: devmode_reach"},
      {"levelcheck", "", "--resolution nan " + level, 3, "--resolution is a number"},
      {"levelcheck", "", "--resolution 1e-300 " + level, 3, "not \"1e-300\""},
      {"levelcheck", "", "--resolution -1 " + level, 3, "not \"-1\""},
      {"levelcheck", "", "--resolution inf " + level, 3, "not \"inf\""},
      {"levelcheck", "", "--resolution 1x " + level, 3, "not \"1x\""},
      {"levelcheck", "", "--max-states -5 " + level, 3, "--max-states is a whole number"},
      {"levelcheck", "", "--max-states 0 " + level, 3, "not \"0\""},
      {"levelcheck", "", "--first vel=q " + level, 3, "--first: parameter \"vel=q\""},
      {"levelcheck", "", "--replay Q " + level, 3, "--replay: key sequence"},
      {"levelcheck", "", "--resolution", 3, "--resolution wants a value"},
      {"levelcheck", "", "--bogus " + level, 3, "no option \"--bogus\""},
      {"levelcheck", "", level + " vel", 3, "the rule set: parameters are key=number"},
  };
  const test_support::FixtureTree out;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.env + " " + c.args);
    const fs::path said = out.root() / "said";
    const fs::path err = out.root() / "err";
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 " + c.env + " timeout 20 '" +
                                std::string(TUMBO_BINARY_DIR) + "/" + c.tool + "' " + c.args +
                                " >'" + said.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    const std::string message = read_all(err);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << message;
    EXPECT_EQ(message.find(std::string(c.tool) + ": "), 0u) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(read_all(said), "");
  }
}

}  // namespace
