// The window as the document sees it, scripted for the tests.
#pragma once

#include <optional>
#include <vector>

#include "pages/recorded_page.h"
#include "document/document.h"

class FakeWindow : public IDocumentWindow {
public:
    bool ChooseFile(const CString& filter, CString& path) override {
        lastFilter = filter;
        if (!nextChoice) return false;
        path = *nextChoice;
        return true;
    }
    void ShowMessage(const CString& text) override { messages.push_back(text); }
    int GetCurSel() const override { return selected; }
    void SetTitleTexts(const TitleTexts& texts) override { title = texts; ++titleUpdates; }

    std::optional<CString> nextChoice;  // empty: the user cancels
    CString lastFilter;
    std::vector<CString> messages;
    int selected = PAGE_HOME;
    TitleTexts title;
    int titleUpdates = 0;
};

// A recorded page in every slot of a document's page table.
class RecordedPages {
public:
    explicit RecordedPages(CDocument& document) {
        for (int i = 0; i < PAGE_COUNT; ++i) document.SetPage(i, &pages[i]);
    }
    CRecordedPage& operator[](int index) { return pages[index]; }
    CRecordedPage pages[PAGE_COUNT];
};
