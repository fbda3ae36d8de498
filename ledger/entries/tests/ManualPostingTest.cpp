// What a document offers its manual posting: the amounts by the kind's
// group (zero ones left out, captions with their two trailing blanks), the
// description's macros in their order, each once, and the evidence number
// the settings choose.

#include "ledger/entries/ManualPosting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The two lists run side by side: values holds the amount with a point, captions the same amount
// with a comma for the reader.
TEST(ManualPosting, TheGroupsOfferTheirAmountsLeavingOutZeros)
{
    // roznice_kursowe is not zero but 0.00004, and must be missing from the offer like the true
    // zeros. ckwota is there for group 6 and does not show in group 0.
    const TManualPosting::THeader invoice{{u"netto"_s, u"100.0000"_s},   {u"vat"_s, u"0.0000"_s},
                                          {u"brutto"_s, u"100.0000"_s},  {u"bezodliczen"_s, u"0.0000"_s},
                                          {u"netto_z_bezodliczen"_s, u"100.0000"_s}, {u"roznice_kursowe"_s, u"0.00004"_s},
                                          {u"ckwota"_s, u"55.5000"_s}};
    QStringList values, captions;
    TManualPosting::OfferedAmounts(0, invoice, values, captions);
    EXPECT_EQ(values, (QStringList{u"100.00"_s, u"100.00"_s, u"100.00"_s}));
    EXPECT_EQ(captions, (QStringList{u"Netto - 100,00  "_s, u"Brutto - 100,00  "_s, u"Netto - bez odliczeń - 100,00  "_s}));
    // The lists still hold group 0's three entries. Expecting a single caption proves that the
    // call empties them before it adds its own.
    TManualPosting::OfferedAmounts(6, invoice, values, captions);
    EXPECT_EQ(captions, (QStringList{u"Kwota - 55,50  "_s}));
    // The first of these groups meets the entry left by group 6 and has to clear it although it
    // offers nothing.
    for (const int group : {2, 5, 7, 8, 10, 12}) {
        TManualPosting::OfferedAmounts(group, invoice, values, captions);
        EXPECT_TRUE(values.isEmpty() && captions.isEmpty()) << group;
    }
    // The loop left both lists empty, so the added amount stands at index 0. Thousands are set
    // apart in the caption and not in the value.
    TManualPosting::AddPostingAmount(u"Vat"_s, -1234.5, values, captions);
    EXPECT_EQ(captions.value(0), u"Vat - -1 234,50  "_s);
    EXPECT_EQ(values.value(0), u"-1234.50"_s);
    const struct {
        int group;
        bool postable;
    } groups[] = {{0, true}, {4, true}, {6, true}, {7, false}, {8, false}, {9, true}, {10, false}, {11, true}, {12, false}, {-1, false}};
    for (const auto &g : groups)
        EXPECT_EQ(TManualPosting::Postable(g.group), g.postable) << g.group;
}

TEST(ManualPosting, TheDescriptionReplacesEachMacroOnceInItsOrder)
{
    const TManualPosting::THeader h{{u"opis"_s, u"Zakup %n"_s}, {u"nrdokfin"_s, u"FV 7"_s}, {u"nrwewn"_s, u"W/1"_s},
                                    {u"symbol"_s, u"BALTMET"_s}, {u"dotyczy"_s, u"hala"_s}, {u"rodzajstr"_s, u"ST FV"_s}};
    // "%o %d" first becomes "Zakup %n %d"; the later step for %n finds the macro that %o brought
    // in and gives "Zakup FV 7 %d", then %d gives "hala". In "%d %d" the second one stays, since a
    // macro is replaced once.
    const struct {
        const char *pattern, *expected;
    } cases[] = {{"%o %d", "Zakup FV 7 hala"},   // a value put by %o is scanned by %n after it
                 {"%d %d", "hala %d"},
                 {"%k: %w (%r)", "BALTMET: W/1 (ST FV)"},
                 {"", ""},
                 {"stały", "stały"}};
    for (const auto &c : cases)
        EXPECT_EQ(TManualPosting::Description(QString::fromUtf8(c.pattern), h), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(ManualPosting, TheNumberFollowsTheSettings)
{
    const TManualPosting::THeader h{{u"nrwewn"_s, u""_s}, {u"nrdokfin"_s, u"KP 3"_s}, {u"nrdokkas"_s, u"KP/0003"_s},
                                    {u"nrraportu"_s, u"RK 1/2026"_s}};
    using S = TManualPosting::TNumberSettings;
    // With no setting on, the number is nrdokfin. The first flag leads to nrdokkas for group 6 and
    // nrraportu for group 9, the second puts the symbol in front, and the third alone changes
    // nothing for group 0.
    const struct {
        int group;
        S settings;
        const char *expected;
    } cases[] = {{6, S{}, "KP 3"},
                 {6, S{true, false, false}, "KP/0003"},
                 {9, S{true, false, false}, "RK 1/2026"},
                 {6, S{true, true, false}, "KS KP KP/0003"},
                 {6, S{true, true, true}, "RK 1/2026"},   // all three: the cash report's number
                 {0, S{false, false, true}, "KP 3"}};
    for (const auto &c : cases)
        EXPECT_EQ(TManualPosting::DocumentNumber(c.group, u"KS KP"_s, h, c.settings), QString::fromUtf8(c.expected)) << c.expected;
    // Looked up in two steps: pole_daty_dowodu holds a column's name, and that column holds the
    // date. "DataWplywu" finds "datawplywu", so case does not matter; a name the header lacks
    // gives an empty text, not an error.
    TManualPosting::THeader named{{u"pole_daty_dowodu"_s, u"DataWplywu"_s}, {u"datawplywu"_s, u"2026-03-02"_s}, {u"pole_daty_oper"_s, u"nieznana"_s}};
    EXPECT_EQ(TManualPosting::NamedColumn(named, u"pole_daty_dowodu"_s), u"2026-03-02"_s);
    EXPECT_EQ(TManualPosting::NamedColumn(named, u"pole_daty_oper"_s), QString());
}
