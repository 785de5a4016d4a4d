// The fuzz input as the file layer reads it: the input stays in memory and
// every positioned read of the platform is served from it (memory_input.cpp
// takes the place of the platform's read, as the tests' read faults do).
// The file opened is a scratch file cut to the input's length and never
// written, so the open, the length and the status are still the system's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMemoryInput {
public:
    // A scratch file of this process, named after name, in TMPDIR.
    explicit CMemoryInput(const char* name);
    ~CMemoryInput();
    CMemoryInput(const CMemoryInput&) = delete;
    CMemoryInput& operator=(const CMemoryInput&) = delete;

    // Makes data (valid until the next call) what every read of a file
    // gives; returns the path of a file of its length.
    const std::string& Serve(const uint8_t* data, size_t size);

private:
    std::string m_path;
    int m_fd = -1;
};
