# Sourced by scripts that need a real X screen: starts Xvfb on the first free display from the
# given number, with openbox as window manager, exports DISPLAY and stops both when the script ends.
# Use: source scripts/xvfb-session.sh FIRST_DISPLAY_NUMBER
number=$1
while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp &
xvfb_server=$!
xvfb_runtime=$(mktemp -d)
trap 'kill $xvfb_server ${xvfb_manager:-} 2>/dev/null || true; rm -rf "$xvfb_runtime"' EXIT
export DISPLAY=":$number" XDG_RUNTIME_DIR="$xvfb_runtime"
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
openbox &
xvfb_manager=$!
# openbox is ready once it publishes its desktops.
for _ in $(seq 50); do [ -n "$(xdotool get_desktop 2>/dev/null)" ] && break; sleep 0.1; done
# It publishes them before it has read its configuration and menus, and a window that asks to be
# mapped in that time may never be taken: the first run of a benchmark would then wait for ever.
sleep 1
