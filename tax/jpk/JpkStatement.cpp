/*
 * Leads the user through making or checking a JPK control file. Run lists the kinds, asks for a
 * period and then repeats the action list until the user cancels or a step fails. Call fetches the
 * text from a stored procedure; an answer that does not begin with "<?xml" is a message for the
 * user. Generated text goes through FileName and WriteFile to disk, while a check calls the
 * procedure in report mode first and then opens a view from the Views table. Warehouse, bank
 * account and invoice kinds take ownRoutine, which asks for one more choice.
 */
#include "tax/jpk/JpkStatement.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/FileDialogs.h"
#include "services/screen/ValueDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
Q_LOGGING_CATEGORY(lcJpk, "tarnik.tax.jpk")

const QString ViewCaption = QStringLiteral("Dane za okres od %1 do %2");

// The one form for dates in both SQL and captions, such as 2024-03-05.
QString dateText(TDateTime d) { return DateTimeToQDate(d).toString(QStringLiteral("yyyy-MM-dd")); }

TSQLConnection *connection()
{
    IConnectSupport *support = ConnectSupport();
    return support ? support->GetConnection() : nullptr;
}

// Without a connection the result is an empty SQL literal, so the statement built around it stays
// well formed.
QString quoted(const QString &text)
{
    TSQLConnection *c = connection();
    return c ? c->QuotedString(text) : QStringLiteral("''");
}

// A client dataset of the statement, owned by the caller; nullptr without a connection.
std::unique_ptr<TClientDataSet> open(const QString &sql)
{
    IConnectSupport *support = ConnectSupport();
    if (!support)
        return nullptr;
    return std::unique_ptr<TClientDataSet>(support->OpenQuery(sql));
}

// One row of the table below, found by Mode and Position together. The three VAT kinds share the
// rows marked "VAT".
struct TViewDef {
    const char *Mode;
    // The action's index in the list of Actions(). Index 0 is the generation, which has no view,
    // so positions start at 1.
    int Position;
    const char *Sql;
    // Becomes the view's WindowKey.
    int Key;
    const char *Sums;   // the amount columns summed in the footer, by ","
};

// The views of each kind by the action's position.
const TViewDef Views[] = {
    {"JPK_FA", 1,
     "SELECT  n.*, p.P_7, p.P_8A, p.P_8B, p.P_9A, p.P_9B, p.P_10, p.P_11, p.P_11A, p.P_12 FROM t_faktura n LEFT JOIN "
     "t_faktura_poz p ON p.guid=n.guid ORDER BY n.P_1, n.P_2A, p.P_2B",
     44008, "P_11,P_11A,P_13_1,P_13_2,P_14_1,P_14_2,P_15"},
    {"JPK_MAG", 1,
     "SELECT  n.*, p.KodTowaru, p.NazwaTowaru, p.IloscPrzyjeta, p.JednostkaMiary, p.CenaJedn, p.WartoscPozycji FROM "
     "t_dok n LEFT JOIN t_dok_poz p ON p.guid=n.guid ORDER BY n.magazyn, n.rodzajdok, n.numerdok, p.KodTowaru;",
     44009, "Wartosc,IloscPrzyjeta,WartoscPozycji"},
    {"JPK_WB", 1, "SELECT  n.* FROM t_dok n ORDER BY n.NumerWiersza ; ", 44010, "KwotaOperacji"},
    {"VAT", 1,
     "select t.*, (K_16+K_18+K_20+K_24+K_26+K_28+K_30+K_33+K_35+K_36+K_37 - K_38 - K_39) AS podatek_s from t_vat_s t",
     44018, "K_10,K_11,K_12,K_13,K_14,K_15,K_16,K_17,K_18,K_19,K_20,K_21,K_22,K_23,K_24,K_25,K_26,K_27,K_28,K_29,K_30,"
            "K_31,K_32,K_33,K_34,K_35,K_36,K_37,K_38,K_39,podatek_s"},
    {"VAT", 2, "select t.*, K_44 + K_46 + K_47 + K_48 + K_49 + K_50 AS podatek_z from t_vat_z t", 44017,
     "K_43,K_44,K_45,K_46,K_47,K_48,K_49,K_50,podatek_z"},
    {"JPK_KR", 1, "select * from t_zois ", 43091,
     "BilansOtwarciaWinien,BilansOtwarciaMa,ObrotyWinien,ObrotyMa,ObrotyWinienNarast,ObrotyMaNarast,SaldoWinien,SaldoMa"},
    {"JPK_KR", 2, "select * from t_dziennik ", 43092, "DziennikKwotaOperacji"},
    {"JPK_KR", 3, "select * from t_kontozapis ", 43093, "KwotaWinien,KwotaMa,KwotaWinienWaluta,KwotaMaWaluta"},
};

