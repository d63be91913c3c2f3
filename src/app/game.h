#pragma once

#include "app/command_line.h"

namespace tf::app {

/// Registers every subsystem's classes and the start-order table.
void RegisterSubsystems();

/// Runs the game (or the content check) as the command line asks; returns the exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace tf::app
