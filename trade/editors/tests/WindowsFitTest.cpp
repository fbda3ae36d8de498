// Every window class of the document edit copy, at the normal and at a
// large font: each one fits the screen and 1024×600, and none of its
// labels, buttons and edits is cut. The classes are found in the sources,
// so a new window of the folder fails here until it is opened.

#include "trade/editors/NgEWizard.h"
#include "trade/editors/windows/E_AsortymentZDostaw.h"
#include "trade/editors/windows/E_CalcFieldGL.h"
#include "trade/editors/windows/E_HistCenZakupOferta.h"
#include "trade/editors/windows/E_PrzypiszOsobeWizard.h"
#include "trade/editors/windows/E_CalcRabatWstecz.h"
#include "trade/editors/windows/E_GetEditVaraiant.h"
#include "trade/editors/windows/E_NgEVatDlg.h"
#include "trade/editors/windows/E_WZPZAttachE.h"
#include "trade/editors/windows/E_ZmpoToOsoba.h"
#include "trade/editors/windows/E_zelto_uwagi.h"
#include "trade/editors/windows/E_OpngE.h"
#include "trade/editors/windows/E_ZakupESimple.h"
#include "trade/editors/windows/ENgE_Wizard.h"
#include "trade/editors/windows/ENiedoboryDlg.h"
#include "trade/editors/windows/E_OppoE.h"
#include "trade/editors/windows/E_Oppo_corrE.h"
#include "trade/editors/windows/E_Oppo_grup_wizard.h"
#include "trade/editors/windows/FR_GV_po_grup_e.h"
#include "trade/editors/windows/F_EditNgBottom.h"
#include "trade/editors/windows/E_PoGoodsSearch.h"
#include "trade/editors/windows/E_SelTowrInst.h"

#include "support/FakeServices.h"
#include "support/WindowFit.h"

#include <gtest/gtest.h>

// Builds each window of the document edit from a table of samples, measures it, and then compares
// the classes that were opened with those found in the sources. A sample holds a function that
// makes the window, so nothing is constructed until the check asks for it. The opened set links
// the two halves: the measuring fills it and the final comparison reads it. A new window class in
// the folder therefore needs its own row in the table, and its header among the includes.
TEST(TradeEditorsWindowsFit, EveryWindowFitsTheScreenAndShowsItsControlsWhole)
{
    // Declared first so that the fake services are in place before any window is constructed and
    // are removed only after the other locals are gone.
    FakeServicesScope services;
    // Each row gives a readable name, the factory and a separate fit_ name, which should stay
    // unique. The factories hand over ownership as a QWidget pointer, so dialogs, frames and
    // popups all pass through the same check. Most windows are made with empty keys, since their
    // layout is measured here and not their data.
    const QList<TWindowSample> samples = {
        {"shortage list", [] { return std::unique_ptr<QWidget>(std::make_unique<TENiedoboryDlg>()); },
         "fit_niedobory"},
        {"new-document wizard",
         [] {
             // The form receives the wizard object by reference, so a plain local would be
             // destroyed when the lambda returns, while the form is still in use. The static one
             // is constructed at the first call and shared by every form this factory makes.
             static TNgEWizard wizard(QStringLiteral("STZTMG"), QString(), -1, -1);
             return std::unique_ptr<QWidget>(std::make_unique<TENgE_Wizard>(wizard));
         },
         "fit_nge_wizard"},
        {"new document's copy", [] { return std::unique_ptr<QWidget>(std::make_unique<TEOpngE>(QString())); },
         "fit_nge_document"},
        {"registry office's document",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEZakupESimple>(QString())); }, "fit_zakupesimple"},
        {"VAT table dialog", [] { return std::unique_ptr<QWidget>(std::make_unique<TENgEVatDlg>(QString())); },
         "fit_nge_vat"},
        {"warehouse documents' attachment",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<TEWZPZAttachE>(QString(), 0, Currency::FromInt(1), false));
         },
         "fit_nge_attach"},
        {"positions form", [] { return std::unique_ptr<QWidget>(std::make_unique<TEOppoE>(QString())); }, "fit_oppoe"},
        {"instance chooser",
         [] {
             return std::unique_ptr<QWidget>(
                 std::make_unique<TESelTowrInst>(QString(), QString(), 0, 0, QString(), -1, -1));
         },
         "fit_sel_towr_inst"},
        {"goods search", [] { return std::unique_ptr<QWidget>(std::make_unique<TEPoGoodsSearch>(QString())); },
         "fit_po_goods_search"},
        {"value of a bulk command",
         [] {
             // Prepare runs before the window is handed over, so it is measured with a real
             // caption and a value in it. The bare constructor would leave the check without the
             // text that needs the room.
             auto d = std::make_unique<TEGetEditVaraiant>();
             d->Prepare(QStringLiteral("Wartość rabatu:"), 6, Variant(5.0));
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_get_edit_variant"},
        {"discount back-calculation",
         [] {
             // The values put in are a price of 100, a rate of 4.3 and a price after discount of
             // 80, so the calculated labels also have content when their width is checked.
             auto d = std::make_unique<TECalcRabatWstecz>();
             d->Prepare(QStringLiteral("EUR"), 100, 4.3, 80);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         "fit_calc_rabat_wstecz"},
        {"remarks of a position", [] { return std::unique_ptr<QWidget>(std::make_unique<TEZeltoUwagi>()); },
         "fit_zelto_uwagi"},
        {"assortment from deliveries",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEAsortymentZDostaw>(nullptr, nullptr, QString())); },
         "fit_asortyment_z_dostaw"},
        {"purchase price history",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEHistCenZakupOferta>(QString(), QString())); },
         "fit_hist_cen_zakup"},
        {"unit converter popup", [] { return std::unique_ptr<QWidget>(std::make_unique<TECalcFieldGL>()); },
         "fit_calc_field_gl"},
        {"person choice", [] { return std::unique_ptr<QWidget>(std::make_unique<TEWyborOsoby>(QString())); },
         "fit_wybor_osoby"},
        {"persons of an order's goods",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEZmpoToOsoba>(QString(), nullptr)); },
         "fit_zmpo_to_osoba"},
        {"correction rows", [] { return std::unique_ptr<QWidget>(std::make_unique<TEOppo_corrE>(QString())); },
         "fit_oppo_corre"},
        {"grouping position of a correction",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEOppo_corrEGroup>(nullptr)); }, "fit_oppo_corre_group"},
        {"grouping wizard",
         [] { return std::unique_ptr<QWidget>(std::make_unique<TEOppo_grup_wizard>(QString(), QString(), true)); },
         "fit_oppo_grup_wizard"},
        {"grouping page", [] { return std::unique_ptr<QWidget>(std::make_unique<TFRGV_po_grup_e>()); },
         "fit_grv_po_grup"},
        {"summary frame", [] { return std::unique_ptr<QWidget>(std::make_unique<TFEditNgBottom>()); },
         "fit_edit_ng_bottom"},
    };
    // Has to be one object for both calls below, and in this order: compared before the windows
    // were measured, it would be empty and every class of the folder would count as not opened.
    TOpenedWindows opened;
    CheckWindowsFit(samples, opened);
    ExpectEveryWindowClassOpened({QStringLiteral("trade/editors")}, opened);
}
