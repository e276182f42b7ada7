#!/usr/bin/env bash
# Starts the real dalmoe under Xvfb on a UTF-8 file, types 한국 on a new line
# with the 2-beolsik keys, presses the Hanja key, clicks the first candidate
# (韓國), saves with F4 and checks the bytes the file holds then.
# With SHOTS=folder a picture of the candidate list at --zoom 2 is kept there.
# usage: HanjaUnderXvfb.sh <dalmoe binary>
set -euo pipefail
dalmoe=$(realpath -m "$1")
[ -x "$dalmoe" ] || { echo "hanja: no program $1" >&2; exit 1; }
work=$(mktemp -d /tmp/dalmoe-hanja-XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR=$work
export XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM
cd "$work"

printf '나라\n' >"$work/KOREA.TXT"
"$dalmoe" --zoom 2 KOREA.TXT >"$work/out.log" 2>&1 &
app_pid=$!
frame=
for _ in $(seq 1000); do
  frame=$(xdotool search --onlyvisible --name 'Dalmoe Editor$' 2>/dev/null | head -n1) || true
  [ -n "$frame" ] && break
  kill -0 "$app_pid" 2>/dev/null || break # it ended before showing anything
  sleep 0.01
done
[ -n "$frame" ] || { echo "hanja: no frame appeared" >&2; cat "$work/out.log" >&2; exit 1; }
sleep 1
step() { xdotool "$@"; sleep 0.4; }
step key --window "$frame" End
step key Return
step type --delay 30 'gksrnr'
step key Hangul_Hanja
list=
for _ in $(seq 100); do
  list=$(xdotool search --onlyvisible --name '^Hanja$' 2>/dev/null | head -n1) || true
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
xdotool key ctrl+F12
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "hanja: dalmoe did not end after Ctrl+F12" >&2
  exit 1
fi
wait "$app_pid" || { echo "hanja: dalmoe ended with status $?" >&2; exit 1; }
app_pid=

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
