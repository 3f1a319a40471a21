#!/usr/bin/env bash
# Plays level 1 for FRAMES frames (default 100000) under AddressSanitizer and UBSan with
# varied input (tools/soak_script.py) and reports the peak resident memory of the first and
# the last tenth of the run; fails when the end is more than 2 MB above the start, or on
# any sanitizer report.
#   tools/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${QH_BUILD_JOBS:-8}" --target quiet-halls
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 tools/soak_script.py "$frames" > "$work/soak.json"
# Ads a second long, so that a round's ad is over before the next; closing is the game's own.
printf '[primary_ads]\nad_seconds = 1\n[fallback_ads]\nad_seconds = 1\n' > "$work/config.toml"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
# A small quarantine: freed memory ASan holds back fills its quota over the run and would read
# as growth; 1 MB still catches a use of memory freed shortly before.
export ASAN_OPTIONS=quarantine_size_mb=1:detect_leaks=1:halt_on_error=1:verify_asan_link_order=0
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's driver preloaded stays mapped until the leak check, which can then name its leaks.
LD_PRELOAD=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so build/asan/quiet-halls --headless --data-dir "$work" --scene 1 --frames "$frames" --script "$work/soak.json" \
  --state-out "$work/state.json" --log-out "$work/log.txt" 2> "$work/stderr.txt" &
game=$!
# Resident memory sampled with the frame the game reached, read back from its log-free
# /proc entries: VmRSS every 0.2 s, and the frame from how far through the run we are.
samples=$work/rss.txt
start=$(date +%s)
while kill -0 "$game" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >> "$samples"
  sleep 0.2
done
status=0
wait "$game" || status=$?
end=$(date +%s)
if [ "$status" -ne 0 ]; then
  echo "soak: the game exited with status $status"; tail -n 30 "$work/stderr.txt"; exit 1
fi
python3 - "$samples" "$frames" "$((end - start))" "$work/state.json" <<'PY'
import json, sys
rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if len(l.split()) == 2]
t0, t1 = rows[0][0], rows[-1][0]
span = t1 - t0
first = [kb for t, kb in rows if t <= t0 + span / 10]
last = [kb for t, kb in rows if t >= t1 - span / 10]
state = json.load(open(sys.argv[4]))
start_mb, end_mb = max(first) / 1024, max(last) / 1024
tenths = [max([kb for t, kb in rows if t0 + span * i / 10 <= t <= t0 + span * (i + 1) / 10] or [0]) / 1024
          for i in range(10)]
print("soak: peak resident memory of each tenth, MB: " + " ".join(f"{mb:.1f}" for mb in tenths))
print(f"soak: {sys.argv[2]} frames in {sys.argv[3]} s, ended in scene {state['scene']} at frame {state['frame']}")
print(f"soak: peak resident memory {start_mb:.1f} MB in the first tenth, {end_mb:.1f} MB in the last tenth "
      f"({end_mb - start_mb:+.1f} MB)")
sys.exit(0 if end_mb - start_mb <= 2.0 else 1)
PY
