#!/usr/bin/env bash
# Whole-process figures of the built game under Xvfb: time from process start
# until its window is shown, and the peak resident memory of a short session.
#   tools/measure_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-5}
exe="$build/tumbo"
[ -x "$exe" ] || { echo "no game at $exe: build it first" >&2; exit 1; }
command -v xdotool >/dev/null && command -v Xvfb >/dev/null || {
  echo "needs xvfb and xdotool (apt-get install xvfb xdotool)" >&2
  exit 1
}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for i in $(seq 1 "$runs"); do
  log=$(mktemp)
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$log" "$exe" &
  pid=$!
  win=
  until [ -n "$win" ]; do
    win=$(xdotool search --onlyvisible --name '^Tumbo$' 2>/dev/null | head -n 1 || true)
  done
  shown=$(date +%s.%N)
  sleep 2  # a few seconds of menu frames
  xdotool windowfocus --sync "$win" key Escape
  wait "$pid" || true
  printf 'run %d: window shown after %.0f ms, peak RSS %s KiB\n' "$i" \
    "$(echo "($shown - $start) * 1000" | bc)" "$(tail -n 1 "$log")"
  rm -f "$log"
done
