#include "app/zelvic_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

#include "app/about_dlg.h"
#include "app/dialog_template.h"
#include "app/dlg_table.h"
#include "app/icons.h"
#include "app/qt_text.h"
#include "app/tab_ctrl.h"
#include "app/commands.h"
#include "pages/page_catalog.h"
#include "res/frame.h"
#include "res/strings.h"

namespace {

QString DefaultChooser(QWidget* owner, const QStringList& filters) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

void DefaultMessageBox(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.exec();
}

// "*.dll" as "*.[dD][lL][lL]": the file dialog matches names with case.
QString AnyCasePattern(const QString& pattern) {
    if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");
    QString out;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower(), upper = c.toUpper();
        if (lower != upper) out += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        else out += c;
    }
    return out;
}

// The widget chain from focus up: the page that holds it, if any.
CDlgTable* PageHolding(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* page = qobject_cast<CDlgTable*>(w)) return page;
    return nullptr;
}

}  // namespace

QStringList ConvertFileFilter(const CString& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        if (description.isEmpty()) break;  // "||" ends the list
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AnyCasePattern(pattern.trimmed());
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

CZelvicDlg::CZelvicDlg(QWidget* parent)
    : CSkinnedDialog(parent), m_chooser(DefaultChooser), m_messageBox(DefaultMessageBox) {
    const DlgTemplate* dialogTemplate = FindTemplate(IDD_ZELVIC_DIALOG);
    const CBaseUnits units = ApplyTemplateFont(*dialogTemplate, *this);
    for (const DlgControl& control : dialogTemplate->controls) {
        if (control.kind == ControlKind::TabControl) {
            m_tab = new CTabCtrl(this);
            m_tab->setObjectName(ControlName(control.id));
        } else if (control.id == IDC_TITLE) {
            m_title = static_cast<QLabel*>(CreateControl(control, IDD_ZELVIC_DIALOG, units, this));
        } else if (control.id == IDC_SUMMARY) {
            m_summary = static_cast<QLabel*>(CreateControl(control, IDD_ZELVIC_DIALOG, units, this));
        }
    }
    MakeSkinLabel(m_title);
    MakeSkinLabel(m_summary);
    setAcceptDrops(true);
    qApp->installEventFilter(this);

    // The frame and the places of the controls, then the controller's
    // start-up: tabs, the home page, the fade-in.
    setWindowIcon(LoadAppIcon(IDI_MAINFRAME));
    move(0, 0);
    resize(kMainWindowWidth, kMainWindowHeight);
    SetUpFrame();
    const int w = width(), h = height();
    const auto place = [](QWidget* widget, LayoutRect r) { widget->setGeometry(r.x, r.y, r.width, r.height); };
    place(m_title, TitleRect(w));
    place(m_tab, TabRect(w, h));
    m_pageRect = m_tab->rect().adjusted(kPageInsetLeft, kPageInsetTop, -kPageInsetRight, -kPageInsetBottom);
    place(m_summary, SummaryRect(w, h));
    m_controller.OnInitDialog();
    connect(m_tab, &CTabCtrl::SelChange, this, [this] { m_controller.OnSelChangeTab(); });
    // Drawn once off screen first, so that fonts and images are loaded now
    // and not by the first paint on screen, in the middle of the fade.
    grab();
}

// The pages and their lists go before the controller that serves them.
CZelvicDlg::~CZelvicDlg() {
    qApp->removeEventFilter(this);
    delete m_tab;
    m_tab = nullptr;
}

CDlgTable* CZelvicDlg::Page(int index) const { return index >= 0 && index < PAGE_COUNT ? m_pages[index] : nullptr; }

void CZelvicDlg::InsertTab(int index, const CString& caption) { m_tab->InsertItem(index, ToQString(caption)); }

int CZelvicDlg::GetCurSel() const { return m_tab ? m_tab->GetCurSel() : -1; }

IPageWindow* CZelvicDlg::CreatePage(int index, unsigned templateId) {
    auto* page = new CDlgTable;
    if (!page->Create(templateId, m_tab)) {
        delete page;
        return nullptr;
    }
    m_pages[index] = page;
    connect(page, &CDlgTable::Command, this, [this](int id) { m_controller.OnPageCommand(id); });
    connect(page, &CDlgTable::ListSelectionChanged, this,
            [this, index](int listId, int row) { m_controller.OnListSelection(index, listId, row); });
    connect(page, &CDlgTable::CopyRows, this, [this, index](int listId, const std::vector<size_t>& rows) {
        m_controller.OnCopyRows(index, listId, rows, u"\n");
    });
    if (CDlgTable* home = Page(PAGE_HOME); home && home != page) {
        // Every page is the same plain child as the home page, whatever
        // its template says.
        page->setWindowFlags(home->windowFlags());
    }
    page->setGeometry(m_pageRect);
    page->hide();
    return page;
}

void CZelvicDlg::ShowPage(int index, bool show) {
    if (CDlgTable* page = Page(index)) page->setVisible(show);
}

bool CZelvicDlg::ChooseFile(const CString& filter, CString& path) {
    const QString chosen = m_chooser ? m_chooser(this, ConvertFileFilter(filter)) : QString();
    if (chosen.isEmpty()) return false;
    path = PathFromQt(chosen);
    return true;
}

void CZelvicDlg::ShowMessage(const CString& text) {
    if (m_messageBox) m_messageBox(this, ToQString(LoadString(IDS_APP_TITLE)), DisplayText(text));
}

void CZelvicDlg::SetTitleTexts(const TitleTexts& texts) {
    if (!m_title || !m_summary) return;
    const QString caption = ToQString(texts.caption);
    // "[*]" is Qt's modified-marker placeholder; doubled it shows as itself.
    setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    m_title->setText(caption);
    m_summary->setText(DisplayText(texts.summary));
    // The summary's last line is cut at the window's edge; the whole path
    // shows when the mouse rests on it.
    const CDocument& document = m_controller.Document();
    m_summary->setToolTip(document.IsOpen() ? ToQString(document.File().GetFilePath()) : QString());
}

void CZelvicDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CZelvicDlg::CopyText(const CString& text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

bool CZelvicDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const int command = AcceleratorCommand(key->key(), key->modifiers());
        if (command && widget->window() == this) {
            // The page that holds the focus takes the key as its own
            // command; otherwise the dialog does.
            if (PageHolding(widget)) m_controller.OnPageCommand(command);
            else m_controller.OnCommand(command, true);
            return true;
        }
    }
    return CSkinnedDialog::eventFilter(watched, event);
}

void CZelvicDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape end neither the dialog nor a page.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: CSkinnedDialog::keyPressEvent(event);
    }
}

void CZelvicDlg::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) event->acceptProposedAction();
}

void CZelvicDlg::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that the source is not kept waiting
    // behind a message box.
    OpenPathLater(PathFromQt(urls.first().toLocalFile()));
}
