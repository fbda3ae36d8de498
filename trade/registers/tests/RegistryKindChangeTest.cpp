// A registry-office document turned into a purchase document of another
// kind: what the server allows (the document, its state, the person's
// groups and rights), the kinds it offers, the user's road through the
// questions and choices, and the server's change as the program's own
// account may call it with hostile arguments.

#include "trade/registers/RegistryKindChange.h"

#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "trade/documents/tests/SessionAccount.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/registers/windows/F_KorektaLataOpng.h"
#include "trade/editors/C_OpngE.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "appmodules/ModuleClasses.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QScopeGuard>

#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class RegistryKindChange : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        ResetOperKinds();
        exec("DELETE FROM operdoc WHERE rodzaj = 24");
        exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol) VALUES (1, 'Główny', 'MG'), "
             "(2, 'Zewnętrzny', 'ZW')");
        // E sees the documents of group G1 and may edit purchases and the
        // registry office's other correspondence.
        DropServerRights(*conn, Db().Name(), u"E"_s);
        for (int group : {kgZT, kgZP, kgNN})
            GrantServerRight(*conn, Db().Name(), u"E"_s, RightsPathOfGrupa(group), 4);
        // ...and receive into the second warehouse only.
        GrantServerRight(*conn, Db().Name(), u"E"_s, u"magazyny|2|przychod"_s, 1);
        exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', '{G1}')"_s.arg(Db().Name()));
        LogProgramSession();
    }
    void TearDown() override
    {
        DropServerRights(*conn, Db().Name(), u"E"_s);
        ResetOperKinds();
        DocumentController::TearDown();
    }
    // A stored document of group G1 (unless extra says otherwise).
    void document(const char *guid, int kind, const char *extra = "")
    {
        exec(u"INSERT INTO opng SET GUID = '%1', rodzaj = %2, grupaoper = %3, ugrpGUID = '{G1}', kontrGUID = '{K1}', "
             u"nrdokfin = '%1', kancelaria_kierunek = 1, datawystaw = '2026-03-02'"_s.arg(QString::fromLatin1(guid))
                 .arg(kind)
                 .arg(GrupaOfRodzaj(kind)));
        if (*extra)
            exec(u"UPDATE opng SET %1 WHERE GUID = '%2'"_s.arg(QString::fromUtf8(extra), QString::fromLatin1(guid)));
    }
    QString row(const char *guid)
    {
        return probe(u"SELECT CONCAT_WS('|', rodzaj, grupaoper, zmagazynu, domagazynu, FVRUdoWZ, korektaGUID, "
                     u"korektanrdokfin) FROM opng WHERE GUID = '%1'"_s.arg(QString::fromLatin1(guid)));
    }
    // The first column of each row of a call on the connection, joined.
    static QString column(TSQLConnection &c, const QString &sql, int col = 0)
    {
        auto r = c.ExecuteQuery(sql);
        QStringList out;
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, col));
        return out.join(u',');
    }
    // The user picks the row whose field has the value in the next list choice.
    void choose(const QString &field, const Variant &value)
    {
        services.Screen->ChooseRow = [field, value](TDataSet *ds) { return ds->Locate(field, value); };
    }
};

// The server's table of kinds is the program's own.
TEST_F(RegistryKindChange, TheServersKindsAreTheProgramsKinds)
{
    QStringList expected;
    for (int k = 0; k < OperKindCount; ++k) {
        const TOperKind &r = OperKinds()[k];
        expected << u"%1:%2:%3:%4:%5:%6:%7"_s.arg(k)
                        .arg(r.grupa)
                        .arg(r.kierunek_mag)
                        .arg(r.klasa)
                        .arg(r.rodzaj_korekty)
                        .arg(r.valid ? 1 : 0)
                        .arg(r.dolacz_mag);
    }
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT_WS(':', rodzaj, grupa, kierunek_mag, klasa, rodzaj_korekty, valid, "
                    u"dolacz_mag) ORDER BY rodzaj SEPARATOR ',') FROM `%1_auth`._opng_kinds"_s.arg(Db().Name())),
              expected.join(u','));
}

