// The string table.
#pragma once

#include "platform/cstring.h"
#include "res/resource.h"

inline CString LoadString(unsigned id) {
    switch (id) {
    case IDS_ABOUTBOX: return u"关于 Zelvic(&A)...";
    // Pairs of a label and its patterns, with a bar after every part and semicolons between
    // patterns; the extra bar at the end closes the list.
    case IDS_FILE_FILTER:
        return u"所有可识别文件(*.exe;*.dll;*.ocx;*.sys)|*.exe;*.dll;*.ocx;*.sys|可执行文件(*.exe)|*.exe|"
               u"动态连接库(*.dll)|*.dll|ActiveX控件(*.ocx)|*.ocx|驱动程序文件(*.sys)|*.sys|"
               u"所有类型的文件(*.*)|*.*||";
    case IDS_APP_TITLE: return u"Zelvic";
    default: return CString();
    }
}
