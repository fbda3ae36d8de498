/*
 * Prepares the data and the variables of settlement printouts: calls to pay, interest and debit
 * notes, cash vouchers, compensations, balance confirmations, cash reports and the overdue list.
 * ActivateData picks one activation by the current scenario; it opens stored procedure results
 * under dataset names, checks some of them for rows, keeps derived texts in members and ends with
 * OpenCallStatements. RepGetValue later answers variables from those datasets, members and the
 * request parameters, so it depends on the activation having run. GetReportValue gives empty text
 * for known variables that got no value.
 */
#include "printing/presenter/RozrachPresentRep.h"

#include "connection/ConnectSupport.h"
#include "connection/WordTranslations.h"
#include "dates/JDateUtils.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "report/Report.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Without a settings service the default is returned, so a printout can still be built. The same
// holds for rozrachInt.
QString rozrachText(const QString &key, const QString &def, const QString &path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadString(key, def, path) : def;
}

int rozrachInt(const QString &key, int def, const QString &path)
{
    IRegKelt *reg = RegKelt();
    return reg ? reg->ReadInteger(key, def, path) : def;
}

// The title and the letter file setting of the four calls to pay that name them.
struct TRozrachCallTexts {
    QString Scenario, TitleKey, Title;
};
// Three calls from CallsToPay (WezwanieWlasne, WezwaniePrzedsadowe, SkierowaniePozwu) have no row
// here, and V_RodzajWez starts out as empty text for them. Title is the default used when the
// setting named by TitleKey is absent.
const std::vector<TRozrachCallTexts> &rozrachCallTexts()
{
    static const std::vector<TRozrachCallTexts> texts = {
        {RozrachScenario::Wezwanie, u"Naglowek_WezwanieDoZaplaty"_s, u"W E Z W A N I E  D O  Z A P Ł A T Y"_s},
        {RozrachScenario::WezwanieOstateczne, u"Naglowek_OstateczneWezwanieDoZaplaty"_s,
         u"O S T A T E C Z N E  W E Z W A N I E  D O  Z A P Ł A T Y"_s},
        {RozrachScenario::WezwanieSadowe, u"Naglowek_SadoweWezwanieDoZaplaty"_s,
         u"S Ą D O W E  W E Z W A N I E  D O  Z A P Ł A T Y"_s},
        {RozrachScenario::WezwanieNieprzeterminowane, u"Naglowek_NieprzeterminWezwDoZap"_s,
         u"N I E P R Z E T E R M I N O W A N E  W E Z W A N I E  D O  Z A P Ł A T Y"_s},
    };
    return texts;
}

// RepGetValue picks between these two for V_Tytul. The debit title is used for both debit notes,
// and also for an interest note requested with czy_na_dzien equal to "T".
const QString DebitNoteTitle = u"N O T A    O B C I Ą Ż E N I O W A  nr ........................."_s;
const QString InterestNoteTitle = u"N O T A    O D S E T K O W A  nr ............................."_s;

// GetReportValue answers these names with empty text when nothing else supplies a value. A new
// variable that may have no value has to be added here too, or the report is told that it is
// unknown.
const QStringList RozrachVariables = {
    u"V_RachBankowy"_s, u"L_Own_Name"_s,   u"L_Own_NIP"_s,     u"V_NIP"_s,        u"L_Own_Telefon"_s,
    u"L_Own_AddrInfo"_s, u"V_NrDok"_s,      u"V_Konto"_s,       u"V_KontoNazwa"_s, u"V_DataNaDzien"_s,
    u"L_Own_City"_s,    u"V_Tytul"_s,      u"V_MiejsceData"_s, u"V_RodzajWez"_s,  u"V_WN_MA"_s,
    u"V_Lang"_s,        u"SlownieKPKW"_s,  u"V_KasaWN"_s,      u"V_KontoMA"_s,    u"V_Oryginal"_s,
    u"V_Wystawiono"_s,  u"V_Kontrahent"_s, u"V_KontrahentAdres"_s, u"V_NrWewn"_s, u"V_Osoba"_s,
    u"V_Kwota"_s,       u"V_KwotaSlownie"_s, u"V_DataWydruku"_s, u"V_SaldoNaDzien"_s, u"V_Odbiorca"_s,
    u"V_Title"_s,       u"V_Potwierdzamy"_s, u"V_Waluta"_s, u"V_NumerKPKW"_s, u"V_TytulKPKW"_s,
    u"V_WystawcaKPKW"_s, u"V_NIPKPKW"_s, u"V_Rozliczane"_s, u"V_OpisExtra"_s, u"V_OpisExtra2"_s};

// With a city the result reads "<city>, dnia <long date> r."; without one it starts at "dnia", so
// no stray comma is printed. The date is the day of printing, not a date of the document.
QString rozrachCityAndToday(const QString &city)
{
    const QString today = u"dnia %1 r."_s.arg(LongDateText(false, false, QDateToDateTime(QDate::currentDate())));
    return city.isEmpty() ? today : city + u", "_s + today;
}

}   // namespace

