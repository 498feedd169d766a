#!/usr/bin/env bash
# Usage: tools/fuzz/run.sh [SECONDS [TARGET...]]
# Fuzzes each target for that long (180 s), three at a time, under ASan and UBSan. See docs/trials.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-180}
targets=("${@:2}")
((${#targets[@]})) || targets=(Screens Layout RichLabel RichText Frames Replies)

command -v clang++ >/dev/null || { echo "Install clang and libclang-rt-dev first." >&2; exit 2; }
scripts/prepare.sh fuzz "${targets[@]/#/fuzz_}"

fuzz() {
    local work=build/fuzz/work/$2 seeds=("tools/fuzz/seeds/${2/Screens/Replies}") verdict=clean
    [[ $2 == Layout ]] && seeds+=(assets/layouts)
    mkdir -p "$work/corpus"
    # A save in memory spares each input the waits for the disk. Leaks are looked for once, at the end.
    TMPDIR=/dev/shm "build/fuzz/bin/fuzz_$2" -max_total_time="$1" -max_len=4096 -len_control=0 -timeout=10 \
        -detect_leaks=0 -print_final_stats=1 \
        -dict=tools/fuzz/words.dict -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" &>"$work/log" ||
        verdict="FINDING, see $work/log"
    echo "$2: $(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log") inputs, $verdict"
    [[ $verdict == clean ]]
}
export -f fuzz
printf '%s\n' "${targets[@]}" | xargs -P 3 -n 1 bash -c 'fuzz "$@"' fuzz "$seconds"
