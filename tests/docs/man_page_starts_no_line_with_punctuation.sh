#!/bin/sh
# Renders the man page "$2" with groff ("$1") at every line length a reader's terminal can give
# it, and fails on a line that starts with : ; ! ? or », or ends on «: French, which the pages
# write or quote, sets those signs apart from their word by a space that must be a no-break one
# (\ ), or groff may break the line there.
# man-db renders a page for MANWIDTH (or the terminal's width) w as groff -rLL=<39w/40>n; widths
# 60 to 120 give line lengths 58 to 117, and other readers take the width itself: 58 to 120 covers
# both.
set -eu
groff=$1
page=$2
failed=0
length=58
while [ "$length" -le 120 ]; do
    rendered=$("$groff" -Wbreak -man -Tutf8 -rLL="${length}n" -rLT="${length}n" -P -cbou "$page")
    broken=$(printf '%s\n' "$rendered" |
        LC_ALL=C grep -n -E '^[[:space:]]*([:;!?]|»)|«[[:space:]]*$' || true)
    if [ -n "$broken" ]; then
        printf 'At a line length of %s, these lines (numbered as rendered) break at a space that\n' \
            "$length" >&2
        printf 'must not break:\n%s\n' "$broken" >&2
        failed=1
    fi
    length=$((length + 1))
done
exit "$failed"
