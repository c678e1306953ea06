#!/usr/bin/env bash
# Installs what is missing, builds the game's two programs in release mode and starts the game:
# the desktop window when there is a display. Without one, the scripted player plays a minute of
# the game headless and the script tells what happened.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset release >/dev/null
# Only the two programs: the tests and benchmarks are scripts/test.sh's business.
cmake --build --preset release -j "${JOBS:-$(nproc)}" --target snorflets snorflets-headless

desktop=build/release/apps/desktop/snorflets
headless=build/release/apps/runner/snorflets-headless
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$desktop" "$@"
fi

# A seed whose minute shows a bit of everything; SEED=N plays another.
seed="${SEED:-7}"
scenario=assets/scenarios/autoplay_minute.json
run=(--scene Game --seconds 60 --seed "$seed" --scenario "$scenario")
echo "play: no display here, so the scripted player plays one minute of the game headless (seed $seed)."
echo "play: with a display, run: $desktop"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ! "$headless" "${run[@]}" --store "$work/store.json" --timeline "$work/timeline.jsonl" "$@" 2>"$work/log.txt"; then
  cat "$work/log.txt" >&2
  exit 1
fi

# The profile's gold as the run saved it.
gold="$(grep -o 'gold\\":-\?[0-9]*' "$work/store.json" | tail -n 1 | grep -o -- '-\?[0-9]*$' || echo '?')"
awk -v gold="$gold" '
  function member(name,   found) {
    if (!match($0, "\"" name "\":-?[0-9]+")) return ""
    found = substr($0, RSTART, RLENGTH)
    sub(/^"[a-z_]+":/, "", found)
    return found + 0
  }
  function kind() { return match($0, /"kind":"[a-z_]+"/) ? substr($0, RSTART + 8, RLENGTH - 9) : "" }
  function s(n) { return n == 1 ? "" : "s" }
  kind() == "draw" {
    player = member("player_base")
    if (match($0, /"bot_bases":\[[0-9,]*\]/)) { list = substr($0, RSTART, RLENGTH); bots = gsub(/[0-9]+/, "", list) }
  }
  kind() == "purchase" && member("to") == player { bought++; spent += member("price") }
  kind() == "income_collected" && member("base") == player { visits++; collected += member("amount") }
  kind() == "sale" && member("base") == player { sold++; earned += member("credited") }
  kind() == "steal" && /"outcome":"completed"/ {
    if (member("to") == player) stolen++
    else if (member("from") == player) lost++
  }
  kind() == "carry" && /"event":"dropped"/ { dropped++ }
  kind() == "lock" && member("base") == player { locks++ }
  END {
    printf "play: in one minute against %d bots, the scripted player\n", bots
    printf "  bought    %d figure%s for $%d\n", bought, s(bought), spent
    printf "  collected $%d from its slots in %d visit%s\n", collected, visits, s(visits)
    printf "  sold      %d figure%s for $%d\n", sold, s(sold), earned
    printf "  stole     %d figure%s from the bots (%d dropped on the way home)\n", stolen, s(stolen), dropped
    printf "  lost      %d figure%s to thieving bots\n", lost, s(lost)
    printf "  locked    its base %d time%s\n", locks, s(locks)
    printf "  and ends with $%s of gold (a new profile has $100; the run grants $1500 to start)\n", gold
  }
' "$work/timeline.jsonl"
echo "play: the whole timeline, one event a line: $headless ${run[*]} --timeline -"
