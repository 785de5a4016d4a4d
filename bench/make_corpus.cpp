// zelvic-bench-corpus FOLDER: writes the large benchmark files into FOLDER
// and prints one "label path" line per file.
#include <iostream>

#include "bench/pe_corpus.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zelvic-bench-corpus FOLDER\n";
        return 64;
    }
    try {
        for (const CorpusFile& file : WriteLargeFiles(argv[1])) std::cout << file.label << ' ' << file.path << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
