#!/usr/bin/env bash
# Builds everything and runs the tests. Options go to ctest: try -R Shop.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prepare.sh release
ctest --preset release --parallel "$(nproc)" "$@"
