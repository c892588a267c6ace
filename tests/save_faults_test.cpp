// The player's files under faults: a full disk, a folder that cannot be
// written or is gone, a refused rename, two copies of the game saving at once
// and a file changed by hand meanwhile. Each keeps the earlier progress whole
// and says one escaped line at most.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "progress_store.hpp"
#include "save_file.hpp"

namespace progress {
void PrintTo(const Progress& p, std::ostream* out) { *out << "\n" << format(p); }
}  // namespace progress

namespace {
namespace fs = std::filesystem;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::size_t lines(const std::string& said) {
  return static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n'));
}

// Levels 1..n finished, each with figures of its own.
progress::Progress finished_up_to(int n, int frames = 600) {
  progress::Progress p;
  for (int level = 1; level <= n; ++level) {
    p.finished[level] = {frames + level, level % 3, level * 2, level, level + 1};
  }
  p.continue_level = n + 1;
  return p;
}

class SaveFaults : public ::testing::Test {
 public:
  void SetUp() override {
    // A folder whose name needs quoting: every message must still be one line.
    dir = fs::temp_directory_path() /
          ("tumbo_faults_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
          "data\nfolder \x1b[31m";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    file = dir / "progress.ini";
  }
  void TearDown() override {
    save_file::set_calls({});
    save_file::set_seam(nullptr);
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir.parent_path());
  }
  fs::path dir;
  fs::path file;
};

// Every step of a save that fails leaves the old file as it was, no temporary
// file behind, and a message naming the file once, escaped.
TEST_F(SaveFaults, EveryFailingStepLeavesTheOldFileWhole) {
  struct Case {
    const char* name;
    save_file::Calls calls;
    const char* said;  // the system's words for it
  };
  const auto fail_with = [](int error) {
    return [error](auto...) {
      errno = error;
      return -1;
    };
  };
  int written = 0;
  const Case cases[] = {
      {"the disk full: the temporary file is /dev/full",
       {.open = [](const char*) { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }},
       "No space left on device"},
      {"the disk full after a few bytes",
       {.write = [&](int fd, const void* data, std::size_t) -> ssize_t {
         if (written++ < 2) return ::write(fd, data, 5);
         errno = ENOSPC;
         return -1;
       }},
       "No space left on device"},
      {"a read-only folder", {.open = fail_with(EROFS)}, "Read-only file system"},
      {"a folder not ours", {.open = fail_with(EACCES)}, "Permission denied"},
      {"the flush to the disk", {.fsync = fail_with(EIO)}, "Input/output error"},
      {"a refused rename", {.rename = fail_with(EACCES)}, "Permission denied"},
      {"a rename across devices", {.rename = fail_with(EXDEV)}, "Invalid cross-device link"},
  };
  const progress::Progress old_progress = finished_up_to(3);
  const std::string old_text = progress::format(old_progress);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file) << old_text;
    written = 0;
    save_file::set_calls(c.calls);
    std::ostringstream err;
    progress_store::Store store(dir, err);
    ASSERT_EQ(store.load(), old_progress);
    const progress::Progress more = finished_up_to(5);
    store.save(more);
    store.save(more);  // said once
    save_file::set_calls({});
    const std::string said = err.str();
    EXPECT_EQ(lines(said), 1u) << said;
    EXPECT_NE(said.find("data\\x0afolder \\x1b[31m"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("playing on without saving progress"), std::string::npos) << said;
    EXPECT_EQ(read(file), old_text);
    EXPECT_EQ(names_in(dir), std::set<std::string>{"progress.ini"});
    // The fault gone, the next save holds everything, the earlier progress too.
    EXPECT_EQ(store.save(more), more);
    EXPECT_EQ(progress_store::Store(dir, err).load(), more);
    EXPECT_EQ(lines(err.str()), 1u) << err.str();
  }
}

// The folder taken away while the game runs is made again at the next save;
// one that cannot be made is said once, and the progress kept for a later save.
TEST_F(SaveFaults, AFolderThatVanishesIsMadeAgain) {
  std::ostringstream err;
  progress_store::Store store(dir, err);
  store.load();
  fs::remove_all(dir);
  store.save(finished_up_to(2));
  EXPECT_EQ(progress_store::Store(dir, err).load(), finished_up_to(2));
  EXPECT_EQ(err.str(), "");

  // Where the folder was, a plain file: nothing can be saved until it goes.
  fs::remove_all(dir);
  std::ofstream(dir) << "not a folder";
  store.save(finished_up_to(3));
  store.save(finished_up_to(4));
  EXPECT_EQ(lines(err.str()), 1u) << err.str();
  fs::remove(dir);
  store.save(finished_up_to(4));
  EXPECT_EQ(progress_store::Store(dir, err).load(), finished_up_to(4));
  EXPECT_EQ(lines(err.str()), 1u) << err.str();
}

