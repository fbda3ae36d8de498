/*
 * Turns keyword texts, symbols joined by ";", into lists with ticks and back, and maintains the
 * keyword dictionaries stored in slowniki_pierwotne. TKeyWordList merges a dictionary's values
 * with the keywords of one text. TKeyWordsDictionary loads the rows of one GUID, collects
 * additions and removals in memory and writes them in a single transaction in Apply; Load throws
 * pending changes away. Both keep their rows sorted by symbol and find a symbol by exact
 * comparison.
 */
#include "dictionaries/keywords/KeyWords.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// QString compares by character code, so upper case comes first: "Z" stands before "a".
bool bySymbol(const TKeyWord &a, const TKeyWord &b) { return a.Value < b.Value; }

int indexOf(const QList<TKeyWord> &rows, const QString &symbol)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].Value == symbol)
            return i;
    return -1;
}

// The binary search needs rows already sorted by bySymbol. Duplicates are not detected here; both
// callers look the symbol up first.
void insertSorted(QList<TKeyWord> &rows, const TKeyWord &row)
{
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row, bySymbol), row);
}

}   // namespace

// "abc=Opis" gives "abc" and "Opis", and "a=b=c" splits at the first sign into "a" and "b=c".
// Without "=", or with it in first place, the whole text serves as both. "abc=" gives an empty
// description, which AddKeyWord replaces by the symbol.
void SplitKeyWord(const QString &Text, QString &Symbol, QString &Description)
{
    const int eq = Text.indexOf(u'=');
    if (eq > 0) {
        Symbol = Text.left(eq);
        Description = Text.mid(eq + 1).left(255);
    } else {
        Symbol = Text;
        Description = Text;
    }
}

// The dictionary's values go in first, so a keyword found among them is only ticked and keeps its
// description. A keyword unknown to the dictionary joins the list as its own description.
void TKeyWordList::Fill(const QList<TKeyWord> &Values, const QString &KeyWords)
{
    m_rows.clear();
    for (const TKeyWord &v : Values)
        SetRow(v.Value, v.DisplayValue, false);
    for (const QString &part : KeyWords.split(u';', Qt::SkipEmptyParts))
        SetRow(part, part, true);
}

// For a symbol already in the list only the tick changes; the description passed in is ignored.
void TKeyWordList::SetRow(const QString &Symbol, const QString &Description, bool Checked)
{
    const int i = indexOf(m_rows, Symbol);
    if (i >= 0) {
        m_rows[i].Checked = Checked;
        return;
    }
    insertSorted(m_rows, {Symbol, Description, Checked});
}

void TKeyWordList::SetAll(bool Checked)
{
    for (TKeyWord &row : m_rows)
        row.Checked = Checked;
}

void TKeyWordList::Toggle(int Index)
{
    if (Index >= 0 && Index < m_rows.size())
        m_rows[Index].Checked = !m_rows[Index].Checked;
}

// The result is in symbol order, so a text "b;a" comes back as "a;b".
QString TKeyWordList::KeyWordsText() const
{
    QStringList symbols;
    for (const TKeyWord &row : m_rows)
        if (row.Checked)
            symbols << row.Value;
    return symbols.join(u';');
}

// A description that merely repeats the symbol, whatever the case, is left out: "abc" with "ABC"
// shows "abc", with "Opis" it shows "abc - Opis".
QString TKeyWordList::RowText(const TKeyWord &Row)
{
    if (Row.DisplayValue.isEmpty() || Row.DisplayValue.compare(Row.Value, Qt::CaseInsensitive) == 0)
        return Row.Value;
    return Row.Value + u" - "_s + Row.DisplayValue;
}

bool TKeyWordsDictionary::Load()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
    auto ds = work->OpenQueryOwned(u"SELECT k.* FROM slowniki_pierwotne k WHERE k.Slownik_GUID = :g"_s, &p);
    m_values.clear();
    m_added.clear();
    m_removed.clear();
    for (ds->First(); !ds->Eof(); ds->Next())
        m_values << TKeyWord{ds->FieldByName(u"Value"_s)->AsString(), ds->FieldByName(u"DisplayValue"_s)->AsString()};
    // Sorted here and not in the query, because the database may order text differently and
    // insertSorted relies on the order of bySymbol.
    std::sort(m_values.begin(), m_values.end(), bySymbol);
    return true;
}

