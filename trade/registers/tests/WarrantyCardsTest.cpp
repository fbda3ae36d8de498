// The warranty cards of a sales document: one card per unit of every good
// (services and other kinds of documents none), the delivered RTF card
// filled and printed with its formatting (read back from the PDF); placeholders
// replaced everywhere, in bracketed mode only in brackets, and a value
// never changes the RTF around it.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/windows/OperacjeReports.h"
#include "trade/registers/windows/R_RTF.h"
#include "trade/registers/tests/FixedPrintFixture.h"

#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QApplication>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCards : public FixedPrintFixture {
protected:
    void SetUp() override
    {
        FixedPrintFixture::SetUp();
        exec("INSERT INTO osoby (GUID, idnuser, Imie1, Nazwisko) VALUES ('{O1}', 77, 'Anna', 'Żak')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, grupaoper, ugrpGUID, nrdokfin, kontrGUID, KontrNazwa, datawystaw, "
             "datasprzed, datawplywu, idnuser) VALUES "
             "(1, '{D1}', 1, 0, '{G1}', 'FV/7/2026', '', 'x', CURDATE(), '2026-03-05', CURDATE(), 77), "
             "(2, '{D2}', 5, 0, '{G1}', 'ZW/1/2026', '', 'x', CURDATE(), CURDATE(), CURDATE(), 77), "
             "(3, '{D3}', 1, 0, '{G1}', 'FV/8/2026', '', 'x', CURDATE(), CURDATE(), CURDATE(), 77)");
        exec("INSERT INTO oppo (GUID, GUIDNg, idnoper, lp, towrsymb, towrnazwa, jednostka, ilosc, usluga) VALUES "
             "('{P1}', '{D1}', 1, 1, 'W', 'Wiertarka {udarowa}', 'szt', 3, 0), "
             "('{P2}', '{D1}', 1, 2, 'X', 'Szlifierka', 'szt', 0, 0), "
             "('{P3}', '{D1}', 1, 3, 'U', 'Montaż', 'usł', 2, 1), "
             "('{P4}', '{D2}', 2, 1, 'W', 'Wiertarka', 'szt', 1, 0), "
             "('{P5}', '{D3}', 3, 1, 'U', 'Transport', 'usł', 1, 1)");
        SetUpFixedPrint(u"KartaGwarancyjna"_s);
    }
};

