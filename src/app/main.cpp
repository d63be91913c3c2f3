/*
 * Parses the arguments, then runs the game or returns the parser's exit code.
 */
#include "app/command_line.h"
#include "app/game.h"

int main(int argc, char** argv) {
    tf::app::ParseResult parsed = tf::app::ParseCommandLine(argc, argv);
    if (!parsed.commandLine) return parsed.exitCode;
    return tf::app::RunGame(*parsed.commandLine);
}
