// The orders register's print entries: "Wydruki zamówień..." opens the print
// menu of the place's sys_menu rows and prints the chosen entry's scenario
// for the current order through the trade documents' presenter;
// "Przelewy dla zaznaczonych zamówień" writes the transfer forms of the
// checked orders for the forms-printing program.

#include "orders/register/windows/F_DBCZamowienia.h"

#include "bases/F_DBChildTools.h"
#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"

#include "orders/register/OrderTransfers.h"
#include "settlements/statements/FormsProgram.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "sorvan/OwnerApp.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

void TFDBCZamowienia::InitChild()
{
    TFDBChild::InitChild();
    // The list's own report stays first; with the entries below the print
    // and preview commands offer the choice among them.
    PresenterItems->AddReport(u"Raport pozycji w bieżącym widoku"_s, u"Domyślny raport danych"_s, DefaultDataReportId,
                              pkPrint | pkPreview | pkMail, QString(), -1, true);
    PresenterItems->AddReport(u"Wydruki zamówień..."_s, u"Wydruki zdefiniowane dla zamówień"_s, PlacePrintsReport,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"Przelewy dla zaznaczonych zamówień"_s,
                              u"Formularze przelewów na indywidualne rachunki klientów"_s, TransfersReport, pkPrint,
                              QString());
}

void TFDBCZamowienia::ExecuteReportById(int id, int kind, const Variant &params)
{
    if (id == PlacePrintsReport) {
        PrintFromPlaceMenu(kind);
        return;
    }
    if (id == TransfersReport) {
        PrintOrderTransfers();
        return;
    }
    TFDBChild::ExecuteReportById(id, kind, params);
}

bool TFDBCZamowienia::PrintFromPlaceMenu(int kind)
{
    const QString guid = currentGuid();
    if (guid.isEmpty()) {
        ScreenMessage(u"Nie wybrano zamówienia do wydruku."_s);
        return false;
    }
    if (!PrintMenu()->ShowPrintMenu(PlaceGUID, kind == pkPreviewKind ? 1 : 2))
        return false;
    IConnectSupport *work = ConnectSupport();
    const QString scenario =
        work ? ReadReportScenario(*work, PrintMenu()->ChosenEntry + SysMenuReportBase) : QString();
    if (scenario.isEmpty()) {
        ScreenMessage(u"Wybrana pozycja menu nie ma przypisanego scenariusza wydruku."_s);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(scenario, guid, PrintKindToPresentMode(kind), Variant(), Variant(), QString());
}

bool TFDBCZamowienia::PrintOrderTransfers()
{
    const QStringList guids = checkedGuids();
    if (guids.isEmpty()) {
        ScreenMessage(TOrderTransfers::NothingCheckedText);
        return false;
    }
    TDateTime from = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(TOrderTransfers::FromQuestion, from))
        return false;
    TDateTime to = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(TOrderTransfers::ToQuestion, to))
        return false;
    IRegKelt *reg = RegKelt();
    const auto setting = [reg](const QString &key, const QString &def, const QString &path) {
        return reg ? reg->ReadString(key, def, path) : def;
    };
    const QString base = setting(TOrderTransfers::BaseAccountKey, QString(), TOrderTransfers::BaseAccountPath);
    if (!TOrderTransfers::BaseAccountValid(base)) {
        ScreenMessage(TOrderTransfers::NoBaseAccountText);
        return false;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    const QStringList months =
        TOrderTransfers::MonthPeriods(u"/"_s, DateTimeToQDate(from), DateTimeToQDate(to));
    const auto rows = TOrderTransfers::TransferRows(
        TOrderTransfers::ReadOrders(*work, guids, base), months,
        setting(TOrderTransfers::TitleKey, TOrderTransfers::DefaultTitle, TOrderTransfers::TitlePath));
    const TOwnerApp &o = OwnerApp();
    QStringList errors;
    const TFormsFile file =
        TTransferForms::PrintTransferFormsIndividualAccount(rows, {o.Name, o.NIP, o.City, o.Street}, errors);
    if (!errors.isEmpty())
        ScreenError(errors.join(u"\r"_s));
    // The file is written also without forms: the program then prints none.
    const QString folder = setting(u"KatalogProgramyIPS"_s, TFormsProgram::DefaultFolder, u"Eksport"_s);
    const TFormsProgram program(folder,
                                setting(u"PlikEksportuIPS"_s, TFormsProgram::DefaultFileName, u"Eksport"_s));
    QString error;
    if (!program.Save(file, &error)) {
        ScreenError(error);
        return false;
    }
    if (!program.Start({folder, u"/DRUK"_s}, false, &error))
        ScreenError(error + u"\rPlik formularzy zapisano: "_s + program.FilePath());
    return true;
}
