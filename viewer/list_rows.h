// The rows one list control shows, for both windows: the page's row
// source, how many rows the view has, and the row last computed. A list
// has its whole length at once where its source knows it; a source that
// must read to count is counted a step at a time while the window is
// idle, so the first rows show at once. Every call into the source runs
// inside the failure guard: the first failure is told once, and the list
// then keeps what it has and asks its source nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/rows.h"

// Where a list reports to: the window controller.
class IListOwner {
public:
    virtual ~IListOwner() = default;
    // Computing or counting rows failed; told to the user later, once.
    virtual void OnRowFailure(const CString& message) = 0;
    // Runs work once the events waiting now are handled.
    virtual void PostWork(std::function<void()> work) = 0;
};

// The toolkit's list as the rows drive it.
class IListRowsView {
public:
    virtual ~IListRowsView() = default;
    // A new source: the list has count rows and no selection.
    virtual void RowsReset(size_t count) = 0;
    // The count grew from before to count.
    virtual void RowsAdded(size_t before, size_t count) = 0;
};

class CListRows {
public:
    // Rows a counting step reads at most.
    static constexpr size_t kCountStep = 65536;

    explicit CListRows(IListOwner& owner) : m_owner(owner) {}
    CListRows(const CListRows&) = delete;
    CListRows& operator=(const CListRows&) = delete;

    void SetView(IListRowsView* view) { m_view = view; }
    // Told the count each time it is set or grows.
    void SetCountWatcher(std::function<void(size_t count)> watcher) { m_watcher = std::move(watcher); }
    void SetSource(CRowSourcePtr rows);
    // The rows the page gave; never null.
    const CRowSource& Source() const { return m_rows ? *m_rows : kNoRows; }
    // Rows the list has now.
    size_t Count() const { return m_count; }
    // Whether counting goes on.
    bool Counting() const { return m_counting; }
    // The largest count the list may reach: its count once counted.
    size_t Bound() const { return m_counting ? m_bound : m_count; }
    bool Failed() const { return m_failed; }
    // Cell column of row, computed when first asked; empty for a cell
    // that does not exist and once the source has failed.
    const CString& Cell(size_t row, size_t column);
    const CRow& Row(size_t row);

private:
    static const CStoredRows kNoRows;
    // Runs a call into the source; false, the failure told, when it fails.
    bool Guarded(const std::function<void()>& call);
    void CountStep();
    void PostCountStep();

    IListOwner& m_owner;
    IListRowsView* m_view = nullptr;
    std::function<void(size_t)> m_watcher;
    CRowSourcePtr m_rows;
    size_t m_count = 0;
    size_t m_bound = 0;
    bool m_counting = false;
    bool m_failed = false;
    uint64_t m_serial = 0;  // a step posted for an earlier source does nothing
    size_t m_cachedRow = SIZE_MAX;
    CRow m_cells;
};
