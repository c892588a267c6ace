#!/usr/bin/env bash
# Frame pacing of the built game under Xvfb, standing in level 1 (a resting
# menu presents nothing, for nothing on it changes): how many frames it
# presents in 10 s, and the median and 99th percentile of the interval between
# presented frames over 600 frames. LOAD=1 first keeps every core busy twice
# over (stress-ng when it is installed, else shell busy loops), for as long as
# the measurement lasts.
#   tools/measure_frames.sh [EXE]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${1:-$root/build/release/tumbo}
[ -x "$exe" ] || { echo "no game at $exe: build it first" >&2; exit 1; }
work=$(mktemp -d)
xvfb= game= load=()
finish() {
  local p
  for p in "$game" "${load[@]}" "$xvfb"; do [ -n "$p" ] && kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
display=:$((150 + RANDOM % 50))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"
until xdotool getmouselocation >/dev/null 2>&1; do sleep 0.1; done
cc -O2 -shared -fPIC -o "$work/probe.so" "$root/tools/first_frame_probe.c" -ldl

if [ "${LOAD:-0}" = 1 ]; then
  busy=$(($(nproc) * 2))
  if command -v stress-ng >/dev/null; then
    stress-ng --cpu "$busy" --timeout 30s >/dev/null 2>&1 &
    load+=($!)
  else
    for _ in $(seq "$busy"); do
      timeout 30 bash -c 'while :; do :; done' &
      load+=($!)
    done
  fi
fi

log=$work/frames
TUMBO_FRAME_LOG=$log LD_PRELOAD=$work/probe.so "$exe" >"$work/log" 2>&1 &
game=$!
until [ -s "$log" ]; do
  kill -0 "$game" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
  sleep 0.05
done
. "$root/tools/session_steps.sh"
focus_game
click 800 530  # Start
move 800 880
sleep 2
start=$(wc -l <"$log")
sleep 10.5
kill "$game"
wait "$game" 2>/dev/null || true
game=
tail -n +"$((start + 1))" "$log" >"$work/window"
frames=$(awk 'NR == 1 { first = $1 } $1 - first < 10e9 { ++n } END { print n - 1 }' "$work/window")
head -n 601 "$work/window" | awk 'NR > 1 { printf "%.3f\n", ($1 - last) / 1e6 } { last = $1 }' |
  sort -n >"$work/intervals"
count=$(wc -l <"$work/intervals")
at() { sed -n "$1p" "$work/intervals"; }
printf '%s: %d frames in 10 s; interval over %d frames: median %s ms, p99 %s ms, max %s ms\n' \
  "$([ "${LOAD:-0}" = 1 ] && echo "every core busy twice over" || echo "idle machine")" "$frames" \
  "$count" "$(at $((count / 2 + 1)))" "$(at $((count * 99 / 100 + 1)))" "$(at "$count")"