// A folder made read-only by its owner; the superuser writes there anyway.
TEST_F(SaveFaults, AReadOnlyFolderIsSaidOnce) {
  std::ofstream(file) << progress::format(finished_up_to(1));
  ::chmod(dir.c_str(), 0555);
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "the superuser writes anywhere";
  std::ostringstream err;
  progress_store::Store store(dir, err);
  EXPECT_EQ(store.load(), finished_up_to(1));
  store.save(finished_up_to(2));
  store.save(finished_up_to(3));
  EXPECT_EQ(lines(err.str()), 1u) << err.str();
  EXPECT_EQ(progress_store::Store(dir, err).load(), finished_up_to(1));
}

// A damaged file in a folder that cannot be written stays where it is and is
// read again at every save: it is told once, with the failed save.
TEST_F(SaveFaults, ADamagedFileInAReadOnlyFolderIsSaidOnce) {
  std::ofstream(file) << "\x1b[2J not progress";
  ::chmod(dir.c_str(), 0555);
  if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "the superuser writes anywhere";
  std::ostringstream err;
  progress_store::Store store(dir, err);
  EXPECT_EQ(store.load(), progress::Progress());
  store.save(finished_up_to(2));
  store.save(finished_up_to(3));
  EXPECT_EQ(lines(err.str()), 2u) << err.str();  // the damage, and the save that failed
  EXPECT_TRUE(fs::exists(file));
}

// Something that is not a file where a save's temporary file would go (left
// by a crash, or put there) neither blocks the save nor spoils it.
TEST_F(SaveFaults, ALeftoverTemporaryIsNoObstacle) {
  ASSERT_EQ(::mkfifo((dir / "progress.ini.tmp").c_str(), 0644), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ostringstream err;
    progress_store::Store(dir, err).save(finished_up_to(2));
    ::_exit(err.str().empty() ? 0 : 3);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      FAIL() << "the save still waits after two seconds";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ostringstream err;
  EXPECT_EQ(progress_store::Store(dir, err).load(), finished_up_to(2));
}

// Two saves of the same file at once, the second made whole while the first
// stands at each of its stages: the file is always one save's text, never a mix.
TEST_F(SaveFaults, TwoSavesAtOnceNeverMix) {
  const std::string first(300, 'a');
  const std::string second = "second, shorter";
  for (const save_file::Stage stage : {save_file::Stage::opened, save_file::Stage::written}) {
    SCOPED_TRACE(static_cast<int>(stage));
    std::ofstream(file) << "old";
    bool inside = false;
    save_file::set_seam([&](save_file::Stage s) {
      if (s != stage || inside) return;
      inside = true;
      save_file::write(file, second);
      EXPECT_EQ(read(file), second);
    });
    try {
      save_file::write(file, first);
    } catch (const save_file::SaveError& e) {
      ADD_FAILURE() << "the first save failed: " << e.what();
    }
    save_file::set_seam(nullptr);
    // The later rename wins, whole.
    EXPECT_EQ(read(file), first);
    EXPECT_EQ(names_in(dir), std::set<std::string>{"progress.ini"});
  }
}

// Two copies of the game, each finishing levels of its own: every save is
// read whole by the other, and neither loses what the other saved.
TEST_F(SaveFaults, TwoGamesAtOnceKeepEachOthersProgress) {
  std::ostringstream err;
  progress_store::Store a(dir, err);
  progress_store::Store b(dir, err);
  progress::Progress pa = a.load();
  progress::Progress pb = b.load();
  progress::record(pa, 1, {700, 1, 0, 3, 5}, 12);
  pa = a.save(pa);
  progress::record(pb, 2, {900, 0, 8, 4, 4}, 12);
  pb = b.save(pb);
  progress::record(pa, 1, {650, 2, 0, 5, 5}, 12);
  pa = a.save(pa);
  const progress::Progress saved = progress_store::Store(dir, err).load();
  ASSERT_TRUE(saved.finished.contains(1));
  ASSERT_TRUE(saved.finished.contains(2));
  EXPECT_EQ(saved.finished.at(1), (progress::LevelRecord{650, 1, 0, 5, 5}));
  EXPECT_EQ(saved.finished.at(2), (progress::LevelRecord{900, 0, 8, 4, 4}));
  EXPECT_EQ(saved, pa);
  EXPECT_EQ(err.str(), "");
}

// The same between two processes saving as fast as they can: a reader never
// sees a mix, and at the end the file holds both games' levels.
TEST_F(SaveFaults, TwoProcessesSavingAtOnce) {
  std::ostringstream unused;
  progress_store::Store(dir, unused).save(progress::Progress());
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; ++copy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::ostringstream err;
      progress_store::Store store(dir, err);
      progress::Progress p = store.load();
      // Copy 0 finishes the odd levels, copy 1 the even ones, 1 to 12.
      for (int level = 1 + copy; level <= 12; level += 2) {
        for (int again = 0; again < 20; ++again) {
          progress::record(p, level, {1000 - again, 0, again, level, 40}, 12);
          p = store.save(p);
        }
      }
      ::_exit(err.str().empty() ? 0 : 3);
    }
    children.push_back(child);
  }
  int reads = 0;
  int running = 2;
  while (running > 0) {
    for (pid_t& child : children) {
      int status = 0;
      if (child != 0 && ::waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        child = 0;
        --running;
      }
    }
    const std::string text = read(file);
    ++reads;
    try {
      progress::parse(text, "progress file");
    } catch (const progress::ProgressError& e) {
      ADD_FAILURE() << "read " << reads << ": " << e.what();
      break;
    }
  }
  std::ostringstream err;
  const progress::Progress last = progress_store::Store(dir, err).load();
  EXPECT_EQ(last.finished.size(), 12u) << progress::format(last);
  for (const auto& [level, r] : last.finished) EXPECT_EQ(r.best_frames, 981) << level;
  EXPECT_EQ(names_in(dir), std::set<std::string>{"progress.ini"});
}

