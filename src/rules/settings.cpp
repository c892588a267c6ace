// The settings file's text: read leniently, written back with what it held.
#include "settings.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <list>
#include <map>
#include <system_error>

#include "ini.hpp"
#include "quoted.hpp"

namespace settings {
namespace {

constexpr const char* kVersionSection = "settings";
constexpr const char* kSoundSection = "sound";
constexpr const char* kDisplaySection = "display";
constexpr std::string_view kSeparator = " or ";

constexpr std::array<ActionInfo, action_count> kActions{{
    {Action::GameLeft, "game keys", "left", "A or Left", keys::a, true, false, true,
     "Game: run left"},
    {Action::GameRight, "game keys", "right", "D or Right", keys::d, true, false, true,
     "Game: run right"},
    {Action::GameJump, "game keys", "jump", "W or Up or Space", keys::w, true, false, true,
     "Game: jump"},
    {Action::GameRestart, "game keys", "restart", "R", keys::r, true, false, false,
     "Game: restart level"},
    {Action::DevUp, "developer keys", "up", "W", keys::w, false, true, false, "Developer: up"},
    {Action::DevLeft, "developer keys", "left", "A", keys::a, false, true, false,
     "Developer: left"},
    {Action::DevDown, "developer keys", "down", "S", keys::s, false, true, false,
     "Developer: down"},
    {Action::DevRight, "developer keys", "right", "D", keys::d, false, true, false,
     "Developer: right"},
    {Action::DevEvaluate, "developer keys", "evaluate", "E", keys::e, false, true, false,
     "Developer: evaluate"},
    {Action::DevUndo, "developer keys", "undo", "Z or Backspace", keys::z, false, true, false,
     "Developer: undo"},
    {Action::DevRestore, "developer keys", "restore", "R", keys::r, false, true, false,
     "Developer: last TAB's board"},
    {Action::DevRedo, "developer keys", "redo", "Y", keys::y, false, true, false,
     "Developer: redo"},
    {Action::Pause, "both modes", "pause", "P", keys::p, true, true, false, "Pause (both modes)"},
}};

// Keys a mode keeps for itself, as TAB is everyone's: never bound to an action there.
struct KeptKey {
  bool in_dev;  // else the game's
  std::string_view name;
  const char* kept_for;
};
constexpr std::array<KeptKey, 7> kKeptKeys{{
    {true, "Up", "selecting in developer mode"},
    {true, "Down", "selecting in developer mode"},
    {true, "Left", "selecting in developer mode"},
    {true, "Right", "selecting in developer mode"},
    {true, "Space", "selecting in developer mode"},
    {true, "H", "hints in developer mode"},
    {false, "G", "the ghost in the game"},
}};

constexpr const char* kFreshText =
    "; Tumbo's settings. Edit them by hand while the game is not running if you\n"
    "; like: comments and keys the game does not know are kept.\n"
    "; Volumes are percent of the game's own, 0 to 100 in steps of 10.\n"
    "; Keys are SDL's scancode names: a key's place, named as on a US layout,\n"
    "; so a key keeps its place on any layout; give several with \" or \"\n"
    "; between them. TAB, ESC and F11 are never bound.\n"
    "[settings]\n"
    "version = 1\n";

bool same_scene(const ActionInfo& a, const ActionInfo& b) {
  return (a.in_game && b.in_game) || (a.in_dev && b.in_dev);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Which action of `action`'s scenes, before it in the table, holds `name`;
// the keys a scene keeps for itself (developer mode's select keys and H, the
// game's G) are held by none, and say what for.
struct Holder {
  bool held = false;
  std::optional<Action> by;
  std::string kept_for;
};
Holder holder(const Settings& s, Action action, const std::string& name, bool earlier_only) {
  const ActionInfo& mine = info(action);
  for (const KeptKey& k : kKeptKeys) {
    if ((k.in_dev ? mine.in_dev : mine.in_game) && name == k.name) {
      return {true, std::nullopt, k.kept_for};
    }
  }
  for (const ActionInfo& other : kActions) {
    if (other.action == action) {
      if (earlier_only) break;
      continue;
    }
    if (!same_scene(mine, other)) continue;
    const KeyList& held = s.keys_of(other.action);
    if (std::find(held.begin(), held.end(), name) != held.end()) return {true, other.action, {}};
  }
  return {};
}

std::string label(const ActionInfo& a) { return std::string("[") + a.section + "] " + a.key; }

std::string holder_text(const Holder& h) {
  return h.by ? "bound already to " + label(info(*h.by)) : "kept for " + h.kept_for;
}

// Lines that SimpleIni would drop without a word.
void report_stray_lines(std::string_view text, const std::string& source,
                        std::vector<std::string>& problems) {
  int line_number = 0;
  int first = 0;
  int count = 0;
  std::string first_text;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    const std::string line = trimmed(raw);
    const bool fine = line.empty() || line[0] == ';' || line[0] == '#' ||
                      (line[0] == '[' && line.back() == ']') ||
                      (line.find('=') != std::string::npos && line.find('\0') == std::string::npos);
    if (fine) continue;
    if (count++ == 0) {
      first = line_number;
      first_text = std::string(raw);
    }
  }
  if (count == 0) return;
  std::string out = source + " line " + std::to_string(first) + " " + quoted_content(first_text) +
                    " is not \"key = value\"";
  if (count > 1) out += " (nor are " + std::to_string(count - 1) + " more)";
  problems.push_back(out + "; left out");
}

std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> yes_no(const std::string& text) {
  const std::string t = lower(text);
  if (t == "true" || t == "yes" || t == "on" || t == "1") return true;
  if (t == "false" || t == "no" || t == "off" || t == "0") return false;
  return std::nullopt;
}

}  // namespace

const std::array<ActionInfo, action_count>& actions() { return kActions; }
const ActionInfo& info(Action action) { return kActions[static_cast<std::size_t>(action)]; }

std::string token(Action action) {
  const ActionInfo& a = info(action);
  const std::string_view section(a.section);
  return std::string(section.substr(0, section.find(' '))) + "." + a.key;
}

std::optional<Action> action_of_token(std::string_view word) {
  for (const ActionInfo& a : kActions) {
    if (token(a.action) == word) return a.action;
  }
  return std::nullopt;
}

std::string join(const KeyList& keys) {
  std::string out;
  for (const std::string& k : keys) {
    if (!out.empty()) out += kSeparator;
    out += k;
  }
  return out;
}

KeyList split(std::string_view text) {
  KeyList out;
  while (true) {
    const std::size_t at = text.find(kSeparator);
    const std::string item = trimmed(text.substr(0, at));
    if (!item.empty()) out.push_back(item);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + kSeparator.size());
  }
  return out;
}

