#include "parties/kontrah/ShlEKontrah.h"

#include "sorvan/OwnerInfo.h"

#include "parties/kontrah/KontrahServices.h"
#include "parties/kontrah/ShlKontrah.h"

#include "parties/commaddr/PartiesLogging_p.h"
#include "parties/numbers/NumberChecks.h"
#include "parties/persons/PersonRecord.h"
#include "objects/Guid.h"
#include "core/DateTime.h"

#include "core/Exceptions.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "sorvan/OwnerInfo.h"
#include "sql/SQLText.h"

#include <utility>
#include <QStringList>

namespace {

const QString SettingsPath = QStringLiteral("Kontrahent");
// The message texts break their lines where the server's texts had carriage
// returns; Qt's dialogs break lines at "\n".
const QString NipFound = QStringLiteral("Istnieje kontrahent o podanym numerze NIP \"%1\"\nDane kontrahenta\n%2");
const QString SymbolFound = QStringLiteral("Istnieje kontrahent o podanym symbolu \"%1\"\nDane kontrahenta\n%2");
const QString SymbolRefused = QStringLiteral(
    "Istnieje kontrahent o podanym symbolu \"%1\"\nDane kontrahenta\n%2 - brak pozwolenia na zapis!");
const QString NazwaFound = QStringLiteral("Istnieje kontrahent o podanej nazwie: \"%1\"\nDane kontrahenta\n%2");
const QString AdresFound = QStringLiteral("Istnieje kontrahent o podanym adresie:  \"%1\"\n Dane kontrahenta \n%2");
const QString GroupLine = QStringLiteral("\nGrupa uprawnionych: %1");
const QString SaveQuestion = QStringLiteral("Czy mimo to zapisać dane?");
const QString RegonRefused = QStringLiteral(
    "Numer REGON \"%1\" jest niepoprawny: REGON ma 9 cyfr (podmiot) albo 14 cyfr (jednostka lokalna), "
    "a ostatnia z nich jest cyfrą kontrolną.");
const QString SymbolMissing = QStringLiteral("Należy podać symbol kontrahenta.");
const QString NameMissing = QStringLiteral("Należy podać nazwę kontrahenta.");
const QString NipRefused = QStringLiteral(
    "Numer NIP \"%1\" jest niepoprawny: polski NIP ma 10 cyfr, a ostatnia z nich jest cyfrą kontrolną. "
    "Popraw numer (numer zagraniczny wpisz z kodem kraju, np. DE123456789).");

// A Polish NIP typed on the card: digits with blanks or dashes between
// them, "PL" before them allowed. A number holding other letters is a
// foreign one, which has check rules of its own and is not checked here.
bool polishNipRefused(const QString &typed)
{
    QString digits = QString(typed).remove(u' ').remove(u'-');
    if (digits.startsWith(QLatin1String("PL"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    for (const QChar c : digits)
        if (!c.isDigit())
            return !c.isLetter();
    return digits.size() != 10 || !IsValidNip(digits);
}

// The statement's part that finds the first other counterparty (not
// deleted) meeting the condition, as the column "name"; the condition's
// values are escaped by the caller.
QString infoColumn(const QString &info, const QString &guid, const QString &condition, const QString &name)
{
    return QStringLiteral("(SELECT %1 FROM kontrah WHERE GUID <> %2 AND %3 AND deleted =0 LIMIT 1) AS %4")
        .arg(info, ConnectionQuotedText(guid), condition, name);
}

const QString SymbolNazwaInfo =
    QStringLiteral("Concat('Symbol: ',concat(Symbol, concat('\\nNazwa: ', Nazwa)))");
const QString SymbolNipInfo = QStringLiteral("Concat('Symbol: ',concat(Symbol, concat(' Nip: ', Nip)))");
const QString AdresInfo = QStringLiteral(
    "Concat('Symbol: ',concat(Symbol, Concat(Concat('\\nAdres: ', ulica, ' ', zipcode, ' ', NazwaMiasta))))");

bool readSetting(IRegKelt *store, const char *key, bool def)
{
    return store->ReadBoolForYear(0, QString::fromLatin1(key), def, SettingsPath);
}

}   // namespace

QString KontrahStoredText(const QString &text)
{
    QString stored = text;
    return stored.replace(u'\'', u'`');
}

TKontrahDuplicateSettings TKontrahDuplicateSettings::Read()
{
    TKontrahDuplicateSettings s;
    IRegKelt *store = RegKelt();
    if (!store)
        return s;
    try {
        s.Nip = readSetting(store, "kontola_powtorzenia_NIPu", true);
        s.Symbol = readSetting(store, "kontola_powtorzenia_symbolu", true);
        s.SymbolBlocks = readSetting(store, "kontr_blokada_powtorzenia_symbolu", false);
        s.Nazwa = readSetting(store, "kontola_powtorzenia_nazwy", true);
        s.Adres = readSetting(store, "kontola_powtorzenia_adresu", true);
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "duplicate check settings:" << e.what();
    }
    return s;
}

TKontrahDuplicates FindKontrahDuplicates(const TKontrahDuplicateRecord &record,
                                         const TKontrahDuplicateSettings &settings)
{
    TKontrahDuplicates result;
    const QString symbol = KontrahStoredText(record.Symbol);
    const QString nazwa = KontrahStoredText(record.Nazwa);

    // A NIP of one or two characters is never reported. The server ignores
    // trailing blanks when it compares, so a symbol, name or NIP of blanks
    // alone would equal every empty one: such a value is no value to check.
    const bool hasNip = record.Nip.trimmed().size() > 2;
    const bool hasSymbol = !symbol.trimmed().isEmpty();
    const bool hasNazwa = !nazwa.trimmed().isEmpty();
    // Street, postal code and town compared one by one: an address with an
    // empty part is no address to repeat.
    const bool hasAdres = !record.Ulica.trimmed().isEmpty() && !record.ZipCode.trimmed().isEmpty() &&
        !record.NazwaMiasta.trimmed().isEmpty();

    // Every check and the user group of the first other counterparty
    // repeating the NIP, the name or the symbol are columns of one
    // statement: a save waits for one round trip, not five. A value left
    // unchecked matches no one in the group's part either.
    QStringList columns;
    if (settings.Nip && hasNip)
        columns << infoColumn(SymbolNazwaInfo, record.GUID,
                              QStringLiteral("nip = %1 AND LENGTH(nip)>2").arg(ConnectionQuotedText(record.Nip)),
                              QStringLiteral("nip"));
    if (settings.Symbol && hasSymbol)
        columns << infoColumn(SymbolNazwaInfo, record.GUID,
                              QStringLiteral("symbol = %1").arg(ConnectionQuotedText(symbol)), QStringLiteral("symbol"));
    if (settings.Nazwa && hasNazwa)
        columns << infoColumn(SymbolNipInfo, record.GUID, QStringLiteral("Nazwa = %1").arg(ConnectionQuotedText(nazwa)),
                              QStringLiteral("nazwa"));
    if (settings.Adres && hasAdres)
        columns << infoColumn(AdresInfo, record.GUID,
                              QStringLiteral("NazwaMiasta = %1 AND ulica = %2 AND zipcode = %3")
                                  .arg(ConnectionQuotedText(record.NazwaMiasta), ConnectionQuotedText(record.Ulica),
                                       ConnectionQuotedText(record.ZipCode)),
                              QStringLiteral("adres"));
    IConnectSupport *work = ConnectSupport();
    if (columns.isEmpty() || !work)
        return result;
    QStringList repeats;
    if (hasNip)
        repeats << QStringLiteral("(K.nip = %1 and  LENGTH(K.nip)>2)").arg(ConnectionQuotedText(record.Nip));
    if (hasNazwa)
        repeats << QStringLiteral("(K.Nazwa = %1)").arg(ConnectionQuotedText(nazwa));
    if (hasSymbol)
        repeats << QStringLiteral("(K.symbol = %1)").arg(ConnectionQuotedText(symbol));
    if (!repeats.isEmpty())
        columns << QStringLiteral("(SELECT O.Nazwisko FROM kontrah K  LEFT JOIN osoby O on O.GUID = K.ugrpGUID "
                                  "WHERE K.GUID <> %1 AND K.deleted =0 and (%2) LIMIT 1) AS grupa")
                       .arg(ConnectionQuotedText(record.GUID), repeats.join(QStringLiteral(" or ")));

    std::unique_ptr<TClientDataSet> row;
    try {
        row = work->OpenQueryOwned(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
    } catch (const std::exception &e) {
        // The checks only warn: a save is not stopped by a check that failed.
        qCWarning(lcParties) << "duplicate check:" << e.what();
        return result;
    }
    if (!row || row->IsEmpty())
        return result;
    const auto info = [&](const char *name) {
        const TField *field = row->FindField(QString::fromLatin1(name));
        return field && !field->IsNull() ? field->AsString().replace(u'|', u'\n') : QString();
    };
    QStringList found;
    if (const QString nip = info("nip"); !nip.isEmpty())
        found << NipFound.arg(record.Nip, nip);
    if (const QString repeated = info("symbol"); !repeated.isEmpty()) {
        if (settings.SymbolBlocks) {
            result.Refusal = SymbolRefused.arg(record.Symbol, repeated);
            return result;
        }
        found << SymbolFound.arg(record.Symbol, repeated);
    }
    if (const QString repeated = info("nazwa"); !repeated.isEmpty())
        found << NazwaFound.arg(record.Nazwa, repeated);
    if (const QString repeated = info("adres"); !repeated.isEmpty())
        found << AdresFound.arg(QStringList{record.Ulica, record.ZipCode, record.NazwaMiasta}.join(u' '), repeated);
    if (found.isEmpty())
        return result;
    if (const QString group = info("grupa"); !group.isEmpty())
        found << GroupLine.arg(group);
    found << SaveQuestion;
    result.Question = found.join(u'\n');
    return result;
}

// ---------------------------------------------------------------- TShlEKontrah

TShlEKontrah::TShlEKontrah(TComponent *owner) : TDBAppShellModify(owner)
{
    setObjectName(QStringLiteral("ShlEKontrah"));
    TableAlias = QStringLiteral("K");
    KeyFieldName = QStringLiteral("GUID");
    RightsKey = EditRightsKey;
    setProperty("DisplayFieldName", QStringLiteral("Nazwa"));
    OnBeforeApplyChanges = [this](TPersistentDataSetBrowseShell *) { CheckDuplicates(); };
}

TShlEKontrah::~TShlEKontrah() = default;

void TShlEKontrah::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLText;
    SQLStage = ssNone;
}

void TShlEKontrah::Data_PrepareSQLAfterFilter()
{
    TDBAppShellModify::Data_PrepareSQLAfterFilter();
    // A new record has no group yet; the rights hold once it is saved.
    if (CurrentAction == saInsert)
        return;
    if (const QString rights = KontrahRowRightsCondition(TableAlias); !rights.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, rights, oaAND));
}

QString TShlEKontrah::fieldText(const char *name) const
{
    const TField *field = FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

void TShlEKontrah::refuse()
{
    ApplyAborted = true;
    if (!SkipApply()) {
        SetSkipApply(true);
        m_refusedByDuplicates = true;
    }
}

void TShlEKontrah::CheckDuplicates()
{
    TDataSet *ds = GetDataSet();
    if (!ds || !ds->Active() || ds->IsEmpty() || CurrentAction == saDelete)
        return;
    // A card going to the bin (its mark set) repeats nothing of another's.
    if (const TField *mark = ds->FindField(QStringLiteral("deleted"));
        mark && mark->AsInteger() != 0 && VarToStr(mark->OldValue()) != mark->AsString())
        return;
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    const TKontrahDuplicateRecord record{fieldText("GUID"),  fieldText("nip"),     fieldText("symbol"),
                                         fieldText("nazwa"), fieldText("ulica"),   fieldText("zipcode"),
                                         fieldText("NazwaMiasta")};
    const TKontrahDuplicates found = FindKontrahDuplicates(record, TKontrahDuplicateSettings::Read());
    if (!found.Refusal.isEmpty()) {
        ScreenMessageBox(found.Refusal, QString(), mbkWarning);
        refuse();
    } else if (!found.Question.isEmpty()) {
        if (!ScreenQuestion(found.Question, false))
            refuse();
    }
}

int TShlEKontrah::ApplyChanges(int maxErrors)
{
    if (m_refusedByDuplicates) {
        m_refusedByDuplicates = false;
        SetSkipApply(false);
    }
    return TDBAppShellModify::ApplyChanges(maxErrors);
}

int TShlEKontrah::ApplyRecord(int maxErrors)
{
    const int answer = TDBAppShellModify::ApplyRecord(maxErrors);
    if (answer < 0 || ApplyAborted || IsEmpty())
        return answer;
    const QString key = GetKeyValueText();
    IConnectSupport *work = ConnectSupport();
    if (!work || key.isEmpty())
        return answer;
    try {
        work->ExecSQL(QStringLiteral(" CALL zelto_kontrah_info_tools('refresh.zam.kontrah.zam_interval', %1, '', '', "
                                     "'', '') ")
                          .arg(ConnectionQuotedText(key)),
                      true);
    } catch (const std::exception &e) {
        qCInfo(lcParties) << "order statistics of" << key << "not refreshed:" << e.what();
    }
    const TField *contractDate = FindField(QStringLiteral("data_waznosci_umowy"));
    // A contract number is drawn only for a card that holds none: a new
    // card's "." says that no contract needs one yet.
    if (contractDate && !contractDate->IsNull() && fieldText("nr_umowy").trimmed().isEmpty()) {
        QString number;
        if (KindNumbering()->NextNumber(KontrahContractKind, GetTableName(), GetKeyFieldName(), key, number) &&
            !number.isEmpty()) {
            work->ExecSQL(QStringLiteral("UPDATE kontrah SET nr_umowy = %1 WHERE GUID = %2 AND TRIM(nr_umowy) = ''")
                              .arg(ConnectionQuotedText(number), ConnectionQuotedText(key)),
                          true);
            RefreshRecordByKey(Variant(key));
        }
    }
    return answer;
}

bool TShlEKontrah::EditRecord(const Variant &key, TRecordAction action)
{
    // The last contact brought up to date before the card opens; its
    // failure stops the opening.
    const QString kontr = VarToStr(key);
    if (action == saEdit && !kontr.isEmpty() && RegKelt() &&
        RegKelt()->ReadBool(QStringLiteral("Aktualizuj ostkontakt przed wejsciem"), false, KontrahSettingsPath))
        if (IConnectSupport *work = ConnectSupport())
            work->ExecSQL(QStringLiteral("CALL zelto_kontrahInfos('UaktualnijOstatniKontakt', %1, '', '')")
                              .arg(ConnectionQuotedText(kontr)),
                          true);
    if (!m_attachmentsAsked) {
        m_attachmentsAsked = true;
        m_attachmentsSupport = AttachmentsSupport();
        if (m_attachmentsSupport) {
            m_attachments = m_attachmentsSupport->GetAttachmentsShell();
            if (m_attachments)
                m_attachments->MasterShell = this;
        }
    }
    if (m_attachments && m_attachments->IsActive())
        m_attachments->Close();
    return TDBAppShellModify::EditRecord(key, action);
}

bool TShlEKontrah::IsRecordOwner()
{
    const QString owner = fieldText("odpowiada");
    if (owner.isEmpty())
        return true;
    IUser *user = CurrentUser();
    return user && owner.compare(user->GetLogin(), Qt::CaseInsensitive) == 0;
}

void TShlEKontrah::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    const TKontrahNewDefaults d = TKontrahNewDefaults::Read();
    auto set = [dataSet](const char *name, const Variant &value) {
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->SetAsVariant(value);
    };
    if (TField *guid = dataSet->FindField(QStringLiteral("GUID")); guid && guid->AsString().isEmpty())
        guid->SetAsString(NewGUIDString());
    const TDateTime today = Date();
    set("Zalozona", Variant::FromDateTime(today));
    set("ostkontakt", Variant::FromDateTime(today));
    set("data_waznosci_umowy", Variant::FromDateTime(today));
    set("PodzialNip", 2);
    set("Rabat", 0);
    set("KlasaCenowa", d.KlasaCenowa);
    set("Faktoring", 0);
    set("sposplat", d.SposobPlatnosci);
    set("odbiorca", d.Odbiorca);
    set("status", d.Status);
    for (const char *name : {"dostawca", "dostawca_inny", "spedytor", "akwizytor", "Sklep", "Kredyt"})
        set(name, 0);
    set("opis_dzialalnosci", QString());
    set("uwagi", QString());
    set("uzasadnienie_blokady", QStringLiteral("(brak)"));
    set("zatrudnienie", QStringLiteral("?"));
    set("nr_umowy", QStringLiteral("."));
    set("odpowiada", CurrentUser() ? CurrentUser()->GetLogin() : QString());
    set("vat", 1);
    set("rodzaj2", 1);
    set("lang_id", QStringLiteral("pl"));
    set("ugrpGUID", d.UserGroupOfUser && !LoggedUgrpGUID().isEmpty() ? LoggedUgrpGUID() : AllGroupGUID);
    set("DomyslnyBank", d.DomyslnyBank);
    set("limit_min_przelew", d.MinimalnaKwotaPrzelewu);
    // The station's division ("Oddzial" of the firm's settings).
    set("oddzial", SorvanInfo().BranchNo);
}

void TShlEKontrah::DataSetBeforePost(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetBeforePost(dataSet);
    // A counterparty without a payer pays for itself.
    if (TField *payer = dataSet->FindField(QStringLiteral("PlatnikGUID")); payer && payer->AsString().isEmpty())
        payer->SetAsString(fieldText("GUID"));
    // A counterparty is found and printed by its symbol and name: a new
    // card, or a change, leaves neither empty (blanks count as nothing); a
    // row stored without one stops no other change.
    for (const auto &[name, missing] : {std::pair{"symbol", &SymbolMissing}, std::pair{"nazwa", &NameMissing}})
        if (const TField *f = dataSet->FindField(QString::fromLatin1(name)); f && f->AsString().trimmed().isEmpty() &&
            (dataSet->State() == dsInsert || VarToStr(f->OldValue()) != f->AsString()))
            throw EDatabaseError(*missing);
    // A REGON typed or changed must be one (blanks and dashes between its
    // digits allowed); a number stored earlier does not stop other changes.
    if (const TField *regon = dataSet->FindField(QStringLiteral("regon"))) {
        const QString typed = regon->AsString().trimmed();
        const bool changed = dataSet->State() == dsInsert || VarToStr(regon->OldValue()) != regon->AsString();
        if (changed && !typed.isEmpty() && !IsValidRegon(QString(typed).remove(u' ').remove(u'-')))
            throw EDatabaseError(RegonRefused.arg(typed));
    }
    // So is a Polish NIP, by its check digit.
    if (const TField *nip = dataSet->FindField(QStringLiteral("nip"))) {
        const QString typed = nip->AsString().trimmed();
        const bool changed = dataSet->State() == dsInsert || VarToStr(nip->OldValue()) != nip->AsString();
        if (changed && !typed.isEmpty() && polishNipRefused(typed))
            throw EDatabaseError(NipRefused.arg(typed));
    }
    for (const char *name : {"symbol", "nazwa"}) {
        TField *field = dataSet->FindField(QString::fromLatin1(name));
        if (field && field->AsString().contains(u'\''))
            field->SetAsString(KontrahStoredText(field->AsString()));
    }
}

void TShlEKontrah::DataSetAfterOpen(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetAfterOpen(dataSet);
    // The main address is the server's (its address rows keep it): a save
    // neither writes the card's copy nor fails because it moved meanwhile.
    if (TField *address = dataSet ? dataSet->FindField(QStringLiteral("AdresGlowny")) : nullptr)
        address->SetProviderFlags(TProviderFlags{});
    if (!dataSet)
        return;
    // An apostrophe typed into a symbol or name becomes a backtick at once.
    for (const char *name : {"symbol", "nazwa"})
        if (TField *f = dataSet->FindField(QString::fromLatin1(name)))
            f->OnSetText = [](TField *field, const QString &text) { field->SetAsString(KontrahStoredText(text)); };
    // A typed postal code brings its voivodeship when the code is known.
    if (TField *zip = dataSet->FindField(QStringLiteral("zipcode")))
        zip->OnSetText = [](TField *field, const QString &text) {
            field->SetAsString(text);
            TField *woj = field->DataSet()->FindField(QStringLiteral("wojewodztwo"));
            IConnectSupport *work = ConnectSupport();
            int found = 0;
            if (woj && work &&
                work->GetInteger(QStringLiteral("select IFNULL(wojew,0)as wojew from kody_pocztowe where kod=%1")
                                     .arg(ConnectionQuotedText(text)),
                                 QStringLiteral("wojew"), found) &&
                found > 0)
                woj->SetAsInteger(found);
        };
}

TKontrahNewDefaults TKontrahNewDefaults::Read()
{
    TKontrahNewDefaults d;
    IRegKelt *reg = RegKelt();
    if (!reg)
        return d;
    try {
        d.KlasaCenowa = reg->ReadInteger(QStringLiteral("Domyslna_klasa_cen"), 0, KontrahSettingsPath);
        if (d.KlasaCenowa == 0)
            d.KlasaCenowa = 1;
        d.SposobPlatnosci = reg->ReadInteger(QStringLiteral("Kontrahent domyslny sposob platnosci"), 1, KontrahSettingsPath);
        d.Odbiorca = reg->ReadInteger(QStringLiteral("Kontrahent domyslnie jest odbiorca"), 1, KontrahSettingsPath);
        d.Status = reg->ReadInteger(QStringLiteral("Kontrahent domyslnie jest nieaktywny"), 0, KontrahSettingsPath);
        d.UserGroupOfUser = reg->ReadBool(QStringLiteral("Inicjuj_grupe_upr_kontrah"), true, QStringLiteral("Kontrah"));
        d.DomyslnyBank =
            reg->ReadInteger(QStringLiteral("Domyslny_bank_dla_nowego_kontrahenta"), 0, QStringLiteral("Kontrah"));
        d.MinimalnaKwotaPrzelewu = reg->ReadFloat(QStringLiteral("Minimalna_kwota_przelewu"), 0, QStringLiteral("Kontrah"));
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "new counterparty defaults:" << e.what();
    }
    return d;
}

bool TShlEKontrah::HasInvoiceAddress()
{
    IConnectSupport *work = ConnectSupport();
    const QString key = fieldText("GUID");
    if (!work || key.isEmpty())
        return false;
    int count = 0;
    work->GetInteger(QStringLiteral("SELECT COUNT(*) as aCount FROM geo_kelt_adr_link WHERE objTable = 'kontrah' AND "
                                    "(AdrTyp like '%F%' or AdrTyp ='') AND objGUID =%1 ")
                         .arg(ConnectionQuotedText(key)),
                     QStringLiteral("aCount"), count);
    return count > 0;
}

void TShlEKontrah::RefreshAttachments()
{
    if (m_attachments && !m_attachments->IsActive())
        m_attachments->OpenIfClosed(false);
}

QString TShlEKontrah::GetObjectName() const { return fieldText("Nazwa"); }
