/*
 * Edits one group of document positions in a single modal run. ExecuteOppoGrupWizard creates the
 * form, Prepare has the server set up its working rows and loads them into the controls, and
 * ShowModal then waits for the user. Ticks are kept in m_rows while the head stays in its input
 * controls until CloseQuery copies it into m_head and passes both sets to WizardApply. m_applied
 * carries the outcome back: unless it is set, the working rows are given up through WizardCancel.
 */
#include "trade/editors/windows/E_Oppo_grup_wizard.h"

#include "trade/editors/OppoGrupy.h"
#include "trade/editors/windows/DataSetChoiceBox.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/ShownFields.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The QPointer empties itself when the form is destroyed, so no way out of ExecuteOppoGrupWizard,
// an exception included, has to reset it.
QPointer<TEOppo_grup_wizard> &theWizard()
{
    static QPointer<TEOppo_grup_wizard> w;
    return w;
}

// A row of another VAT rate is grey, the leading position bold (the rows
// never change order while the wizard is open).
class TGrupRowDelegate : public QStyledItemDelegate {
public:
    // Keeps references to the vectors, not copies: the constructor of the form installs the
    // delegate while they are still empty, and Prepare fills them later.
    TGrupRowDelegate(const std::vector<bool> &bold, const std::vector<bool> &grey, QObject *parent)
        : QStyledItemDelegate(parent), m_bold(bold), m_grey(grey)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A row past the end of a vector is drawn plain; a negative row turns into a huge size_t
        // and fails the same bounds test.
        const size_t row = size_t(index.row());
        if (row < m_bold.size() && m_bold[row])
            option->font.setBold(true);
        // A selected row keeps its normal palette. Otherwise the text gets a mid grey: 0xDF is
        // 223, and darker(140) divides the brightness by 1.4, giving about 159.
        if (row < m_grey.size() && m_grey[row] && !(option->state & QStyle::State_Selected))
            option->palette.setColor(QPalette::Text, QColor(0xDF, 0xDF, 0xDF).darker(140));
    }

private:
    const std::vector<bool> &m_bold, &m_grey;
};

}   // namespace

// Builds the controls and wires the commands, but reads nothing from the server; the form has no
// rows until Prepare has run.
TEOppo_grup_wizard::TEOppo_grup_wizard(const QString &DocumentGuid, const QString &Guid, bool IsDocument,
                                       QWidget *owner)
    : TDialogForm(owner),
      grp_TowrSymb(new QLineEdit),
      grp_TowrNazwa(new QLineEdit),
      grp_ilosc(new QDoubleSpinBox),
      grp_Jednostka(new TDataSetChoiceBox),
      GridPozycje(new TGridList),
      Actioncheck(new QAction(u"Zaznacz"_s, this)),
      ActionUnCheck(new QAction(u"Odznacz"_s, this)),
      ActionCheckAll(new QAction(u"Zaznacz wszystkie"_s, this)),
      ActionUnCheckAll(new QAction(u"Odznacz wszystkie"_s, this)),
      m_server(std::make_unique<TOppoGrupy>(DocumentGuid, IsDocument)),
      m_guid(Guid),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EOppo_grup_wizard"_s);
    SetCaption(u"Grupowanie pozycji dokumentu"_s);
    auto *layout = new QVBoxLayout(this);
    auto *head = new QFormLayout;
    grp_TowrSymb->setObjectName(u"grp_TowrSymb"_s);
    grp_TowrSymb->setMaxLength(50);
    grp_TowrNazwa->setObjectName(u"grp_TowrNazwa"_s);
    grp_TowrNazwa->setMaxLength(250);
    grp_ilosc->setObjectName(u"grp_ilosc"_s);
    grp_ilosc->setLocale(QLocale(QLocale::Polish));
    grp_ilosc->setDecimals(4);
    // The spin box limits and rounds whatever Prepare puts in: a negative quantity shows as 0 and
    // 1.23456 as 1.2346, and readHead writes back the shown value.
    grp_ilosc->setRange(0, 999999999);
    grp_Jednostka->setObjectName(u"grp_Jednostka"_s);
    head->addRow(u"Symbol zgrupowanego towaru:"_s, grp_TowrSymb);
    head->addRow(u"Nazwa zgrupowanego towaru:"_s, grp_TowrNazwa);
    head->addRow(u"Ilość po zgrupowaniu:"_s, grp_ilosc);
    head->addRow(u"Jednostka po zgrupowaniu:"_s, grp_Jednostka);
    layout->addLayout(head);
    GridPozycje->setObjectName(u"GridPozycje"_s);
    GridPozycje->SetOption(dgRowSelect, true);
    GridPozycje->SetOption(dgEditing, false);
    GridPozycje->SetSearchOnTyping(false);
    GridPozycje->SetEmptyText(u"<Brak danych>"_s);
    GridPozycje->setItemDelegate(new TGrupRowDelegate(m_bold, m_grey, GridPozycje));
    GridPozycje->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(GridPozycje, 1);
    // "Zaznacz" and "Odznacz" only by their keys; the two bulk ones in the menu too.
    const struct {
        QAction *action;
        const char *name;
        QKeySequence key;
        int tag;
        bool inMenu;
    } actions[] = {{Actioncheck, "Actioncheck", QKeySequence(u"Ctrl+T"_s), 1, false},
                   {ActionUnCheck, "ActionUnCheck", QKeySequence(u"Ctrl+U"_s), 2, false},
                   {ActionCheckAll, "ActionCheckAll", QKeySequence(u"Ctrl+Shift+T"_s), 3, true},
                   {ActionUnCheckAll, "ActionUnCheckAll", QKeySequence(u"Ctrl+Shift+U"_s), 4, true}};
    for (const auto &a : actions) {
        a.action->setObjectName(QString::fromLatin1(a.name));
        a.action->setShortcut(a.key);
        // The form owns the shortcuts, so they work with the focus on any control inside it, not
        // just on the list.
        a.action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a.action);
        // With ActionsContextMenu the menu consists of the list's own actions, so this call alone
        // decides what appears there.
        if (a.inMenu)
            GridPozycje->addAction(a.action);
        // Copied by value because the lambda outlives the local array that the loop reference
        // points into.
        const int tag = a.tag;
        connect(a.action, &QAction::triggered, this, [this, tag] { tagAction(tag); });
    }
    connect(GridPozycje, &QAbstractItemView::doubleClicked, this, [this] { ToggleCurrent(); });
    GridPozycje->installEventFilter(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(u"Zapisz"_s, mrOk, this);
    ok->setObjectName(u"BtnOK"_s);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(820, 480);
}

