#include "settlements/prints/SettlementPrints.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

#include <QDate>

using namespace Qt::StringLiterals;

const std::vector<TSettlementPrint> &SettlementPrints::All()
{
    static const std::vector<TSettlementPrint> prints = {
        {101, u"STPRN_ROZRACH_WEZW_DO_ZAPLATY"_s, u"Wezwanie do zapłaty"_s},
        {102, u"STPRN_ROZRACH_OST_WEZW_DO_ZAPLATY"_s, u"Ostateczne wezwanie do zapłaty"_s},
        {103, u"STPRN_ROZRACH_SAD_WEZW_DO_ZAPLATY"_s, u"Sądowe wezwanie do zapłaty"_s},
        {104, u"STPRN_ROZRACH_WEZW_DO_ZAPLATY_WLASNE"_s, u"Wezwanie do zapłaty (własne)"_s},
        {105, u"STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP"_s, u"Nieprzeterminowane wezwanie do zapłaty"_s},
        {106, u"STPRN_ROZRACH_OST_PRZEDSAD_WEZW"_s, u"Ostateczne przedsądowe wezwanie do zapłaty"_s},
        {107, u"STPRN_ROZRACH_SKIEROW_POZWU"_s, u"Zawiadomienie o skierowaniu pozwu do sądu"_s},
        {201, u"STPRN_ROZRACH_NOTA_ODSETKOWA2"_s, u"Nota odsetkowa"_s, true, false},
        {202, u"STPRN_ROZRACH_NOTA_ODSETKOWAGRP"_s, u"Zestawienie not odsetkowych"_s, true, true},
        {203, u"CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA"_s, u"Nota obciążeniowa"_s, true, false},
        {204, u"CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP"_s, u"Zestawienie not obciążeniowych"_s, true, true},
        {301, u"STPRN_POTW_SALD"_s, u"Potwierdzenia sald płatników"_s, false, false, true},
        {302, u"STPRN_ROZRACH_ZALEGLOSCI"_s, u"Lista zaległości"_s, false, false, true},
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

std::vector<SettlementPrints::TRequest> SettlementPrints::Requests(const TSettlementPrint &Print, TDataSet *Rows,
                                                                   const QString &CheckField, const QString &Today,
                                                                   bool &Keyed)
{
    Keyed = false;
    std::vector<TRequest> out;
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return out;
    const QString current = Rows->FieldByName(u"GUID"_s)->AsString();
    const QString currentPayer = Rows->FieldByName(u"PlatnikGUID"_s)->AsString();
    QStringList payers;
    TField *checked = Rows->FindField(CheckField);
    if (checked) {
        const TBookmark mark = Rows->GetBookmark();
        Rows->DisableControls();
        for (Rows->First(); !Rows->Eof(); Rows->Next())
            if (checked->AsInteger() != 0) {
                Keyed = true;
                const QString payer = Rows->FieldByName(u"PlatnikGUID"_s)->AsString();
                if (!payer.isEmpty() && !payers.contains(payer))
                    payers << payer;
            }
        Rows->GotoBookmark(mark);
        Rows->EnableControls();
    }
    if (!Keyed && !currentPayer.isEmpty())
        payers << currentPayer;
    const QString keys = Keyed ? u"Zaznaczone=1"_s : QString();
    if (!Print.Note) {
        for (const QString &payer : payers)
            out.push_back({payer, keys});
        return out;
    }
    const QString dated = u"data=%1;czy_wystawiona=N"_s.arg(Today);
    const auto params = [&](const QString &payer) {
        QStringList p = {dated, u"platnik="_s + payer};
        if (Keyed)
            p.prepend(keys);
        return p.join(u';');
    };
    if (Print.Grouped) {
        // All payers of the checked rows at once; without keys the current payer.
        out.push_back({current, params(Keyed ? QString() : currentPayer)});
        return out;
    }
    for (const QString &payer : payers)
        out.push_back({current, params(payer)});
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
    const std::vector<TRequest> requests =
        Requests(Print, Rows, CheckField, QDate::currentDate().toString(u"yyyy-MM-dd"_s), keyed);
    if (requests.empty()) {
        ScreenMessage(u"Brak dokumentu płatnika do wydruku: wskaż wiersz listy rozrachunków."_s);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    // The confirmations go over the list itself, one for each payer.
    if (Print.OverList)
        return Shell && presenter->PresentForShell(Print.Scenario, Shell, Mode, Variant(), Variant(),
                                                   u"data=%1"_s.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    if (keyed && !presenter->SetCheckedFromDataSet(Rows)) {
        ScreenError(u"Nie udało się przekazać zaznaczonych dokumentów do wydruku."_s);
        return false;
    }
    bool printed = false;
    for (const TRequest &r : requests)
        printed = presenter->PresentForGUID(Print.Scenario, r.Object, Mode, Variant(), Variant(), r.Params) || printed;
    return printed;
}
