/*
 * Drives the document controller against a real database and checks three things: the header and
 * position fields in memory, the messages shown, and the rows read back from the server. Rows are
 * put into opng, oppo and kontrah by plain SQL, a Document is created or opened through its
 * controller, and probe reads the result past the controller. The screen records its calls and the
 * trace its server calls; both pile up, so tests clear them before the step they count. Answers
 * holds the replies to coming questions. Settings and rights are set before the action that reads
 * them.
 */
#include "trade/documents/tests/DocumentFixture.h"

#include <QHash>
#include <QScopeGuard>

namespace {

// ---------------------------------------------------------------- closing dates

TEST_F(DocumentController, ClosingDatesLockDocumentsByTheirOwnDate)
{
    // Three different dates, so that the date in a message tells which limit was applied: general
    // in March, purchases in April, sales in May.
    OPNGInfo().DataZabrOper = day(2026, 3, 31);
    OPNGInfo().DataZabrOperZakupy = day(2026, 4, 30);
    OPNGInfo().DataZabrOperSprzedaz = day(2026, 5, 31);
    struct Case {
        const char *name;
        int rodzaj;
        const char *datawplywu, *datawystaw, *datasprzed;
        bool readOnly;
        const char *message;
    } cases[] = {
        {"a purchase received on the purchase closing date", 5, "2026-04-30", "2026-04-30", "2026-04-30", true,
         "Nie można edytować dokumentów zakupowych o dacie wpływu mniejszej lub równej : 2026-04-30"},
        {"a purchase received the next day", 5, "2026-05-01", "2026-04-01", "2026-04-01", false, ""},
        {"a sale issued later but sold on the sales closing date", 1, "2026-06-05", "2026-06-05", "2026-05-31", true,
         "dokumentów sprzedażowych o dacie wystawienia lub sprzedaży mniejszej lub równej : 2026-05-31"},
        {"a sale after the sales closing date", 1, "2026-06-01", "2026-06-01", "2026-06-01", false, ""},
        {"a warehouse issue on the general closing date", 10, "2026-03-31", "2026-03-31", "2026-03-31", true,
         "Nie można edytować dokumentów o dacie wpływu mniejszej lub równej : 2026-03-31"},
        {"an order is never refused", 27, "2020-01-01", "2020-01-01", "2020-01-01", false, ""},
    };
    // The closing day itself is locked and the next day is free. A purchase goes by datawplywu
    // alone, so its issue date of 1 April does not lock it, while for a sale one early date is
    // enough: issued on 5 June but sold on 31 May, it is refused.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses the same GUID, so the previous row has to go first.
        exec("DELETE FROM opng");
        exec(QStringLiteral("INSERT INTO opng (GUID, rodzaj, datawplywu, datawystaw, datasprzed, KontrNazwa) VALUES "
                            "('{D1}', %1, '%2', '%3', '%4', 'stara')")
                 .arg(c.rodzaj)
                 .arg(QString::fromLatin1(c.datawplywu), QString::fromLatin1(c.datawystaw),
                      QString::fromLatin1(c.datasprzed)));
        // Messages of the previous case would otherwise satisfy or spoil the checks on shown().
        services.Screen->Calls.clear();
        Document d(conn.get());
        ASSERT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{D1}")), false));
        EXPECT_EQ(d.ctrl.SkipApply(), c.readOnly);
        EXPECT_EQ(d.po.SkipApply(), c.readOnly) << "the positions follow the header";
        if (*c.message)
            EXPECT_TRUE(shown().contains(QString::fromUtf8(c.message))) << shown().toStdString();
        else
            EXPECT_TRUE(shown().isEmpty()) << shown().toStdString();
        d.setH("KontrNazwa", QStringLiteral("nowa"));
        const int result = d.ctrl.ApplyChanges(-1);
        EXPECT_EQ(result == 0, !c.readOnly);
        // Read back from the table, so a save that reports a refusal but still writes would be
        // caught.
        EXPECT_EQ(probe(QStringLiteral("SELECT KontrNazwa FROM opng WHERE GUID = '{D1}'")),
                  c.readOnly ? QStringLiteral("stara") : QStringLiteral("nowa"));
    }
}

