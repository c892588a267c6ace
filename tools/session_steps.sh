# Steps of a scripted session of the game on an X display, with real key and
# mouse events. Sourced by tools/screenshots.sh and tools/measure_startup.sh.
# The sourcing script sets `root` (the project), `work` (a scratch folder) and
# `game` (the game's process id), and defines `shot NAME`, called at every
# point worth a picture.

# No window manager: the window sits at the top left, and keys go where the pointer is.
# Sets `shown_w` and `shown_h`, the window's size on the screen.
focus_game() {
  local window
  window=$(timeout 20 xdotool search --sync --name '^Tumbo$' | head -n 1) || return 1
  xdotool windowmove "$window" 0 0 windowfocus "$window"
  read -r shown_w shown_h < <(xdotool getwindowgeometry "$window" |
    awk '/Geometry/ { split($2, size, "x"); print size[1], size[2] }')
}

# Held long enough for several frames to see it: the menus read live state.
# The session is written in the game's 1600 x 900 pixels; a scaled window
# shows them smaller.
move() { xdotool mousemove $(($1 * shown_w / 1600)) $(($2 * shown_h / 900)); }
click() {
  move "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}
press() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}
wait_s() { sleep "$1"; }
alive() {
  kill -0 "$game" 2>/dev/null || {
    echo "the game ended early" >&2
    return 1
  }
}
# The board keys in the one-letter notation of the tools and tests.
board_keys() {
  local s=$1 i
  for ((i = 0; i < ${#s}; i++)); do
    case ${s:i:1} in
      W) press w 0.08 ;; A) press a 0.08 ;; S) press s 0.08 ;; D) press d 0.08 ;;
      ^) press Up 0.08 ;; v) press Down 0.08 ;; '<') press Left 0.08 ;; '>') press Right 0.08 ;;
      _) press space 0.08 ;;
    esac
    sleep 0.05
  done
}
# Walks right until the crash screen shows, for at most $1 seconds; one jump
# after three seconds climbs the first step of level 1, the pit behind it does the rest.
until_crash() {
  local reference=$work/.crash-reference.png probe=$work/.probe.png
  convert "$root/Textures/Misc/bluescreen_unknown.png" -filter point \
    -resize "${shown_w}x${shown_h}!" "$reference"
  local deadline=$((SECONDS + $1))
  xdotool keydown d
  local jump_at=$((SECONDS + 3)) found=1
  while [ $SECONDS -lt $deadline ]; do
    if [ -n "$jump_at" ] && [ $SECONDS -ge $jump_at ]; then
      press w 0.3
      jump_at=
    fi
    import -window root -crop "${shown_w}x${shown_h}+0+0" +repage "$probe"
    local differ
    differ=$(compare -metric AE -fuzz 3% "$probe" "$reference" null: 2>&1 || true)
    if [ "${differ%% *}" -lt 20000 ] 2>/dev/null; then
      found=0
      break
    fi
    sleep 0.2
  done
  xdotool keyup d
  rm -f "$probe" "$reference"
  [ $found -eq 0 ] || echo "no crash screen within $1 s" >&2
  return $found
}

# Every scene but the finish screen, a crash and the restart after it.
visit_every_scene() {
  # Main menu, the pointer resting on Start until it has fully grown.
  move 800 530; wait_s 0.6; shot 01-menu-hover-start
  move 478 530; wait_s 0.6; shot 02-menu-hover-help
  # Help: every slide, one in mid-slide, then the exit button under the pointer.
  click 478 530; move 800 450; wait_s 0.5; shot 03-help-slide1
  press Right; wait_s 1.0; shot 04-help-slide2
  press Right; wait_s 1.0; shot 05-help-slide3
  press Right; wait_s 0.3; shot 06-help-sliding
  wait_s 0.8; shot 07-help-slide4
  move 1550 50; wait_s 0.5; shot 08-help-exit-hover
  click 1550 50; wait_s 0.3
  # The settings, from the menu's second row and back; nothing is changed, so nothing is written.
  click 1076 694; move 1100 880; wait_s 0.5; shot 08a-settings
  press BackSpace; wait_s 0.3
  # The level select, from the same row: the first level open, the rest locked.
  click 800 694; move 1100 880; wait_s 0.5; shot 08b-levels
  press BackSpace; wait_s 0.3
  # The game, then developer mode with a block selected, then back.
  click 800 530; move 800 880; wait_s 1.0; shot 09-game
  # The pause over the frozen level, and on again.
  press p; wait_s 0.5; shot 09a-pause
  press p; wait_s 0.3
  press Tab; wait_s 0.8; shot 10-dev
  press space; wait_s 0.5; shot 11-dev-selection
  press Tab; wait_s 0.5
  # A death shows the crash screen.
  until_crash 20 || return 1
  shot 12-crash
  alive || return 1
  # A rule in force shows its badge; R starts the level again, without the crash screen.
  press space; wait_s 0.5
  press Tab; wait_s 0.5
  board_keys "DSSWDDWWWDvASSSAAWWWvDDSDDSDD^AAWAAS^SAAASS>WWW^AW^SSSDDDDW"
  press Tab; wait_s 0.8; shot 13-game-rule-badge
  xdotool keydown d; wait_s 1.2; xdotool keyup d; wait_s 0.5; shot 14-game-coins-taken
  press r; wait_s 0.5; shot 15-game-restarted
  # Developer mode after the restart: the board is reset, the console says so, R restores it;
  # E, a pull, and Z takes the pull back.
  press Tab; wait_s 0.8; shot 16-dev-after-restart
  press r; wait_s 0.5; shot 17-dev-restored
  press e; wait_s 0.3; press s; wait_s 0.5; shot 18-dev-pulled
  press z; wait_s 0.5; shot 19-dev-undone
  alive || return 1
  press Escape
}

# A copy of the built game in DIR whose only level is a short walk to the
# door: the finish screen, which comes after the last level, in seconds.
install_short_copy() {
  local build=$1 dir=$2 x c
  cmake --install "$build" --prefix "$dir" >/dev/null
  # Its own level only: no boards, names or pars of the shipped ones.
  rm -f "$dir"/share/tumbo/Levels/*.grid "$dir"/share/tumbo/Levels/*.board \
    "$dir/share/tumbo/Levels/levels.ini"
  printf '14;7\n' >"$dir/share/tumbo/Levels/Level1.grid"
  for x in $(seq 0 13); do
    case $x in 3 | 4 | 5) c=AAAACGG ;; 13) c=AAAADGG ;; *) c=AAAAAGG ;; esac
    echo "$c" >>"$dir/share/tumbo/Levels/Level1.grid"
  done
}

# On the short copy: the last level's door, the finish screen, and back to a new game.
finish_session() {
  click 800 530; move 800 880; wait_s 1.0
  xdotool keydown d; wait_s 3.0; xdotool keyup d; wait_s 1.0; shot 20-finish
  press space; wait_s 0.5; shot 21-menu-after-finish
  click 800 530; move 800 880; wait_s 0.8; shot 22-new-game
  alive || return 1
  press Escape
}
