// The weighing desk's lists as a user opens them from their nodes: the
// weighings of his groups in the view chosen in the view box, the archive
// and the trips, each read from the server's views.

#include "trade/registers/windows/FDBCWeighing.h"

#include "trade/documents/ShellWeighing.h"
#include "trade/documents/tests/DocumentFixture.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "support/ModalDriver.h"
#include "support/RecordingPresenter.h"
#include "support/Picture.h"
#include "ui/Form.h"

#include <QComboBox>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Holds one shared set of five weighings, numbered 1 to 5, and two trips. The tests name rows by
// these numbers, so changing a row here changes what several of them expect. The session starts as
// a member of group G1; a test about the other group logs in again itself.
class WeighingWindows : public DocumentController {
protected:
    void SetUp() override
    {
        DocumentController::SetUp();
        // These tables are emptied whole, so the lists can show only the rows inserted below. From
        // osoby and kontrah just the rows about to be inserted are removed, and their other rows
        // stay.
        for (const char *table : {"crm_commisions", "crm_spedycje", "erp_vehicles", "wazenia_po", "oppo", "opng", "zmng"})
            exec(u"DELETE FROM %1"_s.arg(QLatin1String(table)));
        exec("DELETE FROM osoby WHERE GUID IN ('{K}', 'EWA', '{G1}')");
        exec("DELETE FROM kontrah WHERE GUID = '{KH}'");
        // Trip T1 of group G1 on the firm's own truck and trailer with its
        // driver; trip T2 of group G2 on another firm's truck.
        exec("INSERT INTO crm_commisions (GUID, temat) VALUES ('{T1}', 'Kruszywo dla budowy'), ('{T2}', 'Odbiór')");
        // T1 names its vehicles and driver by GUID and leaves the plain texts empty, while T2 does
        // the reverse. Between them they cover both sources of the columns VEH1_Str and Kierowca.
        exec("INSERT INTO crm_spedycje (commisionGUID, nrwewn, DataWyjazdu, Veh_GUID, Veh_GUID_2, KierowcaGUID, "
             "nr_rej, kierowca_info, ugrpguid) VALUES "
             "('{T1}', 'W/7', '2026-03-05 07:30:00', '{V1}', '{V2}', '{K}', '', '', '{G1}'), "
             "('{T2}', 'W/8', '2026-03-06 09:00:00', '', '', '', 'KR 1234X', 'Jan Obcy', '{G2}')");
        exec("INSERT INTO erp_vehicles (GUID, Nr_rej, Opis) VALUES ('{V1}', 'WGM 1001', 'Wywrotka MAN'), "
             "('{V2}', 'WGM 2002', 'Naczepa')");
        exec("INSERT INTO osoby (GUID, idnuser, Nazwisko, imiona) VALUES ('{K}', 'kier', 'Kowalski', 'Adam'), "
             "('EWA', 'ewa', 'Nowak', 'Ewa'), ('{G1}', 'G1', 'Wagowi', '')");
        exec("INSERT INTO kontrah (GUID, symbol, nazwa) VALUES ('{KH}', 'BUD', 'Budimex Sp. z o.o.')");
        exec("INSERT INTO opng (idn, GUID, rodzaj, nrdokmag, kontrnazwa) VALUES (10, '{WZ}', 10, 'WZ 1/2026', 'B')");
        // Both lines belong to document 10, which weighing 1 points to through IdnOper. Their
        // quantities add up to the 14,5 expected in oppo_Ilosc (12.5 + 2).
        exec("INSERT INTO oppo (idnoper, GUID, ilosc) VALUES (10, '{P1}', 12.5), (10, '{P2}', 2)");
        exec("INSERT INTO zmng (idn, GUID, rodzaj, nrzamw) VALUES (20, '{Z}', 27, 'ZO 4/2026')");
        // 1 open (T1, G1) with its document and order, 2 ended this
        // morning, 3 cancelled at 19:00 the day before, 4 ended at 17:00
        // the day before (all G1); 5 open of G2.
        // The weighings' last changes as the test dates them: the server's
        // own stamp is put back after.
        exec("DROP TRIGGER IF EXISTS wazenia_po_time_bi");
        // Last_At is counted from midnight of the current day, so the closed view gives the same
        // rows on whatever day the test runs. The times W1_AT and W2_AT are fixed dates, as they
        // are compared with literal texts and filter values.
        exec("INSERT INTO wazenia_po (idn, FId, IdnOper, IdnNg, KontrGUID, State, ctx, Towar, W1, W1_AT, "
             "W1_OsobaGUID, W2, W2_AT, ugrpguid, Last_At) VALUES "
             "(1, '{T1}', 10, 20, '{KH}', 'W1', 'Wyjazd->Waga', 'Piasek', 14.2, '2026-03-05 07:40:00', 'EWA', 0, "
             "NULL, '{G1}', CURRENT_DATE() + INTERVAL 8 HOUR), "
             "(2, '{T1}', 0, 0, '', 'END', '', 'Żwir', 14.0, '2026-03-05 08:00:00', '', 39.5, "
             "'2026-03-05 09:10:00', '{G1}', CURRENT_DATE() + INTERVAL 10 HOUR), "
             "(3, '{T1}', 0, 0, '', 'CANCEL', '', '', 13.9, NULL, '', 0, NULL, '{G1}', "
             "CURRENT_DATE() - INTERVAL 5 HOUR), "
             "(4, '{T1}', 0, 0, '', 'END', '', '', 14.1, NULL, '', 30, NULL, '{G1}', CURRENT_DATE() - INTERVAL 7 HOUR), "
             "(5, '{T2}', 0, 0, '', 'W1', '', '', 11, NULL, '', 0, NULL, '{G2}', CURRENT_DATE() + INTERVAL 9 HOUR)");
        exec("CALL _sys_change_time('wazenia_po', 'Last_At', NULL)");
        // Group membership is kept in a second database, named after the current one with _auth
        // added. Old rows of both users go first, so that each ends up in exactly one group.
        exec(u"DELETE FROM `%1_auth`.grupy_osob WHERE osobaGUID IN ('EWA', 'JAN')"_s.arg(Db().Name()));
        exec(u"INSERT INTO `%1_auth`.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', '{G1}'), ('JAN', '{G2}')"_s.arg(
            Db().Name()));
        // The lists depend on the session's user, so he is logged in before a window can be
        // opened.
        LogProgramSession(u"EWA"_s, u"ewa"_s);
        AddWeighingRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp: the places were created after the base fixture
        // was ready, so they go before it is torn down.
        places.reset();
        DocumentController::TearDown();
    }
    // Joins one column's displayed texts over all rows in list order, so a single comparison
    // checks both content and order. It leaves the data set past its last row; a caller needing a
    // current row must locate it afterwards. No rows gives an empty text, and so does a single row
    // with a blank value.
    static QString column(TFDBChild *w, const QString &name)
    {
        QStringList out;
        TDataSet *ds = w->Shell()->GetDataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(name)->DisplayText();
        return out.join(u',');
    }
    // The node as the main window runs it; What works the window shown.
    template <typename Window>
    void openNode(const std::function<void(Window *)> &What)
    {
        // Set only from inside the callback, so the last check fails if the action returns without
        // a window of the expected type having been shown.
        bool shown = false;
        // Armed before the action runs, because a modal window holds the caller until it closes. A
        // failed ASSERT inside What leaves What alone, so the dialog is still closed afterwards.
        WhenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<TDialogForm *>(w);
            ASSERT_NE(dialog, nullptr);
            auto *window = dialog->findChild<Window *>();
            ASSERT_NE(window, nullptr);
            shown = true;
            What(window);
            dialog->SetModalResult(mrCancel);
        });
        // Checked before indexing, since indexing a map with a missing key would add an empty
        // action and then try to call it.
        ASSERT_TRUE(TPlaceDispatcher::PlaceActions().count(Window::SysId));
        TPlaceDispatcher::PlaceActions()[Window::SysId]();
        EXPECT_TRUE(shown);
    }
    std::unique_ptr<TDGUI_Sorvan> places;
};

