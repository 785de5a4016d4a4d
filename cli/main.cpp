// zelvic-dump: prints the viewer's pages of a PE file.
#include <csignal>
#include <iostream>

#include "cli/arguments.h"
#include "cli/page_walker.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A closed pipe is reported as a failed write, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "zelvic-dump: " << error << "\n" << DumpUsage();
        return kDumpUsage;
    }
    if (options.help || options.version) {
        std::cout << (options.help ? DumpHelp() : DumpVersion());
        std::cout.flush();
        return std::cout.fail() ? kDumpWriteFailed : kDumpShown;
    }
    return RunDump(options, std::cout, std::cerr);
}
