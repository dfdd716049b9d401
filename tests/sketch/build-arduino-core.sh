#!/usr/bin/env bash
# Builds Debian's Arduino core and its SPI library for a board into one archive, as the Arduino IDE
# would before it links a sketch.
# Use: build-arduino-core.sh uno|mega ARCHIVE
set -euo pipefail
board=$1
archive=$2
source "$(dirname "$0")/arduino-board.sh" "$board"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for source in "$ARDUINO_AVR"/cores/arduino/*.c; do
    avr-gcc -c -w -std=gnu11 "${ARDUINO_FLAGS[@]}" "$source" -o "$work/$(basename "$source").o"
done
# gcc-avr 5.4 lacks DECIMAL_DIG, which the core's WString.cpp asks for.
for source in "$ARDUINO_AVR"/cores/arduino/*.cpp "$ARDUINO_AVR"/libraries/SPI/src/SPI.cpp; do
    avr-g++ -c -w -fpermissive "${ARDUINO_CXX_FLAGS[@]}" "${ARDUINO_FLAGS[@]}" -DDECIMAL_DIG=__DECIMAL_DIG__ "$source" \
        -o "$work/$(basename "$source").o"
done
for source in "$ARDUINO_AVR"/cores/arduino/*.S; do
    avr-gcc -c -x assembler-with-cpp "${ARDUINO_FLAGS[@]}" "$source" -o "$work/$(basename "$source").o"
done
rm -f "$archive"
avr-ar rcs "$archive" "$work"/*.o
