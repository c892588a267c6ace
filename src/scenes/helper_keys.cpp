// The help slides' keys as the player has bound them. The pictures show the
// default keys; where an action shown has other keys, that spot of the
// picture is painted over with the slide's ground and the bound keys drawn
// there as key caps like the picture's own.
#include <algorithm>
#include <cctype>

#include "helper.hpp"
#include "settings_menu.hpp"

namespace helper {
namespace {

using settings::Action;

// The pictures' palette.
constexpr SDL_Color ink{20, 18, 32, 255};
constexpr SDL_Color night{44, 47, 63, 255};
constexpr SDL_Color steel{128, 138, 168, 255};
constexpr SDL_Color silver{188, 196, 214, 255};
constexpr SDL_Color white{246, 246, 238, 255};

constexpr int picture_w = 1600;
constexpr int picture_h = 900;
constexpr int cap_h = 64;

// Cap labels from large to small: the first size at which a row fits.
constexpr int label_sizes[] = {26, 20, 15};
std::array<media::Font, 3> label_fonts;
media::Font or_font;     // the "or" between keys, and the slides' running text
media::Font small_text;  // running text that would not fit at the slide's size

using media::fill;

// An arrow pointing `dir` ('l', 'r', 'u', 'd') about (cx, cy), as the picture draws it.
void arrow(SDL_Surface* s, int cx, int cy, char dir) {
  const bool across = dir == 'l' || dir == 'r';
  const int sign = dir == 'l' || dir == 'u' ? 1 : -1;
  const auto put = [&](int along, int side, int len_along, int len_side) {
    // `along` runs from the tip (at -14) to the tail; `side` across the arrow.
    const int a0 = sign > 0 ? along : -along - len_along + 1;
    if (across) {
      fill(s, {cx + a0, cy + side, len_along, len_side}, ink);
    } else {
      fill(s, {cx + side, cy + a0, len_side, len_along}, ink);
    }
  };
  for (int d = 0; d <= 16; ++d) {
    const int half = 14 * d / 16;
    put(-14 + d, -half, 1, 2 * half + 1);
  }
  put(2, -6, 13, 13);
}

struct Cap {
  settings_menu::Cap label;
  int w = 64;
};

int cap_width(const settings_menu::Cap& c, TTF_Font* font) {
  if (c.arrow || c.text.size() <= 1) return 64;
  return (media::text_width(font, c.text) + 40 + 3) / 4 * 4;
}

// One key cap at (x, y); the x just right of it.
int draw_cap(SDL_Surface* s, int x, int y, const Cap& c, TTF_Font* font) {
  const int w = c.w;
  fill(s, {x + 4, y, w - 8, cap_h}, ink);
  fill(s, {x, y + 4, w, cap_h - 8}, ink);
  fill(s, {x + 4, y + 4, w - 8, cap_h - 8}, steel);
  fill(s, {x + 4, y + 4, w - 12, cap_h - 16}, silver);
  fill(s, {x + 8, y + 8, w - 16, cap_h - 20}, white);
  const int cx = x + w / 2 - 2;
  const int cy = y + 26;
  if (c.label.arrow) {
    arrow(s, cx, cy, *c.label.arrow);
  } else {
    media::Surface t = media::render_text(font, c.label.text, ink);
    media::blit(t.get(), s, cx - t->w / 2, cy - t->h / 2);
  }
  return x + w + 12;
}

// The keys of `actions` side by side, one of each action to a group, "or"
// between groups: A D or ← → for the walk, W or ↑ or SPACE for the jump.
void draw_keys(SDL_Surface* s, const SDL_Rect& area, const std::vector<Action>& actions,
               const KeyTable& keys) {
  std::size_t groups = 0;
  for (const Action a : actions)
    groups = std::max(groups, keys[static_cast<std::size_t>(a)].size());
  for (std::size_t f = 0; f < label_fonts.size(); ++f) {
    TTF_Font* font = label_fonts[f].get();
    std::vector<std::vector<Cap>> row;
    int width = 0;
    for (std::size_t g = 0; g < groups; ++g) {
      std::vector<Cap> group;
      for (const Action a : actions) {
        const settings::KeyList& list = keys[static_cast<std::size_t>(a)];
        if (g >= list.size()) continue;
        Cap c{settings_menu::cap(list[g])};
        c.w = cap_width(c.label, font);
        width += c.w + 12;
        group.push_back(c);
      }
      if (g > 0) width += 40;
      row.push_back(group);
    }
    if (width > area.w && f + 1 < label_fonts.size()) continue;
    int x = area.x;
    for (std::size_t g = 0; g < row.size(); ++g) {
      if (g > 0) {
        media::Surface t = media::render_text(or_font.get(), "or", silver);
        media::blit(t.get(), s, x + 2, area.y + 30 - t->h / 2);
        x += 40;
      }
      for (const Cap& c : row[g]) x = draw_cap(s, x, area.y, c, font);
    }
    return;
  }
}

std::string spoken(const settings::KeyList& keys) {
  if (keys.empty()) return "no key";
  std::string out;
  for (const char c : keys.front())
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void draw_prose(SDL_Surface* s, const SDL_Rect& area, const KeyTable& keys) {
  const std::string lines[] = {
      "In developer mode, " + spoken(keys[static_cast<std::size_t>(Action::DevUndo)]) + " brings",
      "back your board, " + spoken(keys[static_cast<std::size_t>(Action::DevRestore)]) + " the"};
  for (int i = 0; i < 2; ++i) {
    const std::string& line = lines[i];
    TTF_Font* font =
        media::text_width(or_font.get(), line) <= area.w ? or_font.get() : small_text.get();
    media::Surface t = media::render_text(font, line, white);
    media::blit(t.get(), s, area.x, area.y + 4 + i * 36);
  }
}

bool as_shipped(const KeySpot& spot, const KeyTable& keys) {
  const settings::Settings defaults;
  return std::all_of(spot.actions.begin(), spot.actions.end(), [&](Action a) {
    return keys[static_cast<std::size_t>(a)] == defaults.keys_of(a);
  });
}

}  // namespace

const std::vector<KeySpot>& key_spots() {
  static const std::vector<KeySpot> spots = {
      {0, {1196, 150, 400, cap_h}, {Action::GameLeft, Action::GameRight}, false},
      {0, {1196, 234, 400, cap_h}, {Action::GameJump}, false},
      {0, {1196, 402, 400, cap_h}, {Action::GameRestart}, false},
      {1,
       {80, 466, 530, cap_h},
       {Action::DevUp, Action::DevLeft, Action::DevDown, Action::DevRight},
       false},
      {1, {80, 606, 530, cap_h}, {Action::DevUndo}, false},
      {1, {620, 606, 680, cap_h}, {Action::DevRestore}, false},
      {3, {80, 140, 170, cap_h}, {Action::DevEvaluate}, false},
      {3, {1200, 614, 396, 72}, {Action::DevUndo, Action::DevRestore}, true},
  };
  return spots;
}

void load_key_fonts() {
  for (std::size_t i = 0; i < label_fonts.size(); ++i) {
    label_fonts[i] = media::open_font("Arial Black", label_sizes[i]);
  }
  or_font = media::open_font("Arial Black", 24);
  small_text = media::open_font("Arial Black", 18);
}

media::Picture with_keys(int slide, const media::Picture& picture, const KeyTable& keys, int width,
                         int height) {
  std::vector<const KeySpot*> changed;
  for (const KeySpot& spot : key_spots()) {
    if (spot.slide == slide && !as_shipped(spot, keys)) changed.push_back(&spot);
  }
  if (changed.empty()) return media::scale_to(picture, width, height);
  // Painted at the picture's own size, where the spots are measured.
  media::Surface s = media::copy(media::scale_to(picture, picture_w, picture_h).get());
  for (const KeySpot* spot : changed) {
    fill(s.get(), spot->area, night);
    if (spot->prose) {
      draw_prose(s.get(), spot->area, keys);
    } else {
      draw_keys(s.get(), spot->area, spot->actions, keys);
    }
  }
  const media::Picture painted(s.get(), media::Keep::fast);
  return media::scale_to(painted, width, height);
}

}  // namespace helper