TEST_F(WeighingWindows, TheViewBoxSwitchesBetweenOpenAndRecentlyClosedWeighings)
{
    openNode<TFDBCWeighing>([this](TFDBCWeighing *w) {
        EXPECT_EQ(w->GetTitle(), u"Ważenie"_s);
        ASSERT_EQ(w->CBView->count(), 2);
        EXPECT_EQ(w->CBView->itemText(0), u"Aktualne"_s);
        EXPECT_EQ(w->CBView->itemText(1), u"Zamknięte"_s);
        EXPECT_EQ(w->CBView->currentIndex(), 0);
        // Of the five, 2, 3 and 4 are closed and 5 belongs to G2, which leaves 1.
        EXPECT_EQ(column(w, u"IDN"_s), u"1"_s) << "the open weighing of her group";
        // What the list shows of it: the trip, who weighed, the document,
        // the order and the counterparty, the dates to the minute.
        TDataSet *ds = w->Shell()->GetDataSet();
        // The texts tell where a value comes from: the counterparty's name is the one in kontrah,
        // not the B written on the document, and the state is the wording for the code W1.
        const struct {
            const char *field, *label, *text;
        } shownColumns[] = {
            {"DataWyjazdu", "Data wyjazdu", "2026-03-05 07:30"},
            {"VEH1_Str", "Numer rej samochodu", "WGM 1001"},
            {"VEH2_Str", "Numer rej. naczepy", "WGM 2002"},
            {"W1_AT", "Data ważenia 1", "2026-03-05 07:40"},
            {"W1_Osoba", "Osoba ważenie 1", "Nowak Ewa"},
            {"Samochod_Info", "Samochód", "Wywrotka MAN"},
            {"Kierowca", "Kierowca", "Kowalski Adam"},
            {"KontrahNazwa", "Nazwa kontrahenta", "Budimex Sp. z o.o."},
            {"NrdokMag", "Nr dok mag", "WZ 1/2026"},
            {"nrzamw", "Nr zam", "ZO 4/2026"},
            {"StateInfStr", "Stan", "Oczekuje na drugie ważenie"},
            {"Towar", "Towar", "Piasek"},
            {"oppo_Ilosc", "Ilość WZ", "14,5"},
            {"ugrp", "Grupa upr.", "G1 Wagowi"},
        };
        for (const auto &c : shownColumns) {
            SCOPED_TRACE(c.field);
            TField *f = ds->FieldByName(QString::fromLatin1(c.field));
            EXPECT_TRUE(f->Visible());
            // Labels and texts hold Polish letters, which take two bytes in UTF-8, so they are not
            // read as Latin-1 like the field names.
            EXPECT_EQ(f->DisplayLabel(), QString::fromUtf8(c.label));
            EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.text));
        }
        // Hidden fields stay in the data set and can be read by name, which is how column gets
        // IDN.
        for (const char *hidden : {"State", "ctx", "IDN", "IdnOper", "IdnNg", "FId", "W_ID", "Veh_GUID_2"})
            EXPECT_FALSE(ds->FieldByName(QString::fromLatin1(hidden))->Visible()) << hidden;
        EXPECT_TRUE(SavePicture(w->window(), u"FDBCWeighing.png"_s));
        EXPECT_TRUE(SaveLargePicture(w->window(), u"FDBCWeighing_large.png"_s));

        // Closed since 18:00 of the day before, newest first; the weighing
        // closed at 17:00 the day before only in the archive.
        Trace.clear();
        w->CBView->setCurrentIndex(TShellWeighing::vClosed);
        // Number 3 is expected before 2 although it was last changed earlier, at 19:00 the day
        // before against 10:00 today.
        EXPECT_EQ(column(w, u"IDN"_s), u"3,2"_s);
        // Weighing 3 has no second weight, so its text is blank; weighing 2 gives 39.5 - 14.0 =
        // 25.5. In the joined text the first comma separates the rows and the second is the
        // decimal one.
        EXPECT_EQ(column(w, u"WagaNetto"_s), u",25,5"_s) << "the loaded less the empty weight, once weighed twice";
        EXPECT_EQ(traced(u"v_wazenia_po"_s), 1);
        EXPECT_TRUE(SavePicture(w->window(), u"FDBCWeighing_closed.png"_s));
        // The view already shown is not read again.
        w->CBView->setCurrentIndex(TShellWeighing::vClosed);
        // Qt sends no signal when the index set is the current one, so the signal is emitted by
        // hand to reach the window's handler. The count staying at 1 shows that the handler itself
        // skips the second read.
        emit w->CBView->currentIndexChanged(TShellWeighing::vClosed);
        EXPECT_EQ(traced(u"v_wazenia_po"_s), 1);
        w->CBView->setCurrentIndex(TShellWeighing::vCurrent);
        EXPECT_EQ(column(w, u"IDN"_s), u"1"_s);
    });
}

