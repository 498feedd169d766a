#!/usr/bin/env bash
# Measures the game against a bare SDL program, in one run under Xvfb at 720x1280. Takes about three minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} != --in-xvfb ]]; then
    scripts/prepare.sh release benchmarks >&2
    exec xvfb-run -a -s '-screen 0 720x1280x24' bench/run.sh --in-xvfb
fi

bin=$PWD/build/release/bin
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
floor=("$bin/bench-floor" "$bin/res/bg/hub.png" "$bin/res/fonts/msyh.ttf")
game=("$bin/beast-trail" --data-dir "$save" --size 720x1280)

# The median of eleven launches, in milliseconds to the first frame.
launch() {
    for _ in {1..11}; do
        local start=$(date +%s%3N)
        echo $(($(LD_PRELOAD=$bin/bench-first-frame.so "$@" 2>/dev/null) - start))
    done | sort -n | sed -n 6p
}

# The cores that a program uses once it has settled, and its peak memory in KiB.
steady() {
    "$@" >/dev/null 2>&1 &
    local pid=$! seconds=15
    ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
    sleep 7
    local before=$(ticks)
    sleep $seconds
    awk -v used=$(($(ticks) - before)) -v all=$(($(getconf CLK_TCK) * seconds)) \
        '/VmHWM/ {print used / all, $2}' "/proc/$pid/status"
    kill $pid
    wait $pid
}

row() { # name, game, floor, target, divisor
    awk -v name="$1" -v game="$2" -v floor="$3" -v target="$4" -v unit="${5:-1}" 'BEGIN {
        printf "| %s | %.3g | %.3g | %.2f | %s%s |\n", name, game / unit, floor / unit, game / floor, target,
            game / floor <= target ? "" : " (missed)" }'
}

"$bin/bench-frames" "$save" --benchmark_format=csv 2>/dev/null >"$save/frames.csv"
floor_launch=$(launch "${floor[@]}")
game_launch=$(launch "${game[@]}")
read -r idle_cores _ <<<"$(steady "${game[@]}")"
read -r floor_cores floor_memory <<<"$(steady "${floor[@]}")"
read -r fight_cores game_memory <<<"$("$bin/bench-window" "$save" 2>/dev/null)"

echo '| Measure | Game | Floor | Ratio | At most |'
echo '|---|---|---|---|---|'
row 'Launch to the first hub frame, ms' "$game_launch" "$floor_launch" 1.4
row 'Idle hub, cores' "$idle_cores" "$floor_cores" 0.1
row 'Fight of three against three, cores' "$fight_cores" "$floor_cores" 1.5
row 'Peak memory after every screen, MiB' "$game_memory" "$floor_memory" 1.5 1024
echo
echo '| Opening | Longest update, ms (at most 16) |'
echo '|---|---|'
awk -F '[",/]+' 'NR > 1 {printf "| %s | %.1f |\n", $2, $6}' "$save/frames.csv"