TEST_F(RegistryKindChange, TheServerSaysWhetherTheKindMayChange)
{
    document("{OK}", 104);
    document("{KN}", 111);
    document("{POS}", 104);
    exec("INSERT INTO oppo (GUID, GUIDNg) VALUES ('{P1}', '{POS}'), ('{P2}', '{POS}')");
    document("{SHUT}", 104, "status = 3");
    document("{SALE}", 1);
    document("{OTHER}", 104, "ugrpGUID = '{G2}'");
    document("{GONE}", 104, "deleted = 1");
    document("{COPY}", 104);
    ASSERT_EQ(TShellOpngE::InitEdit(u"{COPY}"_s, u"EDIT"_s), 0) << shown().toStdString();
    const auto dropCopy = qScopeGuard([] { TShellOpngE::Let(u"Clear"_s, u"{COPY}"_s, QString(), QString()); });
    struct Case {
        const char *guid, *state, *text;
    } cases[] = {{"{OK}", "OK", ""},
                 {"{KN}", "OK", ""},
                 {"{POS}", "ASK", "Dokument ma już pozycje (2). Czy mimo to zmienić jego rodzaj?"},
                 {"{SHUT}", "STOP.zamkniety", "Dokument jest zamknięty: jego rodzaju nie można zmienić."},
                 {"{SALE}", "STOP.rodzaj", "Rodzaj zmienia się tylko dokumentom kancelarii (ZP NN, KN IN)."},
                 {"{OTHER}", "STOP.brak", "Nie znaleziono dokumentu."},
                 {"{GONE}", "STOP.brak", "Nie znaleziono dokumentu."},
                 {"{NONE}", "STOP.brak", "Nie znaleziono dokumentu."},
                 {"{COPY}", "STOP.edycja", "Dokument jest właśnie edytowany: jego rodzaju nie można teraz zmienić."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guid);
        auto r = conn->ExecuteQuery(
            u"CALL opng_Kancelaria_Zmien_Rodzaj('init', '%1', '', '', '', '')"_s.arg(QString::fromLatin1(c.guid)));
        ASSERT_TRUE(r && r->RowCount() == 1);
        EXPECT_EQ(VarToStr(r->Value(0, 0)), QString::fromLatin1(c.state));
        EXPECT_EQ(VarToStr(r->Value(0, 1)), QString::fromUtf8(c.text));
    }
    // Without the right to edit other purchases the document stays as it is.
    GrantServerRight(*conn, Db().Name(), u"E"_s, RightsPathOfGrupa(kgZP), 3);
    EXPECT_EQ(column(*conn, u"CALL opng_Kancelaria_Zmien_Rodzaj('init', '{OK}', '', '', '', '')"_s), u"STOP.prawa"_s);
    EXPECT_EQ(column(*conn, u"CALL opng_Kancelaria_Zmien_Rodzaj('SELECT.rodzaje', '{OK}', '', '', '', '')"_s),
              QString())
        << "no kinds for a document that may not change";
}

