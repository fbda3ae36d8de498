/*
 * Loads the rows of a correction, each holding a value and its "_bylo" twin, and keeps them in
 * step with the correction's own positions in CorrPositions. OpenData builds a statement by
 * OpenMode, then ApplyPriorCorrections moves both twins to the state before this correction, and
 * MergeCorrectionPositions adds this correction's differences to the current values. Later posts
 * go the other way: the after-post handler subtracts the twins and stores the difference. Merging
 * is the shared switch that keeps the first two steps from triggering that handler. CorrPositions
 * is searched and moved by many of these methods, so its current row is not stable across calls.
 */
#include "trade/corrections/ShellKorektaPo.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"

#include <QHash>
#include <QSet>
#include <QScopedValueRollback>
#include <QScopeGuard>

#include <climits>
#include <algorithm>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Four decimals, halves away from zero: 1.23456 becomes 12345.6, then 12346, then 1.2346.
// Comparing values rounded this way hides binary noise such as 0.3 - 0.1 against 0.2.
double korektaR4(double v) { return std::round(v * 10000.0) / 10000.0; }

double korektaFloat(TDataSet *ds, const QString &name)
{
    // A null dataset, a missing field and a NULL value all read as 0, so sums over rows from a
    // left join need no checks of their own.
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void korektaCopy(TDataSet *from, const QString &fromName, TDataSet *to, const QString &toName)
{
    // A name missing on either side is passed over, which lets callers list fields that only some
    // datasets have. NULL is carried over as NULL, unlike with korektaFloat.
    TField *s = from->FindField(fromName);
    TField *t = to->FindField(toName);
    if (s && t)
        t->SetValue(s->AsVariant());
}

void korektaEdit(TDataSet *ds)
{
    // A row already in edit or insert keeps its pending values. The caller still has to post.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// Not the same set as in the totals of ApplyPriorCorrections, which leave out 65, 66 and 70, so
// the two lists are not interchangeable.
bool isDeliveryDifferenceKind(int k) { return k == 64 || k == 65 || k == 66; }

// The row's fields compared with their "was" values to tell an unchanged row.
const QStringList &korektaCompared()
{
    // RowChanged appends "_Bylo" to each name, so a name added here needs such a twin in
    // columns(). Texts are not in the list: a row where only uwagi changed counts as unchanged.
    static const QStringList names = {u"ilosc"_s,  u"cenanet"_s, u"rabat"_s,  u"idnvat"_s,
                                      u"wartnetWal"_s, u"kurs"_s, u"wartbrt"_s, u"cenabrt"_s};
    return names;
}

}   // namespace

TShellKorektaPo::TShellKorektaPo(TComponent *owner) : TClientDataSetBrowseShell(owner) {}

QString TShellKorektaPo::YearTable(const QString &Table) const
{
    // With CorrectedYear 2019 "oppo" gives "oppo2019"; with 0 it stays "oppo".
    return CorrectedYear > 0 ? Table + QString::number(CorrectedYear) : Table;
}

QString TShellKorektaPo::columns()
{
    // Gives "O.kat0, " up to "O.kat9, ", with the trailing comma kept because O.waga follows
    // directly.
    QString kat;
    for (int i = 0; i < 10; ++i)
        kat += u"O.kat%1, "_s.arg(i);
    // Every FROM clause joined to this list must call the corrected positions O. A value and its
    // twin come from the same stored column, so they start out equal; the later steps make them
    // differ. The casts of 0 give bylowszystkich and IloscOld a floating-point column, where a
    // bare 0 would be an integer.
    return u"SELECT O.CenaNetWalzRab, O.CenaNetWalzRab AS CenaNetWalzRab_bylo, CAST(NULL AS CHAR(1)) AS PoleTechn, "
           "O.ilosc AS iloscorg, CAST(0 AS DOUBLE) AS bylowszystkich, CAST(0 AS DOUBLE) AS IloscOld, O.GUID, O.rodzaj, "
           "O.rodzaj_typ, O.IdnTowr, O.towrsymb, O.towrnazwa2, O.towrnazwa2 AS towrnazwa2_bylo, O.towrnazwa, "
           "O.towrnazwa AS towrnazwa_bylo, O.zmagazynu, O.domagazynu, O.kurs, O.kurs AS Kurs_Bylo, O.usluga, "
           "O.idnoper, O.GUIDKorPo, O.GUIDzm, O.idnwz, O.tymczasowa, O.Rodzaj_Przeliczenia, "_s +
        kat +
        u"O.waga, O.waga_jedn, O.koszt_nabycia, O.wartclo, O.stawkacla, O.pkwiu, O.pkwiu AS pkwiu_bylo, O.info, "
        "O.info2, O.info3, O.info4, O.nrseryjny, O.ilosc AS Ilosc_Bylo, O.iloscdo AS Iloscdo_Bylo, "
        "O.cenabrt AS cenabrt_Bylo, O.cenanet AS cenanet_Bylo, O.idnvat AS idnvat_Bylo, O.rabat AS Rabat_Bylo, "
        "O.wartnet AS wartnet_Bylo, O.wartvat AS wartvat_Bylo, O.wartbrt AS wartbrt_Bylo, "
        "O.wartnetWal AS wartnetWal_Bylo, O.ilosc AS Ilosc, O.iloscdo AS Iloscdo, O.cenabrt, O.cenanet, O.idnvat, "
        "O.rabat AS Rabat, O.wartnet, O.wartvat, O.wartbrt, O.wartnetWal, O.tag, O.jednostka AS Jednostka, "
        "O.ilewOpakowaniu, O.typsymbolow, O.uwagi, O.uwagi2, O.uwagi AS uwagi_Bylo, O.uwagi2 AS uwagi2_Bylo, "
        "O.oplata_produktowa, O.opakowanie_zwrotne, O.wartbrtWal"_s;
}

void TShellKorektaPo::GetDefaultSQL(QString &sql)
{
    // The %s marks stay in the returned text. OpenData does not use this statement; it builds its
    // own with the names and the quoted GUID filled in.
    sql = columns() + u" FROM oppo NewO LEFT JOIN oppo%s O ON NewO.guidkorpo = O.guid WHERE NewO.GUIDNg='%s' "_s;
}

double TShellKorektaPo::value(const QString &name) const { return korektaFloat(GetDataSet(), name); }

void TShellKorektaPo::setValue(const QString &name, double v)
{
    // The row must already be in edit or insert. A missing field is ignored.
    if (TField *f = GetDataSet()->FindField(name))
        f->SetAsFloat(korektaR4(v));
}

void TShellKorektaPo::OpenData()
{
    auto *ds = qobject_cast<TTervoSQLClientDataSet *>(GetDataSet());
    IConnectSupport *work = ConnectSupport();
    // This check, like the ones in the modes below, leaves before the dataset is closed, so an
    // aborted opening keeps whatever rows were loaded.
    if (!ds || !work || !work->GetConnection()) {
        Aborted = true;
        return;
    }
    TSQLConnection *c = work->GetConnection();
    const QString oppo = YearTable(u"oppo"_s);
    QString sql;
    switch (OpenMode) {
    case omNewCorrection:
        if (CorrectedGUID.isEmpty()) {
            ScreenMessage(NoPositionsText);
            Aborted = true;
            return;
        }
        // Here arg() binds to the literal alone, not to columns(), and fills the three marks in
        // one pass, so a percent sign inside the quoted GUID is not taken for a mark.
        sql = columns() + u" FROM %1 O WHERE O.idnoperfin = (SELECT idn FROM %2 WHERE GUID = %3) ORDER BY O.lp"_s.arg(
                              oppo, YearTable(u"opng"_s), c->QuotedString(CorrectedGUID));
        break;
    case omFromPositions: {
        if (!CorrPositions || !CorrPositions->Active()) {
            Aborted = true;
            return;
        }
        QStringList keys;
        // The owner's dataset is walked to collect the keys, so its current row is remembered and
        // put back afterwards.
        const TBookmark mark = CorrPositions->GetBookmark();
        for (CorrPositions->First(); !CorrPositions->Eof(); CorrPositions->Next())
            keys << c->QuotedString(CorrPositions->FieldByName(u"GUIDKorPo"_s)->AsString());
        if (CorrPositions->BookmarkValid(mark))
            CorrPositions->GotoBookmark(mark);
        // SQL does not accept an empty IN (), so an empty list gets one empty literal.
        if (keys.isEmpty())
            keys << u"''"_s;
        sql = columns() + u" FROM %1 O WHERE O.GUID IN (%2) AND O.opakowanie_zwrotne = 0 ORDER BY O.lp"_s.arg(
                              oppo, keys.join(u','));
        break;
    }
    default:
        // NewO is read from the current table even when O comes from a year table. A stored
        // position whose guidkorpo finds no match still gives a row, with NULL in every O column;
        // MergeCorrectionPositions recognises it by its NULL GUID.
        sql = columns() + u" FROM oppo NewO LEFT JOIN %1 O ON NewO.guidkorpo = O.guid WHERE NewO.GUIDNg = %2 "
                          "ORDER BY NewO.lp"_s.arg(oppo, c->QuotedString(CorrectionGUID));
        break;
    }
    Aborted = false;
    ds->Close();
    if (ds->SQLConnection() != c)
        ds->SetSQLConnection(c);
    ds->SetCommandText(sql);
    ds->Open();
    if (auto *f = dynamic_cast<TNumericField *>(ds->FindField(u"rabat"_s)))
        f->SetEditFormat(u"##0.00"_s);
    // The two steps below post rows too, so this handler fires during them and relies on Merging
    // to return at once.
    ds->AfterPost = [this](TDataSet *) { WriteBackCorrectionRow(); };
    ds->OnNewRecord = [this](TDataSet *) { InitNewCorrectionRow(); };
    // The order matters: merging computes the current value as "was" plus difference, so "was"
    // must be final first. The prior corrections would also overwrite merged values, since they
    // set both twins.
    ApplyPriorCorrections();
    MergeCorrectionPositions();
}

void TShellKorektaPo::ApplyPriorCorrections()
{
    TDataSet *ds = GetDataSet();
    IConnectSupport *work = ConnectSupport();
    if (!ds || !ds->Active() || !work || !work->GetConnection())
        return;
    TSQLConnection *c = work->GetConnection();
    // Restores the earlier value on each exit, so write-back is not switched on here;
    // MergeCorrectionPositions does that when it ends.
    const QScopedValueRollback<bool> merging(Merging, true);
    // Corrections with idn below this count as earlier. The largest int makes all of them earlier,
    // which holds for a correction without stored positions and for an earlier year.
    qint64 boundary = INT_MAX;
    if (CorrPositions && CorrPositions->Active() && !CorrPositions->IsEmpty() && CorrectedYear < 1) {
        try {
            auto r = c->ExecuteQuery(u"SELECT MIN(idn) FROM oppo WHERE GUIDNg = %1"_s.arg(c->QuotedString(CorrectionGUID)));
            if (r && r->RowCount() && !r->Value(0, 0).IsNull())
                boundary = r->Value(0, 0).ToInt64();
        } catch (const std::exception &) {
            // A failed query falls back to counting every correction as earlier.
            boundary = INT_MAX;
        }
    }
    QStringList keys;
    // Rows without a GUID correct nothing that could be looked up, so they stay out of the list.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (const QString g = ds->FieldByName(u"GUID"_s)->AsString(); !g.isEmpty())
            keys << c->QuotedString(g);
    if (keys.isEmpty())
        return;
    // One statement for every row: the totals of each position's
    // corrections, and the latest earlier one.
    const QString oppo = YearTable(u"oppo"_s);
    const QString b = QString::number(boundary);
    // In MySQL a comparison gives 1 or 0, so multiplying by it keeps only the earlier corrections.
    // With boundary 500, a correction of -2 at idn 480 and one of -1 at idn 510 give ilekorekt 1,
    // ilemoge -2 and idn 480, while bylowszystkich, which has no such factor, gives 3. The outer
    // join then fetches row 480 for the latest prices and texts.
    const QString sql =
        u"SELECT T.*, L.cenanet AS l_cenanet, L.cenabrt AS l_cenabrt, L.rabat AS l_rabat, L.idnvat AS l_idnvat, "
        "L.CenaNetWalzRab AS l_CenaNetWalzRab, L.pkwiu AS l_pkwiu, L.uwagi AS l_uwagi, L.uwagi2 AS l_uwagi2, "
        "L.TowrNazwa AS l_TowrNazwa, L.Kurs AS l_Kurs FROM (SELECT O.GUIDKorPo, SUM(O.idn<%1) AS ilekorekt, "
        "SUM(O.ilosc*(O.idn<%1)) AS ilemoge, SUM(O.wartnet*(O.idn<%1)) AS wartnet, "
        "SUM(O.wartnetwal*(O.idn<%1)) AS wartnetwal, SUM(O.wartvat*(O.idn<%1)) AS wartvat, "
        "SUM(O.wartbrt*(O.idn<%1)) AS wartbrt, SUM(-O.ilosc) AS bylowszystkich, MAX(IF(O.idn<%1, O.idn, 0)) AS idn, "
        "MAX(O.Kurs) AS kurs FROM %2 O WHERE O.GUIDKorPo IN (%3) AND NOT (O.rodzaj IN (65, 66, 70)) "
        "GROUP BY O.GUIDKorPo) T LEFT JOIN %2 L ON L.idn = T.idn AND T.ilekorekt > 0"_s.arg(b, oppo, keys.join(u','));
    std::unique_ptr<TSQLResult> totals;
    try {
        totals = c->ExecuteQuery(sql);
    } catch (const std::exception &) {
        // The rows stay as read from the corrected document, and the failed statement is shown to
        // the user.
        ScreenMessage(sql);
        return;
    }
    QHash<QString, int> rowOf;
    for (int r = 0; r < totals->RowCount(); ++r)
        rowOf.insert(VarToStr(totals->Value(r, 0)), r);
    // Looked up by name; the l_ prefix keeps the latest correction's columns apart from the sums
    // of the same name in T.
    const auto col = [&](int r, const char *name) { return totals->Value(r, totals->IndexOf(QString::fromLatin1(name))); };
    const auto num = [&](int r, const char *name) {
        const Variant v = col(r, name);
        return v.IsNull() ? 0.0 : v.ToDouble();
    };
    const TBookmark mark = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto it = rowOf.constFind(ds->FieldByName(u"GUID"_s)->AsString());
        if (it == rowOf.constEnd())
            continue;   // no correction of this position
        const int r = *it;
        const bool calc = ds->AutoCalcFields();
        // Keeps calculated fields from being recomputed on each assignment below. The guard puts
        // the setting back at the end of the iteration, after the post, and also on an exception.
        ds->SetAutoCalcFields(false);
        auto restore = qScopeGuard([ds, calc] { ds->SetAutoCalcFields(calc); });
        korektaEdit(ds);
        // Corrections store differences, so they are added: 10 ordered and ilemoge -2 give 8. A
        // zero sum is skipped, which leaves a NULL field NULL.
        for (const char *name : {"ilemoge", "wartnet", "wartnetwal", "wartvat", "wartbrt"}) {
            const double add = num(r, name);
            const QString field = qstrcmp(name, "ilemoge") == 0 ? u"ilosc"_s : QString::fromLatin1(name);
            if (add != 0.0)
                setValue(field, value(field) + add);
        }
        setValue(u"bylowszystkich"_s, num(r, "bylowszystkich"));
        // This is the highest rate among all counted corrections; the loop below replaces it with
        // the latest earlier one's rate if there is one.
        setValue(u"kurs"_s, num(r, "kurs"));
        // Without an earlier correction the join found nothing and the l_ columns are NULL, so
        // copying them would wipe the position's own prices and texts.
        if (num(r, "ilekorekt") > 0) {
            for (const char *name : {"cenanet", "cenabrt", "idnvat", "rabat", "CenaNetWalzRab", "kurs", "pkwiu", "uwagi",
                                     "uwagi2", "TowrNazwa"})
                if (TField *f = ds->FindField(QString::fromLatin1(name)))
                    f->SetValue(col(r, (std::string("l_") + name).c_str()));
            ds->FieldByName(u"idnvat_bylo"_s)->SetValue(col(r, "l_idnvat"));
            ds->FieldByName(u"rabat_bylo"_s)->SetValue(col(r, "l_rabat"));
        }
        // Must come after the sums and prices above. It makes both twins equal again, so the row
        // shows no difference until this correction's own position is merged.
        for (const char *name :
             {"ilosc", "cenanet", "cenabrt", "wartnet", "wartnetwal", "wartvat", "wartbrt", "CenaNetWalzRab"})
            ds->FieldByName(QString::fromLatin1(name) + u"_bylo"_s)->SetValue(ds->FieldByName(QString::fromLatin1(name))->AsVariant());
        if (TField *f = ds->FindField(u"TowrNazwa_bylo"_s))
            f->SetValue(ds->FieldByName(u"TowrNazwa"_s)->AsVariant());
        ds->FieldByName(u"rodzaj"_s)->SetAsInteger(CorrectionKind);
        ds->Post();
    }
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
}

