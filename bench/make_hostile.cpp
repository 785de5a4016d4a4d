// zelvic-bench-hostile FOLDER: writes the hostile-size files into FOLDER
// and prints one "label path" line per file. They take about 560 MB of
// disk (the 4 GB one is sparse).
#include <iostream>

#include "bench/hostile_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zelvic-bench-hostile FOLDER\n";
        return 64;
    }
    try {
        for (const CorpusFile& file : WriteHostileFiles(argv[1])) std::cout << file.label << ' ' << file.path << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
