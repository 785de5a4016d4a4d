// The cached header copies and the named offsets of their fields.
//
// The NT header copy holds 264 bytes read at e_lfanew: the 248 of the
// 32-bit layout plus the 16 that a PE32+ optional header adds before its
// data directory.
#pragma once

#include <cstdint>

#include "document/file_bytes.h"

namespace dos {
constexpr int kSize = 64;
constexpr int kMagic = 0x00;
constexpr int kCblp = 0x02;
constexpr int kCp = 0x04;
constexpr int kCrlc = 0x06;
constexpr int kCparhdr = 0x08;
constexpr int kMinalloc = 0x0A;
constexpr int kMaxalloc = 0x0C;
constexpr int kSs = 0x0E;
constexpr int kSp = 0x10;
constexpr int kCsum = 0x12;
constexpr int kIp = 0x14;
constexpr int kCs = 0x16;
constexpr int kLfarlc = 0x18;
constexpr int kOvno = 0x1A;
constexpr int kRes = 0x1C;      // 4 words
constexpr int kOemid = 0x24;
constexpr int kOeminfo = 0x26;
constexpr int kRes2 = 0x28;     // 10 words
constexpr int kLfanew = 0x3C;
}  // namespace dos

namespace nt {
constexpr int kSize = 264;
constexpr int kSignature = 0;
// IMAGE_FILE_HEADER, 20 bytes at 4
constexpr int kMachine = 4;
constexpr int kNumberOfSections = 6;
constexpr int kTimeDateStamp = 8;
constexpr int kSizeOfOptionalHeader = 20;
constexpr int kCharacteristics = 22;
// Optional header at 24; the same places in PE32 and PE32+ unless noted.
constexpr int kOptional = 24;
constexpr int kMagic = kOptional + 0;
constexpr int kMajorLinkerVersion = kOptional + 2;
constexpr int kMinorLinkerVersion = kOptional + 3;
constexpr int kSizeOfCode = kOptional + 4;
constexpr int kSizeOfInitializedData = kOptional + 8;
constexpr int kSizeOfUninitializedData = kOptional + 12;
constexpr int kAddressOfEntryPoint = kOptional + 16;
constexpr int kBaseOfCode = kOptional + 20;
constexpr int kBaseOfData = kOptional + 24;      // PE32 only
constexpr int kImageBase32 = kOptional + 28;     // PE32: 32 bits
constexpr int kImageBase64 = kOptional + 24;     // PE32+: 64 bits
constexpr int kSectionAlignment = kOptional + 32;
constexpr int kFileAlignment = kOptional + 36;
constexpr int kMajorOperatingSystemVersion = kOptional + 40;
constexpr int kMinorOperatingSystemVersion = kOptional + 42;
constexpr int kMajorImageVersion = kOptional + 44;
constexpr int kMinorImageVersion = kOptional + 46;
constexpr int kMajorSubsystemVersion = kOptional + 48;
constexpr int kMinorSubsystemVersion = kOptional + 50;
constexpr int kSizeOfImage = kOptional + 56;
constexpr int kSizeOfHeaders = kOptional + 60;
constexpr int kSubsystem = kOptional + 68;
constexpr int kNumberOfRvaAndSizes32 = kOptional + 92;
constexpr int kDataDirectory32 = kOptional + 96;   // 16 entries of 8 bytes
constexpr int kDataDirectory64 = kOptional + 112;
constexpr uint16_t kMagicPe32Plus = 0x20b;
constexpr int kSectionTableBase = 24;  // after the signature and the file header
}  // namespace nt

// IMAGE_IMPORT_DESCRIPTOR
namespace descriptor {
constexpr int kSize = 20;
constexpr int kOriginalFirstThunk = 0;
constexpr int kForwarderChain = 8;
constexpr int kName = 12;
constexpr int kFirstThunk = 16;
}  // namespace descriptor

// IMAGE_EXPORT_DIRECTORY
namespace exports {
constexpr int kSize = 40;
constexpr int kMajorVersion = 8;
constexpr int kMinorVersion = 10;
constexpr int kName = 12;
constexpr int kBase = 16;
constexpr int kNumberOfFunctions = 20;
constexpr int kNumberOfNames = 24;
constexpr int kAddressOfNames = 32;
constexpr int kAddressOfNameOrdinals = 36;
}  // namespace exports

enum DirectoryEntry { kDirectoryExport = 0, kDirectoryImport = 1 };

struct DataDirectory {
    uint32_t VirtualAddress;
    uint32_t Size;
};

// Reading the NT header copy. A PE32+ image (Magic 0x20b) has its own
// layout for ImageBase and the data directory; every other Magic is read
// in the 32-bit layout.
class CNtHeaders {
public:
    explicit CNtHeaders(const uint8_t* bytes) : m_b(bytes) {}
    uint16_t U16(int offset) const { return LeU16(m_b + offset); }
    uint32_t U32(int offset) const { return LeU32(m_b + offset); }
    uint8_t U8(int offset) const { return m_b[offset]; }
    const uint8_t* Bytes() const { return m_b; }

    bool IsPe32Plus() const { return U16(nt::kMagic) == nt::kMagicPe32Plus; }
    uint16_t NumberOfSections() const { return U16(nt::kNumberOfSections); }
    uint16_t SizeOfOptionalHeader() const { return U16(nt::kSizeOfOptionalHeader); }
    DataDirectory Directory(int index) const {
        const int at = (IsPe32Plus() ? nt::kDataDirectory64 : nt::kDataDirectory32) + 8 * index;
        return {U32(at), U32(at + 4)};
    }

private:
    const uint8_t* m_b;
};
