/*
 * Turns counters and number masks into document numbers, stores them in fields and rows, and
 * renumbers a document's positions. Without Lock a counter is only peeked at and the text is built
 * here. With Lock, the draw methods build a template and let the server pick the number and write
 * it into the opng row. Between BeginNumbers and EndNumbers such draws are queued in m_gathered
 * and go to the server in one call; CancelNumbers drops them. The field filling methods build
 * their text here in either case and post the dataset themselves.
 */
#include "trade/documents/NumDokSupport.h"

#include "trade/documents/OperKinds.h"

#include "connection/ConnectSupport.h"
#include "connection/ConnectSupportPersist.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDate>
#include <QScopeGuard>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The month of a run that did not set one is the month it started in.
const QDate g_programStart = QDate::currentDate();

// A missing connection ends as an exception here, so no caller goes on with a number that was
// never read.
IConnectSupport &numberingWork()
{
    IConnectSupport *w = ConnectSupport();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    return *w;
}

void addInt(TParams &p, const QString &name, int value) { p.CreateParam(ftInteger, name).SetValue(value); }
void addText(TParams &p, const QString &name, const QString &value) { p.CreateParam(ftString, name).SetValue(value); }

// Compares the group of the kind, not the kind itself, so one entry covers all kinds that
// GrupaOfRodzaj puts there.
bool groupIn(int rodzaj, std::initializer_list<int> groups)
{
    const int g = GrupaOfRodzaj(rodzaj);
    for (int x : groups)
        if (g == x)
            return true;
    return false;
}

bool readSettingBool(const QString &section, const QString &key, bool def)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(key, def, section) : def;
}

// The width is a minimum: 7 in width 3 gives 007, while 1234 stays 1234. The sign comes on top of
// the width, so -7 gives -007.
QString zeroPadded(qint64 value, int width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits = QString(width - digits.size(), u'0') + digits;
    return value < 0 ? u"-"_s + digits : digits;
}

// The field holds a number already (a text other than blanks).
bool holdsText(const TField *field) { return !field->IsNull() && !field->AsString().trimmed().isEmpty(); }

void numberFieldIntoEdit(TDataSet *ds)
{
    // A dataset already in edit or insert keeps its state, and with it the pending values of the
    // row.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

}   // namespace


std::array<int, 18> &TNumDokSupport::PositionSortModes()
{
    // One array for the whole program, indexed by group and handed out by reference so that it can
    // be filled from outside. It starts with zeros, and zero makes RenumberPositions leave the
    // group alone.
    static std::array<int, 18> modes{};
    return modes;
}

// Zero in m_month or m_year means not set. An unset month stays at the month of the program's
// start, while an unset year is read from the clock at each call.
uint16_t TNumDokSupport::GetMonth() const { return m_month ? m_month : uint16_t(g_programStart.month()); }
uint16_t TNumDokSupport::GetYear() const { return m_year ? m_year : uint16_t(QDate::currentDate().year()); }

// Without Lock the next number is only looked up, so two callers may see the same one. With Lock
// it is drawn, for contract kinds only.
int TNumDokSupport::DrawCounter(const QString &Table, int Rodzaj, int Magazyn, bool Lock)
{
    if (Table != u"numdok"_s && Table != u"numwewn"_s)
        throw EDatabaseError(u"Nieznana tabela liczników numeracji: %1"_s.arg(Table));
    // A document's number is given only to the document being saved
    // (DrawDocumentNumber, DrawInternalNumber): the server writes it into the
    // document itself. The contract kinds (the counterparties' contract
    // numbers) draw their counter.
    if (Lock && GrupaOfRodzaj(Rodzaj) != kgUM)
        throw EDatabaseError(NumberOnlyOnSaveMessage);
    TParams p;
    Variant value;
    addText(p, u"t"_s, Table);
    addInt(p, u"r"_s, Rodzaj);
    addInt(p, u"m"_s, Magazyn);
    if (Lock) {
        numberingWork().GetFieldValue(u"SELECT numdok_contract_draw(:t, :r, :m) AS Nr"_s, u"Nr"_s, value, &p);
        // A draw without a value must fail, since an invented number could repeat one in use. The
        // peek below may fall back to 1, as it reserves nothing.
        if (!value.HasValue())
            throw EDatabaseError(u"Serwer nie wydał numeru dokumentu"_s);
        return value.ToInt();
    }
    numberingWork().GetFieldValue(u"SELECT numdok_peek(:t, :r, :m) AS Nr"_s, u"Nr"_s, value, &p);
    return value.HasValue() ? value.ToInt() : 1;
}

