// The trade module's service places against the server: the settled state,
// the advance mark and the void of a settlement document touch only the
// row of the key (a key with a quote matches nothing); an advance document
// is refused before anything is asked; a kind that is never posted is
// refused by name; a settlement row goes to the place owning its document;
// every node of the places says what is missing; the data viewer and the
// opening balance's accounts dialog and the posting dialog as pictures.

#include "trade/places/TradePlaceServices.h"
#include "trade/places/windows/DBPlacesKasaBank.h"
#include "trade/places/windows/DBPlacesProdukcja.h"
#include "trade/places/windows/DBPlacesRozrachunki.h"
#include "trade/places/windows/DBPlacesZapisyKsiegowe.h"
#include "trade/places/windows/E_BO_KontaDlg.h"
#include "trade/places/windows/E_KsiegowanieDlg.h"
#include "trade/places/windows/E_ZamknijRokWizard.h"
#include "trade/places/windows/F_CDSViewer.h"
#include "trade/places/windows/TradeServicePlaces.h"

#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "mainwin/PlaceDispatcher.h"
#include "support/Printers.h"
#include "support/WindowFit.h"
#include "support/WorkFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Gives the tests below a known opng table of six rows and the installed service places. Several
// tests compare sums or counts over the whole table, so a row added to the seed changes their
// expected numbers.
class ServicePlaces : public WorkFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the statements after it run on conn, and the places are
        // installed last, when the rows are already there.
        WorkFixture::SetUp();
        conn->ExecuteDirect(u"DELETE FROM opng"_s);
        // A settled invoice, an unsettled one, a voided settlement document,
        // two live settlement documents and an advance document.
        conn->ExecuteDirect(
            u"INSERT INTO opng (GUID, rodzaj, brutto, CRozliczone, deleted, KontrGUID, platnikGUID) VALUES "
            "('{FV-1}', 1, 100, 100, 0, '{K-1}', '{K-1}'), ('{FV-2}', 1, 50, 0, 0, '{K-1}', '{K-1}'), "
            "('{RO-0}', 43, 70, 0, 1, '{K-1}', '{K-1}'), ('{RO-1}', 48, 80, 0, 0, '{K-1}', '{K-1}'), "
            "('{RO-2}', 56, 0, 0, 0, '{K-2}', '{K-2}'), ('{ZP-1}', 5, 300, 0, 0, '{K-1}', '{K-1}')"_s);
        InstallTradeServicePlaces();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. Tests that remove the places themselves install them
        // again before they end, so this call finds them in place.
        RemoveTradeServicePlaces();
        WorkFixture::TearDown();
    }
    // Packs three columns into one text so that a single comparison shows the amount, the deleted
    // flag and the advance mark together: the seeded {ZP-1} reads "300|0|0". The seed doesn't name
    // Is_RO, so its 0 comes from the column's default. The key is pasted into the SQL as it is, so
    // pass plain keys here and keep keys with quotes for the services.
    QString row(const QString &guid) { return probe(u"SELECT CONCAT(ROUND(brutto), '|', deleted, '|', Is_RO) FROM opng WHERE GUID = '%1'"_s.arg(guid)); }
    QStringList calls() const { return services.Screen->Calls; }
    // The administrator ewa (E) and the clerk nowak (N), who holds no right
    // and sees the documents of the group ALL.
    void accounts()
    {
        // The accounts live in a second schema named after the test database with "_auth" added;
        // the backticks keep the composed name one identifier.
        const QString auth = u"`%1_auth`"_s.arg(Db().Name());
        conn->ExecuteDirect(u"DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN')"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                            "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0)"_s.arg(auth));
        // Old memberships are cleared first, so that nowak belongs to ALL and to no other group.
        conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'N'"_s.arg(auth));
        conn->ExecuteDirect(u"INSERT INTO %1.grupy_osob VALUES ('N', 'ALL')"_s.arg(auth));
        // With all the documents in ALL, nowak can see them, and a refusal then comes from the
        // missing right and not from visibility. The void test takes the membership away again to
        // check the other case.
        conn->ExecuteDirect(u"UPDATE opng SET ugrpGUID = 'ALL'"_s);
    }
};

// A station user with level 0 for whatever right is asked and no administrator flag, so that the
// places' own right checks refuse before an operation starts.
class LimitedUser : public IUser {
public:
    QString GetLogin() const override { return u"ewa"_s; }
    int GetLevel(const QString &) const override { return 0; }
    bool IsAdministrator() const override { return false; }
};
}   // namespace

