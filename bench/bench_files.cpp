#include "bench/bench_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

CBenchFiles::CBenchFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvic-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    m_large = WriteLargeFiles(m_folder);
    m_installed = InstalledFiles();
}

CBenchFiles::~CBenchFiles() {
    for (const CorpusFile& file : m_large) unlink(file.path.c_str());
    rmdir(m_folder.c_str());
}

const CorpusFile& CBenchFiles::Find(const std::string& label) const {
    for (const CorpusFile& file : m_large)
        if (file.label == label) return file;
    throw std::out_of_range("no bench file " + label);
}
