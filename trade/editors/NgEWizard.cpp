/*
 * Fills a new document's ng_e_rec row by asking only the questions its operation kind calls for.
 * Prepare starts the copy on the server, loads the groups and kinds and enables pages from the WP_
 * columns of the current kind. The window then steps through the enabled pages, and LeavePage
 * stores each answer. CompleteChoice must come last: it stores the last page and the values
 * written unasked. For most pages the answer is the current row of the page's list, so moving that
 * cursor changes what is stored.
 */
#include "trade/editors/NgEWizard.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/editors/EditCopyWindows.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ErrorReporting.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {

// The record's field and the list's column each page writes.
struct TPageWrite {
    const char16_t *field, *column;
};
// Indexed by page number, so the entries must keep the order of the wp constants. wpMagFrom and
// wpKasy share i_magazyn1_kasa, so the one stored later wins. storePage reads this table only for
// pages without a case of their own.
constexpr std::array<TPageWrite, TNgEWizard::wpCount> PageWrites = {{
    {u"OpTyp", u"OpTyp"},
    {u"rodzaj", u"rodzaj"},
    {u"rodzaj_typ", u"Typ"},
    {u"i_waluta", u"idn"},
    {u"i_fvrudowz", u""},
    {u"i_magazyn1_kasa", u"idnMagazynu"},
    {u"i_magazyn2", u"idnMagazynu"},
    {u"i_magazyn1_kasa", u"idn"},
    {u"i_kontrGUID", u"GUID"},
}};

// Also indexed by page number. The first two are empty because Switch answers for the group and
// kind pages before it looks here.
constexpr std::array<const char16_t *, TNgEWizard::wpCount> SwitchColumns = {
    u"", u"", u"WP_RodzajTyp", u"WP_International", u"WP_Zalacznik", u"WP_MagFrom", u"WP_MagTo", u"WP_Kasy",
    u"WP_Kontrahent"};

bool hasRows(const TClientDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty(); }

}   // namespace

TNgEWizard::TNgEWizard(const QString &AMode, const QString &AGuid, int PresetKind, int PresetGroup)
    : Mode(AMode), Guid(AGuid), m_presetKind(PresetKind), m_presetGroup(PresetGroup)
{
    // A station whose settings cannot be read chooses from the list.
    try {
        IRegKelt *store = RegKelt();
        m_modalKontrah = store && store->ReadBool(u"WyborModalnyKontrahWKreatorze"_s, false);
    } catch (const Exception &) {
        m_modalKontrah = false;
    }
}

TNgEWizard::~TNgEWizard() = default;

// The procedure takes its arguments by position: action, GUID, number, mode and three more texts.
// The number's meaning depends on the action: a group for "select.rodzaje", a kind for
// "select.rodzaje_typ".
std::unique_ptr<TClientDataSet> TNgEWizard::open(const QString &Action, int Value) const
{
    return EditCopyWork().OpenQueryOwned(TEditCopyCall(u"_ng_E_Wizard"_s)
                                     .Text(Action)
                                     .Text(Guid)
                                     .Int(Value)
                                     .Text(Mode)
                                     .Text(QString())
                                     .Text(QString())
                                     .Text(QString())
                                     .Sql());
}

void TNgEWizard::refreshRecord()
{
    try {
        // The old record is replaced only after the query has succeeded, so after a shown error
        // RecordValue goes on answering from the previous read.
        m_record = EditCopyWork().OpenQueryOwned(u"SELECT * FROM ng_e_rec WHERE GUID = %1"_s.arg(TEditCopyCall::Quoted(Guid)));
    } catch (const Exception &e) {
        ShowErrorText(e.Message());
    }
}

// No row and no such field both give an empty text, which callers turn into 0 with toInt.
QString TNgEWizard::RecordValue(const QString &Field) const
{
    if (!hasRows(m_record.get()))
        return QString();
    TField *f = m_record->FindField(Field);
    return f ? f->AsString() : QString();
}

// A null Value, unlike an empty one, resets the column: write("i_waluta", QString()) sends
// i_waluta = DEFAULT(i_waluta). The three-argument arg() fills all places in one pass, so a "%3"
// inside a value is not expanded again. The record is read back after each write because
// loadKindLists positions the lists by it.
void TNgEWizard::write(const QString &Field, const QString &Value)
{
    // The field names are the wizard's own; the value is always a literal.
    EditCopyWork().ExecSQLText(u"UPDATE ng_e_rec SET %1 = %2 WHERE GUID = %3"_s.arg(
        Field, Value.isNull() ? u"DEFAULT(%1)"_s.arg(Field) : TEditCopyCall::Quoted(Value), TEditCopyCall::Quoted(Guid)));
    refreshRecord();
}

