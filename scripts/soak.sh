#!/usr/bin/env bash
# The long soaks: installs what is missing, builds the release preset, then plays the bots' soak
# (two game hours for each of five seeds, once with an idle player and once with a player who
# plays by itself) and the economy soak (an hour of game time). SNORF_BOT_SOAK_SECONDS,
# SNORF_BOT_SOAK_SEEDS and SNORF_SOAK_MINUTES override the lengths and the seeds. About 20 minutes
# on a quiet machine. Any broken rule stops it with a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== release: configure and build"
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target game_bots_soak_tests game_simulation_tests

export SNORF_ASSETS_DIR="$PWD/assets"
export SNORF_BOT_SOAK_SECONDS="${SNORF_BOT_SOAK_SECONDS:-7200}"
export SNORF_BOT_SOAK_SEEDS="${SNORF_BOT_SOAK_SEEDS:-5}"
soak=build/release/tests/bots/game_bots_soak_tests

echo "== soak: ${SNORF_BOT_SOAK_SEEDS} seeds of ${SNORF_BOT_SOAK_SECONDS} game seconds, idle player"
"$soak" --gtest_filter=BotSoak.SevenBotsKeepEveryRuleForMinutes
echo "== soak: ${SNORF_BOT_SOAK_SEEDS} seeds of ${SNORF_BOT_SOAK_SECONDS} game seconds, player playing by itself"
"$soak" --gtest_filter=BotSoak.APlayerWhoPlaysByItselfAndSevenBotsKeepEveryRule
export SNORF_SOAK_MINUTES="${SNORF_SOAK_MINUTES:-60}"
echo "== soak: the economy for ${SNORF_SOAK_MINUTES} game minutes"
build/release/tests/game/game_simulation_tests --gtest_filter='EconomySoak.*'
echo "== soak passed"
