/*
 * Writes PE files whose headers claim far more table than a reader could walk cheaply. Headers
 * builds a small one-section image and stretches the section over the file, Create writes it, Put
 * adds pieces at chosen offsets and Finish sets the final length. The raw offset that Headers
 * returns ties file offsets to memory addresses, so it has to be known before anything else is
 * placed. Stream errors are not checked on the way; they stay set in the stream until Finish
 * throws.
 */
#include "bench/hostile_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kTableBytes = 16 * kMiB;  // name pointers written; the rest is sparse
constexpr uint32_t kBlock = 64 * 1024;
constexpr uint32_t kScatteredNames = 2048;
constexpr uint32_t kFirstNameBlock = 256;  // past the name pointer table

// One section at rva whose raw data runs from its place to the end of the
// file, and the data directory entry; returns the headers and the
// section's file offset.
Bytes Headers(uint32_t rva, int directory, uint32_t directoryRva, uint32_t directorySize, uint64_t size,
              uint32_t& raw) {
    PeBuilder b;
    b.Characteristics(0x2102)
        .Section({".data", rva, 0, 0xC0000040, Bytes(0x200, 0)})
        .Directory(directory, directoryRva, directorySize);
    Bytes bytes = b.Build();
    raw = b.RawPointer(0);
    // The section may not run past 2^32 in memory, where it would hold nothing.
    const uint32_t span = static_cast<uint32_t>(std::min<uint64_t>(size - raw, 0x100000000ull - rva - 0x1000));
    // For the 4 GiB file at rva 0x1000 the limit is 0x100000000 - 0x1000 - 0x1000 = 0xFFFFE000,
    // which also fits the 32-bit field. The size passed in must not be below raw, or the
    // subtraction wraps.
    PutU32(bytes, b.SectionHeaderOffset(0) + 8, span);   // VirtualSize
    PutU32(bytes, b.SectionHeaderOffset(0) + 16, span);  // SizeOfRawData
    return bytes;
}

std::fstream Create(const std::string& path, const Bytes& headers) {
    { std::ofstream(path, std::ios::binary | std::ios::trunc); }
    // Opening for both reading and writing fails on a file that does not exist, hence the empty
    // one made first; in this mode the content is kept and can be written at any offset.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
    return out;
}

