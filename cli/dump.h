// zelvic-dump: opens a file as the viewer's Open does and prints each page
// as the viewer shows it after selecting that tab, with the detail area of
// every row of the section and DLL lists.
#pragma once

#include <ostream>
#include <string>
#include <vector>

enum DumpStatus { kDumpShown = 0, kDumpOpenFailed = 1, kDumpRejected = 2, kDumpFileError = 3, kDumpUsage = 64 };

struct DumpOptions {
    bool json = false;
    std::vector<std::string> pages;  // empty: every page
    std::string path;
};

// Parses the command line; on a usage error returns false with the text.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error);

int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err);
