// The places of the simple dictionaries that answer operations of their
// own, on the real server: payment kinds, unit names, delivery texts, the
// statuses that may not be edited, correction reasons added once, a new
// feature class of goods linked to their instances; the rights of a user on
// warehouses and cash desks turned into lists, conditions and defaults; and
// the mail templates chosen (or not) for a message and edited with their
// variables.

#include "support/ValueListsFixture.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/windows/DBPlacesMagazyny.h"
#include "dictionaries/slowniki/windows/DBPlacesMembers.h"
#include "dictionaries/slowniki/windows/DBPlacesOdsetki.h"
#include "dictionaries/slowniki/windows/EOdsetki.h"
#include "dictionaries/slowniki/windows/ESpedycje.h"
#include "dictionaries/erp/windows/DBPlacesErpCechy.h"
#include "dictionaries/erp/windows/EERP_cechy_def.h"
#include "controls/JDBControls.h"
#include "grids/JDBGrid.h"
#include "dictionaries/mail/windows/DBPlacesMailContents.h"
#include "dictionaries/mail/windows/EMailContents.h"
#include "dictionaries/register/windows/DictionaryPlaces.h"

#include "appmodules/ModuleClasses.h"
#include "controls/DBKeyCombo.h"
#include "gui/tests/EditorDriver.h"
#include "dialogs/DbGuiSupport.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "user/IUser60.h"

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "grids/JDBGrid.h"
#include "db/Field.h"
#include "mail/ApplicationMailSender.h"
#include "mail/MailManagerPersist.h"
#include "records/DBEdit.h"
#include "records/EEditRecord.h"
#include "ui/Button.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// SetUp only loads the rows. The module and the places come with start(), which a test calls
// itself, so it can first add rows of its own or log a user in and have the places read them from
// the beginning.
class MemberPlaces : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IDbGuiSupport>(std::make_shared<TDbGuiSupport>());
        // The rows are chosen to differ where the tests look: warehouse 2 is not a primary one, 4
        // belongs to G9, which is none of the user's groups, and 1 and 2 share group 10 while 3
        // and 4 share 20. Templates M1 and M2 have one context and M3 another.
        for (const char *sql :
             {"DELETE FROM Magazyny", "DELETE FROM kasy", "DELETE FROM powody_korekty", "DELETE FROM erp_cechy_def",
              "DELETE FROM mail_contents", "DELETE FROM mail_contents_var",
              "INSERT INTO Magazyny (IdnMagazynu, Opis, grupa, primarymag, ugrpguid, wybor_dostawy) VALUES "
              "(1, 'Główny', 10, 1, 'G1', 0), (2, 'Hurtownia', 10, 0, 'G1', 1), (3, 'Sklep', 20, 1, 'ALL', 0), "
              "(4, 'Obcy', 20, 1, 'G9', 0)",
              "INSERT INTO kasy (idn, nazwakasy) VALUES (1, 'Kasa główna'), (2, 'Kasa sklepu'), (3, 'Kasa walutowa')",
              "INSERT INTO powody_korekty (nazwa) VALUES ('Zwrot towaru')",
              "INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue, ParamExtra) VALUES "
              "('OperStatus', '71', 'Zamknięty', 'Druk;NoEdit'), ('OperStatus', '72', 'Otwarty', 'Druk')",
              "INSERT INTO mail_contents (GUID, content, subject, body) VALUES "
              "('{M1}', 'Zamowienia', 'Potwierdzenie [nrzam]', 'Dzień dobry, [kontr]: zamówienie [nrzam] przyjęte.'), "
              "('{M2}', 'Zamowienia', 'Wysyłka', 'Wysłano.'), ('{M3}', 'Faktury', 'Faktura', 'Faktura w załączniku.')",
              "INSERT INTO mail_contents_var (slownikGUID, vars) VALUES ('Zamowienia', '[nrzam];[kontr];[brak]')"})
            exec(sql);
    }
    // The registry goes first, while the user, the module and the other services still stand. The
    // services are then emptied so that the next test begins without this one's user and settings.
    void TearDown() override
    {
        registry.reset();
        Services::Install<IUser>(nullptr);
        ApplicationModules().DestroyAll();
        Services::Install<IDbGuiSupport>(nullptr);
        Services::Install<IRegKelt>(nullptr);
        ValueListsFixture::TearDown();
    }
    // The module and the places, as at start-up.
    void start()
    {
        // The module comes first, then the registrations, and the registry is built from them
        // last. The mail templates have a registration of their own beside the one for the
        // dictionaries.
        ApplicationModules().Adopt(std::make_unique<TDSlowniki>(), QStringLiteral("DSlowniki"));
        AddDictionaryPlaceRegistrations();
        AddMailContentsPlaceRegistration();
        registry = std::make_unique<TDGUI_Sorvan>();
    }
    // A user "ewa" in the groups G1 and ALL with the right levels given (SQL
    // rows of (key, level)), logged in a session of the work connection.
    void logUser(const QString &levels)
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        // Can be called repeatedly: the person, the account and the groups are inserted with
        // IGNORE, while the rights and the logon row are deleted first, so new levels replace the
        // old ones. The first statement holds no %1 and is run as it stands.
        for (const QString &sql :
             {QStringLiteral("INSERT IGNORE INTO osoby (GUID, idnuser, rodzaj, user_type, Administrator, Nazwisko) "
                             "VALUES ('E', 'ewa', 1, 1, 0, 'Ewa')"),
              QStringLiteral("INSERT IGNORE INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) "
                             "VALUES ('AE', 'E', 'ewa', 0)"),
              QStringLiteral("INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('E', 'E'), ('E', 'G1'), ('E', 'ALL')"),
              QStringLiteral("DELETE FROM %1.uprawnienia WHERE osobaGUID = 'E'"),
              QStringLiteral("DELETE FROM %1._db_logons WHERE connection_id = CONNECTION_ID()"),
              QStringLiteral("INSERT INTO %1._db_logons (session_key_sha, server_boot, connection_id, state, osobaGUID, "
                             "login, last_seen) VALUES (SHA2(UUID(), 256), _sys_logon_boot(), CONNECTION_ID(), "
                             "'LOGGED', 'E', 'ewa', NOW())")})
            exec(sql.contains(QLatin1String("%1")) ? sql.arg(auth) : sql);
        // With no levels the user is logged in without a single right. The INSERT is skipped
        // because VALUES with nothing after it is not valid SQL.
        if (!levels.isEmpty()) {
            exec(QStringLiteral("INSERT INTO %1.uprawnienia (osobaGUID, miejsce, poziom) VALUES %2").arg(auth, levels));
            // The keys are the rights dictionary's, as the warehouses' and
            // cash desks' saves register them.
            exec(QStringLiteral("INSERT IGNORE INTO %1.uprawnienia_dict (miejsce, opis) SELECT miejsce, miejsce "
                                "FROM %1.uprawnienia WHERE osobaGUID = 'E'")
                     .arg(auth));
        }
        // The user object is made once per test and stays installed. Later calls only change the
        // rows on the server and let the same object identify itself again, so it does not go on
        // with what it read before.
        if (!user) {
            user = std::make_shared<TIUser60>();
            user->SetLogin(QStringLiteral("ewa"));
            user->SetPersonGUID(QStringLiteral("E"));
            Services::Install<IUser>(user);
        }
        user->ReIdentify();
    }
    // New levels, then the rights broadcast the places hear.
    void changeRights(const QString &levels)
    {
        logUser(levels);
        // The broadcast comes after the new rows are stored, because the places work out their
        // lists when they hear it. It needs start() to have run, since both places are looked up
        // by their id.
        for (int id : {TDBPlacesMagazyny::PlaceId, TDBPlacesKasy::PlaceId})
            PlaceSlowniki(id)->RightsChanged();
    }
    std::unique_ptr<TDGUI_Sorvan> registry;
    std::shared_ptr<TIUser60> user;
};

