/*
 * Turns a described PE image into bytes and puts bytes on disk for a test to open. The Put helpers
 * write at absolute offsets and grow the buffer as needed, so Build can fill fields in whatever
 * order suits it. The builder's setters only record values, and the offsets are worked out on
 * demand from the sections and format recorded so far. Ask for them after the last section is
 * added, or they may no longer match the built file. TempFile then holds such bytes in a folder of
 * its own for as long as the object lives.
 */
#include "support/pe_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

// Low byte first whatever the host's order. A write past the end grows b with zeros, and a write
// inside it never shortens it.
void PutU16(Bytes& b, size_t offset, uint16_t value) {
    if (b.size() < offset + 2) b.resize(offset + 2);
    b[offset] = static_cast<uint8_t>(value);
    b[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(Bytes& b, size_t offset, uint32_t value) {
    PutU16(b, offset, static_cast<uint16_t>(value));
    PutU16(b, offset + 2, static_cast<uint16_t>(value >> 16));
}

void PutU64(Bytes& b, size_t offset, uint64_t value) {
    PutU32(b, offset, static_cast<uint32_t>(value));
    PutU32(b, offset + 4, static_cast<uint32_t>(value >> 32));
}

void PutBytes(Bytes& b, size_t offset, const void* data, size_t size) {
    if (b.size() < offset + size) b.resize(offset + size);
    if (size) std::memcpy(b.data() + offset, data, size);
}

// Unlike the Put helpers this neither grows nor checks: offset + 3 must lie inside b. Each byte is
// widened to unsigned before its shift, so a top byte of 0x80 or more doesn't overflow an int.
uint32_t GetU32(const Bytes& b, size_t offset) {
    return uint32_t{b[offset]} | (uint32_t{b[offset + 1]} << 8) | (uint32_t{b[offset + 2]} << 16) |
           (uint32_t{b[offset + 3]} << 24);
}

namespace {
// Multiples stay as they are: with 0x200, 0 gives 0, 0x200 gives 0x200 and 0x201 gives 0x400.
uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }
}  // namespace

PeBuilder& PeBuilder::Directory(int index, uint32_t rva, uint32_t size) {
    m_directory[index][0] = rva;
    m_directory[index][1] = size;
    return *this;
}

PeBuilder& PeBuilder::Section(SectionSpec plan) {
    m_sections.push_back(std::move(plan));
    return *this;
}

// The header offset one past the last section is where the section table ends. In PE32, three
// sections end at 0x1F0 and give 0x200; a fourth ends at 0x218 and gives 0x400.
uint32_t PeBuilder::HeadersSize() const {
    return AlignUp(SectionHeaderOffset(static_cast<int>(m_sections.size())), kFileAlignment);
}

// Sums the padded contents and ignores the overrides, so a forced header field never moves the
// real data.
uint32_t PeBuilder::RawPointer(int index) const {
    uint32_t at = HeadersSize();
    for (int i = 0; i < index; ++i) at += AlignUp(static_cast<uint32_t>(m_sections[i].content.size()), kFileAlignment);
    return at;
}

Bytes PeBuilder::Build() const {
    Bytes b(HeadersSize(), 0);
    // DOS header and a stub, as linkers lay them out.
    b[0] = 'M';
    b[1] = 'Z';
    PutU16(b, 0x02, 0x90);
    PutU16(b, 0x04, 3);
    PutU16(b, 0x08, 4);
    PutU16(b, 0x0C, 0xFFFF);
    PutU16(b, 0x10, 0xB8);
    PutU16(b, 0x18, 0x40);
    PutU32(b, 0x3C, kLfanew);
    const char stub[] = "This program cannot be run in DOS mode.";
    // The 39 characters end at 0x75, short of the NT headers at 0x80.
    PutBytes(b, 0x4E, stub, sizeof stub - 1);

    const uint32_t nt = kLfanew;
    PutBytes(b, nt, "PE\0\0", 4);
    PutU16(b, nt + 4, m_machine);
    PutU16(b, nt + 6, static_cast<uint16_t>(m_sections.size()));
    PutU16(b, nt + 20, SizeOfOptionalHeader());
    PutU16(b, nt + 22, m_characteristics);
    const uint32_t opt = OptionalOffset();
    PutU16(b, opt + 0, m_pe32Plus ? 0x20b : 0x10b);
    b[opt + 2] = 10;  // linker 10.0
    b[opt + 3] = 0;
    uint32_t code = 0, data = 0;
    for (const SectionSpec& s : m_sections) {
        const uint32_t raw = AlignUp(static_cast<uint32_t>(s.content.size()), kFileAlignment);
        // 0x20 is the flag for code; a section without it counts as data.
        if (s.characteristics & 0x20) code += raw; else data += raw;
    }
    PutU32(b, opt + 4, code);
    PutU32(b, opt + 8, data);
    PutU32(b, opt + 16, m_sections.empty() ? 0 : m_sections[0].virtualAddress);
    PutU32(b, opt + 20, m_sections.empty() ? 0 : m_sections[0].virtualAddress);
    // PE32+ drops BaseOfData and widens ImageBase to 8 bytes over both slots, so the two formats
    // share offsets again from 32 on.
    if (m_pe32Plus) {
        PutU64(b, opt + 24, m_imageBase);
    } else {
        PutU32(b, opt + 24, m_sections.size() > 1 ? m_sections[1].virtualAddress : 0);
        PutU32(b, opt + 28, static_cast<uint32_t>(m_imageBase));
    }
    PutU32(b, opt + 32, 0x1000);
    PutU32(b, opt + 36, kFileAlignment);
    PutU16(b, opt + 40, 5);  // operating system 5.1
    PutU16(b, opt + 42, 1);
    PutU16(b, opt + 48, 5);  // subsystem 5.1
    PutU16(b, opt + 50, 1);
    // Starts at one page for the headers and takes the maximum, so sections may come in any
    // address order. One at 0x4000 with 0x123 bytes ends the image at 0x5000.
    uint32_t imageEnd = 0x1000;
    for (const SectionSpec& s : m_sections) {
        const uint32_t size = s.virtualSize ? s.virtualSize : static_cast<uint32_t>(s.content.size());
        imageEnd = std::max(imageEnd, AlignUp(s.virtualAddress + size, 0x1000));
    }
    PutU32(b, opt + 56, imageEnd);
    PutU32(b, opt + 60, HeadersSize());
    PutU16(b, opt + 68, m_subsystem);
    const uint32_t count = opt + (m_pe32Plus ? 108 : 92);
    PutU32(b, count, 16);
    for (int i = 0; i < 16; ++i) {
        PutU32(b, DirectoryOffset(i), m_directory[i][0]);
        PutU32(b, DirectoryOffset(i) + 4, m_directory[i][1]);
    }

    for (size_t i = 0; i < m_sections.size(); ++i) {
        const SectionSpec& s = m_sections[i];
        const uint32_t h = SectionHeaderOffset(static_cast<int>(i));
        char name[8] = {};
        // Longer names are cut at 8 bytes and shorter ones are padded with zeros.
        std::memcpy(name, s.name.data(), std::min<size_t>(8, s.name.size()));
        PutBytes(b, h, name, 8);
        PutU32(b, h + 8, s.virtualSize ? s.virtualSize : static_cast<uint32_t>(s.content.size()));
        PutU32(b, h + 12, s.virtualAddress);
        const uint32_t raw = AlignUp(static_cast<uint32_t>(s.content.size()), kFileAlignment);
        PutU32(b, h + 16, s.rawSizeOverride != UINT32_MAX ? s.rawSizeOverride : raw);
        const uint32_t pointer = RawPointer(static_cast<int>(i));
        PutU32(b, h + 20, s.rawPointerOverride != UINT32_MAX ? s.rawPointerOverride : (raw ? pointer : 0));
        PutU32(b, h + 36, s.characteristics);
        // Pads a copy to the file alignment, which keeps the next section's RawPointer true.
        Bytes content = s.content;
        content.resize(raw, 0);
        PutBytes(b, pointer, content.data(), content.size());
    }
    return b;
}

TempFile::TempFile(const Bytes& content, const std::string& name) {
    // A folder of a name no other test process takes: random, then tried.
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::filesystem::path folder;
    for (int attempt = 0;; ++attempt) {
        char unique[32];
        std::snprintf(unique, sizeof unique, "zelvic-test-%016llx", static_cast<unsigned long long>(random()));
        folder = base / unique;
        // False means the name is taken, so another number is drawn, 101 tries in all; other
        // errors throw.
        if (std::filesystem::create_directory(folder)) break;
        if (attempt == 100) throw std::runtime_error("no temporary folder");
    }
    m_folder = folder.string();
    m_path = (folder / name).string();
    std::ofstream out(m_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
}

std::string TempFile::InFolder(const std::string& name) const {
    return (std::filesystem::path(m_folder) / name).string();
}

// The file goes first because only an empty folder can be removed. Errors are swallowed, so a
// folder still holding files made through InFolder stays behind.
TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    std::filesystem::remove(m_folder, ignored);
}