TEST_F(RegistryKindChange, TheKindsOfferedArePurchaseKindsInUse)
{
    document("{OK}", 104);
    exec("INSERT INTO operdoc (rodzaj, grupa, nazwa, valid) VALUES (24, 4, 'ZP RU', 0)");
    const QString kinds =
        column(*conn, u"CALL opng_Kancelaria_Zmien_Rodzaj('SELECT.rodzaje', '{OK}', '', '', '', '')"_s);
    EXPECT_EQ(kinds, u"5,7,62,81,86,23,25,26,75,78,82,111"_s)
        << "purchases and the registry office's other kind; not the kind it has, the switched-off ZP RU, the "
           "invalid kinds or the delivery-difference protocol";
    // Which need a warehouse, issue stock, may take warehouse documents.
    auto r = conn->ExecuteQuery(u"CALL opng_Kancelaria_Zmien_Rodzaj('SELECT.rodzaje', '{OK}', '', '', '', '')"_s);
    QStringList flags;
    for (int i = 0; i < r->RowCount(); ++i)
        flags << u"%1:%2%3%4"_s.arg(VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 3)), VarToStr(r->Value(i, 4)),
                                    VarToStr(r->Value(i, 5)));
    EXPECT_EQ(flags.mid(0, 3), (QStringList{u"5:101"_s, u"7:110"_s, u"62:101"_s}));
    EXPECT_EQ(flags.last(), u"111:000"_s);
}

