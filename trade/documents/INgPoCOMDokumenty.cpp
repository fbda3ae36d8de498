/*
 * Adds the opng header rules to the base controller TINgPoCOM: four overrides run the base version
 * first and then adjust the result, while CompleteRecord fills its gaps first and calls the base
 * last. Header values go mostly through helpers that skip a field the dataset lacks. InitNewNg
 * writes the document kind before it calls SetDates, which reads that kind back and uses up
 * WorkingDateOverride. Settlement runs from a lock check through action 18 to the RozliczeniaGUI()
 * callbacks. When the header dataset opens, static display handlers are hung on its counterparty
 * fields.
 */
#include "trade/documents/INgPoCOMDokumenty.h"

#include "trade/documents/DocumentSettings.h"
#include "trade/documents/RozliczeniaGUI.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "user/IUser60.h"
#include "parties/kontrah/KontrahInfo.h"

#include "dictionaries/currencies/D_Waluty.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcDokumentyFiles, "tarnik.trade.documents.files")

using namespace Qt::StringLiterals;

namespace {

// A missing field is skipped silently, so a misspelt column name shows up as an unset value, not
// as an error.
void setWhere(TDataSet *ds, const QString &name, const Variant &value)
{
    if (TField *f = ds->FindField(name))
        f->SetValue(value);
}

void dateIfNull(TDataSet *ds, const QString &name, TDateTime date)
{
    // A date of 0 counts as empty just like null; any other date already in the field is kept.
    TField *f = ds->FindField(name);
    if (f && (f->IsNull() || f->AsDateTime() == 0))
        f->SetAsDateTime(date);
}

// The document's lock (opng.LockFlag) is held by another station.
bool lockedByAnother(const QString &guid)
{
    IConnectSupport *work = ConnectSupport();
    return work && work->IsRowLocked(u"opng"_s, u"GUID"_s, u"LockFlag"_s, guid);
}

}   // namespace

TINgPoCOMDokumenty::TINgPoCOMDokumenty(TComponent *owner) : TINgPoCOM(owner) {}

// Only reads the override; SetDates is what clears it.
TDateTime TINgPoCOMDokumenty::GetWorkingDate() const
{
    return WorkingDateOverride != 0 ? WorkingDateOverride : DocumentWorkingDate();
}

