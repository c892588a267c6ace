#!/usr/bin/env bash
# Plays a short scripted session of the game on a virtual X display, with real
# key and mouse events, and saves a screenshot of every scene.
#   tools/screenshots.sh [OUT]     screenshots go to OUT (default: out/screens/)
# TUMBO=path/to/tumbo uses that build; otherwise a release build is made.
# Each step of the session is one line in `session` below; add steps there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${TUMBO_SCREENSHOTS_INSIDE:-}" ]; then
  out=$(mkdir -p "${1:-$root/out/screens}" && cd "${1:-$root/out/screens}" && pwd)
  . "$root/scripts/deps"
  tumbo_install_deps xvfb xdotool imagemagick
  if [ -z "${TUMBO:-}" ]; then
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DTUMBO_TESTS=OFF \
      -DTUMBO_BENCH=OFF >/dev/null
    cmake --build "$root/build/release" --target tumbo -j"$(nproc)" >/dev/null
    TUMBO=$root/build/release/tumbo
  fi
  export TUMBO TUMBO_SCREENSHOTS_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1600x900x24" "${BASH_SOURCE[0]}" "$out"
fi

# --- From here on we run inside the virtual display. ---
out=$1
log=$out/tumbo.log
rm -f "$out"/*.png

# No sound card is needed to look at the game.
SDL_AUDIODRIVER=dummy "$TUMBO" >"$log" 2>&1 &
game=$!
finish() {
  if kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
  fi
  wait "$game" 2>/dev/null || true
}
trap finish EXIT

window=$(timeout 20 xdotool search --sync --name '^Tumbo$' | head -n 1) || {
  echo "the game opened no window; its output:" >&2
  cat "$log" >&2
  exit 1
}
# No window manager: the window sits at the top left, and keys go where the pointer is.
xdotool windowmove "$window" 0 0 windowfocus "$window"
sleep 0.5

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
shot() {
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}
alive() {
  kill -0 "$game" 2>/dev/null || {
    echo "the game ended early; its output:" >&2
    cat "$log" >&2
    exit 1
  }
}
# Walks right until the crash screen shows, for at most $1 seconds; one jump
# after three seconds climbs the first step of level 1, the pit behind it does the rest.
until_crash() {
  local reference=$out/.crash-reference.png
  convert "$root/Textures/Misc/bluescreen_unknown.png" -filter point -resize '1600x900!' \
    "$reference"
  local deadline=$((SECONDS + $1))
  xdotool keydown d
  local jump_at=$((SECONDS + 3))
  while [ $SECONDS -lt $deadline ]; do
    if [ -n "$jump_at" ] && [ $SECONDS -ge $jump_at ]; then
      press w 0.3
      jump_at=
    fi
    import -window root "$out/.probe.png"
    local differ
    differ=$(compare -metric AE -fuzz 3% "$out/.probe.png" "$reference" null: 2>&1 || true)
    if [ "${differ%% *}" -lt 20000 ] 2>/dev/null; then
      xdotool keyup d
      rm -f "$out/.probe.png" "$reference"
      return 0
    fi
    sleep 0.2
  done
  xdotool keyup d
  rm -f "$out/.probe.png" "$reference"
  echo "no crash screen within $1 s" >&2
  return 1
}

session() {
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
  # A death shows the crash screen.
  if until_crash 20; then shot 12-crash; fi
  alive
  # After the crash: the board is reset, the console says so, R restores it.
  press space; wait_s 0.5
  press Tab; wait_s 0.8; shot 13-dev-after-crash
  press r; wait_s 0.5; shot 14-dev-restored
  press e; wait_s 0.3; press d; press z; wait_s 0.5; shot 15-dev-console-undo
  alive
  press Escape
}

session
wait "$game" 2>/dev/null || true
trap - EXIT
