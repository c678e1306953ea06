#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test three times: in the debug build,
# in the AddressSanitizer + UndefinedBehaviorSanitizer build, and in the debug build made with
# clang++ (so the code stays portable between compilers). Any failure stops it with a non-zero
# exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
# Three full builds take about 17 GB. On CI (CI=true) each build is removed once its tests have
# passed, so the run needs room for one build at a time; a developer's builds stay for the next run.
echo "== disk free where the builds go: $(df -h --output=avail . | tail -1 | tr -d ' ')"
run_suite() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
  if [[ "${CI:-}" == true ]]; then
    rm -rf "build/$preset"
  fi
}

run_suite debug
run_suite sanitize
run_suite clang
echo "== all tests passed in the debug, sanitizer and clang builds"
