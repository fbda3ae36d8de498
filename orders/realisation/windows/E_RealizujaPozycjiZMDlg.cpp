/*
 * Lets the user pick which lines of one order go into a new document, and how much of each, over
 * working rows the server keeps for that document. Prepare has the server build the rows and
 * passes them to ShowRows, which attaches them to the grid; ticks and typed quantities are then
 * posted into that client dataset. On OK, CloseQuery checks the rows and calls Finish(true) to
 * write them back, while a cancelled run ends in Finish(false), which drops them. m_finished
 * records that one of the two succeeded; otherwise the destructor tries to drop the rows it was
 * showing.
 */
#include "orders/realisation/windows/E_RealizujaPozycjiZMDlg.h"

#include "orders/realisation/OrderPartialRealisation.h"

#include "grids/JDBGrid.h"

#include "datasets/ControlsDisabled.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcPartialDialog, "tarnik.orders.realisation.partial")

struct TPartialColumn {
    const char16_t *Name, *Label;
    int Width;
};

// The shown columns in order.
const TPartialColumn PartialColumns[] = {{u"Tag", u" ", 3},
                                         {u"TerminRealizacji", u"Termin realizacji", 10},
                                         {u"nr_zmiany", u"Nr zmiany", 6},
                                         {u"nrseryjny_lista", u"Nr seryjny lista", 8},
                                         {u"data_dod_1", u"Data granica", 8},
                                         {u"data_dod_2", u"Data zwolnienia", 8},
                                         {u"TowrSymb", u"Towr symbol", 12},
                                         {u"TowrNazwa", u"Towr nazwa", 18},
                                         {u"zamowiono", u"Zamowiono", 9},
                                         {u"Zrealizowano", u"Zrealizowano", 9},
                                         {u"Ilosc", u"Do realizacji", 9},
                                         {u"Jedn", u"Jednotka", 6},
                                         {u"WartNet", u"Wart net", 10}};

const QColor PartialAqua(0, 255, 255);

}   // namespace

// No rows exist until ShowRows, so m_rows is null here and the handlers set up below test it when
// they run.
TERealizujaPozycjiZMDlg::TERealizujaPozycjiZMDlg(QWidget *owner)
    : TEOkCancelDlg(owner),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"ERealizujaPozycjiZMDlg"_s);
    SetCaption(DialogCaption);
    auto *column = new QVBoxLayout(ContentArea());
    cbHeader = new QCheckBox(u"Zaznacz wszystkie"_s, ContentArea());
    cbHeader->setObjectName(u"cbHeader"_s);
    cbHeader->setChecked(true);
    // Bound to clicked, which Qt emits for the user's click but not for setChecked, so setting the
    // box from code leaves the rows alone.
    connect(cbHeader, &QCheckBox::clicked, this, [this](bool on) { CheckAll(on); });
    column->addWidget(cbHeader);
    cxGridZamPoz = new TGridList(ContentArea());
    cxGridZamPoz->setObjectName(u"cxGridZamPoz"_s);
    cxGridZamPoz->SetDataSource(m_source.get());
    cxGridZamPoz->SetOption(dgEditing, true);
    cxGridZamPoz->setMinimumHeight(cxGridZamPoz->fontMetrics().height() * 10);
    // Sends the grid's key presses through eventFilter first, where Space and letters are taken
    // before the grid can act on them.
    cxGridZamPoz->installEventFilter(this);
    // The quantity to realise is the one column the user types in.
    cxGridZamPoz->OnGetCellParams = [](TGridList *, TField *field, QColor &background, QFont &) {
        if (field && field->FieldName().compare(u"Ilosc"_s, Qt::CaseInsensitive) == 0)
            background = PartialAqua;
    };
    column->addWidget(cxGridZamPoz, 1);
    auto *find = new QAction(u"&Znajdź... "_s, cxGridZamPoz);
    find->setObjectName(u"ActionFind"_s);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Ctrl+F works while the grid or a child of it, such as an open cell editor, has the focus.
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, this, [this] {
        if (IDbGuiSupport *support = DbGuiSupport(); support && m_rows && m_rows->Active())
            support->FindDialog(m_rows.get(), u"nr_zmiany"_s, QString(), false, x() + 30, y() + 50);
    });
    cxGridZamPoz->addAction(find);
    cxGridZamPoz->setContextMenuPolicy(Qt::ActionsContextMenu);
    ButtonOK->setText(u"Stwórz dokument"_s);
    // Neither default nor auto-default, so Enter pressed while working in the grid does not press
    // this button and create the document.
    ButtonOK->setDefault(false);
    ButtonOK->setAutoDefault(false);
    SetDialogWidth(980);
    SetContentHeight(360);
}

