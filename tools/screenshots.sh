#!/usr/bin/env bash
# Plays a short scripted session of the game on a virtual X display, with real
# key and mouse events, and saves a screenshot of every scene.
#   tools/screenshots.sh [OUT]     screenshots go to OUT (default: out/screens/)
# SCREEN=1366x768 plays it on a screen of that size (default 1600x900): a
# smaller one gets the window scaled down, and the pointer follows the scale.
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
    cmake --build "$root/build/release" --target tumbo tumbo_manual -j"$(nproc)" >/dev/null
    TUMBO=$root/build/release/tumbo
    # The finish screen comes after the last level: an installed copy whose
    # only level is a short walk to the door reaches it in seconds.
    short=$(mktemp -d)
    trap 'rm -rf "$short"' EXIT
    cmake --install "$root/build/release" --prefix "$short" >/dev/null
    rm -f "$short"/share/tumbo/Levels/*.grid
    printf '14;7\n' >"$short/share/tumbo/Levels/Level1.grid"
    for x in $(seq 0 13); do
      case $x in 3 | 4 | 5) c=AAAACGG ;; 13) c=AAAADGG ;; *) c=AAAAAGG ;; esac
      echo "$c" >>"$short/share/tumbo/Levels/Level1.grid"
    done
    export TUMBO_SHORT=$short/bin/tumbo
  fi
  export TUMBO TUMBO_SCREENSHOTS_INSIDE=1
  xvfb-run -a -s "-screen 0 ${SCREEN:-1600x900}x24" "${BASH_SOURCE[0]}" "$out"
  exit
fi

# --- From here on we run inside the virtual display. ---
out=$1
log=$out/tumbo.log
rm -f "$out"/*.png

game=
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
  fi
  wait "$game" 2>/dev/null || true
}
trap finish EXIT

# Starts the game $1 and waits for its window.
launch() {
  # No sound card is needed to look at the game.
  SDL_AUDIODRIVER=dummy "$1" >"$log" 2>&1 &
  game=$!
  local window
  window=$(timeout 20 xdotool search --sync --name '^Tumbo$' | head -n 1) || {
    echo "the game opened no window; its output:" >&2
    cat "$log" >&2
    exit 1
  }
  # No window manager: the window sits at the top left, and keys go where the pointer is.
  xdotool windowmove "$window" 0 0 windowfocus "$window"
  sleep 0.5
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
  local reference=$out/.crash-reference.png
  convert "$root/Textures/Misc/bluescreen_unknown.png" -filter point \
    -resize "${shown_w}x${shown_h}!" "$reference"
  local deadline=$((SECONDS + $1))
  xdotool keydown d
  local jump_at=$((SECONDS + 3))
  while [ $SECONDS -lt $deadline ]; do
    if [ -n "$jump_at" ] && [ $SECONDS -ge $jump_at ]; then
      press w 0.3
      jump_at=
    fi
    import -window root -crop "${shown_w}x${shown_h}+0+0" +repage "$out/.probe.png"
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
  alive
  press Escape
}

# The last level's door, the finish screen, and back to a new game.
finish_session() {
  click 800 530; move 800 880; wait_s 1.0
  xdotool keydown d; wait_s 3.0; xdotool keyup d; wait_s 1.0; shot 16-finish
  press space; wait_s 0.5; shot 17-menu-after-finish
  click 800 530; move 800 880; wait_s 0.8; shot 18-new-game
  alive
  press Escape
}

launch "$TUMBO"
session
wait "$game" 2>/dev/null || true
if [ -n "${TUMBO_SHORT:-}" ]; then
  launch "$TUMBO_SHORT"
  finish_session
  wait "$game" 2>/dev/null || true
fi
trap - EXIT
