// zelvic-dump's run: opens the file as the viewer's Open does, fills each
// asked page as selecting its tab would, shows the details of every row of
// its master list, and hands all of it to the chosen output form.
#pragma once

#include <ostream>

#include "cli/arguments.h"

int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err);