// Lets the getters that write into a reference be compared in one line. The condition starts empty
// and the field name is fixed, which is why the expected texts all speak of o.magazyn.
QString conditionOf(const std::function<void(const QString &, QString &)> &get)
{
    QString condition;
    get(QStringLiteral("o.magazyn"), condition);
    return condition;
}

}   // namespace

TEST_F(MemberPlaces, MembersAnswerTheirOwnOperations)
{
    exec("DELETE FROM platnosc");
    exec("INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (41, 'Przelew', 14, 2), (42, 'Gotówka', 0, 0)");
    // This table is not emptied, so the statement has to work whether or not a unit 77 is there
    // already.
    exec("INSERT INTO Jednostki (idn, Nazwa) VALUES (77, 'kg') ON DUPLICATE KEY UPDATE Nazwa = 'kg'");
    exec("DELETE FROM spedycje");
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('RODZ_SPED', '1', 'Kurier'), "
         "('RODZ_SPED', '3', 'Odbiór własny'), ('TYP_TRANSPORT', '2', 'Paleta'), ('PLATNOSC_SPED', '1', 'Nadawca')");
    // The numbers refer to the Value column of the primary dictionaries above. 0 has no entry in
    // any of them, so a zero column adds nothing to the delivery text.
    exec("INSERT INTO spedycje (Idn, GUID, RodzajSpedycji, TypTransportu, PlatnoscSpedycji, Opis) VALUES "
         "(1, '{S1}', 1, 2, 1, 'Kurier paleta'), (2, '{S2}', 3, 0, 0, 'Odbiór'), (3, '{S3}', 0, 0, 0, 'Bez')");
    start();

    // GetExtraInterface() is followed by a static_cast, which checks nothing at run time, so the
    // interface named here must be the one that belongs to the place id.
    auto *payments = static_cast<IDBPlacesPlatnosc *>(PlaceSlowniki(TDBPlacesPlatnosc::PlaceId)->GetExtraInterface());
    EXPECT_EQ(payments->GetPaymentKind(41), 2);
    EXPECT_EQ(payments->GetPaymentKind(42), 0);
    // An unknown payment is answered with the kind 1, not with 0, because 0 is a real kind:
    // payment 42 has it.
    EXPECT_EQ(payments->GetPaymentKind(999), 1) << "not in the dictionary";

    QString unit = QStringLiteral("x");
    auto *units = static_cast<IDBPlacesJednostki *>(PlaceSlowniki(TDBPlacesJednostki::PlaceId)->GetExtraInterface());
    units->GetUnitName(77, unit);
    EXPECT_EQ(unit, QStringLiteral("kg"));
    // The variable still holds "kg" from the call before, so this shows that an unknown unit
    // empties the text instead of leaving it.
    units->GetUnitName(-5, unit);
    EXPECT_EQ(unit, QString());

    auto *forwarding = static_cast<IDBPlacesSpedycje *>(PlaceSlowniki(TDBPlacesSpedycje::PlaceId)->GetExtraInterface());
    // Row 1 has all three parts: the kind, the transport in brackets, and the payment after a
    // carriage return. Row 2 has just a kind, so the brackets and the second line are left out.
    // Row 3 has no part at all, 99 has no row and the last key is NULL, and these three give an
    // empty text.
    const struct {
        Variant idn;
        QString text;
    } deliveries[] = {{Variant(1), QStringLiteral("Dostawa: Kurier (transport:Paleta)\rOpłata: Nadawca")},
                      {Variant(2), QStringLiteral("Dostawa: Odbiór własny")},
                      {Variant(3), QString()},
                      {Variant(99), QString()},
                      {Variant::Null(), QString()}};
    for (const auto &c : deliveries) {
        SCOPED_TRACE(VarToStr(c.idn).toStdString());
        QString text = QStringLiteral("x");
        forwarding->GetDeliveryText(c.idn, text);
        EXPECT_EQ(text, c.text);
    }

    auto *statuses = static_cast<IDBPlacesStatus *>(PlaceSlowniki(TDBPlacesStatus::StatusOperId)->GetExtraInterface());
    // ParamExtra is a list parted by semicolons: 71 has "Druk;NoEdit" and is locked, 72 has "Druk"
    // alone and may be edited.
    EXPECT_FALSE(statuses->CanEditStatus(71)) << "ParamExtra holds NoEdit";
    EXPECT_TRUE(statuses->CanEditStatus(72));
    EXPECT_TRUE(statuses->CanEditStatus(12345)) << "an unknown status";
    // The statuses are no node of their own: 5595 stays the production orders'.
    EXPECT_FALSE(TPlaceDispatcher::PlaceActions().count(TDBPlacesStatus::StatusZlecProdId));
    EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(1109));
    EXPECT_FALSE(PlaceSlowniki(TDBPlacesStatus::StatusOperId)->GUI_Edit(Variant(72), pemEdit, Variant(0), 0))
        << "values are edited in the primary dictionaries";
}

