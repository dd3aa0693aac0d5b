#!/usr/bin/env bash
# Ctrl-C for the Windows program under wine: wine turns the SIGINT it gets
# into a console Ctrl-C event, so the program, blocked in its read of a FIFO,
# must end with status 255, print nothing and leave the earlier result.
#
#   wine_interrupt_test.sh PROGRAM.exe
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'exec 3>&- || true; rm -rf "$scratch"' EXIT
cd "$scratch"
mkfifo TRAVIK.BE
printf 'an earlier result\r\n' >TRAVIK.KI
wine "$program" >console 2>&1 &
pid=$!
exec 3>TRAVIK.BE # opens once the program has opened its end
printf '3\r\n' >&3
# The program is inside its read once wine has started it and it has taken
# the first line; a second is plenty for that.
sleep 1
kill -INT "$pid"
status=0
wait "$pid" || status=$?
fail() { echo "$*"; exit 1; }
[ "$status" -eq 255 ] || fail "exit status $status, not 255"
[ ! -s console ] || fail "the program printed: $(cat console)"
[ "$(cat TRAVIK.KI)" = $'an earlier result\r' ] || fail "TRAVIK.KI holds: $(od -c TRAVIK.KI)"
echo "ended with 255, printed nothing, left the earlier result"