// Finds which counter a document uses before asking for its number. Kinds can share a counter
// through NumberingKindOf, and warehouses through their group or the shared switch of the kind.
int TNumDokSupport::NextNumber(int Rodzaj, int Magazyn, bool Lock, bool Internal)
{
    const int k = NumberingKindOf(Rodzaj);
    int series = Magazyn;
    // For these numbering kinds the warehouse number is used as given, with no look at its group.
    if (k != 20 && k != 21 && k != 22) {
        // Warehouses of one group share a series; a warehouse without a group keeps its own.
        TParams p;
        addInt(p, u"m"_s, Magazyn);
        int grupa = 0;
        if (numberingWork().GetInteger(u"SELECT grupa FROM Magazyny WHERE IdnMagazynu = :m"_s, u"grupa"_s, grupa, &p) &&
            grupa > 0)
            series = grupa;
    }
    // The column name comes from these two literals only, as a name cannot be bound like a value.
    const QString column = Internal ? u"wspolna_wewn"_s : u"wspolna"_s;
    TParams p;
    addInt(p, u"k"_s, k);
    int shared = 0;
    numberingWork().GetInteger(u"SELECT %1 FROM operdoc WHERE rodzaj = :k"_s.arg(column), column, shared, &p);
    // The shared switch outranks the group: warehouse 7 in group 3 uses series 3, but series 1
    // when the kind is shared.
    return DrawCounter(Internal ? u"numwewn"_s : u"numdok"_s, k, shared != 0 ? 1 : series, Lock);
}

int TNumDokSupport::NumberingKindOf(int Rodzaj)
{
    // An unknown kind, or one without a positive numbering kind, numbers under its own value.
    const TOperKind *kind = OperKindOf(Rodzaj);
    return kind && kind->rodzaj_op_numeracji > 0 ? kind->rodzaj_op_numeracji : Rodzaj;
}

QString TNumDokSupport::ExpandMask(const QString &Mask, int Counter, int Year, int Month,
                                   const TNumberMaskValues &Values)
{
    return expand(Mask, Counter, Year, Month, Values, false);
}

QString TNumDokSupport::ExpandMaskTemplate(const QString &Mask, int Year, int Month, const TNumberMaskValues &Values)
{
    // The 0 is never printed, because a template leaves the counter's runs in place.
    return expand(Mask, 0, Year, Month, Values, true);
}

// A symbol is a percent sign with a run of one letter, and the length of the run is the width. For
// counter 7 in 2025 the mask %NNN/%YY gives 007/25, and as a template %NNN/25.
QString TNumDokSupport::expand(const QString &Mask, int Counter, int Year, int Month, const TNumberMaskValues &Values,
                               bool Template)
{
    // A template keeps the counter's runs for the server and doubles every
    // other percent sign, so only the runs are the counter's there.
    auto text = [Template](const QString &t) { return Template ? QString(t).replace(u'%', u"%%"_s) : t; };
    // One pass from the left: an inserted text is not looked at again, so a
    // symbol holding a percent sign prints as it is and the expansion ends.
    QString out;
    out.reserve(Mask.size() + 16);
    qsizetype i = 0;
    while (i < Mask.size()) {
        const QChar c = Mask[i];
        // A percent sign at the end or before another character is plain text. It is copied as it
        // is, or doubled in a template: 5% becomes 5%%.
        const qsizetype letter = (c == u'%' && i + 1 < Mask.size()) ? NumberMaskLetters.indexOf(Mask[i + 1]) : -1;
        if (letter < 0) {
            out += text(QString(c));
            ++i;
            continue;
        }
        const QChar l = Mask[i + 1];
        qsizetype end = i + 1;
        // The run stops at the first different letter, so in %YYMM only YY belongs to the symbol
        // and MM is printed as text.
        while (end < Mask.size() && Mask[end] == l)
            ++end;
        const int width = int(end - i - 1);
        switch (l.unicode()) {
        case 'N': out += Template ? u"%"_s + QString(width, u'N') : zeroPadded(Counter, width); break;
        // Prints zeros for the whole width, whatever the values.
        case 'D': out += QString(width, u'0'); break;
        case 'M': out += zeroPadded(Values.Magazyn, width); break;
        // Keeps the last digits: 2025 gives 25 for width 2, and the whole year for width 4 or
        // more.
        case 'Y': out += QString::number(Year).right(width); break;
        // Text symbols are inserted whole, however long the run is; the width counts only for the
        // numeric ones.
        case 'A': out += text(Values.A); break;
        case 'W': out += zeroPadded(Month, width); break;
        case 'O': out += text(Values.O); break;
        case 'V': out += text(Values.V); break;
        // Zero prints nothing here, unlike the warehouse above, which prints its zeros.
        case 'G': out += Values.G ? zeroPadded(Values.G, width) : QString(); break;
        case 'F': out += text(Values.F); break;
        case 'U': out += text(Values.U); break;
        default: break;
        }
        i = end;
    }
    return out;
}

