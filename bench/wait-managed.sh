#!/usr/bin/env bash
# Runs a program and ends it as soon as the window manager manages the given number of new windows
# (watched on the root window's _NET_CLIENT_LIST): one start-up, from exec to windows up.
# Use: wait-managed.sh WINDOWS PROGRAM [ARGUMENTS...]
set -euo pipefail
expected=$1
shift
# The windows in a line "_NET_CLIENT_LIST(WINDOW): window id # 0x600006, 0x600010": one x each.
count() {
    local ids=${1#*#}
    ids=${ids//[^x]/}
    echo ${#ids}
}
fifo=$(mktemp -u)
mkfifo "$fifo"
xprop -root -spy _NET_CLIENT_LIST > "$fifo" &
spy=$!
exec 3< "$fifo"
rm "$fifo"
# xprop says the list as it is first, and again at every change.
read -r line <&3
goal=$(($(count "$line") + expected))
"$@" &
program=$!
# With no window to wait for, only the watcher is timed.
while [ "$expected" -gt 0 ] && read -r line <&3; do
    [ "$(count "$line")" -ge "$goal" ] && break
done
kill "$program" "$spy" 2> /dev/null || true
wait 2> /dev/null || true
