/*
 * Shows the offered orders in a grid, lets the user tick them and then has a document made for
 * each ticked one. ExecuteCreateDokOczekZam drives it: Prepare loads the rows, Execute waits for
 * the user, and CreateDocuments works through the same row set after OK. The ticks live only in
 * the checked field of those rows, which the dialog owns and the grid sees through a data source.
 */
#include "orders/realisation/windows/E_CreateDokOczekZamDlg.h"

#include "orders/realisation/OrderPendingDocuments.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TECreateDokOczekZamDlg::TECreateDokOczekZamDlg(QWidget *owner)
    : TEOkCancelDlg(owner),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ECreateDokOczekZamDlg"_s);
    SetCaption(DialogCaption);
    auto *column = new QVBoxLayout(ContentArea());
    FGLDok = new TGridList(ContentArea());
    FGLDok->setObjectName(u"FGLDok"_s);
    FGLDok->SetDataSource(m_source.get());
    FGLDok->setMinimumHeight(FGLDok->fontMetrics().height() * 10);
    // The grid has the focus while the user moves through the rows, so Space is caught here before
    // the grid handles it.
    FGLDok->installEventFilter(this);
    column->addWidget(FGLDok, 1);
    SetDialogWidth(700);
    SetContentHeight(320);
}

// Detached while rows, source and grid all still exist; the grid is a child widget and goes only
// after the members.
TECreateDokOczekZamDlg::~TECreateDokOczekZamDlg() { m_source->SetDataSet(nullptr); }

void TECreateDokOczekZamDlg::Prepare() { ShowRows(TOrderPendingDocuments::OpenOffer()); }

void TECreateDokOczekZamDlg::ShowRows(std::unique_ptr<TClientDataSet> Rows)
{
    // Detached first, because the assignment below destroys the previous rows.
    m_source->SetDataSet(nullptr);
    m_rows = std::move(Rows);
    // Everything is hidden and locked first, so a field that is not in the table below never shows
    // up in the grid.
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        m_rows->Fields()[i]->SetVisible(false);
        m_rows->Fields()[i]->SetReadOnly(true);
    }
    const struct {
        const char16_t *Name, *Label;
        int Width;
    } shown[] = {{u"checked", u" ", 3},
                 {u"nrzamw", u"Nr zamówienia", 24},
                 {u"terminrealizacji", u"Termin realizacji", 12},
                 {u"kontrsymbol", u"Kontrahent", 20}};
    int index = 0;
    for (const auto &c : shown)
        if (TField *f = m_rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            // Counted up only for a field that was found, so a missing one leaves no gap.
            f->SetIndex(index++);
        }
    m_rows->FieldByName(u"checked"_s)->OnGetText = [](TField *sender, QString &text, bool) {
        text = sender->AsInteger() == 1 ? u"✔"_s : QString();
    };
    m_source->SetDataSet(m_rows.get());
    m_rows->First();
    StatusBar->showMessage(m_rows->IsEmpty() ? u"<Brak danych>"_s : u"Zamówień: %1"_s.arg(m_rows->RecordCount()));
}

void TECreateDokOczekZamDlg::ToggleCurrent()
{
    TDataSet *ds = m_rows.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField *checked = ds->FieldByName(u"checked"_s);
    // ShowRows locked the field against typing in the grid, so the lock is lifted for this one
    // write and put back after Post.
    checked->SetReadOnly(false);
    if (ds->State() != dsEdit)
        ds->Edit();
    checked->SetAsInteger(checked->AsInteger() == 1 ? 0 : 1);
    ds->Post();
    checked->SetReadOnly(true);
    ds->Next();
}

bool TECreateDokOczekZamDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FGLDok && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleCurrent();
        return true;
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

int TECreateDokOczekZamDlg::CreateDocuments()
{
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, false, DialogCaption, QString());
        progress->SetProgressMax(m_rows ? m_rows->RecordCount() : 0);
        progress->SetProgressPosition(1);
    }
    // Closes the progress window on either return, after an error too.
    const auto closeProgress = qScopeGuard([&progress] {
        if (progress)
            progress->Close();
    });
    try {
        return TOrderPendingDocuments::CreateChecked(m_rows.get(), [&progress](int row) {
            if (progress)
                progress->SetProgressPosition(row);
        });
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return 0;
    }
}

bool ExecuteCreateDokOczekZam()
{
    TECreateDokOczekZamDlg dialog;
    try {
        dialog.Prepare();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    if (!dialog.Execute())
        return false;
    // The number made is not passed on: true reports that OK was pressed, even if an error stopped
    // the work.
    dialog.CreateDocuments();
    return true;
}