// The list is a child widget and is destroyed by the base class, after the members. It must let go
// of the source, and the source of the rows, before those members are freed.
TEOppo_grup_wizard::~TEOppo_grup_wizard()
{
    GridPozycje->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

// WizardInit has to come first, since the head and the rows opened next are what it prepares. An
// exception from any of these calls leaves before the list is bound.
void TEOppo_grup_wizard::Prepare()
{
    m_server->WizardInit(m_guid);
    m_head = m_server->OpenWizardHead();
    m_rows = m_server->OpenWizardRows();
    // The units are loaded before SetCurrentKey below, which needs them to find the head's unit.
    grp_Jednostka->SetRows(TOppoGrupy::OpenUnits(), u"Nazwa"_s, u"idn"_s);
    if (!m_head->IsEmpty()) {
        grp_TowrSymb->setText(m_head->FieldByName(u"grp_TowrSymb"_s)->AsString());
        grp_TowrNazwa->setText(m_head->FieldByName(u"grp_TowrNazwa"_s)->AsString());
        grp_ilosc->setValue(m_head->FieldByName(u"grp_ilosc"_s)->AsFloat());
        grp_Jednostka->SetCurrentKey(m_head->FieldByName(u"grp_Jednostka"_s)->AsString());
    }
    m_bold.clear();
    m_grey.clear();
    // The flags are collected in data set order, so that index n in both vectors belongs to list
    // row n. An empty flag counts as marked: OK_idnvat empty or 0 gives grey, IS_BigBrother empty
    // or 1 gives bold.
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString ok = m_rows->FieldByName(u"OK_idnvat"_s)->AsString();
        const QString big = m_rows->FieldByName(u"IS_BigBrother"_s)->AsString();
        m_grey.push_back(ok.isEmpty() || ok == u"0"_s);
        m_bold.push_back(big.isEmpty() || big == u"1"_s);
    }
    // The loop ended past the last record; the list is to open on the first.
    m_rows->First();
    const TShownField shown[] = {{u"checked", u"W grupie", 6},
                                 {u"towrsymb", u"Symbol", 16},
                                 {u"towrnazwa", u"Nazwa", 30},
                                 {u"Ilosc", u"Ilość", 9},
                                 {u"JednostkaStr", u"Jednostka", 8},
                                 {u"vatStr", u"Vat", 6},
                                 {u"nrdokmag", u"Nr dok mag", 14},
                                 {u"data_wz", u"Data WZ", 10}};
    ShowOnlyFields(*m_rows, shown);
    if (TField *checked = m_rows->FindField(u"checked"_s)) {
        checked->SetAlignment(taCenter);
        // Changes only the displayed text: 1 is shown as [X], any other value as an empty box, and
        // the field keeps its number for the toggling and the apply.
        checked->OnGetText = [](TField *f, QString &text, bool) {
            text = f->AsInteger() == 1 ? u"[X]"_s : u"[  ]"_s;
        };
    }
    if (auto *f = dynamic_cast<TNumericField *>(m_rows->FindField(u"Ilosc"_s)))
        f->SetDisplayFormat(u"###,##0.####"_s);
    // Bound last, so the list does not follow the loop above and finds its columns already set up.
    m_source->SetDataSet(m_rows.get());
    GridPozycje->SetDataSource(m_source.get());
}

