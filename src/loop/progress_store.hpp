// The progress file on the disk: where it lives, reading it with every kind
// of damage survived, and saving it through the one writer.
#pragma once

#include <filesystem>
#include <optional>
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
  // Saves `p` with whatever the file on the disk holds that `p` lacks (saved
  // by another copy of the game or written in by hand): finished levels and
  // better figures are added, never taken away; Continue stays `p`'s. A file
  // damaged meanwhile is kept aside with one line, as load() does. Returns
  // what was saved. A save that fails says so once; the game plays on.
  progress::Progress save(const progress::Progress& p);

  std::filesystem::path file() const { return dir_ / progress::file_name; }

 private:
  // The file as it stands; nothing when it is missing or damaged (then kept
  // aside, with one line ending in `instead`).
  std::optional<progress::Progress> read(const char* instead);

  std::filesystem::path dir_;
  std::ostream* err_;
  bool failure_said_ = false;
  bool bad_left_said_ = false;  // a bad file that could not be set aside, told once
};

}  // namespace progress_store
