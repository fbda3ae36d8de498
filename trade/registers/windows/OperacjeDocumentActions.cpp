/*
 * Adds two submenus to the operations register, one for corrections and one for documents made
 * from other documents, and carries out their actions. Handlers take the current row or the
 * checked rows, ask for a warehouse where one is needed, and then either call a server operation
 * through CloneTools or prepare a working copy under a new GUID and open it in the editor. Server
 * errors caught by guarded are shown and stop the step. The register is usually read again
 * afterwards, on the new document when its GUID is known.
 */
#include "trade/registers/windows/OperacjeDocumentActions.h"

#include "trade/registers/CloneTools.h"
#include "trade/registers/windows/E_Auto_Wyst_WZPZ_Wizard.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeCorrectionActions.h"
#include "trade/registers/windows/OperacjeReturnsActions.h"

#include "trade/documents/OperKinds.h"
#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/EditCopyWindows.h"
#include "trade/editors/NgEWizard.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/DBTypes.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "db/ClientDataSet.h"
#include "db/Params.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Null unless there is a current row to read, so the helpers built on it need no further test of
// the list's state.
TDataSet *rowSet(TFDBCSprzedaz *Window)
{
    TDataSet *ds = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    return ds && ds->Active() && !ds->IsEmpty() ? ds : nullptr;
}

QString rowString(TFDBCSprzedaz *Window, const QString &Field)
{
    TDataSet *ds = rowSet(Window);
    TField *f = ds ? ds->FindField(Field) : nullptr;
    return f ? f->AsString() : QString();
}

// The default -1 keeps "no row" apart from kind 0, which is a real kind (the Paragon entry below
// uses it). Callers that want a number to start from, such as a warehouse, pass 0 instead.
int rowInt(TFDBCSprzedaz *Window, const QString &Field, int Absent = -1)
{
    TDataSet *ds = rowSet(Window);
    TField *f = ds ? ds->FindField(Field) : nullptr;
    return f ? f->AsInteger() : Absent;
}

// Reads from the current row of a call's result; a null or empty result gives an empty text, so
// the caller needn't test it first.
QString text(TClientDataSet *Row, const QString &Column)
{
    TField *f = Row && Row->Active() && !Row->IsEmpty() ? Row->FindField(Column) : nullptr;
    return f ? f->AsString() : QString();
}

// New documents get their GUID here, before anything is saved, so the same value can link the
// working copy, the wizard and the editor. It is in braces and upper case.
QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// The register read again, on the document when it is there.
void reread(TFDBCSprzedaz *Window, const QString &Guid = QString())
{
    if (!Window->Shell())
        return;
    // A given GUID wins; without one the register returns to its present row, which must be read
    // before Close.
    const QString current = Guid.isEmpty() ? rowString(Window, u"GUID"_s) : Guid;
    // The saves do not mark their rows' change time: the register is read
    // anew rather than by its changed rows.
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!current.isEmpty())
        Window->Shell()->LocateKey(Variant(current));
    Window->UpdateFooter();
}

bool chooseWarehouse(const QString &Caption, int &Warehouse)
{
    IEditCopyWindows *windows = EditCopyWindows();
    // Having no windows object counts as a cancel, so callers simply stop.
    return windows && windows->ChooseWarehouse(Caption, Warehouse);
}

