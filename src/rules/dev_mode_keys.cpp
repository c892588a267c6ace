// The developer scene's key table: which key moves, selects or evaluates.
#include "dev_mode_keys.hpp"

namespace dev_mode {

Keycode key_from_letter(char letter) {
  switch (letter) {
    case 'W':
      return keys::w;
    case 'A':
      return keys::a;
    case 'S':
      return keys::s;
    case 'D':
      return keys::d;
    case '^':
      return keys::up;
    case 'v':
      return keys::down;
    case '<':
      return keys::left;
    case '>':
      return keys::right;
    case '_':
      return keys::space;
    case 'E':
      return keys::e;
    case 'T':
      return keys::tab;
    case 'Z':
      return keys::z;
    case 'Y':
      return keys::y;
    case 'R':
      return keys::r;
    default:
      return 0;
  }
}

std::string apply_key(DevPlayer& p, const GridProcessor& evaluator, Keycode key) {
  switch (key) {
    case keys::w:
      p.move(PlayerDir::Up);
      break;
    case keys::s:
      p.move(PlayerDir::Down);
      break;
    case keys::d:
      p.move(PlayerDir::Right);
      break;
    case keys::a:
      p.move(PlayerDir::Left);
      break;
    case keys::e:
      evaluator.eval_grid();  // the trace only
      break;
    case keys::up:
      p.arrow_select(PlayerDir::Up);
      break;
    case keys::down:
      p.arrow_select(PlayerDir::Down);
      break;
    case keys::right:
      p.arrow_select(PlayerDir::Right);
      break;
    case keys::left:
      p.arrow_select(PlayerDir::Left);
      break;
    case keys::space:
      p.space_select();
      break;
    default:  // no key, TAB and keys without a binding
      break;
  }
  p.tick_frame(key != 0);
  return key == keys::tab ? "switch" : "";
}

}  // namespace dev_mode
