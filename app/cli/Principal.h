#pragma once
// The command line: orbamig [connection options] <command> [command options].

namespace orba::cli {

// Parses the command line, runs the command and gives the exit status.
int Principal(int argc, char** argv);

}  // namespace orba::cli