// This list decides what counts as a call to pay: currentCall walks it, and both ActivateData and
// RepGetValue branch on the result. A scenario added here also reaches the server, because its key
// is sent as an argument of the procedure.
const QStringList &RozrachScenario::CallsToPay()
{
    static const QStringList keys = {Wezwanie, WezwanieOstateczne, WezwanieSadowe, WezwanieWlasne,
                                     WezwanieNieprzeterminowane, WezwaniePrzedsadowe, SkierowaniePozwu};
    return keys;
}

// currentNote recognises a note by this list, and activateNote maps the keys to procedure actions.
// A fifth key would fall into that mapping's last branch, so both places have to change together.
const QStringList &RozrachScenario::NotesFromList()
{
    static const QStringList keys = {NotaOdsetkowa, NotaOdsetkowaGrp, NotaObciazeniowa, NotaObciazeniowaGrp};
    return keys;
}

// Returned by reference so that the program can install its own source of numbers. Until one is
// installed the function is empty, and notes print without a number.
std::function<QString()> &TRRozrachPresentRep::NextNoteNumber()
{
    static std::function<QString()> next;
    return next;
}

// Empty text means that the scenario is no call to pay; callers test for that instead of using a
// separate flag.
QString TRRozrachPresentRep::currentCall() const
{
    for (const QString &key : RozrachScenario::CallsToPay())
        if (IsCurrentScenario(key))
            return key;
    return QString();
}

QString TRRozrachPresentRep::currentNote() const
{
    for (const QString &key : RozrachScenario::NotesFromList())
        if (IsCurrentScenario(key))
            return key;
    return QString();
}

// False means that no activation matched the scenario or that the chosen one refused, in most
// cases after telling the user why. The data is opened by the chosen activation, so at most one of
// them runs per request.
bool TRRozrachPresentRep::ActivateData()
{
    // Every request starts from its own texts: nothing an earlier
    // request of this presenter set is printed again.
    m_noteNumber.clear();
    // m_chosenBank is not cleared with these, because activateConfirmation reuses it for the later
    // confirmations of one run.
    m_counterpartyAccount.clear();
    if (!currentCall().isEmpty())
        return activateCallToPay();
    if (!currentNote().isEmpty())
        return activateNote();
    if (IsCurrentScenario(RozrachScenario::KPKW))
        return activateCashVoucher();
    if (IsCurrentScenario(RozrachScenario::Kompensata) || IsCurrentScenario(RozrachScenario::Kompensata2))
        return activateCompensation();
    if (isConfirmation())
        return activateConfirmation();
    if (IsCurrentScenario(RozrachScenario::RaportKasowy) || IsCurrentScenario(RozrachScenario::RaportKasowyWal))
        return activateCashReport();
    if (IsCurrentScenario(RozrachScenario::Zaleglosci))
        return activateOverdueList();
    return false;
}

