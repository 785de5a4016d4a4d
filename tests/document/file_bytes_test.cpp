#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "document/file_bytes.h"
#include "support/pe_builder.h"

namespace {

constexpr size_t kBlock = CFileBytes::kBlockSize;

// Byte i of the sample is a function of i, so a misplaced block shows.
uint8_t SampleByte(size_t i) { return static_cast<uint8_t>((i * 7) ^ (i >> 16)); }

Bytes Sample(size_t size) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = SampleByte(i);
    return b;
}

struct OpenSample {
    explicit OpenSample(size_t size) : file(Sample(size)) {
        EXPECT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), CFile::modeRead | CFile::shareExclusive));
    }
    TempFile file;
    CFile cfile;
};

// What the file holds at offset, zero where it has ended.
Bytes Expected(size_t size, int64_t offset, size_t count) {
    Bytes b(count, 0);
    for (size_t i = 0; i < count; ++i)
        if (static_cast<size_t>(offset) + i < size) b[i] = SampleByte(static_cast<size_t>(offset) + i);
    return b;
}

TEST(FileBytes, ReadAndViewGiveTheFileBytesZeroFilledPastTheEnd) {
    const size_t size = 2 * kBlock + 100;
    OpenSample sample(size);
    CFileBytes bytes(sample.cfile);
    struct Case {
        int64_t offset;
        size_t count;
        bool inOneBlock;  // the view points into the cache
    } cases[] = {
        {0, 64, true},
        {kBlock - 8, 8, true},           // the last bytes of a block
        {kBlock - 8, 16, false},         // across a block boundary
        {2 * kBlock + 90, 10, true},     // the last bytes of the file
        {2 * kBlock + 90, 256, false},   // past the end of the file
        {3 * kBlock + 5, 4, false},      // wholly past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Bytes read(c.count, 0xAA);
        bytes.Read(c.offset, read.data(), c.count);
        EXPECT_EQ(read, Expected(size, c.offset, c.count));

        Bytes scratch(c.count, 0xAA);
        const uint8_t* view = bytes.View(c.offset, c.count, scratch.data());
        EXPECT_EQ(Bytes(view, view + c.count), Expected(size, c.offset, c.count));
        EXPECT_EQ(view != scratch.data(), c.inOneBlock);
    }
}

TEST(FileBytes, NegativeOffsetRaisesTheFileError) {
    OpenSample sample(100);
    CFileBytes bytes(sample.cfile);
    uint8_t out[4];
    EXPECT_THROW(bytes.Read(-1, out, 4), CFileException);
    EXPECT_THROW(bytes.View(-1, 4, out), CFileException);
}

// A scan through more blocks than one piece of block memory holds, twice:
// the first pass reads ahead in pieces of several blocks, the second reads
// nothing, and every byte is right.
// The scan runs past the first slab of block memory, where a read-ahead
// run straddles two slabs.
TEST(FileBytes, AScanReadsAheadAndKeepsItsBlocks) {
    const size_t blocks = 600;
    OpenSample sample(blocks * kBlock);
    CFileBytes bytes(sample.cfile);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t b = 0; b < blocks; ++b) {
            uint8_t out[16];
            const int64_t at = static_cast<int64_t>(b * kBlock + 1000);
            bytes.Read(at, out, sizeof out);
            ASSERT_EQ(Bytes(out, out + sizeof out), Expected(blocks * kBlock, at, sizeof out)) << b;
        }
        EXPECT_LE(bytes.FileReads(), blocks / CFileBytes::kMaxRun + 8) << pass;
    }
    const uint64_t reads = bytes.FileReads();
    bytes.Reset();
    uint8_t out[4];
    bytes.Read(5, out, 4);
    EXPECT_EQ(Bytes(out, out + 4), Expected(blocks * kBlock, 5, 4));
    EXPECT_EQ(bytes.FileReads(), reads + 1);
}

// Cached() points at a byte whose block is held, and neither reads nor
// counts as a use.
TEST(FileBytes, CachedPointsIntoHeldBlocksOnly) {
    const size_t size = 3 * kBlock;
    OpenSample sample(size);
    CFileBytes bytes(sample.cfile);
    EXPECT_EQ(bytes.Cached(kBlock + 77), nullptr);
    uint8_t out[1];
    bytes.Read(kBlock + 5, out, 1);
    const uint64_t reads = bytes.FileReads();
    for (size_t at : {kBlock, kBlock + 77, 2 * kBlock - 1}) {
        const uint8_t* p = bytes.Cached(static_cast<int64_t>(at));
        ASSERT_NE(p, nullptr) << at;
        EXPECT_EQ(*p, SampleByte(at)) << at;
    }
    EXPECT_EQ(bytes.Cached(-1), nullptr);
    EXPECT_EQ(bytes.Cached(static_cast<int64_t>(size + 9)), nullptr);
    EXPECT_EQ(bytes.FileReads(), reads);
}

// Reads that jump about cost one block each, not a read-ahead piece; a
// full cache gives up the block used least recently, one at a time.
TEST(FileBytes, AFullCacheGivesUpTheLeastRecentlyUsedBlock) {
    const size_t stride = 2;  // never the next block: no read-ahead
    const size_t blocks = stride * (CFileBytes::kMaxBlocks + 2);
    TempFile file(Bytes{});
    std::filesystem::resize_file(file.Path(), blocks * kBlock);
    CFile cfile;
    ASSERT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), CFile::modeRead | CFile::shareExclusive));
    CFileBytes bytes(cfile);
    auto touch = [&](size_t block) { bytes.U32(static_cast<int64_t>(block * stride * kBlock)); };

    for (size_t b = 0; b < CFileBytes::kMaxBlocks; ++b) touch(b);  // the cache is full
    EXPECT_EQ(bytes.FileReads(), CFileBytes::kMaxBlocks);
    touch(0);                                // used again: now the newest
    touch(CFileBytes::kMaxBlocks);           // gives up block 1, the oldest
    EXPECT_EQ(bytes.FileReads(), CFileBytes::kMaxBlocks + 1);
    touch(0);
    touch(2);
    EXPECT_EQ(bytes.FileReads(), CFileBytes::kMaxBlocks + 1);
    touch(1);  // read again
    EXPECT_EQ(bytes.FileReads(), CFileBytes::kMaxBlocks + 2);
}

// A file of more blocks than the cache may hold: the cache starts over and
// still gives the right bytes (a sparse file, only block starts written).
TEST(FileBytes, FullCacheStartsOverAndStaysCorrect) {
    TempFile file(Bytes{});
    const size_t blocks = CFileBytes::kMaxBlocks + 8;
    {
        std::fstream out(file.Path(), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(out);
        for (size_t b = 0; b < blocks; ++b) {
            const uint32_t mark = static_cast<uint32_t>(b) + 1;
            out.seekp(static_cast<std::streamoff>(b * kBlock));
            ASSERT_TRUE(out.write(reinterpret_cast<const char*>(&mark), sizeof mark));
        }
    }
    CFile cfile;
    ASSERT_TRUE(cfile.Open(CString::FromUtf8(file.Path()), CFile::modeRead | CFile::shareExclusive));
    CFileBytes bytes(cfile);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t b = 0; b < blocks; ++b) ASSERT_EQ(bytes.U32(static_cast<int64_t>(b * kBlock)), b + 1) << b;
}

}  // namespace
