#!/usr/bin/env bash
# Takes screenshots of both windows at each interface level, and with the menu
# bar off, then of the tool windows with sample content and of setup, under a virtual
# display: build/screenshots/*.png. Look at them after any change to the layout
# or the skin.
set -euo pipefail
build=${1:-build}
install_dir="$build/Kelvorant"
out="$build/screenshots"
[ -x "$install_dir/Kelvorant b16" ] || { echo "build first: make build" >&2; exit 1; }

need=()
command -v import >/dev/null || need+=(imagemagick)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
shoot() {  # name menu_state level
  local name=$1 menu=$2 level=$3 work
  work=$(mktemp -d)
  cp -r "$install_dir"/. "$work"/
  # Run as root, a first run shows a notice over the windows: this one has.
  mkdir -m 700 "$work/webdata" && : >"$work/webdata/root-notice-shown"
  # Settings: menu state, level digit, browser shown at start, then the template.
  { printf '%s%s1' "$menu" "$level"; cat "$work/config/template.cfg"; } > "$work/config/Kelvorant.cfg"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    cd "$1" && "./Kelvorant b16" & pid=$!
    for _ in $(seq 1 100); do xdotool search --name "^Wait...$" >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 1
    import -window "$(xdotool search --name "^Wait...$" | head -1)" "$2-browser.png"
    xdotool search --name "^Kelvorant Beta 1.6$" | head -1 | xargs xdotool windowraise
    sleep 0.5
    import -window "$(xdotool search --name "^Kelvorant Beta 1.6$" | head -1)" "$2-main.png"
    kill $pid 2>/dev/null || true' _ "$work" "$out/$name"
  rm -rf "$work"
  echo "$out/$name-main.png $out/$name-browser.png"
}
shoot level0 0 0
shoot level1 0 1
shoot level2 0 2
shoot menubar-off 1 2

# The tool windows, each shown by the gallery helper with sample content in a
# copy of the installation folder.
gallery="$build/tests/tools/window_gallery"
[ -x "$gallery" ] || { echo "build the galleries first: make screenshots" >&2; exit 1; }
gallery=$(cd "$(dirname "$gallery")" && pwd)/window_gallery
shoot_tool() {  # name window caption
  local name=$1 window=$2 caption=$3 work
  work=$(mktemp -d)
  cp -r "$install_dir"/. "$work"/
  printf '%s' "$work" > "$work/config/intallpath.cfg"
  printf 'http://127.0.0.1/' > "$work/Bookmarks/Kelvorant homepage.bkm"
  printf 'http://127.0.0.1/weather.html' > "$work/Bookmarks/Weather' Today ' Tomorrow'.bkm"
  printf 'http://127.0.0.1/untitled' > "$work/Bookmarks/.bkm"
  mkdir -p "$work/Bookmarks/Saved pages"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" "$2" "$3" & pid=$!
    for _ in $(seq 1 400); do xdotool search --name "^$4\$" >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 1
    win=$(xdotool search --name "^$4\$" | head -1)
    xdotool windowraise "$win"
    sleep 0.5
    import -window "$win" "$5.png"
    kill $pid 2>/dev/null || true' _ "$gallery" "$work" "$window" "$caption" "$out/$name"
  rm -rf "$work"
  echo "$out/$name.png"
}
shoot_tool history history "History"
shoot_tool bookmarks bookmarks "Bookmarks"
shoot_tool save-pane save-pane "Name of file"
# The tool windows, one after another: the gallery opens each as a user would
# and writes a picture of it into screenshots/tools itself.
gallery="$build/tests/tools/tool_window_gallery"
if [ -x "$gallery" ]; then
  work=$(mktemp -d)
  cp -r "$install_dir"/. "$work"/
  mkdir -p "$out/tools"
  xvfb-run -a -s "-screen 0 1280x800x24" "$gallery" "$work" "$out/tools" | sed 's/^/  /'
  rm -rf "$work"
else
  echo "no $gallery (not built): tool windows skipped" >&2