// A list that is not open or has no rows passes a null text, so the field goes back to its column
// default.
void TNgEWizard::writeListValue(int Page, const QString &Field, const QString &Column)
{
    TClientDataSet *list = List(Page);
    write(Field, hasRows(list) ? list->FieldByName(Column)->AsString() : QString());
}

// False means that no window is needed, not that the wizard failed; m_answer then holds the result
// for ExecuteNgEWizard. True means there is at least one page to ask.
bool TNgEWizard::Prepare()
{
    // "Realizacja.ZM.Edit" does not start a copy here. In the other modes a non-zero answer ends
    // the wizard before anything is written to the record.
    if (Mode != u"Realizacja.ZM.Edit"_s && TShellOpngE::InitEdit(Guid, u"INSERT"_s) != 0) {
        m_answer = false;
        return false;
    }
    EditCopyWork().ExecSQLText(TEditCopyCall(u"_ng_E_Wizard"_s)
                           .Text(u"Init.wizard"_s)
                           .Text(Guid)
                           .Int(1)
                           .Text(Mode)
                           .Text(QString())
                           .Text(QString())
                           .Text(QString())
                           .Sql());
    refreshRecord();
    // The server fills the whole record in this mode, so no list is loaded and the answer is
    // already yes.
    if (Mode == u"Short.Paragon"_s) {
        EditCopyWork().ExecSQLText(TEditCopyCall(u"_ng_E_Wizard"_s)
                               .Text(u"Fill.ng_e_rec"_s)
                               .Text(Guid)
                               .Int(0)
                               .Text(Mode)
                               .Text(QString())
                               .Text(QString())
                               .Text(QString())
                               .Sql());
        refreshRecord();
        m_answer = true;
        return false;
    }
    if (Mode == u"KOREKTA"_s || Mode == u"Realizacja.ZM.Edit"_s) {
        m_currentGroup = -1;
        loadKinds();
        // These must follow loadKinds, and both pages are switched off because the kind is not
        // asked in "KOREKTA".
        m_enabled[wpGrupa] = false;
        m_enabled[wpOperacje] = false;
        if (Mode == u"Realizacja.ZM.Edit"_s) {
            // The kinds page asks the kind of the realisation and finishes.
            m_enabled[wpOperacje] = true;
            m_lastPage = wpOperacje;
            for (int p = wpRodzajTyp; p < wpCount; ++p)
                m_enabled[size_t(p)] = false;
        } else if (hasRows(m_lists[wpOperacje].get())) {
            // The kind page is not shown here, so LeavePage will not load the later pages' lists;
            // they are loaded now.
            loadKindLists(m_lists[wpOperacje]->FieldByName(u"rodzaj"_s)->AsInteger());
        }
    } else {
        loadGroups();
        if (m_presetGroup >= 0 && hasRows(m_lists[wpGrupa].get()))
            m_lists[wpGrupa]->Locate(u"OpTyp"_s, Variant(m_presetGroup));
        // With a single group or none, loadGroups has already stored the page and loaded the
        // kinds. With several, the kinds shown first belong to the group the cursor stands on.
        if (m_enabled[wpGrupa]) {
            m_currentGroup = m_lists[wpGrupa]->FieldByName(u"OpTyp"_s)->AsInteger();
            loadKinds();
        }
    }
    // Only "KOREKTA" can get here, since in the other modes the kind page is enabled.
    if (FirstPage() < 0) {
        // Nothing to ask: what the switches say to write is written.
        CompleteChoice();
        m_answer = true;
        return false;
    }
    return true;
}

// A choice between groups is asked only when there are at least two. Otherwise the page is stored
// at once, which also loads the kinds.
void TNgEWizard::loadGroups()
{
    m_lists[wpGrupa] = open(u"select.optypy"_s, 1);
    TClientDataSet *groups = m_lists[wpGrupa].get();
    if (groups->RecordCount() > 1) {
        m_enabled[wpGrupa] = true;
        return;
    }
    m_enabled[wpGrupa] = false;
    if (hasRows(groups))
        m_currentGroup = groups->FieldByName(u"OpTyp"_s)->AsInteger();
    storePage(wpGrupa);
}

