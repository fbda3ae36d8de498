/*
 * Lets the user tick features of one object and give them values and dates, with the rules kept
 * largely on the server. TErpCechyLinksEdit works on the table t_e_erp_cechy_links: Prepare comes
 * first, each change is one UPDATE followed by Reload, and Apply is the closing step.
 * TEerp_cechy_links shows Edit.Rows as a tree of groups and sends user changes through runChange,
 * which reports errors and rebuilds the tree. Reload replaces all rows, so pointers from Row and
 * tree items last only until the next change.
 */
#include "parties/kontrah/windows/Eerp_cechy_links.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"
#include "dictionaries/erp/windows/DBPlacesErpCechy.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Column numbers of the tree, in the same order as the header labels set in the constructor.
// ccCount stays last and gives the number of columns, nine here. The ccMark cell also carries the
// feature's number in Qt::UserRole.
enum TCechyColumn : int { ccMark = 0, ccOpis, ccValue, ccFixed, ccTekstOd, ccOd, ccTekstDo, ccDo, ccMsg, ccCount };

// Key comes first and Table second, matching the first two question marks of every
// erp_cechy_links_do call.
TParams cechyObjectParams(const TErpCechyLinksEdit &edit)
{
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(edit.Key);
    p.CreateParam(ftString, u"t"_s).SetValue(edit.Table);
    return p;
}

QString cechyMarkText(const TCechaLinkRow &row)
{
    // Images 0..3: a check box off and on, a one-of-many choice off and on.
    static const QString marks[] = {u"☐"_s, u"☑"_s, u"○"_s, u"◉"_s};
    // An image number out of range is clamped, not read past the array: -1 gives the empty box and
    // 7 the filled circle.
    return marks[qBound(0, row.Img, 3)];
}

}   // namespace

// ---------------------------------------------------------------- the edit

void TErpCechyLinksEdit::Prepare()
{
    // Must run before the first Reload, with Key and Table already set, since both are sent to the
    // server.
    const TParams p = cechyObjectParams(*this);
    ConnectSupport()->ExecuteWithParams(
        u"CALL erp_cechy_links_do('edycja.prepare.t_e_erp_cechy_links', ?, ?, '', '', '');"_s, &p);
}

void TErpCechyLinksEdit::Reload()
{
    IConnectSupport *work = ConnectSupport();
    const TParams p = cechyObjectParams(*this);
    // The order matters: the server first processes the edited table, then checks it, and only
    // then are the rows read, so they include whatever these calls changed.
    work->ExecuteWithParams(u"CALL erp_cechy_links_do('edycja.post.t_e_erp_cechy_links', ?, ?, '', '', '');"_s, &p);
    std::unique_ptr<TSQLResult> check;
    work->ExecuteWithParams(u"CALL erp_cechy_links_do('edycja.postcheck.t_e_erp_cechy_links', ?, ?, '', '', '');"_s,
                            &p, &check);
    // The first cell of the check is the status of the whole edit; no result or no row counts as
    // csOk.
    Status = check && check->RowCount() > 0 ? check->Value(0, 0).ToInt() : csOk;
    std::unique_ptr<TClientDataSet> ds =
        work->OpenQueryOwned(u"SELECT * FROM `t_e_erp_cechy_links` ORDER BY def_priorytet, cecha_priorytet;"_s);
    // The old rows are dropped only after the queries are through, so an exception from one of
    // them leaves the previous list in place.
    Rows.clear();
    auto text = [&](const char *name) { return ds->FieldByName(QString::fromLatin1(name))->AsString(); };
    auto number = [&](const char *name) { return ds->FieldByName(QString::fromLatin1(name))->AsInteger(); };
    // A null field becomes an invalid QDate, which the rest of the code takes as no date. Only the
    // first ten characters are parsed, so a time following the date is ignored.
    auto date = [&](const char *name) {
        const TField *f = ds->FieldByName(QString::fromLatin1(name));
        return f->IsNull() ? QDate() : QDate::fromString(f->AsString().left(10), u"yyyy-MM-dd"_s);
    };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TCechaLinkRow row;
        row.Cecha = number("Cecha_IDN");
        row.Definicja = number("IdnCechyDef");
        row.Grupa = text("def_Nazwa");
        row.Radio = number("def_radio_button");
        row.EditValue = number("def_EditValue");
        row.MaOd = number("ma_DataOd");
        row.MaDo = number("ma_DataDo");
        row.TekstOd = text("tekst_DataOd");
        row.TekstDo = text("tekst_DataDo");
        row.Opis = text("cecha_opis");
        row.Wymagane = number("cecha_wymagane");
        row.Checked = number("Checked");
        row.Value = text("Value");
        row.Od = date("DataOd");
        row.Do = date("DataDo");
        row.Fixed = number("fixed");
        row.Status = number("GUI_Status");
        row.Msg = text("GUI_Msg");
        row.Img = number("ImgChecked");
        Rows.append(row);
    }
}