TEST_F(ServicePlaces, SettledStateReadsOnlyTheLiveRowOfTheKey)
{
    // {FV-1} has 100 settled of 100, {FV-2} has 0 of 50.
    EXPECT_TRUE(TradePlaceServices::IsSettled(u"{FV-1}"_s));
    EXPECT_FALSE(TradePlaceServices::IsSettled(u"{FV-2}"_s));
    // An unknown key answers false instead of throwing.
    EXPECT_FALSE(TradePlaceServices::IsSettled(u"{NONE}"_s));
    // Put into the statement unescaped, this key would turn the condition into one that holds for
    // all rows, the settled {FV-1} among them.
    EXPECT_FALSE(TradePlaceServices::IsSettled(u"x' OR '1'='1"_s));
    conn->ExecuteDirect(u"UPDATE opng SET deleted = 1 WHERE GUID = '{FV-1}'"_s);
    EXPECT_FALSE(TradePlaceServices::IsSettled(u"{FV-1}"_s)) << "a deleted document is not settled";
    EXPECT_EQ(TradePlaceServices::KindOfDocument(u"{RO-1}"_s), 48);
    // A deleted row has no kind for the callers: -1 is returned although the row still stores 43.
    EXPECT_EQ(TradePlaceServices::KindOfDocument(u"{RO-0}"_s), -1);
}

TEST_F(ServicePlaces, AdvanceMarkIsSetAndClearedOnTheKeyAlone)
{
    // The accounts must exist before a session is logged for one of them.
    accounts();
    LogProgramSession(u"N"_s, u"nowak"_s);
    // The same refusal is seen on two levels: the service throws, while the place turns the
    // failure into a warning on the screen and lets nothing escape. The row is read after both, so
    // neither may have written.
    EXPECT_THROW(TradePlaceServices::SetAdvanceSettled(u"{ZP-1}"_s, true), std::exception);
    DBPlacesRozrachunki()->SetAdvanceSettled(u"{ZP-1}"_s, true);
    ASSERT_FALSE(calls().isEmpty());
    EXPECT_EQ(calls().last(), u"Warning:Brak uprawnień do zmiany tego dokumentu."_s);
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|0"_s);
    LogProgramSession();
    // A document of the wrong kind is reported by the return value, without an exception, unlike a
    // missing right.
    EXPECT_FALSE(TradePlaceServices::SetAdvanceSettled(u"{FV-2}"_s, true)) << "an invoice is no advance";
    TradePlaceServices::SetAdvanceSettled(u"{ZP-1}"_s, true);
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|1"_s);
    TradePlaceServices::SetAdvanceSettled(u"x' OR '1'='1"_s, true);
    // {ZP-1} alone carries the mark, so the sum over the table is 1; a mark set on another row by
    // the quoted key would raise it.
    EXPECT_EQ(probe(u"SELECT SUM(Is_RO) FROM opng"_s), u"1"_s);
    TradePlaceServices::SetAdvanceSettled(u"{ZP-1}"_s, false);
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|0"_s);
}