TEST_F(DocumentController, TheRightToEditAfterClosingWarnsOncePerAction)
{
    // The purchase of 15 March falls under both limits, which lets the test show which of the two
    // messages wins.
    OPNGInfo().DataZabrOper = day(2026, 3, 31);
    OPNGInfo().DataZabrOperZakupy = day(2026, 3, 31);
    exec("INSERT INTO opng (GUID, rodzaj, datawplywu, KontrNazwa) VALUES ('{D1}', 5, '2026-03-15', 'stara')");
    const QString warning = QStringLiteral("Uwaga! Edytujesz dokument");

    // Without the right the save is refused with the general date's message.
    Document d(conn.get());
    ASSERT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{D1}")), false));
    d.ctrl.SetSkipApply(false);   // past the open's lock: the save checks again
    d.setH("KontrNazwa", QStringLiteral("nowa"));
    // The refusal must show in the result, in ApplyAborted and in the untouched row, since callers
    // may look at any of them.
    EXPECT_EQ(d.ctrl.ApplyChanges(-1), -1);
    EXPECT_TRUE(d.ctrl.ApplyAborted);
    EXPECT_TRUE(shown().contains(QStringLiteral("Nie można edytować dokumentów o dacie wpływu mniejszej lub równej : "
                                                "2026-03-31 \rMożesz wyłącznie przeglądać")))
        << shown().toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT KontrNazwa FROM opng WHERE GUID = '{D1}'")), QStringLiteral("stara"));

    // With the right: one warning for the action, and the save passes.
    user->Levels = {{QStringLiteral("opng|EditPoCzasie"), 1}};
    // Two rounds on one controller: opening and saving together give one warning, and the next
    // opening must warn again. A flag that was not reset between actions would fail the second
    // round.
    for (int action = 0; action < 2; ++action) {
        SCOPED_TRACE(action);
        services.Screen->Calls.clear();
        ASSERT_TRUE(d.ctrl.ExecuteAction(18, Variant(QStringLiteral("{D1}")), false));
        EXPECT_FALSE(d.ctrl.SkipApply());
        d.setH("KontrNazwa", QStringLiteral("nowa %1").arg(action));
        EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0);
        // The calls were cleared before the opening, so this count covers both the opening and the
        // save.
        EXPECT_EQ(shownCount(warning), 1) << shown().toStdString();
        EXPECT_EQ(probe(QStringLiteral("SELECT KontrNazwa FROM opng WHERE GUID = '{D1}'")),
                  QStringLiteral("nowa %1").arg(action));
    }
}

// ---------------------------------------------------------------- new documents and their save

