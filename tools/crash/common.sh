# shellcheck shell=bash
# What the kill trials and the full-disk trial share. BIN names a directory of programs that are already built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
command -v sqlite3 >/dev/null || { echo "Install sqlite3 first." >&2; exit 2; }
[[ ${BIN:-} ]] || scripts/prepare.sh release programs kill_at_write
BIN=$(realpath "${BIN:-build/release/bin}")
plays=tools/crash
work=$(mktemp -d)
# On a fixed clock, the same save and commands always lead to the same states.
now=1700000000
playtest=("$BIN/playtest" --now "$now" --data-dir)
failures=0

# fail SAVE REASON: counts a failure and keeps the save.
fail() {
    cp -r "$1" "$work/failure$((++failures))"
    echo "FAILED: $2 (the save is in $work/failure$failures)"
}

finish() {
    echo "$failures failures"
    ((failures == 0)) && rm -r "$work"
}

# facts SAVE: prints what the save holds, a fact a line. It reads a copy, so that recovery is left to the game.
facts() {
    local copy=$work/copy file
    rm -rf "$copy" && cp -r "$1" "$copy"
    fact() { echo "$1: $(sqlite3 "$copy/$2.db" "select $3 from ${4:-$2}" 2>/dev/null | paste -sd ' ')"; }
    for file in login player role item backend; do
        echo "$file.db: $(sqlite3 "$copy/$file.db" 'pragma integrity_check' 2>&1 | paste -sd ' ')"
    done
    fact slot login player1 'login where player1 > 0'
    fact name player "name, pwd != ''"
    fact team player 'role1, role2, role3' 'player where role1 > 0'
    fact heroes role 'id, type, level, attr_hp, addition_time, equip1, invalid'
    fact bag item 'itemId, itemCount, invalid'
    fact diamonds backend gold player
    fact coins backend coin player
    fact stamina backend powerValue player
    fact experience backend 'level, exp' player
}

# The facts of the money and of what it buys. Right after a kill they may disagree, while a change is in flight.
money='^(heroes|bag|diamonds|coins|stamina|experience): '

# settle SAVE [WRAPPER...]: starts the game on the save and gives it the time to settle every change that was in
# flight, and to pay the time away. A change that a kill cut off is taken as not made only by a pull a minute after
# it left.
settle() {
    "${@:2}" "${playtest[@]}" "$1" <<<'wait 80' &>/dev/null
}

counted=(env "LD_PRELOAD=$BIN/libkill_at_write.so")

# pick_kill time|write MICROS WRITES: sets `killer` to a wrapper that kills the game at a random time within MICROS
# microseconds, or at one of its WRITES writes; `aim` and `at` say which.
# shellcheck disable=SC2034 # the trials read them
pick_kill() {
    local draw=$((RANDOM << 15 | RANDOM))
    aim=$1
    if [[ $aim == time ]]; then
        at=$((1 + draw % $2))
        killer=(timeout --foreground -s KILL "${at}e-6")
    else
        at=$((1 + draw % $3))
        killer=("${counted[@]}" "KILL_AT_WRITE=$at")
    fi
}

# all_well ANSWERS: whether every command was done, without a fault.
all_well() {
    [[ -s $1 ]] && ! grep -v '^{"ok":true.*"faults":\[\]}$' "$1"
}

# open_game SAVE, send COMMAND..., close_game: a game that waits between commands. Its output is in $work.
open_game() {
    coproc game { "${playtest[@]}" "$1" 2>"$work/console"; }
    game_id=$!
    : >"$work/answers"
}
send() {
    local command answer
    for command; do
        echo "$command" >&"${game[1]}"
        read -r answer <&"${game[0]}"
        echo "$answer" >>"$work/answers"
    done
}
close_game() {
    local input=${game[1]}
    exec {input}>&-
    wait "$game_id"
}