// These kinds share the sales and purchases actions and views, and are the ones asked for a
// purpose number when a file is generated.
bool isVat(const QString &mode)
{
    return mode == u"JPK_VAT3" || mode == u"JPKV7K" || mode == u"JPKV7M";
}
// The kinds that need a warehouse, bank account or currency before the procedure can be called;
// Run sends them to ownRoutine.
bool ownRoad(const QString &mode) { return mode == u"JPK_MAG" || mode == u"JPK_WB" || mode == u"JPK_FA"; }

// A column's label: its name's words apart ("KwotaOperacji" "Kwota
// operacji"), with the Polish letters the names leave out.
QString columnLabel(const QString &name)
{
    // Looked up by the lower-case word, so the keys must be lower case. Joined keys such as
    // "numerdok" match names written without inner capitals, which are not split.
    static const QMap<QString, QString> words = {
        {u"ilosc"_qs, u"ilość"_qs},       {u"wartosc"_qs, u"wartość"_qs},     {u"przyjeta"_qs, u"przyjęta"_qs},
        {u"skad"_qs, u"skąd"_qs},         {u"dokad"_qs, u"dokąd"_qs},         {u"zespolu"_qs, u"zespołu"_qs},
        {u"ksiegowania"_qs, u"księgowania"_qs}, {u"ksiegowego"_qs, u"księgowego"_qs}, {u"winien"_qs, u"Wn"_qs},
        {u"sprzedazy"_qs, u"sprzedaży"_qs}, {u"wplywu"_qs, u"wpływu"_qs},     {u"platnosci"_qs, u"płatności"_qs},
        {u"zaplaty"_qs, u"zapłaty"_qs},   {u"jedn"_qs, u"jedn."_qs},          {u"narast"_qs, u"narast."_qs},
        {u"nrraportu"_qs, u"nr wyciągu"_qs}, {u"pozycjawyciagu"_qs, u"poz. wyciągu"_qs},
        {u"rodzajdok"_qs, u"rodzaj dok."_qs}, {u"numerdok"_qs, u"numer dok."_qs}, {u"datadok"_qs, u"data dok."_qs},
        {u"idnoperfin"_qs, u"dok. fin."_qs}};
    // Numbered columns such as "K_10" keep their names.
    if (name.startsWith(u"P_") || name.startsWith(u"K_"))
        return name;
    QStringList parts;
    QString word;
    for (const QChar c : name) {
        // A capital starts a new word only after a character that is not one. "WartoscPozycji"
        // splits in two and becomes "Wartość pozycji", while "IDN" stays one word and becomes
        // "Idn".
        if (c.isUpper() && !word.isEmpty() && !word.back().isUpper()) {
            parts << word;
            word.clear();
        }
        word += c;
    }
    parts << word;
    for (QString &p : parts)
        p = words.value(p.toLower(), p.toLower());
    QString label = parts.join(u' ');
    // Needs a first character, so the name must not be empty.
    label[0] = label[0].toUpper();
    return label;
}