// The user's road: the server's word first, then the choices; every cancel
// ends with nothing changed.
TEST_F(RegistryKindChange, TheUserChangesTheKindThroughTheServersChoices)
{
    document("{SHUT}", 104, "status = 3");
    document("{POS}", 104);
    exec("INSERT INTO oppo (GUID, GUIDNg) VALUES ('{P1}', '{POS}')");
    document("{COST}", 104, "kontrGUID = '{K3}'");
    document("{INV}", 104);
    document("{KOR}", 104);
    document("{SRC}", 23, "kancelaria_kierunek = 0, nrdokfin = 'FZ 7/2026', datawystaw = '2026-02-10'");
    document("{ALIEN}", 23, "kontrGUID = '{K2}'");
    auto *dictionaries =
        static_cast<TDSlowniki *>(ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), u"DSlowniki"_s));
    const auto free = qScopeGuard([] { ApplicationModules().DestroyAll(); });
    TDataSet *warehouses = dictionaries->ShlMagazyny()->GetDataSet();
    for (warehouses->First(); !warehouses->Eof(); warehouses->Next()) {
        // Receipts into the second warehouse only.
        warehouses->Edit();
        warehouses->FieldByName(u"upr_prz"_s)
            ->SetAsFloat(warehouses->FieldByName(u"IdnMagazynu"_s)->AsInteger() == 2 ? 2 : 0);
        warehouses->Post();
    }
    TRegistryKindChange change;

    // A closed document: the server's reason as an error, nothing asked.
    services.Screen->Calls.clear();
    EXPECT_FALSE(ChangeRegistryDocumentKindSteps(u"{SHUT}"_s, change, nullptr));
    EXPECT_EQ(shownCount(u"Dokument jest zamknięty"_s), 1) << shown().toStdString();
    EXPECT_EQ(shownCount(u"Choice:"_s), 0);

    // A question the user answers No.
    services.Screen->Answers = {false};
    EXPECT_FALSE(ChangeRegistryDocumentKindSteps(u"{POS}"_s, change, nullptr));
    EXPECT_EQ(row("{POS}"), u"104|4|0|0|0||"_s);

    // "OK": nothing asked; a cost invoice needs no warehouse.
    services.Screen->Calls.clear();
    choose(u"Rodzaj"_s, Variant(23));
    ASSERT_TRUE(ChangeRegistryDocumentKindSteps(u"{COST}"_s, change, nullptr)) << shown().toStdString();
    EXPECT_EQ(services.Screen->Calls.filter(u"Question"_s).size(), 0) << shown().toStdString();
    EXPECT_EQ(row("{COST}"), u"23|4|0|0|0||"_s);

    // A purchase invoice: the user says warehouse documents take the goods,
    // and picks among the warehouses he may receive into.
    services.Screen->Calls.clear();
    services.Screen->Answers = {false};
    int choices = 0;
    services.Screen->ChooseRow = [&](TDataSet *ds) {
        ++choices;
        if (choices == 1)
            return ds->Locate(u"Rodzaj"_s, Variant(5));
        EXPECT_EQ(ds->RecordCount(), 1) << "the warehouses he may receive into";
        return ds->FieldByName(u"IdnMagazynu"_s)->AsInteger() == 2;
    };
    ASSERT_TRUE(ChangeRegistryDocumentKindSteps(u"{INV}"_s, change, nullptr)) << shown().toStdString();
    EXPECT_TRUE(shown().contains(u"Choice:Wybór magazynu "_s)) << shown().toStdString();
    EXPECT_EQ(row("{INV}"), u"5|1|0|2|1||"_s);
    EXPECT_FALSE(warehouses->Filtered()) << "the list's filter is taken off";

    // A correction: the corrected document chosen in the correction's
    // choice, among the counterparty's documents this kind corrects.
    services.Screen->Calls.clear();
    services.Screen->ChooseRow = [](TDataSet *ds) { return ds->Locate(u"Rodzaj"_s, Variant(25)); };
    QStringList offered;
    WhenModalShown([&](QWidget *w) {
        auto *dialog = qobject_cast<TFKorektaLataOpng *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->KontrGuid(), u"{K1}"_s);
        for (dialog->Rows()->First(); !dialog->Rows()->Eof(); dialog->Rows()->Next())
            offered << dialog->Rows()->FieldByName(u"GUID"_s)->AsString();
        ASSERT_TRUE(dialog->Rows()->Locate(u"GUID"_s, Variant(u"{SRC}"_s)));
        dialog->ButtonOK->click();
    });
    ASSERT_TRUE(ChangeRegistryDocumentKindSteps(u"{KOR}"_s, change, ChooseCorrectedDocumentNow)) << shown().toStdString();
    EXPECT_EQ(offered, QStringList{u"{SRC}"_s}) << "not another counterparty's, nor a kind 25 does not correct";
    EXPECT_EQ(row("{KOR}"), u"25|4|0|0|0|{SRC}|FZ 7/2026"_s);
    EXPECT_EQ(change.CorrectedGuid, u"{SRC}"_s);

    // Kind 25 may name no document: the kind changes with no link.
    document("{KOR3}", 104);
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TFKorektaLataOpng *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->CBBezDokumentu->setChecked(true);
        dialog->ButtonOK->click();
    });
    ASSERT_TRUE(ChangeRegistryDocumentKindSteps(u"{KOR3}"_s, change, ChooseCorrectedDocumentNow));
    EXPECT_EQ(row("{KOR3}"), u"25|4|0|0|0||"_s);
    EXPECT_EQ(change.CorrectedGuid, QString());

    // Cancelling the corrected document's choice changes nothing.
    document("{KOR4}", 104);
    WhenModalShown([](QWidget *w) { qobject_cast<TFKorektaLataOpng *>(w)->ButtonCancel->click(); });
    EXPECT_FALSE(ChangeRegistryDocumentKindSteps(u"{KOR4}"_s, change, ChooseCorrectedDocumentNow));
    EXPECT_EQ(row("{KOR4}"), u"104|4|0|0|0||"_s);

    // A corrected document gone before the link, or one of another
    // counterparty (the choice lets the user pick another one): the kind is
    // not changed either.
    document("{KOR2}", 104);
    document("{SRC2}", 23);
    for (const char *picked : {"{SRC2}", "{ALIEN}"}) {
        SCOPED_TRACE(picked);
        const QString guid = QString::fromLatin1(picked);
        EXPECT_ANY_THROW(ChangeRegistryDocumentKindSteps(u"{KOR2}"_s, change,
                                                         [this, guid](QString &, int, QString &document) {
                                                             exec("UPDATE opng SET deleted = 1 WHERE GUID = '{SRC2}'");
                                                             document = guid;
                                                             return true;
                                                         }));
        EXPECT_EQ(row("{KOR2}"), u"104|4|0|0|0||"_s);
    }

    // Cancelling the kind's choice changes nothing.
    document("{LATER}", 104);
    services.Screen->ChooseRow = nullptr;
    EXPECT_FALSE(ChangeRegistryDocumentKindSteps(u"{LATER}"_s, change, nullptr));
    EXPECT_EQ(row("{LATER}"), u"104|4|0|0|0||"_s);
}

