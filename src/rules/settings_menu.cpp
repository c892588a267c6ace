// The settings scene's rules, free of drawing.
#include "settings_menu.hpp"

#include <algorithm>
#include <cctype>

#include "menu_focus.hpp"
#include "quoted.hpp"

namespace settings_menu {
namespace {

std::string on_off(bool on) { return on ? "on" : "off"; }

}  // namespace

Row row(int index) {
  if (index == 0) return {Kind::MusicVolume};
  if (index == 1) return {Kind::EffectsVolume};
  if (index == 2) return {Kind::Mute};
  if (index == 3) return {Kind::Fullscreen};
  if (index >= first_key_row && index < defaults_row) {
    return {Kind::Key, static_cast<settings::Action>(index - first_key_row)};
  }
  return {index == defaults_row ? Kind::Defaults : Kind::Back};
}

std::string label(int index) {
  const Row r = row(index);
  switch (r.kind) {
    case Kind::MusicVolume:
      return "Music volume";
    case Kind::EffectsVolume:
      return "Effects volume";
    case Kind::Mute:
      return "Mute";
    case Kind::Fullscreen:
      return "Full screen";
    case Kind::Key:
      return settings::info(r.action).label;
    case Kind::Defaults:
      return "Defaults";
    case Kind::Back:
      return "Back";
  }
  return "";
}

std::string value(const settings::Settings& s, int index) {
  const Row r = row(index);
  switch (r.kind) {
    case Kind::MusicVolume:
      return std::to_string(s.music_volume) + " %";
    case Kind::EffectsVolume:
      return std::to_string(s.effects_volume) + " %";
    case Kind::Mute:
      return on_off(s.mute);
    case Kind::Fullscreen:
      return on_off(s.fullscreen);
    case Kind::Key:
      return s.keys_of(r.action).empty() ? "none" : settings::join(s.keys_of(r.action));
    default:
      return "";
  }
}

void Menu::enter(const settings::Settings& in_force) {
  settings_ = in_force;
  focus_ = 0;
  waiting_.reset();
  word_.clear();
}

Outcome Menu::press(Keycode key, std::string_view name, bool from_pad) {
  if (key == 0) return {};
  if (waiting_) {
    if (from_pad) {
      // A controller has no key to give; its press calls the wait off.
      waiting_.reset();
      word_ = "Nothing changed";
      return {};
    }
    return bind(name);
  }
  const Kind kind = row(focus_).kind;
  if (key == keys::backspace) return {false, false, true};
  if (key == keys::enter || key == keys::keypad_enter || key == keys::space) return take(focus_);
  if ((key == keys::left || key == keys::right) &&
      (kind == Kind::MusicVolume || kind == Kind::EffectsVolume)) {
    const int now = kind == Kind::MusicVolume ? settings_.music_volume : settings_.effects_volume;
    return set_volume(focus_, now + (key == keys::left ? -volume_step : volume_step));
  }
  if (key == keys::up || key == keys::down) focus_ = menu_focus::moved(focus_, key, 1, row_count);
  return {};
}

void Menu::point(int index) {
  if (!waiting_ && index >= 0 && index < row_count) focus_ = index;
}

Outcome Menu::click(int index, std::optional<int> volume) {
  if (waiting_) {
    waiting_.reset();
    word_ = "Nothing changed";
    return {};
  }
  if (index < 0 || index >= row_count) return {};
  focus_ = index;
  if (volume) return set_volume(index, *volume);
  return take(index);
}

Outcome Menu::take(int index) {
  const Row r = row(index);
  Outcome out;
  switch (r.kind) {
    case Kind::MusicVolume:
    case Kind::EffectsVolume:
      break;
    case Kind::Mute:
      settings_.mute = !settings_.mute;
      out.changed = true;
      break;
    case Kind::Fullscreen:
      settings_.fullscreen = !settings_.fullscreen;
      out.changed = true;
      break;
    case Kind::Key:
      waiting_ = r.action;
      word_ = "Press the new key for " + label(index) + " (a click or a pad button: no change)";
      break;
    case Kind::Defaults:
      out.changed = settings_.keys != settings::Settings().keys;
      settings_.keys = settings::Settings().keys;
      word_ = "Every key is back as it was";
      break;
    case Kind::Back:
      out.back = true;
      break;
  }
  return out;
}

Outcome Menu::set_volume(int index, int volume) {
  const Kind kind = row(index).kind;
  if (kind != Kind::MusicVolume && kind != Kind::EffectsVolume) return take(index);
  int& v = kind == Kind::MusicVolume ? settings_.music_volume : settings_.effects_volume;
  const int stepped = std::clamp((volume + volume_step / 2) / volume_step * volume_step, 0, 100);
  Outcome out;
  out.changed = stepped != v;
  v = stepped;
  // Heard even at the end of the slider, so the player knows where it stands.
  out.effects_sound = kind == Kind::EffectsVolume;
  return out;
}

Outcome Menu::bind(std::string_view name) {
  const settings::Action action = *waiting_;
  waiting_.reset();
  const std::string what = label(first_key_row + static_cast<int>(action));
  if (name.empty()) {
    word_ = "That key has no name to keep; nothing changed";
    return {};
  }
  const std::string key(name);
  if (settings::never_bound(key)) {
    word_ = "TAB, ESC and F11 stay as they are; nothing changed";
    return {};
  }
  const settings::Rebind r = settings::rebind(settings_, action, key);
  if (!r.bound) {
    word_ = quoted_content(key) + " is taken by " +
            (r.taken_by ? label(first_key_row + static_cast<int>(*r.taken_by)) : r.kept_for) +
            "; nothing changed";
    return {};
  }
  word_ = what + " is now " + quoted_content(key);
  return {true, false, false};
}

Cap cap(std::string_view key_name) {
  if (key_name == "Left") return {"", 'l'};
  if (key_name == "Right") return {"", 'r'};
  if (key_name == "Up") return {"", 'u'};
  if (key_name == "Down") return {"", 'd'};
  Cap out;
  for (const char c : key_name) {
    out.text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace settings_menu
