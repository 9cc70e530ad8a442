#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, clang with libFuzzer) and runs each one for a bounded
# time from its seeds in fuzz/corpus/. Fails on any crash, sanitizer report, leak, timeout or
# memory blow-up, and says where the input that caused it was saved.
#
#   fuzz/run.sh [seconds per target]      (default: $QUIRLANE_FUZZ_SECONDS, else 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-${QUIRLANE_FUZZ_SECONDS:-60}}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz/run.sh: the time per target must be a whole number of seconds, not '$seconds'" >&2
    exit 2
fi

cmake --preset fuzz
cmake --build --preset fuzz

# What the fuzzers find on the way goes to a scratch corpus, listed first so that libFuzzer
# writes there: the seeds in fuzz/corpus/ stay as they are committed.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
findings="$PWD/build-fuzz/findings"

# AddressSanitizer keeps 256 MB of freed memory back to catch late uses; with libFuzzer's own
# that comes near the memory limit below, which is there to catch inputs that blow up memory.
export ASAN_OPTIONS="quarantine_size_mb=64${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

status=0
run() {
    local name="$1" max_len="$2"
    local artifacts="$findings/$name"
    mkdir -p "$scratch/$name" "$artifacts"
    touch "$scratch/$name.start"
    echo "== ${name}_fuzz for ${seconds} s"
    if ! "build-fuzz/fuzz/${name}_fuzz" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=512 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$scratch/$name" "fuzz/corpus/$name"; then
        echo "fuzz/run.sh: ${name}_fuzz failed; the input that caused it was saved as:" >&2
        find "$artifacts" -type f -newer "$scratch/$name.start" -printf '  %p\n' >&2
        echo "  (replay it with: build-fuzz/fuzz/${name}_fuzz FILE)" >&2
        status=1
    fi
}

run key_decoder 4096
run word_list 65536
run catalogue 16384
exit "$status"
