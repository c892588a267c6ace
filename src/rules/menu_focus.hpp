// The focus of the level select and the pause scene: which entry the keys,
// the pad and the pointer have chosen, and when a click counts. No SDL.
#pragma once

#include "types.hpp"

namespace menu_focus {

// The entry that an arrow key moves `focus` to, on `count` entries laid out
// `columns` to a row; any other key leaves it.
int moved(int focus, Keycode key, int columns, int count);

// A click that belongs to this screen: the left button goes down after it was
// seen up here, so a press still held from the screen before counts for nothing.
class Click {
 public:
  void enter() { *this = Click(); }
  // One frame's left button; true in the frame it goes down.
  bool update(bool left_held);

 private:
  bool up_seen_ = false;
  bool down_ = false;
};

}  // namespace menu_focus