TERealizujaPozycjiZMDlg::~TERealizujaPozycjiZMDlg()
{
    // The source lets go of the rows while both objects still exist.
    m_source->SetDataSet(nullptr);
    // A dialog that never finished leaves no rows on the server.
    if (m_rows && !m_finished && !m_document.isEmpty())
        try {
            // An exception leaving a destructor would end the program, so a failed Clear is only
            // logged.
            TOrderPartialRealisation::Clear(m_document);
        } catch (const Exception &e) {
            qCWarning(lcPartialDialog) << "the working rows were not dropped:" << e.Message();
        }
}

void TERealizujaPozycjiZMDlg::Prepare(const QString &OrderGUID, const QString &DocumentGUID)
{
    m_order = OrderGUID;
    m_document = DocumentGUID;
    m_source->SetDataSet(nullptr);
    TOrderPartialRealisation::Prepare(OrderGUID, DocumentGUID);
    ShowRows(TOrderPartialRealisation::OpenRows(DocumentGUID));
}

// Takes ownership of Rows, which must not be null and must carry the fields Ilosc and Tag, since
// both are used without a null check.
void TERealizujaPozycjiZMDlg::ShowRows(std::unique_ptr<TClientDataSet> Rows)
{
    // Detached first, because the assignment below frees any rows shown before.
    m_source->SetDataSet(nullptr);
    m_rows = std::move(Rows);
    // Every field starts hidden and read-only, so a column the server adds stays out of sight
    // unless PartialColumns names it.
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        m_rows->Fields()[i]->SetVisible(false);
        m_rows->Fields()[i]->SetReadOnly(true);
    }
    // Counts only the fields found, so a missing column leaves no gap: without TowrNazwa,
    // zamowiono takes index 7 instead of 8.
    int index = 0;
    for (const TPartialColumn &c : PartialColumns)
        if (TField *f = m_rows->FindField(QString::fromUtf16(c.Name))) {
            f->SetDisplayLabel(QString::fromUtf16(c.Label));
            f->SetDisplayWidth(c.Width);
            f->SetVisible(true);
            f->SetIndex(index++);
            // Tag is left out of the number format because its text is made by the OnGetText
            // handler below.
            if (auto *number = dynamic_cast<TNumericField *>(f); number && f->FieldName() != u"Tag"_s)
                number->SetDisplayFormat(u"###,##0.00"_s);
        }
    m_rows->FieldByName(u"Ilosc"_s)->SetReadOnly(false);
    // Tag 0 is the chosen row: it shows ticked.
    m_rows->FieldByName(u"Tag"_s)->OnGetText = [](TField *sender, QString &text, bool) {
        text = sender->AsInteger() == TOrderPartialRealisation::TagChosen ? u"✔"_s : QString();
    };
    m_source->SetDataSet(m_rows.get());
    m_rows->First();
    StatusBar->showMessage(m_rows->IsEmpty() ? u"<Brak danych>"_s : u"Pozycji: %1"_s.arg(m_rows->RecordCount()));
}

// Tag is read-only to the user, so the lock is lifted just for this write and set again before
// moving on.
void TERealizujaPozycjiZMDlg::ToggleCurrent()
{
    TDataSet *ds = m_rows.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField *tag = ds->FieldByName(u"Tag"_s);
    const int value = tag->AsInteger() == TOrderPartialRealisation::TagChosen ? TOrderPartialRealisation::TagLeftOut
                                                                              : TOrderPartialRealisation::TagChosen;
    tag->SetReadOnly(false);
    // A row already being edited keeps its edit, so a quantity typed but not yet posted is saved
    // together with the tick.
    if (ds->State() != dsEdit)
        ds->Edit();
    tag->SetAsInteger(value);
    ds->Post();
    tag->SetReadOnly(true);
    ds->Next();
}