// Both weighing lists print the current weighing's sheet from their
// report menu: the default presenter is asked for ZELTO_WAZENIE with the
// weighing's number.
TEST_F(WeighingWindows, TheWeighingListsPrintTheCurrentWeighingsSheet)
{
    // Lives for the whole test, so the calls from both windows gather in one list in the order
    // they were made.
    RecordingPresenterScope presenters;
    presenters.Kind = PresentRepDefault;
    // Builds a new menu for the asked kind and triggers the first entry with the sheet's name. It
    // returns false if there is none, so a missing entry fails at the caller.
    const auto choose = [](TFDBChild *w, int kind) {
        QMenu menu;
        w->PresenterItems->FillMenu(kind, &menu);
        for (QAction *a : menu.actions())
            if (a->text().contains(u"Specyfikacja ważenia"_s)) {
                a->trigger();
                return true;
            }
        return false;
    };
    openNode<TFDBCWeighing>([&](TFDBCWeighing *w) {
        ASSERT_TRUE(choose(w, pkPreviewKind));
        ASSERT_TRUE(choose(w, pkPrintKind));
    });
    openNode<TFDBCWeighingArch>([&](TFDBCWeighingArch *w) {
        // The archive holds three weighings, so the wanted one is made current first. The open
        // list above has a single row and needs no such step.
        ASSERT_TRUE(w->Shell()->GetDataSet()->Locate(u"IDN"_s, Variant(2)));
        ASSERT_TRUE(choose(w, pkPreviewKind));
    });
    ASSERT_EQ(presenters.Calls.size(), 3u);
    // Guid carries the weighing's number as text here, not a GUID. The size is asserted beforehand
    // because the loop indexes three calls.
    const struct {
        QString Guid;
        TPresentMode Mode;
    } expected[] = {{u"1"_s, pmPreview}, {u"1"_s, pmPrint}, {u"2"_s, pmPreview}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(presenters.Calls[i].Scenario, u"ZELTO_WAZENIE"_s);
        EXPECT_EQ(presenters.Calls[i].Guid, expected[i].Guid);
        EXPECT_EQ(presenters.Calls[i].Mode, expected[i].Mode);
    }
}