// The change as the program's own account may call it.
TEST_F(RegistryKindChange, TheServersChangeHoldsAgainstTheProgramsAccount)
{
    document("{DOC}", 104);
    document("{G2DOC}", 104, "ugrpGUID = '{G2}'");
    document("{SRC}", 23, "nrdokfin = 'FZ 1'");
    document("{ALIEN}", 23, "kontrGUID = '{K2}'");
    document("{SALE}", 1);
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t125kind_%1"_s.arg(::getpid()), u"Rodzaj.125"_s);
    auto station = account.Connect("E", "ewa");
    // Temporary tables of the names the routine reads change nothing.
    for (const char *t : {"opng", "_opng_kinds", "operdoc", "grupy_osob", "Magazyny", "opng_e", "oppo", "uprawnienia",
                          "IReg"})
        station->ExecuteDirect(
            u"CREATE TEMPORARY TABLE %1 (GUID VARCHAR(38), rodzaj INT, grupa INT, valid INT, IdnMagazynu INT)"_s.arg(
                QString::fromLatin1(t)));
    station->ExecuteDirect(u"INSERT INTO _opng_kinds VALUES ('', 1, 4, 1, 0)"_s);
    const auto call = [&](const QString &args) {
        station->ExecuteDirect(u"CALL opng_Kancelaria_Zmien_Rodzaj(%1)"_s.arg(args));
    };
    struct Case {
        const char *args;
    } refused[] = {{"'UPDATE.rodzaj', '{DOC}', '', '1', '0', '0'"},     // a sales kind
                   {"'UPDATE.rodzaj', '{DOC}', '', '64', '0', '0'"},    // the protocol
                   {"'UPDATE.rodzaj', '{DOC}', '', '6', '0', '0'"},     // an invalid kind
                   {"'UPDATE.rodzaj', '{DOC}', '', '104', '0', '0'"},   // the kind it has
                   {"'UPDATE.rodzaj', '{DOC}', '', '999', '0', '0'"},
                   {"'UPDATE.rodzaj', '{DOC}', '', '23 OR 1=1', '0', '0'"},
                   {"'UPDATE.rodzaj', '{DOC}', '', NULL, NULL, NULL"},
                   {"'UPDATE.rodzaj', '{DOC}', '', '5', '1', '77'"},   // no such warehouse
                   {"'UPDATE.rodzaj', '{DOC}', '', '5', '1', '2 OR 1'"},
                   {"'UPDATE.rodzaj', '{DOC}', '', '5', '1', '1'"},    // no right on it
                   {"'UPDATE.rodzaj', '{G2DOC}', '', '23', '0', '0'"},   // another group's
                   {"'UPDATE.rodzaj', '{SALE}', '', '23', '0', '0'"},    // no registry document
                   {"'KOR.init', '{DOC}', '', '{SRC}', '', ''"},         // not a correction
                   {"'DELETE', '{DOC}', '', '', '', ''"},
                   {"NULL, NULL, NULL, NULL, NULL, NULL"}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.args);
        EXPECT_ANY_THROW(call(QString::fromLatin1(c.args)));
    }
    EXPECT_EQ(row("{DOC}"), u"104|4|0|0|0||"_s);
    EXPECT_EQ(row("{G2DOC}"), u"104|4|0|0|0||"_s);
    EXPECT_EQ(row("{SALE}"), u"1|0|0|0|0||"_s);

    // A warehouse only for a kind that moves stock; the FVRUdoWZ flag only
    // for an invoice that may take warehouse documents.
    call(u"'UPDATE.rodzaj', '{DOC}', '', '25', '1', '2'"_s);
    EXPECT_EQ(row("{DOC}"), u"25|4|0|0|0||"_s);
    // Once changed, it is no registry-office document any more.
    EXPECT_ANY_THROW(call(u"'UPDATE.rodzaj', '{DOC}', '', '23', '0', '0'"_s));
    for (const char *corrected : {"{ALIEN}", "{SALE}", "{DOC}", "' OR '1'='1"}) {
        SCOPED_TRACE(corrected);
        EXPECT_ANY_THROW(
            call(u"'KOR.init', '{DOC}', '', %1, '', ''"_s.arg(station->QuotedString(QString::fromLatin1(corrected)))));
    }
    call(u"'KOR.init', '{DOC}', '', '{SRC}', '', ''"_s);
    EXPECT_EQ(row("{DOC}"), u"25|4|0|0|0|{SRC}|FZ 1"_s);
}

