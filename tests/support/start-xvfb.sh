# Sourced by the scripts that open real windows: start_xvfb SCREEN LOG starts an Xvfb of that
# screen (e.g. 1280x800x24) on a display it picks itself, so scripts running side by side never
# meet on one, and exports DISPLAY once it is ready. Sets xvfb_pid and display_number; returns 1
# (with the log's last line on stderr) when no Xvfb could start.
start_xvfb() {
  local screen=$1 log=$2 named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$named" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
  display_number=$(head -n 1 "$named")
  rm -f "$named"
  if [ -z "$display_number" ]; then
    echo "Xvfb did not start: $(tail -n 1 "$log" 2>/dev/null)" >&2
    return 1
  fi
  export DISPLAY=":$display_number"
}
