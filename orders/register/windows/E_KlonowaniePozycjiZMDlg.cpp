/*
 * Lets the user tick positions of an order and has the server copy the ticked ones.
 * ExecuteCloneSelectedPositions builds the dialog, Prepare fetches the rows into m_rows and shows
 * them through m_source, and ToggleCurrent and CheckAll write into the checked field of those
 * rows. Both buttons lead to finish, which either drops the server's selection or writes the rows
 * back and applies them. The destructor reads m_finished to tell whether that has run.
 */
#include "orders/register/windows/E_KlonowaniePozycjiZMDlg.h"

#include "orders/register/OrdersCopy.h"

#include "grids/JDBGrid.h"

#include "datasets/ControlsDisabled.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcCloneSelected, "tarnik.orders.clone")

struct TColumn {
    const char16_t *Name, *Label;
    int Width;
};

// The shown columns in order; the category columns keep their names.
const TColumn Columns[] = {{u"checked", u" ", 3},
                           {u"towrsymb", u"Symbol towaru", 14},
                           {u"towrnazwa", u"Nazwa towaru", 30},
                           {u"idnmagazyn", u"Magazyn", 6},
                           {u"ilosc_pierwotna", u"Ilość pierwotna", 10},
                           {u"Wygenerowano", u"Wygenerowano", 10},
                           {u"terminrealizacji", u"Termin realizacji", 10},
                           {u"ilosc", u"Ilość", 10},
                           {u"katcol5", u"Kategoria 1", 10},
                           {u"katcol6", u"Kategoria 2", 10},
                           {u"katcol7", u"Kategoria 3", 10},
                           {u"katcol8", u"Kategoria 4", 10},
                           {u"katcol9", u"Kategoria 5", 10},
                           {u"info", u"Info", 16},
                           {u"info2", u"Info ext.", 20}};

}   // namespace

TEKlonowaniePozycjiZMDlg::TEKlonowaniePozycjiZMDlg(const QString &OrderGUID, int Kind, QWidget *owner)
    : TEOkCancelDlg(owner), m_order(OrderGUID), m_kind(Kind), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EKlonowaniePozycjiZMDlg"_s);
    SetCaption(DialogCaption);
    auto *column = new QVBoxLayout(ContentArea());
    cbHeader = new QCheckBox(u"Zaznacz wszystkie"_s, ContentArea());
    cbHeader->setObjectName(u"cbHeader"_s);
    // The clicked signal answers the user alone; setting the box from code would not run CheckAll.
    connect(cbHeader, &QCheckBox::clicked, this, [this](bool on) { CheckAll(on); });
    column->addWidget(cbHeader);
    GridZamPoz = new TGridList(ContentArea());
    GridZamPoz->setObjectName(u"cxGridZamPoz"_s);
    GridZamPoz->SetDataSource(m_source.get());
    GridZamPoz->SetOption(dgEditing, true);
    GridZamPoz->setMinimumHeight(GridZamPoz->fontMetrics().height() * 12);
    GridZamPoz->installEventFilter(this);
    column->addWidget(GridZamPoz, 1);
    ButtonOK->setText(u"Klonuj pozycje"_s);
    // With default and auto-default off, Enter pressed in the grid does not press this button.
    ButtonOK->setDefault(false);
    ButtonOK->setAutoDefault(false);
    SetDialogWidth(900);
    SetContentHeight(380);
}

TEKlonowaniePozycjiZMDlg::~TEKlonowaniePozycjiZMDlg()
{
    // The grid is a child widget and outlives both m_source and m_rows, so the rows are detached
    // while all three still exist.
    m_source->SetDataSet(nullptr);
    // A dialog that never finished leaves no rows on the server.
    if (m_rows && !m_finished)
        try {
            TOrdersCopy::CleanSelection(m_order, m_kind);
        } catch (const Exception &e) {
            // An exception must not leave a destructor, so a failed clean goes to the log.
            qCWarning(lcCloneSelected) << "the selection was not cleaned:" << e.Message();
        }
}

void TEKlonowaniePozycjiZMDlg::Prepare()
{
    // Assigning m_rows frees the set of an earlier Prepare, and the source must not point at it by
    // then.
    m_source->SetDataSet(nullptr);
    m_rows = TOrdersCopy::PrepareSelection(m_order, m_kind);
    if (!m_rows)
        return;
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        // Hidden and read-only is the starting state, so a field that Columns does not name stays
        // out of the grid and cannot be typed into.
        m_rows->Fields()[i]->SetVisible(false);
        m_rows->Fields()[i]->SetReadOnly(true);
    }
    int index = 0;
    // A listed column missing from the result is skipped without advancing index, so the found
    // ones are numbered 0, 1, 2 with no gap.
    for (const TColumn &c : Columns)
        if (TField *f = m_rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(index++);
        }
    if (TField *f = m_rows->FindField(u"checked"_s))
        f->OnGetText = [](TField *sender, QString &text, bool) {
            const int v = sender->AsInteger();
            // NotAvailable is tested first because 2 is non-zero too: 2 gives the dash, 1 the
            // tick, 0 an empty cell.
            text = v == NotAvailable ? u"—"_s : v != 0 ? u"✔"_s : QString();
        };
    // The read-only flag belongs to the field and not to the row, so it has to be set again
    // whenever the current row changes.
    m_rows->AfterScroll = [this](TDataSet *) { updateEditable(); };
    m_source->SetDataSet(m_rows.get());
    m_rows->First();
    updateEditable();
    StatusBar->showMessage(m_rows->IsEmpty() ? u"<Brak danych>"_s : u"Pozycji: %1"_s.arg(m_rows->RecordCount()));
}

