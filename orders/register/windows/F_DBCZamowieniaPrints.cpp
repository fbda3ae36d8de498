// The orders register's print entries: "Wydruki zamówień..." opens the print
// menu of the place's sys_menu rows and prints the chosen entry's scenario
// for the current order through the trade documents' presenter;
// "Przelewy dla zaznaczonych zamówień" writes the transfer forms of the
// checked orders for the forms-printing program. The order's own printouts
// (the order, pro forma, fax, packages, the checked orders one by one) go
// through the orders' presenter, printed, previewed or mailed to the
// counterparty; the two exports write the order as text files.

#include "orders/register/windows/F_DBCZamowienia.h"

#include "bases/F_DBChildTools.h"
#include "bases/PopupPresenterItems.h"
#include "bases/PrintMenu.h"

#include "orders/register/OrderPrints.h"
#include "orders/register/OrderTransfers.h"
#include "orders/documents/D_Zamowienia.h"
#include "trade/documents/RPresentTools.h"
#include "settlements/statements/FormsProgram.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "shells/PersistentDataSetShell.h"
#include "mail/ApplicationMailSender.h"
#include "mail/MailManagerPersist.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/FileDialogs.h"

#include <QFile>
#include <QMenu>
#include "core/DateTime.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "sorvan/OwnerApp.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

// Registers the printouts the register offers and carries out the one picked. InitChild gives each
// entry an id; ExecuteReportById gets an id with the kind (print, preview, mail) and sends it to
// the place menu, the transfer forms, a printout series or PrintOrder, and leaves ids it does not
// know to the base class. The text exports are menu actions outside that path and end in
// writeTextFile. Orders come from the current row or the checked rows, read anew at each run, and
// several runs end with the list refreshed on the current order.
void TFDBCZamowienia::InitChild()
{
    TFDBChild::InitChild();
    // The list's own report stays first; with the entries below the print
    // and preview commands offer the choice among them.
    PresenterItems->AddReport(u"Raport pozycji w bieżącym widoku"_s, u"Domyślny raport danych"_s, DefaultDataReportId,
                              pkPrint | pkPreview | pkMail, QString(), -1, true);
    // The id is the only link to the code that prints: an entry added here needs its branch in
    // ExecuteReportById, or it falls through to the base class. The flags name the kinds the entry
    // is offered for.
    PresenterItems->AddReport(u"Wydruki zamówień..."_s, u"Wydruki zdefiniowane dla zamówień"_s, PlacePrintsReport,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"Przelewy dla zaznaczonych zamówień"_s,
                              u"Formularze przelewów na indywidualne rachunki klientów"_s, TransfersReport, pkPrint,
                              QString());
    PresenterItems->AddReport(u"Dokument"_s, u"Zamówienie z cenami i wartościami"_s, OrderDocumentReport,
                              pkPrint | pkPreview | pkMail, QString());
    PresenterItems->AddReport(u"Dokumenty seryjne"_s, u"Zaznaczone zamówienia, każde osobno"_s, OrderSerialReport,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"Dokument faksowy"_s, u"Zamówienie w postaci faksu"_s, OrderFaxReport,
                              pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"Paczki (FR)"_s, u"Zestawienie paczek; zamówienie otrzymuje status 32"_s,
                              OrderPackagesReport, pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"FV Proforma (FRF)"_s, u"Faktura proforma do zamówienia"_s, OrderProformaReport,
                              pkPrint | pkPreview | pkMail, QString());
    PresenterItems->AddReport(u"Wydruk zamówienia (FRF)"_s, u"Zamówienie z cenami i wartościami"_s,
                              OrderPrintReport, pkPrint | pkPreview, QString());
    PresenterItems->AddReport(u"Wydruk seryjny dla konkretnego scenariusza"_s,
                              u"Zaznaczone zamówienia według wybranego scenariusza"_s, OrderScenarioSerialReport,
                              pkPrint | pkPreview, QString());
}

// The exports make files, not presentations, so they are plain actions beside the report entries.
// An Exception from reading the order ends as a message inside the slot.
void TFDBCZamowienia::buildPrintCommands()
{
    QMenu *menu = MenuDane->addMenu(u"Eksport"_s);
    menu->setObjectName(u"MenuEksportZamowien"_s);
    const auto command = [this, menu](const QString &caption, const char *name, auto run) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        PopupMenuGrid->addAction(action);
        connect(action, &QAction::triggered, this, [this, run] {
            try {
                run();
            } catch (const Exception &e) {
                ScreenError(e.Message());
            }
        });
        return action;
    };
    ActionExportToTxtFile =
        command(u"Ekspor&t zamówienia w postaci pliku .txt"_s, "ActionExportToTxtFile", [this] { ExportToTextFile(); });
    ActionEksportPardex = command(u"Eksport Pardex"_s, "MenuEksportPardex", [this] { ExportPardex(); });
}