void TShellKorektaPo::MergeCorrectionPositions()
{
    TDataSet *ds = GetDataSet();
    if (!CorrPositions || !CorrPositions->Active() || !ds || !ds->Active())
        return;
    Merging = true;
    // Sets false rather than the earlier value: this is where write-back of the user's posts
    // becomes active after the initial true.
    auto done = qScopeGuard([this] { Merging = false; });
    TDataSet *cp = CorrPositions;
    bool orphans = false;
    ds->First();
    while (!ds->Eof()) {
        TField *guid = ds->FieldByName(u"GUID"_s);
        if (guid->IsNull())
            orphans = true;
        if (!cp->Locate(u"GUIDKorPo"_s, Variant(guid->AsString()))) {
            ds->Next();
            continue;
        }
        // The row is dropped here and the second pass appends one built from the correction
        // position itself. Delete makes the following row current, so calling Next as well would
        // skip one.
        if (guid->IsNull()) {
            ds->Delete();
            continue;
        }
        const bool calc = ds->AutoCalcFields();
        ds->SetAutoCalcFields(false);
        auto restore = qScopeGuard([ds, calc] { ds->SetAutoCalcFields(calc); });
        korektaEdit(ds);
        korektaCopy(cp, u"kurs"_s, ds, u"kurs"_s);
        // With "was" 8 and a stored correction of -3 the row shows 5. WriteBackCorrectionRow does
        // the reverse, so the two must change together.
        setValue(u"ilosc"_s, value(u"ilosc_Bylo"_s) + korektaFloat(cp, u"ilosc"_s));
        setValue(u"IloscOld"_s, value(u"ilosc"_s));
        // Prices and the discount are stored in the correction as new values, not differences, so
        // they are copied whole, while the values below are added to "was".
        for (const QString &name : {u"Cenanet"_s, u"CenaNetWalzRab"_s, u"Cenabrt"_s, u"Rabat"_s})
            korektaCopy(cp, name, ds, name);
        for (const QString &name : {u"wartnet"_s, u"wartnetwal"_s, u"wartbrt"_s, u"wartvat"_s})
            setValue(name, value(name + u"_bylo"_s) + korektaFloat(cp, name));
        if (TField *k = cp->FindField(u"rodzaj"_s); k && isDeliveryDifferenceKind(k->AsInteger()))
            setValue(u"iloscdo"_s, value(u"ilosc_Bylo"_s));
        for (const QString &name : {u"pkwiu"_s, u"uwagi"_s, u"uwagi2"_s, u"nrseryjny"_s, u"info"_s, u"info2"_s, u"info3"_s,
                                    u"info4"_s, u"idnvat"_s})
            korektaCopy(cp, name, ds, name);
        ds->Post();
        ds->Next();
    }
    if (!orphans)
        return;
    // Correction positions that correct no row of the list get rows of their own.
    QSet<QString> listed;
    for (ds->First(); !ds->Eof(); ds->Next())
        listed.insert(ds->FieldByName(u"GUID"_s)->AsString());
    // A key is added to the set once its row exists, so several correction positions with the same
    // GUIDKorPo give one row.
    for (cp->First(); !cp->Eof(); cp->Next()) {
        const QString key = cp->FieldByName(u"GUIDKorPo"_s)->AsString();
        if (listed.contains(key))
            continue;
        ds->Append();
        // Takes over each field the two datasets share by name, including any "was" fields
        // CorrPositions has; the sums below read those, or 0 where they are absent. idn and GUID
        // belong to the correction position and would identify the wrong record.
        for (TField *f : ds->Fields())
            if (TField *s = cp->FindField(f->FieldName());
                s && f->FieldName().compare(u"idn"_s, Qt::CaseInsensitive) != 0 &&
                f->FieldName().compare(u"GUID"_s, Qt::CaseInsensitive) != 0)
                f->SetValue(s->AsVariant());
        // Replaces the "-" GUID that InitNewCorrectionRow gave on Append. With the corrected
        // position's key, WriteBackCorrectionRow can find the correction position again.
        ds->FieldByName(u"GUID"_s)->SetAsString(key);
        ds->FieldByName(u"rodzaj"_s)->SetAsInteger(0);
        setValue(u"ilosc"_s, value(u"ilosc_Bylo"_s) + korektaFloat(cp, u"ilosc"_s));
        for (const QString &name : {u"wartnet"_s, u"wartnetwal"_s, u"wartbrt"_s, u"wartvat"_s})
            setValue(name, value(name + u"_bylo"_s) + korektaFloat(cp, name));
        if (cp->FindField(u"TowrNazwa_bylo"_s))
            korektaCopy(cp, u"TowrNazwa_bylo"_s, ds, u"TowrNazwa"_s);
        ds->Post();
        listed.insert(key);
    }
}