// Another user sees only his groups' weighings, in both windows and the trips.
TEST_F(WeighingWindows, AnotherUserSeesHisGroupsWeighingsAndTrips)
{
    // Replaces the session opened in SetUp before any window is opened. Group G2 owns only
    // weighing 5 and trip T2.
    LogProgramSession(u"JAN"_s, u"jan"_s);
    openNode<TFDBCWeighing>([](TFDBCWeighing *w) {
        EXPECT_EQ(column(w, u"IDN"_s), u"5"_s);
        EXPECT_EQ(column(w, u"VEH1_Str"_s), u"KR 1234X"_s) << "another firm's truck by its number";
        EXPECT_EQ(column(w, u"Kierowca"_s), u"Jan Obcy"_s);
        w->CBView->setCurrentIndex(TShellWeighing::vClosed);
        // His one weighing is still open, so the closed view is empty, and so is the archive
        // below.
        EXPECT_EQ(column(w, u"IDN"_s), QString());
    });
    openNode<TFDBCWeighingArch>([](TFDBCWeighingArch *w) { EXPECT_EQ(column(w, u"IDN"_s), QString()); });
    openNode<TFDBCTrips>([](TFDBCTrips *w) { EXPECT_EQ(column(w, u"nrwewn"_s), u"W/8"_s); });
}

