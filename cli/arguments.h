// zelvic-dump's command line: options, usage, help and version texts, and
// the exit statuses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum DumpStatus {
    kDumpShown = 0,
    kDumpOpenFailed = 1,   // the file could not be opened
    kDumpRejected = 2,     // not "MZ"
    kDumpFileError = 3,    // a read failed, or memory ran out, while a page was filled
    kDumpWriteFailed = 4,  // the output could not be written
    kDumpFileChanged = 5,  // the file changed while it was dumped
    kDumpUsage = 64,
};

struct DumpOptions {
    bool json = false;
    bool ids = false;                // text form: control ids instead of labels
    std::vector<std::string> pages;  // empty: every page
    uint64_t maxRows = UINT64_MAX;   // rows printed of each list
    bool help = false;
    bool version = false;
    std::string path;
};

// Parses the arguments after the program's name; on a usage error returns
// false with the text.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error);

std::string DumpUsage();
std::string DumpHelp();
std::string DumpVersion();
