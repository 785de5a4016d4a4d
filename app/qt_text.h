// The one place where CString and QString meet.
#pragma once

#include <QFile>
#include <QString>

#include "platform/cstring.h"

inline QString ToQString(const CString& text) {
    return QString::fromUtf16(text.c_str(), text.GetLength());
}

inline CString FromQString(const QString& text) {
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

// Widgets break lines at "\n"; the pages' texts end their lines with "\r\n".
inline QString DisplayText(const CString& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// A file name from Qt as the file layer takes it: the bytes the system
// uses, so that a name which is not valid UTF-8 still opens.
inline CString PathFromQt(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return CString::FromUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
