/*
 * Edits the pairs of one goods item through a grid and three fields on the shared data source DS,
 * and lets the user pick the other goods of a pair in the goods register. Button, shortcut and
 * menu all go through one action, which calls ChooseSubstitute; ExecuteNew calls it too, right
 * after a row is inserted. ChooseSubstitute compares the row's two goods keys with the shell's
 * TowarGUID to decide which one to replace, then copies the chosen goods' name and symbol into the
 * row. UpdateActions runs on data and state changes, so the action follows the rows.
 */
#include "goods/towary/windows/EZamienniki.h"

#include "goods/towary/ShlZamienniki.h"
#include "goods/towary/windows/DBPlacesZamienniki.h"
#include "goods/towary/windows/GoodsRegisterAccess.h"

#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "ui/Button.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool substituteEditing(const TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

// A missing dataset or column reads as empty text, so the caller can compare the result without
// testing for null.
QString substituteText(const TDataSet *ds, const char *name)
{
    const TField *f = ds ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

TEZamienniki::TEZamienniki(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EZamienniki"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    SetSysId(TDBPlacesZamienniki::PlaceSysId);
    AutoAppend = false;

    GLZamienniki = new TGridList(TabGeneral);
    GLZamienniki->setObjectName(QStringLiteral("GLZamienniki"));
    GLZamienniki->SetDataSource(DS);
    GLZamienniki->SetOption(dgEditing, false);
    GridList = GLZamienniki;

    EZamiennikNazwa = NewDBEdit(TabGeneral, DS, QStringLiteral("ZamiennikNazwa"), QStringLiteral("EZamiennikNazwa"), 40);
    // The name is filled in by ChooseSubstitute together with the goods key; typing here would let
    // the two disagree.
    EZamiennikNazwa->SetReadOnly(true);
    EOpis = NewDBEdit(TabGeneral, DS, QStringLiteral("opis"), QStringLiteral("EOpis"), 40);
    EOpis->setMaxLength(50);
    EPriorytet = NewDBEdit(TabGeneral, DS, QStringLiteral("priorytet"), QStringLiteral("EPriorytet"), 6);

    ActionWybierzZamiennik = new QAction(QStringLiteral("Wybierz zamiennik"), this);
    ActionWybierzZamiennik->setObjectName(QStringLiteral("ActionWybierzZamiennik"));
    ActionWybierzZamiennik->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    ActionWybierzZamiennik->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionWybierzZamiennik);
    MenuDane->addAction(ActionWybierzZamiennik);
    connect(ActionWybierzZamiennik, &QAction::triggered, this, [this] { Guarded([this] { ChooseSubstitute(); }); });
    ButtonWybierz = new TButton(TabGeneral);
    ButtonWybierz->setObjectName(QStringLiteral("ButtonWybierz"));
    ButtonWybierz->setText(ActionWybierzZamiennik->text());
    // The button only triggers the action. Qt ignores a trigger on a disabled action, so a click
    // does nothing while there are no pairs.
    connect(ButtonWybierz, &QPushButton::clicked, ActionWybierzZamiennik, &QAction::trigger);

    auto *substitute = new QHBoxLayout;
    substitute->addWidget(EZamiennikNazwa, 1);
    substitute->addWidget(ButtonWybierz);
    auto *fields = new QFormLayout;
    auto *substituteLabel = new QLabel(QStringLiteral("Zamiennik:"), TabGeneral);
    substituteLabel->setBuddy(ButtonWybierz);
    fields->addRow(substituteLabel, substitute);
    AddFormRow(fields, QStringLiteral("&Komentarz dla klienta dotyczący zamiennika"), EOpis);
    AddFormRow(fields, QStringLiteral("Priorytet:"), EPriorytet);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(GLZamienniki, 1);
    column->addLayout(fields);
    resize(640, 440);

    // The action follows the rows; a new pair's comment takes the focus.
    DS->OnDataChange = [this](TDataSource *, TField *) { UpdateActions(); };
    DS->OnStateChange = [this](TDataSource *) {
        UpdateActions();
        if (const TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert && EOpis->isVisible() &&
                                                EOpis->isEnabled())
            EOpis->setFocus();
    };
}

// The cast gives null both without a shell and for a shell of another type; goodsKey() then
// answers with an empty key and PrepareData with an empty goods name.
TShlEZamienniki *TEZamienniki::editShell() const { return dynamic_cast<TShlEZamienniki *>(Shell()); }

QString TEZamienniki::goodsKey() const
{
    const TShlEZamienniki *shell = editShell();
    return shell ? shell->TowarGUID() : QString();
}

