#pragma once

#include "app/command_line.h"

namespace tf::app {

/// Registers every subsystem's classes and the start-order table.
void RegisterSubsystems();

/// Makes a new application the game: every subsystem registered, the engine's services and both
/// SDK stand-ins installed (their cards drawn on screen when it has a window), and the first scene
/// (or the one its options name) asked for. Throws when that cannot be done.
void PrepareGame(Application& application);

/// Runs the game (or the content check) as the command line asks; returns the exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace tf::app
