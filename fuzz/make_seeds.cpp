// Writes the seed corpus: PE files laid out by the test fixture builder.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/pe_builder.h"

namespace {

void Save(const std::string& folder, const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SectionSpec Text() {
    SectionSpec s;
    s.name = ".text";
    s.virtualAddress = 0x1000;
    s.content = Bytes(0x80, 0xC3);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 64;
    }
    const std::string folder = argv[1];
    Save(folder, "mz", Bytes{'M', 'Z'});
    Save(folder, "pe32-empty", PeBuilder().Build());
    Save(folder, "pe32-text", PeBuilder().Section(Text()).Build());
    Save(folder, "pe32plus-text", PeBuilder().Pe32Plus().Machine(0x8664).ImageBase(0x140000000).Section(Text()).Build());
    return 0;
}
