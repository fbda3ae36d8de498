#include "parties/kontrah/ShlKontrah.h"

#include "parties/kontrah/KontrahServices.h"
#include "shells/DescribedShell.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "connection/ConnectSupport.h"
#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ShellServices.h"
#include "sql/SQLText.h"
#include "sql/SelectParts.h"
#include "user/IUser60.h"

#include <QRegularExpression>

namespace {

// The register's statement. Every column of the record but those the
// register shows computed (kredyt, vat, katcol0..4, wojewodztwo,
// wysylacSMS) and the counterparty's password, which no list shows.
//
// One row per counterparty without grouping: every join finds at most one
// row (keys; of the towns of one name the first), so the server reads the
// counterparties in one pass instead of joining their branches and grouping
// the wide rows back. The lists of branches, accounts and e-invoice
// addresses and the count of attachments are kept by the server in
// kontrah_listy (the triggers of those rows), joined by the key: no
// subquery runs per counterparty. A filter on the branches (alias B) joins
// them again and groups (KontrahStatementWithBranches).
//
// A join the row needs no lookup for is not looked up: the payer that is
// the counterparty itself (most are) and an empty payer or agent key. The
// small dictionaries (banks, provinces, towns, payment forms, price
// classes) and the five category columns' values are each read once into a
// small table of the statement, grouped by its key (so the server keeps it
// apart, keyed, instead of merging it back into a lookup in the
// dictionary's index per counterparty), and joined on the counterparty's
// key. The persons of the user groups are looked up by their key (a large
// table, read per counterparty through its index).
//
// A category column shows the value of the working year where the key has
// one and the value of every year (rok 0) otherwise: one row per key, so a
// key with both never shows its counterparty twice.
#define KATCOL_JOIN(n, colnr)                                                                                          \
    "LEFT JOIN (SELECT klucz, IFNULL(MAX(IF(rok <> 0, valuex, NULL)), MAX(IF(rok = 0, valuex, NULL))) AS valuex "      \
    "FROM katcols WHERE typ = 0 AND colnr = " colnr " AND rok IN (0, #rok#) GROUP BY klucz) KC" n " ON KC" n           \
    ".klucz = K.katcol" n " "

const QString KontrahStatement = QStringLiteral(
    "SELECT '0' AS Checked, K.idn, K.GUID, K.symbol, K.nazwa, K.nip, K.regon, K.pesel, K.KRS, K.forma_prawna, "
    "K.IsoCountryCode, K.ulica, K.zipcode, K.NazwaMiasta, K.miastoidn, K.W_ulica, K.W_ZipCode, K.W_NazwaMiasta, "
    "K.W_TelKontaktowy, K.skrytka_pocztowa_nr, K.skrytka_poczta, K.skrytka_kod_pocztowy, K.km, K.odbiorca, "
    "K.dostawca, K.dostawca_inny, K.spedytor, K.akwizytor, K.grupakontrahentow, K.grupaGUID, K.akwizytorGUID, "
    "K.magazyn_akwizytora, K.status, K.potencjalny, K.platnik, K.PlatnikGUID, K.faktura_na_platnika, K.podzialnip, "
    "K.SplitPayment, K.MK, K.samofakturowanie, K.powiazany, K.FDA, K.stawkaPodatkuDzialGosp, K.klasacenowa, "
    "K.klasarabatowa, K.rabat, K.rabat_na_FV, K.rabat_na_Zm, K.sposplat, K.uwagi_dot_platnosci, "
    "K.kredyt + K.kredyt_tymczasowy as kredyt, K.kredyt_tymczasowy, K.faktoring, K.limit_zwrotu, "
    "K.limitUbezpieczyciela1, K.limitUbezpieczyciela2, K.no_limit, K.limitopoznienia, K.max_opozn, "
    "K.limit_min_przelew, K.Blokujsprzedaz, K.uzasadnienie_blokady, K.blokada_zwrotow, K.blokada_EBI, K.kontofk, "
    "K.kontofk2, K.analityka, K.Analityka_powiazanych, K.DomyslnyBank, K.bankkonto, K.banknazwa, K.idn_tab_kurs, "
    "K.rodzaj2, K.ilosc_kopii, K.ilosc_kopiiWZ, K.WydrukWZpostac, K.Druk_zaleglosci_na_FV, K.Druk_przekazu_na_FV, "
    "K.UwagiNaFV, K.DomyslnyOpisFakturZP, K.tryb_fakturowania, K.sposob_dost_FV, K.wysylacFVviaMail, "
    "K.wysylacFVviaEDI, K.EDI_Seller_CodeByBuyer, K.GLN, K.kategoria, K.treenode, K.areaGUID, K.numer_na_trasie, "
    "K.oddzial, K.ugrpGUID, K.odpowiada, K.reprezentant, K.odbierajacy, K.odp_za_zam, K.zalozona, K.ostkontakt, "
    "K.nast_kontakt, K.dlmagazynu, K.nr_umowy, K.data_waznosci_umowy, K.data_waznosci_umowy_do, K.upowaznienie, "
    "K.data_waznosci_upowaznienia, K.doc_nip, K.doc_regon, K.doc_krs, K.doc_datawaznosci, K.kapital_zakladowy, "
    "K.zabezpieczenia, K.zatrudnienie, K.opis_dzialalnosci, K.zrodlo_pozyskania, K.czasrealizacji, "
    "K.czas_dostawy, K.koszt_dostawy, K.min_ord_quant, K.msc_plan_sprzed, K.Spedycja, K.FVnaAdresSpedycyjny, "
    "K.obrot_365, K.obrot_90, K.zysk_365, K.zysk_90, K.opozn_sr365, K.opozn_sr90, K.kwota_ryczaltu, "
    "K.okr_rozlicz, K.data_zmian_rycz, K.godz_nadzor_zdalny, K.godz_serwis, K.godz_modyfikacje, K.serwis_rozlicz, "
    "K.serwis_rozlicz_lokalizacje, K.serwis_koment, K.wys_rap_godzin, K.data_potw_salda, "
    "K.data_potw_saldo_zgodne, K.data_inwent, K.opis_niezgodn, K.uwagi, K.uzgodnienia_dodatkowe, K.Kontakty, "
    "K.lang_id, K.Sklep, K.private, K.TypSymbolow, K.RHB, K.seryjnyzm, K.extraA, K.deleted, K.localtime, "
    "addDate(K.ostkontakt,K.dlmagazynu) as nas_kontakt, CAST(K.vat AS SIGNED) as vat, "
    "CAST('.' AS CHAR(200)) as SWIFTBankowy, left(K.nip,20) as nip2, A.symbol as AkwizytorSymb, "
    "KL.branze as kontrah_branze, KL.konta_bankowe, "
    "IFNULL(BK.NazwaBanku, '-') as domyslny_bank, "
    "'-' as sposobyPlatonosci, K.kwota_ryczaltu / NULLIF(K.okr_rozlicz, 0) as Kwota_Ryczaltu_Msc, "
    "IFNULL(K.godz_nadzor_zdalny,0) + IFNULL(K.godz_serwis,0) + IFNULL(K.godz_modyfikacje,0) as godz_suma, "
    "HKI.validvat_date, '??" "?' as Powiat, "
    "SUBSTRING(concat(K.ulica,' ',K.zipcode,' ',K.NazwaMiasta),1,70) As Adres, "
    "SUBSTRING(CONCAT_WS(' ', NULLIF(K.W_ulica,''), NULLIF(K.W_ZipCode,''), NULLIF(K.W_NazwaMiasta,'')),1,70) As "
    "AdresKor, "
    "LPAD(IFNULL(concat(P.nazwa, ' ', P.dni), ''), 100, ' ') as Sposob_Platnosci, "
    "KC0.valuex as katcol0, KC1.valuex as katcol1, KC2.valuex as katcol2, KC3.valuex as katcol3, "
    "KC4.valuex as katcol4, O.Nazwisko as GrupaDostep, "
    "M.IdnKraju as idnkraju, "
    "Woj.nazwa as wojew, Woj.nazwa as wojewodztwo, "
    "LEFT(IF(K.PlatnikGUID = K.GUID, K.nazwa, KK.nazwa), 75) as PlatnikNazwa, "
    "IF(K.PlatnikGUID = K.GUID, K.symbol, KK.symbol) as PlatnikSymbol, "
    "Round(100*K.zysk_365/K.obrot_365, 2) as Marza_365, Round(100*K.zysk_90/K.obrot_90, 2) as Marza_90, "
    "'.' as Rewir_Nazwa, CAST(K.klasarabatowa AS CHAR(20)) as klasarab_nazwa, "
    "CAST(K.rodzaj2 AS CHAR(20)) as Dokument_fin, C.nazwa as KlasaCenowa, "
    "IFNULL(KL.ile_doc, 0) as IleDoc, "
    "'-' as rewir, HKI.zam_next_date, IF(K.wysylacSMS <> 0, 'Tak', 'Nie') as wysylacSMS, "
    "K.obrot_365 as obrot_ost_365, KL.mail_efaktura "
    "FROM kontrah K "
    "LEFT JOIN kontrah_listy KL ON KL.KontrGUID = K.GUID "
    "LEFT JOIN zelto_kontrah_info HKI ON HKI.KontrGUID = K.GUID "
    "LEFT JOIN kontrah KK ON KK.GUID = K.PlatnikGUID AND K.PlatnikGUID <> K.GUID AND K.PlatnikGUID <> '' "
    "LEFT JOIN kontrah A ON A.GUID = K.AkwizytorGUID AND K.AkwizytorGUID <> '' "
    "LEFT JOIN (SELECT Idn, NazwaBanku FROM banki GROUP BY Idn) BK ON BK.Idn = K.DomyslnyBank "
    "LEFT JOIN (SELECT idn, nazwa FROM wojewodztwa GROUP BY idn) Woj ON Woj.idn = K.wojewodztwo "
    "LEFT JOIN (SELECT M.NazwaMiasta, M.IdnKraju FROM Miasta M WHERE NOT EXISTS (SELECT 1 FROM Miasta M1 WHERE "
    "M1.NazwaMiasta = M.NazwaMiasta AND M1.idn < M.idn) GROUP BY M.NazwaMiasta) M ON M.NazwaMiasta = K.NazwaMiasta "
    "LEFT JOIN (SELECT idn, nazwa, dni FROM platnosc GROUP BY idn) P ON P.idn = K.sposplat "
    "LEFT JOIN osoby O FORCE INDEX (osoby_guid) ON O.GUID = K.ugrpGUID "
    KATCOL_JOIN("0", "1") KATCOL_JOIN("1", "2") KATCOL_JOIN("2", "3") KATCOL_JOIN("3", "4") KATCOL_JOIN("4", "5")
    "LEFT JOIN (SELECT idn, nazwa FROM klasycen GROUP BY idn) C ON C.idn = K.klasacenowa");

#undef KATCOL_JOIN

const QString RoleCaptions[KontrahRoleCount] = {
    QStringLiteral("Wszyscy"),           QStringLiteral("Odbiorcy"),    QStringLiteral("Dostawcy"),
    QStringLiteral("Grupy kontrahentów"), QStringLiteral("Akwizytorzy"), QStringLiteral("Nieaktywni"),
};
// On the counterparty's own columns: the joined payer and agent are
// counterparties too.
const QString RoleConditions[KontrahRoleCount] = {
    QString(),
    QStringLiteral("(K.status = 0) and (K.odbiorca > 0)"),
    QStringLiteral("(K.status = 0) and (K.dostawca > 0)"),
    QStringLiteral("(K.status = 0) and (K.grupakontrahentow > 0)"),
    QStringLiteral("(K.status = 0) and (K.akwizytor > 0)"),
    QStringLiteral("K.status > 0"),
};

const QString ContactsStatement = QStringLiteral(
    "SELECT if(k.osobaGUID<>'',concat(o.nazwisko, concat(' ', o.imiona)), 'Kontakt firmowy') as NazwiskoImiona, "
    "o.stanowisko, d.opis, max(if(k.typ_medium=3,k.adres,'')) as email FROM kontakty k LEFT JOIN osoby o on "
    "o.guid=k.osobaguid LEFT JOIN dzialy d on o.dzial=d.idn WHERE k.kontrguid=%1 GROUP BY osobaguid ORDER BY "
    "NazwiskoImiona, k.priorytet DESC ");

void setField(TDataSet *ds, const QString &name, int width, const QString &label = QString(), bool visible = true)
{
    TField *field = ds ? ds->FindField(name) : nullptr;
    if (!field)
        return;
    if (width > 0)
        field->SetDisplayWidth(width);
    if (!label.isEmpty())
        field->SetDisplayLabel(label);
    field->SetVisible(visible);
}

}   // namespace

