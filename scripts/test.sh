#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#  1. the release tree: core, command line and window tests;
#  2. the core and its tests again with AddressSanitizer and
#     UndefinedBehaviorSanitizer, so memory faults fail the run;
#  3. the libFuzzer harnesses (clang), replaying their corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== release build and tests"
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs" | tee -a "$log"

echo "== sanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORSEC_SANITIZE=ON \
  -DKORSEC_GUI=OFF -DKORSEC_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" | tee -a "$log"

echo "== fuzz harnesses, corpus replay"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORSEC_FUZZ=ON \
  -DKORSEC_GUI=OFF -DKORSEC_CLI=OFF -DKORSEC_TESTS=OFF -DKORSEC_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs"
for harness in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$harness")
  corpus="fuzz/corpus/${name#fuzz_}"
  echo "-- $name on $corpus"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$harness" -runs=0 "$corpus"
done
# One closing line over both test runs (the fuzz replay fails the script by itself).
awk '/tests passed, [0-9]+ tests failed out of/ {
       total += $NF; failed += $(NF-4) }
     END { printf "ctest: %d passed, %d failed\n", total - failed, failed }' "$log"