TEST_F(MemberPlaces, OnlyNewReasonsAreAddedAndTheirNamesListed)
{
    start();
    auto *reasons = static_cast<IDBPlacesPowodyKor *>(PlaceSlowniki(TDBPlacesPowodyKor::PlaceId)->GetExtraInterface());
    // The server's collation names the same reason whatever the letter case;
    // a repeated text and an apostrophe are taken as data.
    reasons->AddReasons({QStringLiteral("zwrot TOWARU"), QStringLiteral("Błąd ceny"), QStringLiteral("Błąd ceny"),
                         QStringLiteral("Rabat 'extra'"), QStringLiteral("  ")});
    // Five texts went in and two were stored. The first equals "Zwrot towaru" apart from letter
    // case, "Błąd ceny" came twice and counts once, and the blank one is skipped.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(nazwa ORDER BY nazwa SEPARATOR '|') FROM powody_korekty")),
              QStringLiteral("Błąd ceny|Rabat 'extra'|Zwrot towaru"));
    // The list starts with an entry that is no reason, so the comparison below shows that filling
    // replaces the content and does not add to it.
    QStringList names{QStringLiteral("stale")};
    reasons->FillReasonNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Błąd ceny"), QStringLiteral("Rabat 'extra'"),
                                  QStringLiteral("Zwrot towaru")}));
    // The reason is now found in the table and no longer just in the same call, and it is still
    // not added again.
    reasons->AddReasons({QStringLiteral("Błąd ceny")});
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM powody_korekty")), QStringLiteral("3"));
}

TEST_F(MemberPlaces, ANewFeatureClassOfGoodsIsLinkedToTheirInstances)
{
    start();
    auto *place = dynamic_cast<TDBPlacesERP_cechy_def *>(PlaceSlowniki(TDBPlacesERP_cechy_def::PlaceId));
    ASSERT_NE(place, nullptr);
    // Goods and their instances go together: naming one of the two tables brings the other in
    // after it. Further down "TowrNg;" is stored as "TowrNg;towrng_instancje;", so the pairing
    // works from both sides, while a table without a partner stays alone.
    EXPECT_EQ(TDBPlacesERP_cechy_def::PairedLinkTables(QStringLiteral("towrng_instancje;")),
              QStringLiteral("towrng_instancje;TowrNg;"));
    EXPECT_EQ(TDBPlacesERP_cechy_def::PairedLinkTables(QStringLiteral("kontrah;")), QStringLiteral("kontrah;"));

    // A cancelled name makes nothing.
    place->AskName = [](QString &) { return false; };
    EXPECT_FALSE(place->NewFeatureClass(QStringLiteral("TowrNg;")));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM erp_cechy_def")), QStringLiteral("0"));

    // Without a logged session the server makes nothing either.
    place->AskName = [](QString &name) {
        // The question for the name is answered with OK from here on, so the exception below comes
        // from the server and not from a cancelled name.
        name = QStringLiteral("Kolor 'RAL'");
        return true;
    };
    EXPECT_THROW(place->NewFeatureClass(QStringLiteral("TowrNg;")), Exception);
    logUser(QString());
    // The place gets link tables that differ from those of the new class, so that the check near
    // the end can see them restored after the editor has closed.
    place->SetLinkTables(QStringLiteral("kontrah;"));
    // The new class opens in its editor: a first date named, one value of
    // many, and two features typed on the second page.
    WhenModalShown([](QWidget *w) {
        // The handler was registered before the call that opens the editor, because that call does
        // not return until the window closes. An ASSERT in here leaves the handler alone, not the
        // test.
        auto *editor = qobject_cast<TEERP_cechy_def *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->EditNazwa->text(), QStringLiteral("Kolor 'RAL'"));
        EXPECT_FALSE(editor->EditTekstDataOd->isEnabled()) << "no first date yet";
        editor->CheckDataOd->click();
        EXPECT_TRUE(editor->EditTekstDataOd->isEnabled());
        TypeInto(editor->EditTekstDataOd, QStringLiteral("data nałożenia"));
        // The entry is looked up by its stored value "1", which is what radio_button holds in the
        // end. Qt does not send activated() for an index set from code, so the signal is sent by
        // hand for the editor to take it as the user's choice.
        const int one = editor->ComboWybor->findData(QStringLiteral("1"));
        editor->ComboWybor->setCurrentIndex(one);
        emit editor->ComboWybor->activated(one);
        editor->PageControl->setCurrentWidget(editor->TabFeatures);
        // The rows are added through the dataset behind the grid, so they pass through the same
        // dataset the editor shows and saves.
        TDataSet *features = editor->GLFeatures->DataSource()->DataSet();
        ASSERT_NE(features, nullptr);
        for (const char *text : {"Czerwony \"3020\"", "Biały"}) {
            features->Append();
            features->FieldByName(QStringLiteral("opis"))->SetAsString(QString::fromUtf8(text));
            features->Post();
        }
        editor->grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/erp-feature-class-editor.png"));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    place->NewFeatureClass(QStringLiteral("TowrNg;"));
    // CONCAT_WS skips NULL columns together with their separator, so a column that was not saved
    // would shorten the text and fail the comparison.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT_WS('|', nazwa, kontekst_tabel, ma_DataOd, tekst_DataOd, radio_button) "
                                   "FROM erp_cechy_def")),
              QStringLiteral("Kolor 'RAL'|TowrNg;towrng_instancje;|1|data nałożenia|1"));
    // The join shows that both features got the number of the new class. Ordered by idn they stand
    // as they were typed, the one with quotation marks first.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(c.opis ORDER BY c.idn SEPARATOR '|') FROM erp_cechy c "
                                   "JOIN erp_cechy_def d ON d.idn = c.IdnCechyDef")),
              QStringLiteral("Czerwony \"3020\"|Biały"));
    EXPECT_EQ(place->GetLinkTables(), QStringLiteral("kontrah;")) << "the shell's own tables come back";
    EXPECT_FALSE(place->CanDelete());
}

