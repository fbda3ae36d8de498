/*
 * Edits a posting template as a header and its lines, held in two datasets: HeaderSource shows the
 * header of the shell given by SetHeaderShell, and the inherited DS shows the lines. The kind
 * combo is not data-bound, so BindData copies the field into it and kindChosen copies a choice
 * back and adapts the line columns. Saving follows a fixed order: post, check the symbol, save the
 * header, copy its key values into the lines, then save the lines through TEData. A failure in an
 * earlier step stops the later ones.
 */
#include "dictionaries/slowniki/windows/EWzorceDekPo.h"

#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "core/ScopeGuard.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "connection/ConnectSupport.h"
#include "dictionaries/slowniki/PostingTemplates.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QMenu>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {
// The position is the value stored in rodzaj: 0 is "operacje", 3 is "środki trwałe". Changing the
// order would give stored templates another text, so a new kind belongs at the end.
const char *const KindTexts[] = {"operacje", "płace - lista płac", "płace - składniki", "środki trwałe"};

bool inTemplateEdit(TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }
}   // namespace

TEEWzorceDekPo::TEEWzorceDekPo(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EEWzorceDekPo"));
    SetCaption(QStringLiteral("Wzorzec dekretacji"));
    SetTitle(QStringLiteral("Wzorzec dekretacji"));
    HeaderSource = new TDataSource(Components());
    const auto edit = [this](const QString &field, int chars) {
        return NewDBEdit(TabGeneral, HeaderSource, field, QString(), chars);
    };
    EditSymbol = edit(QStringLiteral("symbol"), 20);
    EditSymbol->setObjectName(QStringLiteral("EditSymbol"));
    EditNazwa = edit(QStringLiteral("nazwa"), 48);
    EditNazwa->setObjectName(QStringLiteral("EditNazwa"));
    ComboRodzaj = new QComboBox(TabGeneral);
    ComboRodzaj->setObjectName(QStringLiteral("ComboRodzaj"));
    for (const char *text : KindTexts)
        ComboRodzaj->addItem(QString::fromUtf8(text));
    GLLines = new TGridList(TabGeneral);
    GLLines->setObjectName(QStringLiteral("GLLines"));
    GLLines->SetDataSource(DS);
    GridList = GLLines;

    auto *form = new QFormLayout;
    AddFormRow(form, QStringLiteral("&Symbol wzorca:"), EditSymbol);
    AddFormRow(form, QStringLiteral("&Nazwa wzorca:"), EditNazwa);
    AddFormRow(form, QStringLiteral("&Rodzaj:"), ComboRodzaj);
    auto *column = new QVBoxLayout(TabGeneral);
    column->addLayout(form);
    column->addWidget(new QLabel(QStringLiteral("Pozycje wzorca:"), TabGeneral));
    column->addWidget(GLLines, 1);
    // The signal activated comes only from the user's choice. BindData can therefore set the index
    // without putting the header into edit.
    connect(ComboRodzaj, &QComboBox::activated, this, [this](int index) { kindChosen(index); });
    // Each command is looked up by its object name, sits in MenuDane and takes the lines dataset
    // when it is run, not when the menu is built.
    const auto command = [this](const QString &text, const char *name, auto run) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        MenuDane->addAction(a);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    ActionOppositeLine = command(QStringLiteral("&Utwórz konto przeciwstawne"), "ActionOppositeLine",
                                 [this] { PostingTemplates::AddOppositeLine(DS->DataSet()); });
    ActionCloneLine = command(QStringLiteral("&Klonowanie pozycji dekretu"), "ActionCloneLine",
                              [this] { PostingTemplates::CloneLine(DS->DataSet()); });
    ActionRenumber = command(QStringLiteral("Ustaw LP przy aktualnym sortowaniu"), "ActionRenumber", [this] {
        // A text in return means the renumbering was refused, and it is shown as a warning; an
        // empty one passes silently.
        if (const QString refusal = PostingTemplates::RenumberLines(DS->DataSet(), GLLines->SortField()); !refusal.isEmpty())
            ScreenWarning(refusal);
    });
    resize(820, 520);
}

// The shell is kept besides its dataset because saving and cancelling the header go through it.
// With a null shell those steps are skipped.
void TEEWzorceDekPo::SetHeaderShell(TClientDataSetBrowseShell *Shell)
{
    m_header = Shell;
    HeaderSource->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
}

void TEEWzorceDekPo::BindData()
{
    TEData::BindData();
    TDataSet *header = HeaderSource->DataSet();
    // A header just being inserted counts as ready even though the set may hold no posted row yet.
    const bool ready = header && header->Active() && (header->State() == dsInsert || !header->IsEmpty());
    const int kind = ready ? header->FieldByName(QStringLiteral("rodzaj"))->AsInteger() : 0;
    // A kind outside the list, such as 4 or -1, shows the first text, but the field keeps its
    // value.
    ComboRodzaj->setCurrentIndex(kind >= 0 && kind < ComboRodzaj->count() ? kind : 0);
    // The kind is chosen when the template is made; its lines follow it.
    ComboRodzaj->setEnabled(ready && header->State() == dsInsert);
}

