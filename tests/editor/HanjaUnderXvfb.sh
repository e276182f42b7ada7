#!/usr/bin/env bash
# Starts the real dalmoe under Xvfb on a UTF-8 file, types 한국 on a new line
# with the 2-beolsik keys, presses the Hanja key, clicks the first candidate
# (韓國), saves with F4 and checks the bytes the file holds then.
# With SHOTS=folder a picture of the candidate list at --zoom 2 is kept there.
# usage: HanjaUnderXvfb.sh <dalmoe binary>
set -euo pipefail
dalmoe=$(realpath -m "$1")
[ -x "$dalmoe" ] || { echo "hanja: no program $1" >&2; exit 1; }
. "$(dirname "$0")/../support/XvfbSession.sh"
xvfb_session hanja 1280x1024x24

printf '나라\n' >"$work/KOREA.TXT"
ZOOM=2 start_dalmoe "$work/out.log" KOREA.TXT
sleep 1
step() { x "$@"; sleep 0.4; }
step key --window "$frame" End
step key Return
step type --delay 30 'gksrnr'
step key Hangul_Hanja
list=
for _ in $(seq 100); do
  list=$(x search --onlyvisible --name '^Hanja$' 2>/dev/null | head -n1) || true
  [ -n "$list" ] && break
  sleep 0.05
done
if [ -z "$list" ]; then
  echo "hanja: no candidate list appeared" >&2
  [ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/hanja-missing.png"
  cat "$work/out.log" >&2
  exit 1
fi
sleep 0.5
if [ -n "${SHOTS:-}" ]; then
  mkdir -p "$SHOTS"
  import -window root "$SHOTS/hanja-list-root.png"
  import -window "$list" "$SHOTS/hanja-list.png"
fi
# A click on the first candidate's row (rows of 20 pixels under the heading,
# twice as large at --zoom 2).
step mousemove --window "$list" 200 64 click 1
step key F4
for _ in $(seq 100); do
  [ -s "$work/KOREA.BAK" ] && break
  sleep 0.05
done
quit_dalmoe

expected=$(printf '나라\n韓國\n' | od -An -tx1 | tr -s ' \n' ' ')
actual=$(od -An -tx1 "$work/KOREA.TXT" | tr -s ' \n' ' ')
if [ "$expected" != "$actual" ]; then
  echo "hanja: the saved bytes differ" >&2
  echo "  expected:$expected" >&2
  echo "  actual:  $actual" >&2
  cat "$work/out.log" >&2
  exit 1
fi
echo "hanja: 한국 became 韓國, saved in UTF-8 as$actual"
