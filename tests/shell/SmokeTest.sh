#!/usr/bin/env bash
# Starts the real dalmoe under Xvfb in a folder of its own with a file named
# on the command line, types Korean on the 2-beolsik keys into a new document, saves it with F4 through the file
# dialog, quits with Ctrl+F12 and checks the saved bytes and that the named
# file was opened (it heads the recent list). Prints the time
# from the start to the frame's first appearance, and with SCREENSHOT=file a
# picture of the frame is kept.
# usage: SmokeTest.sh <dalmoe binary>
set -euo pipefail
dalmoe=$1
work=$(mktemp -d /tmp/dalmoe-smoke-XXXXXX)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb names the first free one.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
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
printf 'note\r\n\x1a' >"$work/NOTE.TXT"
started=$(date +%s%N)
"$dalmoe" --zoom 1 NOTE.TXT >"$work/out.log" 2>&1 &
app_pid=$!
# Polled (xdotool's own --sync waits half a second between looks).
frame=
for _ in $(seq 1000); do
  frame=$(xdotool search --onlyvisible --name '^Dalmoe Editor$' 2>/dev/null | head -n1) || true
  [ -n "$frame" ] && break
  sleep 0.01
done
[ -n "$frame" ] || { echo "smoke: no frame appeared" >&2; cat "$work/out.log" >&2; exit 1; }
shown=$(date +%s%N)
echo "smoke: frame shown after $(( (shown - started) / 1000000 )) ms"
# The document windows live inside the frame, no windows of the desktop.
sleep 1
if [ -n "${SCREENSHOT:-}" ]; then
  import -window root "$SCREENSHOT"
fi

# F2: a new document "#2"; the 2-beolsik keys of 안녕 and 하세요.
xdotool key --window "$frame" F2
sleep 0.3
xdotool type --delay 30 'dkssud'
xdotool key Return
xdotool type --delay 30 'gktpdy'
# End commits the syllable still in composition; the Hangul key of a Korean
# keyboard switches to English input.
xdotool key End Hangul
xdotool type --delay 30 ' ok'
sleep 0.2
# F4 on an untitled document: Save As with the file dialog.
xdotool key F4
xdotool search --sync --onlyvisible --name 'File Save As' >/dev/null
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$work/HELLO.TXT"
xdotool key Return
for _ in $(seq 100); do
  [ -s "$work/HELLO.TXT" ] && break
  sleep 0.05
done
# Ctrl+F12: both documents are saved, so nothing is asked.
xdotool key ctrl+F12
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "smoke: dalmoe did not end after Ctrl+F12" >&2
  exit 1
fi
wait "$app_pid" || { echo "smoke: dalmoe ended with status $?" >&2; exit 1; }
app_pid=

# 안녕, 하세요 ok in Johab, DOS lines and one Ctrl-Z at the end.
expected=$(printf '\xb4\x65\x91\x77\r\n\xd0\x61\xad\x41\xb6\x61 ok\r\n\x1a' | od -An -tx1 | tr -s ' \n' ' ')
actual=$(od -An -tx1 "$work/HELLO.TXT" | tr -s ' \n' ' ')
if [ "$expected" != "$actual" ]; then
  echo "smoke: saved bytes differ" >&2
  echo "  expected:$expected" >&2
  echo "  actual:  $actual" >&2
  cat "$work/out.log" >&2
  exit 1
fi
echo "smoke: saved $(wc -c <"$work/HELLO.TXT") bytes as expected"

# "#1" was the file of the command line, left as it was; only a file that
# loaded is remembered, by its whole path.
recent=$(cat "$work/config/dalmoe/recent" 2>/dev/null || true)
if [ "$recent" != "$work/NOTE.TXT" ]; then
  echo "smoke: the command line's file was not opened (recent list: '$recent')" >&2
  exit 1
fi
[ "$(od -An -tx1 "$work/NOTE.TXT")" = "$(printf 'note\r\n\x1a' | od -An -tx1)" ] ||
  { echo "smoke: NOTE.TXT changed" >&2; exit 1; }
echo "smoke: opened NOTE.TXT from the command line"
