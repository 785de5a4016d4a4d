// One file per fuzzing process that each input is written into, so the
// input goes through the same open and reads as a file chosen by a user.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

class ScratchFile {
public:
    explicit ScratchFile(const char* name) {
        const char* dir = getenv("TMPDIR");
        m_path = std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".bin";
    }
    ~ScratchFile() { unlink(m_path.c_str()); }

    const std::string& Write(const uint8_t* data, size_t size) {
        int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) abort();
        size_t done = 0;
        while (done < size) {
            ssize_t n = write(fd, data + done, size - done);
            if (n <= 0) abort();
            done += static_cast<size_t>(n);
        }
        close(fd);
        return m_path;
    }

private:
    std::string m_path;
};
