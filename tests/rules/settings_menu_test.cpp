// The settings scene's rules: the focus, the volume steps, the wait for a new
// key and what it refuses, each case a few inputs from a fresh entry.
#include "settings_menu.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using settings::Action;
using settings_menu::Menu;
using settings_menu::Outcome;

// One input: a key with its SDL name, a controller's press, or a click.
struct Input {
  Keycode key = 0;
  std::string name;
  bool pad = false;
  int click_row = -2;  // -2: not a click
  std::optional<int> volume;
};
Input key(Keycode k, std::string name = "") {
  return {k, std::move(name), false, -2, std::nullopt};
}
Input pad(Keycode k) { return {k, "", true, -2, std::nullopt}; }
Input click(int row, std::optional<int> volume = std::nullopt) {
  return {0, "", false, row, volume};
}

constexpr int music = 0;
constexpr int effects = 1;
constexpr int mute = 2;
constexpr int jump_row = settings_menu::first_key_row + static_cast<int>(Action::GameJump);
constexpr int dev_up_row = settings_menu::first_key_row + static_cast<int>(Action::DevUp);

struct Case {
  Case(const char* n, std::vector<Input> in, std::function<bool(const Menu&)> h, Outcome l = {})
      : name(n), inputs(std::move(in)), holds(std::move(h)), last(l) {}
  const char* name;
  std::vector<Input> inputs;
  std::function<bool(const Menu&)> holds;
  Outcome last;  // what the last input gave
};