void TEZamienniki::PrepareData(const Variant &Key, int Mode)
{
    TEData::PrepareData(Key, Mode);
    const TShlEZamienniki *shell = editShell();
    // Replaces the plain title set in the constructor. For goods named Bolt it reads "Zamienniki
    // towaru...Bolt".
    TitleCaption->setText(TitleText.arg(shell ? shell->TowarText() : QString()));
}

void TEZamienniki::BindData()
{
    if (TPersistentDataSetShell *shell = Shell()) {
        // The pairs are a list edited here: moved through, added, removed.
        shell->AllowNavigate = true;
        shell->AllowRecordActions = true;
    }
    TEData::BindData();
    if (TDataSet *ds = DS->DataSet(); ds && ds->Active()) {
        // The key columns stay in the dataset, where ChooseSubstitute and the search below need
        // them; they are only kept out of view. A column that is absent is skipped.
        for (const char *hidden : {"idn", "idntowr", "idntowr2"})
            if (TField *f = ds->FindField(QString::fromLatin1(hidden)))
                f->SetVisible(false);
        // The key given to the editor is a pair's idn, not a goods key. Without a value the cursor
        // stays where it is.
        if (Key().HasValue())
            ds->Locate(QStringLiteral("idn"), Key(), {});
    }
    UpdateActions();
}

void TEZamienniki::UpdateActions()
{
    TEData::UpdateActions();
    // The pointer is null until the constructor has made the action, so a call arriving earlier
    // does only the base class's part.
    if (!ActionWybierzZamiennik)
        return;
    const TDataSet *ds = DS ? DS->DataSet() : nullptr;
    ActionWybierzZamiennik->setEnabled(ds && ds->Active() && !ds->IsEmpty());
}

void TEZamienniki::ExecuteNew()
{
    TEData::ExecuteNew();
    TDataSet *ds = DS->DataSet();
    // If the base class did not leave the dataset inserting, there is no new row to fill, and
    // asking for a substitute would change an existing pair.
    if (!ds || ds->State() != dsInsert)
        return;
    // A pair without its substitute means nothing: a cancelled choice
    // drops the new row.
    if (!ChooseSubstitute() && ds->State() == dsInsert)
        ds->Cancel();
}

bool TEZamienniki::ChooseSubstitute()
{
    TDataSet *ds = DS->DataSet();
    TDBPlacesSlowniki *goods = GoodsRegisterPlace();
    if (!ds || !ds->Active() || ds->IsEmpty() || !goods)
        return false;
    const QString own = goodsKey();
    // The other goods of the pair: the first unless it is the edited goods.
    const bool first = substituteText(ds, "IdnTowr").compare(own, Qt::CaseInsensitive) != 0;
    // Which side is replaced depends on the goods being edited. For a pair A, B: while editing A
    // the first key equals own, so IdnTowr2 (B) is replaced; while editing B the first key
    // differs, so IdnTowr (A) is replaced. Letter case is ignored in the comparison.
    TField *other = ds->FieldByName(first ? QStringLiteral("IdnTowr") : QStringLiteral("IdnTowr2"));
    // Remembered before the choice, because GUI_ChoiceForField writes the chosen key straight into
    // the field.
    const QString before = other->AsString();
    if (!goods->GUI_ChoiceForField(other, ChooseCaption))
        return false;
    const QString chosen = other->AsString();
    // This check precedes the copying of name and symbol, so a refused choice only has to put the
    // key back. With an empty own key there is nothing to compare with, and the check is passed
    // over.
    if (chosen.compare(own, Qt::CaseInsensitive) == 0 && !own.isEmpty()) {
        other->SetAsString(before);
        ScreenMessage(OwnSubstituteMessage);
        return false;
    }
    // The name and symbol are written next, and that needs the row in edit or insert state. A new
    // row is already inserting and must stay so, hence the test.
    if (!substituteEditing(ds))
        ds->Edit();
    QString name;
    goods->GetKeyDisplayText(Variant(chosen), name);
    ds->FieldByName(QStringLiteral("ZamiennikNazwa"))->SetAsString(name);
    TPersistentDataSetShell *goodsShell = goods->GetShell();
    TDataSet *goodsRows = goodsShell ? goodsShell->GetDataSet() : nullptr;
    // The symbol is taken from the row the register's dataset stands on after the choice, not
    // looked up by key. If either side has no symbol column, the row's symbol is left alone.
    const TField *symbol = goodsRows && goodsRows->Active() ? goodsRows->FindField(QStringLiteral("symbol")) : nullptr;
    if (TField *rowSymbol = ds->FindField(QStringLiteral("symbol")); symbol && rowSymbol)
        rowSymbol->SetAsString(symbol->AsString());
    return true;
}
