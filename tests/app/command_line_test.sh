#!/usr/bin/env bash
# The game binary's command line end to end: refused flags exit 2 with a reason, a headless run ends
# cleanly on SIGINT and SIGTERM with its store closed. Usage: command_line_test.sh path/to/brakmoor
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fails=0

# expect CODE TEXT ARGS...: the run exits with CODE and its output holds TEXT.
expect() {
  local want="$1" text="$2"
  shift 2
  local out rc
  out=$("$bin" "$@" 2>&1)
  rc=$?
  if [ "$rc" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: brakmoor $* -> exit $rc (want $want, with '$text'):"
    echo "$out" | tail -5
    fails=$((fails + 1))
  fi
}

expect 2 "the scenes are: logo, main_game_scene" --headless --frames 1 --data "$work/d" --scene no_such_scene
expect 2 "bad --size value" --headless --frames 1 --data "$work/d" --size 20000x20000 --screenshot "$work/x.png"
expect 2 "bad --size value" --headless --frames 1 --data "$work/d" --size 640x360junk
expect 2 "bad --seed value" --headless --frames 1 --data "$work/d" --seed 99999999999999999999
expect 2 "bad --seed value" --headless --frames 1 --data "$work/d" --seed 7up
expect 2 "--data needs a value that is not empty" --headless --frames 1 --data ""
expect 2 "does not exist" --headless --frames 1 --data "$work/d" --screenshot "$work/missing/x.png"
[ -e "$work/missing" ] && { echo "FAIL: --screenshot made a folder"; fails=$((fails + 1)); }
expect 0 "" --headless --frames 2 --data "$work/d" --scene test_ground --seed 18446744073709551615

# No display and no --headless: the run says what it does instead (drawing into nothing, or headless).
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --frames 2 --data "$work/d" 2>&1)
if ! grep -q "host: no display" <<<"$out"; then
  echo "FAIL: a run without a display did not say so:"
  echo "$out" | head -3
  fails=$((fails + 1))
fi

for sig in INT TERM; do
  data="$work/sig_$sig"
  "$bin" --headless --autoplay --scene main_game_scene --data "$data" >"$work/out_$sig" 2>&1 &
  pid=$!
  for _ in $(seq 100); do [ -e "$data/settings.db" ] && break; sleep 0.05; done
  sleep 0.3
  kill -s "$sig" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$sig did not end a headless run"
    kill -9 "$pid"
    fails=$((fails + 1))
    continue
  fi
  wait "$pid"
  rc=$?
  if [ "$rc" != 0 ] || ! grep -q "SIG$sig received" "$work/out_$sig" || [ -e "$data/settings.db-wal" ]; then
    echo "FAIL: SIG$sig: exit $rc, store journal left: $([ -e "$data/settings.db-wal" ] && echo yes || echo no)"
    tail -3 "$work/out_$sig"
    fails=$((fails + 1))
  fi
done

[ "$fails" = 0 ] && echo "command line: all cases pass"
exit "$fails"
