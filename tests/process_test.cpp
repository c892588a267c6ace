// The real program as a whole process: where it finds its files, and how it fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string err;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tumbo-proc-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// Runs `exe` headless from `cwd` for at most `seconds`; status 124 means it was still running.
Outcome run(const fs::path& exe, const fs::path& cwd, int seconds, const std::string& env = "") {
  TempDir out;
  const fs::path err = out.path / "stderr";
  std::ostringstream cmd;
  cmd << "cd '" << cwd.string()
      << "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " << env
      << " timeout " << seconds << " '" << exe.string() << "' >/dev/null 2>'" << err.string()
      << "'";
  const int raw = std::system(cmd.str().c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  o.err = text.str();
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
  TempDir elsewhere;
  const Outcome o = run(kBuiltGame, elsewhere.path, 3);
  EXPECT_EQ(o.status, 124) << o.err;
  EXPECT_EQ(o.err, "");
}

TEST(Process, InstalledCopyFindsItsOwnData) {
  TempDir prefix;
  const fs::path exe = install_copy(prefix.path);
  TempDir elsewhere;
  const Outcome o = run(exe, elsewhere.path, 3);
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
  };
  TempDir prefix;
  const fs::path exe = install_copy(prefix.path);
  const fs::path data = prefix.path / "share" / "tumbo";
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const fs::path victim = data / file;
    ASSERT_TRUE(fs::exists(victim));
    const fs::path aside = victim.string() + ".aside";
    fs::rename(victim, aside);
    const Outcome o = run(exe, prefix.path, 20);
    fs::rename(aside, victim);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(victim.string()), std::string::npos) << o.err;
  }
}

TEST(Process, InstalledCopyWithoutItsDataFailsOnTheFirstPicture) {
  TempDir prefix;
  const fs::path exe = install_copy(prefix.path);
  fs::remove_all(prefix.path / "share" / "tumbo");
  const Outcome o = run(exe, "/", 20);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find((prefix.path / "share/tumbo/Textures/Misc/main_screen.png").string()),
            std::string::npos)
      << o.err;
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

}  // namespace
