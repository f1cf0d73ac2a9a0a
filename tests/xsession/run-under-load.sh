#!/bin/sh
# Runs the X-session journeys several times (three by default) while every core of the machine is kept
# busy by a loop started here, as on a loaded build machine: a journey that waits for what each key
# brings passes however slow the program gets; one that sends keys ahead of the window fails here.
#
#   tests/xsession/run-under-load.sh [build folder] [runs]
#
# The loops end with the script (they are stopped by their process ids). Exit status 0 when every run
# passed.
set -u
build=${1:-build}
runs=${2:-3}
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "no build in [$build]: configure and build first, or name the build folder" >&2
    exit 2
fi
cores=$(nproc)
loops=""
stop_loops() {
    for pid in $loops; do kill "$pid" 2>/dev/null; done
    loops=""
}
trap stop_loops EXIT
trap 'stop_loops; exit 130' INT TERM
i=0
while [ "$i" -lt "$cores" ]; do
    sh -c 'while :; do :; done' &
    loops="$loops $!"
    i=$((i + 1))
done
echo "$cores busy loops started"
failed=0
run=1
while [ "$run" -le "$runs" ]; do
    echo "== run $run of $runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    if ! (cd "$build" && ctest -L '^xsession$' --output-on-failure --timeout 900); then
        failed=$((failed + 1))
    fi
    run=$((run + 1))
done
echo "== $((runs - failed)) of $runs runs passed, load average $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$failed" -eq 0 ]
