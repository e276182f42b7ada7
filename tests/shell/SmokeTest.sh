#!/usr/bin/env bash
# Starts the real dalmoe under Xvfb in a folder of its own with a file named
# on the command line, types Korean on the 2-beolsik keys into a new document,
# saves it with F4 through the file dialog, quits with Ctrl+F12 and checks the
# saved bytes and that the named file was opened (it heads the recent list).
# Then opens a UTF-8 file from the command line, finds a word, replaces
# another everywhere, undoes that, types a letter and saves. Then opens three
# files from the command line and sees the three documents in the frame's
# title, saves with Ctrl+S, opens with Ctrl+O, and answers the code dialog
# with the keyboard alone; last it starts with --zoom 2. Every step under the
# display is bounded by a timeout. Prints the time from the start to the
# frame's first appearance; with SCREENSHOT=file a picture of the frame is
# kept, with SHOTS=folder pictures of the title, the code dialog and zoom 2.
# usage: SmokeTest.sh <dalmoe binary>
set -euo pipefail
dalmoe=$1
. "$(dirname "$0")/../support/XvfbSession.sh"
xvfb_session smoke 1024x768x24

# Waits (bounded) until a file holds the bytes printf makes of a format.
wait_bytes() {
  local file=$1 format=$2
  for _ in $(seq 100); do
    [ "$(od -An -tx1 "$file" 2>/dev/null)" = "$(printf "$format" | od -An -tx1)" ] && return 0
    sleep 0.05
  done
  return 0 # expect_bytes tells what differs
}
# The frame's title, which names the active document.
title() { x getwindowname "$frame"; }
# A picture of the screen for the report, when SHOTS names a folder.
shot() { [ -n "${SHOTS:-}" ] && timeout 10 import -window root "$SHOTS/$1.png" || true; }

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
start_dalmoe "$work/out.log" NOTE.TXT
shown=$(date +%s%N)
echo "smoke: frame shown after $(( (shown - started) / 1000000 )) ms"
# The document windows live inside the frame, no windows of the desktop.
sleep 1
if [ -n "${SCREENSHOT:-}" ]; then
  timeout 10 import -window root "$SCREENSHOT"
fi

# F2: a new document "#2"; the 2-beolsik keys of 안녕 and 하세요.
x key --window "$frame" F2
sleep 0.3
x type --delay 30 'dkssud'
x key Return
x type --delay 30 'gktpdy'
# End commits the syllable still in composition; the Hangul key of a Korean
# keyboard switches to English input.
x key End Hangul
x type --delay 30 ' ok'
sleep 0.2
# F4 on an untitled document: Save As with the file dialog.
x key F4
wait_window 'File Save As'
sleep 0.3
x key ctrl+a
x type --delay 10 "$work/HELLO.TXT"
x key Return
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
if [ "$recent" != "$work/NOTE.TXT"$'\t'"1" ]; then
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
start_dalmoe "$work/out2.log" FRUIT.TXT
sleep 1
step() { x "$@"; sleep 0.4; }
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
x key F4
for _ in $(seq 100); do
  [ -s "$work/FRUIT.BAK" ] && break
  sleep 0.05
done
quit_dalmoe
expect_bytes "$work/FRUIT.TXT" '사과 x배 사과\n' "$work/out2.log"
echo "smoke: found, replaced, undid and saved a UTF-8 file"

# Three files from the command line: three windows, one below and right of
# another; Ctrl+F6 goes through them and the frame's title names each.
for name in A B C; do
  printf '%s\r\n\x1a' "$name" >"$work/$name.TXT"
done
start_dalmoe "$work/out3.log" A.TXT B.TXT C.TXT
sleep 1
shot frame-title
seen=
for _ in 1 2 3; do
  seen+="$(title);"
  x key --window "$frame" ctrl+F6
  sleep 0.3
done
sorted=$(printf '%s' "$seen" | tr ';' '\n' | sort | tr '\n' ';')
if [ "$sorted" != "A.TXT — Dalmoe Editor;B.TXT — Dalmoe Editor;C.TXT — Dalmoe Editor;" ]; then
  echo "smoke: the three documents were not all there: $seen" >&2
  cat "$work/out3.log" >&2
  exit 1
fi
echo "smoke: three files from the command line, three documents"

# Ctrl+S on the active document: saved at once, no control byte typed.
before=$(title)
step key Hangul
step type --delay 30 'x'
case "$(title)" in \**) ;; *) echo "smoke: no unsaved mark after typing: $(title)" >&2; exit 1 ;; esac
step key ctrl+s
name=${before%% *}
wait_bytes "$work/$name" "x${name%.TXT}\r\n\x1a"
expect_bytes "$work/$name" "x${name%.TXT}\r\n\x1a" "$work/out3.log"
[ "$(title)" = "$before" ] || { echo "smoke: the title kept its mark: $(title)" >&2; exit 1; }
echo "smoke: Ctrl+S saved $name"

# Ctrl+O: the file dialog, a path typed, Enter; the new document is active.
printf 'dee\r\n\x1a' >"$work/D.TXT"
x key ctrl+o
wait_window 'File Open'
sleep 0.3
x key ctrl+a
x type --delay 10 "$work/D.TXT"
x key Return
wait_gone 'File Open'
for _ in $(seq 100); do
  [ "$(title)" = "D.TXT — Dalmoe Editor" ] && break
  sleep 0.05
done
[ "$(title)" = "D.TXT — Dalmoe Editor" ] || { echo "smoke: Ctrl+O did not open D.TXT: $(title)" >&2; exit 1; }
echo "smoke: Ctrl+O opened D.TXT"

# The code dialog with the keyboard alone. It is opened with a click on the
# tool bar's save-code button (x 170 to 195, y 3 to 27 of the bar, below the
# menu bar); Down Down Right chooses 청계천 7Bits and Alt+O takes it. Ctrl+S
# then asks again (the read and save codes differ): Tab to OK, Space.
x mousemove --window "$frame" 182 36 click 1
wait_window 'Hangul Code Selection'
sleep 0.3
x key Down Down Right
sleep 0.3
shot code-dialog
x key alt+o
wait_gone 'Hangul Code Selection'
step type --delay 30 '1'
x key ctrl+s
wait_window 'Hangul Code Selection'
sleep 0.3
x key Tab space
wait_gone 'Hangul Code Selection'
wait_bytes "$work/D.TXT" '1dee\r\n\x1a'
expect_bytes "$work/D.TXT" '1dee\r\n\x1a' "$work/out3.log"
echo "smoke: the code dialog answered the keyboard alone; D.TXT saved in the 7-bit code"
quit_dalmoe

# With --zoom 2 the frame and its documents come up twice as large.
ZOOM=2 start_dalmoe "$work/out4.log" A.TXT
sleep 1
shot zoom-2
quit_dalmoe
echo "smoke: --zoom 2 came up"