void TShellKorektaPo::AddMissingCorrectionPositions()
{
    TDataSet *ds = GetDataSet();
    // Equal or higher counts are taken to mean that no row lacks a position, and the search is
    // skipped.
    if (!CorrPositions || !CorrPositions->Active() || !ds || !ds->Active() ||
        CorrPositions->RecordCount() >= ds->RecordCount())
        return;
    // Moves the current row of both datasets and does not put it back.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (!CorrPositions->Locate(u"GUIDKorPo"_s, Variant(ds->FieldByName(u"GUID"_s)->AsString())))
            AddCorrectionPosition();
}

void TShellKorektaPo::AddCorrectionPosition()
{
    TDataSet *ds = GetDataSet();
    TDataSet *cp = CorrPositions;
    if (!ds || !cp)
        return;
    // Identity, links and amounts must not be inherited from the corrected position. Some are set
    // explicitly below; the others keep what the new record starts with.
    static const QStringList skipped = {u"idn"_s,     u"GUID"_s,   u"ilosc"_s,  u"wartnet"_s, u"wartvat"_s,
                                        u"wartbrt"_s, u"wartmag"_s, u"idnoper"_s, u"aidnkr"_s, u"GUIDKorPo"_s,
                                        u"rodzaj"_s,  u"GUIDzm"_s, u"idnwz"_s,   u"tymczasowa"_s};
    const auto skip = [](const QString &n) {
        return std::ranges::any_of(skipped, [&](const QString &s) { return s.compare(n, Qt::CaseInsensitive) == 0; });
    };
    cp->Append();
    for (TField *f : cp->Fields())
        if (TField *s = ds->FindField(f->FieldName()); s && !skip(f->FieldName()) && f->FieldKind() == fkData)
            f->SetValue(s->AsVariant());
    korektaCopy(ds, u"idnvat"_s, cp, u"idnVat"_s);
    korektaCopy(ds, u"GUID"_s, cp, u"GUIDKorPo"_s);
    // Zero means no change, since these fields hold differences.
    for (const QString &name : {u"ilosc"_s, u"wartnet"_s, u"wartnetwal"_s, u"wartvat"_s, u"wartbrt"_s})
        if (TField *f = cp->FindField(name))
            f->SetAsFloat(0);
    // A correction moves goods against the original direction, so source and target warehouse
    // change places, overriding the straight copies made by the loop above.
    korektaCopy(ds, u"domagazynu"_s, cp, u"zmagazynu"_s);
    korektaCopy(ds, u"zmagazynu"_s, cp, u"domagazynu"_s);
    for (const QString &name : {u"kurs"_s, u"typsymbolow"_s, u"Jednostka"_s, u"Rodzaj_Przeliczenia"_s,
                                u"koszt_nabycia"_s, u"wartclo"_s, u"stawkacla"_s, u"pkwiu"_s, u"uwagi"_s, u"uwagi2"_s,
                                u"TowrNazwa"_s, u"opakowanie_zwrotne"_s})
        korektaCopy(ds, name, cp, name);
    // The new position stays current after the post, and WriteBackCorrectionRow goes on editing
    // it.
    cp->Post();
}

