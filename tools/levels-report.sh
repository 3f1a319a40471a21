#!/usr/bin/env bash
# Lets the bot play every shipped level headless and prints how it fares:
#   tools/levels-report.sh [--seeds N] [--levels A-B] [--frames F]
# Each level is played on seeds 1..N without the enemy (default 3) and with it (default 10),
# at most 8 runs at once, each capped at F frames (default 36000: ten minutes of game time).
set -euo pipefail
cd "$(dirname "$0")/.."

calm_seeds=3
enemy_seeds=10
levels=""
frames=36000
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) calm_seeds="$2"; enemy_seeds="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) echo "levels-report: unknown argument '$1' (--seeds N, --levels A-B, --frames F)" >&2; exit 2 ;;
  esac
done
for n in "$calm_seeds" "$enemy_seeds" "$frames"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "levels-report: '$n' is not a whole number" >&2; exit 2; }
done
first=1 last=1000000
if [ -n "$levels" ]; then
  [[ "$levels" =~ ^([0-9]+)(-([0-9]+))?$ ]] || { echo "levels-report: --levels wants A or A-B, not '$levels'" >&2; exit 2; }
  first=${BASH_REMATCH[1]}
  last=${BASH_REMATCH[3]:-$first}
fi

cmake --build --preset release -j"${QH_BUILD_JOBS:-8}" --target quiet-halls >/dev/null
game="$PWD/build/release/quiet-halls"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The shipped levels are the numbered files in assets/levels.
runs="$work/runs.txt"
: > "$runs"
for file in assets/levels/*.toml; do
  n=$(basename "$file" .toml)
  [[ "$n" =~ ^[0-9]+$ ]] || continue
  [ "$n" -ge "$first" ] && [ "$n" -le "$last" ] || continue
  for s in $(seq 1 "$calm_seeds"); do echo "$n calm $s $file" >> "$runs"; done
  for s in $(seq 1 "$enemy_seeds"); do echo "$n enemy $s $file" >> "$runs"; done
done
[ -s "$runs" ] || { echo "levels-report: no shipped level in that range" >&2; exit 2; }

play() {
  local n=$1 kind=$2 seed=$3 file=$4
  local out="$work/$n-$kind-$seed"
  local extra=()
  [ "$kind" = calm ] && extra=(--no-enemy)
  mkdir -p "$out.data"
  "$game" --headless --data-dir "$out.data" --level-file "$file" --seed "$seed" --autoplay "${extra[@]}" \
    --frames "$frames" --state-out "$out.json" > /dev/null 2> "$out.err" || echo "run $n $kind $seed failed: $(head -c 300 "$out.err")" >&2
  rm -rf "$out.data"
}
export -f play
export game work frames
xargs -P 8 -L 1 bash -c 'play "$@"' _ < "$runs"

python3 - "$work" "$runs" <<'PY'
import json, statistics, sys, collections
work, runs = sys.argv[1], sys.argv[2]
rows = collections.OrderedDict()
for line in open(runs):
    n, kind, seed, _ = line.split(maxsplit=3)
    row = rows.setdefault(int(n), {"rule": "?", "calm": [0, 0, []], "enemy": [0, 0, []], "caught": 0})
    try:
        state = json.load(open(f"{work}/{n}-{kind}-{seed}.json"))
    except (OSError, ValueError):
        row[kind][1] += 1
        continue
    bot = state.get("bot", {})
    row["rule"] = bot.get("rule", "?")
    row[kind][1] += 1
    if bot.get("wonAt", -1) >= 0:
        row[kind][0] += 1
        row[kind][2].append(bot["wonAt"])
    if kind == "enemy" and bot.get("caughtAt", -1) >= 0:
        row["caught"] += 1

def median(times):
    return f"{statistics.median(times):.0f} s" if times else "-"

print(f"{'level':>5}  {'rule':<13} {'no enemy':>9} {'median':>7}  {'enemy':>6} {'median':>7}  {'caught':>6}")
for n in sorted(rows):
    r = rows[n]
    calm, enemy = r["calm"], r["enemy"]
    print(f"{n:>5}  {r['rule']:<13} {calm[0]:>4}/{calm[1]:<4} {median(calm[2]):>7}  {enemy[0]:>3}/{enemy[1]:<3}"
          f"{median(enemy[2]):>7}  {r['caught']:>6}")
PY
