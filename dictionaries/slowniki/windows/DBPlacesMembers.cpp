/*
 * Answers other modules' questions from dictionary rows and, for correction reasons and
 * forwarding, also changes them. Single values come through lookupIn, whose Null each method turns
 * into its own default, while shellData opens a dictionary when it is first needed. Forwarding is
 * edited in two steps that must run in this order: OpenEditShell brings the row into a separate
 * edit shell, then GUI_ExecuteEditor runs the window on that shell and refreshes the browse list
 * after a save.
 */
#include "dictionaries/slowniki/windows/DBPlacesMembers.h"

#include "dictionaries/slowniki/windows/ESpedycje.h"

#include "dictionaries/slowniki/D_Slowniki.h"

#include "records/EEditRecord.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QSet>

namespace {


// The value of a field of the row whose KeyField is Key, without moving the
// dataset; Null when the dataset is closed or has no such row.
Variant lookupIn(TDataSet *ds, const QString &KeyField, const Variant &Key, const QString &Field)
{
    // An empty key is answered here and never reaches Lookup, so it cannot match a row whose key
    // field is itself empty.
    if (!ds || !ds->Active() || IsEmptyPlaceKey(Key))
        return Variant::Null();
    return ds->Lookup(KeyField, Key, Field);
}

// The dictionary's rows, read at their first use.
TDataSet *shellData(TPersistentDataSetBrowseShell *shell)
{
    if (!shell)
        return nullptr;
    // The dataset may still be closed after this, so callers test Active, directly or through
    // lookupIn.
    shell->OpenIfClosed(false);
    return shell->GetDataSet();
}

}   // namespace

// ------------------------------------------------------------------ payment methods

TDBPlacesPlatnosc::TDBPlacesPlatnosc(TPersistentDataSetBrowseShell *Shell, const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false)
{
}

int TDBPlacesPlatnosc::GetPaymentKind(int Idn)
{
    // The fallback 1 also covers a row whose rodzaj is Null and a dictionary that could not be
    // opened.
    const Variant kind = lookupIn(shellData(BrowseShell()), QStringLiteral("idn"), Variant(Idn), QStringLiteral("rodzaj"));
    return kind.HasValue() ? kind.ToInt() : 1;
}

// ------------------------------------------------------------------ units

TDBPlacesJednostki::TDBPlacesJednostki(TPersistentDataSetBrowseShell *Shell, const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false)
{
}

void TDBPlacesJednostki::GetUnitName(int Idn, QString &Text)
{
    Text = VarToStr(lookupIn(shellData(BrowseShell()), QStringLiteral("idn"), Variant(Idn), QStringLiteral("Nazwa")));
}

// ------------------------------------------------------------------ correction reasons

TDBPlacesPowodyKor::TDBPlacesPowodyKor(TPersistentDataSetBrowseShell *Shell, const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false)
{
}

void TDBPlacesPowodyKor::FillReasonNames(QStringList &List)
{
    // Cleared before the early returns, so the caller never keeps old names when the dictionary is
    // unavailable.
    List.clear();
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    if (!shell)
        return;
    shell->OpenIfClosed(false);
    TDataSet *ds = shell->GetDataSet();
    if (!ds->Active())
        return;
    // The loop moves through the whole dataset; the bookmark brings the user's row back
    // afterwards.
    shell->KeepingBookmark([&] {
        for (ds->First(); !ds->Eof(); ds->Next())
            List << ds->FieldByName(QStringLiteral("nazwa"))->AsString();
    });
}

void TDBPlacesPowodyKor::AddReasons(const QStringList &Texts)
{
    TPersistentDataSetBrowseShell *shell = BrowseShell();
    IConnectSupport *work = ConnectSupport();
    if (!shell || !work || Texts.isEmpty())
        return;
    shell->OpenIfClosed(false);
    TDataSet *ds = shell->GetDataSet();
    if (!ds->Active())
        return;
    // Which texts are new is the server's to say: its collation decides
    // what counts as the same name, also against rows another station
    // added since the dictionary was read.
    QStringList quoted;
    // Blank texts are dropped and the rest trimmed, so spaces at the ends do not make a new name.
    // The server compares and returns the trimmed form, which is what gets stored.
    for (const QString &text : Texts)
        if (!text.trimmed().isEmpty())
            quoted << ConnectionQuotedText(text.trimmed());
    if (quoted.isEmpty())
        return;
    QStringList fresh;
    // The join closes each text but the last with its alias and the tail closes that one: 'A' and
    // 'B' become SELECT 'A' AS n UNION SELECT 'B' AS n. UNION, unlike UNION ALL, also removes
    // duplicates among the given texts. There is a single arg call, so a percent mark inside a
    // name is not taken for a placeholder.
    std::unique_ptr<TClientDataSet> answer = work->OpenQueryOwned(
        QStringLiteral("SELECT t.n FROM (SELECT %1) t WHERE NOT EXISTS (SELECT 1 FROM powody_korekty p "
                       "WHERE p.nazwa = t.n)")
            .arg(quoted.join(QStringLiteral(" AS n UNION SELECT ")) + QStringLiteral(" AS n")));
    for (answer->First(); !answer->Eof(); answer->Next())
        fresh << answer->FieldByName(QStringLiteral("n"))->AsString();
    if (fresh.isEmpty())
        return;
    for (const QString &name : fresh) {
        ds->Append();
        ds->FieldByName(QStringLiteral("nazwa"))->SetAsString(name);
        ds->Post();
    }
    // The appended rows are sent before the reopening, which reads the dictionary again and would
    // otherwise lose them.
    if (auto *browse = dynamic_cast<TClientDataSetBrowseShell *>(shell))
        browse->ApplyChanges(-1);
    shell->ReopenAndRelocate();
}

