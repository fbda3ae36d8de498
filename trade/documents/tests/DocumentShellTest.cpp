/*
 * Checks the document routines and the shell that words a document's header, on datasets built in
 * the test itself. A test fills a dataset through positions() or document(), hands it to the code
 * and compares the texts, numbers and flags that come back. Names of statuses and warehouses come
 * from a test dictionary installed for a scope, and messages are read from a scripted screen. A
 * shell goes through AfterConstruction, then SetDataSet, then Refresh of a sub-object before its
 * caption is read. The test owns the datasets, so the shell has to let go of them before they are
 * destroyed.
 */
#include "trade/documents/DocumentDictionaries.h"
#include "trade/documents/OperRoutines.h"
#include "trade/documents/ShellOperacjePersistant.h"

#include "calc/Rounding.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/ScriptedScreen.h"

#include <gtest/gtest.h>

namespace {
// The dictionaries as their places would answer: one status name, two
// warehouses.
class StatusAndWarehouseNames : public IDocumentDictionaries {
public:
    // Only status 2 has a name here, so the same installed dictionary shows both ways: 2 takes the
    // name, 10 gets none and falls back to the text built from its bits.
    QString StatusName(int Status) override { return Status == 2 ? QStringLiteral("Wydana klientowi") : QString(); }
    // The two warehouses need different names, otherwise a caption that swaps the issuing and the
    // receiving one would still pass.
    QString WarehouseName(int Number) override
    {
        return Number == 1 ? QStringLiteral("Główny") : QStringLiteral("Sklep");
    }
    std::unique_ptr<TClientDataSet> StatusList(const QString &, int) override { return nullptr; }
};
}   // namespace

TEST(DocumentRoutines, StatusTextsAndPictures)
{
    // Read the statuses as bits: 8 adds "(wydano)", and 4 wins over 1 and 2, so 7 (4 + 2 + 1) is
    // "Anulowana" and 12 (8 + 4) is "Anulowana (wydano)". In 10 (8 + 2) the 2 no longer shows, and
    // 18 (16 + 2) reads like 16. The loop runs before the test installs its dictionary.
    struct Case {
        int status;
        const char *text;
        int picture;
    } cases[] = {
        {0, "Aktywna", 0},           {10, "Aktywna (wydano)", 1}, {2, "Zrealizowana", 0},
        {7, "Anulowana", 3},         {3, "Zamknięta", 2},         {1, "Wysłana", 1},
        {16, "Pakowanie", 5},        {18, "Pakowanie", 5},        {12, "Anulowana (wydano)", 3},
        {8, "Aktywna (wydano)", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(OperStatusText(c.status), QString::fromUtf8(c.text));
        EXPECT_EQ(OperStatusIndex(c.status), c.picture);
    }
    {
        const Services::TInstalled<IDocumentDictionaries> installed(std::make_shared<StatusAndWarehouseNames>());
        EXPECT_EQ(OperStatusText(2), QStringLiteral("Wydana klientowi"));
        EXPECT_EQ(OperStatusText(10), QStringLiteral("Aktywna (wydano)")) << "no name: the bits";
    }

    // 0.125 is exact in binary, so this is a true half: it goes away from zero on both sides, to
    // 0.13 and -0.13. The comparison is exact, so the result must be the very double written as
    // 0.13.
    EXPECT_EQ(RoundToDecimals(2, 0.125), 0.13);
    EXPECT_EQ(RoundToDecimals(2, -0.125), -0.13);
    EXPECT_EQ(RoundToDecimals(2, 0.1249), 0.12);
    EXPECT_EQ(IntToStrOrEmpty(0), QString());
    EXPECT_EQ(IntToStrOrEmpty(-3), QStringLiteral("-3"));
}

namespace {
// Builds an open dataset of positions. The GUIDs are G1, G2 and so on in the order of the rows,
// whatever their lp, and the tests below find rows by them. The cursor is left on the last row
// posted.
std::unique_ptr<TClientDataSet> positions(std::initializer_list<std::pair<int, const char *>> rows)
{
    auto p = std::make_unique<TClientDataSet>();
    p->FieldDefs().Add(QStringLiteral("GUID"), ftString, 38);
    p->FieldDefs().Add(QStringLiteral("lp"), ftInteger);
    p->FieldDefs().Add(QStringLiteral("idnTowr"), ftString, 38);
    p->CreateDataSet();
    int n = 0;
    for (const auto &[lp, goods] : rows) {
        p->Append();
        p->FieldByName(QStringLiteral("GUID"))->SetAsString(QStringLiteral("G%1").arg(++n));
        p->FieldByName(QStringLiteral("lp"))->SetAsInteger(lp);
        p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QString::fromLatin1(goods));
        p->Post();
    }
    return p;
}

// Walks the whole dataset and leaves its cursor at the end, so a caller that needs a certain row
// must find it again.
QList<int> lps(TClientDataSet *p)
{
    QList<int> out;
    for (p->First(); !p->Eof(); p->Next())
        out.append(p->FieldByName(QStringLiteral("lp"))->AsInteger());
    return out;
}
}   // namespace