TEST_F(MemberPlaces, WarehouseRightsBecomeListsConditionsAndDefaults)
{
    // Only the general issue key: every warehouse without its own key.
    logUser(QStringLiteral("('E', 'magazyny|rozchod', 1), ('E', 'magazyny|2|rozchod', 0), "
                           "('E', 'magazyny|3|przychod', 2)"));
    start();
    auto *warehouses = PlaceMagazyny();
    ASSERT_NE(warehouses, nullptr);
    // The user sees the warehouses of his groups (G1 and ALL), not 4.
    EXPECT_EQ(warehouses->GetIssueList().Values(), (QList<int>{1, 3}));
    // There is no general key for receipts, so 3 stands alone with its own key of level 2.
    EXPECT_EQ(warehouses->GetReceiptList().Values(), QList<int>{3});
    using namespace std::placeholders;
    EXPECT_EQ(conditionOf([&](const QString &f, QString &c) { warehouses->GetIssueCondition(f, c); }),
              QStringLiteral("(o.magazyn=1 OR o.magazyn=3)"));
    // The issue part comes first and the receipt part second, each in its own brackets. 3 has both
    // rights and is repeated. The text holds an OR outside brackets, so a caller joining it with
    // AND has to wrap it.
    EXPECT_EQ(conditionOf([&](const QString &f, QString &c) { warehouses->GetRightsCondition(f, c); }),
              QStringLiteral("(o.magazyn=1 OR o.magazyn=3) OR (o.magazyn=3)"));
    // The first argument picks the right: 1 asks for issue and 2 for receipt. So warehouse 1
    // passes with 1 and fails with 2, in line with the two lists above.
    EXPECT_TRUE(warehouses->HasRight(1, 1));
    EXPECT_FALSE(warehouses->HasRight(1, 2));
    EXPECT_TRUE(warehouses->HasRight(0, 3));
    EXPECT_FALSE(warehouses->HasRight(2, 1));
    // "ALL" in capitals searches across the groups and finds 1, the first primary warehouse with
    // the issue right. In small letters it is the group itself, to which 3 belongs. G7 has no
    // warehouse and gives 0.
    EXPECT_EQ(warehouses->GetDefaultWarehouse(QStringLiteral("ALL")), 1);
    EXPECT_EQ(warehouses->GetDefaultWarehouse(QStringLiteral("all")), 3) << "the group ALL, not any group";
    EXPECT_EQ(warehouses->GetDefaultWarehouse(QStringLiteral("G1")), 1);
    EXPECT_EQ(warehouses->GetDefaultWarehouse(QStringLiteral("G7")), 0);
    EXPECT_TRUE(warehouses->IsDeliveryChoice(2));
    EXPECT_FALSE(warehouses->IsDeliveryChoice(1));
    QString a, b;
    // An unknown number gives an empty description and does not spoil the other one: 2 is found,
    // 99 is not.
    warehouses->GetTwoDescriptions(2, 99, a, b);
    EXPECT_EQ(a, QStringLiteral("Hurtownia"));
    EXPECT_EQ(b, QString());
    // The rights columns changed nothing the shell would send.
    auto *shell = DSlowniki()->ShlMagazyny();
    // The levels are written into columns of the client's rows. They must not count as edits, or
    // the next save would try to send them to the server.
    EXPECT_EQ(shell->GetChangeCount(), 0);

    // A warehouse added in its editor comes under the general issue key at
    // once, and the list read again keeps every row's rights.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEEditRecord *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->CaptionText().startsWith(TDBPlacesSlowniki::EditorDefaultTitle))
            << "warehouses are edited under the common title: " << editor->CaptionText().toStdString();
        TDataSet *ds = editor->DataSet();
        // The new row belongs to the group ALL, so the user can see it, and no key names it, so
        // nothing but the general issue key can give a right to it.
        ds->FieldByName(QStringLiteral("IdnMagazynu"))->SetAsInteger(5);
        ds->FieldByName(QStringLiteral("Opis"))->SetAsString(QStringLiteral("Nowy"));
        ds->FieldByName(QStringLiteral("ugrpguid"))->SetAsString(QStringLiteral("ALL"));
        editor->BtnOk->click();
    });
    auto *warehousePlace = dynamic_cast<TDBPlacesMagazyny *>(PlaceSlowniki(TDBPlacesMagazyny::PlaceId));
    ASSERT_NE(warehousePlace, nullptr);
    EXPECT_TRUE(warehousePlace->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    // The new warehouse is in the list without a rights broadcast from the test: saving in the
    // editor is enough for the place to work its lists out again.
    EXPECT_EQ(warehouses->GetIssueList().Values(), (QList<int>{1, 3, 5}));
    TDataSet *rows = shell->GetDataSet();
    ASSERT_TRUE(rows->Locate(QStringLiteral("IdnMagazynu"), Variant(5)));
    // 5 carries the level 1 of the general key. 3 still has level 2 from its own receipt key, so
    // the reading after the save filled the levels again for old rows too.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("upr_roz"))->AsInteger(), 1);
    ASSERT_TRUE(rows->Locate(QStringLiteral("IdnMagazynu"), Variant(3)));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("upr_prz"))->AsInteger(), 2);
    EXPECT_EQ(shell->GetChangeCount(), 0);
    // The row is removed directly in SQL, which the place cannot notice, so it is told to work its
    // lists out again before the next set of rights.
    exec("DELETE FROM Magazyny WHERE IdnMagazynu = 5");
    warehousePlace->RightsChanged();

    // No primary warehouse with the issue right: no default.
    changeRights(QStringLiteral("('E', 'magazyny|2|rozchod', 3)"));
    // The general key is gone, so 2 remains with its own key of level 3. It is not a primary
    // warehouse, and the default in the next line is therefore 0.
    EXPECT_EQ(warehouses->GetIssueList().Values(), QList<int>{2});
    EXPECT_EQ(warehouses->GetDefaultWarehouse(QStringLiteral("ALL")), 0);
    // With no receipt right the condition is an empty text, not one that is false for every row.
    EXPECT_EQ(conditionOf([&](const QString &f, QString &c) { warehouses->GetReceiptCondition(f, c); }), QString());

    // By groups: the keys name the groups, and the lists hold group numbers.
    RegKelt()->WriteBool(TDBPlacesMagazyny::ByGroupsSetting, true);
    // The setting is written before the rights change because the lists are made during the
    // broadcast. From here the number in a key is a group: 20 holds warehouses 3 and 4, and 10
    // holds 1 and 2.
    changeRights(QStringLiteral("('E', 'magazyny|20|rozchod', 1), ('E', 'magazyny|10|przychod', 1)"));
    EXPECT_EQ(warehouses->GetIssueList().Values(), QList<int>{20});
    EXPECT_EQ(warehouses->GetReceiptList().Values(), QList<int>{10});
    // HasRight still takes the number of a warehouse and goes by its group. 1 is in group 10,
    // which has the receipt right alone, so issue is refused. 3 is in 20 and may issue, 2 is in 10
    // and may receive.
    EXPECT_FALSE(warehouses->HasRight(1, 1));
    EXPECT_TRUE(warehouses->HasRight(1, 3));
    EXPECT_TRUE(warehouses->HasRight(2, 2));
}

