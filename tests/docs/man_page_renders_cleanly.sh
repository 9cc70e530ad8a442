#!/bin/sh
# Renders the man page "$2" with groff ("$1"), every warning on: any message at all fails.
set -eu
messages=$("$1" -ww -z -man -Tutf8 "$2" 2>&1 || echo "groff failed")
if [ -n "$messages" ]; then
    printf '%s\n' "$messages" >&2
    exit 1
fi
