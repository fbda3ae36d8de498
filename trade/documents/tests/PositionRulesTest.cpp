/*
 * Checks the rules TSubOper_Pozycje applies to a document's positions: discount and price rights,
 * spreading of costs and duty, recalculation, zero prices and quantities, and packages. The tests
 * build small in-memory datasets, hand the header to a shell and the rows to the object as plain
 * pointers, and read the results back from the fields. Rights come from a user installed as a
 * service, and Initialize is called after each such change. What the user would be told is read
 * from the calls the screen service has recorded.
 */
#include "trade/documents/ShellOperacjePersistant.h"
#include "trade/documents/SubOperPozycje.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QHash>

namespace {

// A user with the given levels of rights keys.
class TRightsUser : public IUser {
public:
    TRightsUser(QHash<QString, int> levels, bool admin = false) : m_levels(std::move(levels)), m_admin(admin) {}
    QString GetLogin() const override { return QStringLiteral("ewa"); }
    // A key that is not in the table gives 0, so a user built from an empty table has level 0 for
    // any right asked about.
    int GetLevel(const QString &key) const override { return m_levels.value(key); }
    bool IsAdministrator() const override { return m_admin; }

private:
    QHash<QString, int> m_levels;
    bool m_admin;
};

// Adds nothing of its own; the inherited constructors let the tests create a shell directly.
class TPurchaseShell : public TShellOperacjePersistant {
public:
    using TShellOperacjePersistant::TShellOperacjePersistant;
};

// One header row of the given kind with its costs and duty; the tests also use it for kinds that
// are not purchases. The caller owns the dataset and has to keep it alive while a shell points to
// it.
std::unique_ptr<TClientDataSet> purchase(int rodzaj, double koszt, double clo)
{
    auto h = std::make_unique<TClientDataSet>();
    h->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h->FieldDefs().Add(QStringLiteral("koszt_nabycia"), ftCurrency);
    h->FieldDefs().Add(QStringLiteral("wartclo"), ftCurrency);
    h->CreateDataSet();
    // The values go in by position, so their order must match the field definitions above.
    h->AppendRecord({rodzaj, koszt, clo});
    return h;
}

// Positions: currency net value, PLN net value, duty rate, quantities, price, mode.
struct TPos {
    // Rows are written as brace lists that fill these members in order, so {1, 1, 0, 3, 0} means
    // duty rate 0, quantity 3, iloscdo 0. Inserting or moving a member would silently change what
    // the tests' rows mean.
    double nw, n, stawkacla = 0, ilosc = 1, iloscdo = 0, cena = 10;
    int mode = 0;
};
// Builds posted rows with the fields the tests below need. The cursor is left on the last row, so
// a test that wants another one has to move there first.
std::unique_ptr<TClientDataSet> costPositions(std::initializer_list<TPos> rows)
{
    auto p = std::make_unique<TClientDataSet>();
    for (const char *f : {"WartNetWal", "WartNet", "Kurs", "koszt_nabycia", "WartClo", "stawkacla", "cenanet",
                          "wartbrt", "wartbrtWal"})
        p->FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
    for (const char *f : {"ilosc", "iloscdo", "Ilosc_Bylo", "cenanet_Bylo", "Rabat_Bylo", "Rabat", "ilewopakowaniu",
                          "IleOpakowan", "przelicznik_jedn_pom", "IloscJednPom"})
        p->FieldDefs().Add(QString::fromLatin1(f), ftFloat);
    p->FieldDefs().Add(QStringLiteral("Rodzaj_Przeliczenia"), ftInteger);
    p->FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    p->CreateDataSet();
    for (const TPos &r : rows) {
        p->Append();
        p->FieldByName(QStringLiteral("WartNetWal"))->SetAsFloat(r.nw);
        p->FieldByName(QStringLiteral("WartNet"))->SetAsFloat(r.n);
        // At a rate of 1 the currency and PLN values differ only where a row says so.
        p->FieldByName(QStringLiteral("Kurs"))->SetAsFloat(1);
        p->FieldByName(QStringLiteral("stawkacla"))->SetAsFloat(r.stawkacla);
        p->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(r.ilosc);
        p->FieldByName(QStringLiteral("iloscdo"))->SetAsFloat(r.iloscdo);
        p->FieldByName(QStringLiteral("cenanet"))->SetAsFloat(r.cena);
        p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(r.mode);
        // Kind 1 for all rows; tests about another kind overwrite it on the row they edit.
        p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(1);
        p->Post();
    }
    return p;
}

// The field's values as text in row order, with a decimal comma and no trailing zeros. It moves
// the cursor and leaves it at the end, which matters to code that then works on the current row.
QStringList column(TClientDataSet *p, const char *name)
{
    QStringList out;
    for (p->First(); !p->Eof(); p->Next())
        out << p->FieldByName(QString::fromLatin1(name))->AsCurrency().ToString();
    return out;
}

class PositionRules : public WorkFixture {
protected:
    void SetUp() override
    {
        // Has to come first, since the statements below already use the connection it prepares.
        WorkFixture::SetUp();
        // Removes a row that an earlier run may have left, so that the insert does not leave two
        // counterparties with this GUID.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM kontrah WHERE GUID = '{K10}'"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO kontrah (GUID, symbol, rabat) VALUES ('{K10}', 'K10', 10)"));
    }
    // Empty when nothing was shown, so a missing message fails the text checks instead of reading
    // the last entry of an empty list.
    QString lastShown() const { return services.Screen->Calls.isEmpty() ? QString() : services.Screen->Calls.last(); }
};

TEST_F(PositionRules, DiscountLimitsFollowTheUsersRights)
{
    Services::Install<IUser>(std::make_shared<TRightsUser>(QHash<QString, int>{}));
    TSubOper_Pozycje sub;
    sub.Initialize();
    EXPECT_EQ(sub.DiscountRaiseLimit(), 5) << "level 0 counts as 5";
    EXPECT_EQ(sub.DiscountLowerLimit(), 5);
    EXPECT_FALSE(sub.CanEditNetPrice());
    const QString k = QStringLiteral("{K10}");
    // The counterparty's discount is 10 and both limits are 5. The bounds count as allowed, so 5
    // and 15 pass while 4.99 and 15.01 are refused, each with the word for its own direction.
    struct Case {
        double discount;
        bool allowed;
        const char *word;
    } cases[] = {{5, true, ""}, {15, true, ""}, {10, true, ""}, {4.99, false, "obniżenia"}, {15.01, false, "podwyższenia"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.discount);
        // Cleared for each case, so that a message from the case before cannot satisfy the checks.
        services.Screen->Calls.clear();
        EXPECT_EQ(sub.CheckDiscountChange(k, true, 10, c.discount), c.allowed);
        if (!c.allowed) {
            EXPECT_TRUE(lastShown().contains(QString::fromUtf8(c.word))) << lastShown().toStdString();
            EXPECT_TRUE(lastShown().contains(QStringLiteral("Rabat tego kontrahenta wynosi 10,00"))) << lastShown().toStdString();
            EXPECT_TRUE(lastShown().endsWith(QStringLiteral("o 5,00 %"))) << lastShown().toStdString();
        }
    }
    services.Screen->Calls.clear();
    // 30 is far above the limit of 15, so the refusal still holds when the second argument turns
    // the message off.
    EXPECT_FALSE(sub.CheckDiscountChange(k, false, 10, 30));
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "no warning without warn";
    EXPECT_TRUE(sub.CheckDiscountChange(QStringLiteral("x' OR '1'='1"), true, 10, 90)) << "no such counterparty";

    Services::Install<IUser>(std::make_shared<TRightsUser>(
        QHash<QString, int>{{QStringLiteral("zakres_zmian_rabatu"), 2}, {QStringLiteral("edycja_ceny_netto"), 1}}));
    // The object is initialised again after the change of user, so that the limits asked for below
    // are the new user's.
    sub.Initialize();
    EXPECT_EQ(sub.DiscountRaiseLimit(), 2);
    EXPECT_TRUE(sub.CanEditNetPrice());
    // 12.5 is 2.5 above the counterparty's 10 and now over the limit of 2, though the former limit
    // of 5 would have allowed it.
    EXPECT_FALSE(sub.CheckDiscountChange(k, false, 10, 12.5));
    Services::Install<IUser>(std::make_shared<TRightsUser>(QHash<QString, int>{}, true));
    sub.Initialize();
    // This user has no levels at all, so the flag alone gives the wide limit; 100 is 90 away from
    // 10.
    EXPECT_TRUE(sub.CheckDiscountChange(k, false, 10, 100)) << "an administrator moves it by 100";

    // A typed discount is stored only within the limits and while editing.
    auto p = costPositions({{100, 100}});
    TField *rabat = p->FieldByName(QStringLiteral("Rabat"));
    Services::Install<IUser>(std::make_shared<TRightsUser>(QHash<QString, int>{}));
    sub.Initialize();
    // 12 is within the limits, so it is the missing edit state alone that keeps the field at 0,
    // and no exception is raised.
    sub.RabatSetText(rabat, QStringLiteral("12"), 10, k);
    EXPECT_EQ(rabat->AsFloat(), 0) << "not being edited";
    p->Edit();
    sub.RabatSetText(rabat, QStringLiteral("12,5"), 10, k);
    EXPECT_EQ(rabat->AsFloat(), 12.5);
    // Beyond 15, so the field keeps the 12.5 stored before.
    sub.RabatSetText(rabat, QStringLiteral("40"), 10, k);
    EXPECT_EQ(rabat->AsFloat(), 12.5);
    // Text that is not a number raises, and the check after it shows that the stored value
    // survives.
    EXPECT_THROW(sub.RabatSetText(rabat, QStringLiteral("dwa"), 10, k), EConvertError);
    EXPECT_EQ(rabat->AsFloat(), 12.5);
    p->Cancel();
}

TEST_F(PositionRules, NetPriceEditsFollowTheModeAndTheRight)
{
    Services::Install<IUser>(
        std::make_shared<TRightsUser>(QHash<QString, int>{{QStringLiteral("edycja_ceny_netto"), 1}}));
    TSubOper_Pozycje sub;
    sub.Initialize();
    // Modes 4 and 5 drop the typed price. The others store it, and the mode then becomes 0, except
    // for a kind 2 document in mode 3, which stays in 3.
    struct Case {
        const char *name;
        int rodzaj, mode;
        const char *stored;
        int modeAfter;
    } cases[] = {
        {"mode 5 ignores the price", 1, 5, "10", 5},
        {"mode 4 ignores the price", 1, 4, "10", 4},
        {"mode 1 stores it and counts from the price", 1, 1, "12,5", 0},
        {"a sale in mode 3 keeps its mode", 2, 3, "12,5", 3},
        {"a purchase in mode 3 goes to mode 0", 5, 3, "12,5", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new position for each case, with price 10 and the case's mode, so no case sees the
        // price or mode another one left.
        auto p = costPositions({{100, 100, 0, 1, 0, 10, c.mode}});
        p->Edit();
        p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(c.rodzaj);
        sub.CenanetSetText(p->FieldByName(QStringLiteral("cenanet")), QStringLiteral("12,5"));
        EXPECT_EQ(p->FieldByName(QStringLiteral("cenanet"))->AsCurrency().ToString(), QString::fromUtf8(c.stored));
        EXPECT_EQ(p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->AsInteger(), c.modeAfter);
    }
    Services::Install<IUser>(std::make_shared<TRightsUser>(QHash<QString, int>{}));
    sub.Initialize();
    // Mode 1 accepted a price above, so the refusal here can only come from the missing right.
    auto p = costPositions({{100, 100, 0, 1, 0, 10, 1}});
    p->Edit();
    services.Screen->Calls.clear();
    sub.CenanetSetText(p->FieldByName(QStringLiteral("cenanet")), QStringLiteral("12,5"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("cenanet"))->AsCurrency().ToString(), QStringLiteral("10"));
    EXPECT_TRUE(lastShown().contains(TSubOper_Pozycje::NetPriceRightMessage)) << lastShown().toStdString();
}

TEST_F(PositionRules, CostsAreSpreadWithTheRemainderOnTheLastPosition)
{
    TPurchaseShell shell;
    // Called by hand, because C++ does not run it after the constructor by itself.
    shell.AfterConstruction();
    auto header = purchase(12, 10, 0);
    shell.SetDataSet(header.get());
    TSubOper_Pozycje sub;
    sub.SetShell(&shell);
    auto p = costPositions({{100, 100}, {100, 100}, {100, 100}});
    sub.Positions = p.get();
    EXPECT_TRUE(sub.SpreadCosts(true));
    // A third of 10 rounds to 3.33, which would make 9.99 in all. The missing grosz shows on the
    // middle row here, and the three add up to exactly 10.
    EXPECT_EQ(column(p.get(), "koszt_nabycia"), (QStringList{"3,33", "3,34", "3,33"}));
    // The costs go to their own field and are not added to the net values, unlike the duty further
    // down.
    EXPECT_EQ(column(p.get(), "WartNet"), (QStringList{"100", "100", "100"})) << "the PLN total spread by value";

    // The declared duty against the positions' duties: 100,00 against 85,00 is 0,85.
    header->Edit();
    // The costs are taken out so that the figures below come from the duty alone.
    header->FieldByName(QStringLiteral("koszt_nabycia"))->SetAsFloat(0);
    header->FieldByName(QStringLiteral("wartclo"))->SetAsFloat(100);
    header->Post();
    // Duty by the rows' own rates: 500 and 350 at 10 % give 50 and 35, together 85; the third row
    // has no rate.
    auto d = costPositions({{500, 500, 10}, {350, 350, 10}, {100, 100, 0}});
    sub.Positions = d.get();
    services.Screen->Calls.clear();
    // False reports the deviation, yet the spreading has been done all the same, as the columns
    // below show.
    EXPECT_FALSE(sub.SpreadCosts(true));
    EXPECT_TRUE(lastShown().contains(TSubOper_Pozycje::DutyDeviationMessage));
    // 100 * 50 / 85 = 58.82, and the second row takes the remaining 41.18, so the declared 100 is
    // used up.
    EXPECT_EQ(column(d.get(), "WartClo"), (QStringList{"58,82", "41,18", "0"}))
        << "spread by the positions' duties, the remainder on the last one with a duty rate";
    // The net values of 950 and the duty of 100 make 1050, spread by value: 1050 * 500 / 950 =
    // 552.63. The row without a duty rate carries its share as well.
    EXPECT_EQ(column(d.get(), "WartNet"), (QStringList{"552,63", "386,84", "110,53"}));
    // The column calls have left the cursor on the third row, the one with rate 0.
    EXPECT_EQ(TSubOper_Pozycje::DutyOfPosition(d.get()), Currency()) << "the current position has no rate";

    // Within 10 % the check passes; other kinds are not spread.
    header->Edit();
    // 85 against 90 is about 0.94, within the allowed 10 %.
    header->FieldByName(QStringLiteral("wartclo"))->SetAsFloat(90);
    header->Post();
    EXPECT_TRUE(sub.SpreadCosts(false));
    auto sale = purchase(1, 10, 0);
    shell.SetDataSet(sale.get());
    EXPECT_TRUE(sub.SpreadCosts(true));
}

TEST_F(PositionRules, APositionIsRecalculatedAndZeroPricesFound)
{
    TPurchaseShell shell;
    shell.AfterConstruction();
    auto header = purchase(1, 0, 0);
    shell.SetDataSet(header.get());
    TSubOper_Pozycje sub;
    sub.SetShell(&shell);
    TClientDataSet p;
    // The order of all these definitions matters, because the rows added further down are filled
    // by position.
    for (const char *f : {"cenanet", "rabat", "CCenaNetPL", "wartnetWal", "wartnet", "wartvat", "wartbrt",
                          "wartbrtWal", "Kurs"})
        p.FieldDefs().Add(QString::fromLatin1(f), ftCurrency);
    for (const char *f : {"ilosc", "waga_jedn", "waga", "opakowanie_zwrotne"})
        p.FieldDefs().Add(QString::fromLatin1(f), ftFloat);
    p.FieldDefs().Add(QStringLiteral("idnvat"), ftInteger);
    p.CreateDataSet();
    p.Append();
    p.FieldByName(QStringLiteral("ilosc"))->SetAsFloat(2);
    p.FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10);
    p.FieldByName(QStringLiteral("Kurs"))->SetAsFloat(1);
    p.FieldByName(QStringLiteral("idnvat"))->SetAsInteger(15);   // 23 %
    p.FieldByName(QStringLiteral("waga_jedn"))->SetAsFloat(1.5);
    // 2 * 10 = 20 net, 4.60 VAT at 23 % and 24.60 gross; the weight is 2 * 1.5 = 3. This dataset
    // has no cenabrt field, and the recalculation must manage without it.
    sub.RecalcPozycja(&p);
    EXPECT_EQ(p.FieldByName(QStringLiteral("wartnet"))->AsCurrency().ToString(), QStringLiteral("20"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("wartvat"))->AsCurrency().ToString(), QStringLiteral("4,6"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("wartbrt"))->AsCurrency().ToString(), QStringLiteral("24,6"));
    EXPECT_EQ(p.FieldByName(QStringLiteral("waga"))->AsFloat(), 3);
    EXPECT_THROW(sub.RecalcFromPrice(&p), std::exception) << "cenabrt is required there";
    p.Post();

    // A zero net price on a position with a quantity, returnable packaging not counted.
    sub.Positions = &p;
    EXPECT_FALSE(sub.HasZeroPrices(true));
    // Price 0, rate 1, quantity 1, and the returnable packaging field set to 1. The next row
    // differs in that field alone, so it shows what makes a zero price count.
    p.AppendRecord({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 15});
    EXPECT_FALSE(sub.HasZeroPrices(true)) << "returnable packaging";
    p.AppendRecord({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 15});
    services.Screen->Calls.clear();
    // The argument decides whether the message is shown; the answer is the same either way.
    EXPECT_TRUE(sub.HasZeroPrices(false));
    EXPECT_TRUE(services.Screen->Calls.isEmpty());
    EXPECT_TRUE(sub.HasZeroPrices(true));
    EXPECT_TRUE(lastShown().contains(TSubOper_Pozycje::ZeroPricesMessage));
    auto transfer = purchase(9, 0, 0);
    shell.SetDataSet(transfer.get());
    EXPECT_FALSE(sub.HasZeroPrices(true)) << "a kind without a counterparty";
    // The header in use was created after the shell and is destroyed before it, so the shell is
    // made to let go of it first.
    shell.SetDataSet(nullptr);
}

TEST_F(PositionRules, ZeroPositionsChangesAndPackages)
{
    TSubOper_Pozycje sub;
    // The first and last rows have both quantities at 0 and go. Having them at the two ends also
    // tests deleting at the start and the end of the walk.
    auto p = costPositions({{1, 1, 0, 0, 0}, {1, 1, 0, 0, 2}, {1, 1, 0, 3, 0}, {1, 1, 0, 0, 0}});
    sub.Positions = p.get();
    sub.DeleteZeroPositions();
    EXPECT_EQ(p->RecordCount(), 2);
    EXPECT_EQ(column(p.get(), "iloscdo"), (QStringList{"2", "0"})) << "Ilosc 0 with Iloscdo 2 stays";

    p->First();
    p->Edit();
    // The three _Bylo fields hold the former values. They are set equal to the row's present
    // quantity 0 and price 10, so the comparison starts from no change.
    p->FieldByName(QStringLiteral("Ilosc_Bylo"))->SetAsFloat(0);
    p->FieldByName(QStringLiteral("cenanet_Bylo"))->SetAsFloat(10);
    p->FieldByName(QStringLiteral("Rabat_Bylo"))->SetAsFloat(0);
    EXPECT_FALSE(sub.PozycjaChanged());
    p->FieldByName(QStringLiteral("cenanet"))->SetAsFloat(10.004);
    EXPECT_FALSE(sub.PozycjaChanged()) << "prices compare to the grosz";
    p->FieldByName(QStringLiteral("cenanet"))->SetAsFloat(11);
    EXPECT_TRUE(sub.PozycjaChanged());
    // The price is still 11 against the former 10, so this kind is what turns the answer back to
    // false; a changed quantity counts for it all the same.
    p->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(64);
    EXPECT_FALSE(sub.PozycjaChanged()) << "a delivery-difference report ignores prices";
    p->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(1);
    EXPECT_TRUE(sub.PozycjaChanged());
    // Drops the trial values, kind 64 among them, before the package checks use the same row.
    p->Cancel();

    // Packages round up; a quantity from packages or auxiliary units.
    p->Edit();
    p->FieldByName(QStringLiteral("ilosc"))->SetAsFloat(10);
    p->FieldByName(QStringLiteral("ilewopakowaniu"))->SetAsFloat(3);
    p->FieldByName(QStringLiteral("przelicznik_jedn_pom"))->SetAsFloat(0);
    // 10 / 3 = 3.33 makes 4 packages, as a begun package counts whole.
    TSubOper_Pozycje::RecalcPackages(p.get());
    EXPECT_EQ(p->FieldByName(QStringLiteral("IleOpakowan"))->AsFloat(), 4);
    EXPECT_EQ(p->FieldByName(QStringLiteral("IloscJednPom"))->AsFloat(), 1) << "no converter";
    TSubOper_Pozycje::IleOpakowanChanged(0, p.get());
    EXPECT_EQ(p->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 3) << "0 packages count as 1";
    p->FieldByName(QStringLiteral("przelicznik_jedn_pom"))->SetAsFloat(2.5);
    // 4 auxiliary units at 2.5 each give 10; the package count plays no part here.
    TSubOper_Pozycje::IloscJednPomChanged(4, p.get());
    EXPECT_EQ(p->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 10);
    p->Post();

    // Zeroing the current position: its quantities, in modes 3 and 4 its gross values too.
    p->First();
    p->Edit();
    // Before the call the row holds quantity 10, iloscdo 2 and gross value 50, so each zero read
    // afterwards comes from the call.
    p->FieldByName(QStringLiteral("Rodzaj_Przeliczenia"))->SetAsInteger(4);
    p->FieldByName(QStringLiteral("wartbrt"))->SetAsFloat(50);
    p->Post();
    // The row has been posted, so the method has to open and finish the edit on its own.
    sub.ZeroPozycja();
    p->First();
    EXPECT_EQ(p->FieldByName(QStringLiteral("ilosc"))->AsFloat(), 0);
    EXPECT_EQ(p->FieldByName(QStringLiteral("iloscdo"))->AsFloat(), 0);
    EXPECT_EQ(p->FieldByName(QStringLiteral("wartbrt"))->AsFloat(), 0);
}

}   // namespace