TEST_F(MemberPlaces, CashDeskRightsBecomeListsConditionsAndTheDefault)
{
    logUser(QStringLiteral("('E', 'kasy|2|KP', 1), ('E', 'kasy|3|KP', 2), ('E', 'kasy|3|KW', 1), "
                           "('E', 'kasy|1|KP', 0)"));
    start();
    auto *desks = dynamic_cast<TDBPlacesKasy *>(PlaceSlowniki(TDBPlacesKasy::PlaceId));
    ASSERT_NE(desks, nullptr);
    // Desk 1 has a KP key too, but with level 0, and that keeps it out of the list.
    EXPECT_EQ(desks->GetKPList().Values(), (QList<int>{2, 3}));
    EXPECT_EQ(desks->GetKWList().Values(), QList<int>{3});
    QString condition;
    desks->GetRightsCondition(QStringLiteral("nrkasy"), condition);
    EXPECT_EQ(condition, QStringLiteral("(nrkasy=2 OR nrkasy=3) OR (nrkasy=3)"));
    // The default is the first desk of the KP list. Further down, when the user has just a KW
    // right, there is none and the answer is 0.
    EXPECT_EQ(desks->GetDefaultCashDesk(), 2);
    TDataSet *ds = DSlowniki()->DataSet(QStringLiteral("cdsKasy"));
    // The column holds the level itself and not a plain yes: 2 for desk 3, as in its key.
    EXPECT_EQ(ds->Lookup(QStringLiteral("idn"), Variant(3), QStringLiteral("upr_kp")).ToInt(), 2);

    changeRights(QStringLiteral("('E', 'kasy|1|KW', 1)"));
    EXPECT_EQ(desks->GetDefaultCashDesk(), 0);
    // The variable still holds the condition read earlier, so the getter has to empty it when no
    // desk has the right.
    desks->GetKPCondition(QStringLiteral("nrkasy"), condition);
    EXPECT_EQ(condition, QString());

    // The cash desks not read: the lists stay empty until the next broadcast.
    ds->Close();
    changeRights(QStringLiteral("('E', 'kasy|1|KP', 1)"));
    EXPECT_TRUE(desks->GetKPList().Values().isEmpty());
}

