#!/usr/bin/env bash
# Usage: scripts/prepare.sh PRESET [TARGET...]
# Installs the missing packages, then builds. Does nothing when everything is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

if command -v dpkg-query >/dev/null; then
    missing=()
    for package in $(grep -v '^#' packages.txt); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        as_root=()
        ((EUID == 0)) || as_root=(sudo)
        "${as_root[@]}" apt-get update -qq
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
fi

[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
cmake --build --preset "$preset" ${1:+--target "$@"}
