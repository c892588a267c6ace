// The real program as a whole process: where it finds its files, and how it fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fixture_tree.hpp"
#include "media.hpp"
#include "quoted.hpp"

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string read_all(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `exe` headless from `cwd` for at most `seconds`; status 124 means it was
// still running. `env` holds arguments of env(1) that change the headless
// environment.
Outcome run(const fs::path& exe, const fs::path& cwd, int seconds, const std::string& env = "",
            const std::string& args = "") {
  test_support::FixtureTree out;
  const fs::path out_file = out.root() / "stdout";
  const fs::path err_file = out.root() / "stderr";
  std::ostringstream cmd;
  cmd << "cd '" << cwd.string()
      << "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0"
      // The player's files go to a folder of the test's own, never the real home.
      << " HOME='" << out.root().string() << "' XDG_DATA_HOME='" << (out.root() / "data").string()
      << "' env " << env << " timeout " << seconds << " '" << exe.string() << "' " << args << " >'"
      << out_file.string() << "' 2>'" << err_file.string() << "'";
  const int raw = std::system(cmd.str().c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = read_all(out_file);
  o.err = read_all(err_file);
  return o;
}

fs::path install_copy(const fs::path& prefix) {
  const std::string cmd = "cmake --install '" + std::string(TUMBO_BINARY_DIR) + "' --prefix '" +
                          prefix.string() + "' >/dev/null";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("install failed");
  return prefix / "bin" / "tumbo";
}

const fs::path kBuiltGame = fs::path(TUMBO_BINARY_DIR) / "tumbo";

TEST(Process, RunsFromAnyWorkingDirectory) {
  test_support::FixtureTree elsewhere;
  const Outcome o = run(kBuiltGame, elsewhere.root(), 3);
  EXPECT_EQ(o.status, 124) << o.err;
  EXPECT_EQ(o.err, "");
}

TEST(Process, InstalledCopyFindsItsOwnData) {
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  test_support::FixtureTree elsewhere;
  const Outcome o = run(exe, elsewhere.root(), 3);
  EXPECT_EQ(o.status, 124) << o.err;
  EXPECT_EQ(o.err, "");
}

// One missing file of each kind, taken out of an installed copy: the program
// must stop with status 1 and name the file.
TEST(Process, MissingFilesAreNamed) {
  const char* files[] = {
      "Textures/Misc/main_screen.png",
      "Music/Musik/AmbientMenu.wav",
      "Textures/Adventure/characters/Tumbo.png",
      "Music/SoudEffects/jump.wav",
      "Music/SoudEffects/coin.wav",
      "Textures/Misc/finish_screen.png",
      "Textures/Dev/blocks/if_block.png",
      "Textures/Adventure/blocks/mode_game.png",
      "Levels/Level1.grid",
      "Textures/Misc/window_icon.png",
  };
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  const fs::path data = prefix.root() / "share" / "tumbo";
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const fs::path victim = data / file;
    ASSERT_TRUE(fs::exists(victim));
    const fs::path aside = victim.string() + ".aside";
    fs::rename(victim, aside);
    const Outcome o = run(exe, prefix.root(), 20);
    fs::rename(aside, victim);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(victim.string()), std::string::npos) << o.err;
  }
}

// Each kind of file the game reads, replaced by something that is not a file:
// the game once waited for ever in open() on a pipe, and read a directory
// until the C++ library gave up without naming it. Now each ends at once, with
// one line that names the file.
TEST(Process, FilesThatAreNotFilesEndTheGameWithOneLineNamingThem) {
  struct File {
    const char* path;
    bool applies = true;
  };
  const File files[] = {
      {"Levels/Level1.grid"},
      {"Textures/Misc/main_screen.png"},    // a full-window picture
      {"Textures/Misc/help_screen2.png"},   // decoded at its first draw
      {"Textures/Misc/finish_screen.png"},  // both
      {"Textures/Adventure/blocks/mode_game.png"},
      {"Music/SoudEffects/jump.wav"},
      {"Music/Musik/AmbientMenu.wav"},
      // Read only when the system has no face of the family the scenes ask for.
      {"Textures/Fonts/ArchivoBlack-Regular.ttf",
       media::font_file("Arial Black").filename() == "ArchivoBlack-Regular.ttf"},
  };
  const std::pair<test_support::NotAFile, const char*> kinds[] = {
      {test_support::NotAFile::fifo, "it is a pipe"},
      {test_support::NotAFile::directory, "it is a directory"},
      {test_support::NotAFile::socket, "it is a socket"},
      {test_support::NotAFile::dangling_link, "No such file or directory"},
      {test_support::NotAFile::link_loop, "Too many levels of symbolic links"},
  };
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  const fs::path data = prefix.root() / "share" / "tumbo";
  for (const File& file : files) {
    if (!file.applies) continue;
    const fs::path victim = data / file.path;
    ASSERT_TRUE(fs::is_regular_file(victim)) << victim;
    const fs::path aside = victim.string() + ".aside";
    fs::rename(victim, aside);
    for (const auto& [kind, says] : kinds) {
      SCOPED_TRACE(std::string(file.path) + " as " + test_support::name_of(kind));
      test_support::put_not_a_file(victim, kind);
      // A blocking open would reach the timeout (status 124).
      const Outcome o = run(exe, prefix.root(), 10);
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.err.find("tumbo: "), 0u) << o.err;
      EXPECT_NE(o.err.find(quoted_path(victim.string()) + ": " + says), std::string::npos) << o.err;
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    fs::remove_all(victim);
    fs::remove_all(victim.string() + ".loop");
    fs::rename(aside, victim);
  }
}