// Title comes back as the stored name if the dictionary is defined. Otherwise a definition is
// inserted, with a title chosen from the GUID or, if neither word occurs in it, the title the
// caller passed in.
void TKeyWordsDictionary::Define(QString &Title)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
    if (auto ds = work->OpenQueryOwned(u"SELECT Nazwa FROM slowniki_pierwotne_def WHERE GUID = :g"_s, &p);
        ds && !ds->IsEmpty()) {
        Title = ds->FieldByName(u"Nazwa"_s)->AsString();
        return;
    }
    QString category = u"SŁOWA KLUCZOWE"_s;
    const QString upper = m_guid.toUpper();
    // Tested first, so a GUID containing both words is treated as one for goods.
    if (upper.contains(u"TOWAR"_s)) {
        Title = u"Słowa kluczowe kart towarowych"_s;
        category = u"TOWARY"_s;
    } else if (upper.contains(u"KONTRAH"_s)) {
        Title = u"Słowa kluczowe kontrahenta"_s;
        category = u"KONTRAHENT"_s;
    }
    // p still holds the GUID from the query above. The three question marks take GUID, title and
    // category in the order they were created, so that order must stay.
    p.CreateParam(ftString, u"n"_s).SetValue(Title);
    p.CreateParam(ftString, u"c"_s).SetValue(category);
    work->ExecuteWithParams(u"INSERT IGNORE INTO slowniki_pierwotne_def SET GUID = ?, Nazwa = ?, Kategorie = ?"_s, &p);
}

bool TKeyWordsDictionary::AddKeyWord(const QString &Text)
{
    QString symbol, description;
    SplitKeyWord(Text.trimmed(), symbol, description);
    if (symbol.isEmpty() || indexOf(m_values, symbol) >= 0)
        return false;
    // A keyword always gets a description: "abc=" is stored with "abc" in both columns.
    const TKeyWord row{symbol, description.isEmpty() ? symbol : description};
    insertSorted(m_values, row);
    m_added << row;
    m_removed.removeAll(symbol);
    return true;
}

// Changes the lists in memory only and returns false for a symbol that is not among the values.
bool TKeyWordsDictionary::Remove(const QString &Symbol)
{
    const int i = indexOf(m_values, Symbol);
    if (i < 0)
        return false;
    m_values.removeAt(i);
    const int added = indexOf(m_added, Symbol);
    if (added >= 0)
        m_added.removeAt(added);
    else
        m_removed << Symbol;
    return true;
}

bool TKeyWordsDictionary::Apply()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    work->StartTransaction();
    try {
        for (const QString &symbol : std::as_const(m_removed)) {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
            p.CreateParam(ftString, u"v"_s).SetValue(symbol);
            work->ExecuteWithParams(u"DELETE FROM slowniki_pierwotne WHERE Slownik_GUID = ? AND Value = ?"_s, &p);
        }
        for (const TKeyWord &row : std::as_const(m_added)) {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(m_guid);
            p.CreateParam(ftString, u"v"_s).SetValue(row.Value);
            p.CreateParam(ftString, u"d"_s).SetValue(row.DisplayValue);
            work->ExecuteWithParams(
                u"INSERT IGNORE INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES (?, ?, ?)"_s, &p);
        }
        work->EndTransaction(true);
    } catch (...) {
        // The exception goes on to the caller, and the pending lists are still filled at that
        // point, so Apply can be called again.
        work->EndTransaction(false);
        throw;
    }
    m_added.clear();
    m_removed.clear();
    return true;
}

// Returns a reference to the static itself, so a caller can point the import at another file. The
// default path is worked out on the first call.
QString &TKeyWordsDictionary::LegacyIniFile()
{
    static QString file = QDir(ProgramFolder()).filePath(u"Ulvo_DICT.INI"_s);
    return file;
}

void TKeyWordsDictionary::ImportLegacySection(const QString &Section)
{
    // The test for an empty section matters beyond the reading: QSettings::remove with an empty
    // key would delete every key of the file.
    if (Section.isEmpty() || !QFile::exists(LegacyIniFile()))
        return;
    QSettings ini(LegacyIniFile(), QSettings::IniFormat);
    ini.beginGroup(Section);
    // Entries are read under keys numbered from 0, so a section with three keys is read as "0",
    // "1" and "2". A missing one yields an empty text, which AddKeyWord refuses.
    const int count = int(ini.childKeys().size());
    for (int i = 0; i < count; ++i)
        AddKeyWord(ini.value(QString::number(i)).toString());
    // The group must be closed before the removal below, since remove takes its key relative to
    // the open group.
    ini.endGroup();
    Apply();
    ini.remove(Section);
    ini.sync();
}