// The warehouse of the new kind: the server takes only one the person may
// receive into (or issue from), by the warehouse's own key when his rights
// hold it, else by the general key; with the setting of rights by
// warehouse groups, by the warehouse's group.
TEST_F(RegistryKindChange, TheServerTakesOnlyAWarehouseThePersonHasTheRightOn)
{
    exec("INSERT IGNORE INTO Magazyny (IdnMagazynu, Opis, symbol, grupa) VALUES (3, 'Trzeci', 'M3', 7)");
    const auto clean = qScopeGuard([this] { exec("DELETE FROM IReg WHERE GUID = '{WG}'"); });
    TestSessionAccount account(*conn, conn->Params(), Db().Name(), u"t125wh_%1"_s.arg(::getpid()), u"Rodzaj.125w"_s);
    auto station = account.Connect("E", "ewa");
    const QString db = Db().Name();
    struct Case {
        const char *what;
        std::function<void()> rights;
        int warehouse;
        bool taken;
    } cases[] = {
        {"no key of the warehouse nor the general one", [] {}, 1, false},
        {"the warehouse's own key", [] {}, 2, true},
        {"the general key", [&] { GrantServerRight(*conn, db, u"E"_s, u"magazyny|przychod"_s, 1); }, 1, true},
        {"the warehouse's own key at 0 before the general one",
         [&] { GrantServerRight(*conn, db, u"E"_s, u"magazyny|1|przychod"_s, 0); }, 1, false},
        {"by groups: the group's key, not the warehouse's",
         [&] {
             exec("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES ('{WG}', 'Kelt\\\\SYSTEM\\\\SORVAN', "
                  "'uprawnienia_magazynow_wg_grup', 0, 1)");
             GrantServerRight(*conn, db, u"E"_s, u"magazyny|7|przychod"_s, 1);
             GrantServerRight(*conn, db, u"E"_s, u"magazyny|3|przychod"_s, 0);
         },
         3, true},
        {"by groups: warehouse 2 by its group 0's key, not its own",
         [&] { GrantServerRight(*conn, db, u"E"_s, u"magazyny|0|przychod"_s, 0); }, 2, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.rights();
        const QString guid = u"{W%1}"_s.arg(++n);
        document(guid.toLatin1().constData(), 104);
        const QString args = u"'UPDATE.rodzaj', '%1', '', '5', '0', '%2'"_s.arg(guid).arg(c.warehouse);
        if (c.taken) {
            EXPECT_NO_THROW(station->ExecuteDirect(u"CALL opng_Kancelaria_Zmien_Rodzaj(%1)"_s.arg(args)));
            EXPECT_EQ(row(guid.toLatin1().constData()), u"5|1|0|%1|0||"_s.arg(c.warehouse));
        } else {
            EXPECT_ANY_THROW(station->ExecuteDirect(u"CALL opng_Kancelaria_Zmien_Rodzaj(%1)"_s.arg(args)));
            EXPECT_EQ(row(guid.toLatin1().constData()), u"104|4|0|0|0||"_s);
        }
    }
}

}   // namespace
