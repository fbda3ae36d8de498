/*
 * Puts a grid above a form of entry fields and binds both to one converters shell, so the fields
 * edit the row the grid stands on. PrepareData supplies the goods data module's shell when none is
 * set; BindData allows list editing on the shell, attaches the grid and fills both unit combos
 * from the Jednostki table. The unit lists stay empty without a connection.
 */
#include "goods/towary/windows/EPrzeliczniki.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/ShlPrzeliczniki.h"
#include "goods/towary/windows/DBPlacesPrzeliczniki.h"

#include "controls/DBKeyCombo.h"
#include "grids/F_GridList.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/SqlResult.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The units dictionary: each unit's key and its name with its description.
QList<QPair<QString, QString>> converterUnits()
{
    QList<QPair<QString, QString>> units;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return units;
    std::unique_ptr<TSQLResult> r;
    // The trim matters for a unit without a description: kg and an empty Opis give "kg", not "kg"
    // with a trailing space. Sorting by idn after Nazwa keeps units of the same name in a fixed
    // order.
    work->ExecuteWithParams(
        QStringLiteral("SELECT idn, TRIM(CONCAT(Nazwa, ' ', Opis)) FROM Jednostki ORDER BY Nazwa, idn"), nullptr, &r);
    // The result pointer is tested on each pass, so a query that delivers no result yields an
    // empty list.
    for (int i = 0; r && i < r->RowCount(); ++i)
        units.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
    return units;
}

}   // namespace

TEPrzeliczniki::TEPrzeliczniki(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EPrzeliczniki"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    SetSysId(TDBPlacesPrzeliczniki::PlaceSysId);
    AutoAppend = false;

    FGL = new TFGridList(TabGeneral);
    FGL->setObjectName(QStringLiteral("FGLPrzeliczniki"));
    FGL->SetSortOnTitleClick(true);
    // Nothing is typed into the cells; values are changed in the fields below the grid.
    FGL->GL->SetOption(dgEditing, false);
    GridList = FGL->GL;

    // Object names keep the field's own spelling: licz_L gives Elicz_L, and jedn_wej in the next
    // helper gives CBjedn_wej.
    const auto edit = [this](const char *field, int chars) {
        return NewDBEdit(TabGeneral, DS, QString::fromLatin1(field), QStringLiteral("E") + QString::fromLatin1(field),
                         chars);
    };
    const auto unit = [this](const char *field) {
        auto *combo = new TDBKeyCombo(TabGeneral);
        combo->setObjectName(QStringLiteral("CB") + QString::fromLatin1(field));
        combo->SetDataSource(DS);
        combo->SetDataField(QString::fromLatin1(field));
        return combo;
    };
    ELiczL = edit("licz_L", 12);
    ELiczM = edit("licz_M", 12);
    EOpis = edit("opis", 40);
    EOpis->setMaxLength(100);
    CBJednWej = unit("jedn_wej");
    CBJednWyj = unit("jedn_wyj");
    EUwagi = edit("uwagi", 40);

    auto *fields = new QFormLayout;
    AddFormRow(fields, QStringLiteral("Ilość licznik:"), ELiczL);
    AddFormRow(fields, QStringLiteral("Ilość mianownik:"), ELiczM);
    AddFormRow(fields, QStringLiteral("Opis:"), EOpis);
    AddFormRow(fields, QStringLiteral("Jedn wejść.:"), CBJednWej);
    AddFormRow(fields, QStringLiteral("Jedn. wyjść.:"), CBJednWyj);
    AddFormRow(fields, QStringLiteral("Uwagi:"), EUwagi);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(FGL, 1);
    column->addLayout(fields);
    resize(640, 480);
}

void TEPrzeliczniki::PrepareData(const Variant &Key, int Mode)
{
    // A shell that is already set is neither replaced nor read again here. The fallback comes
    // before the base call, so that TEData::PrepareData runs with the shell in place.
    if (!Shell()) {
        TDTowary *module = DTowary();
        if (TShlPrzeliczniki *converters = module ? module->ShlPrzeliczniki : nullptr) {
            SetShell(converters);
            converters->RefreshCycle(false);
        }
    }
    TEData::PrepareData(Key, Mode);
}

void TEPrzeliczniki::BindData()
{
    TPersistentDataSetShell *shell = Shell();
    if (shell) {
        // The converters are a list edited here: moved through, added, removed.
        shell->AllowNavigate = true;
        shell->AllowRecordActions = true;
    }
    TEData::BindData();
    FGL->SetShell(shell);
    // One query serves both combos and is repeated at each binding, so units added since the last
    // one appear.
    const auto units = converterUnits();
    CBJednWej->SetEntries(units);
    CBJednWyj->SetEntries(units);
}