// The connection is required because the language and the posting template are looked up in the
// database; its absence is reported before any field is set here.
void TINgPoCOMDokumenty::InitNewNg(TNgTransact &Params)
{
    TINgPoCOM::InitNewNg(Params);
    TDataSet *h = GetDataSet();
    IConnectSupport *work = ConnectSupport();
    if (!work)
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    setWhere(h, u"ilepoz"_s, 0);
    setWhere(h, u"Deleted"_s, 0);
    const IUser *user = CurrentUser();
    setWhere(h, u"idnuser"_s, user ? user->GetLogin() : QString());
    // A dynamic_cast of a null user gives null, so with no current user the login is empty and
    // CreatorGUID is left alone.
    if (auto *u60 = dynamic_cast<const TIUser60 *>(user))
        setWhere(h, u"CreatorGUID"_s, u60->GetPersonGUID());
    setWhere(h, u"Create_At"_s, Variant(Now()));
    // SetDates reads rodzaj back from the header to decide on the VAT date, so it has to be stored
    // before that call.
    h->FieldByName(u"rodzaj"_s)->SetAsInteger(Params.Rodzaj);
    setWhere(h, u"rodzaj_typ"_s, Params.RodzajTyp);
    {
        TParams p;
        p.CreateParam(ftInteger, u"r"_s).SetValue(Params.Rodzaj);
        QString lang;
        work->GetString(u"SELECT lang_id FROM operdoc WHERE rodzaj = :r"_s, u"lang_id"_s, lang, &p);
        if (!lang.isEmpty())
            setWhere(h, u"lang_id"_s, lang);
    }
    // Overrides the rodzaj_typ just taken from Params: with new corrections on, kinds 3, 4, 7 and
    // 8 get 1 whatever the caller passed.
    if (NewCorrections() && (Params.Rodzaj == 3 || Params.Rodzaj == 4 || Params.Rodzaj == 7 || Params.Rodzaj == 8))
        setWhere(h, u"rodzaj_typ"_s, 1);
    setWhere(h, u"ugrpGUID"_s, UgrpGUID);

    // A source record of the same kind lends its posting template and proof kind.
    TDataSet *src = SourceShell ? SourceShell->GetDataSet() : nullptr;
    // Null unless the source shell has an open, non-empty dataset with a rodzaj field, so having
    // no source simply makes sameKind false.
    TField *srcKind = src && src->Active() && !src->IsEmpty() ? src->FindField(u"rodzaj"_s) : nullptr;
    const bool sameKind = srcKind && srcKind->AsInteger() == Params.Rodzaj;
    if (TField *wzor = h->FindField(u"wzordekr"_s)) {
        if (sameKind && wzor->AsString().isEmpty())
            wzor->SetAsString(Params.WzorDekr);
        // Checks whatever template is now in the field, copied or already there: a symbol with no
        // row in wzordekr is cleared.
        if (!wzor->AsString().isEmpty()) {
            TParams p;
            p.CreateParam(ftString, u"s"_s).SetValue(wzor->AsString());
            int found = 0;
            work->GetInteger(u"SELECT COUNT(*) AS n FROM wzordekr WHERE symbol = :s"_s, u"n"_s, found, &p);
            if (found == 0)
                wzor->SetAsString(QString());
        }
    }
    if (TField *proof = h->FindField(u"RodzajDowodu"_s); proof && sameKind && proof->AsString().isEmpty())
        proof->SetAsString(Params.RodzajDowodu);

    SetDates(0);

    const TOperKind *kind = OperKindOf(Params.Rodzaj);
    // A rate of 0 means none was given and becomes 1, while 4.25 stays 4.25; the document and its
    // settlement start with the same rate and currency.
    const double rate = Params.Kurs == 0 ? 1.0 : Params.Kurs;
    setWhere(h, u"kurs"_s, rate);
    setWhere(h, u"Waluta"_s, Params.Waluta);
    setWhere(h, u"kurs_rozliczen"_s, rate);
    setWhere(h, u"Waluta_rozliczen"_s, Params.Waluta);
    setWhere(h, u"Tymczasowa"_s, Params.Tymczasowa);
    setWhere(h, u"rodzaj2"_s, 1);
    setWhere(h, u"grupaoper"_s, kind ? int(kind->grupa) : 0);
    setWhere(h, u"RV_Id"_s, kind ? kind->RV_Id : 0);
    setWhere(h, u"rozliczone"_s, 0);
    setWhere(h, u"zaplacono"_s, 0);
    setWhere(h, u"brutto"_s, 0);
    setWhere(h, u"netto"_s, 0);
    setWhere(h, u"vat"_s, 0);
    // Settle refuses a header whose rozrachunek is 0, which is what a kind unknown to OperKindOf
    // or one with strona_rozrach 0 gets.
    setWhere(h, u"rozrachunek"_s, kind && kind->strona_rozrach != 0 ? 1 : 0);
    setWhere(h, u"zmagazynu"_s, Params.ZMagazynu);
    setWhere(h, u"domagazynu"_s, Params.DoMagazynu);
    setWhere(h, u"fvrudowz"_s, Params.FvRuDoWz);
    setWhere(h, u"nrkasy"_s, Params.NrKasy);
    setWhere(h, u"kontrklasacenowa"_s, 1);
    setWhere(h, u"idn_tab_kurs"_s, 0);
    setWhere(h, u"transza_zamow"_s, 0);
    if (Params.Rodzaj == 104)
        setWhere(h, u"nrwewn"_s, u"KANCELARIA"_s);
}

