/*
 * Builds the list of one goods' instances and dresses its fields for the screen. The statement
 * takes TowarGUID and both filters in as text, so they have to be set before the dataset opens; a
 * later change shows only after the statement is built again. Once the dataset is open, texts and
 * captions are attached to those of the expected fields that the result has.
 */
#include "goods/towary/ShellTowrInstancje.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "sql/SQLText.h"

// The named codes are 0, 1, 2 and 4. Code 3 has no text of its own and reads "Inny", like every
// other unknown value.
QString InstancjaStatusText(int status)
{
    switch (status) {
    case isWMagazynie: return QStringLiteral("W magazynie");
    case isUKlienta: return QStringLiteral("U klienta");
    case isKasacja: return QStringLiteral("Kasacja");
    case isZwrotOdKlienta: return QStringLiteral("Zwrot od klienta");
    default: return QStringLiteral("Inny");
    }
}

TShellTowrInstancje::TShellTowrInstancje(TComponent *owner) : TDBAppShellModify(owner)
{
    setObjectName(QStringLiteral("ShellTowrInstancje"));
    TableAlias = QStringLiteral("ti");
    KeyFieldName = QStringLiteral("GUID");
}

// The alias and key name passed in are ignored: the statement names its table ti, and a condition
// written with another alias would not match it.
void TShellTowrInstancje::Setup(TDataSet *dataSet, TSQLDataSet *sqlDataSet, TKeyKind keyKind, const QString &,
                                const QString &)
{
    TDBAppShellModify::Setup(dataSet, sqlDataSet, keyKind, QStringLiteral("ti"), QStringLiteral("GUID"));
}

void TShellTowrInstancje::GetDefaultSQL(QString &sql)
{
    // The instance's own counterparty stays ti.KontrGUID; the assigned
    // person's counterparty comes as kontrNazwa, kontrSymbol and osobaKontrGUID.
    sql = QStringLiteral("SELECT ti.*, CONCAT(o.Nazwisko, ' ', o.Imie1) As NazwiskoImiona, o.info1 AS osobaInfo1, "
                         "o.info2 AS osobaInfo2, o.nazwa_dzialu, k.Nazwa as kontrNazwa, k.Symbol as kontrSymbol, "
                         "k.guid as osobaKontrGUID FROM towrng_instancje ti "
                         "Left join osoby o on ti.osobaGUID_przypisana = o.guid and ti.osobaGUID_przypisana <> '' "
                         "left join kontrah k ON k.guid=o.kontrGUID and o.kontrGUID <> '' "
                         "WHERE ti.idntowr = %1 ")
              .arg(ConnectionQuotedText(TowarGUID));
    // -1 switches the filter off because 0 is a real status: StatusFilter 0 adds "ti.Status = 0"
    // and lists the pieces in the warehouse.
    if (StatusFilter != -1)
        sql = AddSQLWhere(sql, QStringLiteral(" ti.Status = %1 ").arg(StatusFilter), oaAND);
    // The outer brackets hold the OR together when AND joins it to the rest. MagazynFilter 3 lists
    // rows with magazyn 3 or -1.
    if (MagazynFilter != -1)
        sql = AddSQLWhere(sql, QStringLiteral("((ti.magazyn = %1) or (ti.magazyn = -1))").arg(MagazynFilter), oaAND);
    SQLStage = ssNone;
}

void TShellTowrInstancje::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    // Outside display the handler gives the stored number, so an editor works on 4 and not on
    // "Zwrot od klienta".
    if (TField *f = dataSet->FindField(QStringLiteral("status")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = display ? InstancjaStatusText(field->AsInteger()) : field->AsString();
        };
    if (TField *f = dataSet->FindField(QStringLiteral("show_alert")))
        f->OnGetText = [](TField *field, QString &text, bool display) {
            text = display ? (field->AsInteger() != 0 ? QStringLiteral("Tak") : QStringLiteral("-")) : field->AsString();
        };
    const struct {
        const char *Name, *Label;
    } labels[] = {{"opis", "Opis"},
                  {"kod_kreskowy", "Kod kreskowy"},
                  {"status", "Status"},
                  {"magazyn", "Aktualny mag."},
                  {"status_info", "Status wewn"},
                  {"uwagi", "Uwagi"},
                  {"nr_seryjny", "Nr seryjny egzempl."},
                  {"info1", "Nr.ewid."},
                  {"info2", "Nr szafki"},
                  {"show_alert", "Alarm"},
                  {"miejsce", "Miejsce"},
                  {"NazwiskoImiona", "Osoba przypisana do egzempl."},
                  {"nazwa_dzialu", "Dział"}};
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
}