TEST_F(ServicePlaces, VoidTouchesOnlyALiveSettlementDocumentInOneStep)
{
    accounts();
    LogProgramSession(u"N"_s, u"nowak"_s);
    // nowak still belongs to ALL here and sees the document, so it is the missing right that makes
    // the service throw.
    EXPECT_THROW(TradePlaceServices::VoidSettlementDocument(u"{RO-1}"_s), std::exception) << "without the right";
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    // Without the group the document is hidden from nowak. The place then answers false, and the
    // amount of 80 must survive both attempts.
    conn->ExecuteDirect(u"DELETE FROM %1.grupy_osob WHERE osobaGUID = 'N'"_s.arg(auth));
    EXPECT_FALSE(DBPlacesRozrachunki()->VoidSettlementDocument(u"{RO-1}"_s)) << "the person sees no document";
    EXPECT_EQ(row(u"{RO-1}"_s), u"80|0|0"_s);
    LogProgramSession();
    EXPECT_TRUE(TradePlaceServices::VoidSettlementDocument(u"{RO-1}"_s));
    // The void clears the amount and sets the deleted flag together: "80|0|0" becomes "0|1|0". A
    // row with one change and not the other would be a half-made void.
    EXPECT_EQ(row(u"{RO-1}"_s), u"0|1|0"_s);
    EXPECT_FALSE(TradePlaceServices::VoidSettlementDocument(u"{RO-1}"_s)) << "already voided";
    EXPECT_FALSE(TradePlaceServices::VoidSettlementDocument(u"{FV-2}"_s)) << "an invoice is no settlement document";
    EXPECT_EQ(row(u"{FV-2}"_s), u"50|0|0"_s);
    // The key begins with that of a live document, so a match by prefix or an unescaped quote
    // would void {RO-2} or more.
    EXPECT_FALSE(TradePlaceServices::VoidSettlementDocument(u"{RO-2}' OR '1'='1"_s));
    // The two are {RO-0}, deleted in the seed, and {RO-1}, voided above.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE deleted = 1"_s), u"2"_s);
    ASSERT_NE(DBPlacesRozrachunki(), nullptr);
    // {RO-2} had an amount of 0 from the start, so a successful void doesn't depend on there being
    // an amount to clear.
    EXPECT_TRUE(DBPlacesRozrachunki()->VoidSettlementDocument(u"{RO-2}"_s));
    // Nothing is left to settle on this row, 0 against 0, yet a deleted document doesn't count as
    // settled.
    EXPECT_FALSE(DBPlacesRozrachunki()->IsSettled(u"{RO-2}"_s));
}

TEST_F(ServicePlaces, AdvanceChecksInOrder)
{
    // One call of AdvanceRefusal: the document's kind, its advance mark, the settled amount, both
    // parties, and the text that must come back. An empty text means that the advance may be
    // settled.
    struct Case {
        int rodzaj, isRo;
        double settled;
        const char *kontr, *platnik;
        QString expected;
    };
    // Some rows break two rules at once to fix which one is reported. Kind 5 with the mark set and
    // parties A and B gives AdvanceAlreadyMade, and kind 6 with 10 settled and the same parties
    // gives AlreadySettled, so the parties are compared after both. Kinds 1 and 43 are refused for
    // the kind itself; 5, 6, 23 and 24 pass that check.
    const Case cases[] = {
        {1, 0, 0, "A", "A", TradePlaceServices::WrongAdvanceDocument},
        {43, 0, 0, "A", "A", TradePlaceServices::WrongAdvanceDocument},
        {5, 1, 0, "A", "B", TradePlaceServices::AdvanceAlreadyMade},
        {6, 0, 10, "A", "B", TradePlaceServices::AlreadySettled},
        {23, 0, 0, "A", "B", TradePlaceServices::PartiesDiffer},
        {24, 0, 0, "A", "A", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TradePlaceServices::AdvanceRefusal(c.rodzaj, c.isRo, c.settled, QString::fromLatin1(c.kontr),
                                                     QString::fromLatin1(c.platnik)),
                  c.expected)
            << c.rodzaj;
    // The other tests compare with the constant, which would follow a changed text unnoticed, so
    // the wording is written out here once.
    EXPECT_EQ(TradePlaceServices::PartiesDiffer, u"Pola \"kontrahent\" i \"płatnik\" muszą być takie same!"_s);
}

TEST_F(ServicePlaces, AdvanceWithOtherPayerIsRefusedBeforeAnyChoice)
{
    QStringList asked;
    // Stands in for the recipient's dialog: it notes the caption, hands back {K-R} and reports a
    // choice made. The hook is static and holds a reference to the local list, so it must be reset
    // before the test ends.
    TDBPlacesRozrachunki::ChooseRecipient = [&asked](Variant &key, const QString &caption) {
        asked << caption;
        key = Variant(u"{K-R}"_s);
        return true;
    };
    // The contractor stays {K-1}, so a payer of {K-9} makes the two parties differ.
    conn->ExecuteDirect(u"UPDATE opng SET platnikGUID = '{K-9}' WHERE GUID = '{ZP-1}'"_s);
    const QString sql =
        u"SELECT GUID, Rodzaj, Is_RO, CRozliczoneWal, KontrGUID, PlatnikGUID FROM opng WHERE GUID = '{ZP-1}'"_s;
    // The query is opened after the update because the place takes the document's fields from this
    // dataset.
    auto shell = work->OpenQueryOwned(sql);
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_SettleAdvance(shell.get()));
    ASSERT_EQ(calls().size(), 1) << (calls().join(u'\n')).toStdString();
    EXPECT_TRUE(calls().first().contains(TradePlaceServices::PartiesDiffer)) << (calls().first()).toStdString();
    EXPECT_TRUE(asked.isEmpty()) << "refused before the recipient is asked for";
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|0"_s);
    TDBPlacesRozrachunki::ChooseRecipient = nullptr;
}

