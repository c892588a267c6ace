// Key names through SDL's table, the bound keys, and the settings file's reads and writes.
#include "controls.hpp"

#include <stdexcept>
#include <system_error>

#include "file_read.hpp"
#include "media.hpp"
#include "quoted.hpp"
#include "save_file.hpp"

namespace media {
namespace fs = std::filesystem;

namespace {

settings::Bindings& current() {
  static settings::Bindings held = settings::bindings(
      settings::Settings(), [](const std::string& name) { return scancode_of(name); });
  return held;
}

std::array<settings::KeyList, settings::action_count>& names() {
  static std::array<settings::KeyList, settings::action_count> held = settings::Settings().keys;
  return held;
}

}  // namespace

std::optional<std::string> key_name(std::string_view name) {
  const std::string text(name);
  if (text.empty()) return std::nullopt;
  const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return std::string(SDL_GetScancodeName(code));
}

SDL_Scancode scancode_of(const std::string& name) { return SDL_GetScancodeFromName(name.c_str()); }

void set_bindings(const settings::Settings& s) {
  current() = settings::bindings(s, [](const std::string& name) { return scancode_of(name); });
  names() = s.keys;
}

const settings::Bindings& bindings() { return current(); }

const std::array<settings::KeyList, settings::action_count>& bound_keys() { return names(); }

bool action_held(settings::Action action) {
  for (const int code : current().of(action)) {
    if (keyboard_held(static_cast<SDL_Scancode>(code))) return true;
  }
  return false;
}

SDL_Scancode first_key(settings::Action action) {
  const std::vector<int>& codes = current().of(action);
  return codes.empty() ? SDL_SCANCODE_UNKNOWN : static_cast<SDL_Scancode>(codes.front());
}

LoadedSettings load_settings(const fs::path& dir) {
  LoadedSettings out;
  if (dir.empty()) return out;
  const fs::path path = dir / settings::file_name;
  if (!file_read::present(path)) return out;
  std::string text;
  try {
    text = file_read::read_regular_file(path, settings::max_file_bytes, "settings file");
  } catch (const file_read::FileError& e) {
    out.parsed.problems.push_back(std::string(e.what()) +
                                  "; using the defaults and leaving the file as it is");
    out.writable = false;
    return out;
  }
  out.parsed = settings::parse(text, "settings file " + quoted_path(path.string()), key_name);
  return out;
}

std::optional<std::string> save_settings(const fs::path& dir, const settings::Settings& s) {
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot make " + quoted_path(dir.string()) + ": " + ec.message();
  try {
    save_file::write(dir / settings::file_name, settings::format(s));
  } catch (const std::runtime_error& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace media