void TErpCechyLinksEdit::Apply()
{
    // Rows and Status are left as they were; a caller that wants the state after the apply has to
    // reload.
    const TParams p = cechyObjectParams(*this);
    ConnectSupport()->ExecuteWithParams(
        u"CALL erp_cechy_links_do('edycja.apply.t_e_erp_cechy_links', ?, ?, '', '', '');"_s, &p);
}

// The pointer leads into Rows and is invalid after the next Reload. An unknown number gives
// nullptr, and so does the 0 that currentCecha returns for a group heading, unless a row has that
// number.
TCechaLinkRow *TErpCechyLinksEdit::Row(int cecha)
{
    for (TCechaLinkRow &row : Rows)
        if (row.Cecha == cecha)
            return &row;
    return nullptr;
}

int TErpCechyLinksEdit::CheckedAfterRules(const TCechaLinkRow &row, int newValue)
{
    // The required test comes first and wins: unticking a required feature gives 1, even for a
    // radio one. Otherwise a radio feature gives 2 whatever was asked, and a plain one gets
    // newValue itself.
    if (newValue == 0 && row.Wymagane == 1)
        return 1;
    if (row.Radio == 1)
        return 2;
    return newValue;
}

bool TErpCechyLinksEdit::IsValidNumber(const QString &text)
{
    // Accepts digits with an optional fraction after a dot or a comma: 12, 12.5 and 12,5 pass,
    // while -3, .5 and 12. do not. Empty text fails too, so SetValue tests for it separately.
    static const QRegularExpression number(u"^\\d+([\\.,]\\d+)?$"_s);
    return number.match(text).hasMatch();
}

void TErpCechyLinksEdit::write(const TCechaLinkRow &row)
{
    // All four editable fields are written each time, so the caller passes a full copy of the row
    // with its change made. Parameters follow the order of the question marks. A date that is not
    // valid goes out as an empty string, which NULLIF turns into NULL.
    TParams p;
    p.CreateParam(ftInteger, u"c"_s).SetValue(row.Checked);
    p.CreateParam(ftString, u"v"_s).SetValue(row.Value);
    p.CreateParam(ftString, u"od"_s).SetValue(row.Od.isValid() ? row.Od.toString(u"yyyy-MM-dd"_s) : QString());
    p.CreateParam(ftString, u"do"_s).SetValue(row.Do.isValid() ? row.Do.toString(u"yyyy-MM-dd"_s) : QString());
    p.CreateParam(ftInteger, u"idn"_s).SetValue(row.Cecha);
    ConnectSupport()->ExecuteWithParams(
        u"UPDATE t_e_erp_cechy_links SET Checked = ?, `Value` = ?, DataOd = NULLIF(?, ''), DataDo = NULLIF(?, '') "
        "WHERE Cecha_IDN = ?"_s,
        &p);
}

bool TErpCechyLinksEdit::SetChecked(int cecha, int value)
{
    TCechaLinkRow *row = Row(cecha);
    if (!row)
        return false;
    // The change is made on a copy, so Rows keeps the old state if the UPDATE throws. The new
    // state comes from Reload, which also picks up changes the server made to other rows.
    TCechaLinkRow changed = *row;
    changed.Checked = CheckedAfterRules(changed, value);
    write(changed);
    Reload();
    return true;
}

bool TErpCechyLinksEdit::ToggleChecked(int cecha)
{
    const TCechaLinkRow *row = Row(cecha);
    // Any non-zero state, 1 or 2, asks for 0, and CheckedAfterRules may still turn that into
    // something else: a required feature at 1 stays at 1. The state is read before SetChecked
    // reloads Rows and invalidates the pointer.
    return row && SetChecked(cecha, row->Checked == 0 ? 1 : 0);
}

bool TErpCechyLinksEdit::SetValue(int cecha, const QString &value)
{
    // Clearing Error lets the caller tell two kinds of false apart: with a message the text was
    // refused, without one the feature is unknown or takes no value.
    Error.clear();
    TCechaLinkRow *row = Row(cecha);
    if (!row || row->EditValue == 0)
        return false;
    // Only EditValue 2 demands a number. Empty text is let through, as it is the way to remove a
    // value.
    if (row->EditValue == 2 && !value.isEmpty() && !IsValidNumber(value)) {
        Error = InvalidValueMessage;
        return false;
    }
    TCechaLinkRow changed = *row;
    changed.Value = value;
    // Entering a value also ticks the feature: 12,5 on a plain numeric one stores the text and
    // sets Checked to 1, on a radio one to 2. Removing the value leaves Checked alone.
    if (!value.isEmpty())
        changed.Checked = CheckedAfterRules(changed, 1);
    write(changed);
    Reload();
    return true;
}

