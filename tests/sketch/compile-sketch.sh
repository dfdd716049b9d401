#!/usr/bin/env bash
# Compiles a one-file sketch for a board as the Arduino IDE does (Arduino.h first), with every
# warning an error, and links it with the board's core archive.
# Use: compile-sketch.sh SKETCH.ino uno|mega CORE-ARCHIVE ELF
set -euo pipefail
sketch=$1
board=$2
core=$3
elf=$4
source "$(dirname "$0")/arduino-board.sh" "$board"
source_file="${elf%.elf}.cpp"
{
    echo '#include <Arduino.h>'
    echo "#line 1 \"$(basename "$sketch")\""
    cat "$sketch"
} > "$source_file"
avr-g++ -c -Wall -Wextra -Werror "${ARDUINO_CXX_FLAGS[@]}" "${ARDUINO_FLAGS[@]}" \
    "$source_file" -o "${elf%.elf}.o"
avr-gcc -Os -mmcu="$ARDUINO_MCU" -Wl,--gc-sections "${elf%.elf}.o" "$core" -lm -o "$elf"
