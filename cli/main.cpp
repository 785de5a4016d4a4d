#include <iostream>

#include "cli/dump.h"
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include "platform/cstring.h"
#endif

namespace {

int Run(const std::vector<std::string>& args) {
    std::ios::sync_with_stdio(false);
    DumpOptions options;
    std::string error;
    if (!ParseDumpArguments(args, options, error)) {
        std::cerr << error << "\n"
                  << "usage: zelvic-dump [--json] [--page NAME[,NAME...]] FILE\n"
                     "NAME: home, dos, pe, sections, imports, exports\n";
        return kDumpUsage;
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