void TNgEWizard::loadKinds()
{
    m_lists[wpOperacje] = open(u"select.rodzaje"_s, m_currentGroup);
    TClientDataSet *kinds = m_lists[wpOperacje].get();
    // A negative preset means none. LeavePage puts the chosen kind here, so a reload of the kinds
    // returns to it if the group still offers it.
    if (m_presetKind >= 0 && hasRows(kinds))
        kinds->Locate(u"rodzaj"_s, Variant(m_presetKind));
    applyKindPageSwitches();
}

// Read from the kind list's current row: 1 asks the page, 2 makes CompleteChoice write the value
// unasked (for the two warehouses and the cash desk), and anything else skips the page. Without
// kinds the answer is 0.
int TNgEWizard::Switch(int Page) const
{
    if (Page == wpGrupa || Page == wpOperacje)
        return 1;
    TClientDataSet *kinds = m_lists[wpOperacje].get();
    if (!hasRows(kinds))
        return 0;
    TField *f = kinds->FindField(QString::fromUtf16(SwitchColumns[size_t(Page)]));
    return f ? f->AsInteger() : 0;
}

void TNgEWizard::applyKindPageSwitches()
{
    // Prepare has fixed the pages of this mode by hand; recomputing them would bring back the
    // pages it switched off.
    if (Mode == u"Realizacja.ZM.Edit"_s)
        return;
    if (Mode != u"KOREKTA"_s) {
        m_enabled[wpGrupa] = m_lists[wpGrupa] && m_lists[wpGrupa]->RecordCount() > 1;
        m_enabled[wpOperacje] = true;
    }
    // The kind page is the last one until a later page is enabled. With WP_MagFrom 1, WP_MagTo 2,
    // WP_Kontrahent 1 and the rest 0, wpMagFrom and wpKontrahent are asked, wpMagTo is not, and
    // m_lastPage ends as wpKontrahent.
    m_lastPage = wpOperacje;
    for (int p = wpRodzajTyp; p < wpCount; ++p) {
        m_enabled[size_t(p)] = Switch(p) == 1;
        if (m_enabled[size_t(p)])
            m_lastPage = p;
    }
}

// Has to run after the kind list's cursor moves; until then the enabled pages and m_lastPage still
// describe the previous kind.
void TNgEWizard::KindChanged() { applyKindPageSwitches(); }

void TNgEWizard::loadKindLists(int Kind)
{
    // Lists with switch 2 are opened although their page is hidden, because CompleteChoice takes
    // the value from their current row.
    const auto wanted = [this](int page, bool orSwitch2) {
        return m_enabled[size_t(page)] || (orSwitch2 && Switch(page) == 2);
    };
    if (wanted(wpRodzajTyp, false))
        m_lists[wpRodzajTyp] = open(u"select.rodzaje_typ"_s, Kind);
    if (wanted(wpInternational, false))
        m_lists[wpInternational] = open(u"select.waluty"_s, 1);
    if (wanted(wpMagFrom, true))
        m_lists[wpMagFrom] = open(u"select.magazyny"_s, 0);
    if (wanted(wpMagTo, true))
        m_lists[wpMagTo] = open(u"select.magazyny"_s, 1);
    if (wanted(wpKasy, true))
        m_lists[wpKasy] = open(u"select.kasy"_s, 1);
    // Opened once and kept over later changes of kind, unlike the lists above, which are opened
    // anew.
    if (wanted(wpKontrahent, false) && !m_lists[wpKontrahent] && !m_modalKontrah)
        openKontrahList();
    // Each asked list stands on what the record holds.
    const auto position = [this](int page, const QString &column, const QString &field) {
        // Only asked lists are moved. One with switch 2 keeps the row it opened on, and that row
        // is what gets written.
        TClientDataSet *list = m_lists[size_t(page)].get();
        if (Switch(page) == 1 && hasRows(list))
            list->Locate(column, Variant(RecordValue(field).toInt()));
    };
    position(wpRodzajTyp, u"Typ"_s, u"rodzaj_typ"_s);
    position(wpInternational, u"idn"_s, u"i_waluta"_s);
    position(wpMagFrom, u"idnMagazynu"_s, u"i_magazyn1_kasa"_s);
    position(wpMagTo, u"idnMagazynu"_s, u"i_magazyn2"_s);
    position(wpKasy, u"idn"_s, u"i_magazyn1_kasa"_s);
    m_foreign = RecordValue(u"i_waluta"_s).toInt() > 0;
}

