/*
 * Runs three declaration registers from one class: a layout supplies the SQL, the caption and the
 * kind, and the system id picks the branches that differ. Each place keeps two data sets with a
 * shell on each, one behind the register's grid and one for the single record an editor works on.
 * OpenEditShell loads that record and GUI_ExecuteEditor then opens the form that suits it. Actions
 * that change data on the server read the register again so that its rows match. The places
 * themselves are held in function statics from RegisterPlacesEDekl to ReleasePlacesEDekl.
 */
#include "tax/windows/declarations/DBPlacesEDekl.h"

#include "tax/declarations/DeclarationShells.h"
#include "tax/declarations/EDocText.h"
#include "tax/jpk_send/JpkV7Kind.h"
#include "tax/windows/declarations/EDekl_JPKV7.h"
#include "tax/windows/declarations/EeDeklaracjeWizard.h"
#include "tax/windows/declarations/EeDekl_InfoDlg.h"
#include "tax/windows/declarations/FDBCeDekl.h"
#include "tax/windows/vatue/EDekl_VAT_UE.h"
#include "tax/vatue/VatUePositions.h"
#include "tax/vat27/Vat27.h"
#include "tax/windows/vat27/EDekl_VAT27.h"

#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetShell.h"
#include "sorvan/FiscalYear.h"

#include <QDate>
#include <QUuid>

using namespace Qt::StringLiterals;

// The register's columns are written for the alias v, the edit statement for n; the constructor
// derives that n from the empty KindText, so the two must change together. okres joins month and
// year, for example 5/2024.
TDBPlacesEDekl::TLayout TDBPlacesEDekl::VatUeLayout()
{
    return {VatUeSysId,
            u"e-Deklaracje VAT-UE"_s,
            u"zelto_dekl_vat_ue"_s,
            u"v.GUID, v.rok, v.miesiac, v.RodzajDekl, v.CelZlozenia, v.KodFormularza, v.DocumentID, v.LastUpdate, "
            "v.e_Doc_Def_ID, v.deleted"_s,
            u"SELECT n.*, _varSTR(concat(miesiac, '/', rok)) AS okres FROM zelto_dekl_vat_ue n  "_s,
            QString(),
            [] { return VatUeDeclKind(); }};
}

// The edit statement uses the alias v and is an inner join, so a declaration without its e_doc_def
// row is not found for editing. The non-empty KindText selects that alias, sends NewDeclaration to
// newJpkV7 and is passed on to the wizard.
TDBPlacesEDekl::TLayout TDBPlacesEDekl::JpkV7Layout()
{
    return {JpkV7SysId,
            u"e-Deklaracje JPKV-7"_s,
            u"zelto_dekl_jpkv7"_s,
            u"v.*, edn.idn as idn_doc_ng"_s,
            u"SELECT v.*, d.doc_id FROM zelto_dekl_jpkv7 v, e_doc_def d where v.e_Doc_Def_ID = d.owner_doc_id "_s,
            u"jpkv7"_s,
            [] { return JpkV7DeclKind(); }};
}

// KindText is empty here as for VAT-UE, so code that must tell the two apart has to compare SysId.
// The kind is a default one, which RunWizard never asks for because it stops earlier for this
// register.
TDBPlacesEDekl::TLayout TDBPlacesEDekl::Vat27Layout()
{
    return {Vat27SysId,
            u"e-Deklaracje VAT-27"_s,
            u"zelto_dekl_vat27"_s,
            u"v.GUID, v.rok, v.miesiac, v.RodzajDekl, v.CelZlozenia, v.DocumentID, v.LastUpdate, v.e_Doc_Def_ID, "
            "v.deleted"_s,
            u"SELECT n.*, _varSTR(concat(miesiac, '/', rok)) AS okres FROM zelto_dekl_vat27 n  "_s,
            QString(),
            [] { return TEDeclKind(); }};
}