// The view over the statement with its footer sums.
std::unique_ptr<TJpkView> viewOf(const QString &sql, int key, const QStringList &sums, const QString &caption)
{
    // Opens the statement, adds up the footer columns over all rows and then sets up the fields
    // for display. The result is nullptr when no dataset could be opened, and callers must test
    // for it.
    auto view = std::make_unique<TJpkView>();
    view->Caption = caption;
    view->WindowKey = key;
    view->Data = open(sql);
    if (!view->Data)
        return nullptr;
    // Names the statement does not return are left out here, which is why the summing loop can use
    // FindField without testing its result.
    for (const QString &name : sums)
        if (view->Data->FindField(name))
            view->SumFields << name;
    // One pass over the whole dataset. With no rows the loop does not run and no sum is written.
    for (view->Data->First(); !view->Data->Eof(); view->Data->Next())
        for (const QString &name : view->SumFields)
            view->Sums[name] += view->Data->FindField(name)->AsCurrency();
    // The summing left the cursor at the end; the view starts on the first row.
    view->Data->First();
    for (int i = 0; i < view->Data->FieldCount(); ++i)
        if (auto *f = dynamic_cast<TNumericField *>(view->Data->Fields()[i]);
            f && (view->SumFields.contains(f->FieldName()) ||
                  f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd || f->DataType() == ftCurrency))
            f->SetDisplayFormat(QStringLiteral("###,##0.00"));
    for (int i = 0; i < view->Data->FieldCount(); ++i) {
        TField *f = view->Data->Fields()[i];
        const QString name = f->FieldName();
        // Key columns stay in the dataset but are hidden. "guid" matches in any case of letters,
        // "idn" and the prefix "guid_" only in lower case.
        if (name.compare(QStringLiteral("guid"), Qt::CaseInsensitive) == 0 || name == u"idn" ||
            name.startsWith(u"guid_"))
            f->SetVisible(false);
        f->SetDisplayLabel(columnLabel(name));
        // Caps long text columns at 30; narrower ones keep their width.
        if (f->DisplayWidth() > 30)
            f->SetDisplayWidth(30);
    }
    // These fixed labels must come after the loop, which gives every field a label made from its
    // name and would overwrite them.
    if (TField *f = view->Data->FindField(QStringLiteral("rv_id")))
        f->SetDisplayLabel(QStringLiteral("Rej. VAT JPK"));
    if (TField *f = view->Data->FindField(QStringLiteral("rv_id_oper")))
        f->SetDisplayLabel(QStringLiteral("Rej. VAT dok."));
    if (TField *f = view->Data->FindField(QStringLiteral("podatek_s")))
        f->SetDisplayLabel(QStringLiteral("Podatek należny"));
    if (TField *f = view->Data->FindField(QStringLiteral("podatek_z")))
        f->SetDisplayLabel(QStringLiteral("Podatek nalicz."));
    return view;
}
}   // namespace

const QString TJpkStatement::ChoiceCaption = QStringLiteral("Wybór zestawienia:");
const QString TJpkStatement::MonthLine = QStringLiteral("za wskazany miesiąc");
const QString TJpkStatement::PeriodLine = QStringLiteral("za wskazany okres");
const QString TJpkStatement::GenerateLine = QStringLiteral("Wygenerowanie pliku XML");
const QString TJpkStatement::SalesLine = QStringLiteral("Weryfikacja danych sprzedażowych");
const QString TJpkStatement::PurchasesLine = QStringLiteral("Weryfikacja danych zakupowych");
const QString TJpkStatement::DataLine = QStringLiteral("Weryfikacja danych ");
const QString TJpkStatement::TurnoversLine = QStringLiteral("Weryfikacja zestawienia obrotów i sald");
const QString TJpkStatement::JournalLine = QStringLiteral("Weryfikacja dziennika ");
const QString TJpkStatement::EntriesLine =
    QStringLiteral("Weryfikacja zapisów na kontach księgi głównej i kont pomocniczych  ");
