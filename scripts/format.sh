#!/usr/bin/env bash
# Formats the C++ sources in place; with --check, only reports what is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.h' '*.cpp' | xargs -0 -P 4 -n 40 clang-format "${mode[@]}"