// Overwrites the ticks of all rows, whatever they were, and leaves the quantities as they are.
void TERealizujaPozycjiZMDlg::CheckAll(bool Chosen)
{
    TDataSet *ds = m_rows.get();
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // A quantity still being typed is posted before the loop leaves its row.
    if (ds->State() == dsEdit)
        ds->Post();
    // The loop ends past the last row; the bookmark brings the user back to the row they were on.
    const TBookmark here = ds->GetBookmark();
    {
        TControlsDisabled frozen(ds);
        TField *tag = ds->FieldByName(u"Tag"_s);
        tag->SetReadOnly(false);
        for (ds->First(); !ds->Eof(); ds->Next()) {
            ds->Edit();
            tag->SetAsInteger(Chosen ? TOrderPartialRealisation::TagChosen : TOrderPartialRealisation::TagLeftOut);
            ds->Post();
        }
        tag->SetReadOnly(true);
    }
    ds->GotoBookmark(here);
}

// Returning true keeps the key from the grid; whatever is not handled here goes on to the base
// dialog.
bool TERealizujaPozycjiZMDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridZamPoz && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            ToggleCurrent();
            return true;
        }
        // A typed character starts the search over the shift numbers
        // (digits go to the quantity being typed; an open cell editor
        // takes its own keys).
        const QString text = key->text();
        // Shift is allowed, so both "k" and "K" start the search with that letter, while "7"
        // passes through to the grid. Ctrl and Alt combinations are left to shortcuts such as
        // Ctrl+F.
        if (text.size() == 1 && text.at(0).isLetter() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The letter is consumed even when no find dialog can be opened.
            if (IDbGuiSupport *support = DbGuiSupport(); support && m_rows && m_rows->Active())
                support->FindDialog(m_rows.get(), u"nr_zmiany"_s, text, false, x() + 30, y() + 50);
            return true;
        }
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

// Only OK is judged here. Other results close at once, and dropping the rows is left to the caller
// or the destructor.
bool TERealizujaPozycjiZMDlg::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    // The rows are judged and written before the dialog closes, so a
    // refusal leaves the user's choice on the screen to mend.
    try {
        // The cell being typed in when OK is pressed is posted first, so that its quantity is
        // checked and written too.
        if (m_rows && (m_rows->State() == dsEdit || m_rows->State() == dsInsert))
            m_rows->Post();
        // A non-empty text is the reason for refusal: it is shown and the dialog stays open.
        const QString wrong = TOrderPartialRealisation::CheckRows(m_rows.get());
        if (!wrong.isEmpty()) {
            ScreenWarning(wrong);
            return false;
        }
        // Writing back inside the try means a database error also keeps the dialog open, with
        // m_finished still false so that OK can be pressed again.
        Finish(true);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    return true;
}

// m_finished is set last: if WriteBack or Clear raises, it stays false and the destructor still
// attempts the clean-up.
void TERealizujaPozycjiZMDlg::Finish(bool Confirmed)
{
    if (Confirmed) {
        TOrderPartialRealisation::WriteBack(m_rows.get(), m_document);
        m_written = true;
    } else {
        TOrderPartialRealisation::Clear(m_document);
    }
    m_finished = true;
}

bool ExecuteRealizujaPozycjiZM(const QString &OrderGUID, const QString &DocumentGUID)
{
    TERealizujaPozycjiZMDlg dialog;
    try {
        dialog.Prepare(OrderGUID, DocumentGUID);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    // Nothing is left to write after OK, as CloseQuery has already run Finish(true).
    if (dialog.Execute())
        return true;
    try {
        // If dropping the rows fails, the error is shown, the result is still false, and the
        // destructor tries once more.
        dialog.Finish(false);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    return false;
}