TEST(SettingsMenu, EachInputDoesWhatTheRowSays) {
  const std::vector<Case> cases = {
      {"down and up move the focus, clamped at both ends",
       {key(keys::up), key(keys::down), key(keys::down), key(keys::up)},
       [](const Menu& m) { return m.focus() == 1; }},
      {"left steps the music down by ten",
       {key(keys::left), key(keys::left)},
       [](const Menu& m) { return m.settings().music_volume == 80; },
       {true, false, false}},
      {"right at 100 % changes nothing",
       {key(keys::right)},
       [](const Menu& m) { return m.settings().music_volume == 100; }},
      {"the effects volume plays its sound, even at its end",
       {key(keys::down), key(keys::right)},
       [](const Menu& m) { return m.settings().effects_volume == 100; },
       {false, true, false}},
      {"a click on the slider sets the nearest step",
       {click(effects, 34)},
       [](const Menu& m) { return m.settings().effects_volume == 30 && m.focus() == effects; },
       {true, true, false}},
      {"a click past the end is the end",
       {click(music, 100), click(music, 0)},
       [](const Menu& m) { return m.settings().music_volume == 0; },
       {true, false, false}},
      {"SPACE toggles mute",
       {key(keys::down), key(keys::down), key(keys::space)},
       [](const Menu& m) { return m.settings().mute; },
       {true, false, false}},
      {"left and right on a toggle do nothing",
       {click(mute), key(keys::left), key(keys::right)},
       [](const Menu& m) { return m.settings().mute && m.focus() == mute; }},
      {"Enter on a key row waits for the new key",
       {click(jump_row)},
       [](const Menu& m) { return m.waiting() == Action::GameJump; }},
      {"the next key is bound, and the wait ends",
       {click(jump_row), key('k', "K")},
       [](const Menu& m) {
         return !m.waiting() && m.settings().keys_of(Action::GameJump) == settings::KeyList{"K"} &&
                m.word().find("\"K\"") != std::string::npos;
       },
       {true, false, false}},
      {"while waiting, the arrows and Enter are keys, not moves",
       {click(jump_row), key(keys::down, "Down")},
       [](const Menu& m) {
         return m.focus() == jump_row &&
                m.settings().keys_of(Action::GameJump) == settings::KeyList{"Down"};
       },
       {true, false, false}},
      {"a key of another action of the same scene is refused, naming it",
       {click(jump_row), key('a', "A")},
       [](const Menu& m) {
         return m.settings().keys_of(Action::GameJump) ==
                    settings::Settings().keys_of(Action::GameJump) &&
                m.word() == "\"A\" is taken by Game: run left; nothing changed";
       }},
      {"the game's key is free for developer mode",
       {click(dev_up_row), key('k', "K"), click(jump_row), key('k', "K")},
       [](const Menu& m) {
         return m.settings().keys_of(Action::DevUp) == settings::KeyList{"K"} &&
                m.settings().keys_of(Action::GameJump) == settings::KeyList{"K"};
       },
       {true, false, false}},
      {"developer mode's select keys are refused there",
       {click(dev_up_row), key(keys::up, "Up")},
       [](const Menu& m) {
         return m.settings().keys_of(Action::DevUp) == settings::KeyList{"W"} &&
                m.word().find("selecting in developer mode") != std::string::npos;
       }},
      {"TAB and F11 are never bound",
       {click(jump_row), key(keys::tab, "Tab"), click(jump_row), key(keys::f11, "F11")},
       [](const Menu& m) {
         return !m.waiting() &&
                m.settings().keys_of(Action::GameJump) ==
                    settings::Settings().keys_of(Action::GameJump) &&
                m.word() == "TAB, ESC and F11 stay as they are; nothing changed";
       }},
      {"a key without a name is refused",
       {click(jump_row), key(0x40000123, "")},
       [](const Menu& m) { return !m.waiting() && m.word().find("no name") != std::string::npos; }},
      {"a controller's press calls the wait off",
       {click(jump_row), pad(keys::space)},
       [](const Menu& m) {
         return !m.waiting() && m.settings().keys_of(Action::GameJump) ==
                                    settings::Settings().keys_of(Action::GameJump);
       }},
      {"so does a click",
       {click(jump_row), click(music, 0)},
       [](const Menu& m) { return !m.waiting() && m.settings().music_volume == 100; }},
      {"the pointer does not move the focus off a row that waits",
       {click(jump_row)},
       [](const Menu& m) { return m.focus() == jump_row; }},
      {"Defaults puts every key back, and the volumes stay",
       {key(keys::left), click(jump_row), key('k', "K"), click(settings_menu::defaults_row)},
       [](const Menu& m) {
         return m.settings().keys == settings::Settings().keys && m.settings().music_volume == 90;
       },
       {true, false, false}},
      {"BACKSPACE leaves",
       {key(keys::backspace)},
       [](const Menu&) { return true; },
       {false, false, true}},
      {"so do the Back row and a controller's B",
       {click(settings_menu::back_row), pad(keys::backspace)},
       [](const Menu&) { return true; },
       {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu menu;
    menu.enter(settings::Settings());
    Outcome last;
    for (const Input& in : c.inputs) {
      last = in.click_row > -2 ? menu.click(in.click_row, in.volume)
                               : menu.press(in.key, in.name, in.pad);
    }
    EXPECT_TRUE(c.holds(menu)) << "focus " << menu.focus() << ", word " << menu.word();
    EXPECT_EQ(last.changed, c.last.changed);
    EXPECT_EQ(last.effects_sound, c.last.effects_sound);
    EXPECT_EQ(last.back, c.last.back);
  }
}

TEST(SettingsMenu, TheFocusWalksEveryRowInOrder) {
  Menu menu;
  menu.enter(settings::Settings());
  std::vector<settings_menu::Kind> kinds;
  for (int i = 0; i < settings_menu::row_count; ++i) {
    kinds.push_back(settings_menu::row(menu.focus()).kind);
    menu.press(keys::down, "Down", false);
  }
  EXPECT_EQ(menu.focus(), settings_menu::back_row);
  EXPECT_EQ(kinds.front(), settings_menu::Kind::MusicVolume);
  EXPECT_EQ(kinds[settings_menu::first_key_row], settings_menu::Kind::Key);
  EXPECT_EQ(kinds.back(), settings_menu::Kind::Back);
  // Every bindable action has its row, and none is offered twice.
  for (std::size_t a = 0; a < settings::action_count; ++a) {
    EXPECT_EQ(settings_menu::row(settings_menu::first_key_row + static_cast<int>(a)).action,
              static_cast<Action>(a));
  }
}

TEST(SettingsMenu, KeyCapsSayTheKeyInCapitalsAndTheArrowsAsArrows) {
  EXPECT_EQ(settings_menu::cap("Space").text, "SPACE");
  EXPECT_EQ(settings_menu::cap("Right Shift").text, "RIGHT SHIFT");
  EXPECT_EQ(settings_menu::cap("Left").arrow, 'l');
  EXPECT_EQ(settings_menu::cap("Down").arrow, 'd');
  EXPECT_FALSE(settings_menu::cap("K").arrow);
}

}  // namespace
