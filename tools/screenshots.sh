#!/usr/bin/env bash
# Plays a short scripted session of the game on a virtual X display, with real
# key and mouse events, and saves a screenshot of every scene.
#   tools/screenshots.sh [OUT]     screenshots go to OUT (default: out/screens/)
# SCREEN=1366x768 plays it on a screen of that size (default 1600x900): a
# smaller one gets the window scaled down, and the pointer follows the scale.
# TUMBO=path/to/tumbo uses that build; otherwise a release build is made.
# The steps of the session are in tools/session_steps.sh; add steps there.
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
    # The finish screen comes after the last level: see install_short_copy.
    short=$(mktemp -d)
    trap 'rm -rf "$short"' EXIT
    (root=$root && . "$root/tools/session_steps.sh" && install_short_copy "$root/build/release" "$short")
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
# The player's files in a home of the session's own, never the real one.
home=$(mktemp -d)
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config

game=
finish() {
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    kill "$game" 2>/dev/null || true
  fi
  wait "$game" 2>/dev/null || true
  rm -rf "$home"
}
trap finish EXIT

work=$out
. "$root/tools/session_steps.sh"
# Starts the game $1 and waits for its window.
launch() {
  # No sound card is needed to look at the game.
  SDL_AUDIODRIVER=dummy "$1" >"$log" 2>&1 &
  game=$!
  focus_game || {
    echo "the game opened no window; its output:" >&2
    cat "$log" >&2
    exit 1
  }
  sleep 0.5
}
shot() {
  import -window root "$out/$1.png"
  echo "$out/$1.png"
}
stopped() {
  echo "the session stopped early; the game's output:" >&2
  cat "$log" >&2
  exit 1
}

launch "$TUMBO"
visit_every_scene || stopped
wait "$game" 2>/dev/null || true
if [ -n "${TUMBO_SHORT:-}" ]; then
  launch "$TUMBO_SHORT"
  finish_session || stopped
  wait "$game" 2>/dev/null || true
fi
trap - EXIT