TEST_F(DocumentController, NewDocumentParametersFillTheHeader)
{
    // All cases start on 10 March 2026, so 7 days give 17 March and 0 days the same day, while -1
    // leaves the expected date null.
    struct Case {
        const char *name;
        int rodzaj;
        double kurs;
        int days;       // DniPowiekszeniaDatyPlatnosciOczekiwanej
        bool vatNull;   // InicjujDateVatNullDlaZTZP
        const char *nrwewn;
        const char *expected;   // dataplatnosci_oczekiwana, empty: not written
        bool dataVat;
    } cases[] = {
        {"rate 0 counts as 1", 1, 0, 0, false, "", "2026-03-10", true},
        {"a foreign rate", 1, 4.25, 7, false, "", "2026-03-17", true},
        {"days -1 are not written", 1, 0, -1, false, "", "", true},
        {"the office kind", 104, 0, 0, false, "KANCELARIA", "2026-03-10", true},
        {"a purchase keeps no VAT date when asked", 5, 0, 0, true, "", "2026-03-10", false},
        {"a purchase gets the VAT date otherwise", 5, 0, 0, false, "", "2026-03-10", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the document is created, because creation reads both settings.
        reg().WriteInteger(QStringLiteral("DniPowiekszeniaDatyPlatnosciOczekiwanej"), c.days,
                           QStringLiteral("Kontrah"));
        reg().WriteBool(QStringLiteral("InicjujDateVatNullDlaZTZP"), c.vatNull);
        Document d(conn.get());
        // Fixes the working date so that the expected dates do not depend on the day the test
        // runs.
        d.ctrl.WorkingDateOverride = day(2026, 3, 10);
        ASSERT_TRUE(d.create(c.rodzaj, c.kurs));
        EXPECT_EQ(d.h("rodzaj")->AsInteger(), c.rodzaj);
        EXPECT_EQ(d.h("kurs")->AsFloat(), c.kurs == 0 ? 1.0 : c.kurs);
        EXPECT_EQ(d.h("kurs_rozliczen")->AsFloat(), c.kurs == 0 ? 1.0 : c.kurs);
        EXPECT_EQ(d.h("nrwewn")->AsString(), QString::fromLatin1(c.nrwewn));
        EXPECT_EQ(d.h("datawplywu")->AsDateTime(), day(2026, 3, 10));
        // A null date is turned into an empty text first, to match the empty expectation of the
        // case with -1 days.
        EXPECT_EQ(
            d.h("dataplatnosci_oczekiwana")->IsNull()
                ? QString()
                : DateTimeToQDate(d.h("dataplatnosci_oczekiwana")->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd")),
            QString::fromLatin1(c.expected));
        EXPECT_EQ(!d.h("data_vat")->IsNull(), c.dataVat);
        // The expected flag is taken from the kinds table, so the check holds for whichever side
        // the kind has there.
        EXPECT_EQ(d.h("rozrachunek")->AsInteger(), OperKindOf(c.rodzaj)->strona_rozrach != 0 ? 1 : 0);
        EXPECT_EQ(d.h("idnuser")->AsString(), QStringLiteral("jan"));
        EXPECT_EQ(d.ctrl.WorkingDateOverride, 0.0) << "the override is used once";
        d.ctrl.CancelChanges();
    }
}

TEST_F(DocumentController, TheSaveWritesPositionsHeaderAndTheServersRecount)
{
    Document d(conn.get());
    d.ctrl.WorkingDateOverride = day(2026, 6, 1);
    ASSERT_TRUE(d.create(1, 4.5, 2));
    const QString guid = d.h("GUID")->AsString();
    ASSERT_FALSE(guid.isEmpty());
    // The two categories show both rules: -1 tells the positions to keep their own, 5 is copied
    // into them as text.
    d.setH("KatCol1", -1);
    d.setH("KatCol2", 5);
    d.header.Post();
    for (int i = 0; i < 3; ++i) {
        d.position(0, i + 1);
        EXPECT_EQ(d.p("lp")->AsInteger(), i + 1) << "lp is the count before it, plus one";
        EXPECT_EQ(d.p("kurs")->AsFloat(), 4.5) << "the header's rate";
        EXPECT_EQ(d.p("GUIDNg")->AsString(), guid);
        EXPECT_EQ(d.p("kat2")->AsString(), QStringLiteral("5"));
    }
    // A category the header leaves (-1) stays as the position has it.
    d.positions.Edit();
    // The cursor still stands on the last position added, so the own category belongs to lp 3 in
    // the expected rows below.
    d.p("kat1")->SetAsString(QStringLiteral("własna"));
    d.positions.Post();

    // The count: 3 positions, 5 realised are cut to 3.
    d.setH("ilepozzreal", 5);
    d.header.Post();
    // Counts the positions into ilepoz and cuts ilepozzreal down to that number, so 5 realised of
    // 3 becomes 3.
    d.ctrl.UpdatePozycjeCount();
    EXPECT_EQ(d.h("ilepoz")->AsInteger(), 3);
    EXPECT_EQ(d.h("ilepozzreal")->AsInteger(), 3);

    // From here on the trace and the screen hold the save alone, so that the counts of 1 below
    // mean once per save.
    Trace.clear();
    services.Screen->Calls.clear();
    d.ctrl.ShowSaveProgress = true;
    EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0);
    EXPECT_TRUE(d.ctrl.ApplySucceeded);
    EXPECT_EQ(shownCount(QStringLiteral("Zapis na serwerze")), 1) << shown().toStdString();
    EXPECT_EQ(shownCount(QStringLiteral("CloseBusy")), 1) << "the save closes the progress it opened";
    EXPECT_EQ(traced(QStringLiteral("UPDATE_OPNG_REC")), 1);
    // The server's recount must agree with the count made in memory.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal) FROM opng WHERE GUID = '%1'").arg(guid)),
              QStringLiteral("3/3"));
    // Each row reads lp:kat1:kat2:linked. In 1::5:1 the first category is empty, the second is 5,
    // and the closing 1 says that idnoper equals the header's idn, which ties the position to its
    // saved header.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(P.lp, ':', P.kat1, ':', P.kat2, ':', P.idnoper = N.idn) "
                                   "ORDER BY P.lp) FROM oppo P JOIN opng N ON N.GUID = P.GUIDNg WHERE N.GUID = '%1'")
                        .arg(guid)),
              QStringLiteral("1::5:1,2::5:1,3:własna:5:1"));

    // A category written on the server afterwards is copied by the next save.
    exec(QStringLiteral("UPDATE oppo SET kat2 = 'x' WHERE GUIDNg = '%1'").arg(guid));
    // Opened again so that the positions in memory hold the x just written on the server; the save
    // then has a real difference to put right.
    ASSERT_TRUE(d.ctrl.ExecuteAction(18, Variant(guid), false));
    // Just the header is changed, which shows that the copying of categories does not depend on an
    // edited position.
    d.setH("uwagi", QStringLiteral("zmiana"));
    EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0);
    // DISTINCT folds the three positions into one value; a leftover x would appear beside the 5.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT kat2) FROM oppo WHERE GUIDNg = '%1'").arg(guid)),
              QStringLiteral("5"));
}

