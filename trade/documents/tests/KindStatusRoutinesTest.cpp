/*
 * Checks the rules attached to document kinds, the changes of document and flow status, record
 * locks and the warnings about positions. The kind tests work on the program's table of kinds and
 * on local datasets, while the status tests write rows to the test database and read them back by
 * SQL. A scripted screen plays the user there: ChooseRow picks from a list, Calls keeps what was
 * shown. Rights come from an installed user whose levels the test sets. Each status test starts
 * from the same two documents and one order, which SetUp writes again.
 */
#include "trade/documents/OperKinds.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/documents/OperRoutines.h"
#include "trade/documents/RozliczeniaGUI.h"
#include "trade/documents/ShlOperacje.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "support/WorkFixture.h"

#include <QHash>

namespace {

TEST(KindRoutines, SymbolsGroupsAndWarehouses)
{
    // The table of kinds is shared by the whole program and can be changed in place, as
    // SetKindMask does, so the test first puts it back to its starting state.
    ResetOperKinds();
    EXPECT_EQ(RodzajToSymbol(1), QStringLiteral("ST FV"));
    // A kind without a symbol and a number outside the table both give a dash, not an empty text.
    EXPECT_EQ(RodzajToSymbol(112), QStringLiteral("-"));
    EXPECT_EQ(RodzajToOpis(-1), QStringLiteral("-"));
    EXPECT_EQ(RodzajToOpis(1), QStringLiteral("Faktura VAT"));

    // Groups are passed as a set of bits, one bit for each group number, and the second argument
    // is the table alias put before the field name.
    const QString zm = RodzajeOfGroupsSQL(1u << kgZM, QStringLiteral("N"));
    EXPECT_EQ(zm, QStringLiteral("(N.rodzaj in (%1))").arg(RodzajeOfGroupsList(1u << kgZM, QStringLiteral(","))));
    EXPECT_TRUE(zm.startsWith(QStringLiteral("(N.rodzaj in (27,28,"))) << zm.toStdString();
    // With no alias the dot goes as well. Sixteen characters reach just past the second kind, so
    // the test does not depend on the rest of the list.
    EXPECT_EQ(RodzajeOfGroupsSQL(1u << kgST, QString()).left(16), QStringLiteral("(rodzaj in (0,1,"));
    // An empty list in brackets would not be valid SQL, so a set without kinds gives no condition
    // at all. Code that joins conditions has to allow for the empty text.
    EXPECT_EQ(RodzajeOfGroupsSQL(1u << 30, QStringLiteral("N")), QString()) << "no kind of the set";
    EXPECT_EQ(FirstRodzajOfGroups(1u << kgMG), 9);
    // The answer 0 for an empty set is also a real kind, the first one in the list of kgST above,
    // so 0 alone does not tell the two apart.
    EXPECT_EQ(FirstRodzajOfGroups(1u << 30), 0);
    int rodzaj = 1;
    FixRodzajToGroups(rodzaj, 1u << kgST);
    EXPECT_EQ(rodzaj, 1);
    // A kind already in the set is kept, as 1 was above. Here 1 is outside the set and is replaced
    // by the set's first kind, 9.
    FixRodzajToGroups(rodzaj, 1u << kgMG);
    EXPECT_EQ(rodzaj, 9);

    // The flags are two bits, one for each warehouse of a document: transfer 9 needs both (1 + 2 =
    // 3), receipt 12 needs 2, the receiving one, and cash kind 20 needs none.
    struct Case {
        int rodzaj, flags;
    } needs[] = {{9, 3}, {28, 2}, {27, 1}, {1, 1}, {12, 2}, {91, 3}, {74, 2}, {20, 0}};
    for (const Case &c : needs) {
        SCOPED_TRACE(c.rodzaj);
        // The start value 99 is no valid answer, so a kind for which nothing is written would
        // fail, even where 0 is expected.
        int flags = 99;
        WarehouseNeedsOfRodzaj(c.rodzaj, flags);
        EXPECT_EQ(flags, c.flags);
    }
    // For a number beyond the kinds the variable is left as it was, so a caller must give it a
    // value before the call.
    int untouched = 7;
    WarehouseNeedsOfRodzaj(150, untouched);
    EXPECT_EQ(untouched, 7);
    int code = 0;
    // The code comes back twice, as the result and through the second argument, and both have to
    // agree.
    EXPECT_EQ(SettlementAccountCode(1, code), 300);
    EXPECT_EQ(code, 300);
    EXPECT_EQ(SettlementAccountCode(5, code), 210);

    TClientDataSet h;
    h.FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h.FieldDefs().Add(QStringLiteral("ZMagazynu"), ftInteger);
    h.FieldDefs().Add(QStringLiteral("DoMagazynu"), ftInteger);
    h.CreateDataSet();
    // The warehouses 1 and 2 differ, so the number returned tells which of the two fields was
    // read.
    h.AppendRecord({12, 1, 2});
    EXPECT_EQ(DocumentMagazyn(&h), 2) << "a receipt: the receiving warehouse";
    h.Edit();
    // The kind is changed without a post, so these checks also show that the routines read the
    // current, unposted values of the record.
    h.FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(9);
    EXPECT_EQ(DocumentMagazyn(&h), 1) << "a transfer: the issuing one";
    h.FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(65);
    EXPECT_TRUE(IsDeliveryDifferenceRecord(&h));
    h.FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(20);
    // Both warehouse fields are still filled, but a cash document has no warehouse and the answer
    // is 0.
    EXPECT_EQ(DocumentMagazyn(&h), 0);
    h.Post();
    // The field goes on being an integer field with 20 in it; what changes is the text shown for
    // it.
    ShowKindSymbols(h.FieldByName(QStringLiteral("rodzaj")));
    EXPECT_EQ(h.FieldByName(QStringLiteral("rodzaj"))->DisplayText(), QStringLiteral("KS KP"));
}

TEST(KindRoutines, CounterpartiesPositionsAndTheSettlementCallbacks)
{
    ResetOperKinds();
    // The second argument is the setting for warehouse documents. It decides for 11, while 9 has
    // no counterparty either way and the kinds in the loop below have one even with the setting
    // off.
    EXPECT_FALSE(TShlOperacje::KindHasKontrahent(9, true)) << "a transfer never";
    EXPECT_FALSE(TShlOperacje::KindHasKontrahent(9, false));
    EXPECT_TRUE(TShlOperacje::KindHasKontrahent(11, true)) << "warehouse documents with the setting";
    EXPECT_FALSE(TShlOperacje::KindHasKontrahent(11, false));
    for (int k : {10, 12, 16, 17, 70, 104})
        EXPECT_TRUE(TShlOperacje::KindHasKontrahent(k, false)) << k;
    EXPECT_TRUE(TShlOperacje::KindHasKontrahent(36, false)) << "a bank document";
    // Here the flag decides for 23, while 92 has positions without it and 20 has none even with
    // it.
    EXPECT_FALSE(TShlOperacje::KindHasPozycje(23, false));
    EXPECT_TRUE(TShlOperacje::KindHasPozycje(23, true));
    EXPECT_TRUE(TShlOperacje::KindHasPozycje(92, false));
    EXPECT_FALSE(TShlOperacje::KindHasPozycje(20, true));

    EXPECT_EQ(RozliczeniaGUI(), nullptr) << "no settlements area: no service";
    TRozliczeniaGUI base;
    EXPECT_FALSE(base.ShowSettlement(nullptr, nullptr));
    EXPECT_EQ(base.GetDocumentController(0), nullptr);
    EXPECT_EQ(base.SettleDocument(6, QStringLiteral("{G}"), nullptr), 0);
    // The base class grants every lock asked for here and keeps no record of it: the lock is
    // reported as taken, the release as done, and the record still counts as unlocked. Callers can
    // therefore go on without a settlements area.
    EXPECT_TRUE(base.LockRecord(QStringLiteral("opng"), QStringLiteral("GUID"), QStringLiteral("LockFlag"), {}));
    EXPECT_EQ(base.UnlockRecord(QStringLiteral("opng"), QStringLiteral("GUID"), QStringLiteral("LockFlag"), {}), 1);
    EXPECT_FALSE(base.IsRecordLocked(QStringLiteral("opng"), QStringLiteral("GUID"), QStringLiteral("LockFlag"), {}));
    EXPECT_EQ(base.CreateBankPayment({}), 0);

    // The caption of a cash document names its cash number.
    TShlOperacjeBrowse shell;
    shell.AfterConstruction();
    TClientDataSet h;
    h.FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h.FieldDefs().Add(QStringLiteral("nrdokfin"), ftString, 30);
    h.FieldDefs().Add(QStringLiteral("nrdokkas"), ftString, 30);
    h.FieldDefs().Add(QStringLiteral("kontrnazwa"), ftString, 60);
    h.CreateDataSet();
    // Two different numbers are given so that the caption shows its source: kind 20 takes the cash
    // number, not "FV 1".
    h.AppendRecord({20, QStringLiteral("FV 1"), QStringLiteral("KP 7/2026"), QStringLiteral("Acme")});
    shell.SetDataSet(&h);
    EXPECT_EQ(TRozliczeniaGUI::FormatSettlementCaption(&shell), QStringLiteral("Rozliczenie dok.KS KP Nr:'KP 7/2026' (Acme)"));
    EXPECT_EQ(shell.SubKontrah()->NameFieldName, QStringLiteral("kontrnazwa"));
    EXPECT_NE(dynamic_cast<TSubOper_Operacje *>(shell.SubPozycje()), nullptr);
    // The dataset was declared after the shell and is destroyed before it, so it is detached
    // first.
    shell.SetDataSet(nullptr);
}

// A user with the given levels of rights keys.
class TStatusUser : public IUser {
public:
    explicit TStatusUser(QHash<QString, int> levels) : m_levels(std::move(levels)) {}
    QString GetLogin() const override { return QStringLiteral("ewa"); }
    // QHash::value gives 0 for a key that is not there, so a user built from an empty hash has no
    // rights at all.
    int GetLevel(const QString &key) const override { return m_levels.value(key); }
    bool IsAdministrator() const override { return false; }

private:
    QHash<QString, int> m_levels;
};

// Gives each test document {D1} with status 0, document {D2} with status 2 and order {Z1} of kind
// 27. The old rows are deleted first, since earlier tests leave them changed.
class StatusRoutines : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng WHERE GUID IN ('{D1}', '{D2}')"));
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zmng WHERE GUID = '{Z1}'"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, status) VALUES ('{D1}', 1, 0), ('{D2}', 1, 2)"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO zmng (GUID, rodzaj) VALUES ('{Z1}', 27)"));
    }
    QString shownText() const { return services.Screen->Calls.join(QStringLiteral("\n")); }
};

