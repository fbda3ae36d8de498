/*
 * Sends the calls to pay and the overdue list to a presenter, and supplies the selection and key
 * storage that the notes and balance confirmations also use. Run asks Requests for the payers,
 * hands checked rows to the presenter and presents one request per payer. Selection and StoreKeys
 * form a separate path: one reads GUIDs from the rows, the other writes them to a temporary table
 * for the server's routines. Both walks over the rows put the cursor back where it was.
 */
#include "settlements/prints/SettlementPrints.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Params.h"
#include "db/Field.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

#include <QDate>

using namespace Qt::StringLiterals;

const std::vector<TSettlementPrint> &SettlementPrints::All()
{
    // Only 302 sets OverList; the others keep its default of false and go out per payer.
    static const std::vector<TSettlementPrint> prints = {
        {101, u"STPRN_ROZRACH_WEZW_DO_ZAPLATY"_s, u"Wezwanie do zapłaty"_s},
        {102, u"STPRN_ROZRACH_OST_WEZW_DO_ZAPLATY"_s, u"Ostateczne wezwanie do zapłaty"_s},
        {103, u"STPRN_ROZRACH_SAD_WEZW_DO_ZAPLATY"_s, u"Sądowe wezwanie do zapłaty"_s},
        {104, u"STPRN_ROZRACH_WEZW_DO_ZAPLATY_WLASNE"_s, u"Wezwanie do zapłaty (własne)"_s},
        {105, u"STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP"_s, u"Nieprzeterminowane wezwanie do zapłaty"_s},
        {106, u"STPRN_ROZRACH_OST_PRZEDSAD_WEZW"_s, u"Ostateczne przedsądowe wezwanie do zapłaty"_s},
        {107, u"STPRN_ROZRACH_SKIEROW_POZWU"_s, u"Zawiadomienie o skierowaniu pozwu do sądu"_s},
        {302, u"STPRN_ROZRACH_ZALEGLOSCI"_s, u"Lista zaległości"_s, true},
    };
    return prints;
}

const TSettlementPrint *SettlementPrints::Find(int Number)
{
    for (const TSettlementPrint &p : All())
        if (p.Number == Number)
            return &p;
    return nullptr;
}

std::vector<SettlementPrints::TRequest> SettlementPrints::Requests(TDataSet *Rows, const QString &CheckField,
                                                                   bool &Keyed)
{
    // Reset first, so the caller has a defined value even when an empty list returns early.
    Keyed = false;
    std::vector<TRequest> out;
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return out;
    const QString currentPayer = Rows->FieldByName(u"PlatnikGUID"_s)->AsString();
    QStringList payers;
    TField *checked = Rows->FindField(CheckField);
    if (checked) {
        const TBookmark mark = Rows->GetBookmark();
        Rows->DisableControls();
        for (Rows->First(); !Rows->Eof(); Rows->Next())
            if (checked->AsInteger() != 0) {
                // Set before the payer is looked at, so checked rows without a payer do not fall
                // back to the current row; if no other row names one, the result is empty and Run
                // reports it.
                Keyed = true;
                const QString payer = Rows->FieldByName(u"PlatnikGUID"_s)->AsString();
                // Checked rows of payers A, B, A give two requests, A and then B.
                if (!payer.isEmpty() && !payers.contains(payer))
                    payers << payer;
            }
        Rows->GotoBookmark(mark);
        Rows->EnableControls();
    }
    if (!Keyed && !currentPayer.isEmpty())
        payers << currentPayer;
    const QString keys = Keyed ? u"Zaznaczone=1"_s : QString();
    for (const QString &payer : payers)
        out.push_back({payer, keys});
    return out;
}

std::function<std::unique_ptr<IPresentRep>()> &SettlementPrints::Make()
{
    static std::function<std::unique_ptr<IPresentRep>()> make = [] { return NewPresentRep(PresentRepRozrach); };
    return make;
}

bool SettlementPrints::Run(const TSettlementPrint &Print, TDataSet *Rows, const QString &CheckField,
                           TPresentMode Mode, TClientDataSetBrowseShell *Shell)
{
    bool keyed = false;
    const std::vector<TRequest> requests = Requests(Rows, CheckField, keyed);
    // Applies to the overdue list as well, although it makes no use of the requests themselves.
    if (requests.empty()) {
        ScreenMessage(u"Brak dokumentu płatnika do wydruku: wskaż wiersz listy rozrachunków."_s);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    // The overdue list goes over the list itself.
    if (Print.OverList)
        return Shell && presenter->PresentForShell(Print.Scenario, Shell, Mode, Variant(), Variant(), QString());
    // Keyed requests carry Zaznaczone=1, so the checked rows must be handed over before the first
    // one is presented.
    if (keyed && !presenter->SetCheckedFromDataSet(Rows)) {
        ScreenError(u"Nie udało się przekazać zaznaczonych dokumentów do wydruku."_s);
        return false;
    }
    bool printed = false;
    // Each request is presented before its result is combined, so a success or failure for one
    // payer does not stop the next.
    for (const TRequest &r : requests)
        printed = presenter->PresentForGUID(Print.Scenario, r.Object, Mode, Variant(), Variant(), r.Params) || printed;
    return printed;
}

QStringList SettlementPrints::Selection(TDataSet *Rows, const QString &CheckField, bool ElseAll)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return {};
    QStringList checked, all;
    TField *check = Rows->FindField(CheckField);
    // Taken before the walk, while the cursor is still on the user's row.
    const QString current = Rows->FieldByName(u"GUID"_s)->AsString();
    const TBookmark mark = Rows->GetBookmark();
    Rows->DisableControls();
    for (Rows->First(); !Rows->Eof(); Rows->Next()) {
        const QString guid = Rows->FieldByName(u"GUID"_s)->AsString();
        all << guid;
        if (check && check->AsInteger() != 0)
            checked << guid;
    }
    Rows->GotoBookmark(mark);
    Rows->EnableControls();
    // Of 4 rows with 2 checked, those 2 are returned whatever ElseAll says; with none checked, it
    // is all 4 or just the current one. A missing check column counts as none checked.
    return !checked.isEmpty() ? checked : ElseAll ? all : QStringList{current};
}

bool SettlementPrints::StoreKeys(const QStringList &GUIDs)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    try {
        // A temporary table lasts as long as its session, so one left by an earlier call would
        // make the CREATE fail.
        work->ExecuteWithParams(u"DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"_s, nullptr, nullptr);
        work->ExecuteWithParams(
            u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"_s,
            nullptr, nullptr);
        // Up to 500 keys go into one INSERT, so 1200 keys take three. An empty list leaves the new
        // table empty and still returns true.
        for (qsizetype from = 0; from < GUIDs.size(); from += 500) {
            const QStringList part = GUIDs.mid(from, 500);
            TParams p;
            QStringList marks;
            for (qsizetype i = 0; i < part.size(); ++i) {
                // The names restart at k0 in each batch, which works because p is created anew for
                // it.
                p.CreateParam(ftString, u"k%1"_s.arg(i)).SetValue(part[i]);
                marks << u"(?)"_s;
            }
            work->ExecuteWithParams(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES "_s + marks.join(u", "_s), &p,
                                    nullptr);
        }
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool SettlementPrints::PrintDocument(const QString &GUID, TPresentMode Mode)
{
    if (GUID.isEmpty()) {
        ScreenMessage(u"Brak dokumentu do wydruku: wskaż wiersz listy rozrachunków."_s);
        return false;
    }
    // Takes the documents' presenter directly, so a factory assigned through Make has no effect
    // here.
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(QString(), GUID, Mode, Variant(), Variant(), QString());
}
