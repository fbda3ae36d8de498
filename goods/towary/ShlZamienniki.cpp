/*
 * Lists the substitutes of one goods, reading a zamienniki pair from either side, and adds an
 * editing shell on top. Both queries are built from m_towar, so SetTowarGUID has to run before the
 * shell opens. The editing shell hooks the dataset's provider: an inserted row is written by its
 * own INSERT, while other kinds of change stay with the provider. After a complete apply the rows
 * are read again from the server.
 */
#include "goods/towary/ShlZamienniki.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"

namespace {

// A column the delta does not carry gives an empty Variant instead of an error; InsertSubstitute
// relies on this for the default priority.
Variant deltaValue(const TDeltaRecord &delta, const char *name)
{
    const int i = delta.IndexOf(QString::fromLatin1(name));
    return i >= 0 ? delta.Value(i) : Variant();
}

}   // namespace

TShlZamienniki::TShlZamienniki(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlZamienniki"));
    TableAlias = QStringLiteral("Z");
    KeyFieldName = QStringLiteral("idn");
}

void TShlZamienniki::SetTowarGUID(const QString &guid)
{
    if (guid == m_towar)
        return;
    // The old text is cleared before the lookup, so without a connection or a GUID it stays empty
    // rather than naming the previous goods.
    m_towar = guid;
    m_towarText.clear();
    if (IConnectSupport *work = ConnectSupport(); work && !guid.isEmpty()) {
        TParams params;
        params.CreateParam(ftString, QStringLiteral("guid")).SetValue(guid);
        work->GetString(QStringLiteral("SELECT CONCAT(symbol, ' - ', nazwa) AS txt FROM TowrNg WHERE GUID = :guid"),
                        QStringLiteral("txt"), m_towarText, &params);
    }
}

void TShlZamienniki::GetDefaultSQL(QString &sql)
{
    const QString g = ConnectionQuotedText(m_towar);
    // The IF picks the other side of the pair: a row stored as (A, B) shows B when opened for A,
    // and A when opened for B. The stock join is a LEFT JOIN, so a substitute with no stock row in
    // this warehouse is still listed, with null quantities.
    sql = QStringLiteral("SELECT T.GUID, T.Nazwa AS ZamiennikNazwa, T.symbol, Z.opis, Z.priorytet, Z.idn, Z.idntowr, "
                         "Z.idntowr2, M.Ilosc, (M.ilosc-M.zamowiono_OO) As Dostepne FROM zamienniki Z "
                         "LEFT JOIN TowrNg T ON T.GUID = IF(Z.idntowr = %1, Z.idntowr2, Z.idntowr) "
                         "LEFT JOIN TowrPo M ON M.IdnTowr = T.GUID AND M.Magazyn = %2 "
                         "WHERE Z.idntowr = %1 or Z.idntowr2 = %1 and Z.typ='ZAMIENNIK' ORDER BY Z.priorytet ")
              .arg(g)
              .arg(Magazyn);
    SQLStage = ssNone;
}