const QString TJpkStatement::ProgressTitle = QStringLiteral("Pobieranie danych");
const QString TJpkStatement::SavedPrefix = QStringLiteral("Zapisano plik: ");

// Holds the function that shows a view. It is empty until someone assigns to the returned
// reference, so callers test it before the call.
std::function<void(TJpkView &)> &TJpkStatement::JpkViewWindow()
{
    static std::function<void(TJpkView &)> window;
    return window;
}

// The order is part of the contract: Run takes index 0 as the generation and passes any other
// index on as the Position in Views. For JPK_KR the journal has index 2 and so finds the row with
// position 2. An unknown kind gets the generation alone.
QStringList TJpkStatement::Actions(const QString &Mode)
{
    QStringList actions{GenerateLine};
    if (isVat(Mode))
        actions << SalesLine << PurchasesLine;
    else if (ownRoad(Mode))
        actions << DataLine;
    else if (Mode == u"JPK_KR")
        actions << TurnoversLine << JournalLine << EntriesLine;
    return actions;
}

// Only the year and month of From enter the name. "JPK", "firma", a date in March 2024 and the
// suffix "EUR" give "JPK_firma_2024_03_EUR.xml"; an empty suffix leaves out its underscore too.
QString TJpkStatement::FileName(const QString &First, const QString &Database, TDateTime From, const QString &Suffix)
{
    const QDate d = DateTimeToQDate(From);
    QString name = QStringLiteral("%1_%2_%3_%4").arg(First, Database).arg(d.year()).arg(d.month(), 2, 10, QChar(u'0'));
    if (!Suffix.isEmpty())
        name += u'_' + Suffix;
    // A name made of a database's, an account's or a currency's name keeps
    // no character a file name cannot hold.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Applied to the whole name at once, before the extension is added: a suffix "A/B" becomes
    // "A_B".
    return name.replace(unsafe, QStringLiteral("_")) + QStringLiteral(".xml");
}

// Writes the text as UTF-8 with CR LF line ends. True means that the whole file is in place.
bool TJpkStatement::WriteFile(const QString &Path, const QString &Text)
{
    QString body = Text;
    // All line ends become a bare LF first. Replacing LF directly would turn an existing CR LF
    // into CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // One final line end is removed because one is added below: "a" and "a\n" both end up as
    // "a\r\n". An empty text gives a file with a single line end.
    if (body.endsWith(u'\n'))
        body.chop(1);
    body.replace(u'\n', QStringLiteral("\r\n"));
    body += QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and puts it in place in commit(), so a failure leaves
    // an earlier file of that name as it was. commit() also reports a failed write, so write()
    // needs no test of its own.
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(body.toUtf8());
    return file.commit();
}

// The highest stored document number for the month of From and this kind: 0 when none is stored,
// -1 when it could not be read. Run asks for the purpose only when the answer is 0 or more.
int TJpkStatement::StoredPurpose(const QString &Mode, TDateTime From)
{
    const QDate d = DateTimeToQDate(From);
    IConnectSupport *support = ConnectSupport();
    if (!support)
        return -1;
    try {
        int value = 0;
        // Year and month are compared as one number: March 2024 is 2024 * 12 + 3 = 24291.
        if (!support->GetInteger(QStringLiteral("SELECT IFNULL(MAX(NrDok), 0) AS NrDok FROM zelto_dekl_jpk WHERE "
                                                "Rok*12+Miesiac = %1 AND deleted = 0 AND KodFormularza = %2")
                                     .arg(d.year() * 12 + d.month())
                                     .arg(quoted(Mode)),
                                 QStringLiteral("NrDok"), value))
            return -1;   // the statement always has its row: not read
        return value;
    } catch (const Exception &e) {
        qCInfo(lcJpk) << "the stored purpose was not read:" << e.Message();
        return -1;
    }
}