void TINgPoCOMDokumenty::SetDates(TDateTime Date)
{
    TDataSet *h = GetDataSet();
    const TDateTime date = Date != 0 ? Date : GetWorkingDate();
    // Cleared after the date was taken, even when the caller passed its own Date, so an override
    // does not reach a second call.
    WorkingDateOverride = 0;
    for (const QString &name : {u"datawaluty"_s, u"DataWystaw"_s, u"datasprzed"_s})
        dateIfNull(h, name, date);
    const int rodzaj = h->FieldByName(u"rodzaj"_s)->AsInteger();
    // Unlike the dates above, data_vat is overwritten even when filled, but only while the header
    // is being inserted. Groups kgZT and 4 keep it untouched when the setting is on.
    if (h->State() == dsInsert && IsVatDocumentRodzaj(rodzaj)) {
        const int grupa = GrupaOfRodzaj(rodzaj);
        TField *vat = h->FindField(u"data_vat"_s);
        const bool keepNull =
            (grupa == kgZT || grupa == 4) && vat && DocSettingBool(u"InicjujDateVatNullDlaZTZP"_s, false, QString());
        if (vat && !keepNull)
            vat->SetAsDateTime(date);
    }
    dateIfNull(h, u"datawplywu"_s, date);
    dateIfNull(h, u"dataplatnosci"_s, date);
    // The expected payment date is recomputed on each call from datawplywu, filled just above: 10
    // March with 14 days gives 24 March, 0 days gives the same day, and a negative setting leaves
    // the field alone.
    const int days = DocSettingInt(u"DniPowiekszeniaDatyPlatnosciOczekiwanej"_s, 0, u"Kontrah"_s);
    TField *expected = h->FindField(u"dataplatnosci_oczekiwana"_s);
    TField *received = h->FindField(u"datawplywu"_s);
    if (days >= 0 && expected && received && !received->IsNull())
        expected->SetAsDateTime(received->AsDateTime() + days);
}

void TINgPoCOMDokumenty::CompleteRecord()
{
    TDataSet *h = GetDataSet();
    if (TField *g = h->FindField(u"GUID"_s); g && g->AsString().isEmpty())
        g->SetAsString(NewGUIDString());
    const TDateTime today = GetWorkingDate();
    for (const QString &name : {u"datawystaw"_s, u"datasprzed"_s, u"datawplywu"_s})
        dateIfNull(h, name, today);
    // The null kind is replaced before the base runs; the user is told, and the record goes on
    // with kind 0 instead of being stopped.
    if (TField *kind = h->FindField(u"Rodzaj"_s); kind && kind->IsNull()) {
        ScreenMessage(NoKindText);
        kind->SetAsInteger(0);
    }
    TINgPoCOM::CompleteRecord();
}

// Realised comes from the base; Count is then replaced by the number of oppo rows for the key. An
// empty Key means the current document, and without a connection the base's Count stands.
void TINgPoCOMDokumenty::GetPozycjeCount(TDataSet *, const QString &Key, int &Count, int &Realised)
{
    TINgPoCOM::GetPozycjeCount(nullptr, Key, Count, Realised);
    const QString key = Key.isEmpty() ? GetKeyValue().ToString() : Key;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(key);
    work->GetInteger(u"SELECT COUNT(*) AS ilepoz FROM oppo WHERE GUIDNg = :g"_s, u"ilepoz"_s, Count, &p);
}

bool TINgPoCOMDokumenty::EditForSettlement(const QString &GUID)
{
    if (!RozliczeniaGUI())
        return false;
    if (lockedByAnother(GUID)) {
        ScreenWarning(LockedDocumentText);
        return false;
    }
    if (!ExecuteAction(18, Variant(GUID), false))
        return false;
    ApplyChanges(-1);
    return true;
}

bool TINgPoCOMDokumenty::Settle(const QString &GUID)
{
    TRozliczeniaGUI *callbacks = RozliczeniaGUI();
    if (!callbacks)
        return false;
    SettleBusy = true;
    bool result = false;
    // Runs on every exit below, refusals and exceptions included. It is created after the
    // callbacks check, so that early return triggers no reset.
    auto cleanUp = qScopeGuard([&] {
        SettleBusy = false;
        if (OnReset)
            OnReset(this, 0);
        PrepareNewParams(NewParams, true);
    });
    if (lockedByAnother(GUID)) {
        ScreenWarning(LockedDocumentText);
        return false;
    }
    bool refused = !ExecuteAction(18, Variant(GUID), false);
    // Read only after action 18 has succeeded, because the flag is taken from the controller's own
    // header dataset and not looked up by GUID.
    if (!refused && GetDataSet()->FieldByName(u"rozrachunek"_s)->AsInteger() == 0) {
        ScreenMessage(NotSettledText);
        refused = true;
    }
    if (!refused && callbacks->ShowSettlement(GetDataSet(), this)) {
        ApplyChanges(-1);
        result = true;
    }
    if (result && ApplySucceeded && SourceShell)
        SourceShell->TryRefreshRecord();
    return result;
}

QString TINgPoCOMDokumenty::UpowaznienieText(TField *Field)
{
    if (!Field || Field->IsNull() || Field->AsInteger() < 1)
        return QString();
    // With the default mask, 7 gives "Upoważnienie stałe nr 7"; null and numbers below 1 give an
    // empty text. This is plain text replacement, so a mask without %d is shown as it stands.
    QString mask = DocSettingText(u"Tekst upowaznienia stalego"_s, u"Upoważnienie stałe nr %d"_s, u"Wydruki"_s);
    return mask.replace(u"%d"_s, QString::number(Field->AsInteger()));
}

