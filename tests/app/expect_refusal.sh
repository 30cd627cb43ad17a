#!/bin/sh
# Runs a command that must be refused: a non-zero exit, exactly one line on stderr, and
# that line containing the expected text. With --keeps PATH, PATH must still exist after.
# Usage: expect_refusal.sh [--keeps PATH] TEXT COMMAND...
keeps=""
if [ "$1" = "--keeps" ]; then
  keeps="$2"
  shift 2
fi
want="$1"
shift
err="$(mktemp)"
"$@" >/dev/null 2>"$err"
rc=$?
lines=$(wc -l <"$err")
fail=""
[ "$rc" -ne 0 ] || fail="exit code 0"
[ "$lines" -eq 1 ] || fail="$fail; $lines lines on stderr"
grep -qF -- "$want" "$err" || fail="$fail; no line containing: $want"
if [ -n "$keeps" ] && [ ! -e "$keeps" ]; then fail="$fail; $keeps was removed"; fi
if [ -n "$fail" ]; then
  echo "FAILED ($fail) for: $*"
  cat "$err"
  rm -f "$err"
  exit 1
fi
cat "$err"
rm -f "$err"
exit 0