// The shells are built from m_layout and not from the parameter, which has been moved from by
// then. This relies on m_layout being declared before them in the class.
TDBPlacesEDekl::TDBPlacesEDekl(TLayout Layout, TSQLConnection *connection)
    : m_layout(std::move(Layout)), m_cds(std::make_unique<TJSQLClientDataSet>()),
      m_editCds(std::make_unique<TJSQLClientDataSet>()),
      m_shell(std::make_unique<TShellDeklRegister>(m_layout.Table, m_layout.Columns)),
      m_editShell(std::make_unique<TShellEDekl>(m_layout.EditStatement))
{
    SetSysId(m_layout.SysId);
    m_cds->SetName(u"cdsDekl"_s + QString::number(m_layout.SysId));
    m_shell->SetupOn(m_cds.get(), connection);
    m_shell->PlaceNumber = m_layout.SysId;
    m_editCds->SetName(u"cdsEDekl"_s + QString::number(m_layout.SysId));
    // The alias must be the one the layout's EditStatement gives the declaration's table: n for
    // VAT-UE and VAT-27, v for JPK_V7.
    m_editShell->SetupOn(m_editCds.get(), connection, m_layout.KindText.isEmpty() ? u"n"_s : u"v"_s);
    m_editShell->PlaceNumber = m_layout.SysId;
    SetShell(m_shell.get());
}

// Defined here because the header only forward-declares the shells and data sets, and deleting
// them needs their full types. Members go in reverse order, so the shells are destroyed before the
// data sets they were set up on.
TDBPlacesEDekl::~TDBPlacesEDekl() = default;

TPersistentDataSetShell *TDBPlacesEDekl::GetEditShell() { return m_editShell.get(); }

// Loads the record for the editor. A missing or empty key stays null for a new record and means
// the register's current row in the other modes. The mode is cast straight to TRecordAction, so
// the numbers of the two must agree.
bool TDBPlacesEDekl::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    Variant key = Key;
    if (!key.HasValue() || (key.IsText() && key.ToString().isEmpty()))
        key = Mode == pemNew ? Variant::Null() : GetCurrentKey();
    m_editShell->EditRecord(key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    return !m_editShell->Aborted;
}

// Works on the record already in the edit shell, so OpenEditShell has to come first. What
// ExecuteEditor returns is not used: true says that the editor ran, not that the user saved, and
// the register is read again either way.
bool TDBPlacesEDekl::GUI_ExecuteEditor()
{
    // The editor follows the declaration's form version; a JPK_V7 of a
    // version without an editor cannot be opened.
    if (m_layout.SysId == JpkV7SysId) {
        try {
            const int version = DeclarationFormVersion(m_layout.Table, VarToStr(GetCurrentKey()));
            const QString editor = JpkV7EditorFor(version);
            if (editor.isEmpty()) {
                ScreenWarning(DataProblemMessage);
                return false;
            }
            // A name ending in 202010 gives that form; any other non-empty name gives 202201. A
            // further form version needs its own case here as well as in JpkV7EditorFor.
            const int layout = editor.endsWith(u"202010"_s) ? 202010 : 202201;
            ExecuteEditor([layout] { return new TEDekl_JPKV7(layout); }, m_editShell->GetKeyValue(), TEData::ModeEdit,
                          m_editShell.get());
            // Reading the rows again can move the cursor, so the edited row is looked up by key
            // afterwards.
            m_shell->RefreshCycle(false);
            LocateKey(m_editShell->GetKeyValue());
            return true;
        } catch (const Exception &e) {
            ScreenError(e.Message());
            return false;
        }
    }
    if (m_layout.SysId == VatUeSysId) {
        try {
            // The form code chooses the editor: VAT-UEK is the correction's.
            const QString code = VatUe::FormCode(VarToStr(GetCurrentKey()));
            // Without a form code there is nothing to choose the editor by, so none is opened.
            if (code.isEmpty()) {
                ScreenWarning(DataProblemMessage);
                return false;
            }
            if (code == VatUe::CorrectionFormCode)
                ExecuteEditor([] { return new TEDekl_VAT_UE_kor; }, m_editShell->GetKeyValue(), TEData::ModeEdit,
                              m_editShell.get());
            else
                ExecuteEditor([] { return new TEDekl_VAT_UE; }, m_editShell->GetKeyValue(), TEData::ModeEdit,
                              m_editShell.get());
            m_shell->RefreshCycle(false);
            LocateKey(m_editShell->GetKeyValue());
            return true;
        } catch (const Exception &e) {
            ScreenError(e.Message());
            return false;
        }
    }
    if (m_layout.SysId == Vat27SysId) {
        try {
            ExecuteEditor([] { return new TEDekl_VAT27; }, m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell.get());
            m_shell->RefreshCycle(false);
            LocateKey(m_editShell->GetKeyValue());
            return true;
        } catch (const Exception &e) {
            ScreenError(e.Message());
            return false;
        }
    }
    // Reached only for a system id without a branch above; the three layouts defined here all
    // return earlier.
    ScreenInfo(NoEditorMessage);
    return false;
}