// Asks the procedure for the control file, or for its report run when Report is set. Detail is the
// purpose number for VAT kinds, and the warehouses, account name or currency idn for the kinds of
// ownRoutine. An empty result means no support object, a failed read or an empty answer; callers
// see the difference from a real file by its "<?xml" start.
QString TJpkStatement::Call(const TJpkKind &Kind, TDateTime From, TDateTime To, bool Report, const QString &Detail)
{
    IConnectSupport *support = ConnectSupport();
    if (!support)
        return QString();
    // The five texts are put in by a single arg call, so a "%2" inside one of them is not taken
    // for a placeholder.
    const QString sql = QStringLiteral("CALL fr_zelto_zest_jpk(%1, '', '', '', '', %2,%3, '', %4, %5, '','')")
                            .arg(quoted(Kind.Mode), quoted(dateText(From)), quoted(dateText(To)),
                                 quoted(Report ? QStringLiteral("RAPORT") : QString()), quoted(Detail));
    try {
        QString text;
        // Kind.ZmiennaKoncowa names the result column that holds the text.
        support->GetString(sql, Kind.ZmiennaKoncowa, text);
        return text;
    } catch (const Exception &e) {
        // A failed read counts as an empty answer, which the dialogue shows.
        qCWarning(lcJpk) << "the control file was not made:" << e.Message();
        return QString();
    }
}

// Looks up the kind and position in Views. The result is nullptr when no row matches, as for
// position 0, or when the dataset could not be opened.
std::unique_ptr<TJpkView> TJpkStatement::MakeView(const QString &Mode, int Position, const QString &Caption)
{
    const QString mode = isVat(Mode) ? QStringLiteral("VAT") : Mode;
    for (const TViewDef &v : Views)
        if (mode == QLatin1String(v.Mode) && Position == v.Position)
            return viewOf(QString::fromLatin1(v.Sql), v.Key, QString::fromLatin1(v.Sums).split(u','), Caption);
    return nullptr;
}

// Part 1 gives the sales, any other value the purchases. The sales sum K_10 to K_36 and the margin
// column, 28 names in all; the purchases sum K_40 to K_47 and theirs, 9 names. Those missing from
// the table are dropped by viewOf. The window keys differ from those of the VAT rows in Views.
std::unique_ptr<TJpkView> TJpkStatement::MakeV7View(const QString &Caption, int Part)
{
    QStringList sums;
    if (Part == 1) {
        for (int i = 10; i <= 36; ++i)
            sums << QStringLiteral("K_%1").arg(i);
        sums << QStringLiteral("SprzedazVAT_Marza");
    } else {
        for (int i = 40; i <= 47; ++i)
            sums << QStringLiteral("K_%1").arg(i);
        sums << QStringLiteral("ZakupVAT_Marza");
    }
    return viewOf(Part == 1 ? QStringLiteral("select t.* from t_vat_s t") : QStringLiteral("select t.* from t_vat_z t"),
                  Part == 1 ? 440018 : 440017, sums, Caption);
}

// Used in file names; stays empty without a support object.
QString TJpkStatement::databaseName() const
{
    QString name;
    if (IConnectSupport *support = ConnectSupport())
        support->GetString(QStringLiteral("SELECT DATABASE() AS db"), QStringLiteral("db"), name);
    return name;
}

