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
# The open returns once the program has opened its end, after its start-up
# has set the handler; a moment after the first line, it waits in its read.
exec 3>TRAVIK.BE
printf '3\r\n' >&3
sleep 0.2
kill -INT "$pid"
status=0
wait "$pid" || status=$?
fail() { echo "$*"; exit 1; }
[ "$status" -eq 255 ] || fail "exit status $status, not 255"
[ ! -s console ] || fail "the program printed: $(cat console)"
[ "$(cat TRAVIK.KI)" = $'an earlier result\r' ] || fail "TRAVIK.KI holds: $(od -c TRAVIK.KI)"
echo "ended with 255, printed nothing, left the earlier result"
