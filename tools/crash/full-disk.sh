#!/usr/bin/env bash
# Usage: tools/crash/full-disk.sh
# Plays on a small tmpfs that fills up, mounted in a namespace of its own. See docs/trials.md.
[[ ${IN_NAMESPACE:-} ]] || {
    [[ ${BIN:-} ]] || "$(dirname "$0")/../../scripts/prepare.sh" release programs || exit
    IN_NAMESPACE=1 BIN=${BIN:-build/release/bin} exec unshare --map-root-user --mount "$0"
}
# shellcheck source=tools/crash/common.sh
source "$(dirname "$0")/common.sh"
disk=$work/disk
save=$disk/save
mkdir "$disk"
mount -t tmpfs -o size=1m tmpfs "$disk"
rehearse busy

# fill KIB: leaves that much room.
fill() {
    cat /dev/zero >"$disk/ballast" 2>/dev/null || truncate -s "-$1K" "$disk/ballast"
}

complained() {
    grep -qE ' error	(login|player|role|item|ledger)$|^cannot write|^backend: .* failed' "$work/console"
}

# The disk fills before each command in turn; at 0, before the start.
mapfile -t commands <"$plays/busy.play"
for ((count = 0; count < ${#commands[@]}; ++count)); do
    fresh busy "$save"
    ((count > 0)) || fill 0
    open_game "$save"
    send "${commands[@]:0:count}"
    ((count == 0)) || fill 0
    send "${commands[@]:count}"
    facts "$save" >"$work/found"
    keep_journals "$save"
    rm "$disk/ballast"
    # With room again, the same run must save again.
    send 'touch 10 10' 'tap MainView/btn1' 'tap btn_Shop' 'wait 1' 'tap ShopLayer/btn_1' 'wait 1'
    close_game

    what="full after $count commands"
    if ! diff "$work/busy.$count" "$work/found"; then
        fail "$save" "$what: the save has changed"
    elif grep -v '"faults":\[\]}$' "$work/answers" || ! complained; then
        fail "$save" "$what: a fault, or no word of the failure"
    elif facts "$save" | grep ^bag | grep -xFf "$work/found"; then
        fail "$save" "$what: nothing is saved once there is room"
    elif ! settle "$save" || ! plays_on "$save"; then
        fail "$save" "$what: the game does not go on"
    fi
done
echo "$count games on a disk that filled up"

# With a little room, some writes succeed and others fail. Only a first start may be refused, with the file's name.
refused=0 games=0
for play in first busy; do
    for room in {0..96..4}; do
        fresh $play "$save"
        fill "$room"
        what="$play with $room KiB"
        if "${playtest[@]}" "$save" <"$plays/$play.play" >"$work/answers" 2>"$work/console"; then
            grep -v '"faults":\[\]}$' "$work/answers" && fail "$save" "$what: a fault"
        elif [[ $? == 1 && $play == first ]] && grep -q "^playtest: cannot use $save/.*full" "$work/console"; then
            ((++refused))
        else
            fail "$save" "$what: $(tail -n 1 "$work/console")"
        fi
        keep_journals "$save"
        rm "$disk/ballast"
        # What was paid for and not yet given is given by the next start, which plays_on must not take for an undoing.
        { settle "$save" && plays_on "$save"; } || fail "$save" "$what: the game does not go on"
        ((++games))
    done
done
echo "$games starts with 0 to 96 KiB of room, $refused of them refused"
judge_journals "$work/busy.played"
umount "$disk"
finish
