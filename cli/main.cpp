#include <iostream>

#include "cli/dump.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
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