void TShlZamienniki::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    // No stock in the warehouse reads "(brak)".
    for (const char *name : {"Ilosc", "Dostepne"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->OnGetText = [](TField *field, QString &text, bool display) {
                // Only the displayed text is replaced; the edit text keeps the value. Zero
                // displays as "(brak)" but edits as "0,00", null edits as empty, and 12.5 reads
                // "12,50" in both.
                if (display && (field->IsNull() || field->AsFloat() == 0))
                    text = QStringLiteral("(brak)");
                else
                    text = field->IsNull() ? QString() : QString::number(field->AsFloat(), 'f', 2).replace(u'.', u',');
            };
    const struct {
        const char *Name, *Label;
    } labels[] = {{"ZamiennikNazwa", "Zamiennik"}, {"symbol", "Symbol"}, {"opis", "Opis zamiennika"},
                  {"priorytet", "Priorytet"}, {"Ilosc", "Ilość"}, {"Dostepne", "Dostępne"}};
    for (const auto &l : labels)
        if (TField *f = dataSet->FindField(QString::fromLatin1(l.Name)))
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
}

// ------------------------------------------------------------------ TShlEZamienniki

TShlEZamienniki::TShlEZamienniki(TComponent *owner) : TShlZamienniki(owner)
{
    setObjectName(QStringLiteral("ShlEZamienniki"));
}

void TShlEZamienniki::GetDefaultSQL(QString &sql)
{
    const QString g = ConnectionQuotedText(m_towar);
    // Takes no stock columns, so Magazyn plays no part here. Z.idn has to stay in the select as
    // the key field set by the base constructor.
    sql = QStringLiteral("SELECT T.Nazwa AS ZamiennikNazwa, T.symbol, Z.idn, Z.idntowr, Z.idntowr2, Z.opis, Z.priorytet "
                         "FROM zamienniki Z LEFT JOIN TowrNg T ON T.GUID = IF(Z.idntowr = %1, Z.idntowr2, Z.idntowr) "
                         "WHERE Z.idntowr = %1 or Z.idntowr2 = %1 and Z.typ='ZAMIENNIK' ORDER BY Z.priorytet ")
              .arg(g);
    SQLStage = ssNone;
}

void TShlEZamienniki::AfterSetDataSet()
{
    TShlZamienniki::AfterSetDataSet();
    // Another kind of dataset gets no hook, and its inserts then bypass InsertSubstitute. The
    // lambda holds this shell's pointer, so the provider must not apply updates after the shell is
    // gone.
    if (auto *cds = dynamic_cast<TTervoSQLClientDataSet *>(GetDataSet()))
        cds->VqProvider()->BeforeUpdateRecord = [this](TComponent *, TDataSet *, TDeltaRecord &delta,
                                                         TUpdateKind kind, bool &applied) {
            InsertSubstitute(applied, kind, delta);
        };
}

void TShlEZamienniki::DataSetNewRecord(TDataSet *dataSet) { InitSubstituteRecord(dataSet); }

// The goods being edited takes the idntowr side of the new pair; idntowr2 starts empty until a
// substitute is chosen.
void TShlEZamienniki::InitSubstituteRecord(TDataSet *ds)
{
    auto set = [ds](const char *name, const Variant &value) {
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetValue(value);
    };
    set("IdnTowr", m_towar);
    set("Opis", QString());
    set("priorytet", 0);
    set("idntowr2", QString());
    set("symbol", QString());
}

void TShlEZamienniki::InsertSubstitute(bool &applied, TUpdateKind kind, TDeltaRecord &delta)
{
    // For updates and deletes the applied flag is left as it came, which leaves them to the
    // provider.
    if (kind != ukInsert)
        return;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The typed description is bound, never put into the statement's text.
    TParams params;
    // The statement uses ? markers, so the parameters must be created in the order of its column
    // list.
    params.CreateParam(ftString, QStringLiteral("idntowr")).SetValue(VarToStr(deltaValue(delta, "idntowr")));
    params.CreateParam(ftString, QStringLiteral("idntowr2")).SetValue(VarToStr(deltaValue(delta, "idntowr2")));
    params.CreateParam(ftString, QStringLiteral("opis")).SetValue(VarToStr(deltaValue(delta, "opis")));
    const Variant prio = deltaValue(delta, "priorytet");
    // A priority that is null or absent from the delta is stored as 0; a typed 5 stays 5.
    params.CreateParam(ftInteger, QStringLiteral("priorytet")).SetValue(prio.IsNull() || prio.IsEmpty() ? Variant(0) : prio);
    work->ExecuteWithParams(QStringLiteral("INSERT INTO zamienniki (idntowr, idntowr2, opis, priorytet) "
                                           "VALUES (?, ?, ?, ?) "),
                            &params);
    // Tells the provider the row is already written; otherwise it would insert it a second time.
    // Set only once the statement has returned.
    applied = true;
}

int TShlEZamienniki::ApplyRecord(int maxErrors)
{
    const int result = TShlZamienniki::ApplyRecord(maxErrors);
    // Reopens only when no change is left pending, since a reopen would drop rows that failed to
    // apply. The fresh read brings the idn of an inserted row, which the INSERT does not return,
    // and the joined name and symbol.
    if (GetChangeCount() == 0 && GetDataSet() && GetDataSet()->Active())
        ReopenAndRelocate();
    return result;
}