// The server makes the two settlement documents and marks the advance, once.
TEST_F(ServicePlaces, AdvanceIsSettledForItsRecipientOnce)
{
    const QString auth = u"`%1_auth`"_s.arg(Db().Name());
    conn->ExecuteDirect(u"DELETE FROM %1._user_accounts WHERE GUID IN ('AE', 'AN')"_s.arg(auth));
    conn->ExecuteDirect(u"INSERT INTO %1._user_accounts (GUID, osobaGUID, login, Administrator) VALUES "
                        "('AE', 'E', 'ewa', 1), ('AN', 'N', 'nowak', 0)"_s.arg(auth));
    // The recipient must be a row of kontrah: an unknown key is refused further down, and the
    // nazwa stored here ends up in the description of the second document.
    conn->ExecuteDirect(u"DELETE FROM kontrah WHERE guid IN ('{K-1}', '{K-R}')"_s);
    conn->ExecuteDirect(u"INSERT INTO kontrah (guid, symbol, nazwa) VALUES ('{K-1}', 'ALFA', 'Alfa sp. z o.o.'), "
                        "('{K-R}', 'KOWAL', 'Jan Kowalski')"_s);
    // The date, number and description are set because the new documents are expected to carry
    // them over; the shared number is also how the queries below find the pair.
    conn->ExecuteDirect(u"UPDATE opng SET datawystaw = '2026-03-02', nrdokfin = 'ZP 7/2026', opis = 'Zaliczka' "
                        "WHERE GUID = '{ZP-1}'"_s);
    QStringList asked;
    TDBPlacesRozrachunki::ChooseRecipient = [&asked](Variant &key, const QString &caption) {
        asked << caption;
        key = Variant(u"{K-R}"_s);
        return true;
    };
    const QString sql =
        u"SELECT GUID, Rodzaj, Is_RO, CRozliczoneWal, KontrGUID, PlatnikGUID FROM opng WHERE GUID = '{ZP-1}'"_s;

    // A person without the right gets nothing made.
    LogProgramSession(u"N"_s, u"nowak"_s);
    // One dataset serves both runs: the refused first run changes nothing, so its values still
    // hold for the second.
    auto shell = work->OpenQueryOwned(sql);
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_SettleAdvance(shell.get()));
    EXPECT_EQ(calls().last(), u"Warning:Brak uprawnień do tworzenia dokumentów rozrachunkowych."_s);
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj IN (44, 56) AND nrdokfin = 'ZP 7/2026'"_s), u"0"_s);

    LogProgramSession();
    EXPECT_TRUE(DBPlacesRozrachunki()->GUI_SettleAdvance(shell.get()));
    // Two captions for two runs: the recipient was also asked for in the run that was then refused
    // for the missing right. The right is therefore checked after the choice.
    EXPECT_EQ(asked, QStringList(2, TDBPlacesRozrachunki::RecipientCaption));
    // The debt moves from one party to the other. The document of kind 44 puts 300 in brutto on
    // the recipient {K-R}, and that of kind 56 puts 300 in zaplacono on the original party {K-1}.
    // Both keep the number and date, while the second gets a description of its own with the
    // recipient's name.
    EXPECT_EQ(probe(u"SELECT GROUP_CONCAT(CONCAT(rodzaj, ':', kontrGUID, ':', platnikGUID, ':', ROUND(brutto), ':', "
                    "ROUND(zaplacono), ':', nrdokfin, ':', datawystaw, ':', opis) ORDER BY rodzaj SEPARATOR ' | ') "
                    "FROM opng WHERE rodzaj IN (44, 56) AND nrdokfin = 'ZP 7/2026'"_s),
              u"44:{K-R}:{K-R}:300:0:ZP 7/2026:2026-03-02:Zaliczka | "
              "56:{K-1}:{K-1}:0:300:ZP 7/2026:2026-03-02:Rozliczenie zaliczki Jan Kowalski"_s);
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|1"_s);
    EXPECT_TRUE(TradePlaceServices::AdvanceMarked(u"{ZP-1}"_s));

    // A second run, also straight on the server past the station's checks,
    // makes nothing.
    shell = work->OpenQueryOwned(sql);
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_SettleAdvance(shell.get()));
    EXPECT_TRUE(calls().last().contains(TradePlaceServices::AdvanceAlreadyMade)) << calls().last().toStdString();
    // Called directly, the service has to find the mark in the table by itself.
    EXPECT_THROW(TradePlaceServices::SettleAdvance(u"{ZP-1}"_s, u"{K-R}"_s), std::exception);
    // The mark is taken off so that the differing payer is the one reason left for a refusal.
    conn->ExecuteDirect(u"UPDATE opng SET Is_RO = 0, platnikGUID = '{K-9}' WHERE GUID = '{ZP-1}'"_s);
    EXPECT_THROW(TradePlaceServices::SettleAdvance(u"{ZP-1}"_s, u"{K-R}"_s), std::exception);
    // With the parties equal again, the unknown recipient {NIKT} is what gets refused here, and in
    // the call after it the invoice's kind.
    conn->ExecuteDirect(u"UPDATE opng SET platnikGUID = '{K-1}' WHERE GUID = '{ZP-1}'"_s);
    EXPECT_THROW(TradePlaceServices::SettleAdvance(u"{ZP-1}"_s, u"{NIKT}"_s), std::exception);
    EXPECT_THROW(TradePlaceServices::SettleAdvance(u"{FV-1}"_s, u"{K-R}"_s), std::exception);
    // Still the pair of the successful run; none of the four direct calls added a document.
    EXPECT_EQ(probe(u"SELECT COUNT(*) FROM opng WHERE rodzaj IN (44, 56) AND nrdokfin = 'ZP 7/2026'"_s), u"2"_s);
    // The 0 comes from the update above that cleared the mark. A refused run that set the mark
    // before failing would show 1 here.
    EXPECT_EQ(row(u"{ZP-1}"_s), u"300|0|0"_s) << "a refused run leaves the mark as it was";
    EXPECT_FALSE(TradePlaceServices::AdvanceMarked(u"{ZP-1}"_s));
    TDBPlacesRozrachunki::ChooseRecipient = nullptr;
}