// Fills From and To, both days included. False means a cancel or a kind that takes no free period,
// and Run then ends.
bool TJpkStatement::choosePeriod()
{
    int index = 0;
    if (Screen().ValueDialogs().ExecuteRadioChoiceList(QStringLiteral("Zestawienie %1 ").arg(Kind.Mode),
                                                       {MonthLine, PeriodLine}, index) < 0)
        return false;
    const QDate today = DateTimeToQDate(Date());
    if (index == 0) {
        TDateTime month = QDateToDateTime(today.addDays(-today.daysInMonth()));
        if (!Screen().ValueDialogs().ChooseMonthYear(month, QString(), month))
            return false;
        const QDate m = DateTimeToQDate(month);
        // Whatever day the dialogue returns, the period is the whole month: for February 2024 From
        // is the 1st and To is the 1st plus 28 days, the 29th.
        const QDate first(m.year(), m.month(), 1);
        From = QDateToDateTime(first);
        To = QDateToDateTime(first.addDays(first.daysInMonth() - 1));
        return true;
    }
    // A free period is completed only for kinds whose list row fills both _OdDnia and _DoDnia.
    if (!Kind.OdDnia)
        return false;
    From = To = QDateToDateTime(today);
    if (!Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Podaj datę rozpoczęcia:"), From) || !Kind.DoDnia)
        return false;
    return Screen().ValueDialogs().ExecuteEditDate(QStringLiteral("Podaj datę zakończenia:"), To);
}

// The view lives only until this method returns, so the window function must be done with it by
// then. A kind and position without a view show nothing.
void TJpkStatement::showView(int position, const QString &caption)
{
    std::unique_ptr<TJpkView> view = MakeView(Kind.Mode, position, caption);
    if (!view)
        return;
    if (JpkViewWindow())
        JpkViewWindow()(*view);
    else
        ScreenInfo(QStringLiteral("Podgląd danych nie jest dostępny w tym trybie pracy programu."));
}

// Handles the kinds of ownRoad. False ends the whole dialogue in Run, true returns to the action
// list.
bool TJpkStatement::ownRoutine(bool generate)
{
    // details go to the procedure and suffixes into the file names. Both lists must have the same
    // length and order, since the loop below reads them by one index. shown is the text for the
    // view's caption.
    QStringList details, suffixes;
    QString shown;
    if (Kind.Mode == u"JPK_MAG") {
        auto list = open(QStringLiteral("SELECT IdnMagazynu, symbol, Opis FROM Magazyny ORDER BY IdnMagazynu"));
        QStringList entries;
        if (!list)
            return false;
        for (list->First(); !list->Eof(); list->Next())
            entries << QStringLiteral("%1 %2 %3").arg(list->FindField(QStringLiteral("IdnMagazynu"))->AsString(),
                                                      list->FindField(QStringLiteral("symbol"))->AsString(),
                                                      list->FindField(QStringLiteral("Opis"))->AsString());
        QString ticked;
        if (!Screen().ValueDialogs().ExecuteCheckList(ticked, entries.join(u'\n'), QStringLiteral("\n"), true, false,
                                                      QStringLiteral("Wskaż magazyny"), QStringLiteral("\n")))
            return false;
        // Each entry starts with IdnMagazynu, so the text before the first space is the number the
        // procedure needs: "3 MG Main" gives "3".
        for (const QString &entry : ticked.split(u'\n', Qt::SkipEmptyParts))
            details << entry.section(u' ', 0, 0);
        // Nothing ticked counts as a cancel; the code below relies on at least one detail.
        if (details.isEmpty())
            return false;
        suffixes = details;
        shown = details.join(u',');
    } else if (Kind.Mode == u"JPK_WB") {
        auto list = open(QStringLiteral("SELECT NazwaKonta, NazwaBanku, Konto FROM banki WHERE nieaktywna = 0 ORDER BY "
                                        "NazwaKonta"));
        if (!list || !Screen().ValueDialogs().ExecuteDBChoiceEditable(QStringLiteral("Wskaż numer rachunku bankowego"),
                                                                      list.get()))
            return false;
        // Read from the row where the dataset stands after the dialogue. The account's name goes
        // to the procedure and the file name, its number only into the caption.
        details << list->FindField(QStringLiteral("NazwaKonta"))->AsString();
        suffixes = details;
        shown = list->FindField(QStringLiteral("Konto"))->AsString();
    } else {
        // Reached for JPK_FA, the one kind left of ownRoad. "Flaga = 0" is 1 for rows with flag 0,
        // so these sort last and the others come first by their flag.
        auto list = open(QStringLiteral("SELECT IDN AS idn, Symbol, NazwaWaluty FROM waluty ORDER BY Flaga = 0, Flaga, Symbol"));
        if (!list || !Screen().ValueDialogs().ExecuteDBChoiceEditable(QStringLiteral("Waluty"), list.get()))
            return false;
        // The procedure gets the currency's idn, while the file name gets its symbol.
        details << list->FindField(QStringLiteral("idn"))->AsString();
        suffixes << list->FindField(QStringLiteral("Symbol"))->AsString();
        shown = details.constFirst();
    }
    IBusyWindow &busy = Screen().Busy();
    if (!generate) {
        busy.ShowBusyTitle(ProgressTitle);
        // A check makes one call for all choices, joined as "1,3"; generating makes one call and
        // one file for each.
        const QString text = Call(Kind, From, To, true, details.join(u','));
        busy.CloseBusy();
        if (!text.startsWith(QStringLiteral("<?xml"))) {
            ScreenMessage(text);
            return false;
        }
        const QString caption = Kind.Mode == u"JPK_FA"    ? QStringLiteral("Dane za okres od %1 do %2 dla Waluty: %3")
                                : Kind.Mode == u"JPK_MAG" ? QStringLiteral("Dane za okres od %1 do %2 dla magazynów: %3")
                                                          : QStringLiteral("Dane za okres od %1 do %2 dla Nr rachunku: %3");
        // Each of these kinds has a single view, at position 1.
        showView(1, caption.arg(dateText(From), dateText(To), shown));
        return true;
    }
    // The folder: the user saves the first file, the others go beside it.
    const QString database = databaseName();
    QString first = QDir(QDir::homePath()).filePath(FileName(Kind.NazwaPliku, database, From, suffixes.constFirst()));
    if (!Screen().FileDialogs().SaveFileDialog(first, QStringLiteral("xml"), QStringLiteral("Pliki XML|*.xml")))
        return false;
    // Only the folder of the chosen path is used further on; the loop builds every file's name
    // itself.
    const QString folder = QFileInfo(first).absolutePath();
    busy.ShowBusyTitle(ProgressTitle);
    bool ok = true;
    for (int i = 0; i < details.size() && ok; ++i) {
        const QString text = Call(Kind, From, To, false, details[i]);
        // Any failure ends the loop. Files saved before it stay on disk and in Written.
        if (!text.startsWith(QStringLiteral("<?xml"))) {
            busy.CloseBusy();
            ScreenMessage(text);
            return false;
        }
        const QString path = QDir(folder).filePath(FileName(Kind.NazwaPliku, database, From, suffixes[i]));
        ok = WriteFile(path, text);
        if (ok) {
            Written << path;
            busy.SetBusyText(SavedPrefix + path);
        } else {
            busy.CloseBusy();
            ScreenError(QStringLiteral("Nie mogę zapisać pliku: %1").arg(path));
            return false;
        }
    }
    busy.CloseBusy();
    return true;
}

void TJpkStatement::Run()
{
    const TJpkKind none;
    // With 'LISTA' in place of a kind the procedure returns the list of kinds to choose from.
    auto list = open(QStringLiteral("CALL fr_zelto_zest_jpk('LISTA', '', '', '', '', '','', '', '', '', '','')"));
    if (!list)
        return;
    // Hidden from the user only; their values are read below from the same dataset.
    for (const char *hidden : {"_mode", "_OdDnia", "_DoDnia", "_zmienna_koncowa"})
        if (TField *f = list->FindField(QLatin1String(hidden)))
            f->SetVisible(false);
    if (TField *f = list->FindField(QStringLiteral("_opis"))) {
        f->SetDisplayLabel(QStringLiteral("Opis"));
        f->SetDisplayWidth(35);
    }
    if (TField *f = list->FindField(QStringLiteral("_nazwa_pliku"))) {
        f->SetDisplayLabel(QStringLiteral("Nazwa pliku"));
        f->SetDisplayWidth(20);
    }
    // The second test covers an empty list, where there is no row to read a kind from.
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(ChoiceCaption, list.get()) || list->Eof())
        return;
    // A missing column reads as an empty text, so such a kind counts as having no start or end
    // date.
    auto text = [&](const char *name) {
        TField *f = list->FindField(QLatin1String(name));
        return f ? f->AsString() : QString();
    };
    Kind.Mode = text("_mode");
    Kind.Opis = text("_opis");
    Kind.NazwaPliku = text("_nazwa_pliku");
    Kind.OdDnia = !text("_OdDnia").isEmpty();
    Kind.DoDnia = !text("_DoDnia").isEmpty();
    // An empty column name leaves the default of Kind.ZmiennaKoncowa in force.
    if (const QString column = text("_zmienna_koncowa"); !column.isEmpty())
        Kind.ZmiennaKoncowa = column;
    if (!choosePeriod())
        return;
    const QStringList actions = Actions(Kind.Mode);
    // Kind and period stay fixed while the user picks one action after another, so the data can be
    // checked first and the file generated next.
    for (;;) {
        int index = 0;
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(QString(), actions, index) < 0)
            return;
        const bool generate = index == 0;
        if (ownRoad(Kind.Mode)) {
            if (!ownRoutine(generate))
                return;
            continue;
        }
        QString detail;
        if (isVat(Kind.Mode) && generate) {
            // The stored number is only the proposal in the question. When it could not be read,
            // the question is left out and the procedure gets an empty detail.
            if (const int stored = StoredPurpose(Kind.Mode, From); stored >= 0) {
                int purpose = stored;
                if (!Screen().ValueDialogs().ExecuteEditInteger(
                        purpose, QStringLiteral("Cel złożenia deklaracji "),
                        QStringLiteral("0 – za okres,\r1 – pierwsza korekta,\r2 – druga korekta, itd.")))
                    return;
                detail = QString::number(purpose);
            }
        }
        IBusyWindow &busy = Screen().Busy();
        busy.ShowBusyTitle(ProgressTitle);
        const QString xml = Call(Kind, From, To, !generate, detail);
        busy.CloseBusy();
        // A failed call arrives here as an empty text and ends the dialogue like any other
        // message.
        if (!xml.startsWith(QStringLiteral("<?xml"))) {
            ScreenMessage(xml);
            return;
        }
        if (generate) {
            QString path = QDir(QDir::homePath()).filePath(FileName(Kind.NazwaPliku, databaseName(), From));
            // Here the path is used as the user left it, name included. A cancelled save just
            // returns to the action list.
            if (Screen().FileDialogs().SaveFileDialog(path, QStringLiteral("xml"), QStringLiteral("Pliki XML|*.xml"))) {
                if (WriteFile(path, xml))
                    Written << path;
                else
                    ScreenError(QStringLiteral("Nie mogę zapisać pliku: %1").arg(path));
            }
        } else {
            // The index of the chosen action is the view's position, which holds only while
            // Actions and Views keep the same order.
            showView(index, ViewCaption.arg(dateText(From), dateText(To)));
        }
    }
}

void RunJPKStatement()
{
    // The dialogue's own queries do not catch their exceptions, so they end here as a message and
    // do not reach the caller.
    try {
        TJpkStatement statement;
        statement.Run();
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}

void ShowJPKV7Verification(const QString &Caption, int Part)
{
    try {
        std::unique_ptr<TJpkView> view = TJpkStatement::MakeV7View(Caption, Part);
        // Without a window function nothing is shown and no message appears, unlike in showView.
        if (view && TJpkStatement::JpkViewWindow())
            TJpkStatement::JpkViewWindow()(*view);
    } catch (const Exception &e) {
        ScreenError(e.Message());
    }
}
