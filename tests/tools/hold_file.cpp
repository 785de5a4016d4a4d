// hold_file FILE: opens FILE as the viewer does (read-only, no sharing),
// prints "held" and then the system's own text for a sharing violation on
// a line each, and keeps the file open until standard input ends, so a
// test can try a second opener from another process meanwhile.
#include <iostream>
#include <string>

#include "platform/cfile.h"
#include "platform/error_text.h"
#include "support/system_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hold_file FILE\n";
        return 64;
    }
    CFile file;
    CFileException error;
    if (!file.Open(CString::FromUtf8(argv[1]), CFile::modeRead, &error)) {
        std::cerr << "hold_file: " << error.GetErrorMessage().ToUtf8() << "\n";
        return 1;
    }
    CString text(SystemTextOf(SystemErrorCode(CSystemError::sharingViolation)));
    text.TrimRight();
    std::cout << "held\n" << text.ToUtf8() << std::endl;
    std::string rest;
    while (std::getline(std::cin, rest)) {}
    return 0;
}