# fresh PLAY SAVE: makes the save that the play starts from.
fresh() {
    mkdir -p "$2" && find "$2" -mindepth 1 -delete
    [[ $1 == first ]] || cp "$work"/rich/* "$2"
}

# rehearse PLAY: plays it undisturbed. $work/PLAY.N gets the facts after N commands; the last are those after closing.
# $work/PLAY.N.settled gets the money and the goods once a start has settled what was in flight after N commands.
rehearse() {
    local save=$work/save count=0 command
    fresh "$1" "$save"
    note() {
        facts "$save" >"$work/$1.$2"
        rm -rf "$work/calm" && cp -r "$save" "$work/calm" && settle "$work/calm"
        facts "$work/calm" | grep -E "$money" >"$work/$1.$2.settled"
    }
    note "$1" 0
    open_game "$save"
    while read -r command; do
        send "$command"
        note "$1" $((++count))
    done <"$plays/$1.play"
    close_game
    note "$1" $((count + 1))
    all_well "$work/answers" || { echo "$1.play no longer fits the game." >&2; exit 2; }
    rm -rf "$work/$1.played" && cp -r "$save" "$work/$1.played"
}

# keep_journals SAVE: keeps a copy of each journal that lies beside the save's files, the backend's among them.
mkdir "$work/journals"
keep_journals() {
    local journal
    for journal in "$1"/*-journal; do
        [[ -e $journal ]] || continue
        cp "$journal" "$work/journals/$(find "$work/journals" -type f | wc -l)-${journal##*/}"
    done
}

# judge_journals PLAYED: puts each kept journal beside a copy of the played save, whose files have each made one more
# commit since, and starts it. A journal that would change a file is then of none of its commits, so the start must
# refuse it by name and keep every byte; one that changes nothing is left to SQLite, and the save starts as it was.
judge_journals() {
    local further=$work/further beside=$work/beside journal name file refused=0 started=0 ofBackend=0
    rm -rf "$further" && cp -r "$1" "$further"
    for file in "$further"/*.db; do
        sqlite3 "$file" 'begin; create table spare(x); drop table spare; commit'
    done
    rm -rf "$beside" && cp -r "$further" "$beside"
    "${playtest[@]}" "$beside" </dev/null &>/dev/null
    facts "$beside" >"$work/further.facts"
    for journal in "$work"/journals/*; do
        [[ -e $journal ]] || continue
        ((++started))
        name=${journal##*/} && name=${name#*-}
        rm -rf "$beside" && cp -r "$further" "$beside" && cp "$journal" "$beside/$name"
        (cd "$beside" && sha1sum ./*) >"$work/bytes"
        if "${playtest[@]}" "$beside" </dev/null >/dev/null 2>"$work/console"; then
            facts "$beside" | cmp -s - "$work/further.facts" ||
                fail "$beside" "$name from ${journal##*/} beside the played save: it changed the save"
        elif grep -q "^playtest: cannot use $beside/$name: " "$work/console" &&
            (cd "$beside" && sha1sum -c --quiet "$work/bytes" >/dev/null); then
            ((++refused))
            [[ $name == backend.db-journal ]] && ((++ofBackend))
        else
            fail "$beside" "$name from ${journal##*/} beside the played save: $(tail -n 1 "$work/console")"
        fi
    done
    echo "$started journals beside the played save ($(find "$work/journals" -name '*-backend.db-journal' | wc -l)" \
        "of backend.db): $refused refused ($ofBackend of backend.db), $((started - refused)) left to SQLite"
}

# plays_on SAVE: whether the game opens the save, makes a player if there is none, and gets into a fight, all without
# undoing anything that the save held.
plays_on() {
    facts "$1" >"$work/before"
    { grep -q '^name: .' "$work/before" || cat "$plays/first.play"; cat "$plays/again.play"; } |
        "${playtest[@]}" "$1" >"$work/answers" 2>"$work/console" || { tail -n 1 "$work/console"; return 1; }
    facts "$1" >"$work/after"
    all_well "$work/answers" && ! grep ': $' "$work/after" | grep -v ^bag && ! grep '\.db: ' "$work/after" | grep -v ': ok$' &&
        ! grep -E '^(name|team|heroes|bag): .' "$work/before" | grep -vxFf "$work/after"
}

# The save that busy.play starts from: a new player with plenty of everything.
"${playtest[@]}" "$work/rich" <"$plays/first.play" &>/dev/null
sqlite3 "$work/rich/backend.db" 'update player set level = 20, gold = 9000, coin = 90000'
sqlite3 "$work/rich/item.db" "insert into item(playerId, type, itemId, itemCount, ItemExpand) select 1, 1, *, ''
    from (values (50001, 500), (70001, 50), (50002, 60), (60001, 500), (60002, 500), (10001, 9))"
