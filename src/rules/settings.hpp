// The player's settings: volumes, full screen and key bindings, read from and
// written to the INI text of settings.ini. The file is meant to be edited by
// hand, so its comments and any key this version does not know are written
// back as they were, and a bad value costs only itself, never the file.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "types.hpp"

namespace settings {

constexpr int file_version = 1;
constexpr std::string_view file_name = "settings.ini";
constexpr std::size_t max_file_bytes = 64 * 1024;
// Beyond this many problems, the last line counts the rest.
constexpr std::size_t max_problem_lines = 8;

// What a player may bind to keys of their own. Game left, right and jump are
// held; the others act on the key-down.
enum class Action {
  GameLeft,
  GameRight,
  GameJump,
  GameRestart,
  DevUp,
  DevLeft,
  DevDown,
  DevRight,
  DevEvaluate,
  DevUndo,
  DevRestore,
  DevRedo,
  Pause,  // in the game and in developer mode alike
};
constexpr std::size_t action_count = static_cast<std::size_t>(Action::Pause) + 1;

struct ActionInfo {
  Action action;
  const char* section;  // in the file
  const char* key;
  const char* defaults;  // the key names, as the file writes them
  // The key the scene's table reads for it: a bound key-down is handed on as this.
  Keycode code;
  bool in_game;
  bool in_dev;
  bool held;          // read from the live keyboard rather than from key-downs
  const char* label;  // as the settings scene names it
};
const ActionInfo& info(Action action);
// An action's one-word name, as a run file writes it: "game.left", "developer.undo",
// "both.pause"; and the action such a word names.
std::string token(Action action);
std::optional<Action> action_of_token(std::string_view word);
const std::array<ActionInfo, action_count>& actions();

// Key names are SDL's scancode names, so a binding keeps its place on the
// keyboard whatever the layout. Several keys for one action are written with
// " or " between them, which no key's name holds.
using KeyList = std::vector<std::string>;
std::string join(const KeyList& keys);
KeyList split(std::string_view text);

// SDL's own spelling of a key name given in any case, or none for a name it
// does not know. The rules keep names as text; the platform knows the names.
using KeyName = std::function<std::optional<std::string>(std::string_view)>;

// The keys that stay as they are everywhere: never offered, never bound.
bool never_bound(std::string_view name);

struct Settings {
  int music_volume = 100;  // percent of the designed volumes, in steps of 10
  int effects_volume = 100;
  bool mute = false;
  bool fullscreen = false;
  std::array<KeyList, action_count> keys;  // each action's keys; the defaults when made
  // The file as read, so writing it back keeps its comments and unknown keys.
  std::string text;

  Settings();
  KeyList& keys_of(Action a) { return keys[static_cast<std::size_t>(a)]; }
  const KeyList& keys_of(Action a) const { return keys[static_cast<std::size_t>(a)]; }
  // What the designed volumes are multiplied by: exactly 1 at 100 %, 0 when muted.
  double music_scale() const;
  double effects_scale() const;
  bool operator==(const Settings&) const = default;
};

// What to save when the file may have been edited by hand since `base` was
// read or written: `disk`, the file as it is now, with each setting the game
// changed from `base` to `mine` taken from `mine`; the text is the disk's.
Settings merged(const Settings& base, const Settings& mine, const Settings& disk);

// The settings the text gives, with one line a problem: a bad value is
// clamped or replaced by its default, a bad key name or a key already bound
// in the same scene is left out, an unknown key is kept as it is. `source`
// names the file in every line, quoted. Nothing in the text stops a read.
struct Parsed {
  Settings settings;
  std::vector<std::string> problems;
};
Parsed parse(std::string_view text, const std::string& source, const KeyName& key_name);

// The text to write: the text read, with every setting's line written anew
// and the version set; what else it held stays.
std::string format(const Settings& settings);

// Binds `action` to the one key `name` (SDL's spelling), in place of its
// keys. Refused when the key is never bound or already bound to another
// action of the same scene (or one the scene keeps: developer mode's select
// keys and H, the game's G): `taken_by` then names that action, if it is one,
// and `kept_for` says what the scene keeps the key for.
struct Rebind {
  bool bound = false;
  std::optional<Action> taken_by;
  std::string kept_for;
};
Rebind rebind(Settings& settings, Action action, const std::string& name);

// Each action's keys as the platform's scancodes, for the scenes to read.
struct Bindings {
  std::array<std::vector<int>, action_count> scancodes;
  const std::vector<int>& of(Action a) const { return scancodes[static_cast<std::size_t>(a)]; }
};
// `scancode_of` gives the number of a name that `key_name` knows.
Bindings bindings(const Settings& settings,
                  const std::function<int(const std::string&)>& scancode_of);

// A key-down in `scene` as the key its table reads: a key bound to one of the
// scene's key-down actions becomes that action's key; a key that the table
// would read for an action bound elsewhere becomes keys::unbound; anything
// else is handed on as it came.
Keycode scene_key(const Bindings& bindings, Scene scene, int scancode, Keycode key);

// Where the settings file lives: `given` (--config-dir) first, then
// TUMBO_CONFIG_HOME, then $XDG_CONFIG_HOME/tumbo, then ~/.config/tumbo. Empty
// when none of them can be told. `env` reads a variable (null when unset).
using Env = std::function<const char*(const char*)>;
std::filesystem::path config_dir(const std::filesystem::path& given, const Env& env);
// The player's data folder: $XDG_DATA_HOME/tumbo, else ~/.local/share/tumbo.
std::filesystem::path data_dir(const Env& env);

}  // namespace settings