// The GUIDs of the checked rows; the current row stays current.
QStringList checkedGuids(TFDBCSprzedaz *Window)
{
    QStringList guids;
    TDataSet *ds = rowSet(Window);
    if (!ds)
        return guids;
    // Visiting the checked rows moves the data set, hence the bookmark to come back to.
    const TBookmark here = ds->GetBookmark();
    for (const TBookmark &mark : Window->CheckedBookmarks()) {
        ds->GotoBookmark(mark);
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    ds->GotoBookmark(here);
    return guids;
}

// A server call of the actions: its refusal or failure is shown.
template <typename Run>
bool guarded(Run run)
{
    // Only Exception is caught, and its message is shown here, so callers just stop on false
    // without a message of their own. Other exception types pass through.
    try {
        run();
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
    return false;
}

// Makes a correction of the current document in a working copy: the copy is opened under a new
// GUID, filled with the corrected document's data, led through the wizard and opened in the
// editor.
void correctionOnEditCopy(TFDBCSprzedaz *Window)
{
    const QString source = rowString(Window, u"GUID"_s);
    const TOperKind *kind = OperKindOf(rowInt(Window, u"rodzaj"_s));
    // A negative rodzaj_korekty means the kind has no correction. The test repeats the one that
    // enables the action, as the row may have changed since the menu opened.
    if (source.isEmpty() || !kind || kind->rodzaj_korekty < 0)
        return;
    const QString guid = newGuid();
    if (TShellOpngE::InitEdit(guid, u"INSERT"_s) != 0)
        return;
    // A lambda because the same data are handed over twice. It reads the counterparty, warehouse
    // and currency from the register's current row at each call, so the register must not move
    // between the two; the document's GUID was fixed beforehand.
    const auto params = [&] {
        TShellOpngE copy;
        copy.InitEditParams(u"KOR"_s, guid, kind->rodzaj_korekty, 1, rowString(Window, u"kontrGUID"_s), 0,
                            rowInt(Window, u"zmagazynu"_s, 0), -1, rowInt(Window, u"waluta"_s, 0), QString(), QString(),
                            source);
    };
    params();
    if (!ExecuteNgEWizard(u"KOREKTA"_s, guid, -1, -1))
        return;
    // The wizard's start clears its record's counterparty, which the copy
    // follows: the corrected document's data are handed over again.
    params();
    // Read again only after a save, and then placed on the new correction.
    if (TFDBCSprzedaz::EditCopyEditor()(guid, true))
        reread(Window, guid);
}

// Makes a sales document of the given kind from the current goods issue note. The steps build on
// one GUID: it is announced to the server, a working copy is opened under it and given its kind,
// the note's data are requested for it, and then the editor opens.
void saleFromGoodsIssueNote(TFDBCSprzedaz *Window, int Kind)
{
    const QString note = rowString(Window, u"GUID"_s);
    if (note.isEmpty())
        return;
    const QString guid = newGuid();
    // The variable is set before the copy is opened; if this fails, nothing has been opened and
    // nothing needs clearing.
    if (!guarded([&] { EditCopyWork().ExecSQLText(u" set @IdnOper = %1 "_s.arg(TEditCopyCall::Quoted(guid))); }))
        return;
    if (TShellOpngE::InitEdit(guid, u"INSERT"_s) != 0)
        return;
    {
        TShellOpngE params;
        // Just the GUID and the kind are given; the other values go as empty texts or -1, and the
        // call that follows names the note as the source.
        params.InitEditParams(QString(), guid, Kind, -1, QString(), -1, -1, -1, -1, QString(), QString(), QString());
    }
    // The order of the texts matters: first the new document, then the note it is made from.
    const bool filled = guarded([&] {
        EditCopyWork().ExecSQLText(TEditCopyCall(u"Opng_E_init_set_from_another_doc"_s)
                                       .Text(u"FV.DO.WZ"_s)
                                       .Text(guid)
                                       .Text(note)
                                       .Text(QString())
                                       .Text(QString())
                                       .Text(QString())
                                       .Sql());
    });
    if (!filled) {
        // The new document's copy goes with the refusal: nothing is made.
        TShellOpngE::Let(u"Clear"_s, guid, QString(), QString());
        return;
    }
    // Unlike the correction above, the register is read again even without a save; it then stands
    // on the note instead of the new document.
    const bool saved = TFDBCSprzedaz::EditCopyEditor()(guid, true);
    reread(Window, saved ? guid : note);
}

// Makes one warehouse note from another; the key says which operation the server runs, and Refresh
// whether the register is read again afterwards.
void noteFromNote(TFDBCSprzedaz *Window, const QString &Key, bool Refresh)
{
    const QString source = rowString(Window, u"GUID"_s);
    // The warehouse the choice starts from is the row's domagazynu for KeyToMgPz and its zmagazynu
    // otherwise, or 0 when the column is missing.
    int warehouse = rowInt(Window, Key == CloneTools::KeyToMgPz ? u"domagazynu"_s : u"zmagazynu"_s, 0);
    // The row is tested first, so no window opens when there is nothing to work on.
    if (source.isEmpty() || !chooseWarehouse(QString::fromUtf8(OperacjeDocumentTexts::ChooseWarehouse), warehouse))
        return;
    QString made;
    if (!guarded([&] { made = CloneTools::CallText(Key, source, u"GUID"_s, QString::number(warehouse)); }))
        return;
    ScreenInfo(QString::fromUtf8(OperacjeDocumentTexts::Finished));
    if (Refresh)
        reread(Window);
}

// Makes an issue note from a delivery in two server calls: a check that counts the earlier clones,
// then the work itself.
void noteFromDelivery(TFDBCSprzedaz *Window)
{
    const QString source = rowString(Window, u"GUID"_s);
    if (source.isEmpty())
        return;
    int cloned = 0;
    if (!guarded([&] {
            // A count that is not a number becomes 0 and lets the work go on; 1 or more ends in
            // the warning, before a warehouse is asked for.
            cloned = CloneTools::CallText(CloneTools::KeyToMgWzDostawyCheck, source, u"ile"_s).toInt();
        }))
        return;
    if (cloned >= 1) {
        ScreenWarning(QString::fromUtf8(OperacjeDocumentTexts::AlreadyCloned));
        return;
    }
    int warehouse = rowInt(Window, u"domagazynu"_s, 0);
    if (!chooseWarehouse(QString::fromUtf8(OperacjeDocumentTexts::ChooseWarehouse), warehouse))
        return;
    if (!guarded([&] { CloneTools::Call(CloneTools::KeyToMgWzDostawy, source, QString::number(warehouse)); }))
        return;
    ScreenInfo(QString::fromUtf8(OperacjeDocumentTexts::Finished));
    QString made;
    // The note has been made by now, so a failure here only costs the position: made stays empty
    // and the register returns to its present row.
    guarded([&] { made = CloneTools::LastNewGuid(); });
    reread(Window, made);
}

// Sends the checked documents to the server in one call. Key picks the operation, and Kind is the
// document kind passed along with it.
void documentsFromChecked(TFDBCSprzedaz *Window, const QString &Key, int Kind)
{
    // Only KeyOpToMgMm asks for a warehouse; the other operations send "0".
    QString warehouse = u"0"_s;
    if (Key == CloneTools::KeyOpToMgMm) {
        int chosen = 0;
        if (!chooseWarehouse(QString::fromUtf8(OperacjeDocumentTexts::ChooseWarehouse), chosen))
            return;
        warehouse = QString::number(chosen);
    }
    // KeyOpToMgPw gets no date, the others get today's as year-month-day.
    const QString date = Key == CloneTools::KeyOpToMgPw ? QString() : QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    CloneTools::TSetResult result;
    const bool done =
        guarded([&] { result = CloneTools::CallForDocuments(Key, checkedGuids(Window), warehouse, Kind, date); });
    // Status 0 is shown as information and 1 as a warning; another status shows nothing here. A
    // failed call has already been reported by guarded, and the register is read again in each
    // case.
    if (done && result.Status == 0)
        ScreenInfo(result.Info);
    else if (done && result.Status == 1)
        ScreenWarning(result.Info);
    reread(Window);
}

// Lists the corrections of the current document and opens the chosen one in its editor.
void showCorrections(TFDBCSprzedaz *Window)
{
    const QString source = rowString(Window, u"GUID"_s);
    if (source.isEmpty())
        return;
    std::unique_ptr<TClientDataSet> rows;
    if (!guarded([&] {
            TParams p;
            p.CreateParam(ftString, u"g"_s).SetValue(source);
            rows = EditCopyWork().OpenQueryOwned(
                u"SELECT GUID, nrdokfin, datawystaw, netto, brutto, Calc_Ver FROM v_opng_rejestr WHERE korektaGUID = :g "
                "ORDER BY datawystaw, nrdokfin"_s,
                &p);
        }))
        return;
    if (!rows || rows->IsEmpty()) {
        ScreenInfo(QString::fromUtf8(OperacjeDocumentTexts::NoCorrections));
        return;
    }
    // The window works directly on rows, so the fields read after it are those of the row the user
    // has left current.
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(QString::fromUtf8(OperacjeDocumentTexts::ChooseCorrection),
                                                         rows.get()))
        return;
    const QString correction = rows->FieldByName(u"GUID"_s)->AsString();
    const int calcVer = rows->FieldByName(u"Calc_Ver"_s)->AsInteger();
    // The editor of the correction's calculation version, as the register's edit.
    const bool editCopy = calcVer == 1 || calcVer >= 3;
    // Calculation versions 1, 3 and higher go to the copy editor, while 0 and 2 go to the classic
    // one. The false says the document exists already, where new ones pass true.
    const bool saved = editCopy ? TFDBCSprzedaz::EditCopyEditor()(correction, false)
                                : TFDBCSprzedaz::ClassicEditor()(correction);
    // The register goes back to the corrected document, not to the correction just edited.
    if (saved)
        reread(Window, source);
}

// Starts a short receipt sale. The GUID made here is what connects the wizard's result to the
// editor, so both must get the same one.
void directSale(TFDBCSprzedaz *Window)
{
    const QString guid = newGuid();
    if (!ExecuteNgEWizard(u"Short.Paragon"_s, guid, -1, -1))
        return;
    if (TFDBCSprzedaz::EditCopyEditor()(guid, true))
        reread(Window, guid);
}

void clearWarehouse(TFDBCSprzedaz *Window)
{
    using namespace OperacjeDocumentTexts;
    // The order must match the radio list below: 0 is RW (11), 1 is WZ (10) and 2 is MM (9).
    static const int kinds[] = {11, 10, 9};
    int index = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(
            QString::fromUtf8(ChooseKind), {u"MG RW - Rozchód wewnętrzny"_s, u"MG WZ"_s, u"MG MM"_s}, index) < 0
        || index < 0 || index > 2)
        return;
    const int kind = kinds[index];
    int source = 0, target = 0;
    if (!chooseWarehouse(QString::fromUtf8(ChooseSourceWarehouse), source))
        return;
    // Only the transfer (9) has a target warehouse; for the other two kinds target stays 0 and is
    // sent so.
    if (kind == 9) {
        if (!chooseWarehouse(QString::fromUtf8(ChooseTargetWarehouse), target))
            return;
        // A transfer from a warehouse to itself is refused before the server is called.
        if (target == source) {
            ScreenError(QString::fromUtf8(SameWarehouses));
            return;
        }
    }
    QString msg;
    if (!guarded([&] {
            // The result of Call is a temporary that lives to the end of this statement; text
            // copies the message out of it, so msg stays valid afterwards.
            msg = text(CloneTools::Call(u"MAG_CLEAN_MSG"_s, QString(), QString::number(kind), QString::number(source),
                                        QString::number(target))
                           .get(),
                       u"msg"_s);
        }))
        return;
    if (!msg.isEmpty())
        ScreenInfo(msg);
    reread(Window, CloneTools::LastNewGuid());
}

}   // namespace