bool TErpCechyLinksEdit::SetDate(int cecha, bool dateTo, const QString &text)
{
    Error.clear();
    TCechaLinkRow *row = Row(cecha);
    // Each end of the period has its own switch, so a feature may accept a start date and refuse
    // an end date.
    if (!row || (dateTo ? row->MaDo : row->MaOd) == 0)
        return false;
    const QDate date = QDate::fromString(text.trimmed(), u"yyyy-MM-dd"_s);
    // Blank text also parses to an invalid date but is meant to clear the field, which write
    // stores as NULL. Other text that is not a real yyyy-MM-dd date is refused.
    if (!text.trimmed().isEmpty() && !date.isValid()) {
        Error = InvalidDateMessage;
        return false;
    }
    TCechaLinkRow changed = *row;
    (dateTo ? changed.Do : changed.Od) = date;
    write(changed);
    Reload();
    return true;
}

void TErpCechyLinksEdit::SetCheckedForAll(int value, const QString &group)
{
    // Each SetChecked rebuilds Rows, so the loop walks a copy and looks up the current state by
    // number. A row already in the wanted state by then, perhaps through an earlier step, is
    // skipped; states 1 and 2 both count as ticked. An empty group name takes in all rows.
    const QList<TCechaLinkRow> rows = Rows;
    for (const TCechaLinkRow &row : rows)
        if (group.isEmpty() || row.Grupa == group)
            if (const TCechaLinkRow *now = Row(row.Cecha); now && (now->Checked != 0) != (value != 0))
                SetChecked(row.Cecha, value);
}

// ---------------------------------------------------------------- the dialog

QColor WindowsColor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

TEerp_cechy_links::TEerp_cechy_links(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"Eerp_cechy_links"_s);
    SetCaption(u"Ustawienie cech ..."_s);
    QWidget *area = ContentArea();
    auto *column = new QVBoxLayout(area);
    LDotyczy = new QLabel(area);
    LDotyczy->setObjectName(u"LDotyczy"_s);
    LDotyczy->setVisible(false);
    column->addWidget(LDotyczy);
    LMessage = new QLabel(area);
    LMessage->setObjectName(u"LMessage"_s);
    LMessage->setAutoFillBackground(true);
    LMessage->setVisible(false);
    column->addWidget(LMessage);
    Tree = new QTreeWidget(area);
    Tree->setObjectName(u"TreeCechy"_s);
    Tree->setColumnCount(ccCount);
    Tree->setHeaderLabels({u"Wybór"_s, u"Opis"_s, u"Wartość"_s, u"Blokada"_s, u"Od  . . ."_s, u"Data od"_s,
                           u"Do  . . ."_s, u"Data do"_s, u"Komunikat"_s});
    // The message text is shown as the tooltip of the mark cell instead.
    Tree->setColumnHidden(ccMsg, true);
    Tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Needed for eventFilter to see the Space key before the tree does.
    Tree->installEventFilter(this);
    column->addWidget(Tree, 1);
    connect(Tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int col) { itemChanged(item, col); });
    connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int col) {
        // Group headings have no parent, so a click on one toggles nothing.
        if (col == ccMark && item->parent())
            toggleCurrent();
    });
    connect(Tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        QMenu *on = menu.addMenu(u"Zaznacz"_s);
        on->addAction(u"Wszystkie"_s, this, [this] { setForAll(1, false); });
        on->addAction(u"Dla tej cechy"_s, this, [this] { setForAll(1, true); });
        QMenu *off = menu.addMenu(u"Odznacz"_s);
        off->addAction(u"Wszystkie"_s, this, [this] { setForAll(0, false); });
        off->addAction(u"Dla tej cechy"_s, this, [this] { setForAll(0, true); });
        menu.exec(Tree->viewport()->mapToGlobal(at));
    });
    ButtonManage = new TButton(this);
    ButtonManage->setObjectName(u"ButtonManage"_s);
    ButtonManage->setText(u"Zarządzaj cechami"_s);
    AddBarButton(ButtonManage);
    connect(ButtonManage, &QPushButton::clicked, this, [this] { manageFeatures(); });
    resize(820, 480);
}

