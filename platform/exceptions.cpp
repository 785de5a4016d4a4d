/*
 * Builds the failure texts shown to the user. what() gets its text through the virtual
 * GetErrorMessage and keeps the UTF-8 copy in m_what, so its pointer holds until the next what()
 * on that object.
 */
#include "platform/exceptions.h"

#include "platform/error_text.h"

const char* CException::what() const noexcept {
    m_what = GetErrorMessage().ToUtf8();
    return m_what.c_str();
}

CString CFileException::GetErrorMessage() const {
    // Indexed by Operation, so the order must follow that enum.
    static constexpr const char16_t* kVerbs[] = {
        u"打开", u"定位", u"读取", u"写入", u"关闭", u"查询状态", u"获取长度",
    };
    return CString::Formatted(u"%ws文件时出错: %ws\r\n文件:%ws", kVerbs[m_operation], SystemErrorText(m_cause), m_path);
}

CString CInvalidArgException::GetErrorMessage() const {
    return CString::Formatted(u"参数错误: %ws", SystemErrorText(SystemErrorCode(CSystemError::invalidArgument)));
}
