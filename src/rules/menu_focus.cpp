// Arrow keys over a grid of entries, and clicks that start on the screen.
#include "menu_focus.hpp"

#include <algorithm>

namespace menu_focus {

int moved(int focus, Keycode key, int columns, int count) {
  if (count <= 0) return 0;
  int to = focus;
  if (key == keys::left) to = focus - 1;
  if (key == keys::right) to = focus + 1;
  if (key == keys::up) to = focus - columns;
  if (key == keys::down) to = focus + columns;
  // Off the edge, the focus stays where it was.
  return to >= 0 && to < count ? to : std::clamp(focus, 0, count - 1);
}

bool Click::update(bool left_held) {
  if (!left_held) {
    up_seen_ = true;
    down_ = false;
    return false;
  }
  const bool fresh = up_seen_ && !down_;
  down_ = true;
  return fresh;
}

}  // namespace menu_focus
