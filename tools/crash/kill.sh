#!/usr/bin/env bash
# Usage: tools/crash/kill.sh [KILLS [SEED]]
# Kills the game at random moments (200 times), and checks each save that it leaves. See docs/trials.md.
# shellcheck source=tools/crash/common.sh
source "$(dirname "$0")/common.sh"
command -v curl >/dev/null || { echo "Install curl first." >&2; exit 2; }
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
    [[ $(sqlite3 "$save/player.db" "select count(*) > 0 from ledger where kind = 'change'" 2>/dev/null) == 1 ]] &&
        ((++owing))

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

# The backend program alone, serving three players: killed at a write, it must start again on what it left with each
# player as before or after the request that was cut short. Each journal that a kill leaves is put beside the played
# file after one commit more, where the program must refuse it by name and keep every byte, or change nothing.
requests=()
for name in 阿青 阿白 阿黄; do requests+=("creatplayer {\"name\":\"$name\"}"); done
for round in 1 2 3; do
    for player in 1 2 3; do
        requests+=("addgold {\"playerid\":@$player,\"gold\":$((round * 100 + player))}")
        requests+=("reducecoin {\"playerid\":@$player,\"coin\":1}" "addcoin {\"playerid\":@$player,\"coin\":$round}")
    done
done
ledger() { # DIR: the players, read from a copy
    rm -rf "$work/ledger" && cp -r "$1" "$work/ledger"
    # A file that is not there yet has no table.
    { sqlite3 "$work/ledger/backend.db" 'pragma integrity_check; select serial, name, gold, coin from player' 2>&1 ||
        true; } | paste -sd ' '
}
# serve DIR [WRAPPER...]: the program on DIR answers the requests in turn, until one goes unanswered. $work/served
# gets the players' records after each answer, in an undisturbed run.
serve() {
    local address="" ids=() request body id answered=0
    : >"$work/served"
    coproc program { exec "${@:2}" "$BIN/beast-trail-backend" --listen 127.0.0.1:0 --data-dir "$1" 2>"$work/backend.console"; }
    local program_id=$!
    read -r address <&"${program[0]}" || true
    for request in "${requests[@]}"; do
        [[ $address ]] || break
        body=${request#* }
        for id in 1 2 3; do body=${body//@$id/${ids[id]:-0}}; done
        answer=$(curl -sf --max-time 5 -d "$body" "http://$address/v2/${request%% *}.php") || break
        [[ ${request%% *} == creatplayer ]] && ids[${#ids[@]} + 1]=$(sed -n 's/.*"playerid":\([0-9]*\).*/\1/p' <<<"$answer")
        [[ ${SERVED:-} ]] && ledger "$1" >"$work/served.$((++answered))"
        echo "$answer" >>"$work/served"
    done
    kill -TERM "$program_id" 2>/dev/null || true
    wait "$program_id" 2>/dev/null # a kill is no news
}
# starts DIR: whether the program serves on what DIR holds, and stops cleanly.
starts() {
    local saved=("${requests[@]}")
    requests=()
    local status=0
    serve "$1" || status=$?
    requests=("${saved[@]}")
    return $status
}
lone=$work/lone
rm -rf "$lone" && mkdir "$lone"
starts "$lone"
ledger "$lone" >"$work/served.0"
rm -rf "$lone" && mkdir "$lone"
SERVED=1 serve "$lone" "${counted[@]}"
backendWrites=$(sed -n 's/^writes: //p' "$work/backend.console")
rm -rf "$work/lone.played" && cp -r "$lone" "$work/lone.played"
mkdir "$work/lone.journals"
backendKills=$((kills / 4 > 10 ? kills / 4 : 10))
for ((killed = 0, kept = 0; killed < backendKills;)); do
    rm -rf "$lone" && mkdir "$lone"
    pick_kill write 0 "$backendWrites"
    serve "$lone" "${killer[@]}" && continue || status=$?
    ((++killed))
    answered=$(wc -l <"$work/served")
    if [[ -e $lone/backend.db-journal ]]; then
        cp "$lone/backend.db-journal" "$work/lone.journals/$((++kept))"
    fi
    rm -rf "$work/killed" && cp -r "$lone" "$work/killed"
    what="the backend program, killed at write $at, after $answered requests"
    if ((status != 128 + 9)); then
        fail "$work/killed" "$what: it ended with status $status"
    elif ! starts "$lone"; then
        fail "$work/killed" "$what: it does not start again: $(tail -n 1 "$work/backend.console")"
    elif ! ledger "$lone" | grep -qxF -f "$work/served.$answered" -f "$work/served.$((answered + 1 > ${#requests[@]} ? answered : answered + 1))"; then
        fail "$work/killed" "$what: it holds $(ledger "$lone")"
    fi
done
further=$work/lone.further
rm -rf "$further" && cp -r "$work/lone.played" "$further"
sqlite3 "$further/backend.db" 'begin; create table spare(x); drop table spare; commit'
ledger "$further" >"$work/further.ledger"
for ((journal = 1, refused = 0; journal <= kept; ++journal)); do
    rm -rf "$lone" && cp -r "$further" "$lone" && cp "$work/lone.journals/$journal" "$lone/backend.db-journal"
    (cd "$lone" && sha1sum ./*) >"$work/bytes"
    if starts "$lone"; then
        ledger "$lone" | cmp -s - "$work/further.ledger" ||
            fail "$lone" "journal $journal of a killed backend beside its played file: it changed the file"
    elif grep -q "^beast-trail-backend: cannot use $lone/backend.db-journal: " "$work/backend.console" &&
        (cd "$lone" && sha1sum -c --quiet "$work/bytes" >/dev/null); then
        ((++refused))
    else
        fail "$lone" "journal $journal of a killed backend beside its played file: $(tail -n 1 "$work/backend.console")"
    fi
done
echo "$backendKills kills of the backend program: $kept journals, $refused refused beside its played file," \
    "$((kept - refused)) left to SQLite"
echo "$kills kills (seed $seed): $journals inside a transaction, $halves between the files of one step, $owing with a change" \
    "in flight"
finish
