#!/usr/bin/env bash
# Installs what is missing, builds Folivex and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh test

build=${FOLIVEX_BUILD_DIR:-build}
jobs=$(nproc)
source scripts/compiler-cache.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

# Windows are drawn off screen: no display is needed.
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)

# The readers of outside files are fuzzed on every run, two targets at a time, each from its seeds
# (tests/fixtures/fuzz/<target>) with a fixed random seed and a fixed number of inputs, not for a time: the
# result does not hang on the machine's speed, and each target's line gives the command that plays it again
# exactly (fuzz/run_target.sh). A finding fails the run. Each count takes some 10-20 s on a core of two;
# longer fuzzing is done by hand (README, "Fuzzing"). All of our code in this build carries the fuzzer's
# coverage, so a target sees the libraries it exercises.
fuzz_seed=${FOLIVEX_FUZZ_SEED:-1}
declare -A fuzz_runs=(
  [chart_file_fuzz]=1000 [database_text_fuzz]=13000
  [delimited_import_fuzz]=13000 [last_use_fuzz]=100000
  [republish_flags_fuzz]=50000 [configuration_fuzz]=3400
  [ftp_reply_fuzz]=190000 [site_listing_fuzz]=170000 [axis_mapping_fuzz]=18000
  [bmp_file_fuzz]=220000 [publish_state_fuzz]=500000)
targets=(chart_file_fuzz database_text_fuzz delimited_import_fuzz last_use_fuzz republish_flags_fuzz
         configuration_fuzz ftp_reply_fuzz site_listing_fuzz axis_mapping_fuzz bmp_file_fuzz publish_state_fuzz)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOLIVEX_WITH_QT=OFF \
  -DFOLIVEX_TESTS=OFF -DFOLIVEX_BENCH=OFF -DFOLIVEX_FUZZ=ON -DFOLIVEX_SANITIZE=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
# The same folder shape as fuzz/run_target.sh's own, so that the command printed plays the run again.
work=$(mktemp -d /tmp/folivex-fuzz.XXXXXXXXXX)
trap 'rm -rf "$work"' EXIT
# One target; a finding prints the end of its log, keeps the input that found it in build-fuzz/findings/ (to be
# kept as a seed of the target with its mend) and fails the run.
fuzz_target() {
  local target=$1 log="$work/$1.log"
  local again="fuzz/run_target.sh $target $fuzz_seed ${fuzz_runs[$target]}"
  if ! FOLIVEX_FUZZ_WORK="$work" $again >"$log" 2>&1; then
    echo "$target found a fault; played again by: $again"
    tail -40 "$log"
    mkdir -p build-fuzz/findings
    for found in "$work/run-$target"/{crash,leak,timeout,oom}-*; do
      if [ -f "$found" ]; then cp "$found" "build-fuzz/findings/$target-$(basename "$found")"; fi
    done
    return 1
  fi
  echo "$target: $(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1) after ${fuzz_runs[$target]} inputs;" \
       "played again by: $again"
}
echo "Fuzzing ${#targets[@]} targets from seed $fuzz_seed, two at a time"
lane() { local status=0 t; for t in "$@"; do fuzz_target "$t" || status=1; done; return $status; }
lane "${targets[@]:0:5}" & first=$!
lane "${targets[@]:5}" & second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
exit $status