QString KontrahRoleCaption(int role) { return role >= 0 && role < KontrahRoleCount ? RoleCaptions[role] : QString(); }

QString KontrahRoleCondition(int role)
{
    return role >= 0 && role < KontrahRoleCount ? RoleConditions[role] : QString();
}

QString KontrahRowRightsCondition(const QString &alias)
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    if (!user || user->IsAdministrator() || user->GetMode() == rmAdministrator)
        return QString();
    // A row is seen when its user group has the user's person among its
    // members; the membership is read once, not per row.
    return QStringLiteral("%1.ugrpGUID IN (select grp.grupaGUID from grupy_osob grp where grp.osobaGUID=%2)")
        .arg(alias, ConnectionQuotedText(user->GetPersonGUID()));
}

QString KontrahStatementWithBranches(const QString &sql)
{
    static const QRegularExpression branchColumn(QStringLiteral(R"((?<![\w.`])`?B`?\s*\.)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    TSelectParts parts;
    if (!SplitSelect(sql, SQLTextDialect, parts) || !parts.GroupByPart.trimmed().isEmpty() ||
        !branchColumn.match(parts.WherePart).hasMatch())
        return sql;
    // A counterparty is kept when any of its branches meets the condition,
    // once: the branches joined, and grouped back by the key.
    parts.FromPart = parts.FromPart.trimmed() + QStringLiteral(" LEFT JOIN kontrah_branze B ON B.kontrGUID = K.GUID ");
    parts.GroupByPart = QStringLiteral(" K.GUID ");
    return JoinSelect(parts);
}

// ---------------------------------------------------------------- TShlKontrah

TShlKontrah::TShlKontrah(TComponent *owner) : TCategoryBrowseShell(owner, CatColTyp)
{
    setObjectName(QStringLiteral("ShlKontrah"));
    TableAlias = QStringLiteral("K");
    KeyFieldName = QStringLiteral("GUID");
    CheckFieldName = QStringLiteral("Checked");
    ChangeTimeFieldName = QStringLiteral("K.localtime");
    DeletedFieldName = QStringLiteral("deleted");
    RightsKey = BrowserRightsKey;
    setProperty("DisplayFieldName", QStringLiteral("nazwa"));
}

QString TShlKontrah::StatementText() { return KontrahStatement; }

void TShlKontrah::SetRoleFilter(int role)
{
    if (role == m_role)
        return;
    m_role = role;
    m_roleCondition = KontrahRoleCondition(role);
    // A closed register takes the role at its next open.
    if (IsActive())
        DoAction(daReopenAndRelocate, nullptr, nullptr, nullptr);
}

void TShlKontrah::GetTableNameOf(const QString &, QString &name) const { name = QStringLiteral("kontrah"); }

void TShlKontrah::GetDefaultSQL(QString &sql)
{
    sql = KontrahStatement;
    sql.replace(YearMarker, QString::number(KontrahWorkingYear()));
    SQLStage = ssNone;
}

void TShlKontrah::UpdateFilterItems()
{
    TCategoryBrowseShell::UpdateFilterItems();
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    if (TFilterItem *rewir = items ? items->ItemByName(QStringLiteral("rewir")) : nullptr) {
        rewir->SetVisible(false);
        rewir->SetActive(false);
    }
}

void TShlKontrah::Data_PrepareSQLAfterFilter()
{
    TCategoryBrowseShell::Data_PrepareSQLAfterFilter();
    const QString rights = KontrahRowRightsCondition(TableAlias);
    if (!rights.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, rights, oaAND));
    // The role's columns are the counterparty's own, so the condition
    // selects the rows before they are grouped and computed.
    if (!m_roleCondition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, m_roleCondition, oaAND));
    SetDefaultSQL(KontrahStatementWithBranches(DefaultSQL));
}

