#!/usr/bin/env bash
# Usage: tools/crash/soak.sh [ROUNDS [SEED...]]
# Buys, levels, strengthens and fights over a bad line, 40 rounds for each of six seeds, and checks after each round
# that the backend's balances and the save's goods moved together. See docs/trials.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-40}
seeds=("${@:2}")
((${#seeds[@]})) || for _ in 1 2 3 4 5 6; do seeds+=("$RANDOM"); done
[[ ${BIN:-} ]] || scripts/prepare.sh release soak
BIN=$(realpath "${BIN:-build/release/bin}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for seed in "${seeds[@]}"; do
    # The game's console is of no use here: a failure tells its round, and the same seed plays it again.
    "$BIN/soak" --data-dir "$work/$seed" --seed "$seed" --rounds "$rounds" 2>/dev/null || failed=$((failed + 1))
done
echo "${#seeds[@]} seeds of $rounds rounds: $failed failed"
((failed == 0))