TEST(DocumentRoutines, RenumberLpRewritesOnlyWhenNeeded)
{
    auto ok = positions({{1, "A"}, {2, "B"}, {3, "C"}});
    EXPECT_EQ(RenumberLp(ok.get()), 0);
    auto gaps = positions({{1, "A"}, {3, "B"}, {4, "C"}});
    // The cursor is put on the second row on purpose. Numbering from there instead of from the
    // first row would give 1, 1, 2, which the list below would show.
    gaps->First();
    gaps->Next();
    // The result counts the rows rewritten, not the rows seen: 1, 3, 4 becomes 1, 2, 3, and the
    // first row already fits.
    EXPECT_EQ(RenumberLp(gaps.get()), 2);
    EXPECT_EQ(lps(gaps.get()), QList<int>({1, 2, 3}));
}

class DocumentShell : public ScriptedScreenTest {};

// The check compares the goods of the current row with an index kept by position GUID. The index
// learns of changes through PositionPosted and PositionDeleted, so each Post or Delete of the
// dataset is paired with the matching call.
TEST_F(DocumentShell, TheGoodsIndexFollowsPostsAndDeletes)
{
    auto p = positions({{1, "A"}, {2, "B"}, {3, "C"}});
    TSubOper_Towary stock;
    // The cursor stands on G3 with its own C, so this also shows that a row does not count as its
    // own duplicate.
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), true));

    // An edit that repeats a goods item is refused; the stored rows stay unique.
    p->First();
    p->Edit();
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("B"));
    EXPECT_FALSE(stock.CheckUniqueTowar(p.get(), true));
    // Both checks so far ran with true, so a count of one means that the passing check showed no
    // such message.
    EXPECT_EQ(screen->Calls.filter(QStringLiteral("Powtórzony Towar")).size(), 1);
    p->Cancel();
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), false));

    // A new position with a goods item of its own; then one that repeats C.
    p->Append();
    p->FieldByName(QStringLiteral("GUID"))->SetAsString(QStringLiteral("G4"));
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("D"));
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), false));
    p->Post();
    // From here the index holds D under G4. The check before the post ran on a row still being
    // inserted.
    stock.PositionPosted(QStringLiteral("G4"), QStringLiteral("D"));
    p->Append();
    p->FieldByName(QStringLiteral("GUID"))->SetAsString(QStringLiteral("G5"));
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("C"));
    EXPECT_FALSE(stock.CheckUniqueTowar(p.get(), false));
    p->Cancel();

    // Changing a position's own goods to a free one is fine, and after its
    // post the old goods item is free again.
    ASSERT_TRUE(p->Locate(QStringLiteral("GUID"), QStringLiteral("G3")));
    p->Edit();
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("E"));
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), false));
    p->Post();
    // The same GUID with new goods replaces the old entry: G3 gives up C for E, which is why G1
    // may take C in the next check.
    stock.PositionPosted(QStringLiteral("G3"), QStringLiteral("E"));
    ASSERT_TRUE(p->Locate(QStringLiteral("GUID"), QStringLiteral("G1")));
    p->Edit();
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("C"));
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), false));
    p->Cancel();
    // The GUID alone is enough to drop the entry, so the call does not depend on the row still
    // being in the dataset.
    stock.PositionDeleted(QStringLiteral("G2"));
    p->Locate(QStringLiteral("GUID"), QStringLiteral("G2"));
    p->Delete();
    ASSERT_TRUE(p->Locate(QStringLiteral("GUID"), QStringLiteral("G1")));
    p->Edit();
    p->FieldByName(QStringLiteral("idnTowr"))->SetAsString(QStringLiteral("B"));
    EXPECT_TRUE(stock.CheckUniqueTowar(p.get(), false)) << "B left with its deleted position";
    p->Cancel();
}