std::unique_ptr<TFlatCDSShell> TShlKontrah::CreateContactsShell(const QString &kontrGUID)
{
    QString key = kontrGUID;
    if (key.isEmpty() && IsActive() && !IsEmpty())
        key = GetKeyValueText();
    if (key.isEmpty())
        return nullptr;
    QString sql = ContactsStatement.arg(ConnectionQuotedText(key));
    // A key given directly shows no more than the register would: the
    // contacts of a counterparty the user may not see are not read.
    if (const QString rights = KontrahRowRightsCondition(QStringLiteral("KR")); !rights.isEmpty())
        sql = AddSQLWhere(sql, QStringLiteral("EXISTS (SELECT 1 FROM kontrah KR WHERE KR.GUID = k.kontrguid AND %1)")
                                   .arg(rights),
                          oaAND);
    auto shell = std::make_unique<TFlatCDSShell>();
    shell->SetDefaultSQL(sql);
    shell->OpenSQL();
    TDataSet *ds = shell->GetDataSet();
    setField(ds, QStringLiteral("NazwiskoImiona"), 25, QStringLiteral("Kontakt/Osoba"));
    setField(ds, QStringLiteral("Stanowisko"), 20);
    if (TField *email = ds ? ds->FindField(QStringLiteral("email")) : nullptr)
        email->SetIndex(2);
    return shell;
}

