#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test three times: in the debug build,
# in the AddressSanitizer + UndefinedBehaviorSanitizer build, and in the debug build made with
# clang++ (so the code stays portable between compilers). Any failure stops it with a non-zero
# exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
run_suite() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
}

run_suite debug
run_suite sanitize
run_suite clang
echo "== all tests passed in the debug, sanitizer and clang builds"