// Writes the chosen index to the header as its kind. Lines already entered keep their values; only
// the visible columns change.
void TEEWzorceDekPo::kindChosen(int Index)
{
    TDataSet *header = HeaderSource->DataSet();
    if (!header || !header->Active() || (header->State() != dsInsert && header->IsEmpty()))
        return;
    // The field can be written only in edit or insert, so a header that is merely browsed is put
    // into edit first.
    if (!inTemplateEdit(header))
        header->Edit();
    header->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(Index);
    ShowLineFieldsOfKind(DS->DataSet(), Index);
}

// Kind 0 shows magazyn and wyroznik, kinds 1 and 2 show procent and nazwa_skladnika, and kind 3
// hides all four. Both groups are set on each call, so switching from 0 to 1 also hides what 0 had
// shown. Fields the dataset lacks are skipped.
void TEEWzorceDekPo::ShowLineFieldsOfKind(TDataSet *Lines, int Kind)
{
    if (!Lines)
        return;
    const bool documents = Kind == 0;
    const bool payroll = Kind == 1 || Kind == 2;
    for (const auto &[name, visible] : {std::pair{"magazyn", documents}, std::pair{"wyroznik", documents},
                                        std::pair{"procent", payroll}, std::pair{"nazwa_skladnika", payroll}})
        if (TField *f = Lines->FindField(QString::fromLatin1(name)))
            f->SetVisible(visible);
}

// Posted header changes not yet applied count too, so a change of the symbol alone makes the
// template modified.
bool TEEWzorceDekPo::IsModified()
{
    TDataSet *header = HeaderSource->DataSet();
    auto *cds = dynamic_cast<TClientDataSet *>(header);
    return TEData::IsModified() || inTemplateEdit(header) || (cds && cds->Active() && cds->ChangeCount() > 0);
}

void TEEWzorceDekPo::PostData()
{
    if (TDataSet *header = HeaderSource->DataSet(); inTemplateEdit(header))
        header->Post();
    TEData::PostData();
}

bool TEEWzorceDekPo::ApplyUpdates()
{
    // The header first: the lines name it.
    PostData();
    if (TDataSet *h = HeaderSource->DataSet(); h && h->Active() && !h->IsEmpty() && ConnectSupport() &&
                                               ConnectSupport()->GetConnection()) {
        // Asked after the post, so the symbol checked is the one just typed. A refusal stops
        // before anything is written; without a connection or a header row the question is left
        // out.
        const QString refusal = PostingTemplates::SymbolRefusal(
            ConnectSupport()->GetConnection(), h->FieldByName(QStringLiteral("symbol"))->AsString(),
            h->FieldByName(QStringLiteral("GUID"))->AsString(), h->FieldByName(QStringLiteral("rok"))->AsInteger());
        if (!refusal.isEmpty()) {
            ScreenWarning(refusal);
            AgreeClose = false;
            return false;
        }
    }
    // Success is read from ApplySucceeded after the call. On failure the lines are not touched, as
    // they would refer to a header that was not saved.
    if (m_header) {
        m_header->ApplyChanges(-1);
        if (!m_header->ApplySucceeded) {
            AgreeClose = false;
            return false;
        }
    }
    // Lines typed before the header's symbol take the symbol as saved.
    TDataSet *header = HeaderSource->DataSet();
    TDataSet *lines = DS->DataSet();
    if (header && header->Active() && !header->IsEmpty() && lines && lines->Active()) {
        // The record number is taken here, before the loop moves the cursor, and put back when
        // this block ends, also after an exception. The range check covers a set with no current
        // row, where there is nothing to return to.
        const TFinally restore([lines, at = lines->RecNo()] {
            if (at > 0 && at <= lines->RecordCount())
                lines->SetRecNo(at);
        });
        for (lines->First(); !lines->Eof(); lines->Next())
            for (const char *name : {"GUID", "symbol", "rok"}) {
                // The header's GUID goes to the lines' wzordekrGUID; symbol and rok have the same
                // name on both sides.
                const QString lineField = QString::fromLatin1(name) == QLatin1String("GUID") ? QStringLiteral("wzordekrGUID")
                                                                                              : QString::fromLatin1(name);
                const QString value = header->FieldByName(QString::fromLatin1(name))->AsString();
                // Only a differing value is written, so a line that already agrees with the header
                // is not marked as changed. A line differing in symbol and rok is edited and
                // posted twice, once for each field.
                if (lines->FieldByName(lineField)->AsString() != value) {
                    lines->Edit();
                    lines->FieldByName(lineField)->SetAsString(value);
                    lines->Post();
                }
            }
    }
    return TEData::ApplyUpdates();
}

// An open header edit is dropped first, then the header shell discards its changes, and the lines
// follow through the base.
void TEEWzorceDekPo::CancelUpdates()
{
    if (TDataSet *header = HeaderSource->DataSet(); inTemplateEdit(header))
        header->Cancel();
    if (m_header)
        m_header->CancelChanges();
    TEData::CancelUpdates();
}