TEST_F(DocumentController, AFailedSaveStillRecountsOnTheServer)
{
    Document d(conn.get());
    ASSERT_TRUE(d.create(1));
    const QString guid = d.h("GUID")->AsString();
    d.header.Post();
    d.position(0, 1, "{T1}");
    d.positions.Edit();
    // Above the limit of 1000 that the constraint below sets, so the refusal comes from the server
    // and not from a check in the program.
    d.p("ilosc")->SetAsFloat(5000);
    d.positions.Post();
    // The server refuses the position.
    exec("ALTER TABLE oppo ADD CONSTRAINT chk_test_ilosc CHECK (ilosc < 1000)");
    // The constraint changes the table itself, so the guard drops it on each way out of the test;
    // left behind, it would break later tests.
    auto dropCheck = qScopeGuard([this] { exec("ALTER TABLE oppo DROP CONSTRAINT chk_test_ilosc"); });
    Trace.clear();
    EXPECT_NE(d.ctrl.ApplyChanges(-1), 0);
    EXPECT_FALSE(d.ctrl.ApplySucceeded);
    // The recount must run once even though the positions were refused.
    EXPECT_EQ(traced(QStringLiteral("UPDATE_OPNG_REC")), 1) << Trace.join(QStringLiteral("\n")).toStdString();
    // The header was part of the same save and must not stay behind without its position.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE GUID = '%1'").arg(guid)), QStringLiteral("0"));
}

// ---------------------------------------------------------------- positions

TEST_F(DocumentController, NewPositionsTakeTheHeadersDefaults)
{
    // A setting of 2 is distinguishable from the 0 expected for kind 73, which does not follow the
    // setting.
    reg().WriteInteger(QStringLiteral("Domyslny typ symbolow towarowych"), 2, TOPNGInfo::SettingsPath);
    for (int rodzaj : {1, 73}) {
        SCOPED_TRACE(rodzaj);
        Document d(conn.get());
        ASSERT_TRUE(d.create(rodzaj));
        d.setH("KatCol1", -1);
        d.setH("KatCol2", 5);
        d.header.Post();
        // The defaults are checked right after Append, before any Post, so they must be filled
        // when the row is created.
        d.positions.Append();
        EXPECT_EQ(d.p("TypSymbolow")->AsInteger(), rodzaj == 73 ? 0 : 2);
        EXPECT_EQ(d.p("Ilosc")->AsFloat(), 1.0);
        EXPECT_EQ(d.p("kat1")->AsString(), QString()) << "-1 leaves the category";
        EXPECT_EQ(d.p("kat2")->AsString(), QStringLiteral("5"));
        EXPECT_EQ(d.p("idnvat")->AsInteger(), TShlPo::DefaultIdnVat());
        // Returnable packaging is priceless when the position is completed.
        d.p("idntowr")->SetAsString(QStringLiteral("{OPAK}"));
        // A price that is not zero, so that the 0 after Post is the work of completing the
        // position and not a value left from the start.
        d.p("cenanet")->SetAsFloat(12.5);
        d.p("opakowanie_zwrotne")->SetAsInteger(1);
        d.positions.Post();
        EXPECT_EQ(d.p("cenanet")->AsFloat(), 0.0);
        d.ctrl.CancelChanges();
    }
}

TEST_F(DocumentController, PositionsWarnings)
{
    Document d(conn.get());
    ASSERT_TRUE(d.create(1));
    d.header.Post();
    // Two warnings are asked for and one comes back: a document without positions is not also
    // reported as having zero quantities.
    EXPECT_EQ(d.po.CheckPozycjeWarnings(pwNoPositions | pwAllQuantitiesZero), int(pwNoPositions));
    d.position(1, 1, "{U1}");
    d.position(1, 2, "{U2}");
    // The answer is a mask of the warnings asked for. Two services raise pwOnlyServices, and a
    // single position with goods added below takes it away.
    EXPECT_EQ(d.po.CheckPozycjeWarnings(pwOnlyServices), int(pwOnlyServices));
    d.position(0, 1, "{T1}");
    EXPECT_EQ(d.po.CheckPozycjeWarnings(pwOnlyServices), 0);
    // Two of the three positions are services; the one with goods is not counted.
    EXPECT_EQ(TINgPoCOM::CountPozycjeUsluga(&d.positions, 1), 2);

    // A position without goods is refused and its edit cancelled.
    d.positions.Append();
    services.Screen->Calls.clear();
    EXPECT_FALSE(d.ctrl.CheckPozycjaTowar());
    EXPECT_TRUE(shown().contains(QStringLiteral("Pozycja musi posiadać identyfikator towaru")));
    // The appended row is gone and the three earlier ones remain.
    EXPECT_EQ(d.positions.RecordCount(), 3);
}

// ---------------------------------------------------------------- counterparty change

