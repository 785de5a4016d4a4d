// Memory for the large buffers: the rows of a list and the file's byte
// cache. A request of 1 MiB or more gets a mapping of its own, aligned to
// 2 MiB and advised to use huge pages, so a buffer of many megabytes costs
// a few page faults instead of one per 4 KiB; smaller requests go to
// operator new.
#pragma once

#include <cstddef>
#include <new>

void* AllocateBig(size_t bytes);
void FreeBig(void* p, size_t bytes) noexcept;

template <class T>
struct CBigAllocator {
    using value_type = T;
    CBigAllocator() = default;
    template <class U>
    CBigAllocator(const CBigAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateBig(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { FreeBig(p, n * sizeof(T)); }
    friend bool operator==(const CBigAllocator&, const CBigAllocator&) { return true; }
};

// A fixed number of uninitialised bytes from AllocateBig, freed with it.
class CBigBytes {
public:
    explicit CBigBytes(size_t size) : m_bytes(static_cast<unsigned char*>(AllocateBig(size))), m_size(size) {}
    CBigBytes(CBigBytes&& other) noexcept : m_bytes(other.m_bytes), m_size(other.m_size) {
        other.m_bytes = nullptr;
        other.m_size = 0;
    }
    CBigBytes(const CBigBytes&) = delete;
    CBigBytes& operator=(const CBigBytes&) = delete;
    CBigBytes& operator=(CBigBytes&&) = delete;
    ~CBigBytes() { FreeBig(m_bytes, m_size); }

    unsigned char* data() const { return m_bytes; }
    size_t size() const { return m_size; }

private:
    unsigned char* m_bytes;
    size_t m_size;
};