fi
# A window opened from the main menu's Features menu with the keyboard: F10
# opens the menu bar, Right twice reaches "Features", Down steps to the item.
shoot_feature() {  # name downs window_caption
  local name=$1 downs=$2 caption=$3 work
  work=$(mktemp -d)
  cp -r "$install_dir"/. "$work"/
  mkdir -m 700 "$work/webdata" && : >"$work/webdata/root-notice-shown"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    cd "$1" && "./Kelvorant b16" & pid=$!
    for _ in $(seq 1 100); do xdotool search --name "^Kelvorant Beta 1.6$" >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 1
    xdotool key F10; sleep 0.3; xdotool key Right Right; sleep 0.3
    for _ in $(seq 1 "$3"); do xdotool key Down; done
    sleep 0.2; xdotool key Return; sleep 1
    id=$(xdotool search --name "^$4$" | head -1)
    if [ -n "$id" ]; then xdotool windowraise "$id"; sleep 0.3; import -window "$id" "$2.png"; else echo "no window \"$4\"" >&2; fi
    kill $pid 2>/dev/null || true' _ "$work" "$out/$name" "$downs" "$caption"
  rm -rf "$work"
  echo "$out/$name.png"
}
shoot_feature get-source 3 "Get source code of webpage"
shoot_feature dovo-settings 4 "dOVO settings"
# Browsing a page: the browser window with its find row open, then the main
# window's address box with the drop-down of addresses from the history.
shoot_browsing() {
  local work
  work=$(mktemp -d)
  cp -r "$install_dir"/. "$work"/
  mkdir -m 700 "$work/webdata" && : >"$work/webdata/root-notice-shown"
  printf '%s' '<html><head><title>Weather</title></head><body><h1>Weather today</h1>' \
    '<p>Sunny weather, then rain; the weather for tomorrow.</p></body></html>' >"$work/weather.html"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    cd "$1" && "./Kelvorant b16" & pid=$!
    for _ in $(seq 1 100); do xdotool search --name "^Kelvorant Beta 1.6$" >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 1
    main=$(xdotool search --name "^Kelvorant Beta 1.6$" | head -1)
    xdotool windowfocus "$main"; sleep 0.3
    xdotool key ctrl+a; xdotool type --delay 10 "file://$1/weather.html"; xdotool key Return
    for _ in $(seq 1 100); do xdotool search --name "^Weather" >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 1
    page=$(xdotool search --name "^Weather" | head -1)
    xdotool windowraise "$page"; xdotool windowfocus "$page"; sleep 0.3
    xdotool key ctrl+f; sleep 0.3; xdotool type --delay 30 "weather"; xdotool key Return; sleep 1
    import -window "$page" "$2-find-row.png"
    xdotool key Escape
    xdotool windowraise "$main"; xdotool windowfocus "$main"; sleep 0.3
    xdotool key ctrl+a; xdotool type --delay 30 "wea"; sleep 1
    eval "$(xdotool getwindowgeometry --shell "$main")"
    import -window root -crop "${WIDTH}x$((HEIGHT + 60))+$X+$Y" "$2-completion.png"
    kill $pid 2>/dev/null || true' _ "$work" "$out/browsing"
  rm -rf "$work"
  echo "$out/browsing-find-row.png $out/browsing-completion.png"
}
shoot_browsing
# setup from `make dist`'s folder: the first page with the path it proposes in
# a usual home folder, the second page, then the final state of an install
# into a temporary home folder (the window's lines under the final box).
dist="$build/dist"
if [ -x "$dist/setup" ]; then
  work=$(mktemp -d)
  cp -r "$dist"/. "$work"/
  mkdir -p "$work/home"
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    window() { for _ in $(seq 1 100); do id=$(xdotool search --onlyvisible --name "^$1\$" | head -1); [ -n "$id" ] && { echo "$id"; return; }; sleep 0.05; done; }
    press_buttons() {  # "Next >>", and "OK" in its place
      eval "$(xdotool getwindowgeometry --shell "$1")"
      xdotool mousemove $((X + 137)) $((Y + 292)) click 1
    }
    cd "$1"
    HOME=/home/alexandra.berg ./setup & pid=$!
    w=$(window "Kelvorant beta 1.6 setup"); sleep 1
    import -window "$w" "$2/setup-path.png"
    press_buttons "$w"; sleep 0.5
    import -window "$w" "$2/setup-ready.png"
    kill $pid
    HOME="$1/home" ./setup & pid=$!
    w=$(window "Kelvorant beta 1.6 setup"); sleep 1
    press_buttons "$w"; sleep 0.5; press_buttons "$w"
    box=$(window setup); sleep 1
    # The part of the screen that holds both the window and the box.
    eval "$(xdotool getwindowgeometry --shell "$w")"; x1=$X y1=$Y x2=$((X + WIDTH)) y2=$((Y + HEIGHT))
    eval "$(xdotool getwindowgeometry --shell "$box")"
    x1=$((X < x1 ? X : x1)) y1=$((Y < y1 ? Y : y1))
    x2=$((X + WIDTH > x2 ? X + WIDTH : x2)) y2=$((Y + HEIGHT > y2 ? Y + HEIGHT : y2))
    import -window root -crop "$((x2 - x1))x$((y2 - y1))+$x1+$y1" +repage "$2/setup-done.png"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    wait $pid' _ "$work" "$out"
  rm -rf "$work"
  echo "$out/setup-path.png $out/setup-ready.png $out/setup-done.png"
else
  echo "no $dist/setup (make dist first): setup skipped" >&2
fi