TEST_F(DocumentController, ChoosingTheCounterpartyCopiesItsCard)
{
    // The payer is a separate card with its own NIP, so a mix-up with the buyer's would show. The
    // categories run from 1 to 5 in katcol0 to katcol4, so a value taken from a neighbouring
    // column would too: katcol3 must be 4.
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, nip, Ulica, ZipCode, NazwaMiasta, PlatnikGUID, sposplat, "
         "katcol0, katcol1, katcol2, katcol3, katcol4, powiazany, KlasaRabatowa, kontofk, kontofk2, SplitPayment) "
         "VALUES "
         "('{K1}', 'Firma Kowalski', 'KOW', '5260001246', 'Polna 1', '00-001', 'Warszawa', '{P1}', 2, "
         "1, 2, 3, 4, 5, 1, 7, '201-1', '202-1', 1), ('{P1}', 'Płatnik', 'PL', '1111111111', '', '', '', '', 2, "
         "0, 0, 0, 0, 0, 0, 0, '', '', 0)");
    Document d(conn.get());
    ASSERT_TRUE(d.create(1));
    d.setH("kontrGUID", QStringLiteral("{K1}"));
    // The header starts with a flag of its own; the MPP;TP expected below shows that the new flag
    // is appended and does not replace it.
    d.setH("jpkflags", QStringLiteral("MPP"));
    Trace.clear();
    EXPECT_TRUE(d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, true));
    EXPECT_EQ(d.h("KontrNazwa")->AsString(), QStringLiteral("Firma Kowalski"));
    // Put together from three fields of the card: Ulica, ZipCode and NazwaMiasta.
    EXPECT_EQ(d.h("KontrAdres")->AsString(), QStringLiteral("Polna 1, 00-001 Warszawa"));
    EXPECT_EQ(d.h("Kontrnip")->AsString(), QStringLiteral("5260001246"));
    EXPECT_EQ(d.h("platnikGUID")->AsString(), QStringLiteral("{P1}"));
    EXPECT_EQ(d.h("kontrsymbol")->AsString(), QStringLiteral("KOW"));
    EXPECT_EQ(d.h("sposobplatn")->AsInteger(), 2);
    EXPECT_EQ(d.h("katcol3")->AsInteger(), 4);
    EXPECT_EQ(d.h("jpkflags")->AsString(), QStringLiteral("MPP;TP"));
    EXPECT_EQ(d.h("kontofk")->AsString(), QStringLiteral("201-1")) << "a sale's receivable account";
    EXPECT_EQ(d.h("split_payment")->AsInteger(), 1);
    EXPECT_EQ(d.ctrl.KlasaRabatowa(), 7);
    EXPECT_EQ(traced(QStringLiteral("OPNG.after.apply")), 1);
    // The running mark must be lowered again when the change has finished.
    EXPECT_FALSE(KontrGUIDChangeRunning());

    // Saved, the server fills the payer's NIP.
    EXPECT_EQ(d.ctrl.ApplyChanges(-1), 0);
    // Repeated after the save because the server's part works on the stored row, and at the first
    // call the header was not yet in the table.
    d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, false);
    EXPECT_EQ(probe(QStringLiteral("SELECT platniknip FROM opng WHERE kontrGUID = '{K1}'")),
              QStringLiteral("1111111111"));
}

TEST_F(DocumentController, BlockedSalesAndLimitsRefuseTheCounterparty)
{
    // The second card allows 1000 of credit; the open document below owes 1100 with nothing
    // settled, which is 100 over the limit.
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, Blokujsprzedaz, sposplat, kredyt) VALUES "
         "('{BLOK}', 'Zablokowany', 'ZB', 1, 2, 0), ('{DLUZNIK}', 'Dłużnik', 'DL', 0, 2, 1000)");
    // The debtor is entered as the payer as well, since receivables are summed by platnikGUID.
    exec("INSERT INTO opng (GUID, rodzaj, platnikGUID, kontrGUID, CKwota, CRozliczone, CWN, rozrachunek, sposobplatn, "
         "dataplatnosci) VALUES ('{STARY}', 1, '{DLUZNIK}', '{DLUZNIK}', 1100, 0, 1, 1, 2, CURRENT_DATE)");

    // Blocked sales on an issue: the message, the field cleared, refused.
    Document d(conn.get());
    ASSERT_TRUE(d.create(10));
    d.setH("kontrGUID", QStringLiteral("{BLOK}"));
    EXPECT_FALSE(d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, true));
    EXPECT_TRUE(shown().contains(QStringLiteral("Kontrahent: Zablokowany\rSymbol: \"ZB\"\rMa zablokowaną sprzedaż")))
        << shown().toStdString();
    // A blocked counterparty is removed from the header, not merely refused, so the document
    // cannot be saved with him.
    EXPECT_EQ(d.h("kontrGUID")->AsString(), QString());
    EXPECT_EQ(d.h("KontrNazwa")->AsString(), QString());
    d.ctrl.CancelChanges();

    // Over the credit limit, the user keeps him off: the header is not written.
    ASSERT_TRUE(d.create(1));
    d.setH("kontrGUID", QStringLiteral("{DLUZNIK}"));
    services.Screen->Calls.clear();
    // Prepares the reply to the question about the limit: no.
    services.Screen->Answers = {false};
    EXPECT_FALSE(d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, true));
    EXPECT_TRUE(shown().contains(QStringLiteral("Zaległości wybranego kontrahenta przekraczają limit sprzedaży")))
        << shown().toStdString();
    EXPECT_EQ(d.h("KontrNazwa")->AsString(), QString());
    // He agrees: accepted and written.
    services.Screen->Answers = {true};
    // The same field is passed again, so a refusal over the limit must have left the GUID in
    // place, unlike the blocked case above.
    EXPECT_TRUE(d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, true));
    EXPECT_EQ(d.h("KontrNazwa")->AsString(), QStringLiteral("Dłużnik"));
    // The prepared reply was used up, which proves that the question was asked and the acceptance
    // did not slip past it.
    EXPECT_TRUE(services.Screen->Answers.empty());
}

