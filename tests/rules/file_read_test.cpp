// Reading files that are not what their names say: each is refused at once, named.
#include "file_read.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tumbo-read-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

TEST(FileRead, RefusesWhatIsNotARegularFileAtOnce) {
  TempDir dir;
  const fs::path& d = dir.path;
  write(d / "plain", "1234");
  ::mkfifo((d / "fifo").c_str(), 0600);
  fs::create_directory(d / "dir");
  fs::create_symlink(d / "nowhere", d / "dangling");
  fs::create_symlink(d / "loop_b", d / "loop_a");
  fs::create_symlink(d / "loop_a", d / "loop_b");
  fs::create_symlink(d / "plain", d / "link");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sock_path = (d / "sock").string();
  ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
  sock_path.copy(addr.sun_path, sock_path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    const char* name;
    const char* says;  // empty: read
  };
  const Case cases[] = {
      {"plain", ""},
      {"link", ""},
      {"fifo", "it is a pipe"},
      {"dir", "it is a directory"},
      {"sock", "it is a socket"},
      {"dangling", "No such file or directory"},
      {"loop_a", "Too many levels of symbolic links"},
      {"missing", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    if (*c.says == '\0') {
      EXPECT_EQ(file_read::read_regular_file(d / c.name, 100, "test file"), "1234");
      continue;
    }
    try {
      file_read::read_regular_file(d / c.name, 100, "test file");
      ADD_FAILURE() << "read";
    } catch (const file_read::FileError& e) {
      const std::string expected = "cannot read test file \"" + (d / c.name).string() + "\": ";
      EXPECT_EQ(std::string(e.what()), expected + c.says);
    }
    // Never a blocking open: a pipe with no writer would hang for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
  ::close(sock);
}

TEST(FileRead, BoundsTheSizeAndQuotesThePath) {
  TempDir dir;
  const fs::path odd = dir.path / "a\nb\x1b[31m";
  write(odd, std::string(101, 'x'));
  try {
    file_read::read_regular_file(odd, 100, "progress file");
    ADD_FAILURE() << "read";
  } catch (const file_read::FileError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
    EXPECT_NE(what.find("a\\x0ab\\x1b[31m\": it holds more than the 100 bytes allowed"),
              std::string::npos)
        << what;
  }
  write(odd, std::string(100, 'x'));
  EXPECT_EQ(file_read::read_regular_file(odd, 100, "progress file").size(), 100u);
}

}  // namespace
