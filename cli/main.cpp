// zelvic-dump: prints the viewer's pages of a PE file.
#include <csignal>
#include <iostream>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include "platform/cstring.h"
#endif

namespace {

int Run(const std::vector<std::string>& args) {
#ifdef SIGPIPE
    // A closed pipe is reported as a failed write, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    DumpOptions options;
    std::string error;
    const bool parsed = ParseDumpArguments(args, options, error);
    // JSON goes out in large pieces of its own; the text form writes small
    // ones and wants the streams' own buffers, which cost six allocations
    // and their page faults at start.
    if (!parsed || !options.json) std::ios::sync_with_stdio(false);
    if (!parsed) {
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

}  // namespace

#if defined(_WIN32)
// Windows hands the arguments over as UTF-16 (the ANSI ones lose what the
// code page cannot hold); they go on as UTF-8, as elsewhere. Output is
// binary, so lines end in LF here too.
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(CString(reinterpret_cast<const char16_t*>(argv[i])).ToUtf8());
    return Run(args);
}
#else
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
