#!/usr/bin/env bash
# The bots' long soak: installs what is missing, builds the release preset and plays two game
# hours for each of five seeds, once with an idle player and once with a player who plays by
# itself. SNORF_BOT_SOAK_SECONDS and SNORF_BOT_SOAK_SEEDS override the length and the seeds. Any
# broken rule stops it with a non-zero exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

echo "== release: configure and build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target game_bots_soak_tests

export SNORF_ASSETS_DIR="$PWD/assets"
export SNORF_BOT_SOAK_SECONDS="${SNORF_BOT_SOAK_SECONDS:-7200}"
export SNORF_BOT_SOAK_SEEDS="${SNORF_BOT_SOAK_SEEDS:-5}"
soak=build/release/tests/bots/game_bots_soak_tests

echo "== soak: ${SNORF_BOT_SOAK_SEEDS} seeds of ${SNORF_BOT_SOAK_SECONDS} game seconds, idle player"
"$soak" --gtest_filter=BotSoak.SevenBotsKeepEveryRuleForMinutes
echo "== soak: ${SNORF_BOT_SOAK_SEEDS} seeds of ${SNORF_BOT_SOAK_SECONDS} game seconds, player playing by itself"
"$soak" --gtest_filter=BotSoak.APlayerWhoPlaysByItselfAndSevenBotsKeepEveryRule
echo "== soak passed"