void TNgEWizard::openKontrahList()
{
    m_lists[wpKontrahent] = open(u"select.kontrahenci"_s, 0);
}

// Opens the list again before searching, so a pointer taken earlier from List(wpKontrahent) is no
// longer valid. False for an empty key or one not in the list.
bool TNgEWizard::ShowKontrahent(const QString &KontrGuid)
{
    openKontrahList();
    return !KontrGuid.isEmpty() && m_lists[wpKontrahent]->Locate(u"GUID"_s, Variant(KontrGuid));
}

// LeavePage uses this key only when m_modalKontrah is set; otherwise it takes the list's row.
bool TNgEWizard::ChooseKontrahent(const QString &KontrGuid)
{
    m_modalKontr = KontrGuid;
    return LeavePage(wpKontrahent);
}

// The wizard keeps ownership. The pointer is null until the list is loaded and dies when the list
// is opened again.
TClientDataSet *TNgEWizard::List(int Page) const { return m_lists[size_t(Page)].get(); }

QString TNgEWizard::Title(int Page) const
{
    const bool order = Mode == u"ZM"_s;
    switch (Page) {
    case wpGrupa: return u"Grupa operacji"_s;
    case wpOperacje: return u"Wybór operacji"_s;
    case wpRodzajTyp: return u"Wybór rodzaju operacji"_s;
    case wpInternational: return u"Wybór waluty operacji"_s;
    case wpZalacznik: return u"Pozycje dokumentu"_s;
    case wpMagFrom: return order ? u"Wybór magazynu"_s : u"Wybór magazynu rozchodowego"_s;
    case wpMagTo: return order ? u"Wybór magazynu wysyłkowego"_s : u"Wybór magazynu przychodowego"_s;
    case wpKasy: return u"Wybór kasy"_s;
    case wpKontrahent: return u"Wybór kontrahenta"_s;
    default: return QString();
    }
}

// -1 means that the page is the last one. With wpOperacje, wpMagFrom and wpKontrahent enabled,
// wpOperacje leads to wpMagFrom and wpKontrahent gives -1.
int TNgEWizard::NextPage(int Page) const
{
    if (Page >= m_lastPage)
        return -1;
    for (int p = Page + 1; p <= m_lastPage; ++p)
        if (m_enabled[size_t(p)])
            return p;
    return -1;
}

int TNgEWizard::PriorPage(int Page) const
{
    for (int p = Page - 1; p >= 0; --p)
        if (m_enabled[size_t(p)])
            return p;
    return -1;
}

int TNgEWizard::FirstPage() const
{
    for (int p = 0; p <= m_lastPage; ++p)
        if (m_enabled[size_t(p)])
            return p;
    return -1;
}

void TNgEWizard::SetForeignCurrency(bool Foreign) { m_foreign = Foreign; }

void TNgEWizard::storePage(int Page)
{
    switch (Page) {
    case wpGrupa: {
        TClientDataSet *groups = m_lists[wpGrupa].get();
        if (hasRows(groups)) {
            m_currentGroup = groups->FieldByName(u"OpTyp"_s)->AsInteger();
            write(u"i_calc_ver"_s, u"4"_s);
            writeListValue(wpGrupa, u"OpTyp"_s, u"OpTyp"_s);
        }
        // The kinds depend on the group, so they are reloaded after it is stored, and the page
        // switches with them.
        loadKinds();
        return;
    }
    case wpOperacje: {
        // A type left from an earlier kind must not stay when the new kind does not ask for one.
        if (!m_enabled[wpRodzajTyp])
            writeInt(u"rodzaj_typ"_s, 0);
        TClientDataSet *kinds = m_lists[wpOperacje].get();
        m_chosenKind = hasRows(kinds) ? kinds->FieldByName(u"rodzaj"_s)->AsInteger() : -1;
        writeListValue(wpOperacje, u"rodzaj"_s, u"rodzaj"_s);
        return;
    }
    case wpInternational:
        // PLN whatever row the currency list stands on.
        if (!m_foreign)
            writeInt(u"i_waluta"_s, 0);
        else
            writeListValue(Page, u"i_waluta"_s, u"idn"_s);
        return;
    case wpZalacznik:
        writeInt(u"i_fvrudowz"_s, m_attachment == 1 ? 1 : 0);
        return;
    case wpKontrahent:
        // With the modal choice the register's counterparty, else the list's.
        if (m_modalKontrah)
            write(u"i_kontrGUID"_s, m_modalKontr);
        else
            writeListValue(Page, u"i_kontrGUID"_s, u"GUID"_s);
        return;
    default:
        writeListValue(Page, QString::fromUtf16(PageWrites[size_t(Page)].field),
                       QString::fromUtf16(PageWrites[size_t(Page)].column));
    }
}

