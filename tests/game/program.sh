#!/usr/bin/env bash
# The installed game, as a process: it lists its options, runs from its prefix, ends cleanly on a signal, and refuses a
# bad start with one line. Usage: program.sh BUILD_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work/prefix" >/dev/null || exit 1
game=("$work/prefix/bin/beast-trail" --data-dir "$work/save")
export SDL_VIDEODRIVER=dummy
cd /

fail() {
    echo "$1"
    cat "$work/log"
    exit 1
}

refuses() { # what the line must say, then the command
    "${@:2}" 2>"$work/log" && fail "started in spite of: $1"
    [[ $(wc -l <"$work/log") == 1 ]] && grep -q -- "$1" "$work/log" || fail "not one clear line about: $1"
}

help=$("${game[0]}" --help) || fail "--help failed"
for option in "--backend HOST:PORT" "--data-dir DIR" "--size WxH" "--no-fps"; do
    grep -qF -- "$option" <<<"$help" || fail "--help does not list $option"
done

set -m # or a job in the background would ignore SIGINT
for signal in INT TERM; do
    : >"$work/log"
    "${game[@]}" 2>"$work/log" &
    until grep -q item.db "$work/log"; do
        kill -0 $! 2>/dev/null || fail "did not start"
        sleep 0.05
    done
    sleep 0.5
    kill -$signal $!
    wait $! || fail "SIG$signal did not end it cleanly"
    grep -E 'not found|error in callback' "$work/log" && fail "reported a fault"
done

refuses --colour "${game[@]}" --colour
refuses WxH "${game[@]}" --size 720
refuses display env SDL_VIDEODRIVER=x11 DISPLAY= "${game[@]}"
rm -r "$work/prefix/share"
refuses resources "${game[@]}"