// An install folder named with a newline and terminal codes once split the
// message in two, turned the terminal red and rang its bell.
TEST(Process, AnOddInstallFolderIsEscapedInTheMessage) {
  test_support::FixtureTree tree;
  const fs::path prefix = tree.root() / "ctl\n\x1b[31mred\x1b[0m\a\xe2\x80\xae";
  const fs::path exe = install_copy(prefix);
  const fs::path victim = prefix / "share" / "tumbo" / "Textures" / "Misc" / "main_screen.png";
  fs::remove(victim);
  const Outcome o = run(exe, tree.root(), 20);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << quoted_path(o.err);
  EXPECT_TRUE(shows_as_written(o.err.substr(0, o.err.size() - 1))) << quoted_path(o.err);
  EXPECT_NE(o.err.find(quoted_path(victim.string())), std::string::npos) << quoted_path(o.err);
  EXPECT_NE(o.err.find("ctl\\x0a\\x1b[31mred\\x1b[0m\\x07\\u202e"), std::string::npos)
      << quoted_path(o.err);
}

// A level's own board or the levels' facts that the game cannot take end it
// as a bad level file does: status 1 and one line naming the file.
TEST(Process, BadLevelDataIsNamed) {
  struct Case {
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"Levels/Level1.board", "Jump Equal Tree\n"},
      {"Levels/levels.ini", "[level 1]\nname = One\npar_frames = soon\n"},
  };
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  const fs::path data = prefix.root() / "share" / "tumbo";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = data / c.file;
    const fs::path aside = file.string() + ".aside";
    const bool shipped = fs::exists(file);
    if (shipped) fs::rename(file, aside);
    std::ofstream(file) << c.text;
    const Outcome o = run(exe, prefix.root(), 20);
    fs::remove(file);
    if (shipped) fs::rename(aside, file);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(file.string()), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  }
}

TEST(Process, InstalledCopyWithoutItsDataFailsOnTheFirstPicture) {
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  fs::remove_all(prefix.root() / "share" / "tumbo");
  const Outcome o = run(exe, "/", 20);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find((prefix.root() / "share/tumbo/Textures/Misc/main_screen.png").string()),
            std::string::npos)
      << o.err;
}

// Options answer at once, without a window, and an installed copy names its own data.
TEST(Process, CommandLineAnswersWithoutStartingTheGame) {
  test_support::FixtureTree prefix;
  const fs::path exe = install_copy(prefix.root());
  struct Case {
    std::string args;
    int status;
    std::string out_has;
    std::string err;
  };
  const Case cases[] = {
      {"--version", 0, std::string("tumbo ") + TUMBO_VERSION_FOR_TESTS + "\n", ""},
      {"--help", 0, "Data: \"" + (prefix.root() / "share" / "tumbo").string() + "\"\n", ""},
      {"--fullscreen", 2, "", "tumbo: unknown argument \"--fullscreen\" (try tumbo --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // A display driver that cannot open proves that no window was tried.
    const Outcome o = run(exe, "/", 20, "SDL_VIDEODRIVER=no_such_driver", c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.out.find(c.out_has), std::string::npos) << o.out;
    EXPECT_EQ(o.err, c.err);
  }
}

TEST(Process, DevicesThatCannotOpenEndWithSdlsMessage) {
  struct Case {
    std::string env;
    std::string words;
  };
  const Case cases[] = {{"SDL_VIDEODRIVER=no_such_driver", "no_such_driver"},
                        {"SDL_AUDIODRIVER=no_such_driver", "no_such_driver"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    const Outcome o = run(kBuiltGame, "/", 20, c.env);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.words), std::string::npos) << o.err;
  }
}

// With no driver named and no display, SDL falls back to an off-screen window
// that nobody sees, and the game once ran on in it. Named, the off-screen and
// dummy drivers are what headless runs and the tests use.
TEST(Process, NoDisplayEndsTheProgramUnlessAHeadlessDriverIsAskedFor) {
  struct Case {
    std::string env;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", 1,
       "tumbo: no display to open the window on\n"},
      {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen", 124, ""},
      {"-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy", 124, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    const Outcome o = run(kBuiltGame, "/", 3, c.env);
    EXPECT_EQ(o.status, c.status);
    // Probing for a display may leave words of its own before ours.
    if (c.err.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_TRUE(o.err.ends_with(c.err)) << o.err;
    }
  }
}

}  // namespace