// False keeps the user on the page, and nothing has been stored then. Only the counterparty page
// can refuse.
bool TNgEWizard::LeavePage(int Page)
{
    if (Page == wpKontrahent) {
        TClientDataSet *list = List(wpKontrahent);
        const QString kontr = m_modalKontrah ? m_modalKontr
                              : hasRows(list) ? list->FieldByName(u"GUID"_s)->AsString()
                                              : QString();
        // The check comes before storePage, so a refused counterparty never reaches the record.
        if (TShellOpngE::CheckNewKontrahent(Guid, kontr, m_chosenKind))
            return false;
    }
    storePage(Page);
    if (Page == wpOperacje) {
        TClientDataSet *kinds = m_lists[wpOperacje].get();
        if (hasRows(kinds))
            writeInt(u"i_tymczasowa"_s, kinds->FieldByName(u"DefaultTymczasowa"_s)->AsInteger() == 1 ? 1 : 0);
        m_presetKind = m_chosenKind;
        // Needs m_chosenKind, which storePage has just set, and the switches of the same kind row.
        loadKindLists(m_chosenKind);
    }
    return true;
}

// For kind 9 the target list leaves out the source warehouse: with 3 chosen as the source the
// filter is "idnMagazynu <> 3". It is rebuilt on each entry because the source may have changed.
void TNgEWizard::EnterMagTo()
{
    TClientDataSet *from = List(wpMagFrom), *to = List(wpMagTo);
    if (m_chosenKind != 9 || !to)
        return;
    if (hasRows(from)) {
        to->SetFilter(u"idnMagazynu <> %1"_s.arg(from->FieldByName(u"idnMagazynu"_s)->AsInteger()));
        to->SetFiltered(true);
        to->First();
    }
}

void TNgEWizard::CompleteChoice()
{
    TClientDataSet *kinds = m_lists[wpOperacje].get();
    // When the kind page is last it is finished without LeavePage, so its follow-up work is done
    // here. The lists must be open before the unasked values below are written, or the columns
    // would get their defaults.
    if (m_lastPage == wpOperacje && hasRows(kinds)) {
        writeInt(u"i_tymczasowa"_s, kinds->FieldByName(u"DefaultTymczasowa"_s)->AsInteger() == 1 ? 1 : 0);
        m_chosenKind = kinds->FieldByName(u"rodzaj"_s)->AsInteger();
        loadKindLists(m_chosenKind);
    }
    if (Switch(wpMagFrom) == 2)
        writeListValue(wpMagFrom, u"i_magazyn1_kasa"_s, u"idnMagazynu"_s);
    if (Switch(wpMagTo) == 2)
        writeListValue(wpMagTo, u"i_magazyn2"_s, u"idnMagazynu"_s);
    if (Switch(wpKasy) == 2)
        writeListValue(wpKasy, u"i_magazyn1_kasa"_s, u"idn"_s);
    // The kind is stored even when its page is disabled, as in "KOREKTA" with no later page to
    // ask.
    if (m_enabled[size_t(m_lastPage)] || m_lastPage == wpOperacje)
        storePage(m_lastPage);
}

void TNgEWizard::ClearEditCopy()
{
    EditCopyWork().ExecSQLText(TEditCopyCall(u"opng_E_Let"_s).Text(u"clear"_s).Text(Guid).Text(QString()).Text(QString()).Sql());
}

// True when the document may be edited. A cancelled window, or none installed, clears the copy on
// the server so that it is not left behind.
bool ExecuteNgEWizard(const QString &Mode, const QString &Guid, int PresetKind, int PresetGroup)
{
    TNgEWizard wizard(Mode, Guid, PresetKind, PresetGroup);
    if (!wizard.Prepare())
        return wizard.Answer();
    IEditCopyWindows *windows = EditCopyWindows();
    const bool ok = windows && windows->NewDocumentWizard(wizard);
    if (ok) {
        wizard.CompleteChoice();
        return true;
    }
    wizard.ClearEditCopy();
    return false;
}
