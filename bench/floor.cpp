// zelvic-bench-floor BYTES [FILE]: the least a dumper's process does, as a
// floor to time it against: reads FILE once if given, then writes BYTES
// bytes to standard output, 64 KiB at a time.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zelvic-bench-floor BYTES [FILE]\n");
        return 64;
    }
    // No C++ library to load: the floor is the system's part alone.
    static char buffer[64 * 1024];
    if (argc == 3) {
        const int fd = open(argv[2], O_RDONLY | O_CLOEXEC);
        if (fd < 0) return 1;
        while (read(fd, buffer, sizeof buffer) > 0) {}
        close(fd);
    }
    for (unsigned long long left = std::strtoull(argv[1], nullptr, 10); left > 0;) {
        const size_t n = left < sizeof buffer ? static_cast<size_t>(left) : sizeof buffer;
        if (write(1, buffer, n) != static_cast<ssize_t>(n)) return 1;
        left -= n;
    }
    return 0;
}