// Both flags must agree. An empty OK_idnvat passes, but IS_BigBrother has to be exactly 0, so a
// row without that flag stays fixed.
bool TEOppo_grup_wizard::CurrentEditable() const
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return false;
    const QString ok = m_rows->FieldByName(u"OK_idnvat"_s)->AsString();
    const QString big = m_rows->FieldByName(u"IS_BigBrother"_s)->AsString();
    return (ok.isEmpty() || ok == u"1"_s) && big == u"0"_s;
}

// Makes no check of its own; the callers decide whether the current row may change. The row must
// exist, as Edit works on the current record.
void TEOppo_grup_wizard::setCurrent(int value)
{
    m_rows->Edit();
    m_rows->FieldByName(u"checked"_s)->SetAsInteger(value);
    m_rows->Post();
}

// Shared by the double click and the Space key. A tick of 1 becomes 0, and any other value becomes
// 1.
void TEOppo_grup_wizard::ToggleCurrent()
{
    if (CurrentEditable())
        setCurrent(m_rows->FieldByName(u"checked"_s)->AsInteger() == 1 ? 0 : 1);
}

// Tags 1 and 2 tick and untick the current row, 3 and 4 do the same in bulk.
void TEOppo_grup_wizard::tagAction(int tag)
{
    if (!m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return;
    if (tag == 1 || tag == 2) {
        // The current row, when its tick may change; then the next row.
        if (CurrentEditable())
            setCurrent(tag == 1 ? 1 : 0);
        // Moves on even when the tick was fixed, so repeating Ctrl+T walks down the list without
        // stopping at such a row.
        if (!m_rows->Eof())
            m_rows->Next();
        return;
    }
    // Every row but the one the wizard was opened with.
    const TBookmark mark = m_rows->GetBookmark();
    // Keeps the list from following the cursor through every record; the bookmark is restored
    // before the controls are enabled again, so the user's row stays current.
    m_rows->DisableControls();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        if (m_rows->FieldByName(u"guid"_s)->AsString() != m_guid)
            setCurrent(tag == 3 ? 1 : 0);
    m_rows->GotoBookmark(mark);
    m_rows->EnableControls();
}

// The reverse of the loading in Prepare. An empty head has no record to edit, so nothing is
// written.
void TEOppo_grup_wizard::readHead()
{
    if (!m_head || !m_head->Active() || m_head->IsEmpty())
        return;
    m_head->Edit();
    m_head->FieldByName(u"grp_TowrSymb"_s)->SetAsString(grp_TowrSymb->text());
    m_head->FieldByName(u"grp_TowrNazwa"_s)->SetAsString(grp_TowrNazwa->text());
    m_head->FieldByName(u"grp_ilosc"_s)->SetAsFloat(grp_ilosc->value());
    // The unit is stored as a number; a key text that is not a number becomes 0.
    m_head->FieldByName(u"grp_Jednostka"_s)->SetAsInteger(grp_Jednostka->KeyAt(grp_Jednostka->currentIndex()).toInt());
    m_head->Post();
}

bool TEOppo_grup_wizard::eventFilter(QObject *watched, QEvent *event)
{
    // Only a plain Space is taken; with Shift or Ctrl it goes on to the list. Returning true stops
    // the list from handling the same key again.
    if (watched == GridPozycje && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && static_cast<QKeyEvent *>(event)->modifiers() == 0) {
        ToggleCurrent();
        return true;
    }
    return TDialogForm::eventFilter(watched, event);
}

// Returning false keeps the window open. Closing without "Zapisz", or before Prepare has loaded
// both sets, passes without an apply.
bool TEOppo_grup_wizard::CloseQuery()
{
    if (ModalResult() != mrOk || !m_head || !m_rows)
        return true;
    try {
        readHead();
        m_server->WizardApply(m_guid, *m_head, *m_rows);
        // Reached only when WizardApply did not throw. After a refusal the flag stays false, so a
        // later "Anuluj" still leads to WizardCancel.
        m_applied = true;
        return true;
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
        return false;
    }
}

bool TEOppo_grup_wizard::ExecuteOppoGrupWizard(const QString &DocumentGuid, const QString &Guid, bool IsDocument)
{
    // A second call while a wizard is open returns false and leaves the open one alone.
    if (theWizard())
        return false;
    std::unique_ptr<TEOppo_grup_wizard> wizard =
        std::make_unique<TEOppo_grup_wizard>(DocumentGuid, Guid, IsDocument);
    theWizard() = wizard.get();
    // An exception here goes to the caller, and the unique_ptr frees the form on the way.
    wizard->Prepare();
    wizard->ShowModal();
    if (!wizard->m_applied) {
        // The form is closed but still alive, so its server object can be used. A failed cancel is
        // only shown, as the result is false either way.
        try {
            wizard->m_server->WizardCancel(Guid);
        } catch (const Exception &e) {
            ShowErrorText(e.Message());
        }
    }
    return wizard->m_applied;
}