TOperacjeDocumentActions AddOperacjeDocumentActions(TFDBCSprzedaz *Window)
{
    TOperacjeDocumentActions a;
    a.Korekty = new QMenu(u"Korekty"_s, Window);
    a.Korekty->setObjectName(u"MenuKorekty"_s);
    a.Dokumenty = new QMenu(u"Dokumenty z dokumentów"_s, Window);
    a.Dokumenty->setObjectName(u"MenuDokumentyZDokumentow"_s);
    // The same two submenus hang in both the main and the grid menu, so a state set on an action
    // shows in both places.
    Window->MenuDane->addMenu(a.Korekty);
    Window->MenuDane->addMenu(a.Dokumenty);
    Window->PopupMenuGrid->addMenu(a.Korekty);
    Window->PopupMenuGrid->addMenu(a.Dokumenty);
    // Makes an action owned by the window, ties its handler to the window's lifetime and returns
    // it, so that the caller can store it for enabling later.
    auto add = [Window](QMenu *menu, const QString &name, const QString &text, auto run) {
        auto *action = new QAction(text, Window);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, Window, run);
        menu->addAction(action);
        return action;
    };
    a.InsertKorektaE = add(a.Korekty, u"ActionInsertKorektaE"_s, u"Nowe tworzenie korekty dokumentu..."_s,
                           [Window] { correctionOnEditCopy(Window); });
    a.ShowKorektyDoDoc = add(a.Korekty, u"ActionShowKorektyDoDoc"_s, u"Pokaż korekty tego dokumentu"_s,
                             [Window] { showCorrections(Window); });
    a.KorektaDoDokMag = add(a.Korekty, u"ActionKorektaDoDokMag"_s, u"Tworzenie korekty dokumentu magazynowego"_s, [Window] {
        const QString source = rowString(Window, u"GUID"_s);
        int warehouse = rowInt(Window, u"zmagazynu"_s, 0);
        // The issuing warehouse is preferred and the receiving one used when it is not set:
        // zmagazynu 0 with domagazynu 4 starts the choice at 4.
        if (warehouse <= 0)
            warehouse = rowInt(Window, u"domagazynu"_s, 0);
        if (source.isEmpty() || GrupaOfRodzaj(rowInt(Window, u"rodzaj"_s)) != kgMG
            || !chooseWarehouse(QString::fromUtf8(OperacjeDocumentTexts::ChooseCorrectionWarehouse), warehouse))
            return;
        QString info;
        guarded([&] { info = CloneTools::CallText(CloneTools::KeyToMgKor, source, u"info"_s, QString::number(warehouse)); });
        // An info of a single character is not shown. A failed call leaves info empty, and the
        // register is read again all the same.
        if (info.size() > 1)
            ScreenInfo(info);
        reread(Window);
    });
    // The calls' order is the menu's order: these actions follow the three added above.
    AddOperacjeCorrectionActions(Window, a.Korekty);
    AddOperacjeReturnsActions(Window, a.Korekty);

    // One row for each sales document made from a note: the member that keeps the action, its name
    // and text, and the kind passed to saleFromGoodsIssueNote.
    const struct {
        QAction *TOperacjeDocumentActions::*Member;
        const char16_t *Name, *Text;
        int Kind;
    } sales[] = {
        {&TOperacjeDocumentActions::InsertFVdoWZ, u"ActionInsertFVdoWZ", u"Stwórz FV do WZ", 1},
        {&TOperacjeDocumentActions::InsertParagondoWZ, u"ActionInsertParagondoWZ", u"Stwórz Paragon do WZ", 0},
        {&TOperacjeDocumentActions::InsertSpRUdoWZ, u"ActionInsertSpRUdoWZ", u"Stwórz Sp RU do WZ", 2},
        {&TOperacjeDocumentActions::InsertFEdoWZ, u"ActionInsertFEdoWZ", u"Stwórz ST FE do WZ", 50},
        {&TOperacjeDocumentActions::InsertUEdoWZ, u"ActionInsertUEdoWZ", u"Stwórz ST UE do WZ", 80},
    };
    for (const auto &s : sales) {
        // The kind is copied because the table is local to this function, while the handler runs
        // long after it has returned.
        const int kind = s.Kind;
        a.*(s.Member) = add(a.Dokumenty, QString::fromUtf16(s.Name), QString::fromUtf16(s.Text),
                             [Window, kind] { saleFromGoodsIssueNote(Window, kind); });
    }
    a.DokWZPZDoFin = add(a.Dokumenty, u"ActionDokWZPZDoFin"_s, u"Automatyczne generowanie FV do WZ"_s, [Window] {
        // The register is read again whether the wizard was finished or not.
        ExecuteAutoInvoicesWizard();
        reread(Window);
    });
    a.STZS = add(a.Dokumenty, u"ActionSTZS"_s, u"Sprzedaż bezpośrednia"_s, [Window] { directSale(Window); });
    a.STZS->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The shortcut works only while the focus is in this window or its children. For that the
    // action must belong to the window itself, hence the addAction below in addition to the menu.
    a.STZS->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Window->addAction(a.STZS);
    a.Dokumenty->addSeparator();
    a.CloneToMgWz = add(a.Dokumenty, u"ActionCLONE_TO_MGWZ"_s, u"Tworzenie WZ na podstawie PZ"_s,
                        [Window] { noteFromNote(Window, CloneTools::KeyToMgWz, true); });
    // Here the register is not read again after the note is made, unlike after the WZ above.
    a.CloneToMgPz = add(a.Dokumenty, u"ActionCLONE_TO_MGPZ"_s, u"Tworzenie PZ na podstawie WZ"_s,
                        [Window] { noteFromNote(Window, CloneTools::KeyToMgPz, false); });
    a.CloneToMgWzZDostaw = add(a.Dokumenty, u"ActionCLONE_TO_MGWZ_Z_DOSTAW"_s, u"Tworzenie WZ na podstawie PZ z dostaw"_s,
                               [Window] { noteFromDelivery(Window); });
    a.CloneToPzRw = add(a.Dokumenty, u"ActionCLONE_TO_PZRW"_s, u"Tworzenie RW na podstawie PZ"_s, [Window] {
        const QString source = rowString(Window, u"GUID"_s);
        if (source.isEmpty() || !guarded([&] { CloneTools::Call(CloneTools::KeyToPzRw, source); }))
            return;
        ScreenInfo(QString::fromUtf8(OperacjeDocumentTexts::Finished));
        reread(Window);
    });
    a.CzyszczenieStanuMagazynu = add(a.Dokumenty, u"ActionCzyszczenieStanuMagazynu"_s, u"Czyszczenie stanu magazynu"_s,
                                     [Window] { clearWarehouse(Window); });
    a.Dokumenty->addSeparator();
    // The kinds 9 and 11 are the MM and RW of clearWarehouse; plain cloning passes 0.
    a.CloneToMgMm = add(a.Dokumenty, u"ActionCLONE_TO_MGMM"_s, u"Tworzenie MM z zaznaczonych dokumentów"_s,
                        [Window] { documentsFromChecked(Window, CloneTools::KeyOpToMgMm, 9); });
    a.RWzOP = add(a.Dokumenty, u"ActionRWzOP"_s, u"Tworzenie RW z zaznaczonych dokumentów"_s,
                  [Window] { documentsFromChecked(Window, CloneTools::KeyOpToMgRw, 11); });
    a.CloneSelOper = add(a.Dokumenty, u"ActionCloneSelOper"_s, u"Klonuj zaznaczone operacje"_s,
                         [Window] { documentsFromChecked(Window, CloneTools::KeyOpToMgPw, 0); });
    a.CloneOneOper = add(a.Dokumenty, u"ActionCloneOneOper"_s, u"Klonuj bieżącą operację"_s, [Window] {
        const QString source = rowString(Window, u"GUID"_s);
        QString made;
        if (source.isEmpty() || !guarded([&] { made = CloneTools::CallText(CloneTools::KeyOpToOp, source, u"GUID"_s); }))
            return;
        // The register moves to the clone; if the call gave no GUID, it stays on the present row.
        reread(Window, made);
    });
    a.KlonujFVwewnzUEiIM = add(a.Dokumenty, u"ActionKlonujFVwewnzUEiIM"_s,
                               u"Generowanie faktury wewnętrznej na podstawie ZT UE i ZT IM"_s, [Window] {
        const QString source = rowString(Window, u"GUID"_s);
        if (source.isEmpty())
            return;
        const int kind = rowInt(Window, u"rodzaj"_s);
        // The action is enabled for any row, so a document of another kind gets an explanation
        // here instead of a server call.
        if (kind != 62 && kind != 81) {
            ScreenInfo(QString::fromUtf8(OperacjeDocumentTexts::OnlyZtUeIm));
            return;
        }
        QString made;
        if (guarded([&] { made = CloneTools::CallText(CloneTools::KeyZtToSw, source, u"GUID"_s); }))
            reread(Window, made);
    });

    // Each action is offered for the kinds it works on.
    auto enable = [Window, a] {
        const bool row = !rowString(Window, u"GUID"_s).isEmpty();
        // Without a row the kind is -1, which matches none of the numbers below.
        const int kind = rowInt(Window, u"rodzaj"_s);
        const TOperKind *k = OperKindOf(kind);
        a.InsertKorektaE->setEnabled(row && k && k->rodzaj_korekty >= 0);
        a.KorektaDoDokMag->setEnabled(row && GrupaOfRodzaj(kind) == kgMG);
        a.ShowKorektyDoDoc->setEnabled(row);
        // The sales documents are offered only for a row that is not temporary; a missing
        // tymczasowa column counts as 0, thus as normal.
        const bool normal = row && rowInt(Window, u"tymczasowa"_s, 0) == 0;
        for (QAction *s : {a.InsertFVdoWZ, a.InsertParagondoWZ, a.InsertSpRUdoWZ, a.InsertFEdoWZ, a.InsertUEdoWZ})
            s->setEnabled(normal);
        a.CloneToMgWz->setEnabled(row && kind == 12);
        a.CloneToMgWzZDostaw->setEnabled(row && kind == 12);
        a.CloneToPzRw->setEnabled(row && kind == 12);
        a.CloneToMgPz->setEnabled(row && kind == 10);
        // The list is compared with the current row's kind, not with the checked rows. A current
        // document of kind 12 enables both this action and the RW one, kind 13 only this one and
        // kind 11 only the RW one.
        a.CloneToMgMm->setEnabled(row && QList<int>{5, 9, 12, 13, 62, 81}.contains(kind));
        a.RWzOP->setEnabled(row && QList<int>{5, 9, 11, 12, 62, 81}.contains(kind));
        a.CloneSelOper->setEnabled(row);
        a.CloneOneOper->setEnabled(row);
        a.KlonujFVwewnzUEiIM->setEnabled(row);
    };
    // The states are worked out when a menu opens, not when the row changes, so the handlers test
    // their row again. The two submenus are connected as well, so opening one of them refreshes
    // the states too.
    QObject::connect(Window->MenuDane, &QMenu::aboutToShow, Window, enable);
    QObject::connect(Window->PopupMenuGrid, &QMenu::aboutToShow, Window, enable);
    QObject::connect(a.Korekty, &QMenu::aboutToShow, Window, enable);
    QObject::connect(a.Dokumenty, &QMenu::aboutToShow, Window, enable);
    return a;
}
