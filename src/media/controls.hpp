// The player's settings on the platform: key names as SDL spells them, the
// bound keys as the scenes read them, and the settings file on disk.
#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings.hpp"

namespace media {

// SDL's own spelling of a scancode name given in any case; none for a name it
// does not know.
std::optional<std::string> key_name(std::string_view name);
SDL_Scancode scancode_of(const std::string& name);

// The bindings the scenes read; the defaults until set.
void set_bindings(const settings::Settings& settings);
const settings::Bindings& bindings();
// The same bindings by the keys' names, as the help draws them.
const std::array<settings::KeyList, settings::action_count>& bound_keys();
// Whether a key bound to `action` is held on the keyboard (or the test's input).
bool action_held(settings::Action action);
// The first key bound to a held action, for a test or a tool that holds it;
// SDL_SCANCODE_UNKNOWN when none is.
SDL_Scancode first_key(settings::Action action);

// The settings in `dir`'s settings.ini, with a line for each problem. No dir or
// no file: the defaults. A file that cannot be read gives the defaults too, and
// `writable` false, so a hand-made file that only looks broken is never
// written over.
struct LoadedSettings {
  settings::Parsed parsed;
  bool writable = true;
};
LoadedSettings load_settings(const std::filesystem::path& dir);

// Writes the settings to `dir`'s settings.ini, making the folder; the one
// line that says why it could not, else nothing.
std::optional<std::string> save_settings(const std::filesystem::path& dir,
                                         const settings::Settings& settings);

}  // namespace media