TEST_F(StatusRoutines, TheServerChangesTheStatusOfDocumentsAndOrdersOnly)
{
    EXPECT_TRUE(SetStatus(QStringLiteral("{D1}"), 4, QStringLiteral("opng")));
    EXPECT_EQ(probe(QStringLiteral("SELECT status FROM opng WHERE GUID = '{D1}'")), QStringLiteral("4"));
    // False means that no status was changed. A repeated status and an unknown GUID give the same
    // answer, so a caller cannot tell them apart.
    EXPECT_FALSE(SetStatus(QStringLiteral("{D1}"), 4, QStringLiteral("opng"))) << "nothing changed";
    EXPECT_FALSE(SetStatus(QStringLiteral("{BRAK}"), 1, QStringLiteral("opng")));
    EXPECT_TRUE(SetStatus(QStringLiteral("{Z1}"), 2, QStringLiteral("zmng")));
    // A table other than the two is an error, not a plain false. The next call shows that a text
    // which merely begins with a permitted name is refused too.
    EXPECT_THROW(SetStatus(QStringLiteral("{D1}"), 1, QStringLiteral("kontrah")), std::exception);
    EXPECT_THROW(SetStatus(QStringLiteral("{D1}"), 1, QStringLiteral("opng SET status = 9 WHERE 1 OR GUID")),
                 std::exception);
    // Calling the procedure directly shows that the server refuses an unknown operation by itself,
    // without help from the C++ side.
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("CALL zelto_set_status('DROP', 'opng', '{D1}', 1, '', '', '')")),
                 std::exception);
    // One query proves that the refused calls left no trace: {D1} still has the 4 set above and
    // {D2} its first 2. The order by GUID keeps the text stable.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(status ORDER BY GUID) FROM opng WHERE GUID IN ('{D1}','{D2}')")),
              QStringLiteral("4,2"));

    // The user picks from the list, which stands on the current status.
    int offeredAt = -1;
    // Stands for the user. The row is noted before Locate moves the cursor, because the list has
    // to open on the document's present status.
    services.Screen->ChooseRow = [&](TDataSet *ds) {
        offeredAt = ds->FieldByName(QStringLiteral("idn"))->AsInteger();
        return ds->Locate(QStringLiteral("idn"), 1);
    };
    EXPECT_TRUE(ChooseStatus(QStringLiteral("{D2}"), 1, QStringLiteral("opng")));
    EXPECT_EQ(offeredAt, 2);
    EXPECT_TRUE(shownText().contains(QStringLiteral("Choice:Lista statusów")));
    EXPECT_EQ(probe(QStringLiteral("SELECT status FROM opng WHERE GUID = '{D2}'")), QStringLiteral("1"));
    EXPECT_FALSE(ChooseStatus(QStringLiteral("{D2}"), 1, QStringLiteral("opng"))) << "the same status: nothing";
    // Without a ChooseRow the list counts as cancelled, which gives the same false as picking the
    // status already set.
    services.Screen->ChooseRow = nullptr;
    EXPECT_FALSE(ChooseStatus(QStringLiteral("{D2}"), 1, QStringLiteral("opng"))) << "cancelled";
}

