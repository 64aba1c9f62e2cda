#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target with clang and runs it for a bounded time
# on the save-file fixtures as seed corpus; prints the executions and the crashes found.
#   scripts/fuzz.sh [SECONDS]   (default 60; `make fuzz FUZZ_SECONDS=N`)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${BUILD:-build}/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTOUCHLINE_FUZZ=ON -DTOUCHLINE_TESTS=OFF \
  -DTOUCHLINE_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_save_reader
corpus=$build/corpus
artifacts=$build/crashes
mkdir -p "$corpus" "$artifacts"
cp tests/competitions/saves/*.dat "$corpus"/
log=$build/fuzz.log
status=0
"$build/fuzz_save_reader" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || status=$?
runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
crashes=$(find "$artifacts" -type f | wc -l)
echo "fuzz: ${runs:-?} executions in ${seconds} s, ${crashes} crash inputs in $artifacts"
if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  tail -n 40 "$log"
  exit 1
fi