// The file changed by hand while the game runs. The game keeps the best of
// both and its own place: a level added by hand stays, a better figure stays,
// a level taken out by hand comes back, and a file spoilt by hand is kept
// aside with one line while the game's own progress is saved.
TEST_F(SaveFaults, AFileChangedByHandWhileTheGameRuns) {
  struct Case {
    const char* name;
    std::function<std::string(progress::Progress)> edit;  // the disk's text from the game's
    std::function<void(progress::Progress&)> expect;      // the game's, after its next save
    bool said;
  };
  const Case cases[] = {
      {"a level added",
       [](progress::Progress p) {
         p.finished[9] = {2000, 4, 7, 1, 2};
         return progress::format(p);
       },
       [](progress::Progress& p) {
         p.finished[9] = {2000, 4, 7, 1, 2};
       },
       false},
      {"a better time written in",
       [](progress::Progress p) {
         p.finished[2].best_frames = 10;
         p.finished[1].best_frames = 99999;
         return progress::format(p);
       },
       [](progress::Progress& p) { p.finished[2].best_frames = 10; }, false},
      {"a level taken out",
       [](progress::Progress p) {
         p.finished.erase(3);
         p.continue_level = 1;
         return progress::format(p);
       },
       [](progress::Progress&) {}, false},
      {"emptied", [](progress::Progress) { return std::string(); }, [](progress::Progress&) {},
       true},
      {"garbage", [](progress::Progress) { return std::string("\x1b[2J\xff\xfe not ours"); },
       [](progress::Progress&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream err;
    progress_store::Store store(dir, err);
    progress::Progress game = store.load();
    for (int level = 1; level <= 3; ++level) {
      progress::record(game, level, {600 + level, 0, 0, 1, 1}, 12);
      game = store.save(game);
    }
    std::ofstream(file, std::ios::trunc) << c.edit(game);
    progress::Progress wanted = game;
    c.expect(wanted);
    progress::record(game, 4, {900, 0, 0, 1, 1}, 12);
    progress::record(wanted, 4, {900, 0, 0, 1, 1}, 12);
    game = store.save(game);
    EXPECT_EQ(game, wanted);
    EXPECT_EQ(progress_store::Store(dir, err).load(), wanted);
    const std::string said = err.str();
    EXPECT_EQ(lines(said), c.said ? 1u : 0u) << said;
    EXPECT_EQ(fs::exists(dir / "progress.bad"), c.said);
    if (c.said) {
      EXPECT_NE(said.find("data\\x0afolder"), std::string::npos) << said;
    }
  }
}

}  // namespace