namespace {
// A document shell whose sub-objects are the base ones.
class TDocShell : public TShellOperacjePersistant {
public:
    using TShellOperacjePersistant::TShellOperacjePersistant;

protected:
    // Nothing is overridden here for the VAT sub-object, and the captions test expects SubVAT() to
    // be null for this shell.
    std::unique_ptr<TSubOper_Operacje> CreateSubOperacje() override { return std::make_unique<TSubOper_Operacje>(); }
    std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() override { return std::make_unique<TSubOper_Kontrah>(); }
    std::unique_ptr<TSubOper_Towary> CreateSubTowary() override { return std::make_unique<TSubOper_Towary>(); }
};

// Builds a header of one row, left in browse state. The document numbers all differ, so a caption
// shows which number field it was taken from.
std::unique_ptr<TClientDataSet> document(int rodzaj, int waluta, int from, int to)
{
    auto h = std::make_unique<TClientDataSet>();
    h->FieldDefs().Add(QStringLiteral("Idn"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("Waluta"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("kurs"), ftCurrency);
    h->FieldDefs().Add(QStringLiteral("ZMagazynu"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("DoMagazynu"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("nrdokfin"), ftString, 30);
    h->FieldDefs().Add(QStringLiteral("nrdokkas"), ftString, 30);
    h->FieldDefs().Add(QStringLiteral("nrdokmag"), ftString, 30);
    h->FieldDefs().Add(QStringLiteral("nrzamw"), ftString, 30);
    h->FieldDefs().Add(QStringLiteral("kontrsymbol"), ftString, 30);
    h->FieldDefs().Add(QStringLiteral("KontrNazwa"), ftString, 60);
    h->CreateDataSet();
    // The values go in by position and must keep the order of the field definitions above; 17 is
    // Idn and 4 is the rate.
    h->AppendRecord({17, rodzaj, waluta, 4, from, to, QStringLiteral("FV 1/2026"), QStringLiteral("KP 7/2026"),
                     QStringLiteral("MM 2/2026"), QStringLiteral("ZO 3/2026"), QStringLiteral("ACME"),
                     QStringLiteral("Acme sp. z o.o.")});
    return h;
}
}   // namespace

TEST_F(DocumentShell, CaptionsOfTheHeaderCounterpartyAndStock)
{
    const Services::TInstalled<IDocumentDictionaries> installed(std::make_shared<StatusAndWarehouseNames>());
    TDocShell shell;
    // The factories are virtual, and a base constructor cannot reach the overrides of TDocShell,
    // so the sub-objects are expected only after this call.
    shell.AfterConstruction();
    ASSERT_TRUE(shell.SubOperacje() && shell.SubKontrah() && shell.SubTowary());
    EXPECT_EQ(shell.SubVAT(), nullptr) << "a factory that gives nothing";

    auto invoice = document(1, 1, 1, 0);
    shell.SetDataSet(invoice.get());
    shell.SubOperacje()->Refresh();
    EXPECT_EQ(shell.SubOperacje()->GetCaption(),
              QStringLiteral("Dok: ST FV (Sprzedaż towarów i usług)  Faktura VAT  -  Nr: FV 1/2026"));
    EXPECT_EQ(shell.SubOperacje()->GetIdText(), QStringLiteral("Id: 17."));
    EXPECT_FALSE(shell.SubOperacje()->IsForeignCurrency()) << "currency 1 is the base currency";
    EXPECT_EQ(shell.SubOperacje()->GetRateText(), QString());
    shell.SubKontrah()->Refresh();
    EXPECT_EQ(shell.SubKontrah()->GetCaption(), QStringLiteral("Nabywca: (ACME) \"Acme sp. z o.o.\""));
    EXPECT_EQ(TPersistantSubOperacje::DocumentNumberTextOf(invoice.get()), QStringLiteral("ST FV:FV 1/2026"));

    invoice->Edit();
    invoice->FieldByName(QStringLiteral("Waluta"))->SetAsInteger(3);
    EXPECT_TRUE(shell.SubOperacje()->IsForeignCurrency());
    // The text is compared up to the decimal comma, so the test does not fix how many decimals the
    // rate has. The currency 3 comes from the edit not yet posted.
    EXPECT_TRUE(shell.SubOperacje()->GetRateText().startsWith(QStringLiteral("3 (kurs: 4,")))
        << shell.SubOperacje()->GetRateText().toStdString();
    invoice->Cancel();
    // A row just appended has no Idn yet, and the text shows a question mark in place of a number.
    invoice->Append();
    EXPECT_EQ(shell.SubOperacje()->GetIdText(), QStringLiteral("Id: ?"));
    invoice->Cancel();

    auto offer = document(87, 0, 1, 1);
    shell.SetDataSet(offer.get());
    shell.SubKontrah()->Refresh();
    EXPECT_EQ(shell.SubKontrah()->RoleText(), QString());
    // Kind 87 has no role text, yet the colon that follows the role stays in the caption.
    EXPECT_EQ(shell.SubKontrah()->GetCaption(), QStringLiteral(": (ACME) \"Acme sp. z o.o.\""));

    auto transfer = document(9, 0, 1, 2);
    shell.SetDataSet(transfer.get());
    shell.SubTowary()->Refresh();
    EXPECT_EQ(shell.SubTowary()->GetCaption(), QStringLiteral("Z magazynu \"Główny\" do magazynu \"Sklep\" (1 -> 2)"));
    // nrdokfin is filled here as well, but for cash kind 20 the number comes from nrdokkas.
    auto cash = document(20, 0, 0, 0);
    EXPECT_EQ(TPersistantSubOperacje::DocumentNumberTextOf(cash.get()), QStringLiteral("KS KP:KP 7/2026"));
    // For an order the fields are worded the other way round than for a transfer: ZMagazynu = 1 is
    // the warehouse the order is for, and DoMagazynu = 2 is the one that sends.
    auto order = document(27, 0, 1, 2);
    EXPECT_EQ(TSubOper_Towary::MovementCaptionOf(order.get(), QStringLiteral("ZMagazynu"), QStringLiteral("DoMagazynu")),
              QStringLiteral("Na magazyn \"Główny\", wysyłany z \"Sklep\""));
    // Locals are destroyed in reverse order, so the datasets go before the shell. Detaching keeps
    // the shell from holding a pointer to a dead dataset.
    shell.SetDataSet(nullptr);
}
