/*
 * Answers positioned reads from a buffer in memory, while a real scratch file supplies the path
 * and the length. Serve sets globals that SystemReadAt uses for every handle, so the latest call
 * decides what all of them read.
 */
#include "memory_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/system_read.h"

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;

}  // namespace

// The program's own definition comes before the shared platform library's.
int64_t SystemReadAt(CFile::Handle, void* buffer, size_t count, int64_t offset, int&) {
    // Returning 0 here means end of file and keeps the subtraction below from wrapping. With
    // g_size 10, offset 8 and count 4, 2 bytes are copied.
    if (offset < 0 || static_cast<uint64_t>(offset) >= g_size) return 0;
    const size_t n = std::min<size_t>(count, g_size - static_cast<size_t>(offset));
    std::memcpy(buffer, g_data + offset, n);
    return static_cast<int64_t>(n);
}

CMemoryInput::CMemoryInput(const char* name) {
    const char* dir = getenv("TMPDIR");
    m_path = std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".bin";
    m_fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_fd < 0) abort();
}

CMemoryInput::~CMemoryInput() {
    close(m_fd);
    unlink(m_path.c_str());
}

const std::string& CMemoryInput::Serve(const uint8_t* data, size_t size) {
    if (ftruncate(m_fd, static_cast<off_t>(size)) != 0) abort();
    g_data = data;
    g_size = size;
    return m_path;
}
