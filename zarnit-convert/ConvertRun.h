// Running a command of zarnit-convert: its output and its messages, and the exit status.
#pragma once

#include "zarnit-convert/CommandLine.h"

#include <cstdio>

// Exit statuses.
constexpr int Done = 0;
constexpr int UsageError = 1;
constexpr int BadInput = 2;

// Carries out the command, writing results to out and messages to messages.
int RunCommand(const Command &command, std::FILE *out, std::FILE *messages);
