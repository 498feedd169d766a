#!/usr/bin/env bash
# Usage: tools/crash/kill.sh [KILLS [SEED]]
# Kills the game at random moments (200 times), and checks each save that it leaves. See docs/trials.md.
# shellcheck source=tools/crash/common.sh
source "$(dirname "$0")/common.sh"
kills=${1:-200}
seed=${2:-$RANDOM}
RANDOM=$seed
save=$work/save

# run KIND [WRAPPER...]: plays `first` or `busy`, or starts the `window`, on a fresh save.
run() {
    if [[ $1 == window ]]; then
        fresh first "$save"
        SDL_VIDEODRIVER=dummy "${@:2}" "$BIN/beast-trail" --data-dir "$save"
    else
        fresh "$1" "$save"
        "${@:2}" "${playtest[@]}" "$save" <"$plays/$1.play"
    fi >"$work/answers" 2>"$work/console"
}
counted=(env "LD_PRELOAD=$BIN/libkill_at_write.so")

# How many writes each kind makes, and how many microseconds it takes. The window never ends by itself.
declare -A writes micros
for kind in first busy; do
    began=${EPOCHREALTIME/[.,]/}
    run $kind "${counted[@]}"
    micros[$kind]=$((${EPOCHREALTIME/[.,]/} - began))
    writes[$kind]=$(sed -n 's/^writes: //p' "$work/console")
done
fresh first "$save"
writes[window]=$("${counted[@]}" "${playtest[@]}" "$save" </dev/null 2>&1 | sed -n 's/^writes: //p')
micros[window]=$((2 * micros[first]))

kinds=(window first first first busy busy busy busy busy busy)
for ((made = 0, journals = 0, halves = 0; made < kills;)); do
    kind=${kinds[made % 10]}
    draw=$((RANDOM << 15 | RANDOM))
    # Most of the time goes into frames, so three kills in four are aimed at a write.
    if ((made / 10 % 4 == 3)); then
        aim=time at=$((1 + draw % micros[$kind]))
        killer=(timeout --foreground -s KILL "${at}e-6")
    else
        aim=write at=$((1 + draw % writes[$kind]))
        killer=("${counted[@]}" "KILL_AT_WRITE=$at")
    fi
    run "$kind" "${killer[@]}" 2>/dev/null && continue || status=$?
    ((status == 124)) && continue # it ended just as the time ran out
    ((++made))
    echo "$kind, by $aim" >>"$work/tally"
    compgen -G "$save/*-journal" >/dev/null && ((++journals))

    # Each fact must be as the last answered command left it, or as the interrupted one was to leave it.
    answered=$(wc -l <"$work/answers")
    old=$work/${kind/window/first}.$answered new=$work/${kind/window/first}.$((answered + 1))
    facts "$save" >"$work/found"
    [[ $kind == busy ]] && ! cmp -s "$work/found" "$old" && ! cmp -s "$work/found" "$new" && ((++halves))
    what="$kind, $aim $at, after $answered commands"
    if ((status != 128 + 9)); then
        fail "$save" "$what: it ended with status $status"
    elif grep -vxF -f "$old" -f "$new" "$work/found"; then
        fail "$save" "$what: the save holds the above"
    elif ! plays_on "$save"; then
        fail "$save" "$what: the game does not go on"
    fi
done

sort "$work/tally" | uniq -c
echo "$kills kills (seed $seed): $journals inside a transaction, $halves between the files of one step"
finish
