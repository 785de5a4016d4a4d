/*
 * Turns a failed output stream into an exception carrying errno.
 */
#include "cli/dump_writer.h"

#include <cerrno>

void CDumpWriter::CheckStream() {
    if (!m_out.fail()) return;
    throw CDumpWriteError{errno};
}
