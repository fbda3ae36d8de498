/*
 * Lists order positions for a collective job in one of two modes chosen at construction:
 * realisation, where rows are ticked with Space, and edit, where some columns can be typed into.
 * Prepare has the server side set up the rows for the mode and the order, then ShowRows dresses
 * the fields from one column table. Changes stay in the dialog's row set until OK, when CloseQuery
 * writes them back and can refuse to close.
 */
#include "orders/realisation/windows/E_RealizacjaZbiorczaZMDlg.h"

#include "orders/realisation/OrderCollectiveRealisation.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QKeyEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One entry drives a column's label, width, place and editing, and also its colour in the edit
// mode, so a column is added or changed here alone.
struct TCollectiveColumn {
    const char16_t *Name, *Label;
    int Width;
    bool Editable;   // in the edit mode
};

// The shown columns in order.
const TCollectiveColumn CollectiveColumns[] = {{u"Tag", u" ", 3, false},
                                               {u"Nrzamw", u"Nr zam", 22, false},
                                               {u"nrzamwkontr", u"Nr z kontrah", 12, false},
                                               {u"TerminRealizacji", u"Termin realiz.", 10, false},
                                               {u"data_dod_1", u"Data granica", 8, true},
                                               {u"data_dod_2", u"Data zwolnienia", 8, true},
                                               {u"data_dod_3", u"Data podstawienia", 8, true},
                                               {u"TowrSymb", u"Towr symb", 12, false},
                                               {u"towrnazwa", u"Towr nazwa", 20, false},
                                               {u"nrseryjny_lista", u"Nr seryjny lista", 12, true},
                                               {u"nr_zmiany", u"Nr zmiany", 8, true},
                                               {u"info", u"Info", 10, true},
                                               {u"info2", u"Info2", 10, true},
                                               {u"info3", u"Info3", 10, true},
                                               {u"info4", u"Info4", 10, true},
                                               {u"ilosc", u"Do realizacji", 9, false},
                                               {u"Zrealizowano", u"Zrealizowano", 9, false},
                                               {u"WartNetStr", u"Wart net", 10, false},
                                               {u"Magazyn", u"Magazyn", 12, false},
                                               {u"ExtFlags_Inf", u"Powód blokady", 24, false},
                                               {u"komentarz", u"Numer wykazu podstawienia", 14, true}};

const QColor CollectiveAqua(0, 255, 255);

}   // namespace

TERealizacjaZbiorczaZMDlg::TERealizacjaZbiorczaZMDlg(const QString &Mode, const QString &OrderGUID, QWidget *owner)
    : TEOkCancelDlg(owner),
      m_mode(Mode),
      m_order(OrderGUID),
      m_realisation(Mode != TOrderCollectiveRealisation::ModeEdycja),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ERealizacjaZbiorczaZMDlg"_s);
    SetCaption(m_realisation ? u" Realizacja zbiorcza zamówień "_s : u" Edycja zbiorcza zamówień "_s);
    auto *column = new QVBoxLayout(ContentArea());
    ZbiorczaZMGTV = new TGridList(ContentArea());
    ZbiorczaZMGTV->setObjectName(u"ZbiorczaZMGTV"_s);
    ZbiorczaZMGTV->SetDataSource(m_source.get());
    ZbiorczaZMGTV->SetOption(dgEditing, true);
    ZbiorczaZMGTV->setMinimumHeight(ZbiorczaZMGTV->fontMetrics().height() * 10);
    ZbiorczaZMGTV->installEventFilter(this);
    // Copied so that the grid's handlers capture a plain value and not the dialog.
    const bool realisation = m_realisation;
    // Marks the columns open to typing, in the edit mode only: nr_zmiany gets the colour, ilosc
    // does not.
    ZbiorczaZMGTV->OnGetCellParams = [realisation](TGridList *, TField *field, QColor &background, QFont &) {
        if (realisation || !field)
            return;
        for (const TCollectiveColumn &c : CollectiveColumns)
            if (c.Editable && field->FieldName().compare(QString::fromUtf16(c.Name), Qt::CaseInsensitive) == 0)
                background = CollectiveAqua;
    };
    ZbiorczaZMGTV->OnGetCellTextColor = [realisation](TGridList *grid, TField *, QColor &text) {
        TDataSet *ds = grid->DataSet();
        // The grid may ask while no rows are attached, and a set may lack the field; the text
        // colour is then left alone.
        const TField *wrong = ds ? ds->FindField(u"IsWrong"_s) : nullptr;
        if (realisation && wrong && wrong->AsInteger() == TOrderCollectiveRealisation::Wrong)
            text = WrongColor;
    };
    column->addWidget(ZbiorczaZMGTV, 1);
    auto *find = new QAction(u"&Znajdź... "_s, ZbiorczaZMGTV);
    find->setObjectName(u"ActionFind"_s);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // The shortcut works only while the grid or something inside it has the focus.
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, this, [this] {
        if (IDbGuiSupport *support = DbGuiSupport(); support && m_rows && m_rows->Active())
            support->FindDialog(m_rows.get(), u"Nrzamw"_s, QString(), false, x() + 30, y() + 50);
    });
    ZbiorczaZMGTV->addAction(find);
    // Shows the grid's own actions as its context menu, so adding the find action above provides
    // both the menu entry and the shortcut.
    ZbiorczaZMGTV->setContextMenuPolicy(Qt::ActionsContextMenu);
    SetDialogWidth(1000);
    SetContentHeight(380);
}

