// Compiling a display program for a board, by our own rule around avr-g++ (every warning an error)
// or by arduino-builder as the Arduino IDE does.
#pragma once

#include "device/DisplaySketch.h"

#include <string>
#include <vector>

struct SketchBuild {
    std::string elf;    // the program, when status is 0
    int status = -1;    // the compiler's exit status
    std::string output; // what the compiler said: nothing when all is well
};

SketchBuild CompileSketch(const std::string &sketch, SignBoard board);
// The same through arduino-builder; output keeps only the lines about the sketch itself.
SketchBuild BuildSketchAsTheIde(const std::string &sketch, SignBoard board);

// Runs a program with its arguments (each quoted for the shell): its exit status and what it printed.
std::pair<int, std::string> RunProgram(const std::vector<std::string> &arguments);