QString TINgPoCOMDokumenty::NipText(TField *Field)
{
    if (!Field || Field->IsNull())
        return QString();
    TDataSet *ds = Field->DataSet();
    TField *split = ds ? ds->FindField(u"kontrpodzialnip"_s) : nullptr;
    return KontrahNipDisplayText(Field->AsString(), split && !split->IsNull() ? split->AsString() : QString());
}

void TINgPoCOMDokumenty::PodzialNipChange(TField *Field)
{
    // A null Field leaves ds null, so the Field used for the mask below is never null.
    TDataSet *ds = Field ? Field->DataSet() : nullptr;
    if (TField *nip = ds ? ds->FindField(u"kontrNIP"_s) : nullptr)
        nip->SetEditMask(KontrahNipEditMask(Field->IsNull() ? QString() : Field->AsString()));
}

void TINgPoCOMDokumenty::InstallHeaderFieldHandlers(TDataSet *Header)
{
    if (!Header)
        return;
    if (TField *nip = Header->FindField(u"kontrNIP"_s)) {
        nip->OnGetText = [](TField *f, QString &text, bool) { text = NipText(f); };
        if (TField *split = Header->FindField(u"kontrpodzialnip"_s)) {
            // The mask is also set here at once, since OnChange covers only later changes of the
            // split kind.
            nip->SetEditMask(KontrahNipEditMask(split->IsNull() ? QString() : split->AsString()));
            split->OnChange = [](TField *f) { PodzialNipChange(f); };
        }
    }
    if (TField *f = Header->FindField(u"kontrupowaznienie"_s))
        f->OnGetText = [](TField *field, QString &text, bool) { text = UpowaznienieText(field); };
}

void TINgPoCOMDokumenty::DataSetAfterOpen(TDataSet *dataSet)
{
    TINgPoCOM::DataSetAfterOpen(dataSet);
    // Other datasets opened through this controller get no handlers.
    if (dataSet && dataSet == GetNgDataSet())
        InstallHeaderFieldHandlers(dataSet);
}

void TINgPoCOMDokumenty::SetupOldPriceFields(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    const std::pair<const char *, QString> fields[] = {
        {"CCenaNetPL", u"Old_ Cena %1"_s.arg(BaseCurrencySymbol())},
        {"CCenaNetzRab", u"Old_ Cena z Rab."_s},
        {"CWartNetWal", u"Old_ Wart.Net."_s},
        {"CWartNet", u"Old_ Wart.Net."_s},
        {"CWartBrt", u"Old_ Wart.Brt."_s},
        {"CWartVat", u"Old_ Wart.Vat."_s},
        {"CCenaBrt", u"Old_ Cena Brt."_s},
        {"CWartRabat", u"Old_ Wart.Rab."_s}};
    for (const auto &[name, label] : fields) {
        const QString fieldName = QString::fromLatin1(name);
        if (DataSet->FindField(fieldName))
            continue;
        // The cast holds because the factory passed here creates a TCurrencyField.
        auto *field = static_cast<TCurrencyField *>(CreateDataSetField(
            [](TComponent *owner) -> TField * { return new TCurrencyField(owner); }, DataSet, fieldName,
            DefaultProviderFlags, fkCalculated, label));
        field->SetDisplayFormat(u"###,##0.00"_s);
        field->SetVisible(false);
    }
}

void TINgPoCOMDokumenty::SaveDataToFile(const QString &FileName)
{
    TINgPoCOM::SaveDataToFile(FileName);
    // An exception from the base's save goes to the caller and the positions are not written; from
    // here on, positions that are closed or not a TClientDataSet are passed over.
    auto *positions = dynamic_cast<TClientDataSet *>(GetPoDataSet());
    if (!positions || !positions->Active())
        return;
    const QString last = QFileInfo(FileName).dir().filePath(LastPositionsFile);
    try {
        positions->SaveToFile(last, dfBinary);
    } catch (const std::exception &e) {
        // The positions' copy is a convenience beside the header's file.
        qCWarning(lcDokumentyFiles) << "the positions were not saved to" << last << ":" << e.what();
    }
}
