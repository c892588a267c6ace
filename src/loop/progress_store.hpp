// The progress file on the disk: where it lives, reading it with every kind
// of damage survived, and saving it through the one writer.
#pragma once

#include <filesystem>
#include <ostream>

#include "progress.hpp"

namespace progress_store {

// $XDG_DATA_HOME/tumbo, else ~/.local/share/tumbo; empty when neither is known.
std::filesystem::path default_dir();

class Store {
 public:
  // `dir` empty: nothing is read or written. Messages go to `err`.
  Store(std::filesystem::path dir, std::ostream& err) : dir_(std::move(dir)), err_(&err) {}

  // A missing file is a fresh start. One that cannot be read, is damaged, too
  // large or of a newer version is a fresh start with one line naming it, and
  // is moved aside as progress.bad so that no save overwrites it.
  progress::Progress load();
  // A save that fails says so once; the game plays on.
  void save(const progress::Progress& p);

  std::filesystem::path file() const { return dir_ / progress::file_name; }

 private:
  std::filesystem::path dir_;
  std::ostream* err_;
  bool failure_said_ = false;
};

}  // namespace progress_store
