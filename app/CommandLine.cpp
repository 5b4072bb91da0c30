/*
 * Turns the arguments into settings by exact, case-sensitive match, starting from the defaults;
 * argv[0], the program's own name, is skipped.
 */
#include "app/CommandLine.h"

#include <string_view>

TCommandLine ParseCommandLine(int argc, const char* const* argv) {
  TCommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--no-lock")
      line.ChildLock = false;
    else if (argument == "--quiet")
      line.Quiet = true;
    else
      line.Unknown.emplace_back(argument);
  }
  return line;
}