TEST_F(ServicePlaces, ManualPostingOfAWarehouseKindIsRefusedByName)
{
    EXPECT_EQ(TradePlaceServices::ManualPostingRefusal(10),
              u"Operacja MG WZ - \"WZ\"\rnie jest operacją, którą można dekretować ręcznie!"_s);
    // An empty text means that the kind may be posted by hand.
    for (int kind : {0, 1, 20, 36, 43})
        EXPECT_TRUE(TradePlaceServices::ManualPostingRefusal(kind).isEmpty()) << kind;
    EXPECT_FALSE(DBPlacesZapisyKsiegowe()->GUI_PostManually(u"{FV-1}"_s, 10));
    EXPECT_TRUE(calls().last().startsWith(u"Warning:Operacja MG WZ"_s)) << (calls().last()).toStdString();
    // Kind 1 passes the refusal and gets as far as the message about manual posting itself, so the
    // result is false for another reason than with kind 10.
    EXPECT_FALSE(DBPlacesZapisyKsiegowe()->GUI_PostManually(u"{FV-1}"_s, 1));
    EXPECT_TRUE(calls().last().contains(u"Dekretacja ręczna"_s)) << (calls().last()).toStdString();
    // The operations register's posting goes through the place.
    ASSERT_NE(DocumentPosting(), nullptr);
    // The same refusal must come through the interface that the installation registers, here with
    // kind 11 and its own name in the text.
    DocumentPosting()->PostManually(u"{FV-1}"_s, 11);
    EXPECT_TRUE(calls().last().startsWith(u"Warning:Operacja MG RW"_s)) << (calls().last()).toStdString();
    // Removal has to clear the registered interface too, or callers would keep a pointer to a
    // place that is gone. The places are then installed again for TearDown.
    RemoveTradeServicePlaces();
    EXPECT_EQ(DocumentPosting(), nullptr);
    InstallTradeServicePlaces();
}

