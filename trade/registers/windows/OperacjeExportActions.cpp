/*
 * Adds the export and verification commands to the register window's menus and carries them out on
 * the register's current, checked or listed documents. AddOperacjeExportActions builds the menus
 * and ties each action to a handler that runs inside exportGuarded, so an Exception ends as an
 * error message. Handlers that need a row fetch the dataset through exportRows and read it by
 * field name through exportText. Wizards, transfer forms and database calls do the actual work,
 * after which a handler that changed documents rereads one record or reopens the register. The
 * actions' enabled state is worked out anew whenever one of the two top menus opens.
 */
#include "trade/registers/windows/OperacjeExportActions.h"

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/exports/DocumentExports.h"
#include "trade/exports/TransferForms.h"
#include "trade/exports/VatPayerCheck.h"
#include "trade/exports/windows/E_Generuj_eDDDlg.h"
#include "trade/exports/windows/E_OBJ_Series_Wizard.h"
#include "trade/exports/windows/E_PrzepinaniePozycjiOPNG_Wizard.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/FileDialogs.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Compared with the field "rodzaj" both in movePositions and in the menu's enable step; the two
// tests must agree, or the action would be offered for rows the handler silently ignores.
constexpr int PZKind = 12;

// Gives null for a missing shell, a missing dataset, a closed one or an empty one, so callers need
// a single null test before they read a current row.
TDataSet *exportRows(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

// A null dataset or an absent field gives an empty string instead of an exception. Callers that
// convert it with toInt() then get 0, which for "rodzaj" means "not 12".
QString exportText(TDataSet *Rows, const QString &Field)
{
    TField *f = Rows ? Rows->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

// Administrators, users at level 1 or more and users whose rights table
// does not hold the key.
bool exportAllowed(const QString &Key)
{
    const IUser *user = CurrentUser();
    if (!user)
        return false;
    // The key lookup comes last, so it decides only for a user who is not an administrator and has
    // a level below 1. Without a current user the answer is already no.
    return user->IsAdministrator() || user->GetLevel(Key) >= 1 || !TFDBCSprzedaz::KeyHeld()(Key);
}

// Without a settings store the default is returned, so callers may ask for a setting at any time.
QString exportSetting(const QString &Key, const QString &Default, const QString &SubPath = QString())
{
    return RegKelt() ? RegKelt()->ReadString(Key, Default, SubPath) : Default;
}

// The menu is looked up by object name among the parent's direct children and created only when
// absent. A second call with the same name therefore returns the same menu, whatever caption it
// passes; the name set on creation is what makes the next lookup succeed.
QMenu *exportMenu(QMenu *Parent, const QString &Caption, const QString &Name)
{
    if (auto *menu = Parent->findChild<QMenu *>(Name, Qt::FindDirectChildrenOnly))
        return menu;
    QMenu *menu = Parent->addMenu(Caption);
    menu->setObjectName(Name);
    return menu;
}

void createKsefFile(TFDBCSprzedaz *Window)
{
    TDataSet *rows = exportRows(Window);
    if (!rows)
        return;
    // Kept in a variable because the same key names the document for the XML call and, at the end,
    // the single record to reread.
    const QString guid = exportText(rows, u"GUID"_s);
    const QString folder = exportSetting(TDocumentExports::KsefFolderKey, TDocumentExports::KsefFolderDefault);
    const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(guid);
    if (!xml.Answered)
        return;
    // The Xml field has two roles: when Made() is false it holds the text to show the user,
    // otherwise the content to write. This test must stay ahead of WriteKsefFile, or the message
    // would be saved as the document.
    if (!xml.Made()) {
        ScreenWarning(xml.Xml);
        return;
    }
    const QString path = TDocumentExports::WriteKsefFile(folder, xml.Name, xml.Xml);
    ScreenInfo(TDocumentExports::KsefCreatedMessage + QDir::toNativeSeparators(path));
    Window->Shell()->RefreshRecordByKey(Variant(guid));
}

// Works on a date the user picks, not on the register's rows, so it needs neither the window nor a
// current document.
void exportOptima()
{
    TDateTime date = QDateToDateTime(QDate::currentDate());
    if (!Screen().ValueDialogs().ExecuteEditDate(u"Eksport do programu Optima"_s, date))
        return;
    const QDate chosen = DateTimeToQDate(date);
    QString text;
    {
        // The inner block ends the busy display before the save dialog opens, and the guard closes
        // it also when the export throws.
        Screen().Busy().ShowBusyProgress(BusyAnimationNone, u"Przygotowanie danych"_s);
        const auto done = qScopeGuard([] { Screen().Busy().CloseBusy(); });
        text = TDocumentExports::OptimaExport(TDocumentExports::MonthFirst(chosen), TDocumentExports::MonthLast(chosen));
    }
    QString name;
    // The file name is asked for only once the text is ready; cancelling here discards the text
    // and writes nothing.
    if (!Screen().FileDialogs().SaveFileDialog(name, u"xml"_s, u"Dokument XML (*.xml)|*.xml"_s))
        return;
    QFile file(name);
    // Truncate replaces the content of an existing file. The text goes out as UTF-8 followed by
    // one CR LF; a failed open or a negative write result becomes an Exception with the file's
    // name and the system's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        file.write("\r\n") < 0)
        throw Exception(u"Nie można zapisać pliku %1: %2"_s.arg(name, file.errorString()));
}

// The forms-printing program's folder: the setting, with its backslashes
// as separators; the default is "Formul.IPS" in the user's documents.
QString ipsFolder()
{
    QString folder = exportSetting(u"KatalogProgramyIPS"_s, QString(), u"Eksport"_s).trimmed();
    folder.replace(u'\\', u'/');
    // An empty, relative or colon-bearing setting gives way to the default. For example "C:\IPS"
    // becomes "C:/IPS" above, contains a colon, and so the documents folder is used; "/srv/ips" is
    // kept on a system where that is an absolute path.
    if (folder.isEmpty() || QDir::isRelativePath(folder) || folder.contains(u':'))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Formul.IPS"_s;
    return folder;
}

// Collects transfer forms in one of two ways, then writes them all to one file and starts the
// program on it. Nothing is written when the user lacks the right, no row is there, an account is
// missing or the bank choice is cancelled.
void exportToIps(TFDBCSprzedaz *Window)
{
    if (!exportAllowed(u"Operacje_PrzelewIPS"_s)) {
        ScreenMessage(u"Nie masz stosownego uprawnienia: Operacje_PrzelewIPS"_s);
        return;
    }
    TDataSet *rows = exportRows(Window);
    if (!rows)
        return;
    const QString file = exportSetting(u"PlikEksportuIPS"_s, u"1IPSForm.DTA"_s, u"Eksport"_s);
    const QString folder = ipsFolder();
    const TTransferOwner owner = TransferForms::ReadOwner();
    QList<TTransferForm> forms;
    // Both the setting and the value 10 in "zmagazynu" of the current row are needed for the
    // individual account; otherwise the whole register is exported. The store's null test here
    // also covers the direct RegKelt() call further down this branch.
    if (RegKelt() && RegKelt()->ReadBool(u"Drukuj Przelew z dynamicznym numerem konta"_s, false, u"Przelewy"_s) &&
        exportText(rows, u"zmagazynu"_s).toInt() == 10) {
        // The current document paid to the counterparty's own account number.
        const QString title = TDocumentExports::IndividualTransferTitle(
            exportSetting(u"Tresc przelewu z dynamicznym numerem konta"_s, u"Opłata za dostęp do internetu mc: "_s,
                          u"Przelewy"_s),
            DateTimeToQDate(rows->FieldByName(u"datawystaw"_s)->AsDateTime()));
        const QString base = TransferForms::StripAccountSeparators(
            exportSetting(u"Numer konta dla przelewow indywidualnych"_s, QString(), u"Wydruki\\Dorvel"_s));
        // The length is measured after the separators are stripped, and only the first 12
        // characters go into the account number. A base of 11 characters is refused, while one of
        // 26 is accepted and cut to 12.
        if (base.size() < 12) {
            ScreenMessage(u"Nie zdefiniowano poprawnego numeru rachunku bankowego w rejestrze"_s);
            return;
        }
        const bool checkDigit = RegKelt()->ReadBool(u"Suma kontrolna kontrahenta przy IBAN"_s, false, u"Wydruki"_s);
        for (const TTransferDocument &doc : TransferForms::ReadDocuments({exportText(rows, u"GUID"_s)}))
            forms << TransferForms::IndividualAccountForm(
                doc, owner, TransferForms::IndividualAccountNumber(base.left(12), doc.CounterpartyIdn, checkDigit),
                title);
    } else {
        // Every document of the register paid from the firm's account chosen.
        std::unique_ptr<TClientDataSet> banks = ConnectSupport()->OpenQueryOwned(
            u"SELECT Idn, NazwaKonta, NazwaBanku, Konto FROM banki WHERE nieaktywna = 0 ORDER BY Idn"_s);
        if (!banks || banks->IsEmpty()) {
            ScreenMessage(u"Nie zdefiniowano rachunków bankowych firmy."_s);
            return;
        }
        if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(u"Wybierz bank, który ma być eksportowany"_s, banks.get()))
            return;
        const QString account = banks->FieldByName(u"Konto"_s)->AsString();
        QStringList guids;
        // The loop below moves the dataset's cursor, so the user's row is remembered and the
        // controls are detached. The guard first returns to the row and then enables the controls,
        // also after an exception, so the grid does not follow the walk.
        const TBookmark here = rows->GetBookmark();
        rows->DisableControls();
        {
            const auto back = qScopeGuard([rows, &here] {
                rows->GotoBookmark(here);
                rows->EnableControls();
            });
            // Only the keys are gathered during the walk; the documents are read in one call
            // afterwards, when the register is already back on its row.
            for (rows->First(); !rows->Eof(); rows->Next())
                guids << exportText(rows, u"GUID"_s);
        }
        const QString symbol = exportSetting(u"Symbol przelewu IPS"_s, TransferForms::DefaultSymbol, u"Eksport"_s);
        for (const TTransferDocument &doc : TransferForms::ReadDocuments(guids))
            if (doc.Kind != -2)
                forms << TransferForms::DocumentForm(doc, owner, account, symbol);
    }
    QString error;
    const QString path = TransferForms::WriteFile(folder, file, TransferForms::FileText(forms), error);
    // An empty path is the sign of a failed write, with the reason in error; the program is then
    // not started.
    if (path.isEmpty()) {
        ScreenError(error);
        return;
    }
    QString message;
    // A start that fails without a message passes silently; the file written above stays in place
    // either way.
    if (!TransferForms::Program().Start(folder, path, message) && !message.isEmpty())
        ScreenMessage(message);
}

void generujEdd(TFDBCSprzedaz *Window)
{
    const IUser *user = CurrentUser();
    // Here the level alone decides: exportAllowed, with its pass for administrators and for keys
    // absent from the rights table, is not used.
    if (!user || user->GetLevel(u"Generuj_eDD"_s) <= 0) {
        ScreenWarning(u"Brak uprawnienia \"Generuj_eDD\" - Generuj eDD dla zaznaczonych"_s);
        return;
    }
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    if (!shell)
        return;
    // Static so that the cleanup lambda can use the name without capturing it; an ordinary local
    // would have to be added to the capture list.
    static const QString table = u"tb_opng"_s;
    CreateCheckedTempTable(shell, table, false, false);
    // The table never outlives the action; the checks are cleared also when the dialog fails.
    const auto cleanup = qScopeGuard([shell] {
        DropCheckedTempTable(shell, table);
        shell->UncheckAllRows(shell->CheckMode, shell->CheckFieldName);
    });
    ExecuteGenerujEddDialog();
}

// With Checked false it verifies the current document, with Checked true each checked one in turn.
// A null progress wizard is allowed: the checks still run, and errors then go to a message box.
void checkVat(TFDBCSprzedaz *Window, bool Checked)
{
    TDataSet *rows = exportRows(Window);
    IProgressWizard *progress = ProgressWizard();
    if (!rows)
        return;
    QList<TBookmark> marks;
    if (Checked) {
        marks = Window->CheckedBookmarks();
        if (marks.isEmpty()) {
            ScreenMessage(u"Nie zaznaczono dokumentów."_s);
            return;
        }
    }
    if (progress) {
        progress->Start(Checked, false, TVatPayerCheck::Title, TVatPayerCheck::FirstLine);
        progress->SetProgressMax(int(marks.size()));
    }
    // Read before the loop, which moves the cursor; the guard uses it to bring the user back to
    // the starting document.
    const QString current = exportText(rows, u"GUID"_s);
    // Reads the fields of whichever row is current at the moment of the call, so the loop has to
    // position the dataset before calling it.
    const auto one = [&] {
        TVatPayerCheck::VerifyVatPayer(exportText(rows, u"nip"_s), exportText(rows, u"KontrSymbol"_s),
                                       exportText(rows, u"GUID"_s), progress);
    };
    {
        Window->setEnabled(false);
        // Runs after the catch below, so the window is enabled again and the register reopened on
        // success and on failure alike. The reopening has to wait until the loop is over, since
        // the bookmarks belong to the dataset as it was open when they were taken.
        const auto restore = qScopeGuard([&] {
            Window->setEnabled(true);
            Window->Shell()->Close();
            Window->Shell()->Refresh(false);
            if (!current.isEmpty())
                Window->LocateDocument(current);
        });
        // The try encloses the whole loop: an Exception leaving the check of the second of three
        // documents ends the run, and the third is not checked. Being caught here, it still lets
        // Finish be reached.
        try {
            if (!Checked) {
                one();
            } else {
                int n = 0;
                for (const TBookmark &mark : std::as_const(marks)) {
                    rows->GotoBookmark(mark);
                    if (progress)
                        progress->SetProgressPosition(++n);
                    one();
                }
            }
        } catch (const Exception &e) {
            if (progress)
                progress->AddError(e.Message());
            else
                ScreenError(e.Message());
        }
    }
    if (progress)
        progress->Finish();
}

void movePositions(TFDBCSprzedaz *Window)
{
    TDataSet *rows = exportRows(Window);
    // The kind is tested again although the menu disables the action for other kinds, because that
    // state is refreshed only when a menu opens.
    if (!rows || exportText(rows, u"rodzaj"_s).toInt() != PZKind)
        return;
    const QString guid = exportText(rows, u"GUID"_s);
    // Only a true result reopens the register and returns to the document; otherwise the rows on
    // screen are left alone.
    if (ExecuteMovePositionsWizard(guid, exportText(rows, u"Calc_Ver"_s))) {
        Window->Shell()->Close();
        Window->Shell()->Refresh(false);
        Window->LocateDocument(guid);
    }
}

void changeStatusEdi(TFDBCSprzedaz *Window)
{
    TDataSet *rows = exportRows(Window);
    if (!rows)
        return;
    const IUser *user = CurrentUser();
    if (!user || user->GetLevel(u"Zmiana_statusu_wysylki_eDD"_s) <= 0) {
        ScreenWarning(u"Brak uprawnienia \"Zmiana_statusu_wysylki_eDD\" - Zmiany statusu wysyłki eDD"_s);
        return;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    std::unique_ptr<TClientDataSet> list = work->OpenQueryOwned(
        u"SELECT _VarInt(`Value`) AS wartosc, DisplayValue AS opis FROM slowniki_pierwotne "
        "WHERE Slownik_GUID = 'STATUSY_EDI' ORDER BY _VarInt(`Value`)"_s);
    if (!list || !list->Active() || list->IsEmpty())
        return;
    // The choice dialog is the editable one, so each column is locked first to keep the status
    // dictionary from being changed in it.
    for (int i = 0; i < list->FieldCount(); ++i)
        list->Fields()[i]->SetReadOnly(true);
    // Puts the list on the document's present status before the dialog opens. An empty "statusEDI"
    // is looked up as 0.
    list->Locate(u"wartosc"_s, exportText(rows, u"statusEDI"_s).toInt());
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(u"Zmiana statusu wysyłki eDD"_s, list.get()))
        return;
    const QString guid = exportText(rows, u"GUID"_s);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    p.CreateParam(ftInteger, u"v"_s).SetValue(list->FieldByName(u"wartosc"_s)->AsInteger());
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(u"CALL opng_status_edi_zmien(:g, :v)"_s, &p);
    // The procedure answers with a row: "Wynik" equal to 1 means the change was made and just this
    // record is reread, any other value shows "Komunikat". An answer without rows does nothing.
    if (row && row->Active() && !row->IsEmpty() && row->FieldByName(u"Wynik"_s)->AsInteger() == 1)
        Window->Shell()->RefreshRecordByKey(Variant(guid));
    else if (row && row->Active() && !row->IsEmpty())
        ScreenWarning(row->FieldByName(u"Komunikat"_s)->AsString());
}

// Runs Work with a failure shown as the standard error message.
template <typename Work>
void exportGuarded(Work work)
{
    // Qt does not support exceptions thrown out of a slot, so they have to stop here. Only
    // Exception and its descendants are caught.
    try {
        work();
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

}   // namespace

// The window's MenuDane, MenuStatus and PopupMenuGrid must already exist, as they are used without
// a null test. The returned structure holds plain pointers; the actions belong to the menus they
// were added to.
TOperacjeExportActions AddOperacjeExportActions(TFDBCSprzedaz *Window)
{
    TOperacjeExportActions a;
    const auto add = [Window](QMenu *Menu, const QString &Caption, const char *Name, auto Run) {
        QAction *action = Menu->addAction(Caption);
        action->setObjectName(QString::fromLatin1(Name));
        // Window is the connection's context object, so the handler is disconnected once the
        // window is destroyed. Run is copied into the connection because it outlives this
        // function.
        QObject::connect(action, &QAction::triggered, Window, [Run] { exportGuarded(Run); });
        return action;
    };
    a.MenuImportEksport = exportMenu(Window->MenuDane, u"Import / Eksport"_s, u"MenuImportEksport"_s);
    a.EksportOptima = add(a.MenuImportEksport, u"Eksport do programu Optima"_s, "mnuEksportOptima", [] { exportOptima(); });
    a.ExportToIPS = add(a.MenuImportEksport, u"Eksportuj do IPS"_s, "ActionExportToIPS", [Window] { exportToIps(Window); });
    a.MenuImportEksport->addSeparator();
    a.GenerowaniePDF = add(a.MenuImportEksport, u"Generowanie PDF (EDI)"_s, "GenerowaniePDF1", [Window] {
        if (!exportAllowed(u"Operacje_Generowanie_PDF"_s)) {
            ScreenMessage(u"Brak uprawnienia: Operacje_Generowanie_PDF"_s);
            return;
        }
        ExecuteObjSeriesWizard(1, exportRows(Window));
    });
    // The series wizard's other modes stay out of the menu (testing,
    // signing and sending alone); "Dokumenty elektroniczne" is shown disabled.
    const auto series = [&add, &a, Window](const QString &Caption, const char *Name, int Mode) {
        QAction *action = add(a.MenuImportEksport, Caption, Name, [Window, Mode] { ExecuteObjSeriesWizard(Mode, exportRows(Window)); });
        action->setVisible(false);
        return action;
    };
    a.TestPDF = series(u"Test PDF"_s, "estPDF1", 0);
    a.PodpisywaniePDF = series(u"Podpisywanie PDF"_s, "PodpisywaniePDF1", 2);
    a.WysylaniePDF = series(u"Wysylanie PDF"_s, "WysylaniePDF1", 3);
    a.DokumentyElektroniczne = series(u"Dokumenty elektroniczne"_s, "ActionEksportDokElektroniczne", 4);
    // Undoes the hiding done by series for this one action.
    a.DokumentyElektroniczne->setVisible(true);
    a.DokumentyElektroniczne->setEnabled(false);
    a.EdiPodpisane = add(a.MenuImportEksport, u"EDI (2. etap): Pobranie podpisanej faktury i zapisanie finalnego pliku XML"_s,
                         "ActionEksportDokElektrPodpisane", [] { (void)ChooseSignedInvoiceFile(); });
    a.EdiPodpisane->setVisible(false);
    a.GenerujeDD = add(a.MenuImportEksport, u"Generuj eDD dla zaznaczonych"_s, "ActionGenerujeDD",
                       [Window] { generujEdd(Window); });

    a.MenuKSeF = exportMenu(Window->MenuDane, u"KSeF"_s, u"MenuKSeF"_s);
    a.KSEF = add(a.MenuKSeF, u"Generuj plik KSEF (TK)"_s, "ActionKSEF", [Window] { createKsefFile(Window); });
    a.KSEFEksport = add(a.MenuKSeF, u"Eksport"_s, "ActionKSEFEksport", [] {});
    a.KSEFWysylka = add(a.MenuKSeF, u"Wysyłka"_s, "ActionKSEFWysylka", [] {});
    a.KSEFEksport->setEnabled(false);
    a.KSEFWysylka->setEnabled(false);
    a.KSEFEksport->setToolTip(u"Wysyłka do krajowego systemu e-faktur nie jest dostępna w tej instalacji."_s);
    a.KSEFWysylka->setToolTip(a.KSEFEksport->toolTip());

    a.MenuSpecjalne = exportMenu(Window->MenuDane, u"Specjalne"_s, u"MenuSpecjalne"_s);
    a.Ruvex = add(a.MenuSpecjalne, u"Weryfikacja płatnika vat"_s, "ActionRuvex", [Window] { checkVat(Window, false); });
    a.RuvexZaznaczonych = add(a.MenuSpecjalne, u"Weryfikacja płatnika vat dla zaznaczonych"_s,
                              "ActionRuvexZaznaczonych", [Window] { checkVat(Window, true); });
    a.PrzesunPozycje = add(Window->MenuDane, u"Przesuń pozycje między dok. PZ"_s, "ActionPrzesunPozycjePZ",
                           [Window] { movePositions(Window); });
    a.ZmienStatusEDI = add(Window->MenuStatus, u"Zmień status EDI"_s, "ActionZmienStatusEDI",
                           [Window] { changeStatusEdi(Window); });
    // The same menu objects are placed in the grid's menu, not copies, so a change of an action's
    // state shows in both places.
    for (QMenu *menu : {a.MenuImportEksport, a.MenuKSeF, a.MenuSpecjalne})
        Window->PopupMenuGrid->addMenu(menu);
    Window->PopupMenuGrid->addAction(a.PrzesunPozycje);

    // Copies the structure, since the local one is gone by the time a menu opens; the copied
    // pointers still lead to the same actions.
    const auto enable = [Window, a] {
        TDataSet *rows = exportRows(Window);
        const bool row = rows != nullptr;
        a.KSEF->setEnabled(row);
        a.Ruvex->setEnabled(row);
        a.RuvexZaznaczonych->setEnabled(row);
        a.ExportToIPS->setEnabled(row);
        a.ZmienStatusEDI->setEnabled(row);
        a.PrzesunPozycje->setEnabled(row && exportText(rows, u"rodzaj"_s).toInt() == PZKind);
        // Depends on the right alone, not on a row, unlike the actions above.
        a.GenerowaniePDF->setEnabled(exportAllowed(u"Operacje_Generowanie_PDF"_s));
    };
    // Both top menus need the connection, since either can be the first one opened after the
    // current row has changed.
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, enable);
    QObject::connect(Window->PopupMenuGrid, &QMenu::aboutToShow, Window, enable);
    return a;
}
