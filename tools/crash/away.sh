#!/usr/bin/env bash
# Usage: tools/crash/away.sh [KILLS [SEED]]
# Kills the game while it pays an hour away (100 times), and checks that each earning is paid once. See docs/trials.md.
# shellcheck source=tools/crash/common.sh
source "$(dirname "$0")/common.sh"
kills=${1:-100}
seed=${2:-$RANDOM}
RANDOM=$seed
save=$work/save
earnings='^(experience|coins|stamina): '

# The rich save, paid up to an hour before the trial's clock, with room for stamina. Its boss and arena attempts are
# at their cap, which an hour does not raise, so they are left out.
away=$work/away
cp -r "$work/rich" "$away"
sqlite3 "$away/player.db" "update player set PlayerExpand = json_object('paidTo', (select json_group_object(value,
    $now - 3600) from json_each('[\"exp\", \"coin\", \"powerValue\", \"boss_times\", \"sport_times\"]')))"
sqlite3 "$away/backend.db" 'update player set powerValue = 20'
back() {
    rm -rf "$save" && cp -r "$away" "$save"
}

# Where the settlement was: the marks not yet moved, earnings written down and owed, or all paid.
phase() {
    local before owing
    before=$(sqlite3 "$save/player.db" "select json_extract(PlayerExpand, '\$.paidTo.exp') = $now - 3600 from player")
    # The ledger is made with the first change written down.
    owing=$(sqlite3 "$save/player.db" "select count(*) from ledger where kind = 'change'" 2>/dev/null || echo 0)
    if [[ $before == 1 ]]; then echo before; elif ((owing > 0)); then echo owing; else echo paid; fi
}

# Undisturbed, the hour is paid once, and a second start pays nothing more.
back
facts "$save" | grep -E "$earnings" >"$work/unpaid"
began=${EPOCHREALTIME/[.,]/}
writes=$(echo 'wait 15' | "${counted[@]}" "${playtest[@]}" "$save" 2>&1 >/dev/null | sed -n 's/^writes: //p')
micros=$((${EPOCHREALTIME/[.,]/} - began))
facts "$save" | grep -E "$earnings" >"$work/paid"
settle "$save"
facts "$save" | grep -E "$earnings" | cmp -s - "$work/paid" || { echo "A second start pays the hour again." >&2; exit 2; }
grep -xFf "$work/unpaid" "$work/paid" >&2 && { echo "The hour away earns none of the above." >&2; exit 2; }
cp -r "$save" "$work/away.played"

for ((made = 0, journals = 0; made < kills;)); do
    back
    by="write" && ((made % 4 == 3)) && by="time"
    pick_kill "$by" "$micros" "$writes"
    settle "$save" "${killer[@]}" 2>/dev/null && continue || status=$?
    ((status == 124)) && continue # it ended just as the time ran out
    ((++made))
    where=$(phase)
    echo "by $aim, $where" >>"$work/tally"
    compgen -G "$save/*-journal" >/dev/null && ((++journals))
    keep_journals "$save"

    # Once the next start has settled, each earning must be paid for the hour once: not lost, not twice.
    rm -rf "$work/killed" && cp -r "$save" "$work/killed"
    facts "$save" >"$work/found"
    settle "$save"
    what="$aim $at, $where"
    if ((status != 128 + 9)); then
        fail "$work/killed" "$what: it ended with status $status"
    elif grep '\.db: ' "$work/found" | grep -v ': ok$'; then
        fail "$work/killed" "$what: the save holds the above"
    elif ! facts "$save" | grep -E "$earnings" | diff "$work/paid" -; then
        fail "$work/killed" "$what: once settled, the earnings are as above"
    elif ! plays_on "$save"; then
        fail "$work/killed" "$what: the game does not go on"
    fi
done

sort "$work/tally" | uniq -c
judge_journals "$work/away.played"
echo "$kills kills (seed $seed): $journals inside a transaction"
finish
