#!/usr/bin/env bash
# Starts the real dalmoe under Xvfb in a folder of its own with a file named
# on the command line, types Korean on the 2-beolsik keys into a new document,
# saves it with F4 through the file dialog, quits with Ctrl+F12 and checks the
# saved bytes and that the named file was opened (it heads the recent list).
# Then opens a UTF-8 file from the command line, finds a word, replaces
# another everywhere, undoes that, types a letter and saves. Prints the time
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

# Starts dalmoe on the named file, its output in LOG, and waits for the frame
# (polled: xdotool's own --sync waits half a second between looks).
start_dalmoe() {
  local file=$1 log=$2
  "$dalmoe" --zoom 1 "$file" >"$log" 2>&1 &
  app_pid=$!
  frame=
  for _ in $(seq 1000); do
    frame=$(xdotool search --onlyvisible --name 'Dalmoe Editor$' 2>/dev/null | head -n1) || true
    [ -n "$frame" ] && break
    sleep 0.01
  done
  [ -n "$frame" ] || { echo "smoke: no frame appeared for $file" >&2; cat "$log" >&2; exit 1; }
}

# Ctrl+F12 with every document saved: dalmoe must end at once, and well.
quit_dalmoe() {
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
}

# The bytes of a file against the bytes printf makes of a format.
expect_bytes() {
  local file=$1 format=$2 log=$3
  local expected actual
  expected=$(printf "$format" | od -An -tx1 | tr -s ' \n' ' ')
  actual=$(od -An -tx1 "$file" | tr -s ' \n' ' ')
  if [ "$expected" != "$actual" ]; then
    echo "smoke: the bytes of $(basename "$file") differ" >&2
    echo "  expected:$expected" >&2
    echo "  actual:  $actual" >&2
    cat "$log" >&2
    exit 1
  fi
}

printf 'note\r\n\x1a' >"$work/NOTE.TXT"
started=$(date +%s%N)
start_dalmoe NOTE.TXT "$work/out.log"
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
quit_dalmoe

# 안녕, 하세요 ok in Johab, DOS lines and one Ctrl-Z at the end.
expect_bytes "$work/HELLO.TXT" '\xb4\x65\x91\x77\r\n\xd0\x61\xad\x41\xb6\x61 ok\r\n\x1a' "$work/out.log"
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

# A UTF-8 file of today's desktop, named on the command line: its code is
# detected. F5 finds 배 (keys qo); F7 replaces 사과 (tkrhk) by 감 (rka) in
# every place (Enter: Yes, then OK); Ctrl+Z undoes that, which puts the cursor
# back on 배; the Hangul key switches to English, x goes in front of 배, F4
# saves in UTF-8 without a question.
printf '사과 배 사과\n' >"$work/FRUIT.TXT"
start_dalmoe FRUIT.TXT "$work/out2.log"
sleep 1
step() { xdotool "$@"; sleep 0.4; }
step key --window "$frame" F5
step type --delay 30 'qo'
step key Return
step key F7
step type --delay 30 'tkrhk'
step key Return
step type --delay 30 'rka'
step key Return
step key Return
step key Return
step key ctrl+z
step key Hangul
step type --delay 30 'x'
xdotool key F4
for _ in $(seq 100); do
  [ -s "$work/FRUIT.BAK" ] && break
  sleep 0.05
done
quit_dalmoe
expect_bytes "$work/FRUIT.TXT" '사과 x배 사과\n' "$work/out2.log"
echo "smoke: found, replaced, undid and saved a UTF-8 file"