TEST_F(StatusRoutines, FlowStatusChangesAreCheckedWrittenAndLogged)
{
    Services::Install<IUser>(std::make_shared<TStatusUser>(QHash<QString, int>{}));
    // The user has no rights at all, yet a document with the new status given goes through. The
    // order further down is refused.
    EXPECT_TRUE(ChangeStatusObiegu(QStringLiteral("{D1}"), 77, 5, false));
    EXPECT_EQ(probe(QStringLiteral("SELECT status_obieg FROM opng WHERE GUID = '{D1}'")), QStringLiteral("5"));
    // The newest log row is the one with the highest idn. Joining the columns checks the place 77,
    // the action 130 and the text at once; the text holds the status name, not its number 5.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(miejsce, '|', czynnosc, '|', info) FROM log WHERE GUIDlink = '{D1}' "
                                   "ORDER BY idn DESC LIMIT 1")),
              QStringLiteral("77|130|Zmiana statusu obiegu na: \"Zatwierdzony\""));

    // A name with a quote reaches the log as it is.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, poziom_upr) "
                                       "VALUES ('STATUSY_OBIEGU', '12', 'U O''Briena', 1)"));
    // The doubled quote in the insert is a single one in the stored name, and it must come out
    // single in the log as well. The row has level 1, so it also turns up in the list offered
    // below.
    EXPECT_TRUE(ChangeStatusObiegu(QStringLiteral("{D1}"), 77, 12, false));
    EXPECT_EQ(probe(QStringLiteral("SELECT info FROM log WHERE GUIDlink = '{D1}' ORDER BY idn DESC LIMIT 1")),
              QStringLiteral("Zmiana statusu obiegu na: \"U O'Briena\""));

    // An order without the right is refused before any list.
    services.Screen->Calls.clear();
    // The status -1 asks for a choice from the list. The refusal must come first, so the user
    // never picks something that cannot be saved.
    EXPECT_FALSE(ChangeStatusObiegu(QStringLiteral("{Z1}"), 77, -1, true));
    EXPECT_TRUE(shownText().contains(StatusObieguRefusedMessage));
    EXPECT_FALSE(shownText().contains(QStringLiteral("Choice:")));
    EXPECT_EQ(probe(QStringLiteral("SELECT status_obieg FROM zmng WHERE GUID = '{Z1}'")), QStringLiteral("0"));

    // With level 1 the order's list holds the statuses of levels up to 1.
    Services::Install<IUser>(std::make_shared<TStatusUser>(QHash<QString, int>{{StatusObieguRightKey, 1}}));
    QStringList offered;
    // The loop ends past the last row, and Locate then searches the whole list again to stand on
    // the chosen status 3.
    services.Screen->ChooseRow = [&](TDataSet *ds) {
        for (ds->First(); !ds->Eof(); ds->Next())
            offered << ds->FieldByName(QStringLiteral("Wartosc"))->AsString();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Wartosc"))->DisplayLabel(), QStringLiteral("ID"));
        EXPECT_FALSE(ds->FieldByName(QStringLiteral("poziom_upr"))->Visible());
        return ds->Locate(QStringLiteral("Wartosc"), 3);
    };
    EXPECT_TRUE(ChangeStatusObiegu(QStringLiteral("{Z1}"), 78, -1, true));
    // Status 5 is not offered, as it needs more than level 1, while the added 12 is. Document {D1}
    // got 5 above without going through a list.
    EXPECT_EQ(offered.join(u','), QStringLiteral("0,1,2,3,4,12"));
    EXPECT_EQ(probe(QStringLiteral("SELECT status_obieg FROM zmng WHERE GUID = '{Z1}'")), QStringLiteral("3"));
    EXPECT_EQ(probe(QStringLiteral("SELECT info FROM log WHERE GUIDlink = '{Z1}' ORDER BY idn DESC LIMIT 1")),
              QStringLiteral("Zmiana statusu obiegu na: \"Sprawdzony\""));
    services.Screen->ChooseRow = nullptr;
    EXPECT_FALSE(ChangeStatusObiegu(QStringLiteral("{Z1}"), 78, -1, true)) << "cancelled: nothing written";
    EXPECT_EQ(probe(QStringLiteral("SELECT status_obieg FROM zmng WHERE GUID = '{Z1}'")), QStringLiteral("3"));
}