TEST_F(MemberPlaces, AMailTemplateIsChosenOnlyOnOkAndFilledFromTheRecord)
{
    start();
    TDBPlacesMailContents *place = PlaceMailContents();
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(TPlaceDispatcher::MailContentsRegistered());
    IApplicationMailSender *sender = ApplicationMailSender();
    ASSERT_NE(sender, nullptr);
    // The sender belongs to the application and not to this test. A known subject is set first, so
    // that the checks can tell whether a choice touched the message.
    sender->SetSubject(QStringLiteral("przed"));

    // The fields bear the names of the template variables without their brackets: [nrzam] is
    // filled from nrzam and [kontr] from kontr.
    TClientDataSet order;
    order.FieldDefs().Add(QStringLiteral("nrzam"), ftString, 20);
    order.FieldDefs().Add(QStringLiteral("kontr"), ftString, 50);
    order.CreateDataSet();
    order.Append();
    order.FieldByName(QStringLiteral("nrzam"))->SetAsString(QStringLiteral("ZM/7/2026"));
    order.FieldByName(QStringLiteral("kontr"))->SetAsString(QStringLiteral("Alfa"));
    order.Post();

    // Cancel chooses nothing, whatever row stood current.
    QString guid = QStringLiteral("x");
    WhenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_FALSE(place->ChooseMailTemplate(QStringLiteral("Zamowienia"), &order, guid));
    // The cancelled choice empties the GUID, which came in as "x", and leaves the sender's subject
    // alone.
    EXPECT_EQ(guid, QString());
    EXPECT_EQ(sender->GetSubject(), QStringLiteral("przed"));

    // OK takes the current template (the first by subject) and fills it.
    WhenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    EXPECT_TRUE(place->ChooseMailTemplate(QStringLiteral("Zamowienia"), &order, guid));
    // By subject "Potwierdzenie" stands before "Wysyłka", so M1 is current when the window opens.
    // "Faktura" would come before both, but M3 belongs to another context and is not offered.
    EXPECT_EQ(guid, QStringLiteral("{M1}"));
    EXPECT_EQ(sender->GetSubject(), QStringLiteral("Potwierdzenie ZM/7/2026"));
    EXPECT_EQ(sender->GetBody(), QStringLiteral("Dzień dobry, Alfa: zamówienie ZM/7/2026 przyjęte."));
    EXPECT_TRUE(sender->GetManager()->EditBeforeSend);

    // With the setting off only the template's GUID comes back.
    sender->SetSubject(QStringLiteral("przed"));
    RegKelt()->WriteBool(QStringLiteral("Slownik_tresci_email"), false, QStringLiteral("Mail"));
    WhenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    EXPECT_TRUE(place->ChooseMailTemplate(QStringLiteral("Zamowienia"), &order, guid));
    EXPECT_EQ(guid, QStringLiteral("{M1}"));
    EXPECT_EQ(sender->GetSubject(), QStringLiteral("przed"));
    // A context without templates offers nothing.
    EXPECT_FALSE(place->ChooseMailTemplate(QStringLiteral("Brak 'x'"), &order, guid));
}

TEST_F(MemberPlaces, MailTemplatesAreEditedWithTheirVariables)
{
    start();
    TDBPlacesMailContents *place = PlaceMailContents();
    ASSERT_NE(place, nullptr);
    // The list is opened before anything is added, with three rows. The count of four at the end
    // therefore shows that saving makes the place read it again.
    place->GetShell()->GetDataSet()->Open();

    // A new template that the user leaves stores nothing.
    place->ChooseContext = [](QString &context) {
        // Answers the question for the context, here and for the second new template further down,
        // because the function stays set on the place.
        context = QStringLiteral("Zamowienia");
        return true;
    };
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEMailContents *>(w);
        ASSERT_NE(editor, nullptr);
        editor->EditSubject->setText(QStringLiteral("Porzucony"));
        editor->ActionCancelUpdatesAndExit->trigger();
    });
    EXPECT_FALSE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM mail_contents")), QStringLiteral("3"));

    // A new template gets the context chosen and the variables it offers.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEMailContents *>(w);
        ASSERT_NE(editor, nullptr);
        // Lets the events still waiting for the new window be handled before its label and list
        // are read.
        QApplication::processEvents();
        EXPECT_EQ(editor->LabelContent->text(), QStringLiteral("Zamowienia"));
        // The three entries come from the context's text "[nrzam];[kontr];[brak]", split at the
        // semicolons.
        ASSERT_EQ(editor->lb1->count(), 3);
        editor->EditSubject->setFocus();
        QTest::keyClicks(editor->EditSubject, QStringLiteral("Przypomnienie"));
        editor->MemoBody->setPlainText(QStringLiteral("Zamówienie\nczeka"));
        // textCursor() returns a copy, so moving it does nothing to the memo until setTextCursor()
        // puts it back. The insertion point is set to the very start so that the result does not
        // depend on where the text left it.
        QTextCursor top = editor->MemoBody->textCursor();
        top.movePosition(QTextCursor::Start);
        editor->MemoBody->setTextCursor(top);
        // The variable goes to the end of the line with the cursor, not to the cursor itself, and
        // gets a space on both sides: "Zamówienie" becomes "Zamówienie [nrzam] " while the second
        // line stays as it was.
        editor->InsertVariable(editor->lb1->item(0)->text());
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("EMailContents.png")));
        EXPECT_TRUE(SaveLargePicture(editor, QStringLiteral("EMailContents-large.png")));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(content, '|', subject, '|', body) FROM mail_contents "
                                   "WHERE subject = 'Przypomnienie'")),
              QStringLiteral("Zamowienia|Przypomnienie|Zamówienie [nrzam] \nczeka"));
    EXPECT_EQ(place->GetShell()->GetDataSet()->RecordCount(), 4) << "the list is read again";
}