void TNumDokSupport::PreviewNumber(int &Counter, int Rodzaj, int Magazyn, int, int Year, bool Lock, bool Internal,
                                   QString &Text)
{
    const TOperKind *kind = OperKindOf(Rodzaj);
    // A negative Counter asks for a number and receives it; zero or more is only formatted.
    if (Counter < 0)
        Counter = NextNumber(Rodzaj, Magazyn, Lock, Internal);
    TNumberMaskValues v;
    v.Magazyn = Magazyn;
    // Sample texts stand in for the symbols a preview has no document for.
    v.A = u"aaa"_s;
    v.O = u"aaa"_s;
    const QString mask = kind ? (Internal ? kind->mask_wewn : kind->mask) : QString();
    Text = ExpandMask(mask, Counter, Year, QDate::currentDate().month(), v);
}

void TNumDokSupport::FormatNumber(int &Counter, int Rodzaj, int Magazyn, int Ignored, int Year, int Month,
                                  const QString &A, const QString &O, const QString &V, bool Lock, bool Internal,
                                  QString &Text)
{
    FormatNumberFull(Counter, Rodzaj, Magazyn, Ignored, Year, Month, A, O, V, 0, QString(), Lock, Internal, QString(),
                     Text);
}

// Counter works both ways: a negative one is replaced by the number found, so the caller learns
// it. An unknown kind has no mask and gives an empty Text.
void TNumDokSupport::FormatNumberFull(int &Counter, int Rodzaj, int Magazyn, int, int Year, int Month,
                                      const QString &A, const QString &O, const QString &V, int G, const QString &F,
                                      bool Lock, bool Internal, const QString &U, QString &Text)
{
    const TOperKind *kind = OperKindOf(Rodzaj);
    if (Counter < 0)
        Counter = NextNumber(Rodzaj, Magazyn, Lock, Internal);
    // Filled by position, so the order has to match the fields of TNumberMaskValues. Most are
    // strings, and swapping two of them would still compile.
    TNumberMaskValues v{Magazyn, A, O, V, G, F, U};
    const QString mask = kind ? (Internal ? kind->mask_wewn : kind->mask) : QString();
    Text = ExpandMask(mask, Counter, Year, Month, v);
}

int TNumDokSupport::WriteNumberIfEmpty(const QString &Table, const QString &KeyField, const QString &NumberField,
                                       const QString &KeyValue, const QString &Number)
{
    // The markers in the statement are positional, so the number has to be added before the key.
    TParams p;
    addText(p, u"n"_s, Number);
    addText(p, u"k"_s, KeyValue);
    // The test for an empty number is part of the UPDATE itself, so a number that reached the row
    // in the meantime is not overwritten. Table and column names cannot be bound and go through
    // CheckSqlIdentifier.
    const QString sql = u"UPDATE %1 SET %2 = ? WHERE %3 = ? AND (%2 = '' OR %2 IS NULL)"_s.arg(
        CheckSqlIdentifier(Table), CheckSqlIdentifier(NumberField), CheckSqlIdentifier(KeyField));
    return numberingWork().ExecuteWithParams(sql, &p);
}

