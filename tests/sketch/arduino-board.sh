# The compiler flags the Arduino IDE uses for a board (uno or mega), from Debian's Arduino core.
ARDUINO_AVR=/usr/share/arduino/hardware/arduino/avr
case "$1" in
uno) mcu=atmega328p variant=standard define=ARDUINO_AVR_UNO ;;
mega) mcu=atmega2560 variant=mega define=ARDUINO_AVR_MEGA2560 ;;
*) echo "unknown board: $1" >&2; exit 1 ;;
esac
ARDUINO_MCU=$mcu
ARDUINO_FLAGS=(-Os -mmcu="$mcu" -DF_CPU=16000000L -DARDUINO=10819 -D"$define" -DARDUINO_ARCH_AVR
               -ffunction-sections -fdata-sections
               -I "$ARDUINO_AVR/cores/arduino" -I "$ARDUINO_AVR/variants/$variant"
               -I "$ARDUINO_AVR/libraries/SPI/src")
ARDUINO_CXX_FLAGS=(-std=gnu++11 -fno-exceptions -fno-threadsafe-statics)