bool TRRozrachPresentRep::activateOverdueList()
{
    // The list's rows as the user filtered them go to the server as keys;
    // whether the settling documents show is the routine's flag.
    TDataSet *rows = BrowseShell ? BrowseShell->GetDataSet() : nullptr;
    IConnectSupport *work = ConnectSupport();
    // The walk below needs an open, non-empty dataset, and the keys need a connection for their
    // table. If either is missing, the user gets the same message and nothing is changed on the
    // server.
    if (!rows || !rows->Active() || rows->IsEmpty() || !work) {
        ScreenMessage(u"Lista rozrachunków jest pusta: nie ma czego drukować."_s);
        return false;
    }
    const bool settling = ScreenQuestion(u"Czy pokazywać dokumenty rozliczające ?"_s, true);
    // The temporary table lives as long as its database session, so one left by an earlier
    // printout would make the CREATE fail or mix its keys with the new ones.
    work->ExecuteWithParams(u"DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"_s, nullptr, nullptr);
    work->ExecuteWithParams(
        u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"_s, nullptr,
        nullptr);
    // The walk moves the cursor of the dataset the user is looking at, so its position is
    // remembered and the controls are detached from it first.
    const TBookmark mark = rows->GetBookmark();
    rows->DisableControls();
    QStringList keys;
    for (rows->First(); !rows->Eof(); rows->Next())
        keys << rows->FieldByName(u"GUID"_s)->AsString();
    // The position is restored before the controls are attached again, so the list on screen stays
    // on the row where the user left it.
    rows->GotoBookmark(mark);
    rows->EnableControls();
    // Keys are inserted in batches of 500 to limit the size of one statement: 1200 keys make
    // batches of 500, 500 and 200. The dataset was checked for rows, so there is at least one key.
    for (qsizetype from = 0; from < keys.size(); from += 500) {
        const QStringList part = keys.mid(from, 500);
        TParams p;
        QStringList marks;
        for (qsizetype i = 0; i < part.size(); ++i) {
            // Each batch has its own TParams, so the names start again from k0. One "(?)" is added
            // per parameter, in the same order, which keeps marks and values in step.
            p.CreateParam(ftString, u"k%1"_s.arg(i)).SetValue(part[i]);
            marks << u"(?)"_s;
        }
        work->ExecuteWithParams(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES "_s + marks.join(u", "_s), &p, nullptr);
    }
    // The call carries no keys, only the flag and the sort order, so the temporary table has to be
    // filled before it runs.
    OpenBoundCall(u"CALL fr_zelto_zaleglosci('LISTA', ?, ?, '')"_s,
                  {settling ? u"1"_s : u"0"_s,
                   rozrachText(u"Zalegajacy_sortowanie"_s, u"PlatnikSymbol;dataplatnosci"_s, u"Wydruki"_s)},
                  {u"frxDBZalegajacych"_s, u"frxDBUniversalOne"_s});
    OpenCallStatements();
    return true;
}

// Installed by the program in the same way as NextNoteNumber. While it is empty, confirmationBank
// returns empty text instead of asking.
std::function<QString()> &TRRozrachPresentRep::ChooseBankAccount()
{
    static std::function<QString()> choose;
    return choose;
}

bool TRRozrachPresentRep::isConfirmation() const
{
    return IsCurrentScenario(RozrachScenario::PotwSald) || IsCurrentScenario(RozrachScenario::PotwSaldWal);
}

// Three outcomes: BankChoiceOffText when the setting is off or there are no settings, the user's
// choice when a chooser is installed, and empty text when the setting is on without a chooser.
QString TRRozrachPresentRep::confirmationBank() const
{
    IRegKelt *reg = RegKelt();
    if (!(reg && reg->ReadBool(u"Wybor_rachunku_na_wydruku_potw_sald"_s, false, u"FK"_s)))
        return BankChoiceOffText;
    return ChooseBankAccount() ? ChooseBankAccount()() : QString();
}

bool TRRozrachPresentRep::activateConfirmation()
{
    // A missing or impossible date, such as "2024-02-30", is replaced by today, so the procedure
    // receives a real day in yyyy-MM-dd form.
    QString date = Param(u"data"_s);
    if (!QDate::fromString(date, u"yyyy-MM-dd"_s).isValid())
        date = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString column = rozrachText(u"Rozrach_na_dzien_wg_daty"_s, u"datadekretacji"_s, u"FK"_s);
    // Text that is no number reads as 0 and a negative one is raised to 0: "3" stays "3", while
    // "-3" and "abc" both become "0".
    const QString currency = QString::number(std::max(0, Param(u"Waluta"_s).toInt()));
    // Header and positions are read with the same arguments, so both describe the same payer, day,
    // date column, currency and account.
    const QStringList args = {GetObjectGUID(), date, column, currency, Param(u"kontofk"_s)};
    OpenBoundCall(u"CALL zelto_pr_potwsald2('PotwSald_Naglowek', ?, ?, ?, ?, ?, '', '')"_s, args,
                  {u"frxDBUniversalOne"_s, u"frxDBUniversalOneRozrach"_s, u"frxDBUniversalOnePotwSald"_s});
    OpenBoundCall(u"CALL zelto_pr_potwsald2('PotwSald_Pozycje', ?, ?, ?, ?, ?, '', '')"_s, args,
                  {u"frxDBUniversalTwo"_s, u"frxDBUniversalTwoRozrach"_s});
    TMemoryReportData *head = ReportData(u"frxDBUniversalOne"_s);
    if (!head || head->RowCount() == 0) {
        ScreenInfo(u"Nie odnaleziono płatnika do potwierdzenia salda."_s);
        return false;
    }
    // A run's later confirmations show the account chosen for its first.
    const bool later = OptionB.IsText() && VarToStr(OptionB) == u"NoDialog";
    // OptionB equal to "NoDialog" marks a later document of a run. An empty m_chosenBank makes the
    // choice run again even then, so a run whose first choice was cancelled asks once more.
    if (!later || m_chosenBank.isEmpty())
        m_chosenBank = confirmationBank();
    OpenCallStatements();
    return true;
}

bool TRRozrachPresentRep::activateCompensation()
{
    // Cleared before the first possible return, so a refused request cannot leave the previous
    // compensation's texts for RepGetValue.
    m_compensation = {};
    // A key given in OptionB takes precedence over the object's GUID; the request is refused only
    // when both are empty.
    const QString key = !VarToStr(OptionB).isEmpty() ? VarToStr(OptionB) : GetObjectGUID();
    if (key.isEmpty()) {
        ScreenError(u"Brak parametru do wykonania wydruku"_s);
        return false;
    }
    // This header is read by the presenter itself, for the checks and the texts below; the printed
    // rows come from the second call under frxDBKompensata.
    OpenBoundCall(u"CALL fr_zelto_kompensaty('NAGLOWEK', ?, '', '')"_s, {key}, {u"#kompensata"_s});
    TMemoryReportData *head = ReportData(u"#kompensata"_s);
    if (!head || head->RowCount() == 0)
        return false;
    head->First();
    // This only informs the user. The printout goes on unless the settlement check that follows
    // refuses it.
    if (head->Value(u"Znaleziony"_s).ToInt() == 0)
        ScreenInfo(u"Brak zapisów dla tego dokumentu."_s);
    // The checked form prints only a compensation settled to the grosz.
    if (!IsCurrentScenario(RozrachScenario::Kompensata2) && head->Value(u"Rozliczona"_s).ToInt() == 0) {
        ScreenError(u"Nie można wykonać wydruku kompensaty dla nierozliczonych zapisów"_s);
        return false;
    }
    const QString city = rozrachText(u"O_Miasto"_s, QString(), u"Owner"_s);
    // A header without an issue date takes today. For 5 March 2024 the text becomes "<city>, dnia
    // 05-03-2024", or starts at "dnia" when no city is set.
    const Variant issuedValue = head->Value(u"datawystaw"_s);
    const QDate issued = issuedValue.HasValue() ? DateTimeToQDate(issuedValue.ToDateTime()) : QDate::currentDate();
    m_compensation.Issued = (city.isEmpty() ? QString() : city + u", "_s) + u"dnia "_s +
                            issued.toString(u"dd-MM-yyyy"_s);
    m_compensation.Counterparty = VarToStr(head->Value(u"kontrnazwa"_s));
    m_compensation.Address = VarToStr(head->Value(u"kontradres"_s));
    m_compensation.InternalNo = VarToStr(head->Value(u"nrwewn"_s));
    // The rows are read only after the checks have passed, so a refused compensation costs one
    // procedure call.
    OpenBoundCall(u"CALL fr_zelto_kompensaty('0', ?, '', '')"_s, {key}, {u"frxDBKompensata"_s});
    OpenCallStatements();
    return true;
}

bool TRRozrachPresentRep::activateCashVoucher()
{
    m_voucher = {};
    OpenBoundCall(u"CALL fr_zelto_kpkw('NAGLOWEK', ?)"_s, {GetObjectGUID()},
                  {u"frxDBUniversalOne"_s, u"frxDBUniversalOneRozrach"_s, u"frDBNg"_s});
    OpenBoundCall(u"CALL fr_zelto_kpkw('ROZLICZENIA', ?)"_s, {GetObjectGUID()},
                  {u"frxDBUniversalTwo"_s, u"frxDBUniversalTwoRozrach"_s});
    TMemoryReportData *voucher = ReportData(u"frxDBUniversalOne"_s);
    // The message names the user's groups because an empty header is the one sign this code gets,
    // whether the voucher is absent or not visible to the user.
    if (!voucher || voucher->RowCount() == 0) {
        ScreenInfo(u"Nie odnaleziono dowodu kasowego KP/KW wśród dokumentów grup użytkownika. Wydruk anulowany."_s);
        return false;
    }
    voucher->First();
    // The settled documents' list: 0 off, 2 asked, anything else on.
    const int list = rozrachInt(u"KP/KW drukowanie listy rozliczanych dokumentow"_s, 0, u"Wydruki"_s);
    const bool withList = list == 2 ? ScreenQuestion(u"Czy drukować listę rozliczanych dokumentów ?"_s, true) : list != 0;
    const bool reportNumber = rozrachInt(u"KP/KW drukowanie numeru raportu"_s, 0, u"Wydruki\\KPKW"_s) != 0;
    const bool copy = rozrachInt(u"KPKW_Oryginal_Widoczne"_s, 1, u"Wydruk"_s) != 0;
    m_voucher.DefaultPrinter = rozrachInt(u"Wydruk KP/KW na drukarce domyślnej"_s, 1, u"Wydruki"_s) != 0;
    // The setting switches only this number between the report's and the voucher's own. The title
    // below uses nrdokkas in both cases.
    m_voucher.Number = VarToStr(voucher->Value(reportNumber ? u"nrraportu"_s : u"nrdokkas"_s));
    // The three values are filled in by one arg call, so a "%1" inside a symbol or description is
    // not taken for a place marker.
    m_voucher.Title = u"Dok. %1 (%2) - Nr: %3"_s.arg(VarToStr(voucher->Value(u"RodzajSymbol"_s)),
                                                     VarToStr(voucher->Value(u"RodzajOpis"_s)),
                                                     VarToStr(voucher->Value(u"nrdokkas"_s)));
    const QString nip = VarToStr(voucher->Value(u"kontrnip"_s));
    // Only the digits decide the form: "PL 1234567890" leaves ten digits and prints as
    // 123-45-67-890. With any other count, as in many foreign numbers, the text is printed just as
    // it was stored.
    const QString digits = QString(nip).remove(QRegularExpression(u"[^0-9]"_s));
    m_voucher.Nip = digits.size() == 10 ? u"%1-%2-%3-%4"_s.arg(digits.left(3), digits.mid(3, 2), digits.mid(5, 2),
                                                                digits.mid(7))
                                        : nip;
    // The voucher once per copy ("ORYGINAŁ", "KOPIA"; one unmarked without
    // the copy), each with the settled documents, or one empty row.
    auto copies = std::make_unique<TMemoryReportData>(
        QStringList{u"Egzemplarz"_s, u"Kopia"_s, u"Pozycja"_s, u"Dok"_s, u"nr"_s, u"datawystaw"_s, u"kwota"_s});
    // When the list is switched off this stays null, so Settled is false and each copy gets its
    // single empty row, just as for a voucher that settles nothing.
    TMemoryReportData *settled = withList ? ReportData(u"frxDBUniversalTwo"_s) : nullptr;
    m_voucher.Settled = settled && settled->RowCount() > 0;
    const QStringList marks = copy ? QStringList{u"ORYGINAŁ"_s, u"KOPIA"_s} : QStringList{QString()};
    // Three settled documents printed with the copy give six rows, Kopia 1 three times and then 2
    // three times. With nothing settled there are two rows, one per copy.
    for (qsizetype c = 0; c < marks.size(); ++c) {
        if (!m_voucher.Settled) {
            // The values follow the column order given when the dataset was created. Pozycja 0
            // marks a row that stands for the copy alone, against 1 for a row with a settled
            // document.
            copies->AddRow({Variant(marks[c]), Variant(int(c + 1)), Variant(0), Variant(QString()), Variant(QString()),
                            Variant(), Variant()});
            continue;
        }
        // First rewinds the dataset for each copy; without it the second copy would start at the
        // end and print no documents.
        for (settled->First(); !settled->Eof(); settled->Next())
            copies->AddRow({Variant(marks[c]), Variant(int(c + 1)), Variant(1), Variant(u"Dok."_s),
                            settled->Value(u"nr"_s), settled->Value(u"datawystaw"_s), settled->Value(u"kwota"_s)});
    }
    // Ownership of the rows passes on here, so copies must not be used after this line.
    SetReportData({u"frxDBKPKW"_s}, std::move(copies));
    OpenCallStatements();
    return true;
}

void TRRozrachPresentRep::BeforePrepareSection(TFRCollectorItem &Item)
{
    // The inherited step runs first, so that the voucher's setting below has the last word on the
    // dialog.
    TRAreaPresentRep::BeforePrepareSection(Item);
    // The voucher goes to the default printer unless the firm wants the dialog.
    if (IsCurrentScenario(RozrachScenario::KPKW) && m_voucher.DefaultPrinter)
        Item.ShowDialogBeforePrint = false;
}

bool TRRozrachPresentRep::activateCashReport()
{
    // Anything but "1" in bank means the cash report, and a nrkasy that is no number is sent as 0.
    // The report number and date go to the server as the request gave them.
    const QStringList args = {Param(u"bank"_s) == u"1" ? u"1"_s : u"0"_s, QString::number(Param(u"nrkasy"_s).toInt()),
                              Param(u"nrraportu"_s), Param(u"data"_s)};
    OpenBoundCall(u"CALL fr_zelto_rapkas('NAGLOWEK', ?, ?, ?, ?)"_s, args, {u"frxDBRaportKasowyNaglowek"_s});
    OpenBoundCall(u"CALL fr_zelto_rapkas('POZYCJE', ?, ?, ?, ?)"_s, args,
                  {u"frxDBRaportKasowy"_s, u"frxDBUniversalOne"_s});
    TMemoryReportData *rows = ReportData(u"frxDBRaportKasowy"_s);
    // Only the positions decide whether there is something to print; the header's rows are not
    // checked.
    if (!rows || rows->RowCount() == 0) {
        ScreenInfo(u"Brak zapisów w rejestrze kasowym"_s);
        return false;
    }
    OpenCallStatements();
    return true;
}

bool TRRozrachPresentRep::activateCallToPay()
{
    const QString call = currentCall();
    const QString keyed = Param(u"Zaznaczone"_s) == u"1" ? u"1"_s : QString();
    // An empty third argument means that Zaznaczone was not "1". Header and positions share the
    // arguments, so both follow the same selection.
    const QStringList args = {GetObjectGUID(), call, keyed};
    OpenBoundCall(u"CALL zelto_pr_wezwaniadozaplaty('GetWezwanieDoZaplaty_Naglowek', ?, ?, ?, '', '', '', '')"_s, args,
             {u"frxDBUniversalOne"_s, u"frxDBUniversalOneRozrach"_s, u"frDBNg"_s});
    const QString positions = call == RozrachScenario::WezwanieNieprzeterminowane
                                  ? u"GetNieprzeterminowaneWezwanieDoZaplaty_Pozycje"_s
                                  : u"GetWezwanieDoZaplaty_Pozycje"_s;
    // Only the action's name is placed into the statement, and it is one of the two fixed texts
    // above. Values of the request are bound.
    OpenBoundCall(u"CALL zelto_pr_wezwaniadozaplaty('%1', ?, ?, ?, '', '', '', '')"_s.arg(positions), args,
             {u"frxDBUniversalTwo"_s, u"frxDBUniversalTwoRozrach"_s});
    if (TMemoryReportData *header = ReportData(u"frxDBUniversalOne"_s); header && header->RowCount() > 0) {
        header->First();
        // A lone "." in the header is not taken as an account, so the member keeps the empty text
        // set by ActivateData.
        const QString bank = VarToStr(header->Value(u"DomyslnyBank"_s));
        if (bank != u".")
            m_counterpartyAccount = bank;
    }
    OpenCallStatements();
    // A payer with nothing open still gets its letter, with no positions.
    return true;
}

bool TRRozrachPresentRep::activateNote()
{
    const QString note = currentNote();
    // ActivateData comes here only when currentNote has found one of four keys, so the last branch
    // stands for NotaObciazeniowaGrp.
    const QString action = note == RozrachScenario::NotaOdsetkowa         ? u"GetNoty_Pozycje"_s
                           : note == RozrachScenario::NotaOdsetkowaGrp    ? u"GetNoty_Pozycje_grp"_s
                           : note == RozrachScenario::NotaObciazeniowa    ? u"GetNotyObc_Pozycje"_s
                                                                          : u"GetNotyObc_Pozycje_grp"_s;
    const QString keyed = Param(u"Zaznaczone"_s) == u"1" ? u"1"_s : QString();
    QString date = Param(u"data"_s);
    if (!QDate::fromString(date, u"yyyy-MM-dd"_s).isValid())
        date = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // The action and the current year are formed here and placed into the text; the request's
    // values are bound in the order of the question marks.
    OpenBoundCall(u"CALL zelto_pr_noty('%1', ?, ?, ?, %2, ?, ?, '', '', '')"_s.arg(
                 action, QString::number(QDate::currentDate().year())),
             {keyed, note, Param(u"platnik"_s), date, Param(u"czy_wystawiona"_s)},
             {u"frxDBUniversalOne"_s, u"frxDBUniversalOneRozrach"_s, u"frDBNg"_s});
    // The number is taken once per request and kept in the member, so repeated reads of V_NrDok
    // print the same number.
    if (NextNoteNumber())
        m_noteNumber = NextNoteNumber()();
    OpenCallStatements();
    // The note's data was read: the request succeeded and the settings are
    // read again for it.
    return true;
}

void TRRozrachPresentRep::Update_V_Values()
{
    TRAreaPresentRep::Update_V_Values();
    const QString option = VarToStr(OptionA);
    // OptionA "1" gives English, "2" German, and anything else, including no value, Polish. Both
    // the translation of texts and the side shown by V_WN_MA follow this.
    m_language = option == u"1" ? u"en"_s : option == u"2" ? u"de"_s : u"pl"_s;
}

QString TRRozrachPresentRep::translated(const QString &Text) const
{
    // Polish is the language the texts are written in, so it needs no lookup. Text containing
    // "ansi" or "rtf1" is treated as rich text and left whole, since translating its control words
    // could break it.
    if (m_language == u"pl" || Text.isEmpty() || Text.contains(u"ansi"_s) || Text.contains(u"rtf1"_s))
        return Text;
    return WordTranslations().Translate(Text, m_language);
}

// Values are settled in layers: the inherited answer first, then the scenario's own, then a
// section parameter of the same name, and translation last. A branch that returns early skips the
// last two layers, so its value is final.
void TRRozrachPresentRep::RepGetValue(const QString &Name, Variant &Value)
{
    TRAreaPresentRep::RepGetValue(Name, Value);
    const QString note = currentNote();
    const QString call = currentCall();
    if (Name == u"L_Own_Name")
        TRAreaPresentRep::RepGetValue(u"V_NazwaFirmy"_s, Value);
    else if (Name == u"L_Own_NIP" || Name == u"V_NIP")
        TRAreaPresentRep::RepGetValue(u"V_NIPFirmy"_s, Value);
    else if (Name == u"L_Own_Telefon")
        TRAreaPresentRep::RepGetValue(u"V_TelefonFirmy"_s, Value);
    else if (Name == u"L_Own_AddrInfo")
        TRAreaPresentRep::RepGetValue(u"V_AdresFirmy"_s, Value);
    else if (Name == u"V_RachBankowy")
        Value = m_chosenBank;
    else if (Name == u"V_Lang")
        Value = m_language;
    else if (Name == u"V_WN_MA") {
        // The side of the amount of the printed row: Db./Cr. in a foreign language.
        double amount = 0;
        // The side comes from the first row: an amount of -5 gives "MA" or "Cr.", while 0 and a
        // missing row or field give "WN" or "Db.".
        if (TMemoryReportData *one = ReportData(u"frxDBUniversalOne"_s); one && one->RowCount() > 0) {
            one->First();
            const QString field = one->HasField(u"kwotawn"_s) ? u"kwotawn"_s : u"CKwotaWn"_s;
            if (one->HasField(field))
                amount = one->Value(field).ToDouble();
        }
        const bool foreign = m_language != u"pl";
        Value = amount >= 0 ? (foreign ? u"Db."_s : u"WN"_s) : (foreign ? u"Cr."_s : u"MA"_s);
        // The side is already in the right language, so it goes out without the translation step.
        return;
    } else if ((IsCurrentScenario(RozrachScenario::RaportKasowy) ||
                IsCurrentScenario(RozrachScenario::RaportKasowyWal)) &&
               (Name == u"V_Title" || Name == u"V_OpisExtra" || Name == u"V_OpisExtra2")) {
        // For report 12 with opis "zmiana", V_Title is "Raport kasowy nr: 12", V_OpisExtra is
        // "zmiana" and V_OpisExtra2 joins them as "Raport kasowy nr: 12 - zmiana". Without opis,
        // V_OpisExtra2 is just the title.
        const QString title = (Param(u"bank"_s) == u"1" ? u"Raport wyciągów bankowych nr: %1"_s
                                                         : u"Raport kasowy nr: %1"_s)
                                  .arg(Param(u"nrraportu"_s));
        const QString opis = Param(u"opis"_s);
        Value = Name == u"V_Title"       ? title
                : Name == u"V_OpisExtra" ? opis
                                         : (opis.isEmpty() ? title : title + u" - "_s + opis);
        return;
    } else if (IsCurrentScenario(RozrachScenario::KPKW) &&
               (Name == u"V_NumerKPKW" || Name == u"V_TytulKPKW" || Name == u"V_WystawcaKPKW" ||
                Name == u"V_NIPKPKW" || Name == u"V_Rozliczane")) {
        if (Name == u"V_NumerKPKW")
            Value = m_voucher.Number;
        else if (Name == u"V_TytulKPKW")
            Value = m_voucher.Title;
        else if (Name == u"V_NIPKPKW")
            Value = m_voucher.Nip;
        else if (Name == u"V_Rozliczane")
            Value = m_voucher.Settled ? 1 : 0;
        else {
            // The firm's data is read into variants of its own, because each inherited read writes
            // its target and Value should receive only the joined text.
            Variant name, nip, address;
            TRAreaPresentRep::RepGetValue(u"V_NazwaFirmy"_s, name);
            TRAreaPresentRep::RepGetValue(u"V_NIPFirmy"_s, nip);
            TRAreaPresentRep::RepGetValue(u"V_AdresFirmy"_s, address);
            Value = u"Od: %1 (NIP:%2)\n%3"_s.arg(VarToStr(name), VarToStr(nip), VarToStr(address));
        }
        // Voucher texts hold numbers, names and addresses, and this return keeps them from being
        // translated.
        return;
    } else if (Name == u"SlownieKPKW" || Name == u"V_KasaWN" || Name == u"V_KontoMA") {
        TMemoryReportData *one = ReportData(u"frxDBUniversalOne"_s);
        // Outside a cash voucher, or without its row, the inherited value stays as it is and no
        // section parameter is applied.
        if (!IsCurrentScenario(RozrachScenario::KPKW) || !one || one->RowCount() == 0 || !one->HasField(u"rodzaj"_s))
            return;
        one->First();
        // A rodzaj of 20 gives "Kasa WN" with "Konto MA"; any other value swaps the sides. The two
        // labels have to stay opposite, as they name both sides of one entry.
        const bool kp = one->Value(u"rodzaj"_s).ToInt() == 20;
        if (Name == u"SlownieKPKW")
            Value = u"***"_s +
                    ReportAmountInWords(one->Value(u"CKwotaWal"_s).ToDouble(), VarToStr(one->Value(u"WalutaStr"_s)),
                                        u"PL"_s) +
                    u"***"_s;
        else if (Name == u"V_KasaWN")
            Value = kp ? u"Kasa WN"_s : u"Kasa MA"_s;
        else
            Value = kp ? u"Konto MA"_s : u"Konto WN"_s;
    } else if (IsCurrentScenario(RozrachScenario::Kompensata) || IsCurrentScenario(RozrachScenario::Kompensata2)) {
        // These texts were prepared by activateCompensation, except V_Osoba, which is the
        // inherited V_Wystawil under another name.
        if (Name == u"V_Oryginal")
            Value = u"ORYGINAŁ"_s;
        else if (Name == u"V_Wystawiono")
            Value = m_compensation.Issued;
        else if (Name == u"V_Kontrahent")
            Value = m_compensation.Counterparty;
        else if (Name == u"V_KontrahentAdres")
            Value = m_compensation.Address;
        else if (Name == u"V_NrWewn")
            Value = m_compensation.InternalNo;
        else if (Name == u"V_Osoba")
            TRAreaPresentRep::RepGetValue(u"V_Wystawil"_s, Value);
    } else if (isConfirmation() &&
               (Name == u"V_Kwota" || Name == u"V_KwotaSlownie" || Name == u"V_DataWydruku" ||
                Name == u"V_SaldoNaDzien" || Name == u"V_Odbiorca" || Name == u"V_Title" ||
                Name == u"V_Potwierdzamy" || Name == u"V_Waluta" || Name == u"V_MiejsceData")) {
        TMemoryReportData *one = ReportData(u"frxDBUniversalOne"_s);
        if (!one || one->RowCount() == 0)
            return;
        one->First();
        // The sign is dropped once, before both uses, so a balance of -250 prints as 250 in
        // V_Kwota and in the words of V_KwotaSlownie.
        const double amount = std::fabs(one->Value(u"kwotawn"_s).ToDouble());
        // Ten characters keep the day and cut off a time: "2024-03-31 00:00:00" becomes
        // "2024-03-31". The same text replaces "%s" in V_Potwierdzamy.
        const QString date = VarToStr(one->Value(u"DataWydruku"_s)).left(10);
        if (Name == u"V_Kwota")
            Value = amount;
        else if (Name == u"V_KwotaSlownie")
            Value = ReportAmountInWords(amount, VarToStr(one->Value(u"WalutaStr"_s)),
                                        Param(u"aLang"_s).toInt() > 0 ? u"EN"_s : u"PL"_s);
        else if (Name == u"V_DataWydruku" || Name == u"V_SaldoNaDzien")
            Value = date;
        else if (Name == u"V_Waluta")
            Value = one->Value(u"WalutaStr"_s);
        else if (Name == u"V_MiejsceData")
            Value = rozrachCityAndToday(rozrachText(u"O_Miasto"_s, QString(), u"Owner"_s));
        else if (Name == u"V_Title")
            Value = rozrachText(u"NaglowekPotwSaldSzczegulowychAC"_s,
                                u"W E Z W A N I E   D O   U Z G O D N I E N I A   S A L D"_s, u"Wydruki"_s);
        else if (Name == u"V_Potwierdzamy")
            Value = rozrachText(u"Opis PotwSaldSzczegolwe Odcinek B"_s,
                                u"Potwierdzamy zgodność niżej wymienionych sald figurujących w Waszych księgach na "
                                "dzień %s."_s,
                                u"Wydruki"_s)
                        .replace(u"%s"_s, date);
        else
            Value = QStringList{VarToStr(one->Value(u"nazwa"_s)), VarToStr(one->Value(u"ulica"_s)),
                                (VarToStr(one->Value(u"zipcode"_s)) + u' ' + VarToStr(one->Value(u"miasto"_s))).trimmed()}
                        .join(u'\r');
    } else if (!note.isEmpty() && Name == u"V_NrDok")
        Value = m_noteNumber;
    else if (!note.isEmpty() && Name == u"V_Konto")
        Value = Param(u"konto"_s);
    else if (!note.isEmpty() && Name == u"V_KontoNazwa")
        Value = Param(u"konto_nazwa"_s);
    else if (!note.isEmpty() && Name == u"V_DataNaDzien")
        Value = Param(u"data"_s);
    else if (!note.isEmpty() && Name == u"L_Own_City")
        Value = rozrachCityAndToday(rozrachText(u"O_Miasto"_s, QString(), u"Owner"_s));
    else if (!note.isEmpty() && Name == u"V_Tytul")
        Value = Param(u"czy_na_dzien"_s) == u"T" || note == RozrachScenario::NotaObciazeniowa ||
                        note == RozrachScenario::NotaObciazeniowaGrp
                    ? DebitNoteTitle
                    : InterestNoteTitle;
    else if (!call.isEmpty() && Name == u"V_MiejsceData")
        Value = rozrachCityAndToday(rozrachText(u"O_Miasto"_s, QString(), u"Owner"_s));
    else if (!call.isEmpty() && Name == u"V_RodzajWez") {
        // Cleared first, so a call without a row in rozrachCallTexts prints no title instead of an
        // inherited value.
        Value = QString();
        for (const TRozrachCallTexts &t : rozrachCallTexts())
            if (t.Scenario == call)
                Value = rozrachText(t.TitleKey, t.Title, u"Wydruki"_s);
    }
    // A parameter of the section overrides what was worked out above, which lets a scenario change
    // a single text without new code.
    Variant v;
    if (SectionParamGetValue(Name, v))
        Value = v;
    // Only text is translated; a number such as V_Kwota keeps its type, so the report can still
    // format it.
    if (Value.IsText())
        Value = translated(VarToStr(Value));
}

bool TRRozrachPresentRep::GetReportValue(const QString &Name, Variant &Value)
{
    // The inherited lookup goes first, and the list below matters only for names it did not
    // answer.
    if (TRAreaPresentRep::GetReportValue(Name, Value))
        return true;
    // The presenter's own variables answer even when empty.
    if (!RozrachVariables.contains(Name))
        return false;
    // True with empty text tells the report that the variable exists and has nothing to show in
    // this scenario.
    Value = QString();
    return true;
}