// Header and text are read before the file dialog, so nobody is asked for a name when there is
// nothing to write. True comes back only once the text is written; a missing order, an empty text
// and a cancelled dialog all give false.
bool TFDBCZamowienia::ExportToTextFile()
{
    const QString guid = currentGuid();
    IConnectSupport *work = ConnectSupport();
    if (guid.isEmpty() || !work)
        return false;
    const TOrderPrints::THeader header = TOrderPrints::ReadHeader(*work, guid);
    const QString text = TOrderPrints::ReadTextExport(*work, guid);
    if (!header.Found || text.isEmpty())
        return false;
    // Goes into the dialog as the suggested name, made from the order's number, and comes out as
    // the path chosen.
    QString file = TOrderPrints::TextExportFileName(header.Number);
    if (!Screen().FileDialogs().SaveFileDialog(file, u"txt"_s, TOrderPrints::TextFileFilter))
        return false;
    return writeTextFile(file, text);
}

bool TFDBCZamowienia::ExportPardex()
{
    const QString guid = currentGuid();
    IConnectSupport *work = ConnectSupport();
    if (guid.isEmpty() || !work)
        return false;
    const std::vector<TOrderPrints::TPardexLine> lines = TOrderPrints::ReadPardexLines(*work, guid);
    if (lines.empty())
        return false;
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusyProgress(BusyAnimationNone, TOrderPrints::PardexTitle);
    busy.SetBusyRange(0, int(lines.size()), 1);
    for (const TOrderPrints::TPardexLine &l : lines)
        busy.BusyStep(1, u"Kopiuję \"%1\""_s.arg(l.Symbol));
    QString error;
    const QString text = TOrderPrints::PardexText(lines, &error);
    // Closed before the warning and the file dialog, so the busy window does not stand over them.
    // An error drops the whole text, so no partial export is written.
    busy.CloseBusy();
    if (!error.isEmpty()) {
        ScreenWarning(error);
        return false;
    }
    QString file;
    if (!Screen().FileDialogs().SaveFileDialog(file, u"txt"_s, TOrderPrints::TextFileFilter))
        return false;
    return writeTextFile(file, text);
}

