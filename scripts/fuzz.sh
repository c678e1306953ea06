#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each for a while:
#   scripts/fuzz.sh [SECONDS_EACH]   (default 60)
# New inputs collect in build/fuzz/corpus/<target>; the committed corpora are only read. A crash
# leaves its input in build/fuzz/ (crash-*); once fixed, the input joins the committed corpus,
# which the normal test suite replays.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DSNORF_FUZZ=ON -DSNORF_SANITIZE=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNORF_WERROR=OFF -DSNORF_BUILD_TESTS=OFF -DSNORF_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target profile_reader_fuzzer scenario_fuzzer

run() {
  local target=$1 program=$2 dict=$3 corpus=$4
  mkdir -p "build/fuzz/corpus/$target"
  echo "== $target: $seconds s"
  (cd build/fuzz && "$OLDPWD/$program" -max_total_time="$seconds" -print_final_stats=1 -dict="$OLDPWD/$dict" \
      "corpus/$target" "$OLDPWD/$corpus")
}
run profile build/fuzz/game/data/profile_reader_fuzzer game/data/fuzz/profile_reader.dict game/data/fuzz/corpus
run scenario build/fuzz/apps/scenario_fuzzer apps/common/fuzz/scenario.dict apps/common/fuzz/corpus
echo "== both fuzz targets ran $seconds s without a finding"