// Answers -1 when there is nothing to number: an unknown kind, an excluded group, no mask, no
// usable field, a number already present or warehouse 0.
int TNumDokSupport::DrawDocumentNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int,
                                       const QString &A, const QString &KeyField, int G, const QString &F, bool Lock,
                                       bool Assign, const QString &U, const QString &O)
{
    const TOperKind *kind = OperKindOf(Rodzaj);
    // Kind 104 is numbered here even if its group is one of the three excluded.
    if (!kind || (groupIn(Rodzaj, {kgZT, kgZP, kgBN}) && Rodzaj != 104))
        return -1;
    if (kind->mask.isEmpty() || !Field || !Field->DataSet() || holdsText(Field) || Magazyn == 0)
        return -1;
    // From here on G replaces the warehouse both in the mask and in the choice of counter. The
    // test for warehouse 0 has already run on the value passed in.
    if (Rodzaj == 3 && readSettingBool(u"E_Sprzedaz"_s, u"Gdy_korekta_to_maska_nrdok_M_domagazynu"_s, true))
        Magazyn = G;
    // The number is known only once the server draws it, so a template goes out in place of a
    // finished text.
    if (Lock) {
        const TNumberMaskValues v{Magazyn, A, O, QString(), G, F, U};
        return drawOnServer(Field, Table, KeyField, u"numdok"_s, Rodzaj, Magazyn,
                            ExpandMaskTemplate(kind->mask, GetYear(), GetMonth(), v), Assign);
    }
    int counter = -1;
    QString text;
    FormatNumberFull(counter, Rodzaj, Magazyn, 0, GetYear(), GetMonth(), A, O, QString(), G, F, Lock, false, U, text);
    TDataSet *ds = Field->DataSet();
    const QString key = ds->FieldByName(KeyField)->AsString();
    // Assign governs only the field in memory; the row is written below either way, provided it
    // holds no number yet.
    if (Assign) {
        numberFieldIntoEdit(ds);
        Field->SetAsString(text);
    }
    WriteNumberIfEmpty(Table, KeyField, Field->FieldName(), key, text);
    return counter;
}

int TNumDokSupport::DrawInternalNumber(TField *Field, const QString &Table, int Rodzaj, int Magazyn, int,
                                       const QString &A, const QString &O, const QString &V, const QString &KeyField,
                                       bool Lock, bool Assign)
{
    // The groups differ from those of the document number: kgZT and kgZP are accepted here, and so
    // are kgMG and kgUM.
    const TOperKind *kind = OperKindOf(Rodzaj);
    if (!kind || !groupIn(Rodzaj, {kgST, kgZT, kgMG, kgZP, kgUM}))
        return -1;
    if (!Field || !Field->DataSet() || holdsText(Field))
        return -1;
    if (Lock) {
        TNumberMaskValues v;
        v.Magazyn = Magazyn;
        v.A = A;
        v.O = O;
        v.V = V;
        // Counts in numwewn, so internal numbers run independently of the document numbers in
        // numdok.
        return drawOnServer(Field, Table, KeyField, u"numwewn"_s, Rodzaj, Magazyn,
                            ExpandMaskTemplate(kind->mask_wewn, GetYear(), GetMonth(), v), Assign);
    }
    int counter = -1;
    QString text;
    FormatNumber(counter, Rodzaj, Magazyn, 0, GetYear(), GetMonth(), A, O, V, Lock, true, text);
    TDataSet *ds = Field->DataSet();
    const QString key = ds->FieldByName(KeyField)->AsString();
    if (Assign) {
        numberFieldIntoEdit(ds);
        Field->SetAsString(text);
    }
    WriteNumberIfEmpty(Table, KeyField, Field->FieldName(), key, text);
    return counter;
}

