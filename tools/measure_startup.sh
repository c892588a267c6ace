#!/usr/bin/env bash
# Whole-process figures of the built game under Xvfb:
# - start-up: from launching the process to its first presented frame, over
#   RUNS starts that quit on the menu (median, min and max);
# - memory: the peak resident set of one session that visits every scene,
#   crash screen and restart included, and of one on a copy whose only level
#   is short, through the finish screen.
#   tools/measure_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-9}
exe="$build/tumbo"
[ -x "$exe" ] || { echo "no game at $exe: build it first" >&2; exit 1; }
. "$root/scripts/deps"
tumbo_install_deps xvfb xdotool imagemagick

work=$(mktemp -d)
# The player's files in a home of the measurement's own, never the real one.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
until xdotool getmouselocation >/dev/null 2>&1; do sleep 0.1; done

probe=$work/first_frame_probe.so
cc -O2 -shared -fPIC -o "$probe" "$root/tools/first_frame_probe.c" -ldl
. "$root/tools/session_steps.sh"
shot() { :; }

# Starts the game under /usr/bin/time; sets `game`, `started` (ns) and the files.
launch() {
  stamp=$work/first_frame.$1
  peak=$work/peak.$1
  rm -f "$stamp"
  started=$(date +%s%N)
  TUMBO_FIRST_FRAME_FILE=$stamp LD_PRELOAD=$probe /usr/bin/time -f '%M' -o "$peak" "$exe" \
    >"$work/log.$1" 2>&1 &
  game=$!
}
first_frame_ms() {
  until [ -s "$stamp" ]; do
    kill -0 "$game" 2>/dev/null || { cat "$work/log.$1" >&2; return 1; }
    sleep 0.01
  done
  echo $((($(cat "$stamp") - started) / 1000000))
}

times=()
for i in $(seq 1 "$runs"); do
  launch "$i"
  times+=("$(first_frame_ms "$i")")
  focus_game
  press Escape
  wait "$game" || true
  game=
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
printf 'start-up to the first presented frame: median %d ms (min %d, max %d, %d runs)\n' \
  "${sorted[$((runs / 2))]}" "${sorted[0]}" "${sorted[$((runs - 1))]}" "$runs"

# The whole session, then the finish screen on the short copy.
session() {
  launch "$1"
  first_frame_ms "$1" >/dev/null
  focus_game
  sleep 0.5
  "$2" || { cat "$work/log.$1" >&2; exit 1; }
  wait "$game" || true
  game=
  kib=$(tail -n 1 "$peak")
}
session scenes visit_every_scene
scenes=$kib
install_short_copy "$build" "$work/short"
exe=$work/short/bin/tumbo
session finish finish_session
finished=$kib
awk -v a="$scenes" -v b="$finished" 'BEGIN {
  m = a > b ? a : b
  printf "peak resident memory through every scene: %d KiB (%.1f MB); %d KiB up to the crash and restart, %d KiB to the finish screen\n", m, m * 1024 / 1e6, a, b
}'