// ------------------------------------------------------------------ forwarding

TDBPlacesSpedycje::TDBPlacesSpedycje(TPersistentDataSetBrowseShell *Shell, TPersistentDataSetBrowseShell *EditShell,
                                     const QString &Caption)
    : TDBPlacesSlowniki(PlaceId, Shell, Caption, false), m_editShell(EditShell)
{
}

TPersistentDataSetShell *TDBPlacesSpedycje::GetEditShell() { return m_editShell; }

bool TDBPlacesSpedycje::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    EditMode = Mode;
    if (!m_editShell || ReadOnly)
        return false;
    Variant key = Key;
    // Modes other than New fall back to the browse list's current row; if that gives no key
    // either, the shell is left untouched.
    if (Mode != pemNew && IsEmptyPlaceKey(key))
        key = GetCurrentKey();
    if (Mode != pemNew && IsEmptyPlaceKey(key))
        return false;
    // A new record gets Null even when the caller passed a key, so that key is ignored.
    m_editShell->EditRecord(Mode == pemNew ? Variant::Null() : key, TPersistentDataSetBrowseShell::TRecordAction(Mode));
    // The aborted flag is the action's answer, so it is read after it.
    if (m_editShell->Aborted)
        return false;
    if (Mode == pemEdit)
        m_editShell->LocateKeyValue(key);
    return true;
}

bool TDBPlacesSpedycje::GUI_ExecuteEditor()
{
    if (!m_editShell)
        return false;
    TESpedycje editor;
    editor.Execute(m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell);
    // The outcome is read from the shell, not from the editor. An apply that succeeded with
    // AppliedTotal 0 counts as not saved, so closing the window without changes does not reread
    // the browse list.
    const bool saved = m_editShell->ApplySucceeded && m_editShell->AppliedTotal > 0;
    if (saved && BrowseShell())
        BrowseShell()->ReopenAndRelocate();
    return saved;
}

void TDBPlacesSpedycje::GetDeliveryText(const Variant &Idn, QString &Text)
{
    Text.clear();
    TDataSet *ds = shellData(BrowseShell());
    if (IsEmptyPlaceKey(Idn) || !ds || !ds->Active())
        return;
    // Several fields in one Lookup come back as an array in the order named: row[0] kind, row[1]
    // transport, row[2] payment. An unknown idn gives no array, hence the test before indexing.
    const Variant row = ds->Lookup(QStringLiteral("Idn"), Idn,
                                   QStringLiteral("RodzajSpedycji;TypTransportu;PlatnoscSpedycji"));
    if (!row.IsArray())
        return;
    const int kind = row[0].ToInt();
    if (kind == 0)
        return;
    TDSlowniki *module = DSlowniki();
    // Turns a stored number into its opis from one of the module's lists. Without the module or
    // the list the description is empty, but the fixed words around it stay.
    const auto opis = [module](const char *list, const Variant &value) {
        TClientDataSet *texts = module ? module->DataSet(QString::fromLatin1(list)) : nullptr;
        return VarToStr(lookupIn(texts, QStringLiteral("idn"), Variant(value.ToInt()), QStringLiteral("opis")));
    };
    Text = QStringLiteral("Dostawa: ") + opis("CDSRodzajSpedycji", row[0]);
    // Kind 3 ends after its own description; for kind 1 the text runs on as Dostawa: X
    // (transport:Y), a carriage return and Opłata: Z.
    if (kind != 3)
        Text += QStringLiteral(" (transport:") + opis("CDSTypTransportu", row[1]) +
                QStringLiteral(")\rOpłata: ") + opis("CDSPlatnoscSpedycji", row[2]);
}

// ------------------------------------------------------------------ statuses

TDBPlacesStatus::TDBPlacesStatus(int SysId, TPersistentDataSetBrowseShell *Shell, const QString &Caption)
    : TDBPlacesSlowniki(SysId, Shell, Caption, false)
{
    // The values belong to the primary dictionaries, whose window edits them.
    ReadOnly = true;
}

bool TDBPlacesStatus::CanEditStatus(int Idn)
{
    TPersistentDataSetShell *shell = GetEditShell();
    TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
    if (auto *browse = BrowseShell())
        browse->OpenIfClosed(false);
    const Variant extra = lookupIn(ds, QStringLiteral("idn"), Variant(Idn), QStringLiteral("ParamExtra"));
    // The mark may stand anywhere in ParamExtra, but its case must match: A;NoEdit blocks editing,
    // noedit does not. An unknown status gives an empty text and so true.
    return !VarToStr(extra).contains(NoEditMark);
}