bool TEerp_cechy_links::Execute(const QString &key, const QString &table)
{
    // Key and Table have to be in place before LoadSteps, whose server calls send them.
    Edit.Key = key;
    Edit.Table = table;
    LoadSteps();
    Tree->setFocus();
    const bool confirmed = TEOkCancelDlg::Execute();
    return confirmed;
}

void TEerp_cechy_links::LoadSteps()
{
    // After a failure the message is shown and the dialog goes on with whatever rows Edit holds.
    try {
        Edit.Prepare();
        Edit.Reload();
    } catch (const Exception &e) {
        ScreenMessageBox(e.Message(), QString(), 4);
    }
    ShowRows();
}

void TEerp_cechy_links::ShowRows()
{
    // Read before the tree is cleared, since clearing deletes the current item. The cursor returns
    // to the same feature if it is still listed.
    const int focused = currentCecha();
    // Filling the cells emits itemChanged; while the flag is set, that handler ignores it. The
    // rollback restores the flag on every way out.
    const QScopedValueRollback filling(m_filling, true);
    Tree->clear();
    QTreeWidgetItem *group = nullptr;
    QTreeWidgetItem *current = nullptr;
    const QBrush disabled = palette().button();
    for (const TCechaLinkRow &row : Edit.Rows) {
        // A heading starts whenever the group name differs from the row before, so rows of one
        // group must be adjacent: A, A, B gives two headings, but A, B, A would give three. The
        // adjacency comes from the ORDER BY in Reload.
        if (!group || group->text(ccOpis) != row.Grupa) {
            group = new QTreeWidgetItem(Tree);
            group->setText(ccOpis, row.Grupa);
            QFont bold = group->font(ccOpis);
            bold.setBold(true);
            group->setFont(ccOpis, bold);
            group->setFirstColumnSpanned(false);
        }
        auto *item = new QTreeWidgetItem(group);
        item->setData(ccMark, Qt::UserRole, row.Cecha);
        item->setText(ccMark, cechyMarkText(row));
        item->setText(ccOpis, row.Opis);
        item->setText(ccValue, row.Value);
        item->setText(ccFixed, row.Fixed ? u"Tak"_s : QString());
        item->setText(ccTekstOd, row.TekstOd);
        item->setText(ccOd, row.Od.isValid() ? row.Od.toString(u"yyyy-MM-dd"_s) : QString());
        item->setText(ccTekstDo, row.TekstDo);
        item->setText(ccDo, row.Do.isValid() ? row.Do.toString(u"yyyy-MM-dd"_s) : QString());
        item->setText(ccMsg, row.Msg);
        item->setToolTip(ccMark, row.Msg);
        // The flag covers the whole item, not one column, so cells that take no input can be
        // opened too. itemChanged and the setters of Edit turn such input away.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (row.Status > 0) {
            // WindowsColor takes red from the lowest byte, then green, then blue, so 255 would be
            // pure red. Status 2 is an error; other positive values are warnings.
            const QColor colour = WindowsColor(row.Status == 2 ? ErrorColor : WarningColor);
            item->setBackground(ccMark, colour);
            item->setBackground(ccOpis, colour);
        }
        if (row.Fixed)
            item->setBackground(ccFixed, WindowsColor(WarningColor));
        // Cells that take no input show so.
        if (row.EditValue == 0)
            item->setBackground(ccValue, disabled);
        if (row.MaOd == 0)
            item->setBackground(ccOd, disabled);
        if (row.MaDo == 0)
            item->setBackground(ccDo, disabled);
        if (row.Cecha == focused)
            current = item;
    }
    Tree->expandAll();
    for (int c = 0; c < ccCount; ++c)
        Tree->resizeColumnToContents(c);
    if (current)
        Tree->setCurrentItem(current, ccMark);
    LMessage->setVisible(Edit.Status > 0);
    if (Edit.Status > 0) {
        LMessage->setText(Edit.Status == 2 ? ErrorText : WarningText);
        QPalette pal = LMessage->palette();
        pal.setColor(QPalette::Window, WindowsColor(Edit.Status == 2 ? ErrorColor : WarningColor));
        LMessage->setPalette(pal);
    }
}

int TEerp_cechy_links::currentCecha() const
{
    const QTreeWidgetItem *item = Tree->currentItem();
    // A group heading, or no current item at all, gives 0, which toggleCurrent takes as nothing to
    // toggle.
    return item && item->parent() ? item->data(ccMark, Qt::UserRole).toInt() : 0;
}

