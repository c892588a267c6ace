// The settings scene's rules: which row has the focus, what a key or a click
// does there, the volume steps and the wait for a new key. No SDL: the scene
// hands keys in by their code and their scancode name, and draws the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings.hpp"
#include "types.hpp"

namespace settings_menu {

enum class Kind { MusicVolume, EffectsVolume, Mute, Fullscreen, Key, Defaults, Back };

// Sound and display first, then a row for each bindable action in the
// settings' own order, then Defaults and Back.
constexpr int key_rows = static_cast<int>(settings::action_count);
constexpr int first_key_row = 4;
constexpr int defaults_row = first_key_row + key_rows;
constexpr int back_row = defaults_row + 1;
constexpr int row_count = back_row + 1;

struct Row {
  Kind kind;
  settings::Action action = settings::Action::GameLeft;  // for a Key row
};
Row row(int index);
std::string label(int index);
// The row's value as shown: "70 %", "on", the bound keys, or empty.
std::string value(const settings::Settings& s, int index);

constexpr int volume_step = 10;

// What an input did, for the scene to act on.
struct Outcome {
  bool changed = false;        // the settings differ: apply and save them
  bool effects_sound = false;  // the effects volume moved: play a sound at it
  bool back = false;           // leave the scene
};

class Menu {
 public:
  // On every entry: the settings in force, the focus on the first row.
  void enter(const settings::Settings& in_force);
  // Each frame, before any input: what is in force now (F11 may have changed
  // it); copied only when it did, so a frame makes no copy of the file's text.
  void sync(const settings::Settings& in_force) {
    if (!(settings_ == in_force)) settings_ = in_force;
  }

  // A key-down. `name` is SDL's name of the key's place on the keyboard
  // (empty when it has none); `from_pad` marks a controller's press, which
  // steers but is never bound. Up and down move the focus, left and right
  // step a volume, Enter or SPACE takes the row, BACKSPACE leaves; while a
  // row waits for its new key, the next key is that key.
  Outcome press(Keycode key, std::string_view name, bool from_pad);
  // The pointer rests on a row (-1: on none).
  void point(int index);
  // A click on a row; `volume` the volume its place on a slider gives.
  Outcome click(int index, std::optional<int> volume = std::nullopt);

  int focus() const { return focus_; }
  std::optional<settings::Action> waiting() const { return waiting_; }
  // What the last key choice did, or how to make one; empty when nothing is to be said.
  const std::string& word() const { return word_; }
  const settings::Settings& settings() const { return settings_; }

 private:
  Outcome take(int index);
  Outcome set_volume(int index, int volume);
  Outcome bind(std::string_view name);

  settings::Settings settings_;
  int focus_ = 0;
  std::optional<settings::Action> waiting_;
  std::string word_;
};

// How a key's name is written on a key cap: upper case, and the four arrows
// by name, for the cap to draw as arrows.
struct Cap {
  std::string text;
  std::optional<char> arrow;  // 'l', 'r', 'u' or 'd'
};
Cap cap(std::string_view key_name);

}  // namespace settings_menu