TEST_F(StatusRoutines, ADocumentIsLockedOnceAndReleased)
{
    EXPECT_TRUE(LockDocumentRecord(QStringLiteral("{D1}")));
    services.Screen->Calls.clear();
    // The same program asks again and is still refused: a lock does not stack, so whoever holds it
    // must not ask twice.
    EXPECT_FALSE(LockDocumentRecord(QStringLiteral("{D1}")));
    EXPECT_TRUE(shownText().contains(DocumentInUseMessage));
    EXPECT_TRUE(LockDocumentRecord(QStringLiteral("{D2}"))) << "another document";
    UnlockDocumentRecord(QStringLiteral("{D1}"));
    EXPECT_TRUE(LockDocumentRecord(QStringLiteral("{D1}")));
    // Both locks are given back, so no record stays locked for the tests that follow.
    UnlockDocumentRecord(QStringLiteral("{D1}"));
    UnlockDocumentRecord(QStringLiteral("{D2}"));
    // The column refers to the documents table by the alias O, so a query that uses it has to name
    // the table so.
    EXPECT_EQ(AccountColumnSQL().left(19), QStringLiteral("if(O.kontofk<>'',(s"));
}

// Builds the two fields the warnings look at. In usluga 1 marks a service and 0 goods. An empty
// list still gives an open dataset, which the warning about missing positions needs.
std::unique_ptr<TClientDataSet> warnPositions(std::initializer_list<std::pair<int, double>> rows)
{
    auto p = std::make_unique<TClientDataSet>();
    p->FieldDefs().Add(QStringLiteral("usluga"), ftInteger);
    p->FieldDefs().Add(QStringLiteral("Ilosc"), ftFloat);
    p->CreateDataSet();
    for (const auto &[usluga, ilosc] : rows)
        p->AppendRecord({usluga, ilosc});
    return p;
}