// ---------------------------------------------------------------- TShlKontrahDisct

TShlKontrahDisct::TShlKontrahDisct(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(QStringLiteral("ShlKontrahDisct"));
    TableAlias = QStringLiteral("K");
    KeyFieldName = QStringLiteral("GUID");
    CheckFieldName = QStringLiteral("Checked");
    ChangeTimeFieldName = QStringLiteral("K.localtime");
    setProperty("DisplayFieldName", QStringLiteral("Nazwa"));
}

void TShlKontrahDisct::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLText;
    SQLStage = ssNone;
}

void TShlKontrahDisct::Data_PrepareSQLAfterFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLAfterFilter();
    QString sql = DefaultSQL;
    if (const QString rights = KontrahRowRightsCondition(TableAlias); !rights.isEmpty())
        sql = AddSQLWhere(sql, rights, oaAND);
    if (!ExtraCondition.isEmpty())
        sql = AddSQLWhere(sql, ExtraCondition, oaAND);
    SetDefaultSQL(AddSQLOrderBy(sql, QStringLiteral("K.symbol")));
}

void TShlKontrahDisct::OpenData()
{
    TClientDataSetBrowseShell::OpenData();
    auto *ds = GetClientDataSet();
    if (!ds || !ds->Active())
        return;
    if (ds->IndexFieldNames().isEmpty() && ds->IndexName().isEmpty())
        ds->SetIndexFieldNames(QStringLiteral("Symbol"));
    for (const char *hidden : {"GUID", "localtime", "Checked"})
        setField(ds, QString::fromLatin1(hidden), 0, QString(), false);
    setField(ds, QStringLiteral("Symbol"), 10);
    setField(ds, QStringLiteral("Nazwa"), 30);
    setField(ds, QStringLiteral("Adres"), 40);
    setField(ds, QStringLiteral("NazwaMiasta"), 20);
    setField(ds, QStringLiteral("Analityka"), 20);
}