// ---------------------------------------------------------------- settling and starting documents

// The settlement window: it settles the whole amount, or is cancelled.
class FakeSettlements : public TRozliczeniaGUI {
public:
    // Writes the settled amount before it answers, even when the answer is to cancel. A cancelled
    // settlement therefore leaves a changed header in memory, and the test can see whether the
    // controller throws the change away.
    bool ShowSettlement(TDataSet *Header, TPersistentDataSetShell *) override
    {
        ++Shown;
        Header->Edit();
        Header->FieldByName(QStringLiteral("CRozliczone"))
            ->SetAsFloat(Header->FieldByName(QStringLiteral("CKwota"))->AsFloat());
        return Answer;
    }
    bool Answer = true;
    // Counts the openings of the window, so that refusals made before it can be told from
    // cancelling in it.
    int Shown = 0;
};

TEST_F(DocumentController, SettlingADocument)
{
    // One document for each outcome: D1 can be settled, D2 is not subject to settlement
    // (rozrachunek 0), and D3 carries a fresh LockFlag as if in use elsewhere.
    exec("INSERT INTO opng (GUID, rodzaj, rozrachunek, CKwota, LockFlag, datawplywu) VALUES "
         "('{D1}', 1, 1, 100, NULL, CURRENT_DATE), ('{D2}', 1, 0, 100, NULL, CURRENT_DATE), "
         "('{D3}', 1, 1, 100, NOW(), CURRENT_DATE)");
    Document d(conn.get());
    int resets = 0;
    d.ctrl.OnReset = [&](TINgPoCOM *, int) { ++resets; };
    // Checked before a window is installed: without one, both calls must answer false and not
    // fail.
    EXPECT_FALSE(d.ctrl.Settle(QStringLiteral("{D1}"))) << "no settlements in the program";
    EXPECT_FALSE(d.ctrl.EditForSettlement(QStringLiteral("{D1}")));

    FakeSettlements settlements;
    SetRozliczeniaGUI(&settlements);
    // The installed pointer refers to a local object. The guard is declared after it and so runs
    // first, taking the pointer back while the object still exists.
    auto uninstall = qScopeGuard([] { SetRozliczeniaGUI(nullptr); });
    struct Case {
        const char *guid;
        bool answer, ok;
        const char *shown;
        const char *settled;
    } cases[] = {
        {"{D3}", true, false, "Dokument ten jest już używany przez innego użytkownika systemu", "0"},
        {"{D2}", true, false, "Dokument ten nie podlega rozliczeniom", "0"},
        {"{D1}", false, false, "", "0"},
        {"{D1}", true, true, "", "100"},
    };
    // D1 is cancelled first and accepted last, so the same row shows 0 after the cancel and 100
    // after the acceptance.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid);
        services.Screen->Calls.clear();
        settlements.Answer = c.answer;
        const int before = resets;
        EXPECT_EQ(d.ctrl.Settle(QString::fromLatin1(c.guid)), c.ok);
        EXPECT_FALSE(d.ctrl.SettleBusy);
        // The controller is reset once per call whatever the outcome, so a refused document does
        // not stay open in it.
        EXPECT_EQ(resets, before + 1) << "the controller is prepared again";
        if (*c.shown) {
            EXPECT_TRUE(shown().contains(QString::fromUtf8(c.shown))) << shown().toStdString();
        }
        // FLOOR drops the decimals, which lets the amount be compared as a plain text.
        EXPECT_EQ(probe(QStringLiteral("SELECT FLOOR(CRozliczone) FROM opng WHERE GUID = '%1'")
                            .arg(QString::fromLatin1(c.guid))),
                  QString::fromLatin1(c.settled));
    }
    // The window opened for the two D1 cases alone; the locked document and the one outside
    // settlements were turned away earlier.
    EXPECT_EQ(settlements.Shown, 2);
}