void TEerp_cechy_links::runChange(const std::function<bool()> &change)
{
    // The change and its reload; the cursor comes back to the feature also
    // when the server refused.
    try {
        // A change refused without a message passes silently. The redraw below then puts the
        // stored value back over what was typed.
        if (!change() && !Edit.Error.isEmpty())
            ScreenError(Edit.Error);
    } catch (const Exception &e) {
        ScreenErrorReport(e.Message(), &e);
    }
    ShowRows();
}

void TEerp_cechy_links::toggleCurrent()
{
    const int cecha = currentCecha();
    if (cecha > 0)
        runChange([this, cecha] { return Edit.ToggleChecked(cecha); });
}

void TEerp_cechy_links::setForAll(int value, bool group)
{
    const TCechaLinkRow *row = Edit.Row(currentCecha());
    // Without a current feature there is no group to work on. The command for all features needs
    // no row and goes on with an empty name.
    if (group && !row)
        return;
    // The name is copied because the first change reloads Rows, after which row no longer points
    // to valid data.
    const QString name = group ? row->Grupa : QString();
    runChange([this, value, name] {
        Edit.SetCheckedForAll(value, name);
        return true;
    });
}

void TEerp_cechy_links::itemChanged(QTreeWidgetItem *item, int column)
{
    // Changes made by ShowRows itself and edits of group headings are left out.
    if (m_filling || !item->parent())
        return;
    // The number and the text are taken out now, since the redraw at the end of the change deletes
    // this item.
    const int cecha = item->data(ccMark, Qt::UserRole).toInt();
    const QString text = item->text(column);
    if (column == ccValue)
        runChange([this, cecha, text] { return Edit.SetValue(cecha, text); });
    else if (column == ccOd || column == ccDo)
        runChange([this, cecha, text, column] { return Edit.SetDate(cecha, column == ccDo, text); });
    else
        ShowRows();   // the other cells are not edited
}

void TEerp_cechy_links::manageFeatures()
{
    auto *place = dynamic_cast<IDBPlacesERP_cechy_def *>(PlaceSlowniki(TDBPlacesERP_cechy_def::PlaceId));
    if (!place)
        return;
    place->SetLinkTables(Edit.Table + u';');
    if (auto *browse = dynamic_cast<TDBPlacesSlowniki *>(PlaceSlowniki(TDBPlacesERP_cechy_def::PlaceId)))
        browse->GUI_Browse();
    // The changes are written as they are made, so the edit is applied when
    // the user wants it before the definitions are read again.
    if (ScreenQuestion(u"Czy zapisać wprowadzone zmiany?"_s, true))
        runChange([this] {
            Edit.Apply();
            return true;
        });
    // Runs whichever answer was given, and also after an apply that failed, so that the tree
    // reflects the definitions as they are after browsing.
    LoadSteps();
}

bool TEerp_cechy_links::ConfirmClose()
{
    // The reload repeats the server's check, so the decision rests on a fresh status. If it
    // throws, the failure is only logged and the last known Status decides.
    try {
        Edit.Reload();
    } catch (const Exception &e) {
        qCWarning(lcParties) << "feature links reload on close:" << e.Message();
    }
    ShowRows();
    // Only an error keeps the dialog open; a warning is shown in the tree but does not stop the
    // user.
    if (Edit.Status == TErpCechyLinksEdit::csError) {
        ScreenWarning(CloseWarning);
        return false;
    }
    return true;
}

bool TEerp_cechy_links::eventFilter(QObject *watched, QEvent *event)
{
    // Space toggles the focused feature.
    if (watched == Tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        toggleCurrent();
        // Returning true ends the handling of the key, so the tree does not act on it as well.
        return true;
    }
    return TEOkCancelDlg::eventFilter(watched, event);
}

// The check applies to leaving with OK; with any other result the dialog closes without the server
// being asked.
bool TEerp_cechy_links::CloseQuery() { return ModalResult() != mrOk || ConfirmClose(); }

// Reports a failed apply and returns false, so the caller learns that the changes were not
// applied.
bool TEerp_cechy_links::ApplyResult()
{
    try {
        Edit.Apply();
    } catch (const Exception &e) {
        ScreenErrorReport(e.Message(), &e);
        return false;
    }
    return true;
}

bool ExecuteErpCechyLinks(const QString &key, const QString &table, const QString &subject)
{
    TEerp_cechy_links dialog;
    // The label starts hidden, so an empty subject leaves no blank line above the tree.
    if (!subject.isEmpty()) {
        dialog.LDotyczy->setText(u"Dotyczy "_s + subject);
        dialog.LDotyczy->setVisible(true);
    }
    return dialog.Execute(key, table);
}