void RegisterKontrahRoleListShells()
{
    RegisterShellBase(ShlKontrahDisctClass, [](const TShellDescription &description, TComponent *owner) {
        auto *shell = new TDescribedShellOver<TShlKontrahDisct>(description, owner);
        shell->ExtraCondition = description.Condition;
        return static_cast<TClientDataSetBrowseShell *>(shell);
    });
    const struct {
        const QString &className;
        const char *objectName, *condition;
    } roles[] = {
        {ShlKontrahDostawcyClass, "ShlKontrahDostawcy", "(K.dostawca <> 0)"},
        {ShlKontrahSpedytorzyClass, "ShlKontrahSpedytorzy", "(K.spedytor <> 0)"},
        {ShlKontrahAkwizytorzyClass, "ShlKontrahAkwizytorzy", "(K.akwizytor <> 0)"},
        {ShlKontrahGrupyKontrahClass, "ShlKontrahGrupyKontrah", "(K.grupakontrahentow <> 0)"},
    };
    for (const auto &role : roles)
        RegisterShellDescription({.ClassName = role.className,
                                  .ObjectName = QString::fromLatin1(role.objectName),
                                  .Condition = QString::fromLatin1(role.condition),
                                  .BaseClassName = ShlKontrahDisctClass});
}

// ---------------------------------------------------------------- TShlKontrahMailing

