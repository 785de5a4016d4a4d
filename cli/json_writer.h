// zelvic-dump's JSON form: one object of pages, each an object of its
// controls keyed by control id (texts as strings, enabled states as
// booleans, lists as arrays of rows of cell strings); a page with a master
// list has "details", one object per row, as selecting that row shows.
#pragma once

#include <memory>
#include <string>

#include "cli/dump_writer.h"

class CJsonWriter : public CDumpWriter {
public:
    CJsonWriter(std::ostream& out, uint64_t maxRows);
    ~CJsonWriter() override;
    void BeginPage(const PageInfo& info, const CRecordedPage& page) override;
    void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) override;
    void EndPage(const PageInfo& info) override;
    void Finish() override;

private:
    class COutput;
    void Key(bool& first, int id);
    void Value(const PageInfo& info, int id, const CRecordedPage::Value& value);
    // Writes the closing bracket of the innermost open object or array.
    void Close();

    std::unique_ptr<COutput> m_output;
    int m_pages = 0;
    // The closing brackets of what is open inside the page, innermost last:
    // a page that a failure ends still ends as JSON.
    std::string m_open;
};
