// The files every benchmark runs over: the large generated ones, written
// into a private temporary folder for the run, and the installed DLLs.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "bench/pe_corpus.h"

class CBenchFiles {
public:
    // Writes the large files; they are removed with the object.
    CBenchFiles();
    ~CBenchFiles();
    CBenchFiles(const CBenchFiles&) = delete;
    CBenchFiles& operator=(const CBenchFiles&) = delete;

    const std::vector<CorpusFile>& Large() const { return m_large; }
    const std::vector<CorpusFile>& Installed() const { return m_installed; }
    // The large file with this label; throws when there is none.
    const CorpusFile& Find(const std::string& label) const;

private:
    std::string m_folder;
    std::vector<CorpusFile> m_large;
    std::vector<CorpusFile> m_installed;
};

// A stream buffer that takes every character and keeps none, so that
// formatting into it costs what it costs on a real stream.
class CDiscardBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