bool TShellKorektaPo::RowChanged()
{
    // Both sides are rounded first, so a difference under the fourth decimal does not make a row
    // changed. NULL equals 0 here.
    for (const QString &name : korektaCompared())
        if (korektaR4(value(name)) != korektaR4(value(name + u"_Bylo"_s)))
            return true;
    return false;
}

void TShellKorektaPo::WriteBackCorrectionRow()
{
    TDataSet *ds = GetDataSet();
    TDataSet *cp = CorrPositions;
    if (Merging || !cp || !cp->Active() || !ds)
        return;
    const QString key = ds->FieldByName(u"GUID"_s)->AsString();
    if (!cp->Locate(u"GUIDKorPo"_s, Variant(key))) {
        // With no position for this row, the kind of the position CorrPositions stands on decides.
        // For delivery differences a position is added with the row's full amounts, not
        // differences; for other kinds nothing is written.
        TField *k = cp->FindField(u"rodzaj"_s);
        if (!cp->IsEmpty() && k && isDeliveryDifferenceKind(k->AsInteger())) {
            AddCorrectionPosition();
            korektaEdit(cp);
            for (const QString &name : {u"Ilosc"_s, u"wartnet"_s, u"wartvat"_s, u"wartnetwal"_s, u"wartbrt"_s,
                                        u"Cenabrt"_s})
                korektaCopy(ds, name, cp, name);
            cp->FieldByName(u"GUIDKorPo"_s)->SetAsString(key);
            cp->Post();
        }
        return;
    }
    korektaEdit(cp);
    // Current 5 and "was" 8 give -3. Rounding removes the noise of the subtraction, so the later
    // test for exactly 0 works.
    const double quantity = korektaR4(value(u"ilosc"_s) - value(u"ilosc_Bylo"_s));
    cp->FieldByName(u"ilosc"_s)->SetAsFloat(quantity);
    for (const QString &name : {u"cenanet"_s, u"rabat"_s, u"idnvat"_s, u"cenabrt"_s})
        korektaCopy(ds, name, cp, name);
    const auto put = [&](const QString &name, double v) {
        if (TField *f = cp->FindField(name))
            f->SetAsFloat(korektaR4(v));
    };
    // A row put back to its "was" values gets exact zeros, which also clears differences stored by
    // an earlier post.
    if (!RowChanged()) {
        for (const QString &name : {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s, u"wartnetwal"_s})
            put(name, 0.0);
    } else {
        for (const QString &name : {u"wartnet"_s, u"wartvat"_s, u"wartbrt"_s})
            put(name, value(name) - value(name + u"_Bylo"_s));
        const int mode = ds->FindField(u"rodzaj_przeliczenia"_s) ? ds->FieldByName(u"rodzaj_przeliczenia"_s)->AsInteger() : 0;
        // In the other modes with a changed quantity, wartnetwal in the position is left as it
        // was.
        if (quantity == 0.0 || mode == 1 || mode == 2 || mode == 6)
            put(u"wartnetwal"_s, value(u"wartnetwal"_s) - value(u"wartnetwal_Bylo"_s));
    }
    // Copied even for an unchanged row, so an edit of the notes alone still reaches the position.
    for (const QString &name : {u"pkwiu"_s, u"TowrSymb"_s, u"TowrNazwa"_s, u"uwagi"_s, u"uwagi2"_s})
        korektaCopy(ds, name, cp, name);
    cp->Post();
}

void TShellKorektaPo::InitNewCorrectionRow()
{
    QString guid = NewGUIDText(false);
    // Overwrites the first character, so the length stays that of a normal GUID. An empty text is
    // left alone, as it has no first character to replace.
    if (!guid.isEmpty())
        guid[0] = u'-';
    GetDataSet()->FieldByName(u"GUID"_s)->SetAsString(guid);
}
