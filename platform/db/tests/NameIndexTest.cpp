// The look-up of fields and field definitions by name through the names'
// index: every name gives the answer of the walk over the list comparing
// each name without regard to case, as the list changes.
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/FieldDefs.h"
#include "db/NameIndex.h"

#include <gtest/gtest.h>

#include <QChar>
#include <random>

using namespace Qt::StringLiterals;

namespace {

QString ofCodePoint(char32_t c) { return QString::fromUcs4(&c, 1); }

// Every code point, alone and inside a name, in each of its cases: the
// strings the comparison finds equal have the same hash (else a look-up
// would miss a field the walk finds).
TEST(NameIndex, StringsTheComparisonFindsEqualHashAlike)
{
    int pairs = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t forms[] = {c, QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c),
                                  QChar::toCaseFolded(c)};
        for (const char32_t a : forms)
            for (const char32_t b : forms) {
                if (a == b)
                    continue;
                const QString x = u"Pole_"_s + ofCodePoint(a) + u"x"_s, y = u"pOLE_"_s + ofCodePoint(b) + u"X"_s;
                if (x.compare(y, Qt::CaseInsensitive) != 0)
                    continue;
                ++pairs;
                ASSERT_EQ(TNameIndex::FoldedHash(x), TNameIndex::FoldedHash(y)) << "U+" << std::hex << uint32_t(c);
                ASSERT_EQ(TNameIndex::FoldedHash(ofCodePoint(a)), TNameIndex::FoldedHash(ofCodePoint(b)))
                    << "U+" << std::hex << uint32_t(c);
            }
    }
    EXPECT_GT(pairs, 2000);   // the cases of letters of many scripts were compared
}

// Names that differ only in case, Polish letters, letters whose folding
// is another letter's (the Kelvin sign and K, the long s and s, final
// sigma), letters outside the basic plane, a lone surrogate, names given
// twice, empty ones.
const QStringList Names = {
    u"GUID"_s,     u"guid"_s,     u"Nazwa"_s,    u"NAZWA"_s,      u"Ilość"_s,      u"ILOŚĆ"_s,
    u"żółć"_s,     u"ŻÓŁĆ"_s,     u"\u212Aod"_s, u"Kod"_s,        u"\u017Fuma"_s,  u"SUMA"_s,
    u"ΣΟΦΊΑ"_s,    u"σοφία"_s,    u"λόγος"_s,    u"ΛΌΓΟΣ"_s,      u"stra\u00DFe"_s, u"STRASSE"_s,
    ofCodePoint(0x10400) + u"a"_s, ofCodePoint(0x10428) + u"A"_s,   QString(QChar(0xD800)) + u"z"_s,
    u"rodzaj"_s,   u"rodzaj"_s,   QString(),      u"kontrGUID"_s,  u"KontrGuid"_s,  u"İdn"_s,
    u"idn"_s,      u"ıdn"_s,      u"IDN"_s};

// The names looked up: each name and its cases, with a letter changed,
// shortened, lengthened, and a few that are nowhere.
QStringList queries()
{
    QStringList q;
    for (const QString &n : Names)
        q << n << n.toUpper() << n.toLower() << n.toCaseFolded() << n + u"_"_s << n.left(n.size() - 1)
          << (n.isEmpty() ? n : QString(n).replace(0, 1, u"Q"_s));
    q << u"brak"_s << u"suma"_s << u"kod"_s << u"sofia"_s;
    return q;
}

// The answer of the walk comparing each name.
template <class Names>
int walk(const Names &names, const QString &name)
{
    for (int i = 0; i < int(names.size()); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList fieldNames(const TDataSet &ds)
{
    QStringList n;
    ds.GetFieldNames(n);
    return n;
}

void expectFieldsAsTheWalk(const TDataSet &ds, const char *after)
{
    const QStringList names = fieldNames(ds);
    for (const QString &q : queries()) {
        const int i = walk(names, q);
        ASSERT_EQ(ds.FindField(q), i < 0 ? nullptr : ds.Fields()[i]) << after << ": " << q.toStdString();
    }
}

TEST(NameIndex, FindFieldAnswersAsTheWalkAsTheFieldsChange)
{
    TClientDataSet ds;
    std::mt19937 random(7);
    auto add = [&](const QString &name) {
        auto *f = new TStringField;
        f->SetFieldName(name);
        f->SetDataSet(&ds);
        return f;
    };
    for (const QString &n : Names)
        add(n);
    expectFieldsAsTheWalk(ds, "added");
    // Moved to the front: the field given twice that comes first now wins.
    ds.FieldByName(u"guid"_s)->SetIndex(0);
    ds.Fields()[int(Names.size()) - 1]->SetIndex(0);
    expectFieldsAsTheWalk(ds, "moved");
    // Removed from the list, then renamed while out of it and in it.
    TField *nazwa = ds.FieldByName(u"nazwa"_s);
    nazwa->SetDataSet(nullptr);
    expectFieldsAsTheWalk(ds, "removed");
    nazwa->SetFieldName(u"ŚWIAT"_s);
    nazwa->SetDataSet(&ds);
    expectFieldsAsTheWalk(ds, "added back renamed");
    for (int k = 0; k < 40; ++k) {
        TField *f = ds.Fields()[int(random() % unsigned(ds.FieldCount()))];
        f->SetFieldName(Names[int(random() % unsigned(Names.size()))].toUpper());
        expectFieldsAsTheWalk(ds, "renamed");
        if (k % 8 == 0) {
            add(Names[int(random() % unsigned(Names.size()))]);
            expectFieldsAsTheWalk(ds, "one more");
        }
    }
    ds.Fields().Clear();
    EXPECT_EQ(ds.FindField(u"GUID"_s), nullptr);
    add(u"Guid"_s);
    expectFieldsAsTheWalk(ds, "cleared and one added");
}

void expectDefsAsTheWalk(const TFieldDefs &defs, const char *after)
{
    QStringList names;
    defs.GetItemNames(names);
    for (const QString &q : queries())
        ASSERT_EQ(defs.IndexOf(q), walk(names, q)) << after << ": " << q.toStdString();
}

TEST(NameIndex, FieldDefinitionsAnswerAsTheWalkAsTheyChange)
{
    TFieldDefs defs;
    for (const QString &n : Names)
        defs.Add(n, ftString, 10);
    expectDefsAsTheWalk(defs, "added");
    // A definition added without a name and named after.
    defs.AddFieldDef().SetName(u"SUMA"_s);
    expectDefsAsTheWalk(defs, "named after");
    defs[0].SetName(u"Suma"_s);
    expectDefsAsTheWalk(defs, "renamed");
    defs.Delete(0);
    defs.Delete(3);
    expectDefsAsTheWalk(defs, "deleted");
    TFieldDefs copy;
    copy.Add(u"stare"_s, ftInteger);
    ASSERT_EQ(copy.IndexOf(u"STARE"_s), 0);
    copy.Assign(defs);
    expectDefsAsTheWalk(copy, "assigned");
    EXPECT_EQ(copy.IndexOf(u"stare"_s), -1);
    defs.Clear();
    EXPECT_EQ(defs.IndexOf(u"GUID"_s), -1);
    defs.Add(u"guid"_s, ftString);
    expectDefsAsTheWalk(defs, "cleared and one added");
}

}   // namespace
