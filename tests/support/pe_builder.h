// Lays out PE files byte by byte for the tests: DOS header, NT headers,
// section table and section contents, with the field offsets at hand so a
// test can break any of them after Build().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes& b, size_t offset, uint16_t value);
void PutU32(Bytes& b, size_t offset, uint32_t value);
void PutU64(Bytes& b, size_t offset, uint64_t value);
void PutBytes(Bytes& b, size_t offset, const void* data, size_t size);
uint32_t GetU32(const Bytes& b, size_t offset);

struct SectionSpec {
    std::string name;          // up to 8 bytes, no terminator when 8
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;  // 0: the content's size
    uint32_t characteristics = 0x60000020;
    Bytes content;             // raw data; SizeOfRawData is its size rounded to 0x200
    uint32_t rawSizeOverride = UINT32_MAX;   // set to force SizeOfRawData
    uint32_t rawPointerOverride = UINT32_MAX;  // set to force PointerToRawData
};

class PeBuilder {
public:
    static constexpr uint32_t kLfanew = 0x80;
    static constexpr uint32_t kFileAlignment = 0x200;

    PeBuilder& Pe32Plus(bool on = true) { m_pe32Plus = on; return *this; }
    PeBuilder& Machine(uint16_t value) { m_machine = value; return *this; }
    PeBuilder& Characteristics(uint16_t value) { m_characteristics = value; return *this; }
    PeBuilder& Subsystem(uint16_t value) { m_subsystem = value; return *this; }
    PeBuilder& ImageBase(uint64_t value) { m_imageBase = value; return *this; }
    PeBuilder& Directory(int index, uint32_t rva, uint32_t size);
    // Adds a section; its raw data follows the previous one's in the file.
    PeBuilder& Section(SectionSpec plan);

    Bytes Build() const;

    // Offsets in the built file.
    uint32_t NtOffset() const { return kLfanew; }
    uint32_t OptionalOffset() const { return kLfanew + 24; }
    uint16_t SizeOfOptionalHeader() const { return m_pe32Plus ? 240 : 224; }
    uint32_t DirectoryOffset(int index) const { return OptionalOffset() + (m_pe32Plus ? 112 : 96) + 8 * index; }
    uint32_t SectionHeaderOffset(int index) const { return OptionalOffset() + SizeOfOptionalHeader() + 40 * index; }
    uint32_t HeadersSize() const;
    // File offset of section i's raw data.
    uint32_t RawPointer(int index) const;

private:
    bool m_pe32Plus = false;
    uint16_t m_machine = 0x014c;
    uint16_t m_characteristics = 0x0102;
    uint16_t m_subsystem = 2;
    uint64_t m_imageBase = 0x400000;
    uint32_t m_directory[16][2] = {};
    std::vector<SectionSpec> m_sections;
};

// A file in a private temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const Bytes& content, const std::string& name = "sample.exe");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return m_path; }
    const std::string& Folder() const { return m_folder; }
    // Another name in the same folder, joined as the system joins paths.
    std::string InFolder(const std::string& name) const;

private:
    std::string m_folder;
    std::string m_path;
};
