# Steps of a scripted session of the game on an X display, with real key and
# mouse events. Sourced by tools/screenshots.sh and tools/measure_startup.sh.
# The sourcing script sets `root` (the project), `work` (a scratch folder) and
# `game` (the game's process id), and defines `shot NAME`, called at every
# point worth a picture.

# No window manager: the window sits at the top left, and keys go where the pointer is.
focus_game() {
  local window
  window=$(timeout 20 xdotool search --sync --name '^Tumbo$' | head -n 1) || return 1
  xdotool windowmove "$window" 0 0 windowfocus "$window"
}

# Held long enough for several frames to see it: the menus read live state.
move() { xdotool mousemove "$1" "$2"; }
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
# Walks right until the crash screen shows, for at most $1 seconds; one jump
# after three seconds climbs the first step of level 1, the pit behind it does the rest.
until_crash() {
  local reference=$work/.crash-reference.png probe=$work/.probe.png
  convert "$root/Textures/Misc/bluescreen_unknown.png" -filter point -resize '1600x900!' \
    "$reference"
  local deadline=$((SECONDS + $1))
  xdotool keydown d
  local jump_at=$((SECONDS + 3)) found=1
  while [ $SECONDS -lt $deadline ]; do
    if [ -n "$jump_at" ] && [ $SECONDS -ge $jump_at ]; then
      press w 0.3
      jump_at=
    fi
    import -window root "$probe"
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

# Every scene once, and the restart after a death.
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
  # The game, then developer mode with a block selected, then back.
  click 800 530; move 800 880; wait_s 1.0; shot 09-game
  press Tab; wait_s 0.8; shot 10-dev
  press space; wait_s 0.5; shot 11-dev-selection
  press Tab; wait_s 0.5
  # A death shows the crash screen; SPACE restarts the level and the board.
  until_crash 20 || return 1
  shot 12-crash
  press space; wait_s 0.8; shot 13-game-restarted
  press Tab; wait_s 0.5; press Tab; wait_s 0.3
  alive || return 1
  press Escape
}
