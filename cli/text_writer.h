// zelvic-dump's text form, for people: each page under its caption, its
// fields under the labels the page shows beside them, group by group in
// the page's reading order, lists with their column headers, and the
// details of each row of its master list under the row's name. With ids,
// the fields are named by their control ids instead.
#pragma once

#include <string>
#include <vector>

#include "cli/dump_writer.h"
#include "cli/field_labels.h"

// Text as a terminal shows it: control characters (C0, DEL and C1; a
// file's names may hold any byte, a path any but zero) written as \xNN, so
// they neither drive the terminal nor break a line or a column.
std::u16string Shown(std::u16string_view text);

class CTextWriter : public CDumpWriter {
public:
    CTextWriter(std::ostream& out, uint64_t maxRows, bool ids = false)
        : CDumpWriter(out, maxRows), m_ids(ids) {}
    void BeginPage(const PageInfo& info, const CRecordedPage& page) override;
    void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) override;
    void EndPage(const PageInfo& info) override;
    void Finish() override;

private:
    // The form with control ids.
    void Item(const PageInfo& info, int id, const CRecordedPage::Value& value, const std::string& indent);

    // The form with labels: the controls ids of page, indented by indent.
    void Fields(const PageInfo& info, const CRecordedPage& page, const std::vector<int>& ids, size_t indent);
    void List(const PageInfo& info, int id, const CRowSource& rows, size_t indent);

    bool m_ids;
    const CPageLayout* m_layout = nullptr;  // of the page being written
};