TEST(WarrantyCardsText, PlaceholdersAndTheRtfsText)
{
    struct Case {
        const char *Text;
        const char *Replacement;
        bool Bracketed;
        const char *Expected;
    } cases[] = {
        {"%%A%% i %%A%%", "%%A%%=x", false, "x i x"},
        {"[A] ale A i [B]", "A=x", true, "x ale A i [B]"},
        {"A i [A]", "A=x", false, "x i [x]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RRTF::ReplacePlaceholders(QString::fromUtf8(c.Text), {QString::fromUtf8(c.Replacement)}, c.Bracketed),
                  QString::fromUtf8(c.Expected))
            << c.Text;
    // A value is text of the document: its braces and backslashes do not
    // open groups or commands, its letters survive.
    const QString filled = RRTF::ReplacePlaceholders(u"{\\rtf1\\ansi {\\b N:} %%N%%\\par koniec}"_s,
                                                     {u"%%N%%=Zażółć {\\par} \\b0"_s}, false);
    EXPECT_EQ(RRTF::RtfToText(filled.toLatin1()), u"N: Zażółć {\\par} \\b0\nkoniec"_s);
    // One pass: a value holding another placeholder's name is not filled
    // again, and of two names at one place the longer one counts.
    EXPECT_EQ(RRTF::ReplacePlaceholders(u"%%A%% / %%B%% / %%AB%%"_s,
                                        {u"%%A%%=%%B%%"_s, u"%%B%%=b"_s, u"%%AB%%=ab"_s}, false),
              u"%%B%% / b / ab"_s);
    EXPECT_EQ(RRTF::ReplacePlaceholders(u"[A][B]"_s, {u"A=[B]"_s, u"B=x"_s}, true), u"[B]x"_s);
    // Code-page letters, Unicode with its fallback, skipped tables and
    // starred destinations, tabs.
    EXPECT_EQ(RRTF::RtfToText("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\*\\generator X;}"
                              "Sprzeda\\'bfy\\tab \\u321?\\'f3d\\'9f\\par}"),
              u"Sprzedaży\tŁódź"_s);
}

// The RTF as HTML keeps its emphasis, sizes and letters (Debian's unrtf).
TEST(WarrantyCardsText, TheRtfsFormattingReachesThePrint)
{
    const QString html = RRTF::RtfToHtml("{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}"
                                         "{\\b Gruby} {\\i pochy\\'b3y} {\\fs36 du\\'bfy}\\par koniec}");
    ASSERT_FALSE(html.isEmpty()) << "unrtf is installed by scripts/setup";
    QTextDocument doc;
    doc.setHtml(html);
    EXPECT_EQ(doc.toPlainText().simplified(), u"Gruby pochyły duży koniec"_s);
    bool bold = false, italic = false, large = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            bold |= f.text().contains(u"Gruby"_s) && format.fontWeight() >= QFont::Bold;
            italic |= f.text().contains(u"pochyły"_s) && format.fontItalic();
            large |= f.text().contains(u"duży"_s) &&
                     (format.fontPointSize() >= 17 || format.intProperty(QTextFormat::FontSizeAdjustment) > 0);
        }
    EXPECT_TRUE(bold);
    EXPECT_TRUE(italic);
    EXPECT_TRUE(large);
    // A centred title (in its emphasis) and the paragraph after it, which is not.
    QTextDocument card;
    card.setHtml(RRTF::RtfToHtml("{\\rtf1\\ansi\\ansicpg1250\\pard\\qc\\b\\fs32 TYTU\\'a3\\b0\\fs22\\par\\pard Lewy\\par}"));
    QStringList aligned;
    for (QTextBlock b = card.begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            aligned << b.text().trimmed() + u':' + ((b.blockFormat().alignment() & Qt::AlignHCenter) ? u"c"_s : u"l"_s);
    EXPECT_EQ(aligned, (QStringList{u"TYTUŁ:c"_s, u"Lewy:l"_s}));
}

TEST_F(WarrantyCards, OneCardPerUnitOfEachGood)
{
    EXPECT_EQ(RRTF::PrintWarrantyCards(u"{D1}"_s, 1), 3);
    ASSERT_EQ(Texts().size(), 3) << shown().toStdString();
    for (const QString &card : Texts()) {
        EXPECT_TRUE(card.contains(u"KARTA GWARANCYJNA"_s)) << card.toStdString();
        EXPECT_TRUE(card.contains(u"Wiertarka {udarowa}"_s));
        EXPECT_TRUE(card.contains(u"FV/7/2026"_s));
        EXPECT_TRUE(card.contains(u"2026-03-05"_s));
        EXPECT_TRUE(card.contains(u"Wydał: Anna Żak"_s));
        EXPECT_TRUE(card.contains(u"24 miesięcy"_s)) << "the card's own text with its letters";
    }
    EXPECT_EQ(Kinds(), (QList<int>{1, 1, 1}));
    // The card's title is printed bold: the PDF holds a bold face.
    QProcess fonts;
    fonts.start(u"pdffonts"_s, {dir.filePath(u"druk0.pdf"_s)});
    fonts.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(u"Bold"_s));

    // Only services, or a kind without cards: nothing printed, the user told.
    printed.clear();
    EXPECT_EQ(RRTF::PrintWarrantyCards(u"{D3}"_s, 1), 0);
    EXPECT_EQ(RRTF::PrintWarrantyCards(u"{D2}"_s, 1), 0);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(shown().count(u"Niniejszy dokument nie zawiera pozycji."_s), 2) << shown().toStdString();
}

// From the register's print menu: a sale prints its cards, a document of
// another kind is refused with the message.
TEST_F(WarrantyCards, TheRegistersMenuPrintsTheCards)
{
    std::unique_ptr<TFDBCSprzedaz> w = OpenRegister();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"FV/7/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::Gwarancje, 2);
    EXPECT_EQ(Texts().size(), 3) << shown().toStdString();
    EXPECT_EQ(Kinds().value(0), 2) << "previewed";
    ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"nrdokfin"_s, Variant(u"ZW/1/2026"_s)));
    ExecuteOperacjeReport(w.get(), OperacjeReports::Gwarancje, 1);
    EXPECT_EQ(Texts().size(), 3);
    EXPECT_TRUE(shown().contains(RRTF::WrongKind)) << shown().toStdString();
}

}   // namespace