// Replaces the content of an existing file. The text goes out as UTF-8 without Qt's text mode, so
// its line ends are written just as they stand in Text.
bool TFDBCZamowienia::writeTextFile(const QString &FileName, const QString &Text)
{
    QFile out(FileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(Text.toUtf8()) < 0) {
        ScreenError(u"Nie można zapisać pliku %1: %2"_s.arg(FileName, out.errorString()));
        return false;
    }
    return true;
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
    if (id == OrderSerialReport) {
        PrintCheckedOrders(kind);
        return;
    }
    if (id == OrderScenarioSerialReport) {
        // The checked orders (the current one when none is) for the print
        // tools, which ask the kind and the scenario.
        if (Shell() && CreateCheckedTempTable(Shell(), TRPresentTools::OrdersTable, true, false) &&
            TRPresentTools::PrintCheckedOrders(kind, OrderScenarioSerialReport))
            refreshChanged(currentGuid());
        return;
    }
    // Document and order print share one scenario, but the id still goes along: PrintOrder refuses
    // offers for the first only, and sets the status for the packages list only. An empty scenario
    // marks an id that is not one of these, left to the base class.
    const QString scenario = id == OrderDocumentReport || id == OrderPrintReport ? u"STZTMGZM_ZAMOWIENIE"_s
        : id == OrderProformaReport                                             ? u"STZTMGZM_PROFORMA"_s
        : id == OrderFaxReport                                                  ? u"STZTMGZM_TELEFAX"_s
        : id == OrderPackagesReport                                             ? u"STZTMGZM_ZAM_PACZKI"_s
                                                                                : QString();
    if (!scenario.isEmpty()) {
        try {
            PrintOrder(id, scenario, kind);
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
        // Runs after a refusal or an exception too, so the list shows the status that a packages
        // printout may have set.
        refreshChanged(currentGuid());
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
    // The entry chosen, moved by SysMenuReportBase, is the number the scenario is looked up under.
    // Without a connection the scenario stays empty and the run stops at the test below.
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

// Goes from the checked orders through two dates and the base account to form rows, then to a file
// and the program that prints it. Whatever can stop the run by a question or a setting comes
// before the orders are read.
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
    // Errors do not stop the run: they are shown joined, and what the file holds is still saved.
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
    // Comes after Save, since the program is to print the saved file. A failed start is only told,
    // with the path, and the result stays true because the file is there.
    if (!program.Start({folder, u"/DRUK"_s}, false, &error))
        ScreenError(error + u"\rPlik formularzy zapisano: "_s + program.FilePath());
    return true;
}

// Checks, in order: an order and a connection, its header, the offer rule, a presenter, the mail.
// Only then does the presenter run, so a refusal leaves nothing printed and no status changed.
bool TFDBCZamowienia::PrintOrder(int id, const QString &Scenario, int kind)
{
    const QString guid = currentGuid();
    IConnectSupport *work = ConnectSupport();
    if (guid.isEmpty() || !work) {
        ScreenMessage(TOrderPrints::NoOrderText);
        return false;
    }
    const TOrderPrints::THeader header = TOrderPrints::ReadHeader(*work, guid);
    if (!header.Found)
        return false;
    // An offer is printed from the CRM cards unless the firm prints orders
    // through the scenarios ("Drukuj ZM w FR3").
    IRegKelt *reg = RegKelt();
    // An offer under the document entry with the setting at 0, or with no settings at hand, is
    // refused; with 1 it prints. The same offer under the order print entry passes, because the id
    // differs.
    if (id == OrderDocumentReport && header.Kind == TOrderPrints::OfferKind &&
        !(reg && reg->ReadInteger(u"Drukuj ZM w FR3"_s, 0, u"Wydruki\\FR"_s) != 0)) {
        ScreenMessage(TOrderPrints::OfferRefusedText);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepOrders);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    QString params;
    // Mail needs its subject, body and recipients ready before the presenter makes the document;
    // OutputPath then tells it the place for the file. Print and preview go with empty params.
    if (kind == pkMailKind) {
        if (!prepareOrderMail(header))
            return false;
        params = u"OutputPath="_s + TOrderPrints::MailOutputPath(PresentMailFolder());
    }
    const bool done = presenter->PresentForGUID(Scenario, guid, PrintKindToPresentMode(kind), Variant(), Variant(), params);
    // The packages list marks the order packed once it went out.
    if (done && id == OrderPackagesReport) {
        // Reached only after a presentation that returned true. Answer 3 is the one shown to the
        // user, and the result of the printing stays true whatever the status change answers.
        const TDZamowienia::TCloseAnswer answer = TDZamowienia::SetOrderStatus(guid, TOrderPrints::PackedStatus);
        if (answer.Result == 3)
            ScreenWarning(answer.Message);
    }
    return done;
}

// Returns false only without a mail sender. A missing manager is allowed: the recipients are then
// not prepared here, but subject and body are still set.
bool TFDBCZamowienia::prepareOrderMail(const TOrderPrints::THeader &Header)
{
    IApplicationMailSender *mail = ApplicationMailSender();
    if (!mail) {
        ScreenMessage(u"Wysyłka poczty nie jest dostępna na tym stanowisku."_s);
        return false;
    }
    IRegKelt *reg = RegKelt();
    const auto text = [reg](const QString &key, const QString &def) { return reg ? reg->ReadString(key, def) : def; };
    if (TMAIL_GUI_ManagerPersist *m = mail->GetManager()) {
        m->Clear();
        m->SetSenderMode(u"ASK;"_s);
        m->EditBeforePost = reg && reg->ReadInteger(u"MAPI_Edit_Before_Post"_s, 0, u"Mail"_s) != 0;
        // The counterparty's addresses are offered to choose from.
        m->AddAddressOwner(Header.CounterpartyGUID);
        m->ChooseRecipientsFirst = true;
    }
    // The number is appended as it is, hence the space ending the default: number 12/A gives
    // "Wysłanie dokumentu 12/A". A text from the settings has to bring its own space.
    mail->SetSubject(text(u"Domyslny_temat_maila"_s, u"Wysłanie dokumentu "_s) + Header.Number);
    mail->SetBody(text(u"Domyslna_tresc_maila_FV"_s, u"Prosimy zapoznać się z załącznikiem"_s));
    return true;
}

bool TFDBCZamowienia::PrintCheckedOrders(int kind)
{
    const QStringList guids = checkedGuids();
    if (guids.isEmpty()) {
        ScreenMessage(TOrderPrints::NothingCheckedText);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepOrders);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    // Each order is a request of its own; the print dialog asks once.
    bool all = true;
    // The call stands left of && all, so it runs for each order whatever came before. With three
    // orders and the second failing, all goes true, false, false, and the third is still
    // presented; turned round, the first failure would skip the rest. From the second order on
    // NoDialog goes along.
    for (qsizetype i = 0; i < guids.size(); ++i)
        all = presenter->PresentForGUID(u"STZTMGZM_ZAMOWIENIE"_s, guids[i], PrintKindToPresentMode(kind), Variant(),
                                        i == 0 ? Variant() : Variant(u"NoDialog"_s), QString()) && all;
    refreshChanged(currentGuid());
    return all;
}