bool never_bound(std::string_view name) {
  return name == "Tab" || name == "Escape" || name == "F11";
}

Settings::Settings() {
  for (const ActionInfo& a : kActions) keys_of(a.action) = split(a.defaults);
}

double Settings::music_scale() const { return mute ? 0.0 : music_volume / 100.0; }
double Settings::effects_scale() const { return mute ? 0.0 : effects_volume / 100.0; }

Parsed parse(std::string_view text, const std::string& source, const KeyName& key_name) {
  Parsed out;
  Settings& s = out.settings;
  s.text = std::string(text);
  std::vector<std::string>& problems = out.problems;
  report_stray_lines(text, source, problems);

  CSimpleIniA ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (ini.LoadData(text.data(), text.size()) < 0) {
    problems.push_back(source + " cannot be read as settings; using the defaults");
    s.text.clear();
    return out;
  }
  // The section is quoted like the rest, but shown inside its brackets.
  const auto where = [&](const std::string& section, const std::string& key) {
    const std::string sec = quoted_content(section);
    return source + " [" + sec.substr(1, sec.size() - 2) + "] " + quoted_content(key) + ": ";
  };

  std::map<Action, std::string> key_texts;
  std::list<CSimpleIniA::Entry> sections;
  ini.GetAllSections(sections);
  sections.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& section_entry : sections) {
    const std::string section = section_entry.pItem;
    std::list<CSimpleIniA::Entry> entries;
    ini.GetAllKeys(section_entry.pItem, entries);
    entries.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& key_entry : entries) {
      const std::string key = key_entry.pItem;
      const std::string value = ini.GetValue(section_entry.pItem, key_entry.pItem, "");
      const std::string at = where(section, key);
      if (section == kVersionSection && key == "version") {
        const std::optional<int> v = whole_number(value);
        if (!v || *v < 1) {
          problems.push_back(at + quoted_content(value) + " is no version; reading it as version " +
                             std::to_string(file_version));
        } else if (*v > file_version) {
          problems.push_back(at + "version " + std::to_string(*v) +
                             " is newer than this game's; reading what it knows");
        }
      } else if (section == kSoundSection && (key == "music_volume" || key == "effects_volume")) {
        int& volume = key == "music_volume" ? s.music_volume : s.effects_volume;
        const std::optional<int> v = whole_number(value);
        if (!v) {
          problems.push_back(at + quoted_content(value) + " is not a volume from 0 to 100; using " +
                             std::to_string(volume));
          continue;
        }
        const int stepped = (std::clamp(*v, 0, 100) + 5) / 10 * 10;
        if (stepped != *v) {
          problems.push_back(at + std::to_string(*v) +
                             " is not a volume from 0 to 100 in steps of 10; using " +
                             std::to_string(stepped));
        }
        volume = stepped;
      } else if ((section == kSoundSection && key == "mute") ||
                 (section == kDisplaySection && key == "fullscreen")) {
        bool& flag = key == "mute" ? s.mute : s.fullscreen;
        if (const std::optional<bool> b = yes_no(value)) {
          flag = *b;
        } else {
          problems.push_back(at + quoted_content(value) + " is neither true nor false; using " +
                             (flag ? "true" : "false"));
        }
      } else {
        const auto known = std::find_if(kActions.begin(), kActions.end(), [&](const ActionInfo& a) {
          return section == a.section && key == a.key;
        });
        if (known == kActions.end()) {
          problems.push_back(at + "not a setting of this game; kept as it is");
        } else {
          key_texts[known->action] = value;
        }
      }
    }
  }

  // In the table's order, so of two actions that name one key, the first keeps it.
  for (const ActionInfo& a : kActions) {
    // Not in the file: the defaults, but still never a key an earlier action holds.
    const auto given = key_texts.find(a.action);
    const std::string text = given == key_texts.end() ? a.defaults : given->second;
    KeyList kept;
    std::string first_problem;
    const auto refuse = [&](const std::string& why) {
      if (first_problem.empty()) first_problem = why;
    };
    for (const std::string& name : split(text)) {
      const std::optional<std::string> known = key_name(name);
      if (!known) {
        refuse(quoted_content(name) + " is not a key name SDL knows");
      } else if (never_bound(*known)) {
        refuse(quoted_content(*known) + " is never bound");
      } else if (const Holder h = holder(s, a.action, *known, true); h.held) {
        refuse(quoted_content(*known) + " is " + holder_text(h));
      } else if (std::find(kept.begin(), kept.end(), *known) == kept.end()) {
        kept.push_back(*known);
      }
    }
    if (kept.empty()) {
      for (const std::string& name : split(a.defaults)) {
        if (!holder(s, a.action, name, true).held) kept.push_back(name);
      }
      if (first_problem.empty()) first_problem = "no key given";
      first_problem += "; using " + (kept.empty() ? std::string("none") : join(kept));
    } else if (!first_problem.empty()) {
      first_problem += "; left out";
    }
    s.keys_of(a.action) = kept;
    if (!first_problem.empty()) problems.push_back(where(a.section, a.key) + first_problem);
  }
  // A file of a thousand strange keys is told in a few lines, not a thousand.
  if (problems.size() > max_problem_lines) {
    const std::size_t more = problems.size() - (max_problem_lines - 1);
    problems.resize(max_problem_lines - 1);
    problems.push_back(source + ": " + std::to_string(more) + " more problems like these");
  }
  return out;
}