bool TDBPlacesEDekl::GUI_Browse()
{
    try {
        // The rows are read on the first opening only; a shell that is still active is shown with
        // the rows it has.
        if (!m_shell->IsActive())
            m_shell->RefreshCycle(false);
        const int result = ShowBrowseWindowModal(
            m_layout.SysId, m_shell->GetDataSet(), [this] { return new TFDBCeDekl(this); }, TFDBChild::bmClose, true,
            m_shell.get(), m_layout.Caption);
        return result == mrOk;
    } catch (const std::exception &e) {
        // The catch takes any standard exception, so the cast yields nullptr for one that is not
        // the program's own Exception type.
        ScreenErrorReport(m_layout.Caption + u": GUI_Browse"_s, dynamic_cast<const Exception *>(&e));
        return false;
    }
}

namespace {

// "Cel deklaracji: ": 1 first filing, 2 correction; 0 when cancelled.
int askPurpose()
{
    // The first choice is preselected. The list counts from 0, so choosing the correction gives
    // index 1 and returns 2, which leaves 0 free to mean cancelled.
    int index = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(
            u"Cel deklaracji: "_s,
            {u"Złożenie po raz pierwszy deklaracji za dany okres"_s, u"Korekta deklaracji za dany okres"_s}, index) < 0)
        return 0;
    return index + 1;
}

// The period of a new declaration of the year: monthly from 2017; up to
// 2016 the kind is asked first (1 monthly, 2 quarterly) and a quarterly
// filer chooses the quarter (month holds its number then). False when
// cancelled.
bool askPeriod(int year, int &kind, int &month)
{
    // After 2016 this question is skipped and kind keeps the caller's value; the callers here
    // start it at 1, so they go on to the month.
    if (year <= 2016) {
        int index = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(u"Rodzaj deklaracji: "_s,
                                                           {u"deklaracja miesięczna"_s, u"deklaracja kwartalna"_s}, index) < 0)
            return false;
        kind = index + 1;
    }
    if (kind == 1) {
        if (!Screen().ValueDialogs().ExecuteEditInteger(month, u"Mies. deklar."_s, QString()))
            return false;
    } else {
        // Preselects the quarter of the month passed in: May gives (5 - 1) / 3 = 1, the second
        // entry, and accepting it sets month to 2. From then on the number can be read only
        // together with kind.
        int quarter = (month - 1) / 3;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(
                u"Kwartał deklaracji: "_s,
                {u"I. styczeń - marzec"_s, u"II. kwiecień - czerwiec"_s, u"III. lipiec - wrzesień"_s,
                 u"IV. październik - grudzień"_s},
                quarter) < 0)
            return false;
        month = quarter + 1;
    }
    return true;
}

// QUuid writes its digits in lower case, so they are raised to capitals; the braces are part of
// the key.
QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

}   // namespace

