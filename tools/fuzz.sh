#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer, UBSan) and fuzzes one target:
#   tools/fuzz.sh level|settings|config|script SECONDS [extra libFuzzer flags]
# The seed corpus is tests/fuzz/corpus/TARGET; what the run finds grows in
# build/fuzz/corpus/TARGET, crashing inputs land in build/fuzz/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: tools/fuzz.sh TARGET SECONDS}
shift 2
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${QH_BUILD_JOBS:-8}" --target "fuzz_$target"
corpus=build/fuzz/corpus/$target
crashes=build/fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
exec "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/" "$@" "$corpus" "tests/fuzz/corpus/$target"