TEST_F(DocumentController, StartingADocumentAndFindingOne)
{
    Document d(conn.get());
    // Creates and saves a document of kind 0 in one call; the row is looked for in the table, as
    // the controller itself is closed again afterwards.
    EXPECT_TRUE(TINgPoCOM::CreateDocumentFromShell(&d.ctrl, 0, nullptr, true, true, false, 1, 0, false));
    EXPECT_EQ(d.ctrl.AutoCreation, 1);
    EXPECT_FALSE(d.header.Active()) << "the controller is back in its initial state";
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng WHERE rodzaj = 0 AND deleted = 0")), QStringLiteral("1"));
    // Without a controller the call answers false instead of failing.
    EXPECT_FALSE(TINgPoCOM::CreateDocumentFromShell(nullptr, 0, nullptr, true, true, false, 1, 0, false));

    exec("INSERT INTO opng (GUID, nrdokfin) VALUES ('{N1}', 'FV 1/2026')");
    EXPECT_TRUE(d.ctrl.RecordExists(QStringLiteral("nrdokfin"), QStringLiteral("opng"), QStringLiteral("nrdokfin"),
                                    QStringLiteral("FV 1/2026"), true));
    EXPECT_TRUE(shown().contains(QStringLiteral("Dokument o takim identyfikatorze już istnieje.")));
    // Found by the server's collation, but not the same text.
    EXPECT_FALSE(d.ctrl.RecordExists(QStringLiteral("nrdokfin"), QStringLiteral("opng"), QStringLiteral("nrdokfin"),
                                     QStringLiteral("fv 1/2026"), false));
    // Quotes inside the value are part of the text looked for, so nothing matches.
    EXPECT_FALSE(d.ctrl.RecordExists(QStringLiteral("nrdokfin"), QStringLiteral("opng"), QStringLiteral("nrdokfin"),
                                     QStringLiteral("x' OR '1'='1"), false));
    // A table name that is not a plain identifier finds nothing, and the count below shows that
    // its second half was not run.
    EXPECT_FALSE(d.ctrl.RecordExists(QStringLiteral("nrdokfin"), QStringLiteral("opng; DELETE FROM opng"),
                                     QStringLiteral("nrdokfin"), QStringLiteral("FV 1/2026"), false));
    // Two rows: the document created at the start of the test and the one inserted as N1.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM opng")), QStringLiteral("2"));
}

// ---------------------------------------------------------------- server procedures

TEST_F(DocumentController, TheAfterSaveProceduresStayWithTheirDocument)
{
    // Document A claims 9 realised positions but has 2, so the recount has something to cut. B
    // shares its counterparty and warehouse and serves to show that nothing spills over.
    exec("INSERT INTO opng (idn, GUID, rodzaj, kontrGUID, zmagazynu, ilepozzreal, datawystaw) VALUES "
         "(7, '{A}', 1, '{K}', 3, 9, '2026-01-02'), (8, '{B}', 1, '{K}', 3, 0, '2026-01-02')");
    // A's positions add up to 15 in value and 3 in weight; the 99 and 9 of B would stand out in
    // those sums.
    exec("INSERT INTO oppo (GUID, GUIDNg, wartmag, waga) VALUES ('{A1}', '{A}', 10, 1), ('{A2}', '{A}', 5, 2), "
         "('{B1}', '{B}', 99, 9)");
    // Rolled back with the caller's transaction.
    exec("START TRANSACTION");
    // A commit inside the procedure would make the caller's ROLLBACK useless, and ilepoz would
    // then read 2 instead of 0.
    exec("CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '{A}', '', '', '')");
    exec("ROLLBACK");
    EXPECT_EQ(probe(QStringLiteral("SELECT ilepoz FROM opng WHERE GUID = '{A}'")), QStringLiteral("0"));

    exec("CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '{A}', '', '', '')");
    // Reads as count/realised/value/weight: 2 positions, 9 cut to 2, 10 + 5 = 15 and 1 + 2 = 3.
    EXPECT_EQ(
        probe(QStringLiteral("SELECT CONCAT(ilepoz, '/', ilepozzreal, '/', FLOOR(wartmag), '/', FLOOR(waga)) FROM opng "
                             "WHERE GUID = '{A}'")),
        QStringLiteral("2/2/15/3"));
    // A's two positions took the header's id, counterparty, warehouse and issue date, while B's
    // single one still has its empty defaults, 0::0: in this notation.
    EXPECT_EQ(probe(QStringLiteral(
                  "SELECT GROUP_CONCAT(CONCAT(idnoper, ':', kontrGUID, ':', zmagazynu, ':', IFNULL(datawystaw, '')) "
                  "ORDER BY GUID) FROM oppo")),
              QStringLiteral("7:{K}:3:2026-01-02,7:{K}:3:2026-01-02,0::0:"))
        << "another document's positions are untouched";
    // An empty or unknown GUID changes nothing; an unknown action is an error.
    exec("CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', '', '', '', '')");
    // The doubled quotes make one text with quotes in it, which is compared as a GUID and matches
    // no document.
    exec("CALL zelto_oppo_mag_tool('UPDATE_OPNG_REC', 'x'' OR ''1''=''1', '', '', '')");
    EXPECT_EQ(probe(QStringLiteral("SELECT ilepoz FROM opng WHERE GUID = '{B}'")), QStringLiteral("0"));
    // An action name the procedure does not know must raise an error, so that a misspelt call is
    // noticed.
    EXPECT_ANY_THROW(exec("CALL zelto_oppo_mag_tool('DELETE', '{A}', '', '', '')"));

    exec("INSERT INTO kontrah (GUID, nip) VALUES ('{K}', '123')");
    // B has a counterparty but no payer, so the procedure fills the payer and his NIP from the
    // card just added.
    exec("CALL zelto_ng_tools('OPNG.after.apply', '{B}', '', '', '', '', '')");
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(platnikGUID, '/', platniknip) FROM opng WHERE GUID = '{B}'")),
              QStringLiteral("{K}/123"))
        << "a document without a payer is paid by its counterparty";
    EXPECT_EQ(probe(QStringLiteral("SELECT kontrGUID FROM oppo WHERE GUID = '{B1}'")), QStringLiteral("{K}"));
    // A also lacks a payer, so it would have been filled too if the procedure had gone beyond the
    // GUID it was given.
    EXPECT_EQ(probe(QStringLiteral("SELECT platnikGUID FROM opng WHERE GUID = '{A}'")), QString());
    // A known action with a GUID that is in no table passes without an error.
    exec("CALL zelto_ng_tools('ZMNG.after.apply', '{Z}', '', '', '', '', '')");
    EXPECT_ANY_THROW(exec("CALL zelto_ng_tools('DROP', '{B}', '', '', '', '', '')"));
}