TEST_F(WeighingWindows, TheArchiveAndTheTripsOpenFromTheirNodes)
{
    openNode<TFDBCWeighingArch>([](TFDBCWeighingArch *w) {
        EXPECT_EQ(w->GetTitle(), u"Ważenie"_s);
        QStringList archived = column(w, u"IDN"_s).split(u',');
        // Sorted because only the set of rows matters here. Number 4, too old for the closed view,
        // must be among them.
        archived.sort();
        EXPECT_EQ(archived, (QStringList{u"2"_s, u"3"_s, u"4"_s})) << "every closed weighing of her group";
        EXPECT_EQ(w->Shell()->GetDataSet()->FieldByName(u"W2_AT"_s)->DisplayLabel(), u"Data ważenia 2"_s);
        EXPECT_TRUE(SavePicture(w->window(), u"FDBCWeighingArch.png"_s));
        EXPECT_TRUE(SaveLargePicture(w->window(), u"FDBCWeighingArch_large.png"_s));
    });
    // The archive's filters: the counterparty, the day of a weighing and the
    // trip's driver and vehicle, each list of values run on the server.
    exec("UPDATE wazenia_po SET KontrGUID = '{KH}' WHERE idn = 4");
    openNode<TFDBCWeighingArch>([this](TFDBCWeighingArch *w) {
        TFilterConteners *fc = w->Shell()->GetFilters();
        ASSERT_NE(fc, nullptr);
        EXPECT_EQ(fc->Stored_IdStored(), u"cdsWeighingArch"_s);
        TFilterCollection *items = fc->Filters();
        QStringList names;
        for (int i = 0; i < items->Count(); ++i) {
            names << items->Item(i)->Name();
            // Running the query proves only that the server accepts it; the values it returns are
            // not compared.
            if (const QString sql = items->Item(i)->LookUpSQL(); !sql.isEmpty()) {
                EXPECT_NO_THROW(conn->ExecuteQuery(sql)) << sql.toStdString();
            }
        }
        EXPECT_EQ(names, (QStringList{u"W1_AT"_s, u"W2_AT"_s, u"KontrGUID"_s, u"KierowcaGUID"_s, u"DataWyjazdu"_s,
                                      u"Veh_GUID"_s}));
        // An empty upper value means that only the lower one is set. For W2_AT both bounds are the
        // same day, yet weighing 2, weighed at 09:10, must be found, so the upper day counts in
        // full. No vehicle has the GUID {V9}, so that case expects no rows.
        const struct {
            const char *item;
            Variant down, up;
            const char *rows;
        } narrowed[] = {
            {"KontrGUID", Variant(u"{KH}"_s), Variant(), "4"},
            {"W2_AT", Variant(EncodeDate(2026, 3, 5)), Variant(EncodeDate(2026, 3, 5)), "2"},   // the day's last hours too
            {"KierowcaGUID", Variant(u"{K}"_s), Variant(), "2,3,4"},
            {"Veh_GUID", Variant(u"{V9}"_s), Variant(), ""},
        };
        for (const auto &c : narrowed) {
            SCOPED_TRACE(c.item);
            TFilterItem *item = items->ItemByName(QString::fromLatin1(c.item));
            ASSERT_NE(item, nullptr);
            item->SetValueDown(c.down);
            if (!c.up.IsEmpty())
                item->SetValueUp(c.up);
            item->SetActive(true);
            // The list is read again only after the values and the active flag are set, so that
            // the rows reflect this filter.
            w->Shell()->Refresh(false);
            QStringList rows = column(w, u"IDN"_s).split(u',', Qt::SkipEmptyParts);
            rows.sort();
            EXPECT_EQ(rows.join(u','), QString::fromLatin1(c.rows));
            // Switched off so that the next case is narrowed by its own filter alone; the refresh
            // of that case brings the other rows back.
            item->SetActive(false);
        }
    });
    openNode<TFDBCTrips>([](TFDBCTrips *w) {
        EXPECT_EQ(w->GetTitle(), u"Wyjazdy"_s);
        EXPECT_EQ(column(w, u"nrwewn"_s), u"W/7"_s);
        EXPECT_EQ(column(w, u"DataWyjazdu"_s), u"2026-03-05 07:30"_s);
        EXPECT_EQ(column(w, u"Temat"_s), u"Kruszywo dla budowy"_s);
        EXPECT_EQ(column(w, u"Kierowca"_s), u"Kowalski Adam"_s);
        // Counts weighings 1 to 4, all of trip T1, open and closed alike.
        EXPECT_EQ(column(w, u"Wazenia"_s), u"4"_s);
        EXPECT_TRUE(SavePicture(w->window(), u"FDBCTrips.png"_s));
        EXPECT_TRUE(SaveLargePicture(w->window(), u"FDBCTrips_large.png"_s));
    });
}

}   // namespace
