// linecopy: copies the lines of standard input (UTF-8) into FILE, a UTF-16
// text file written with MyFileW, then reads FILE back and prints its lines.
// A program of its own that uses only the installed Kestrum:
//
//   g++ -std=c++20 linecopy.cpp -o linecopy $(pkg-config --cflags --libs kestrum)
//   printf 'one\ntwo\n' | ./linecopy lines.txt
//
// or with CMake through find_package(Kestrum): see CMakeLists.txt here.
#include <iostream>
#include <string>

#include "kestrum.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: linecopy FILE < text\n";
        return 64;
    }
    try {
        MyFileW file;
        CFileException error;
        const unsigned mode = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
        if (!file.Open(CString::FromUtf8(argv[1]), mode, &error)) {
            std::cerr << "linecopy: " << error.GetErrorMessage().ToUtf8() << "\n";
            return 1;
        }
        // Each line goes with its own CR LF, so empty lines survive.
        std::string text;
        while (std::getline(std::cin, text)) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            file.WriteLineW((CString::FromUtf8(text) + u"\r\n").c_str());
        }
        CString line;
        while (file.ReadLineW(&line) >= 0) std::cout << line.ToUtf8() << "\n";
        file.Close();
    } catch (const CException& e) {
        std::cerr << "linecopy: " << e.GetErrorMessage().ToUtf8() << "\n";
        return 1;
    } catch (int) {
        std::cerr << "linecopy: " << argv[1] << " is not a UTF-16 text file\n";
        return 2;
    }
    return 0;
}
