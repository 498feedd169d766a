#!/usr/bin/env bash
# Usage: tools/crash/kill.sh [KILLS [SEED]]
# Kills the game at random moments (200 times), and checks each save that it leaves. See docs/trials.md.
# shellcheck source=tools/crash/common.sh
source "$(dirname "$0")/common.sh"
kills=${1:-200}
seed=${2:-$RANDOM}
RANDOM=$seed
save=$work/save
rehearse first
rehearse busy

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
for ((made = 0, journals = 0, halves = 0, owing = 0; made < kills;)); do
    kind=${kinds[made % 10]}
    # Most of the time goes into frames, so three kills in four are aimed at a write.
    by="write" && ((made / 10 % 4 == 3)) && by="time"
    pick_kill "$by" "${micros[$kind]}" "${writes[$kind]}"
    run "$kind" "${killer[@]}" 2>/dev/null && continue || status=$?
    ((status == 124)) && continue # it ended just as the time ran out
    ((++made))
    echo "$kind, by $aim" >>"$work/tally"
    compgen -G "$save/*-journal" >/dev/null && ((++journals))
    keep_journals "$save"
    [[ $(sqlite3 "$save/player.db" "select count(*) from player where json_array_length(PlayerExpand, '\$.owed')" \
        2>/dev/null) == 1 ]] && ((++owing))

    # Each fact must be as the last answered command left it, or as the interrupted one was to leave it. The money and
    # the goods may disagree while a change is in flight: once the next start has settled it, they must be together
    # as before the command or as after it.
    answered=$(wc -l <"$work/answers")
    old=$work/${kind/window/first}.$answered new=$work/${kind/window/first}.$((answered + 1))
    earlier=$work/${kind/window/first}.$((answered > 0 ? answered - 1 : 0))
    facts "$save" >"$work/found"
    [[ $kind == busy ]] && ! cmp -s "$work/found" "$old" && ! cmp -s "$work/found" "$new" && ((++halves))
    rm -rf "$work/killed" && cp -r "$save" "$work/killed"
    settle "$save"
    facts "$save" | grep -E "$money" >"$work/settled"
    what="$kind, $aim $at, after $answered commands"
    if ((status != 128 + 9)); then
        fail "$work/killed" "$what: it ended with status $status"
    elif grep -Ev "$money" "$work/found" | grep -vxF -f "$old" -f "$new"; then
        fail "$work/killed" "$what: the save holds the above"
    # A payment leaves once its balance has been read, a few frames after its tap was answered: a kill before then
    # leaves the money and the goods as before that tap, which is sound too.
    elif ! cmp -s "$work/settled" "$old.settled" && ! cmp -s "$work/settled" "$new.settled" &&
        ! cmp -s "$work/settled" "$earlier.settled"; then
        diff "$old.settled" "$work/settled" || true
        fail "$work/killed" "$what: once settled, the money and the goods are as above, neither before nor after"
    elif ! plays_on "$save"; then
        fail "$work/killed" "$what: the game does not go on"
    fi
done

sort "$work/tally" | uniq -c
judge_journals "$work/busy.played"
echo "$kills kills (seed $seed): $journals inside a transaction, $halves between the files of one step, $owing with a change" \
    "in flight"
finish
