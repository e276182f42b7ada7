# Sourced by the tests that drive the real dalmoe under Xvfb with xdotool:
# a scratch folder and a display of their own, every step bounded by a
# timeout, and the program and the server ended whatever way the test ends.
#   xvfb_session WHO SCREEN   starts it (WHO prefixes every message; SCREEN as
#                             1024x768x24); sets work, DISPLAY and the XDG
#                             folders, and enters $work
#   start_dalmoe LOG ARGS...  starts $dalmoe --zoom ${ZOOM:-1} ARGS and waits
#                             (30 s by the clock) for its frame: sets frame
#   quit_dalmoe               Ctrl+F12 with every document saved: dalmoe must
#                             end at once, with status 0
#   wait_window NAME, wait_gone NAME
#                             until a visible window of that name is up, gone
#   x ARGS...                 xdotool, at most 10 s

xvfb_pid=
app_pid=
frame=

xvfb_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

xvfb_session() {
  who=$1
  work=$(mktemp -d "/tmp/dalmoe-$who-XXXXXX")
  trap xvfb_cleanup EXIT
  # Xvfb names the first free display. It must not reset when a dalmoe
  # quits: a client connecting during a reset is refused.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "$who: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR=$work
  export XDG_CONFIG_HOME=$work/config
  unset QT_QPA_PLATFORM
  cd "$work"
}

x() { timeout 10 xdotool "$@"; }

# Polled: xdotool's own --sync waits half a second between looks, and for
# ever for a window that never comes.
start_dalmoe() {
  local log=$1
  shift
  "$dalmoe" --zoom "${ZOOM:-1}" "$@" >"$log" 2>&1 &
  app_pid=$!
  frame=
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    frame=$(x search --onlyvisible --name 'Dalmoe Editor$' 2>/dev/null | head -n1) || true
    [ -n "$frame" ] && break
    kill -0 "$app_pid" 2>/dev/null || break # it ended without a frame
    sleep 0.01
  done
  if [ -z "$frame" ]; then
    echo "$who: no frame appeared for $*" >&2
    kill -0 "$xvfb_pid" 2>/dev/null || echo "$who: the X server has gone" >&2
    cat "$log" >&2
    exit 1
  fi
}

quit_dalmoe() {
  x key ctrl+F12
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "$who: dalmoe did not end after Ctrl+F12" >&2
    exit 1
  fi
  wait "$app_pid" || { echo "$who: dalmoe ended with status $?" >&2; exit 1; }
  app_pid=
}

wait_window() {
  for _ in $(seq 200); do
    x search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$who: no window '$1' came up" >&2
  exit 1
}

wait_gone() {
  for _ in $(seq 200); do
    x search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echo "$who: the window '$1' stayed up" >&2
  exit 1
}