int TNumDokSupport::drawOnServer(TField *Field, const QString &Table, const QString &KeyField,
                                 const QString &Counters, int Rodzaj, int Magazyn, const QString &Template,
                                 bool Assign)
{
    // The server gives the number to the document row this save holds and
    // writes it there (opng_number_draw); the field is given its text.
    if (Table.compare(u"opng"_s, Qt::CaseInsensitive) != 0 || KeyField.compare(u"GUID"_s, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(NumberOnlyOnSaveMessage);
    TDataSet *ds = Field->DataSet();
    // While gathering, the 0 returned is no number: the field gets its text only in EndNumbers.
    if (m_gathering) {
        // The server call has room for three numbers of one row, and EndNumbers reads the row's
        // key from the first entry alone, so a fourth draw or another dataset is refused.
        if (m_gathered.size() >= 3 || (!m_gathered.empty() && m_gathered.front().Field->DataSet() != ds))
            throw EDatabaseError(u"Serwer nie wydał numeru dokumentu"_s);
        // The entry keeps the bare field pointer, so the field and its dataset have to live until
        // EndNumbers or CancelNumbers.
        m_gathered.push_back({Field, Counters, NumberingKindOf(Rodzaj), Magazyn, Template, Assign});
        return 0;
    }
    TParams p;
    addText(p, u"g"_s, ds->FieldByName(KeyField)->AsString());
    addText(p, u"f"_s, Field->FieldName());
    addText(p, u"t"_s, Counters);
    addInt(p, u"r"_s, NumberingKindOf(Rodzaj));
    addInt(p, u"m"_s, Magazyn);
    addText(p, u"n"_s, Template);
    auto r = numberingWork().OpenQueryOwned(u"CALL opng_number_draw(:g, :f, :t, :r, :m, :n)"_s, &p);
    if (!r || r->Eof())
        throw EDatabaseError(u"Serwer nie wydał numeru dokumentu"_s);
    const int counter = r->FieldByName(u"Nr"_s)->AsInteger();
    const QString text = r->FieldByName(u"Numer"_s)->AsString();
    // Without Assign the field keeps its old value, although the server has been asked to number
    // the row.
    if (Assign) {
        numberFieldIntoEdit(ds);
        Field->SetAsString(text);
    }
    return counter;
}

void TNumDokSupport::BeginNumbers()
{
    // Entries left from a round that was never ended are dropped, so they cannot mix with the new
    // row.
    m_gathering = true;
    m_gathered.clear();
}

void TNumDokSupport::CancelNumbers()
{
    // Nothing was sent to the server while gathering, so forgetting the entries is enough.
    m_gathering = false;
    m_gathered.clear();
}

// Has to follow the draws of one save. With nothing gathered the server is not called at all, and
// Commit then has no effect.
void TNumDokSupport::EndNumbers(bool Commit)
{
    m_gathering = false;
    // The list is emptied before the call that may throw, so a failed save leaves no entries for
    // the next one.
    const std::vector<TGathered> gathered = std::exchange(m_gathered, {});
    if (gathered.empty())
        return;
    // The key field of the row: drawOnServer takes opng's GUID only.
    TDataSet *ds = gathered.front().Field->DataSet();
    TParams p;
    addText(p, u"g"_s, ds->FieldByName(u"GUID"_s)->AsString());
    addInt(p, u"c"_s, Commit ? 1 : 0);
    QStringList markers;
    // The procedure takes three slots every time. With two gathered numbers the third gets empty
    // texts and zeros.
    for (size_t i = 0; i < 3; ++i) {
        const bool used = i < gathered.size();
        const QString n = QString::number(i + 1);
        addText(p, u"f"_s + n, used ? gathered[i].Field->FieldName() : QString());
        addText(p, u"t"_s + n, used ? gathered[i].Counters : QString());
        addInt(p, u"r"_s + n, used ? gathered[i].Kind : 0);
        addInt(p, u"m"_s + n, used ? gathered[i].Magazyn : 0);
        addText(p, u"n"_s + n, used ? gathered[i].Template : QString());
        markers << u":f%1, :t%1, :r%1, :m%1, :n%1"_s.arg(n);
    }
    auto r = numberingWork().OpenQueryOwned(u"CALL opng_numbers_draw(:g, :c, %1)"_s.arg(markers.join(u", ")), &p);
    if (!r || r->Eof())
        throw EDatabaseError(u"Serwer nie wydał numeru dokumentu"_s);
    for (size_t i = 0; i < gathered.size(); ++i) {
        // Answers come back by slot, Numer1 for the first number gathered. An empty text for a
        // used slot fails the whole call.
        const QString text = r->FieldByName(u"Numer%1"_s.arg(i + 1))->AsString();
        if (text.isEmpty())
            throw EDatabaseError(u"Serwer nie wydał numeru dokumentu"_s);
        if (gathered[i].Assign) {
            numberFieldIntoEdit(ds);
            gathered[i].Field->SetAsString(text);
        }
    }
}

// Common body of the two filling methods. Unlike the draw methods it works on the dataset alone
// and issues no UPDATE of its own.
int TNumDokSupport::fill(TField *Field, int Rodzaj, int Magazyn, const QString &A, const QString &O, const QString &V,
                         bool Lock, int Preset, bool Internal)
{
    const TOperKind *kind = OperKindOf(Rodzaj);
    if (!kind)
        return -1;
    // kgMG gets an internal number only; the other groups are the same in both lists.
    if (!(Internal ? groupIn(Rodzaj, {kgST, kgZT, kgMG, kgSI, kgZP}) : groupIn(Rodzaj, {kgST, kgZT, kgSI, kgZP})))
        return -1;
    // The one refusal the user is told about; the others just answer -1. It comes before the look
    // at the field, so the warning appears even when a number is already there.
    if ((Internal ? kind->mask_wewn : kind->mask).isEmpty()) {
        ScreenWarning(NoNumberMaskMessage);
        return -1;
    }
    if (!Field || !Field->DataSet() || holdsText(Field))
        return -1;
    // A positive Preset is formatted as it stands and no counter is read. Without one, Lock leads
    // to DrawCounter, which throws unless the numbering kind belongs to kgUM.
    int counter = Preset > 0 ? Preset : -1;
    QString text;
    FormatNumber(counter, Rodzaj, Magazyn, 0, GetYear(), GetMonth(), A, O, V, Lock, Internal, text);
    TDataSet *ds = Field->DataSet();
    numberFieldIntoEdit(ds);
    Field->SetAsString(text);
    // Posts the whole row, including changes that were pending in it before the number was set.
    ds->Post();
    return counter;
}

int TNumDokSupport::FillNumberField(TField *Field, int Rodzaj, int Magazyn, int, const QString &A, const QString &O,
                                    const QString &V, bool Lock, int Preset)
{
    return fill(Field, Rodzaj, Magazyn, A, O, V, Lock, Preset, false);
}

int TNumDokSupport::FillInternalNumberField(TField *Field, int Rodzaj, int Magazyn, int, const QString &A,
                                            const QString &O, const QString &V, bool Lock, int Preset)
{
    return fill(Field, Rodzaj, Magazyn, A, O, V, Lock, Preset, true);
}

// Writes consecutive numbers from 1 into LP for the positions of one document, sorted by the mode
// set for its group. Kinds 5 and 12 keep their numbering.
void TNumDokSupport::RenumberPositions(const QString &Table, const QString &LinkField, const QString &LinkValue,
                                       int Rodzaj)
{
    if (Rodzaj == 5 || Rodzaj == 12)
        return;
    const int grupa = GrupaOfRodzaj(Rodzaj);
    // GrupaOfRodzaj may answer a group outside the array, which then counts as having no sort
    // mode.
    if (grupa < 0 || grupa >= int(PositionSortModes().size()))
        return;
    const int mode = PositionSortModes()[size_t(grupa)];
    if (mode != 1 && mode != 2)
        return;
    // Positions equal by the sort mode (the same goods twice) keep their
    // order: without the last keys the server may return them either way.
    const QString order = mode == 1 ? u"P.usluga, T.Treenode, P.towrsymb, P.lp, P.idn"_s
                                    : u"P.usluga, P.towrsymb, P.lp, P.idn"_s;
    // One statement numbers them all, in the server's order; a position
    // whose number stays is not written (its triggers do not run for it).
    const QString table = CheckSqlIdentifier(Table);
    TParams p;
    addText(p, u"link"_s, LinkValue);
    // The null-safe <=> also catches positions without a number; a plain = would give NULL and
    // skip them. Positions numbered 1, 3 and NULL, in that order, become 1, 2 and 3, and only the
    // last two are written. The join leaves out positions whose goods are not in TowrNg.
    numberingWork().ExecuteWithParams(
        u"UPDATE %1 P JOIN (SELECT P.idn, ROW_NUMBER() OVER (ORDER BY %3) AS nr FROM %1 P JOIN TowrNg T "
        u"ON P.idntowr = T.GUID WHERE P.%2 = ?) R ON R.idn = P.idn SET P.LP = R.nr WHERE NOT (P.LP <=> R.nr)"_s.arg(
            table, CheckSqlIdentifier(LinkField), order),
        &p);
}