TEST_F(StatusRoutines, TheControllerWarnsAboutItsPositions)
{
    // The controller is declared before the shell and outlives it at the end of the test, hence
    // the detaching in the last lines.
    TCustomIngPoCom controller;
    controller.AfterConstruction();
    TShlOperacje po;
    po.AfterConstruction();
    controller.AddShlPo(&po);
    TClientDataSet h;
    h.FieldDefs().Add(QStringLiteral("rodzaj"), ftInteger);
    h.CreateDataSet();
    h.AppendRecord({1});
    auto services2 = warnPositions({{1, 1}, {1, 2}});
    controller.SetDataSets(&h, services2.get());
    EXPECT_EQ(controller.GetShlPo(), &po);
    services.Screen->Calls.clear();
    // The caller asks with a set of bits and gets back those that hold. Both rows are services
    // with quantities 1 and 2, so one bit remains.
    EXPECT_EQ(controller.WarnAboutPozycje(pwNoPositions | pwOnlyServices | pwAllQuantitiesZero), pwOnlyServices);
    EXPECT_TRUE(services.Screen->Calls.isEmpty()) << "only services, the setting off: no message";
    EXPECT_TRUE(controller.HasKontrahent);

    auto withGoods = warnPositions({{1, 1}, {1, 2}, {0, 1}});
    po.SetDataSet(withGoods.get());
    EXPECT_EQ(po.CheckPozycjeWarnings(pwOnlyServices), 0);
    // One of the rows is goods, so the set is not only services, but both quantities are 0 and
    // that bit stays.
    auto zero = warnPositions({{0, 0}, {1, 0}});
    po.SetDataSet(zero.get());
    EXPECT_EQ(po.CheckPozycjeWarnings(pwOnlyServices | pwAllQuantitiesZero), pwAllQuantitiesZero);

    auto none = warnPositions({});
    po.SetDataSet(none.get());
    // With no rows at all, "all quantities zero" would hold by mere logic. Only the lack of
    // positions is reported, so the user gets one message and not two.
    EXPECT_EQ(controller.WarnAboutPozycje(pwNoPositions | pwAllQuantitiesZero), pwNoPositions);
    ASSERT_EQ(services.Screen->Calls.size(), 1);
    EXPECT_TRUE(services.Screen->Calls[0].contains(QStringLiteral("UWAGA\rOstrzeżenie dotyczy pozycji dokumentu:\n"
                                                                  "Brak pozycji w dokumencie")))
        << services.Screen->Calls[0].toStdString();

    // A kind without positions is not looked at; kind 9 has no counterparty.
    h.Edit();
    h.FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(20);
    h.Post();
    // The positions dataset is still empty, so the 0 comes from the kind alone.
    EXPECT_EQ(controller.WarnAboutPozycje(pwNoPositions), 0);
    h.Edit();
    h.FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(9);
    h.Post();
    // The controller keeps what it knows of the kind in its own fields. After the kind of the
    // header changes they are read anew here, before they are checked.
    controller.ReadRodzajInfo();
    EXPECT_FALSE(controller.HasKontrahent);
    EXPECT_TRUE(controller.HasPozycje);
    EXPECT_EQ(controller.Grupa, kgMG);

    // Without a source shell only an insert may run without a key.
    EXPECT_FALSE(controller.EditRecordChecked(18, Variant()));
    EXPECT_TRUE(controller.Refused);
    // The datasets and the shell die before the controller, so it first drops the datasets and
    // then the shell it was given.
    controller.SetDataSets(nullptr, nullptr);
    controller.RemoveDetail(&po);
}

}   // namespace