TEST_F(ServicePlaces, SettlementRowGoesToThePlaceOwningItsDocument)
{
    QStringList edited;
    // Records the keys handed to the trade document editor. Like the recipient hook it is static
    // and refers to a local list, hence the reset at the end.
    TDBPlacesRozrachunki::EditTradeDocument = [&edited](const Variant &key) {
        edited << VarToStr(key);
        return true;
    };
    // The place finds the editor by the kind stored for the key: 1 goes to the trade document
    // hook, 20 to cash, 36 to bank and 48 to the settlement editor.
    EXPECT_TRUE(DBPlacesRozrachunki()->GUI_Edit(Variant(u"{FV-2}"_s), pemEdit, Variant(), 0));
    EXPECT_EQ(edited, QStringList{u"{FV-2}"_s});
    // Cash and bank documents go to their places, whose editors are missing.
    conn->ExecuteDirect(u"INSERT INTO opng (GUID, rodzaj) VALUES ('{KP-1}', 20), ('{WB-1}', 36)"_s);
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_Edit(Variant(u"{KP-1}"_s), pemEdit, Variant(), 0));
    EXPECT_TRUE(calls().last().contains(u"Edycja dokumentów kasowych"_s)) << (calls().last()).toStdString();
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_Edit(Variant(u"{WB-1}"_s), pemEdit, Variant(), 0));
    EXPECT_TRUE(calls().last().contains(u"Edycja wyciągów bankowych"_s)) << (calls().last()).toStdString();
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_Edit(Variant(u"{RO-1}"_s), pemEdit, Variant(), 0));
    EXPECT_TRUE(calls().last().contains(TDBPlacesRozrachunki::SettlementEditor)) << (calls().last()).toStdString();
    EXPECT_FALSE(DBPlacesRozrachunki()->GUI_Edit(Variant(u"{RO-0}"_s), pemEdit, Variant(), 0));
    EXPECT_TRUE(calls().last().startsWith(u"Warning:"_s)) << "a voided document is gone";
    // The four later calls did not reach the trade document hook.
    EXPECT_EQ(edited.size(), 1);
    TDBPlacesRozrachunki::EditTradeDocument = nullptr;
}

TEST_F(ServicePlaces, EveryNodeOfThePlacesSaysWhatIsMissing)
{
    // A node's number in the dispatcher and the name with which its message must begin.
    struct Node {
        int id;
        QString names;
    };
    const Node nodes[] = {{4000, u"Okno rozrachunków"_s},         {2500, u"Rejestr dokumentów kasowych"_s},
                          {2510, u"Rejestr wyciągów bankowych"_s}, {2600, u"Rejestr zapisów księgowych"_s},
                          {5591, u"Planowanie produkcji"_s},       {5597, u"Składniki robocizny"_s}};
    for (const Node &node : nodes) {
        // Checked before the action is called, because indexing a map with an absent key adds an
        // empty entry, and calling an empty function fails. The check after the removal uses count
        // for the same reason.
        ASSERT_TRUE(TPlaceDispatcher::PlaceActions().count(node.id)) << node.id;
        // Emptied for each node, so that the size of 1 proves one message per action.
        services.Screen->Calls.clear();
        TPlaceDispatcher::PlaceActions()[node.id]();
        ASSERT_EQ(calls().size(), 1) << node.id;
        EXPECT_TRUE(calls().first().startsWith(u"Info:„"_s + node.names)) << (calls().first()).toStdString();
        EXPECT_TRUE(calls().first().contains(u"nie jest jeszcze dostępny w tej wersji programu"_s)) << (calls().first()).toStdString();
    }
    RemoveTradeServicePlaces();
    for (const Node &node : nodes)
        EXPECT_EQ(TPlaceDispatcher::PlaceActions().count(node.id), 0u) << node.id;
    InstallTradeServicePlaces();
}