// A counterparty change on a document whose payer has 1 000 open
// receivables among 11 000 documents: the card is copied, and the limits'
// aggregate walks the payer's rows by the index, as the rows the server
// reads tell (the times at ten times the size are bench/limits_bench's).
TEST_F(DocumentController, ACounterpartyChangeOfABusyPayerReadsItsRowsByTheIndex)
{
    // Limits high enough not to refuse the change: the receivables come to 1 000 * 10 = 10 000 and
    // are at most 59 days late against 100 allowed.
    exec("INSERT INTO kontrah (GUID, Nazwa, Symbol, sposplat, kredyt, limitopoznienia) VALUES "
         "('{BUSY}', 'Duży odbiorca', 'DO', 2, 1000000000, 100)");
    // Every eleventh of the 11 000 numbers goes to the busy payer, which makes 1 000 rows; the
    // others are spread over up to 500 payers. The numbers come from a table of MariaDB's sequence
    // engine.
    exec(
        "INSERT INTO opng (GUID, rodzaj, platnikGUID, kontrGUID, CKwota, CWN, rozrachunek, sposobplatn, dataplatnosci) "
        "SELECT CONCAT('{B', seq, '}'), 1, IF(seq % 11 = 0, '{BUSY}', CONCAT('{P', seq % 500, '}')), '', 10, 1, 1, 2, "
        "CURRENT_DATE - INTERVAL (seq % 60) DAY FROM seq_1_to_11000");
    // Refreshes the index statistics after the bulk insert, so that the optimizer chooses its plan
    // by the data now in the table.
    exec("ANALYZE TABLE opng");
    Document d(conn.get());
    ASSERT_TRUE(d.create(1));
    d.setH("kontrGUID", QStringLiteral("{BUSY}"));
    ASSERT_TRUE(d.ctrl.KontrGUIDChange(d.h("kontrGUID"), &d.header, true));
    EXPECT_EQ(d.h("KontrNazwa")->AsString(), QStringLiteral("Duży odbiorca"));
    // The placeholder takes an index hint, so both measurements run the same query. The amount
    // follows the rule of RemainingAmount: the signed amount less what is settled.
    const QString aggregate = QStringLiteral(
        "SELECT SUM(IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) FROM opng O %1 LEFT JOIN platnosc P ON "
        "O.sposobplatn = P.idn WHERE O.platnikGUID = '{BUSY}' AND O.rozrachunek = 1 AND O.deleted = 0 "
        "AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone <> 0");
    // The difference of the session's counter before and after the query is its number of rows
    // read; unlike a time, it does not depend on the machine's load.
    const auto readsOf = [&](const QString &sql) {
        const qint64 before = SessionRowsRead(*conn);
        conn->ExecuteQuery(sql);
        return SessionRowsRead(*conn) - before;
    };
    const qint64 indexedReads = readsOf(aggregate.arg(QString()));
    // Forbidding the index gives the cost to compare with.
    const qint64 scanReads = readsOf(aggregate.arg(QStringLiteral("IGNORE INDEX (ix_opng_platnik_rozrach)")));
    // A ratio leaves room for the joined table: with one more read per row of the payer, it is
    // about 2 000 against 12 000, still more than four times less.
    EXPECT_LT(indexedReads * 4, scanReads) << indexedReads << " rows read with the index, " << scanReads << " without";
}

}   // namespace
