// Exceptions of the file layer and the run-time, caught only where a user
// action began (a command, a tab switch, a selection, a dumper run).
#pragma once

#include <exception>

#include "platform/cstring.h"

class CException : public std::exception {
public:
    // The text a message box shows for the failure.
    virtual CString GetErrorMessage() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

// A failed open, seek, read, write or close: the system's error code, the
// operation and the path.
class CFileException : public CException {
public:
    enum Operation { open, seek, read, write, close, status, length };
    CFileException() : m_operation(open), m_cause(0) {}
    CFileException(Operation operation, int code, CString path)
        : m_operation(operation), m_cause(code), m_path(std::move(path)) {}
    Operation GetOperation() const { return m_operation; }
    int GetCause() const { return m_cause; }
    const CString& GetPath() const { return m_path; }
    CString GetErrorMessage() const override;

private:
    Operation m_operation;
    int m_cause;
    CString m_path;
};

// The run-time's invalid-argument error (a time that has no local time).
class CInvalidArgException : public CException {
public:
    CString GetErrorMessage() const override;
};
