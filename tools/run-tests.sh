#!/usr/bin/env bash
# Runs ctest with the arguments given (tools/run-tests.sh --preset default) and fails when a test
# did not run: ctest names the tests it skipped under "The following tests did not run:" but
# exits 0 all the same, and no test may skip where it runs. What a build folder cannot run is left
# out when it is configured, with a message that says why (cmake/TestTools.cmake).
set -euo pipefail

log="$(mktemp)"
trap 'rm -f "$log"' EXIT

status=0
ctest "$@" 2>&1 | tee "$log" || status=$?

if grep -q '^The following tests did not run:$' "$log"; then
    count="$(sed -n '/^The following tests did not run:$/,/^[^\t]/p' "$log" | grep -c $'^\t')"
    echo "$0: $count test(s) did not run, named above: a test that cannot run here must be left out when the build folder is configured" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