std::string format(const Settings& s) {
  CSimpleIniA ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
  if (s.text.empty() || ini.LoadData(s.text.data(), s.text.size()) < 0) {
    ini.Reset();
    ini.LoadData(kFreshText);
  }
  ini.SetValue(kVersionSection, "version", std::to_string(file_version).c_str());
  ini.SetValue(kSoundSection, "music_volume", std::to_string(s.music_volume).c_str());
  ini.SetValue(kSoundSection, "effects_volume", std::to_string(s.effects_volume).c_str());
  ini.SetValue(kSoundSection, "mute", s.mute ? "true" : "false");
  ini.SetValue(kDisplaySection, "fullscreen", s.fullscreen ? "true" : "false");
  for (const ActionInfo& a : kActions) {
    ini.SetValue(a.section, a.key, join(s.keys_of(a.action)).c_str());
  }
  std::string out;
  ini.Save(out);
  return out;
}

Rebind rebind(Settings& s, Action action, const std::string& name) {
  if (never_bound(name)) return {};
  const Holder h = holder(s, action, name, false);
  if (h.held) return {false, h.by, h.kept_for};
  s.keys_of(action) = {name};
  return {true, std::nullopt, {}};
}

Settings merged(const Settings& base, const Settings& mine, const Settings& disk) {
  Settings out = disk;
  const auto take = [](auto& to, const auto& b, const auto& m) {
    if (m != b) to = m;
  };
  take(out.music_volume, base.music_volume, mine.music_volume);
  take(out.effects_volume, base.effects_volume, mine.effects_volume);
  take(out.mute, base.mute, mine.mute);
  take(out.fullscreen, base.fullscreen, mine.fullscreen);
  for (std::size_t a = 0; a < action_count; ++a) take(out.keys[a], base.keys[a], mine.keys[a]);
  // A key bound by hand that the game has since given to another action of
  // the same scene goes back to what the game holds: the game's keys are whole.
  for (const ActionInfo& a : kActions) {
    for (const std::string& name : out.keys_of(a.action)) {
      if (holder(out, a.action, name, false).by) {
        out.keys = mine.keys;
        return out;
      }
    }
  }
  return out;
}