TEST_F(ServicePlaces, RightsAndOperationsWithoutTheirArea)
{
    // Replaces the installed user, so the three operations that follow stop at the station's right
    // check; two of the messages must quote the right that is missing.
    Services::Install<IUser>(std::make_shared<LimitedUser>());
    DBPlacesRozrachunki()->GUI_ShowOverdue(u"{K-1}"_s);
    EXPECT_EQ(calls().last(), u"Warning:"_s + TradePlaceServices::NoOverdueRight);
    DBPlacesZapisyKsiegowe()->GUI_CreateNextYearChart();
    EXPECT_TRUE(calls().last().contains(u"\"ZapisyFK|zamkniecieroku\""_s)) << (calls().last()).toStdString();
    DBPlacesZapisyKsiegowe()->GUI_ClosePeriod();
    EXPECT_TRUE(calls().last().contains(u"\"ZapisyFK|zamkniecieokresu\""_s)) << (calls().last()).toStdString();
    // With this user the operations get past the rights and end at the message about the
    // unavailable area.
    Services::Install<IUser>(std::make_shared<FakeUser>(u"admin"_s));
    // Earlier warnings stay in the list, so the three new messages are counted from this position.
    const qsizetype before = calls().size();
    DBPlacesKasa()->PrintCashReport(Variant(), Variant(), QString());
    EXPECT_FALSE(DBPlacesBank()->GUI_Edit(Variant(u"{WB-1}"_s), pemEdit, Variant(), 0));
    DBPlacesZapisyKsiegowe()->GUI_PostCashBank();
    ASSERT_EQ(calls().size(), before + 3);
    for (qsizetype i = before; i < calls().size(); ++i)
        EXPECT_TRUE(calls().at(i).contains(u"nie jest jeszcze dostępny w tej wersji programu"_s)) << (calls().at(i)).toStdString();
}

TEST_F(ServicePlaces, ProductionPlacesDeleteAndEditTheGivenKey)
{
    EXPECT_TRUE(DBPlacesProdRobociznaMedia()->CanDelete());
    EXPECT_TRUE(DBPlacesPlanProd()->CanDelete());
    EXPECT_EQ(DBPlacesProdRobociznaMedia()->GetSearchFieldName(), u"Nazwa"_s);
    EXPECT_EQ(DBPlacesProdRobociznaMedia()->GetLookupFieldName(), u"GUID"_s);
    EXPECT_FALSE(DBPlacesProdRobociznaMedia()->GUI_Edit(Variant(u"{R-7}"_s), pemEdit, Variant(), 0));
    // The edit itself returns false, but the place must have taken over the given key before that.
    EXPECT_EQ(VarToStr(DBPlacesProdRobociznaMedia()->EditKey()), u"{R-7}"_s);
    EXPECT_TRUE(calls().last().contains(u"Składniki robocizny"_s)) << (calls().last()).toStdString();
    Variant key;
    EXPECT_FALSE(DBPlacesPlanProd()->GUI_Choice(key, u"Wybierz plan"_s));
    EXPECT_TRUE(calls().last().contains(u"Planowanie produkcji"_s)) << (calls().last()).toStdString();
}