// Writing past the current end leaves a gap that reads as zeros, which is what keeps the large
// files sparse.
void Put(std::fstream& out, uint64_t at, const Bytes& bytes) {
    out.seekp(static_cast<std::streamoff>(at));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Finish(std::fstream& out, const std::string& path, uint64_t size) {
    // Closing flushes the buffer, so the check after it sees late write errors too. The resize
    // comes last, and fills up to size with zeros.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    std::filesystem::resize_file(path, size);
}

// The export directory at rva 0x1000 (file offset raw), its name pointer
// table at rva 0x2000, written up to kTableBytes with pointer(i).
template <class Pointer>
void WriteExports(uint64_t size, Pointer pointer, std::fstream& out, uint32_t raw) {
    Bytes directory(40, 0);
    PutU32(directory, 12, 0x1000 + 0x200);  // the DLL's own name
    PutU32(directory, 16, 1);
    PutU32(directory, 20, 1);
    // The stated count, 4,294,967,295 names, is far more than the table written below can hold.
    PutU32(directory, 24, 0xFFFFFFFF);
    PutU32(directory, 28, 0x1000 + 0x300);
    PutU32(directory, 32, 0x2000);
    // The ordinal table shares its address with the name pointers, so the same bytes serve as
    // both.
    PutU32(directory, 36, 0x2000);
    Put(out, raw, directory);
    const std::string own = "hostile.dll";
    // No terminator is written; the zero bytes that follow end the string.
    Put(out, raw + 0x200, Bytes(own.begin(), own.end()));

    const uint64_t table = raw + 0x1000;
    // At most 16 MiB / 4 = 4,194,304 pointers, fewer when the file ends sooner. The file must
    // reach past the table's start, or the subtraction wraps.
    const uint64_t entries = std::min(kTableBytes, size - table) / 4;
    Bytes piece;
    for (uint64_t i = 0; i < entries; ++i) {
        piece.resize(piece.size() + 4);
        PutU32(piece, piece.size() - 4, pointer(i));
        if (piece.size() == kMiB || i + 1 == entries) {
            // Pieces go out at 1 MiB, or 262,144 pointers. When i is 262,143 the offset is table +
            // 1 MiB - 1 MiB, the table's start; the last piece may be shorter.
            Put(out, table + (i + 1) * 4 - piece.size(), piece);
            piece.clear();
        }
    }
}

// 255 characters and a zero make 256 bytes, so the name at raw + 0x100 ends just where the DLL's
// own name begins at raw + 0x200. A start longer than 255 would wrap the count.
Bytes Name(const std::string& start) {
    std::string name = start + std::string(255 - start.size(), 'A');
    Bytes bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace

void WriteExportsOneName(const std::string& path, uint64_t size) {
    uint32_t raw = 0;
    std::fstream out = Create(path, Headers(0x1000, 0, 0x1000, 40, size, raw));
    Put(out, raw + 0x100, Name("one"));
    WriteExports(size, [](uint64_t) { return 0x1000u + 0x100u; }, out, raw);
    Finish(out, path, size);
}

void WriteExportsScattered(const std::string& path, uint64_t size) {
    if (size < uint64_t{kFirstNameBlock + kScatteredNames + 1} * kBlock) throw std::invalid_argument("file too small");
    uint32_t raw = 0;
    std::fstream out = Create(path, Headers(0x1000, 0, 0x1000, 40, size, raw));
    // A file offset, 0x800 into a block: name 1 lies at 257 * 64 KiB + 0x800 = 0x1010800.
    auto nameAt = [](uint64_t k) { return uint64_t{kFirstNameBlock + k} * kBlock + 0x800; };
    for (uint32_t k = 0; k < kScatteredNames; ++k) Put(out, nameAt(k), Name("name" + std::to_string(k) + "_"));
    // Turns the file offset into an rva. Neighbouring entries lead to names 64 KiB apart, and the
    // cycle restarts after 2,048 entries.
    WriteExports(size, [&](uint64_t i) { return static_cast<uint32_t>(0x1000 + nameAt(i % kScatteredNames) - raw); },
                 out, raw);
    Finish(out, path, size);
}

void WriteImportsSelf(const std::string& path, uint64_t size) {
    // Four bytes of 'A' read as this value, so whichever rva field is read leads back to
    // 0x41414141, 0x4141 bytes into the section at 0x41410000. Its top bit is clear, so a 32-bit
    // thunk reads as a name and not as an ordinal.
    constexpr uint32_t kA = 0x41414141;
    uint32_t raw = 0;
    std::fstream out = Create(path, Headers(kA & 0xFFFF0000u, 1, kA, 0xFFFFFFFF, size, raw));
    const Bytes run(kMiB, 'A');
    // Fills up to size exactly, with the last piece cut short. No zero is left in the section that
    // could end a table or a name.
    for (uint64_t at = raw; at < size; at += run.size())
        Put(out, at, Bytes(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(run.size(), size - at))));
    Finish(out, path, size);
}

std::vector<CorpusFile> WriteHostileFiles(const std::string& folder) {
    std::vector<CorpusFile> files = {
        {"exports-one-name-16M", folder + "/exports-one-name-16M.dll"},
        {"exports-one-name-256M", folder + "/exports-one-name-256M.dll"},
        {"exports-one-name-4G", folder + "/exports-one-name-4G.dll"},
        {"exports-scattered-256M", folder + "/exports-scattered-256M.dll"},
        {"imports-self-16M", folder + "/imports-self-16M.exe"},
        {"imports-self-256M", folder + "/imports-self-256M.exe"},
    };
    // The indices follow the order of the list above, so a file added there in the middle moves
    // them. The folder must already exist.
    WriteExportsOneName(files[0].path, 16 * kMiB);
    WriteExportsOneName(files[1].path, 256 * kMiB);
    WriteExportsOneName(files[2].path, 4096 * kMiB);
    WriteExportsScattered(files[3].path, 256 * kMiB);
    WriteImportsSelf(files[4].path, 16 * kMiB);
    WriteImportsSelf(files[5].path, 256 * kMiB);
    return files;
}