// Availability alone decides: a row with checked 0 or 1 opens the three fields, a row with 2 locks
// them.
void TEKlonowaniePozycjiZMDlg::updateEditable()
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return;
    const bool available = m_rows->FieldByName(u"checked"_s)->AsInteger() != NotAvailable;
    for (const char16_t *name : {u"checked", u"terminrealizacji", u"ilosc"})
        m_rows->FieldByName(QString::fromUtf16(name))->SetReadOnly(!available);
}

void TEKlonowaniePozycjiZMDlg::ToggleCurrent()
{
    TDataSet *ds = m_rows.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField *checked = ds->FieldByName(u"checked"_s);
    if (checked->AsInteger() != NotAvailable) {
        const int value = checked->AsInteger() != 0 ? 0 : 1;
        checked->SetReadOnly(false);
        ds->Edit();
        checked->SetAsInteger(value);
        ds->Post();
    }
    // Runs for an unavailable row too, so repeated presses of Space walk down the list without
    // getting stuck.
    ds->Next();
}

void TEKlonowaniePozycjiZMDlg::CheckAll(bool Checked)
{
    TDataSet *ds = m_rows.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // The loop below moves the cursor through the whole set; the bookmark brings the user back to
    // the row they were on.
    const TBookmark here = ds->GetBookmark();
    {
        TControlsDisabled frozen(ds);
        TField *checked = ds->FieldByName(u"checked"_s);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            if (checked->AsInteger() == NotAvailable)
                continue;
            checked->SetReadOnly(false);
            ds->Edit();
            checked->SetAsInteger(Checked ? 1 : 0);
            ds->Post();
        }
    }
    ds->GotoBookmark(here);
    // The loop leaves checked writable even if the row returned to holds 2, so the flags are set
    // again for that row.
    updateEditable();
}

bool TEKlonowaniePozycjiZMDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridZamPoz && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleCurrent();
        // Returning true keeps the key from the grid, which would otherwise handle Space itself.
        return true;
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

void TEKlonowaniePozycjiZMDlg::AfterShowModal() {}

void TEKlonowaniePozycjiZMDlg::finish(bool Confirmed)
{
    // Raised before any server call, so the destructor sends no second clean even when a call
    // below raises.
    m_finished = true;
    m_applied = false;
    if (Confirmed) {
        const int kind = TOrdersCopy::AskKind(m_kind);
        // A negative kind turns the confirmation into a cancel; m_kind is untouched, so the clean
        // names the same kind as PrepareSelection did.
        if (kind < 0)
            Confirmed = false;
        else
            m_kind = kind;
    }
    if (!Confirmed) {
        TOrdersCopy::CleanSelection(m_order, m_kind);
        return;
    }
    // A date or quantity still being typed sits in the edit buffer; Post brings it into the rows
    // before they are written.
    if (m_rows && (m_rows->State() == dsEdit || m_rows->State() == dsInsert))
        m_rows->Post();
    TOrdersCopy::WriteSelection(m_rows.get());
    // Records that the copy was asked for, not that it succeeded: it stays true if ApplySelection
    // raises.
    m_applied = true;
    const QString message = TOrdersCopy::ApplySelection(m_order, m_kind);
    if (!message.isEmpty())
        ScreenInfo(message);
}

bool TEKlonowaniePozycjiZMDlg::ApplyResult()
{
    try {
        finish(true);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    // The caller refreshes its list whether or not a kind was chosen.
    return true;
}

// Returns true after an error as well; the user has then seen the message.
bool TEKlonowaniePozycjiZMDlg::CancelResult()
{
    try {
        finish(false);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    return true;
}

bool ExecuteCloneSelectedPositions(const QString &OrderGUID, int Kind)
{
    TEKlonowaniePozycjiZMDlg dialog(OrderGUID, Kind);
    try {
        dialog.Prepare();
    } catch (const Exception &e) {
        // If PrepareSelection raised, m_rows is still null and the dialog's destructor sends no
        // clean.
        ScreenError(e.Message());
        return false;
    }
    return dialog.Execute();
}
