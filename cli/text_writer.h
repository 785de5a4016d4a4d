// zelvic-dump's text form, for people: each page under its caption, its
// controls, and the details of each row of its master list.
#pragma once

#include "cli/dump_writer.h"

class CTextWriter : public CDumpWriter {
public:
    using CDumpWriter::CDumpWriter;
    void BeginPage(const PageInfo& info, const CRecordedPage& page) override;
    void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) override;
    void EndPage(const PageInfo& info) override;
    void Finish() override;

private:
    void Item(const PageInfo& info, int id, const CRecordedPage::Value& value, const std::string& indent);
};
