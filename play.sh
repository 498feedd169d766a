#!/usr/bin/env bash
# Builds the game if need be and starts it. Options go to the game: try --help.
set -euo pipefail
root=$(dirname "$0")
"$root/scripts/prepare.sh" release programs
exec "$root/build/release/bin/beast-trail" "$@"
