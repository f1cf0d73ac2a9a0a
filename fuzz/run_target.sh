#!/usr/bin/env bash
# Fuzzes one target of the fuzz build from its seeds the same way every time, so that a run, and what it
# finds, is played again by the same command on any machine and from any clone:
#   fuzz/run_target.sh TARGET SEED RUNS [further libFuzzer options]
# The seeds (tests/fixtures/fuzz/TARGET) are given in the order of their names, the random seed and the
# number of inputs run are fixed, the corpus is not reloaded while it runs; the target's dictionary
# (fuzz/TARGET.dict) is used where there is one. The fuzzer learns from the values its target compares,
# addresses among them, so the addresses are laid out the same on every run: no randomised layout (where
# the system allows it), and the target starts in a folder of the same shape with the same arguments and
# environment, whatever the clone's path or the caller's environment (a FOLIVEX_FUZZ_WORK of another
# length than /tmp/folivex-fuzz.XXXXXXXXXX may take another path). New inputs go to
# $FOLIVEX_FUZZ_WORK/run-TARGET/corpus, a finding to $FOLIVEX_FUZZ_WORK/run-TARGET/crash-... (or leak-,
# timeout-, oom-); the status is libFuzzer's, non-zero on a finding.
# Longer fuzzing by hand: a larger RUNS, or another SEED (README, "Fuzzing").
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 3 ]; then
  echo "usage: $0 TARGET SEED RUNS [libFuzzer options]" >&2
  exit 2
fi
target=$1 seed=$2 runs=$3
shift 3
build=${FOLIVEX_FUZZ_BUILD_DIR:-build-fuzz}
work=${FOLIVEX_FUZZ_WORK:-$(mktemp -d /tmp/folivex-fuzz.XXXXXXXXXX)}
run="$work/run-$target"
rm -rf "$run"
mkdir -p "$run/seeds" "$run/corpus"
ln -s "$PWD/$build/fuzz/$target" "$run/fuzzer"
options=(-seed="$seed" -runs="$runs" -reload=0 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=./)
seeds=()
if [ -d "tests/fixtures/fuzz/$target" ]; then
  while IFS= read -r f; do
    cp "$f" "$run/seeds/"
    seeds+=("seeds/$(basename "$f")")
  done < <(find "tests/fixtures/fuzz/$target" -type f | LC_ALL=C sort)
fi
if [ ${#seeds[@]} -gt 0 ]; then options+=(-seed_inputs="$(IFS=,; echo "${seeds[*]}")"); fi
if [ -f "fuzz/$target.dict" ]; then
  cp "fuzz/$target.dict" "$run/target.dict"
  options+=(-dict=target.dict)
fi
same_layout=()
if setarch "$(uname -m)" -R true 2>/dev/null; then same_layout=(setarch "$(uname -m)" -R); fi
echo "fuzzing $target in $run"
cd "$run"
exec env -i PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C "${same_layout[@]}" ./fuzzer "${options[@]}" "$@" corpus