TShlKontrahMailing::TShlKontrahMailing(TComponent *owner) : TFlatCDSShell(owner)
{
    setObjectName(QStringLiteral("ShlKontrahMailing"));
    TableAlias = QStringLiteral("K");
    CheckFieldName = QStringLiteral("Checked");
}

void TShlKontrahMailing::SetKontrahShell(TShlKontrah *shell)
{
    if (m_kontrah == shell)
        return;
    if (m_kontrah)
        m_kontrah->RemoveFreeNotification(this);
    m_kontrah = shell;
    if (m_kontrah)
        m_kontrah->FreeNotification(this);
}

void TShlKontrahMailing::Notification(TComponent *component, TOperation operation)
{
    TFlatCDSShell::Notification(component, operation);
    if (operation == opRemove && component == m_kontrah)
        m_kontrah = nullptr;
}

void TShlKontrahMailing::GetDefaultSQL(QString &sql)
{
    sql = DefaultSQLText;
    SQLStage = ssNone;
}

void TShlKontrahMailing::Data_PrepareSQLAfterFilter()
{
    TFlatCDSShell::Data_PrepareSQLAfterFilter();
    // The list covers only counterparties the register shows the user.
    if (const QString rights = KontrahRowRightsCondition(TableAlias); !rights.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, rights, oaAND));
    if (!m_kontrah || !m_kontrah->GetFilters())
        return;
    const QString condition = m_kontrah->GetFilters()->GetSQLWhere();
    if (!condition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, condition, oaAND));
}

void TShlKontrahMailing::OpenSQL(const QString &sql)
{
    TFlatCDSShell::OpenSQL(sql);
    TDataSet *ds = GetDataSet();
    setField(ds, QStringLiteral("Checked"), 0, QString(), false);
    setField(ds, QStringLiteral("nazwa"), 50, QStringLiteral("Kontrahent"));
    setField(ds, QStringLiteral("dzial"), 25, QStringLiteral("Dział"));
    setField(ds, QStringLiteral("symbol"), 30, QStringLiteral("Symbol"));
    setField(ds, QStringLiteral("adres"), 30, QStringLiteral("Adres"));
    setField(ds, QStringLiteral("GUID"), 0, QString(), false);
}

// ---------------------------------------------------------------- routines

QString KontrahGroupMembersSQL(const QString &groupGUID)
{
    QString sql = QStringLiteral("SELECT K.symbol As Symbol, SUBSTRING(K.nazwa,1,70) As Nazwa, K.nip as NIP, "
                                 "SUBSTRING(concat(K.ulica,' ',K.zipcode,' ',K.NazwaMiasta),1,70) As Adres FROM "
                                 "kontrah K WHERE K.GrupaGUID = %1 AND K.deleted = 0 ")
                      .arg(ConnectionQuotedText(groupGUID));
    // The members the register would show the user, no others.
    if (const QString rights = KontrahRowRightsCondition(QStringLiteral("K")); !rights.isEmpty())
        sql += QStringLiteral("AND %1 ").arg(rights);
    return sql;
}

bool SetKontrahVatPayer(const Variant &status, const QString &kontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    bool payer = false;
    if (status.HasValue() && !status.IsNull()) {
        bool ok = false;
        const int value = status.ToString().trimmed().toInt(&ok);
        payer = ok && value == 2;
    }
    try {
        work->ExecSQL(QStringLiteral("update kontrah set vat=%1 where guid = %2 ")
                          .arg(payer ? 1 : 0)
                          .arg(ConnectionQuotedText(kontrGUID)));
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcParties) << "SetKontrahVatPayer:" << e.what();
        return false;
    }
}