bool TDBPlacesEDekl::NewDeclaration(QString &Guid)
{
    try {
        // VAT-27 has to be tested first: its KindText is empty too, and it would otherwise be
        // created as a VAT-UE declaration.
        const bool made = m_layout.SysId == Vat27SysId ? newVat27(Guid)
                          : m_layout.KindText.isEmpty() ? newVatUe(Guid)
                                                        : newJpkV7(Guid);
        if (made) {
            // The row was made on the server, so the register must be read again before the new
            // key can be found in it.
            m_shell->RefreshCycle(false);
            LocateKey(Guid);
        }
        return made;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

bool TDBPlacesEDekl::NewCorrection(QString &Guid)
{
    try {
        TDataSet *ds = m_shell->GetDataSet();
        const QString source = VarToStr(GetCurrentKey());
        // A correction needs a source row, so another register, a closed or empty one, or a row
        // without a key is refused before a GUID is made.
        if (m_layout.SysId != VatUeSysId || !ds || !ds->Active() || ds->IsEmpty() || source.isEmpty()) {
            ScreenWarning(u"Brak deklaracji do skorygowania."_s);
            return false;
        }
        Guid = newGuid();
        // The period is copied from the corrected row and not asked for. The source's key goes
        // along as the last argument, which newVatUe leaves empty.
        const QString msg = InsertVatUeDeclaration(Guid, ds->FieldByName(u"rok"_s)->AsInteger(),
                                                   ds->FieldByName(u"miesiac"_s)->AsInteger(), VatUe::CorrectionFormCode, 0,
                                                   source);
        // The insert answers with a text: exactly OK means success, anything else is the reason
        // shown to the user.
        if (msg != u"OK"_s) {
            ScreenWarning(u"Tworzenie anulowane: "_s + msg);
            return false;
        }
        m_shell->RefreshCycle(false);
        return true;
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
}

bool TDBPlacesEDekl::newVatUe(QString &Guid)
{
    const int year = ActiveFiscalYear();
    int kind = 1;
    int month = QDate::currentDate().month();
    if (!askPeriod(year, kind, month))
        return false;
    Guid = newGuid();
    const QString msg = InsertVatUeDeclaration(Guid, year, month, u"VAT-UE"_s, kind, QString());
    if (msg != u"OK"_s) {
        ScreenWarning(u"Tworzenie anulowane: "_s + msg);
        return false;
    }
    return true;
}

bool TDBPlacesEDekl::newVat27(QString &Guid)
{
    const int year = ActiveFiscalYear();
    // Monthly unless askPeriod asks and the user picks quarterly.
    int kind = 1;
    int month = QDate::currentDate().month();
    if (!askPeriod(year, kind, month))
        return false;
    const int purpose = askPurpose();
    if (purpose == 0)
        return false;
    // Only a first filing is checked for a duplicate; a correction may be made for a period that
    // already has a declaration.
    if (purpose == 1 && Vat27::FirstFilingExists(year, month)) {
        ScreenWarning(u"Deklaracja za ten miesiąc już istnieje"_s);
        return false;
    }
    // A key given by the caller is kept; one is generated only when it is empty.
    if (Guid.isEmpty())
        Guid = newGuid();
    Vat27::Insert(Guid, year, month, purpose, kind);
    return true;
}

bool TDBPlacesEDekl::newJpkV7(QString &Guid)
{
    // Proposes the month before the current one. Going through a date moves the year as well: in
    // January 2024 it proposes 12 and 2023.
    const QDate previous = QDate::currentDate().addMonths(-1);
    int year = previous.year();
    int month = previous.month();
    if (!Screen().ValueDialogs().ExecuteEditInteger(month, u"Mies. deklar."_s, QString()))
        return false;
    if (!Screen().ValueDialogs().ExecuteEditInteger(year, u"Rok deklar."_s, QString()))
        return false;
    const int purpose = askPurpose();
    if (purpose == 0)
        return false;
    QString reason;
    if (purpose == 1) {
        if (JpkV7FirstFilings(year, month) > 0) {
            ScreenWarning(u"Deklaracja za wskazany okres już istnieje"_s);
            return false;
        }
        // Later first filings do not forbid an earlier one, but the user has to confirm. A first
        // filing for the same period, checked above, is refused outright.
        if (JpkV7LaterFirstFilings(year, month) > 0 &&
            !ScreenQuestion(u"Istnieją deklaracje z późniejszego okresu.\rCzy stworzyć deklacje?"_s, false))
            return false;
    } else {
        if (!Screen().ValueDialogs().InputQuery(u"Podaj uzasadnienie korekty deklaracji"_s, QString(), reason))
            return false;
        // Trimmed before it is cut, so that leading spaces do not use up the 240 characters. For a
        // first filing the reason stays empty.
        reason = reason.trimmed().left(240);
    }
    if (Guid.isEmpty())
        Guid = newGuid();
    InsertJpkV7Declaration(Guid, year, month, purpose, 1, reason);
    return true;
}

// Hands the marked declarations to the wizard through a temporary table on the server, then
// restores the register. VAT-27 is turned away before anything is created.
bool TDBPlacesEDekl::RunWizard(QWidget *owner)
{
    if (m_layout.SysId == Vat27SysId) {
        ScreenInfo(NoVat27SendingMessage);
        return false;
    }
    const QString table = u"tb_"_s + m_layout.Table;
    // Remembered before the wizard runs, because the register is read again afterwards and the
    // cursor has to return to this row.
    const Variant current = GetCurrentKey();
    bool finished = false;
    {
        // The marked rows for the server (the current one when none is).
        const bool any = CreateCheckedTempTable(m_shell.get(), table, true, false);
        // The guard drops the table when the block ends, whether by the early return, an exception
        // or the normal way, and so before the register is read again.
        auto drop = qScopeGuard([&] { DropCheckedTempTable(m_shell.get(), table); });
        if (!any) {
            ScreenWarning(u"Nie zaznaczono żadnych pozycji."_s);
            return false;
        }
        finished = TEeDeklaracjeWizard::Run(m_layout.Kind(), m_layout.KindText, owner);
    }
    // The statuses changed on the server.
    m_shell->RefreshCycle(false);
    LocateKey(current);
    return finished;
}

void TDBPlacesEDekl::ShowHistory(QWidget *owner)
{
    const QString guid = VarToStr(GetCurrentKey());
    if (guid.isEmpty())
        return;
    TEeDekl_InfoDlg::Open(guid, DeclarationEDocIdn(guid), owner);
}

bool TDBPlacesEDekl::AssignReceipt(QWidget *)
{
    const QString guid = VarToStr(GetCurrentKey());
    if (guid.isEmpty() || m_layout.SysId != JpkV7SysId)
        return false;
    QString number;
    // The number already stored is offered for editing; if the data set is closed or lacks the
    // column, the question starts empty.
    if (TDataSet *ds = m_shell->GetDataSet(); ds && ds->Active())
        if (TField *f = ds->FindField(u"DocumentID"_s))
            number = f->AsString();
    if (!Screen().ValueDialogs().InputQuery(u"Przypisz nr UPO otrzymany mailem "_s, QString(), number))
        return false;
    try {
        AssignJpkV7Receipt(guid, number);
    } catch (const Exception &e) {
        ScreenError(e.Message());
        return false;
    }
    m_shell->RefreshCycle(false);
    LocateKey(guid);
    return true;
}

namespace {
// The holders are built on first use and start empty, so the getters below return nullptr until
// the places are registered.
std::shared_ptr<TDBPlacesEDekl> &placeVatUe()
{
    static std::shared_ptr<TDBPlacesEDekl> place;
    return place;
}
std::shared_ptr<TDBPlacesEDekl> &placeJpkV7()
{
    static std::shared_ptr<TDBPlacesEDekl> place;
    return place;
}
std::shared_ptr<TDBPlacesEDekl> &placeVat27()
{
    static std::shared_ptr<TDBPlacesEDekl> place;
    return place;
}
}   // namespace

TDBPlacesEDekl *PlaceEDeklVatUe() { return placeVatUe().get(); }
TDBPlacesEDekl *PlaceEDeklJpkV7() { return placeJpkV7().get(); }
TDBPlacesEDekl *PlaceEDeklVat27() { return placeVat27().get(); }

// The connection is only borrowed, so it has to outlive the places. Calling this again replaces
// the places held before.
void RegisterPlacesEDekl(TSQLConnection *connection)
{
    placeVatUe() = CreatePlace<TDBPlacesEDekl>(TDBPlacesEDekl::VatUeLayout(), connection);
    placeJpkV7() = CreatePlace<TDBPlacesEDekl>(TDBPlacesEDekl::JpkV7Layout(), connection);
    placeVat27() = CreatePlace<TDBPlacesEDekl>(TDBPlacesEDekl::Vat27Layout(), connection);
}

// Only the references held here are given up. The getters return nullptr from now on, so their
// pointers must not be kept beyond this call.
void ReleasePlacesEDekl()
{
    placeVatUe().reset();
    placeJpkV7().reset();
    placeVat27().reset();
}