TEST_F(MemberPlaces, RateTablesAreEditedWithTheirRatesAndDeletedOnlyWhenUnused)
{
    exec("DELETE FROM tabodsetki");
    exec("DELETE FROM tabeleodsetek");
    // rodzaj tells the two kinds of table apart: 0 for interest and 2 for depreciation. The places
    // list their own kind alone.
    exec("INSERT INTO tabeleodsetek (idn, GUID, nazwa, rodzaj) VALUES (61, '{T0}', 'Ustawowe', 0), "
         "(62, '{T2}', 'Budynki', 2), (63, '{T3}', 'Maszyny', 2)");
    exec("DELETE FROM TowrNg WHERE GUID = '{ST}'");
    // An article refers to table 62 by its idn and not by its GUID. This puts {T2} in use, while
    // {T3} stays free.
    exec("INSERT INTO TowrNg (GUID, symbol, st_TabelaAmortP) VALUES ('{ST}', 'ST1', 62)");
    start();
    auto *interest = dynamic_cast<TDBPlacesOdsetki *>(PlaceSlowniki(TDBPlacesOdsetki::InterestPlaceId));
    auto *depreciation = dynamic_cast<TDBPlacesOdsetki *>(PlaceSlowniki(TDBPlacesOdsetki::DepreciationPlaceId));
    ASSERT_TRUE(interest && depreciation);
    EXPECT_TRUE(TPlaceDispatcher::PlaceActions().count(5910) && TPlaceDispatcher::PlaceActions().count(5911));

    // Each place lists its kind of tables; only an unused depreciation table
    // may be deleted.
    for (const auto &[place, key, deletable] :
         {std::tuple{interest, "{T0}", false}, std::tuple{depreciation, "{T2}", false},
          std::tuple{depreciation, "{T3}", true}}) {
        // The three cases: an interest table may not be deleted even when nothing uses it, {T2} is
        // held by the article above, and {T3} is a depreciation table without a user.
        SCOPED_TRACE(key);
        place->BrowseShell()->GetDataSet()->Close();
        // The kind is set between the closing and the opening, so that the rows are read again
        // with it. An open dataset would still show what it had read before.
        dynamic_cast<TShlOdsetkiNg *>(place->BrowseShell())->KindFilter = place->GetTableKind();
        place->BrowseShell()->OpenIfClosed(false);
        ASSERT_TRUE(place->LocateKey(Variant(QString::fromLatin1(key))));
        EXPECT_EQ(place->CanDelete(), deletable);
    }
    EXPECT_TRUE(shown(TDBPlacesOdsetki::InUseMessage));

    // A new interest table is saved with its rates; a cancelled one stores nothing.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEOdsetki *>(w);
        ASSERT_NE(editor, nullptr);
        editor->EditNazwa->setFocus();
        QTest::keyClicks(editor->EditNazwa, QStringLiteral("Porzucona"));
        editor->ActionCancelUpdatesAndExit->trigger();
    });
    EXPECT_FALSE(interest->GUI_Edit(Variant(), pemNew, Variant(0), 0));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM tabeleodsetek")), QStringLiteral("3"));
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEOdsetki *>(w);
        ASSERT_NE(editor, nullptr);
        editor->EditNazwa->setFocus();
        QTest::keyClicks(editor->EditNazwa, QStringLiteral("Handlowe"));
        TDataSet *rates = editor->GLRates->DataSource()->DataSet();
        rates->Append();
        // The rate row gets just its percentage here. The link to its table is the editor's work,
        // and the join on tabelaGUID below finds the row only if that was filled in.
        rates->FieldByName(QStringLiteral("procent"))->SetAsFloat(11.25);
        rates->Post();
        // An interest table: the day, no month and no sum, its own rate label.
        EXPECT_FALSE(editor->IsDepreciationLayout());
        EXPECT_EQ(editor->SysId(), 5910);
        // isHidden() tells whether the widget itself was hidden and does not depend on its parents
        // being visible, so these checks hold for an edit on any page of the editor.
        EXPECT_FALSE(editor->dbeData->isHidden());
        EXPECT_TRUE(editor->EMiesiac->isHidden());
        EXPECT_TRUE(editor->ESProcent->isHidden());
        EXPECT_EQ(rates->FieldByName(QStringLiteral("procent"))->DisplayLabel(), QStringLiteral("Wartość odsetek"));
        EXPECT_EQ(editor->xlcRodzaj->currentText(), QStringLiteral("Odsetki za zwłokę"));
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("EOdsetki.png")));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(interest->GUI_Edit(Variant(), pemNew, Variant(0), 0));
    // The kind 0 was never entered by the test: it comes from the place through which the table
    // was made.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(t.nazwa, '|', t.rodzaj, '|', r.procent) FROM tabeleodsetek t "
                                   "JOIN tabodsetki r ON r.tabelaGUID = t.GUID WHERE t.nazwa = 'Handlowe'")),
              QStringLiteral("Handlowe|0|11.25"));

    // A depreciation table: its month and rate typed in the edits, the sum
    // of its rates, its ledger analytics; the kind is only shown.
    WhenModalShown([](QWidget *w) {
        auto *editor = qobject_cast<TEOdsetki *>(w);
        ASSERT_NE(editor, nullptr);
        // The same editor class serves both places. Here the day gives way to the month and the
        // sum, and the rate column gets another label.
        EXPECT_TRUE(editor->IsDepreciationLayout());
        EXPECT_EQ(editor->SysId(), 5911);
        EXPECT_TRUE(editor->dbeData->isHidden());
        EXPECT_FALSE(editor->EMiesiac->isHidden());
        EXPECT_FALSE(editor->ESProcent->isHidden());
        EXPECT_EQ(editor->LabelSuma->text(), QStringLiteral("Suma:"));
        EXPECT_EQ(editor->xlcRodzaj->currentText(), QStringLiteral("Amortyzacja"));
        EXPECT_FALSE(editor->xlcRodzaj->isEnabled() && editor->xlcRodzaj->isEditable());
        TDataSet *rates = editor->GLRates->DataSource()->DataSet();
        EXPECT_EQ(rates->FieldByName(QStringLiteral("procent"))->DisplayLabel(), QStringLiteral("Wartość amortyzacji"));
        EXPECT_EQ(editor->SumText(), QStringLiteral("0,00"));
        for (const auto &[month, rate] : {std::pair{"1", "2,5"}, std::pair{"2", "10,25"}}) {
            rates->Append();
            // The date is written straight into the row because the edit for it is hidden in this
            // layout.
            rates->FieldByName(QStringLiteral("data"))->SetAsString(QStringLiteral("2026-01-01"));
            editor->EMiesiac->setFocus();
            // Whatever the edit shows for the new row is selected first, so the typed digits
            // replace it and are not added to it.
            editor->EMiesiac->selectAll();
            QTest::keyClicks(editor->EMiesiac, QString::fromLatin1(month));
            editor->dbeProcent->setFocus();
            editor->dbeProcent->selectAll();
            QTest::keyClicks(editor->dbeProcent, QString::fromLatin1(rate));
            // The focus leaves the rate edit before the row is posted, so that the typed text has
            // already reached the field when the row is stored.
            editor->GLRates->setFocus();
            rates->Post();
        }
        // 2,5 and 10,25 make 12,75. The sum is written with a decimal comma and two places, as the
        // "0,00" before the first rate was.
        EXPECT_EQ(editor->SumText(), QStringLiteral("12,75"));
        editor->dbeAnalitykaFK->setFocus();
        QTest::keyClicks(editor->dbeAnalitykaFK, QStringLiteral("011-02"));
        EXPECT_TRUE(SavePicture(editor, QStringLiteral("EOdsetkiAmortyzacja.png")));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(depreciation->GUI_Edit(Variant(QStringLiteral("{T3}")), pemEdit, Variant(0), 0));
    // The rates are listed by month as "month:rate". What was typed with a comma comes back from
    // the server with a point, 2.5 and 10.25.
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(t.analitykaFK, '|', GROUP_CONCAT(CONCAT(r.Miesiac, ':', r.procent) "
                                   "ORDER BY r.Miesiac)) FROM tabeleodsetek t JOIN tabodsetki r ON r.tabelaGUID = "
                                   "t.GUID WHERE t.GUID = '{T3}' GROUP BY t.GUID")),
              QStringLiteral("011-02|1:2.5,2:10.25"));
}