Bindings bindings(const Settings& s, const std::function<int(const std::string&)>& scancode_of) {
  Bindings out;
  for (const ActionInfo& a : kActions) {
    for (const std::string& name : s.keys_of(a.action)) {
      out.scancodes[static_cast<std::size_t>(a.action)].push_back(scancode_of(name));
    }
  }
  return out;
}

Keycode scene_key(const Bindings& b, Scene scene, int scancode, Keycode key) {
  if (scene == Scene::PAUSE) {
    // The key that paused resumes; BACKSPACE and the pad's Start do so too.
    const std::vector<int>& codes = b.of(Action::Pause);
    if (scancode != 0 && std::find(codes.begin(), codes.end(), scancode) != codes.end()) {
      return info(Action::Pause).code;
    }
    return key == info(Action::Pause).code ? keys::unbound : key;
  }
  if (scene != Scene::GAME && scene != Scene::DEV) return key;
  const bool dev = scene == Scene::DEV;
  bool read_by_table = dev && key == keys::backspace;  // undo's second key
  for (const ActionInfo& a : kActions) {
    if (!(dev ? a.in_dev : a.in_game) || a.held) continue;
    const std::vector<int>& codes = b.of(a.action);
    if (scancode != 0 && std::find(codes.begin(), codes.end(), scancode) != codes.end()) {
      return a.code;
    }
    read_by_table = read_by_table || key == a.code;
  }
  return read_by_table ? keys::unbound : key;
}

std::filesystem::path config_dir(const std::filesystem::path& given, const Env& env) {
  if (!given.empty()) return given;
  const auto set = [&](const char* name) -> std::string {
    const char* v = env(name);
    return v == nullptr ? std::string() : std::string(v);
  };
  if (const std::string own = set("TUMBO_CONFIG_HOME"); !own.empty()) return own;
  // A relative XDG folder is to be ignored, as the base directory rules say.
  if (const std::string xdg = set("XDG_CONFIG_HOME"); !xdg.empty() && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "tumbo";
  }
  if (const std::string home = set("HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".config" / "tumbo";
  }
  return {};
}

std::filesystem::path data_dir(const Env& env) {
  const char* xdg = env("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "tumbo";
  const char* home = env("HOME");
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "tumbo";
  }
  return {};
}

}  // namespace settings
