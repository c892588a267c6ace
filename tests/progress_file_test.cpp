// The progress file on the disk: every kind of damage is a fresh start with
// one line, the bad file kept aside; a save stopped before its rename leaves
// the old file whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "progress_store.hpp"
#include "save_file.hpp"

namespace {
namespace fs = std::filesystem;

class ProgressFile : public ::testing::Test {
 public:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tumbo_progress_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    ::chmod((dir / "progress.ini").c_str(), 0644);
    fs::remove_all(dir);
  }
  void write(const std::string& text) { std::ofstream(dir / "progress.ini") << text; }
  std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(ProgressFile, AMissingFileIsAFreshStartWithoutAWord) {
  std::ostringstream err;
  EXPECT_EQ(progress_store::Store(dir, err).load(), progress::Progress());
  EXPECT_EQ(err.str(), "");
}

TEST_F(ProgressFile, EveryBadFileIsAFreshStartWithOneLineAndIsKeptAside) {
  progress::Progress good;
  good.continue_level = 3;
  good.finished[1] = {754, 0, 0, 12, 12, 0};
  good.finished[2] = {563, 0, 18, 5, 5, 0};
  const std::string whole = progress::format(good);
  struct Case {
    const char* name;
    std::function<void(ProgressFile&)> make;
  };
  const fs::path file = dir / "progress.ini";
  const Case cases[] = {
      {"empty", [](ProgressFile& t) { t.write(""); }},
      {"truncated", [&](ProgressFile& t) { t.write(whole.substr(0, whole.size() - 9)); }},
      {"garbage",
       [](ProgressFile& t) {
         t.write(
             "\x7f"
             "ELF\x02\x01\x01\x00\xff\xfe\x1b[2J");
       }},
      {"10 MB", [](ProgressFile& t) { t.write(std::string(10 << 20, 'x')); }},
      {"a directory", [&](ProgressFile&) { fs::create_directory(file); }},
      {"a FIFO", [&](ProgressFile&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
      {"unreadable",
       [&](ProgressFile& t) {
         t.write(whole);
         ::chmod(file.c_str(), 0);
       }},
      {"a newer version", [](ProgressFile& t) { t.write("[progress]\nversion = 9\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file);
    fs::remove_all(dir / "progress.bad");
    c.make(*this);
    if (std::string(c.name) == "unreadable" && ::access(file.c_str(), R_OK) == 0) {
      continue;  // the superuser reads it anyway
    }
    std::ostringstream err;
    progress_store::Store store(dir, err);
    EXPECT_EQ(store.load(), progress::Progress());
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"" + file.string() + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("starting afresh"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "progress.bad"))) << said;
    // The next save writes a good file and leaves the bad one alone.
    store.save(good);
    EXPECT_EQ(read(file), whole);
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "progress.bad")));
  }
}

TEST_F(ProgressFile, AFolderThatCannotBeWrittenIsSaidOnce) {
  const fs::path blocked = dir / "not_a_folder";
  std::ofstream(blocked) << "a file where the folder would be";
  std::ostringstream err;
  progress_store::Store store(blocked / "tumbo", err);
  store.save(progress::Progress());
  store.save(progress::Progress());
  const std::string said = err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("playing on without saving"), std::string::npos) << said;
}

// A process killed between the write and the rename leaves the old file whole
// and no half-written one in its place; the next save clears what it left.
TEST_F(ProgressFile, KilledMidSaveLeavesTheOldFileWhole) {
  const fs::path file = dir / "progress.ini";
  const std::string old_text = "[progress]\nversion = 1\ncontinue = 2\n[end]\n";
  write(old_text);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    save_file::set_seam([](save_file::Stage s) {
      if (s == save_file::Stage::written) ::kill(::getpid(), SIGKILL);
    });
    progress::Progress p;
    p.continue_level = 7;
    save_file::write(file, progress::format(p));
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(read(file), old_text);
  std::ostringstream err;
  progress_store::Store store(dir, err);
  EXPECT_EQ(store.load().continue_level, 2);
  EXPECT_EQ(err.str(), "");
  std::ofstream(dir / "progress.ini.notes.tmp") << "the player's own";
  store.save(store.load());
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"progress.ini", "progress.ini.notes.tmp"}));
}

TEST_F(ProgressFile, AFailedSaveRemovesItsTemporaryFile) {
  const fs::path file = dir / "progress.ini";
  write("[progress]\nversion = 1\n");
  save_file::set_seam([](save_file::Stage s) {
    if (s == save_file::Stage::written) throw save_file::SaveError("injected");
  });
  EXPECT_THROW(save_file::write(file, "new"), save_file::SaveError);
  save_file::set_seam(nullptr);
  EXPECT_EQ(read(file), "[progress]\nversion = 1\n");
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().filename(), "progress.ini");
  }
}

}  // namespace