TEST_F(MemberPlaces, ADeliveryMethodIsEditedInItsEditorWithItsForwarder)
{
    exec("DELETE FROM spedycje");
    exec("INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('RODZ_SPED', '1', 'Kurier'), "
         "('RODZ_SPED', '3', 'Odbiór własny'), ('TYP_TRANSPORT', '2', 'Paleta'), ('PLATNOSC_SPED', '1', 'Nadawca')");
    // The counterparties' area offers one forwarder and chooses another.
    struct Forwarders : IForwarders {
        int choices = 0;
        // One forwarder is offered as a pair: the GUID that is stored and the text that the list
        // shows.
        QList<QPair<QString, QString>> List() override
        {
            return {{QStringLiteral("{K-SPED}"), QStringLiteral("SPED;Spedytor Sp. z o.o.")}};
        }
        bool Choose(TField *field, const QString &caption, QString &text) override
        {
            ++choices;
            EXPECT_EQ(caption, TESpedycje::ChooseForwarderCaption);
            // A field can be written only while its dataset is in an editing state, so the row is
            // opened first. The chosen GUID is not among those in List(), which is why the text to
            // show has to come back separately.
            field->DataSet()->Edit();
            field->SetAsString(QStringLiteral("{K-INNY}"));
            text = QStringLiteral("INNY;Inny przewoźnik");
            return true;
        }
    };
    auto forwarders = std::make_shared<Forwarders>();
    // Has to be a named object: a temporary would be destroyed at the end of the statement. It is
    // in place before start(), so the place and its editor find the forwarders from the beginning.
    const Services::TInstalled<IForwarders> installed(forwarders);
    // A reference and not a copy, so the check at the end sees the count after the window was
    // used.
    const int &choices = forwarders->choices;
    start();
    TDBPlacesSlowniki *place = PlaceSlowniki(TDBPlacesSpedycje::PlaceId);
    ASSERT_NE(place, nullptr);
    const auto stored = [this] {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', RodzajSpedycji, TypTransportu, "
                                    "PlatnoscSpedycji, Spedytor, Opis, Przyjmujacy) ORDER BY Idn) FROM spedycje"));
    };
    // Plays a user's choice in a combo. Setting the index from code does not send activated(), so
    // it is sent by hand. A text that is not in the list ends the helper with a failure that names
    // it.
    const auto choose = [](TDBKeyCombo *combo, const QString &text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };

    // New: the kinds from their dictionaries, the listed forwarder, texts.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESpedycje *>(w);
        ASSERT_NE(editor, nullptr);
        // Two kinds of delivery were put in the primary dictionary above, 1 and 3, and the combo
        // is filled from there.
        EXPECT_EQ(editor->ERodzajSpedycji->count(), 2);
        choose(editor->ERodzajSpedycji, QStringLiteral("Kurier"));
        choose(editor->ETypTrans, QStringLiteral("Paleta"));
        choose(editor->EPlatnoscSpedycji, QStringLiteral("Nadawca"));
        choose(editor->ESpedytor, QStringLiteral("SPED;Spedytor Sp. z o.o."));
        TypeInto(editor->dbeOpis, QStringLiteral("Kurier \"paleta\" 'ekspres'"));
        TypeInto(editor->EPrzyjmujacy, QStringLiteral("Jan Kowalski"));
        editor->grab().save(QStringLiteral(TARNIK_ARTIFACTS_DIR) + QStringLiteral("/delivery-method-editor.png"));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    EXPECT_TRUE(place->GUI_Edit(Variant::Null(), pemNew, Variant(0), 0));
    // What is stored are the dictionary values 1, 2 and 1 and the forwarder's GUID, not the texts
    // chosen. The quotation marks and apostrophes of the description come through unchanged.
    EXPECT_EQ(stored(), QStringLiteral("1|2|1|{K-SPED}|Kurier \"paleta\" 'ekspres'|Jan Kowalski"));

    // Edit: another counterparty through "..." shows in the list.
    WhenModalShown([&](QWidget *w) {
        auto *editor = qobject_cast<TESpedycje *>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ESpedytor->currentText(), QStringLiteral("SPED;Spedytor Sp. z o.o."));
        // The click reaches Choose() of the stub above, which writes the GUID into the row. The
        // list then has to show a text for a counterparty it did not offer when the editor opened.
        QTest::mouseClick(editor->btnPobierzKontr, Qt::LeftButton);
        EXPECT_EQ(editor->ESpedytor->currentText(), QStringLiteral("INNY;Inny przewoźnik"));
        editor->ActionApplyUpdatesAndExit->trigger();
    });
    // The row made just before is still current in the place, so its key can be taken from there.
    EXPECT_TRUE(place->GUI_Edit(place->GetCurrentKey(), pemEdit, Variant(0), 0));
    EXPECT_EQ(choices, 1);
    // Just the forwarder differs from the text stored before: editing one field leaves the other
    // columns of the row as they were.
    EXPECT_EQ(stored(), QStringLiteral("1|2|1|{K-INNY}|Kurier \"paleta\" 'ekspres'|Jan Kowalski"));
}