// A plain TEST without the fixture: the rows live in a client dataset in memory, and no table on
// the server is used.
TEST(CDSViewer, ShowsTheRowsReadOnlyAndCloses)
{
    // Builds a viewer around its own dataset. The fields are defined before CreateDataSet, which
    // makes the dataset from them, and the cursor goes back to the first row because appending
    // leaves it on the last.
    auto make = [](bool empty) {
        auto w = std::make_unique<TFCDSViever>();
        TJClientDataSet *cds = w->ACDS();
        cds->FieldDefs().Add(u"Symbol"_s, ftString, 30);
        cds->FieldDefs().Add(u"Nazwa"_s, ftString, 80);
        cds->FieldDefs().Add(u"Stan"_s, ftFloat);
        cds->CreateDataSet();
        if (!empty) {
            const std::tuple<const char *, const char *, double> rows[] = {
                {"KAWA-1KG", "Kawa ziarnista 1 kg", 12.5}, {"HERB-ZIEL", "Herbata zielona liściasta", 40}};
            for (const auto &[symbol, name, stock] : rows) {
                cds->Append();
                cds->FieldByName(u"Symbol"_s)->SetAsString(QString::fromUtf8(symbol));
                cds->FieldByName(u"Nazwa"_s)->SetAsString(QString::fromUtf8(name));
                cds->FieldByName(u"Stan"_s)->SetAsFloat(stock);
                cds->Post();
            }
            cds->First();
        }
        return w;
    };
    // The same list goes to both checks, so the fit check has to run before the one that asks
    // whether the window classes of trade/places were opened.
    TOpenedWindows opened;
    CheckWindowsFit({{"data viewer", [&make] { return std::unique_ptr<QWidget>(make(false)); }, "fit_podglad_danych"},
                     {"data viewer, empty", [&make] { return std::unique_ptr<QWidget>(make(true)); },
                      "fit_podglad_danych_pusty"},
                     {"opening balance accounts",
                      [] {
                          return std::unique_ptr<QWidget>(std::make_unique<TEBO_KontaDlg>(
                              u"Bilans otwarcia roku 2026 z sald kont roku 2025 na dzień 2025-12-31. Kont z saldem: "
                              "148."_s));
                      },
                      "fit_bo_konta"},
                     {"posting", [] { return std::unique_ptr<QWidget>(std::make_unique<TEKsiegowanieDlg>(
                                          true, QDate(2025, 1, 1), QDate(2025, 3, 31))); },
                      "fit_ksiegowanie"},
                     {"year closing", [] {
                          auto w = std::make_unique<TEZamknijRokWizard>(false, u"Rok: \"Rok 2026\""_s, QDate(2026, 1, 1),
                                                                        QDate(2026, 12, 31), QString());
                          // The wizard is moved to this page before it is handed over, so the
                          // check sees that page and not the one it starts on.
                          w->SetCurrentPage(2);
                          return std::unique_ptr<QWidget>(std::move(w));
                      },
                      "fit_zamkniecie_roku"}},
                    opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/places")}, opened);

    // A fresh window, apart from those made for the fit check, for the behaviour: two rows, no
    // editing, no sorting by a title click.
    auto w = make(false);
    EXPECT_EQ(w->windowTitle(), u"Podgląd danych..."_s);
    EXPECT_EQ(w->GridList1()->DataSet()->RecordCount(), 2);
    EXPECT_FALSE(w->GridList1()->HasOption(dgEditing));
    EXPECT_FALSE(w->GridList1()->SortWhenTitleClick());
    w->show();
    w->CloseButton()->click();
    // The close button ends the dialog as accepted, not as rejected.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    auto empty = make(true);
    EXPECT_EQ(empty->GridList1()->DataSet()->RecordCount(), 0);
    empty->show();
    empty->CloseButton()->click();
    EXPECT_FALSE(empty->isVisible());
}

// The outside warehouse system's answer: a data packet is listed row by row
// in the viewer; a text that is no data packet shows no viewer.
TEST(CDSViewer, ADataPacketIsListedAndATextThatIsNoneIsLeftToTheCaller)
{
    TJClientDataSet source;
    source.FieldDefs().Add(u"Symbol"_s, ftString, 30);
    source.FieldDefs().Add(u"Stan"_s, ftFloat);
    source.CreateDataSet();
    // The numbers are both written as doubles because the pairs in the braces must have one common
    // type; a plain 40 would not compile.
    for (const auto &[symbol, stock] : {std::pair{"SILOS-1", 12.5}, std::pair{"SILOS-2", 40.0}}) {
        source.Append();
        source.FieldByName(u"Symbol"_s)->SetAsString(QString::fromLatin1(symbol));
        source.FieldByName(u"Stan"_s)->SetAsFloat(stock);
        source.Post();
    }
    TCDSViewerPackets viewer;
    QStringList seen;
    // ShowDataPacket doesn't return until its modal window is closed, so the check is queued
    // beforehand and runs inside that window's event loop. If no viewer is active it leaves the
    // list empty, and the comparison below fails.
    QTimer::singleShot(0, [&seen] {
        auto *window = qobject_cast<TFCDSViever *>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen << window->windowTitle();
        // Reads from where the cursor stands, so the viewer must open on the first row for SILOS-1
        // to be listed.
        for (TJClientDataSet *cds = window->ACDS(); !cds->Eof(); cds->Next())
            seen << cds->FieldByName(u"Symbol"_s)->AsString() + u'=' + cds->FieldByName(u"Stan"_s)->AsString();
        // Ends the modal loop; without the click the call below would wait forever.
        window->CloseButton()->click();
    });
    EXPECT_TRUE(viewer.ShowDataPacket(source.XMLData()));
    // The amounts come as display text with a decimal comma: 12.5 reads "12,5", and 40 has no
    // decimals.
    EXPECT_EQ(seen, QStringList({u"Podgląd danych..."_s, u"SILOS-1=12,5"_s, u"SILOS-2=40"_s}));
    // No timer is queued this time, since a text that can't be read as a packet must return false
    // without opening a window.
    EXPECT_FALSE(viewer.ShowDataPacket(u"Brak danych z systemu magazynowego"_s));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