TERealizacjaZbiorczaZMDlg::~TERealizacjaZbiorczaZMDlg() { m_source->SetDataSet(nullptr); }

void TERealizacjaZbiorczaZMDlg::Prepare()
{
    m_source->SetDataSet(nullptr);
    // Must come before OpenRows, which takes no arguments and so depends on what was set up here
    // for the mode and the order.
    TOrderCollectiveRealisation::Prepare(m_mode, m_order);
    ShowRows(TOrderCollectiveRealisation::OpenRows());
}

void TERealizacjaZbiorczaZMDlg::ShowRows(std::unique_ptr<TClientDataSet> Rows)
{
    m_source->SetDataSet(nullptr);
    m_rows = std::move(Rows);
    // Locks every field, so that only what the column loop or updateEditable opens can be changed.
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        m_rows->Fields()[i]->SetVisible(false);
        m_rows->Fields()[i]->SetReadOnly(true);
    }
    int index = 0;
    for (const TCollectiveColumn &c : CollectiveColumns) {
        TField *f = m_rows->FindField(QString::fromUtf16(c.Name));
        if (!f)
            continue;
        // The realisation mode shows the reason and the ticks; the edit
        // mode neither.
        const bool shown = m_realisation ||
            (QString::fromUtf16(c.Name) != u"Tag"_s && QString::fromUtf16(c.Name) != u"ExtFlags_Inf"_s);
        f->SetDisplayLabel(QString::fromUtf16(c.Label));
        f->SetDisplayWidth(c.Width);
        f->SetVisible(shown);
        // A hidden column takes a position too: in the edit mode Tag still holds 0 and Nrzamw 1.
        f->SetIndex(index++);
        // In the realisation mode this locks every column, and updateEditable then opens Tag row
        // by row. In the edit mode the table decides.
        f->SetReadOnly(m_realisation || !c.Editable);
        // Tag is left out of the two-decimal format because it is drawn as a tick mark.
        if (auto *number = dynamic_cast<TNumericField *>(f); number && f->FieldName() != u"Tag"_s)
            number->SetDisplayFormat(u"###,##0.00"_s);
    }
    // Tag must be present, as it is used here without the check made for the table's columns.
    m_rows->FieldByName(u"Tag"_s)->OnGetText = [](TField *sender, QString &text, bool) {
        text = sender->AsInteger() == TOrderCollectiveRealisation::TagTicked ? u"✔"_s : QString();
    };
    m_rows->AfterScroll = [this](TDataSet *) { updateEditable(); };
    m_source->SetDataSet(m_rows.get());
    m_rows->First();
    // Called directly as well, so the first row's state doesn't depend on a scroll having been
    // reported.
    updateEditable();
    StatusBar->showMessage(m_rows->IsEmpty() ? u"<Brak danych>"_s : u"Pozycji: %1"_s.arg(m_rows->RecordCount()));
}

// Sets the lock on Tag for the current row and has to run again whenever that row changes.
// ToggleCurrent relies on it, since it writes Tag without lifting a lock itself.
void TERealizacjaZbiorczaZMDlg::updateEditable()
{
    if (!m_realisation || !m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return;
    // A wrong row's tick stays as the server gave it.
    m_rows->FieldByName(u"Tag"_s)->SetReadOnly(m_rows->FieldByName(u"IsWrong"_s)->AsInteger() ==
                                               TOrderCollectiveRealisation::Wrong);
}

void TERealizacjaZbiorczaZMDlg::ToggleCurrent()
{
    TDataSet *ds = m_rows.get();
    if (!m_realisation || !ds || !ds->Active() || ds->IsEmpty())
        return;
    if (ds->FieldByName(u"IsWrong"_s)->AsInteger() != TOrderCollectiveRealisation::Wrong) {
        TField *tag = ds->FieldByName(u"Tag"_s);
        // Any value other than 0 is cleared, and 0 becomes the ticked value.
        const int value = tag->AsInteger() != 0 ? 0 : TOrderCollectiveRealisation::TagTicked;
        if (ds->State() != dsEdit)
            ds->Edit();
        tag->SetAsInteger(value);
        ds->Post();
    }
    // Outside the condition, so Space also steps past a wrong row and can be pressed repeatedly
    // down the list.
    ds->Next();
}

bool TERealizacjaZbiorczaZMDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ZbiorczaZMGTV && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleCurrent();
        // Returning true ends the handling, so the grid never sees the key.
        return true;
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

// Writes only when the dialog was accepted; any other result closes at once and the changes are
// dropped with the rows.
bool TERealizacjaZbiorczaZMDlg::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    // Written before the dialog closes: a refusal keeps the user's work.
    try {
        // The rows go back in both modes. The order's lines are updated in the edit mode only, and
        // after the rows, so an error in writing them skips the update.
        TOrderCollectiveRealisation::WriteBack(m_rows.get());
        if (!m_realisation)
            TOrderCollectiveRealisation::UpdateLines(m_order);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

bool ExecuteRealizacjaZbiorczaZM(const QString &Mode, const QString &OrderGUID)
{
    TERealizacjaZbiorczaZMDlg dialog(Mode, OrderGUID);
    try {
        dialog.Prepare();
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // Nothing is left to do after this call, because the writing already happened in CloseQuery
    // while the dialog was open.
    return dialog.Execute();
}
