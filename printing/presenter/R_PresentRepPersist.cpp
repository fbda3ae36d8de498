/*
 * Turns a print request into paper, a preview, export files or a mail. The request is first stored
 * in the object's fields, where the scenario may still be exchanged for an alternative one;
 * Execute then builds collector items from the scenario's section rows, runs them and clears up.
 * While a report is laid out, DoCollectorEvent gives it its script functions and query rows, and
 * GetReportValue answers its variables. Because these steps share the object's fields, a presenter
 * carries one request at a time. Statements stored in the database are checked and run in a
 * read-only session mode.
 */
#include "printing/presenter/R_PresentRepPersist.h"

#include "printing/templates/JfrxClass.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/Logging.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "mail/ApplicationMailSender.h"
#include "report/Report.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ReportFiles.h"
#include "services/ShellServices.h"
#include "services/SystemInfo.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "text/AmountInWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPresenter, "tarnik.printing.presenter")

namespace {

const QString ScenarioNotDefined =
    u"Nie odnaleziono definicji scenariusza w bazie.\n%1\nProszę skontaktować się z administratorem."_s;
const QString MailSectionPath = u"Mail"_s;
const QString ServerMailMissing =
    u"Wysyłka wydruków pocztą przez serwer (ustawienie \"SerwerMailSender\") nie jest jeszcze dostępna w tej wersji "
    "programu. Wydruk nie został wysłany; aby wysłać go z tej stacji, wyłącz to ustawienie."_s;
const QString PrintsPath = u"Wydruki"_s;

IScreenMessages *messages()
{
    return &Screen().Messages();
}

void showMessage(const QString &text, const QString &help = QString())
{
    if (IScreenMessages *m = messages())
        m->ShowErrorHelp(text, help);
    else
        qCWarning(lcPresenter).noquote() << text;
}

// Gives the connection support just while it is connected, otherwise null. The helpers below take
// null as "no data", so a lookup without a connection ends in an empty text or a default and not
// in an exception.
IConnectSupport *work()
{
    IConnectSupport *w = ConnectSupport();
    return w && w->GetConnection() && w->GetConnection()->Connected() ? w : nullptr;
}

// Each argument is bound as text under p1, p2 and so on, in the order given. A section number 3
// thus reaches the server as "3", and the comparison with a numeric column relies on the server's
// conversion.
TParams bound(const std::vector<Variant> &args)
{
    TParams p;
    int i = 0;
    for (const Variant &a : args)
        p.CreateParam(ftString, u"p%1"_s.arg(++i)).SetValue(VarToStr(a));
    return p;
}

// Null means that there was no connection or that the call left no result, so callers test the
// pointer first. Exceptions are not caught here; a caller that can go on without the statement
// wraps it in a try of its own.
std::unique_ptr<TSQLResult> rows(const QString &sql, const std::vector<Variant> &args = {})
{
    IConnectSupport *w = work();
    if (!w)
        return nullptr;
    const TParams p = bound(args);
    std::unique_ptr<TSQLResult> r;
    w->ExecuteWithParams(sql, &p, &r);
    return r;
}

// An empty text can mean that there was no row or that the first column of the first row was
// empty. A caller that must tell the two apart passes found.
QString firstText(const QString &sql, const std::vector<Variant> &args, bool *found = nullptr)
{
    auto r = rows(sql, args);
    const bool has = r && r->RowCount() > 0 && r->ColumnCount() > 0;
    if (found)
        *found = has;
    return has ? VarToStr(r->Value(0, 0)) : QString();
}

// An unknown column reads as empty, which cellInt turns into 0. A result without an optional
// column is therefore read without an error, but a misspelled column name shows no error either.
QString cell(const TSQLResult &r, int row, const QString &column)
{
    const int c = r.IndexOf(column);
    return c < 0 ? QString() : VarToStr(r.Value(row, c));
}

int cellInt(const TSQLResult &r, int row, const QString &column)
{
    return cell(r, row, column).toInt();
}

// Falls back to def without a connection, without a settings store and when the read throws, so a
// print does not stop over a switch. A stored value other than 0 counts as on, 2 as well as 1.
bool setting(const QString &key, bool def, const QString &path)
{
    IRegKelt *s = work() ? RegKelt() : nullptr;
    if (!s)
        return def;
    try {
        // Switches are stored as integers (1 on, 0 off).
        return s->ReadInteger(key, def ? 1 : 0, path) != 0;
    } catch (const std::exception &) {
        return def;
    }
}

QString textSetting(const QString &key, const QString &def, const QString &path)
{
    IRegKelt *s = work() ? RegKelt() : nullptr;
    if (!s)
        return def;
    try {
        return s->ReadString(key, def, path);
    } catch (const std::exception &) {
        return def;
    }
}

// The first line with the name wins, and just the "name=" in front is cut, so a value may itself
// hold "=". A missing name and "name=" with nothing behind it both give an empty text; hasName
// tells them apart. Blanks before the "=" make the name a different one.
QString valueOf(const QStringList &lines, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &l : lines)
        if (l.startsWith(prefix, Qt::CaseInsensitive))
            return l.mid(prefix.size());
    return QString();
}

bool hasName(const QStringList &lines, const QString &name)
{
    const QString prefix = name + u'=';
    for (const QString &l : lines)
        if (l.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

// A semicolon ends a line just as a line break does: "PrintMode=PDF;ExportFilename=FV" gives two
// entries. A value can therefore not hold a semicolon, which matters for folder names passed in a
// parameter text.
QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(u';', u'\n');
    QStringList out;
    for (const QString &l : t.split(QRegularExpression(u"\r\n|\n|\r"_s), Qt::SkipEmptyParts))
        out << l.trimmed();
    return out;
}

// The options are variants that may also hold a boolean or a number, so the type is tested before
// the text is read. The word has to match exactly, its letter case included.
bool isNoDialog(const Variant &v) { return v.IsText() && VarToStr(v) == u"NoDialog"; }

// The name is that of the person the server holds for this database session, found by
// _sys_session_person(), and not one taken from CurrentUser().
QString loggedFullName()
{
    return firstText(u"SELECT TRIM(CONCAT(IFNULL(o.Imiona,''), ' ', IFNULL(o.Nazwisko,''))) FROM osoby o "
                     "WHERE o.GUID = _sys_session_person()"_s,
                     {});
}

// Latin letters for the Polish ones (the mail subject travels plain).
QString plainLetters(const QString &s)
{
    // The two strings pair up by position, so they must keep the same length and order: a letter
    // found at index 3 of from, "ł", becomes index 3 of to, "l".
    static const QString from = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_s;
    static const QString to = u"acelnoszzACELNOSZZ"_s;
    QString out = s;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = from.indexOf(out[i]);
        if (k >= 0)
            out[i] = to[k];
    }
    return out;
}

// Rounds the decimal digits and not the binary value, so no multiplication by a power of ten adds
// an error of its own. The number is kept as 0.Digits times ten to Exponent: 123.456 is 123456
// with exponent 3, rounding to 2 places leaves 12346, and the text "0.12346e3" reads back as
// 123.46. NaN, infinity and zero go back as they came.
double roundDecimals(double v, int n)
{
    TFloatDecimal d = TFloatDecimal::FromDouble(v);
    if (d.Nan || d.Inf || d.IsZero())
        return v;
    d.RoundToDecimals(n);
    // A value that rounds away completely, such as -0.004 at 2 places, gives a plain 0 without its
    // minus sign.
    if (d.IsZero())
        return 0;
    return (QString(d.Negative ? u"-0."_s : u"0."_s) + d.Digits + u'e' + QString::number(d.Exponent)).toDouble();
}

// The Polish code pages a report may convert between.
QString convertCharSet(const QString &text, const QString &from, const QString &to)
{
    // Code points of the 18 Polish letters in each page, in the order of "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ".
    static const QString letters = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"_s;
    // Each row follows the order of letters, so one index stands for the same letter in all rows.
    // A row put in another order would exchange letters without any error.
    static const std::map<QString, std::array<uint8_t, 18>> pages = {
        {u"win"_s, {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF, 0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF}},
        {u"iso"_s, {0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBC, 0xBF, 0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAC, 0xAF}},
        {u"lat"_s, {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE, 0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD}},
        {u"maz"_s, {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7, 0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1}},
    };
    const QString f = from.toLower(), t = to.toLower();
    const auto pf = pages.find(f), pt = pages.find(t);
    QString out = text;
    // Each character is first matched to the index of its letter, k, and k is then written in the
    // target form. A character that matches no letter stays as it is, so ASCII text passes through
    // unchanged.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        int k = -1;
        if (pf != pages.end()) {
            for (int j = 0; j < 18; ++j)
                if (pf->second[size_t(j)] == c)
                    k = j;
        } else if (f == u"no"_s || f.isEmpty()) {
            // With the source "no" or empty the text is taken as Unicode and the letters are
            // looked up directly. Any other source name that is not in the table matches nothing,
            // and the text comes back unchanged.
            k = int(letters.indexOf(out[i]));
        }
        if (k < 0)
            continue;
        // A page in the table gives that page's code, "no" gives the bare Latin letter, and any
        // other target, an empty one included, gives the Unicode letter.
        if (pt != pages.end())
            out[i] = QChar(char16_t(pt->second[size_t(k)]));
        else if (t == u"no"_s)
            out[i] = u"acelnoszzACELNOSZZ"_s[k];
        else
            out[i] = letters[k];
    }
    return out;
}

}   // namespace

// The columns of one section as OpenSections reads them.
struct TRPresentRepPersist::TSectionRow {
    int Lp = 0;
    QString File, FileName, Params, Sekcja, Opis, PrinterName, NetAddress, MailSubject, NazwaWydruku, IpsGuid;
    // RodzajObj keeps -1 when the column is absent or empty, so that an unset value can be told
    // from a stored 0.
    int RodzajObj = -1, Copies = 1, Podajnik = 0, Orientation = 0, CheckRodzaj = 0;
    bool PrintWithPrev = false, LocalPageEnum = false, ShowDialog = false, UpdateAlert = false;
};

// The language comes as a number or as letters. "1", "1.0" and "1,0" all give 1, since just the
// part before the first point or comma is read. "PL" in any letter case gives 0, and any other
// text, an empty one included, gives 1. The amount loses its sign and is rounded to two places
// before it is put into words.
QString ReportAmountInWords(double Amount, const QString &CurrencyText, const QString &Language)
{
    int language = 0;
    static const QRegularExpression numeric(u"^[0-9.,]+$"_s);
    if (numeric.match(Language).hasMatch())
        language = Language.left(Language.indexOf(QRegularExpression(u"[.,]"_s)) < 0
                                     ? Language.size()
                                     : Language.indexOf(QRegularExpression(u"[.,]"_s)))
                       .toInt();
    else
        language = Language.compare(u"PL"_s, Qt::CaseInsensitive) == 0 ? 0 : 1;
    const Currency amount = Currency::FromDouble(ReportMoneyAmount(std::fabs(Amount)));
    return AmountInWords(CurrencyText, language, amount).trimmed();
}

double ReportMoneyAmount(double Amount) { return roundDecimals(Amount, 2); }

// The collector holds this bare pointer, so the presenter has to stay at its address for as long
// as the collector is used.
TRPresentRepPersist::TRPresentRepPersist() { Collector.Presenter = this; }

TRPresentRepPersist::~TRPresentRepPersist() = default;

// One flag for the whole process, shared by all presenters. It is handed out by reference: whoever
// starts a series sets it and has to clear it afterwards, because nothing here does. While it is
// set, ChooseScenarioByRodzaj takes the stored choice instead of asking again.
bool &TRPresentRepPersist::SerialPrint()
{
    static bool serial = false;
    return serial;
}

// Returned by reference so that the source can be replaced, even by an empty function, which
// OpenSections reads as no address. By default it is the first interface that is not a loopback
// and has a hardware address. With several adapters the system's order decides, and with it which
// station's printers and scenarios OpenSections finds.
std::function<QString()> &TRPresentRepPersist::StationMacAddress()
{
    static std::function<QString()> source = [] {
        for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
            if (!(i.flags() & QNetworkInterface::IsLoopBack) && !i.hardwareAddress().isEmpty())
                return i.hardwareAddress();
        return QString();
    };
    return source;
}

// The dialog asks for a file, but just its folder is used; the file name typed there is dropped,
// since BuildCollector puts the name together itself. A cancelled dialog gives an empty folder.
std::function<QString(const QString &)> &TRPresentRepPersist::PickOutputFolder()
{
    static std::function<QString(const QString &)> pick = [](const QString &filter) {
        const QString f = QFileDialog::getSaveFileName(nullptr, u"Zapisz wydruk"_s, ProgramFolder(), filter);
        return f.isEmpty() ? QString() : QFileInfo(f).absolutePath();
    };
    return pick;
}

// --- The request ------------------------------------------------------------

QString TRPresentRepPersist::Param(const QString &Name) const { return valueOf(Params, Name); }

bool TRPresentRepPersist::HasParam(const QString &Name) const { return hasName(Params, Name); }

// The fields have to be set before the two calls at the end, which read Scenario, Params and
// OptionB. Scenario itself may be replaced there by one chosen from its group. RequestMode is not
// set here: it keeps its value from before, and FinishPresent is what puts it back to pmPrint.
bool TRPresentRepPersist::SetRequest(const QString &ScenarioKey, TClientDataSetBrowseShell *Shell,
                                     const Variant &Key, const QString &Text, const QString &GUID, TPresentMode Mode,
                                     const Variant &A, const Variant &B, const QString &ParamText)
{
    Scenario = ScenarioKey;
    BrowseShell = Shell;
    KeyValue = Key;
    KeyText = Text;
    // An empty GUID is kept as an unset variant and not as an empty text, so "no object given"
    // stays recognisable.
    ObjectGUID = GUID.isEmpty() ? Variant() : Variant(GUID);
    OptionA = A;
    OptionB = B;
    Params = splitLines(ParamText);
    PresentMode = Mode;
    return ReadCheckRodzaj() && UpdateRodzaj();
}

// This entry point and the next ones differ just in the field that names what is printed: a
// browse, a value, a text or a GUID. The others are passed empty, so a key left from the previous
// request cannot slip into this one.
bool TRPresentRepPersist::PresentForShell(const QString &S, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                          const Variant &A, const Variant &B, const QString &P)
{
    return SetRequest(S, Shell, Variant(), QString(), QString(), Mode, A, B, P) && Execute();
}

bool TRPresentRepPersist::PresentForValue(const QString &S, const Variant &Key, TPresentMode Mode, const Variant &A,
                                          const Variant &B, const QString &P)
{
    return SetRequest(S, nullptr, Key, QString(), QString(), Mode, A, B, P) && Execute();
}

bool TRPresentRepPersist::PresentForKey(const QString &S, const QString &Text, TPresentMode Mode, const Variant &A,
                                        const Variant &B, const QString &P)
{
    return SetRequest(S, nullptr, Variant(), Text, QString(), Mode, A, B, P) && Execute();
}

bool TRPresentRepPersist::PresentForGUID(const QString &S, const QString &GUID, TPresentMode Mode, const Variant &A,
                                         const Variant &B, const QString &P)
{
    return SetRequest(S, nullptr, Variant(), QString(), GUID, Mode, A, B, P) && Execute();
}

bool TRPresentRepPersist::PresentForShellVar(const QString &S, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                                             const Variant &A, const Variant &B, const QString &P)
{
    return PresentForShell(S, Shell, Mode, A, B, P);
}

// A scenario picked from a list still answers to the key it was asked for by, because the choosing
// methods keep that key in PresentGroup before they replace it.
bool TRPresentRepPersist::IsCurrentScenario(const QString &Text) const
{
    return Text == Scenario || Text == PresentGroup;
}

// The exact comparison after the query matters where the server's own comparison ignores letter
// case: a key that differs just in case then counts as not active.
bool TRPresentRepPersist::IsScenarioActive(const QString &GUID)
{
    const QString got = firstText(u"SELECT GUID FROM rep_scenariusze WHERE Not_Used = 0 AND GUID = ?"_s, {GUID});
    return !got.isEmpty() && got == GUID;
}

// --- Scenario choice --------------------------------------------------------

bool TRPresentRepPersist::ReadCheckRodzaj()
{
    bool found = false;
    const QString v = firstText(u"SELECT CheckRodzaj FROM rep_scenariusze WHERE GUID = ?"_s, {Scenario}, &found);
    KindCheckRead = found;
    // The kind has to be checked for a value such as 1, but not for 0 or 2. Without a row for the
    // scenario KindCheckRequired keeps its earlier value, and KindCheckRead says that nothing was
    // read.
    if (found)
        KindCheckRequired = v.toInt() != 0 && v.toInt() != 2;
    return true;
}

// The choice works on a copy of the key, so when ChooseScenarioInGroup returns false the requested
// scenario stays and the request goes on with it. ScenarioFixed skips the choice altogether.
bool TRPresentRepPersist::UpdateRodzaj()
{
    Rodzaj = 0;
    PodRodzaj = 0;
    if (ScenarioFixed)
        return true;
    QString chosen = Scenario;
    if (ChooseScenarioInGroup(Scenario, chosen))
        Scenario = chosen;
    return true;
}

// The result and Chosen say different things. True means go on, and Chosen tells whether
// ScenarioKey was replaced. No connection, an empty list and a single row that is not to be taken
// give true with the key untouched. False comes back when the dialog was not confirmed or there is
// no dialog support.
bool TRPresentRepPersist::chooseFromList(const QString &Sql, const std::vector<Variant> &Args,
                                         const QString &Caption, QString &ScenarioKey, bool TakeSingle, bool &Chosen)
{
    Chosen = false;
    IConnectSupport *w = work();
    if (!w)
        return true;
    // The dataset's statement names its parameters (:p1, :p2, ...).
    QString named;
    int n = 0;
    // Numbers the question marks to fit the names that bound gives: "typ = ? AND Rodzaj = ?"
    // becomes "typ = :p1 AND Rodzaj = :p2". Quotes are not looked at, so a statement passed in
    // here must not hold a question mark inside a text.
    for (const QChar c : Sql)
        named += c == u'?' ? u":p"_s + QString::number(++n) : QString(c);
    const TParams p = bound(Args);
    auto ds = w->OpenQueryOwned(named, &p);
    if (!ds || ds->IsEmpty())
        return true;
    // With one row there is nothing to ask. TakeSingle decides whether that row replaces the key
    // or the requested scenario is kept.
    if (ds->RecordCount() == 1) {
        if (TakeSingle) {
            ScenarioKey = ds->FieldByName(u"GUID"_s)->AsString();
            Chosen = true;
        }
        return true;
    }
    // The list opens on the requested scenario if it is among the rows, so confirming at once
    // keeps it.
    ds->Locate(u"GUID"_s, Variant(ScenarioKey));
    for (const char *hidden : {"priorytet", "GUID"})
        if (TField *f = ds->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    // One column of names, as wide as the dialog takes at a large font.
    if (TField *name = ds->FindField(u"ScenarioName"_s)) {
        name->SetDisplayLabel(u"Scenariusz wydruku"_s);
        name->SetDisplayWidth(40);
    }
    IDbGuiSupport *choice = DbGuiSupport();
    const bool ok = choice && choice->ChoiceFromDataSet(Caption, ds.get(), 500, 300);
    if (ok) {
        ScenarioKey = ds->FieldByName(u"GUID"_s)->AsString();
        Chosen = true;
    }
    return ok;
}

namespace {

// The user-group conditions: the server's logged person of this connection
// must belong to the groups of both the link and the scenario.
const QString GroupCheck =
    u" AND EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = sc.ugrpGUID AND g.osobaGUID = _sys_session_person())"
    " AND EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = ozl.ugrpGUID AND g.osobaGUID = _sys_session_person())"_s;

}   // namespace

// WymusScenariusz=1 keeps the given scenario and just looks up its group, by the link with the
// lowest priorytet, or the scenario's own key if it has no link. Otherwise false means that no
// choice was made: the setting is off, OptionB is a boolean or "NoDialog", or the user did not
// confirm the list.
bool TRPresentRepPersist::ChooseScenarioInGroup(const QString &Group, QString &ScenarioKey)
{
    if (Param(u"WymusScenariusz"_s) == u"1") {
        bool found = false;
        const QString g = firstText(
            u"SELECT PresentGroup FROM rep_obj_links WHERE scenarioGUID = ? AND Not_Used = 0 ORDER BY priorytet"_s,
            {ScenarioKey}, &found);
        PresentGroup = found ? g : ScenarioKey;
        return true;
    }
    if (!setting(u"Alternatywne wydruki FR3 w Grupach"_s, false, FRSettingsPath) || OptionB.Type() == varBoolean
        || isNoDialog(OptionB))
        return false;
    if (Group.isEmpty())
        return true;
    // Kept before the list can overwrite ScenarioKey, since IsCurrentScenario and the LastGroup
    // that Execute stores both read it.
    PresentGroup = ScenarioKey;
    bool chosen = false;
    const bool ok = chooseFromList(
        u"SELECT ozl.priorytet, sc.GUID, sc.Nazwa AS ScenarioName FROM rep_obj_links ozl "
        "JOIN rep_scenariusze sc ON sc.GUID = ozl.scenarioGUID "
        "WHERE ozl.typ = 'STZTMGZM' AND ozl.PresentGroup = ? AND ozl.Not_Used = 0 AND sc.Not_Used = 0"_s
            + GroupCheck + u" ORDER BY ozl.priorytet"_s,
        {Group}, u"Wybierz scenariusz z grupy"_s, ScenarioKey, true, chosen);
    return ok;
}

// A Kind of 0 means the presenter's own Rodzaj, and a negative SubKind means 0. A lone alternative
// does not replace the requested scenario here, because the list is asked with TakeSingle false.
bool TRPresentRepPersist::ChooseScenarioByRodzaj(int Kind, int SubKind, QString &ScenarioKey)
{
    if (!setting(u"Alternatywne wydruki FR3"_s, false, FRSettingsPath) || isNoDialog(OptionB))
        return true;
    // In a serial print the choice made for one document is read back for the next, so the user is
    // not asked for each of them. An empty stored text means that nothing has been chosen yet.
    if (SerialPrint()) {
        const QString stored = firstText(u"SELECT scenario FROM t_RepScenarioConf"_s, {});
        if (!stored.isEmpty()) {
            ScenarioKey = stored;
            PresentGroup = ScenarioKey;
            return true;
        }
    }
    PresentGroup = ScenarioKey;
    bool chosen = false;
    const bool ok = chooseFromList(
        u"SELECT ozl.priorytet, sc.GUID, sc.Nazwa AS ScenarioName FROM rep_obj_links ozl "
        "JOIN rep_scenariusze sc ON sc.GUID = ozl.scenarioGUID "
        "WHERE ozl.typ = 'STZTMGZM' AND ozl.Rodzaj = ? AND ozl.PodRodzaj = ? AND ozl.Not_Used = 0 AND sc.Not_Used = 0"_s
            + GroupCheck + u" ORDER BY ozl.priorytet"_s,
        {Kind == 0 ? Rodzaj : Kind, SubKind < 0 ? 0 : SubKind}, u"Wybierz scenariusz"_s, ScenarioKey, false, chosen);
    // Stored even when the user kept the requested scenario, so that this answer counts for the
    // series too. An UPDATE changes existing rows and adds none, so t_RepScenarioConf must already
    // hold a row. A failed save is logged and does not stop the print.
    if (SerialPrint()) {
        try {
            rows(u"UPDATE t_RepScenarioConf SET scenario = ?"_s, {ScenarioKey});
        } catch (const std::exception &) {
            LogIgnoredError(lcPresenter(), u"Zapis scenariusza wydruku seryjnego"_s);
        }
    }
    return ok;
}

// Differs from ChooseScenarioByRodzaj in that the link's typ comes from the caller, a lone
// scenario is taken without asking, and a serial print gets no special treatment.
bool TRPresentRepPersist::ChooseScenarioByTyp(const QString &Typ, int Kind, int SubKind, QString &ScenarioKey)
{
    if (!setting(u"Alternatywne wydruki FR3"_s, false, FRSettingsPath) || isNoDialog(OptionB))
        return true;
    PresentGroup = ScenarioKey;
    bool chosen = false;
    return chooseFromList(
        u"SELECT ozl.priorytet, sc.GUID, sc.Nazwa AS ScenarioName FROM rep_obj_links ozl "
        "JOIN rep_scenariusze sc ON sc.GUID = ozl.scenarioGUID "
        "WHERE ozl.typ = ? AND ozl.Rodzaj = ? AND ozl.PodRodzaj = ? AND ozl.Not_Used = 0 AND sc.Not_Used = 0"_s
            + GroupCheck + u" ORDER BY ozl.priorytet"_s,
        {Typ, Kind == 0 ? Rodzaj : Kind, SubKind < 0 ? 0 : SubKind}, u"Wybierz scenariusz"_s, ScenarioKey, true,
        chosen);
}

// --- The run ----------------------------------------------------------------

bool TRPresentRepPersist::Execute()
{
    if (!CanPresent())
        return false;
    // Settled before PrepareMail runs, because that turns PresentMode into pmPDF and leaves just
    // RequestMode to show that the output is meant for a mail.
    const bool mail = PresentMode == pmMail || RequestMode == pmMail;
    if (mail && !PrepareMail())
        return false;
    bool result = Present_();
    if (result && mail) {
        if (!setting(u"SerwerMailSender"_s, false, QString())) {
            result = SendMail();
        } else {
            // Sending through the server needs the documents service, which
            // this program does not have yet: nothing would leave.
            showMessage(ServerMailMissing);
            result = false;
        }
    }
    // Copied after the run, when the scenario actually used is known. FinishPresent follows also
    // when Present_ or the sending returned false, so parameters and prepared pages of a failed
    // request do not stay behind.
    LastScenario = Scenario;
    LastGroup = PresentGroup;
    FinishPresent();
    return result;
}

bool TRPresentRepPersist::Present_()
{
    PresentedMode = pmNone;
    // With OnlyPrepare=1 or NoFinish=1 the sections are prepared but not output, and RunCollector
    // then leaves out the progress window as well.
    Collector.SetDoFinish(Param(u"OnlyPrepare"_s) != u"1" && Param(u"NoFinish"_s) != u"1");
    if (!BuildCollector() || !PrepareExportFileNames())
        return false;
    ReadValuesFromIReg();
    Update_V_Values();
    // BuildCollector returns true also when the scenario has no sections. This test is what makes
    // such a request fail, and it keeps an empty collector from being run.
    if (!SectionsFound || Collector.Count() == 0)
        return false;
    // With RunCollectorInPresent off the built items are left for the caller, who has to start
    // RunCollector himself.
    if (!RunCollectorInPresent)
        return true;
    return RunCollector();
}

// Runs in one step for a preview, a run that is only to prepare, an empty collector or with
// ShowProgress off. Otherwise it goes in two steps: Run with its last argument true prepares the
// pages, and Finish puts them out. A cancel between the two leaves nothing printed.
bool TRPresentRepPersist::RunCollector()
{
    if (!Collector.ShowProgress || PresentMode == pmPreview || !Collector.DoFinish() || Collector.Count() == 0)
        return Collector.Run(PresentMode, RequestMode);
    // The pages are prepared under the progress window, which the user may
    // cancel; it is closed before anything is output.
    IBusyWindow &busy = Screen().Busy();
    // Relies on the order of the mode values: the export modes must stay together between pmPict
    // and pmXLS. The flag just changes the text in the window.
    const bool exporting = (PresentMode >= pmPict && PresentMode <= pmXLS) || RequestMode == pmMail;
    busy.ShowBusyProgress(BusyAnimationNone, u"Postęp..."_s);
    busy.SetBusyText(exporting ? u"Przygotowanie stron do eksportu"_s : u"Przygotowanie stron do wydruku"_s);
    busy.SetBusyRange(0, Collector.Count(), 1);
    busy.SetBusyProgressVisible(true);
    busy.SetBusyCancelAllowed(true);
    busy.SetBusyCancelled(false);
    m_progress = &busy;
    bool cancelled = false;
    {
        // The guard does its work even if Run throws. The cancel flag is read before the window
        // closes, and m_progress goes back to null so that later collector events do not touch a
        // closed window.
        const auto close = qScopeGuard([this, &busy, &cancelled] {
            cancelled = busy.GetBusyCancelled();
            m_progress = nullptr;
            busy.CloseBusy();
        });
        Collector.Run(PresentMode, RequestMode, true);
    }
    if (cancelled || Collector.Count() == 0)
        return false;
    // A section may have set a mode of its own, so the last item's mode decides how the whole is
    // output; pmNone falls back to the request's mode.
    const TFRCollectorItem &last = Collector.Item(Collector.Count() - 1);
    return Collector.Finish(last.PresentMode != pmNone ? last.PresentMode : PresentMode, RequestMode);
}

// Frees what belongs to the finished request. The report in AppendTo is passed over, since its
// pages have to outlast this request. Each item has its own try, so one report that fails to clear
// does not keep the rest from being cleared.
bool TRPresentRepPersist::FinishPresent()
{
    SectionParams.clear();
    IPSValues.clear();
    m_ipsValues.clear();
    for (int i = 0; i < Collector.Count(); ++i) {
        try {
            if (auto r = Collector.Item(i).SharedReport(); r && r != Collector.AppendTo)
                r->ClearPrepared();
        } catch (const std::exception &) {
            LogIgnoredError(lcPresenter(), u"Czyszczenie raportu sekcji"_s);
        }
    }
    // A RequestMode left at pmMail would make the next Execute prepare and send a mail, whatever
    // mode it was asked for.
    if (ResetRequestModeAtFinish)
        RequestMode = pmPrint;
    ExtraText.clear();
    return true;
}

void TRPresentRepPersist::DoCollectorEvent(TFRCollectorItem &Item, int Stage)
{
    if (Stage == rcsItem && m_progress) {
        const int index = Collector.CurrentIndex;
        m_progress->ShowBusyTitle(u"Przygotowanie "_s + Item.Descr);
        m_progress->SetBusyProgressVisible(true);
        // The index counts from zero, so the third of four sections shows 50%. The max keeps an
        // empty collector from dividing by zero.
        m_progress->SetBusyPosition(index, u"Postęp... %1%"_s.arg(index * 100 / std::max(1, Collector.Count())));
        m_progress->ProcessMessages();
        // After a cancel the remaining sections are not prepared.
        if (m_progress->GetBusyCancelled())
            Item.Copies = 0;
    }
    if (Stage == rcsTemplate) {
        if (TReport *r = Item.Report()) {
            // The handlers capture this, so the report must not be laid out after the presenter is
            // gone.
            r->OnUserFunction = [this](const QString &Name, const std::vector<Variant> &Args, Variant &Result) {
                return ScriptUserFunction(Name, Args, Result);
            };
            // A long report can be cancelled between its pages.
            r->OnNewPage = [this](int) {
                // Without a progress window there is nothing to cancel; true lets the layout go
                // on.
                if (!m_progress)
                    return true;
                m_progress->ProcessMessages();
                return !m_progress->GetBusyCancelled();
            };
            // The report gets bare pointers to the query rows. m_universal owns them and keeps
            // them until the next BuildCollector clears it.
            const int index = Collector.CurrentIndex;
            if (index >= 0 && size_t(index) < m_universal.size())
                for (const TUniversalData &u : m_universal[size_t(index)])
                    r->AddDataSet(u.Name, u.Data.get());
        }
        BeforePrepareSection(Item);
    }
}

// Hands the printed object to the section queries through a temporary table. Such a table belongs
// to the database session, so other stations do not see it, and dropping it first lets one session
// print many times.
bool TRPresentRepPersist::SetCheckedGUID(const QString &GUID)
{
    try {
        rows(u"DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"_s);
        rows(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"_s);
        rows(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES (?)"_s, {GUID});
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Fills the same table as SetCheckedGUID, with one row for each ticked row of the data set. idn
// numbers them in the order they were walked. A data set without a "checked" field leaves the
// table empty and still gives true.
bool TRPresentRepPersist::SetCheckedFromDataSet(TDataSet *DataSet)
{
    if (!DataSet)
        return false;
    try {
        rows(u"DROP TEMPORARY TABLE IF EXISTS tmp_Prn_Chk_GUID"_s);
        rows(u"CREATE TEMPORARY TABLE tmp_Prn_Chk_GUID (idn INT AUTO_INCREMENT PRIMARY KEY, GUID VARCHAR(50))"_s);
        const TBookmark mark = DataSet->GetBookmark();
        // The walk moves the cursor of a data set that may be on the screen, so its controls are
        // detached and its place is remembered.
        DataSet->DisableControls();
        bool ok = true;
        // A try of its own inside the outer one: after a failed insert the controls must still be
        // attached again and the cursor put back, or the user's browse would stay frozen.
        try {
            for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
                TField *checked = DataSet->FindField(u"checked"_s);
                if (checked && checked->AsInteger() != 0)
                    rows(u"INSERT INTO tmp_Prn_Chk_GUID (GUID) VALUES (?)"_s,
                         {DataSet->FieldByName(u"GUID"_s)->AsString()});
            }
        } catch (const std::exception &) {
            ok = false;
        }
        DataSet->EnableControls();
        DataSet->GotoBookmark(mark);
        return ok;
    } catch (const std::exception &) {
        return false;
    }
}

// --- Sections ---------------------------------------------------------------

bool TRPresentRepPersist::OpenSections(const QString &ScenarioGUID)
{
    m_sections.clear();
    const QString mac = StationMacAddress() ? StationMacAddress()() : QString();
    // The station's address is bound twice: once to find this station's printer for the section's
    // alias, once to let through scenarios tied to no station or to this one. A station without
    // such a printer reads "brak", which BuildCollector takes as no printer. The EXISTS hides the
    // sections from persons outside the scenario's group, and the order by lp becomes the print
    // order.
    auto r = rows(
        u"SELECT DISTINCT r.*, sf.FileName, sf.updateAlert, rs.CheckRodzaj AS checkrodzaj, rs.MailSubject, "
        "rs.Nazwa AS NazwaWydruku, IFNULL(SP.Printer_Name, 'brak') AS Printer_Name, PA.NetAddress "
        "FROM rep_sekcje r "
        "JOIN rep_scenariusze rs ON rs.GUID = r.scenario "
        "LEFT JOIN system_files sf ON sf.GUID = r.file AND sf.Type LIKE '%PRN%' "
        "LEFT JOIN printer_alias PA ON r.Printer_Alias = PA.GUID "
        "LEFT JOIN station_printers SP ON SP.Printer_Alias = PA.GUID AND SP.MacAddress = ? "
        "WHERE rs.GUID = ? AND (IFNULL(rs.MacAddress, '') = '' OR rs.MacAddress = ?) AND r.Not_Used = 0 "
        "AND EXISTS (SELECT 1 FROM grupy_osob g WHERE g.grupaGUID = rs.ugrpGUID AND g.osobaGUID = _sys_session_person()) "
        "ORDER BY r.lp"_s,
        {mac, ScenarioGUID, mac});
    // Without a connection r is null; the list then stays empty and the scenario counts as having
    // no sections.
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TSectionRow s;
        s.Lp = cellInt(*r, i, u"lp"_s);
        s.File = cell(*r, i, u"file"_s);
        s.FileName = cell(*r, i, u"FileName"_s);
        s.Params = cell(*r, i, u"params"_s);
        s.IpsGuid = cell(*r, i, u"ips_guid"_s);
        s.Sekcja = cell(*r, i, u"Sekcja"_s);
        s.Opis = cell(*r, i, u"Opis"_s);
        s.PrinterName = cell(*r, i, u"Printer_Name"_s);
        s.NetAddress = cell(*r, i, u"NetAddress"_s);
        s.MailSubject = cell(*r, i, u"MailSubject"_s);
        s.NazwaWydruku = cell(*r, i, u"NazwaWydruku"_s);
        if (r->IndexOf(u"RodzajObj"_s) >= 0 && !cell(*r, i, u"RodzajObj"_s).isEmpty())
            s.RodzajObj = cellInt(*r, i, u"RodzajObj"_s);
        s.Copies = cellInt(*r, i, u"Copies"_s);
        s.Podajnik = cellInt(*r, i, u"Podajnik"_s);
        s.Orientation = cellInt(*r, i, u"Orientation"_s);
        s.CheckRodzaj = cellInt(*r, i, u"checkrodzaj"_s);
        s.PrintWithPrev = cellInt(*r, i, u"PrintWithPrev"_s) == 1;
        s.LocalPageEnum = cellInt(*r, i, u"LocalPageEnum"_s) == 1;
        s.ShowDialog = cellInt(*r, i, u"ShowDialog"_s) == 1;
        s.UpdateAlert = cellInt(*r, i, u"updateAlert"_s) == 1;
        m_sections.push_back(std::move(s));
    }
    SectionsFound = !m_sections.empty();
    // Sections the station has but none of the person's groups may print.
    if (!SectionsFound && !HasBuiltInOutput()
        && firstText(u"SELECT COUNT(*) FROM rep_sekcje r JOIN rep_scenariusze rs ON rs.GUID = r.scenario "
                     "WHERE rs.GUID = ? AND (IFNULL(rs.MacAddress, '') = '' OR rs.MacAddress = ?) "
                     "AND r.Not_Used = 0"_s,
                     {ScenarioGUID, mac})
                   .toInt()
               > 0) {
        showMessage(u"Wydruki scenariusza \"%1\" nie są dostępne dla grup użytkownika. Wydruk anulowany."_s.arg(
                        ScenarioGUID),
                    u"HELP_PrintScenario"_s);
        return false;
    }
    if (!SectionsFound && !HasBuiltInOutput()) {
        // A scenario with CheckRodzaj 2 may lack sections without a message. A scenario that is
        // not in the table gives an empty text, thus 0, and is reported.
        const QString check = firstText(u"SELECT CheckRodzaj FROM rep_scenariusze WHERE GUID = ?"_s, {ScenarioGUID});
        if (check.toInt() != 2)
            showMessage(u"Nie znaleziono scenariusza \"%1\""_s.arg(ScenarioGUID), u"HELP_PrintScenario"_s);
    }
    return SectionsFound;
}

QString TRPresentRepPersist::ExpandPathMacros(const QString &Path)
{
    QString p = Path;
    // The separators at the end are cut because the macro is usually followed by one:
    // "%PROG_PATH%/out" must not become "//out" after the folder.
    QString prog = QDir::toNativeSeparators(ProgramFolder());
    while (prog.endsWith(u'\\') || prog.endsWith(u'/'))
        prog.chop(1);
    p.replace(u"%PROG_PATH%"_s, prog, Qt::CaseInsensitive);
    p.replace(u"%TEMP_PATH%"_s, QDir::tempPath(), Qt::CaseInsensitive);
    // Doubled separators are folded after the start, so that a network
    // share ("\\\\serwer\\...", "//serwer/...") keeps its leading pair.
    for (const QString &twice : {u"//"_s, u"\\\\"_s}) {
        qsizetype at = p.indexOf(twice, 1);
        // The search goes on at the same place after each removal, so longer runs shrink too:
        // "a///b" becomes "a//b" and then "a/b". Starting at 1 leaves a pair at the very front
        // alone.
        while (at > 0) {
            p.remove(at, 1);
            at = p.indexOf(twice, 1);
        }
    }
    return p;
}

namespace {

// Puts the contractor of the printed document into the path and creates the folder with its
// missing parents. Each query runs just when its marker is in the path.
QString contractorMacro(const QString &path, const QString &objectGUID)
{
    QString p = path;
    if (p.contains(u"[kontrsymbol]"_s, Qt::CaseInsensitive)) {
        QString symbol = firstText(
            u"SELECT k.symbol FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {objectGUID});
        // The symbol names a folder: no separators, no drive, no way up.
        symbol.replace(QRegularExpression(u"[\\\\/:*?\"<>|]"_s), u"_"_s);
        if (symbol == u"."_s || symbol == u".."_s)
            symbol = u"_"_s;
        p.replace(u"[kontrsymbol]"_s, symbol, Qt::CaseInsensitive);
    }
    if (p.contains(u"[kontridn]"_s, Qt::CaseInsensitive)) {
        QString idn = firstText(
            u"SELECT k.idn FROM opng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s, {objectGUID});
        // The document is looked up in opng first and in zmng when that gives no number. If
        // neither knows it, the marker becomes 0, so the path still has a folder name at that
        // place.
        if (idn.toInt() == 0)
            idn = firstText(u"SELECT k.idn FROM zmng o JOIN kontrah k ON k.GUID = o.kontrGUID WHERE o.GUID = ?"_s,
                            {objectGUID});
        p.replace(u"[kontridn]"_s, QString::number(idn.toInt()), Qt::CaseInsensitive);
    }
    QDir().mkpath(p);
    return p;
}

}   // namespace

bool TRPresentRepPersist::BuildCollector()
{
    // With KeepCollector set the items of earlier requests stay, and the new sections are added
    // behind them.
    if (!KeepCollector)
        Collector.Clear();
    // PrintMode in the request overrides the mode it was called with. The folder comes from
    // OutputPath or, without one, from the user; for a PDF the value IREG takes it from the
    // setting PrintOutputPath, where the contractor markers are allowed.
    // "PrintMode=PDF;OutputPath=/out" without ExportFilename gives "/out/Dok_[nrdokfin]", the part
    // in brackets being left in place here.
    const QString requested = Param(u"PrintMode"_s);
    if (requested == u"PDF" || requested == u"HTML") {
        const bool pdf = requested == u"PDF";
        PresentMode = pdf ? pmPDF : pmHTML;
        QString folder;
        if (HasParam(u"OutputPath"_s)) {
            folder = Param(u"OutputPath"_s);
            if (pdf && folder == u"IREG")
                folder = contractorMacro(ExpandPathMacros(textSetting(u"PrintOutputPath"_s, QString(), PrintsPath)),
                                         GetObjectGUID());
            else
                folder = ExpandPathMacros(folder);
        } else {
            folder = PickOutputFolder() ? PickOutputFolder()(pdf ? u"*.pdf"_s : u"*.*"_s) : QString();
        }
        const QString name = Param(u"ExportFilename"_s);
        OutputPath = folder + u'/' + (name.isEmpty() ? (pdf ? u"Dok_[nrdokfin]"_s : u"FV_[nrdokfin]"_s) : name);
    } else if ((PresentMode == pmPDF || PresentMode == pmHTML) && RequestMode != pmMail && HasParam(u"OutputPath"_s)) {
        // A file request naming its path (folder and file pattern) writes
        // there; without it the files would fall into the working folder
        // under the collector's default name, each over the last.
        OutputPath = ExpandPathMacros(Param(u"OutputPath"_s));
    }
    // Not an error at this point: a scenario without sections returns true, and Present_ stops on
    // SectionsFound.
    if (!OpenSections(Scenario))
        return true;
    // What is gathered for the sections starts afresh. BuiltSectionParams, m_universal and
    // m_builtIps each get one entry in the same pass of the loop below and so stay in step with
    // one another.
    AllowPrintDialog = true;
    BuiltSectionParams.clear();
    m_universal.clear();
    m_builtIps.clear();
    InitSQL.clear();
    DataSQL.clear();
    FinalSQL.clear();
    IPSValues.clear();
    m_ipsValues.clear();
    IApplicationMailSender *mail = ApplicationMailSender();
    if (mail && !m_sections.empty()) {
        const TSectionRow &first = m_sections.front();
        const QString subject = mail->GetSubject();
        // The scenario's MailSubject replaces the marker if it is longer than one character;
        // otherwise the printout's name does, with its Polish letters made plain.
        if (first.NazwaWydruku.size() > 1 && subject.contains(u"[Nazwa_wydruku]"_s))
            mail->SetSubject(QString(subject).replace(
                u"[Nazwa_wydruku]"_s,
                first.MailSubject.size() > 1 ? first.MailSubject : plainLetters(first.NazwaWydruku)));
    }
    try {
        for (const TSectionRow &s : m_sections) {
            // FileName comes through a LEFT JOIN, so it is empty when the section's file has no
            // print template row in system_files.
            if (s.FileName.isEmpty()) {
                showMessage(u"Wydruk został anulowany z powodu błędu w strukturze danych.\nSzablon \"%1\" sekcji %2 "
                            "nie jest zarejestrowany w tabeli system_files.\nProsimy skontaktować się z "
                            "użytkownikiem z prawami administratora w bazie lub kliknąc w POMOC"_s
                                .arg(s.File)
                                .arg(s.Lp),
                            u"HELP_PrintCancel"_s);
                return true;
            }
            // Done before the template is looked up, so that the path found below already leads to
            // the replaced file.
            if (s.UpdateAlert && setting(u"Sprawdzaj nowsze wersje"_s, false, FRSettingsPath))
                UpdateTemplateFromNew(s.FileName);
            const QString path = FindReportFile(s.FileName, true, true);
            if (path.isEmpty() || !QFileInfo::exists(path))
                return true;
            SectionParams = splitLines(s.Params);
            BuiltSectionParams.push_back(SectionParams);
            // The section's user query as the report's datasets.
            std::vector<TUniversalData> universal;
            bool queried = false;
            // A section can feed the report up to two data sets, each described by its own
            // parameters: UniversalOne_SQL names the statement and UniversalOne_Name the data set.
            // "SQL2" takes data_sql, and any other text that is not empty takes init_sql.
            for (const QString &which : {u"UniversalOne"_s, u"UniversalTwo"_s}) {
                const QString sqlParam = valueOf(SectionParams, which + u"_SQL"_s);
                if (sqlParam.isEmpty())
                    continue;
                // The statements and the asked parameters are read once for both data sets, so the
                // user does not answer twice. They have to be read before OpenSectionQuery, which
                // puts the answers into the statement.
                if (!queried && ReadSectionSQL(Scenario, s.Lp))
                    ReadSectionParams(Scenario, s.Lp);
                queried = true;
                auto r = OpenSectionQuery(sqlParam == u"SQL2" ? DataSQL : InitSQL);
                QStringList columns;
                for (const TSQLColumn &c : r->Columns())
                    columns << c.Name;
                // The rows are copied because the report walks them later, when the query's result
                // is gone.
                auto data = std::make_shared<TMemoryReportData>(columns);
                for (int row = 0; row < r->RowCount(); ++row) {
                    std::vector<Variant> values;
                    for (int c = 0; c < r->ColumnCount(); ++c)
                        values.push_back(r->Value(row, c));
                    data->AddRow(std::move(values));
                }
                QString name = valueOf(SectionParams, which + u"_Name"_s);
                universal.push_back({name.isEmpty() ? which : name, std::move(data)});
            }
            m_universal.push_back(std::move(universal));
            // IPSValues is one field for the whole presenter, so each section's answers are
            // copied. A section without a query gets an empty list and does not inherit the
            // answers of the section before it.
            m_builtIps.push_back(queried ? IPSValues : QStringList());
            const QString sectionMode = valueOf(SectionParams, u"PrintMode"_s);
            // A section's mode is written to the presenter's own field and so also holds for the
            // sections after it, until one of them sets another. A preview is left alone: once the
            // mode is pmPreview, later sections cannot change it.
            if (!sectionMode.isEmpty() && PresentMode != pmPreview) {
                const QString m = sectionMode.toUpper();
                if (m == u"PRINT")
                    PresentMode = pmPrint;
                else if (m == u"PREVIEW")
                    PresentMode = pmPreview;
                else if (m == u"PDF") {
                    PresentMode = pmPDF;
                    const QString out = valueOf(SectionParams, u"OutputPath"_s);
                    const QString folder = !out.isEmpty() ? ExpandPathMacros(out)
                                           : PickOutputFolder()   ? PickOutputFolder()(u"*.*"_s)
                                                                  : QString();
                    QString prefix = valueOf(SectionParams, u"PDFPrefix"_s);
                    if (prefix.isEmpty())
                        prefix = u"/FV_[nrdokfin]"_s;
                    // Folder and prefix are joined without a separator, so a PDFPrefix has to
                    // bring its own, as the default does. A doubled one is folded: "/out/" and
                    // "/FV_[nrdokfin]" give "/out/FV_[nrdokfin]".
                    OutputPath = ExpandPathMacros(folder + prefix);
                }
            }
            if (valueOf(SectionParams, u"NoPrint"_s) == u"1")
                continue;
            TFRCollectorItem &item =
                Collector.AddSectionItem(nullptr, this, s.Lp, path, s.Copies, s.PrintWithPrev);
            item.PresentMode = PresentMode;
            item.Sekcja = s.Sekcja;
            item.RodzajObj = s.RodzajObj;
            item.IsMagazynowy = false;
            item.Descr = s.Opis;
            item.Params = SectionParams;
            item.LocalPageEnum = s.LocalPageEnum;
            // The section must ask for the dialog, and no section before it may have got a printer
            // of its own. After that a fixed scenario, "NoDialog" in either option or
            // PrintWithNoDialogs=1 in the request still turns it off.
            item.ShowDialogBeforePrint = s.ShowDialog && AllowPrintDialog;
            if (item.ShowDialogBeforePrint)
                item.ShowDialogBeforePrint = !ScenarioFixed && !isNoDialog(OptionA) && !isNoDialog(OptionB)
                                             && Param(u"PrintWithNoDialogs"_s) != u"1";
            // A section printed together with the previous one sets no printer of its own. The
            // first item has no previous one, so it gets a printer in any case.
            if (Collector.Count() == 1 || !s.PrintWithPrev) {
                try {
                    QString printer;
                    // A printer found on this station by its network address is preferred. The
                    // name from station_printers is used just when the address is empty or not
                    // found here.
                    if (!s.NetAddress.isEmpty()) {
                        LocalPrinters().Refresh();
                        const int k = LocalPrinters().IndexOfAddress(s.NetAddress);
                        if (k >= 0)
                            printer = LocalPrinters().Item(k).PrinterName;
                    }
                    if (printer.isEmpty() && !s.PrinterName.isEmpty() && s.PrinterName != u"brak")
                        printer = s.PrinterName;
                    if (!printer.isEmpty()) {
                        item.SetPrinterName(printer);
                        if (s.Podajnik > 0)
                            item.Bin = s.Podajnik;
                        // The name is read back from the item: a dialog is left out just when the
                        // item really holds a printer. AllowPrintDialog then stays off for the
                        // remaining sections too.
                        if (!item.PrinterName().isEmpty()) {
                            item.ShowDialogBeforePrint = false;
                            AllowPrintDialog = false;
                        }
                    }
                } catch (const std::exception &e) {
                    showMessage(u"Err: "_s + QString::fromUtf8(e.what()));
                }
            }
            item.SetOrientation(s.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
            bool footer = true;
            for (const char *n : {"NoStopka", "NoFooter", "X_NoFooter"})
                if (valueOf(SectionParams, QString::fromLatin1(n)) == u"1")
                    footer = false;
            item.PageFooterAutoCreate = footer;
            if (footer) {
                bool ok = false;
                // The height is given in centimetres with a comma or a point, and PageFooterTop
                // takes ten times that: "1,5" gives 15. A missing or unreadable value counts as 1
                // and gives 10.
                const double cm = valueOf(SectionParams, u"StopkaHeight"_s).replace(u',', u'.').toDouble(&ok);
                item.PageFooterTop = (ok ? cm : 1.0) * 10.0;
            }
        }
    } catch (const std::exception &e) {
        // The build failed: what was built stays, and the request fails.
        showMessage(u"Err BuildCollector: "_s + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// All items get the same base name, and just for PDF and HTML. It runs after the sections are
// built, because a section may have changed both PresentMode and OutputPath.
bool TRPresentRepPersist::PrepareExportFileNames()
{
    if (!OutputPath.isEmpty() && (PresentMode == pmPDF || PresentMode == pmHTML))
        for (int i = 0; i < Collector.Count(); ++i)
            Collector.Item(i).SetFrxExportBaseName(OutputPath);
    return true;
}

// --- Section queries --------------------------------------------------------

bool TRPresentRepPersist::ReadSectionSQL(const QString &ScenarioGUID, int SectionNo)
{
    // Cleared before the query, so a section without stored statements does not run those of the
    // section before it.
    InitSQL.clear();
    DataSQL.clear();
    FinalSQL.clear();
    auto r = rows(u"SELECT i.init_sql, i.data_sql, i.final_sql FROM ips_ng i "
                  "JOIN rep_sekcje rs ON rs.ips_guid = i.GUID WHERE rs.scenario = ? AND rs.lp = ?"_s,
                  {ScenarioGUID, SectionNo});
    if (!r || r->RowCount() == 0)
        return false;
    InitSQL = cell(*r, 0, u"init_sql"_s);
    DataSQL = cell(*r, 0, u"data_sql"_s);
    FinalSQL = cell(*r, 0, u"final_sql"_s);
    return true;
}

// Collects the parameter values in the order of lp. The column rodzaj says where a value comes
// from: 1 runs get_sql as a query, 5 reads the field of that name from the browse's current row,
// and the default asks the user. True means that at least one value was taken.
bool TRPresentRepPersist::ReadSectionParams(const QString &ScenarioGUID, int SectionNo)
{
    IPSValues.clear();
    m_ipsValues.clear();
    auto r = rows(u"SELECT ip.rodzaj, ip.get_sql, ip.ftyp, ip.nazwa, ip.parametr FROM ips_params ip "
                  "JOIN rep_sekcje rs ON rs.ips_guid = ip.guid_ng WHERE rs.scenario = ? AND rs.lp = ? "
                  "ORDER BY ip.lp"_s,
                  {ScenarioGUID, SectionNo});
    IValueDialogs &dialogs = Screen().ValueDialogs();
    bool taken = false;
    for (int i = 0; r && i < r->RowCount(); ++i) {
        const QString source = cell(*r, i, u"get_sql"_s);
        const QString name = cell(*r, i, u"parametr"_s);
        QString value = source;
        switch (cellInt(*r, i, u"rodzaj"_s)) {
        case 1: {
            // The values taken so far are already in m_ipsValues, so this query may use the
            // parameters with a lower lp as #name#.
            auto first = OpenSectionQuery(source);
            value = first && first->RowCount() > 0 && first->ColumnCount() > 0 ? VarToStr(first->Value(0, 0))
                                                                              : QString();
            break;
        }
        case 4: value = u"(jeszcze nie dziala)"_s; break;
        case 5: {
            TDataSet *ds = BrowseShell ? BrowseShell->GetEditDataSet() : nullptr;
            TField *f = ds && ds->Active() ? ds->FindField(source) : nullptr;
            value = f ? f->AsString() : QString();
            break;
        }
        default: {
            const QString prompt = cell(*r, i, u"nazwa"_s);
            // When the user is asked, get_sql holds the value the dialog starts with and ftyp
            // picks the kind of dialog. Each cancelled dialog gives a value that ends the loop
            // below.
            switch (cellInt(*r, i, u"ftyp"_s)) {
            case 1: {
                int n = source.toInt();
                value = dialogs.ExecuteEditInteger(n, prompt, QString())
                            ? QString::number(n)
                            : u"-1"_s;
                break;
            }
            case 2: {
                double d = QString(source).replace(u',', u'.').toDouble();
                // The answer is written with a point and four places, so 2,5 goes into the query
                // as "2.5000" whatever the station's locale.
                value = dialogs.ExecuteEditFloat(d, prompt) ? QString::number(d, 'f', 4)
                                                                                     : u"-1"_s;
                break;
            }
            case 3:
            case 9: {
                // A date starts at today, not at the value in get_sql.
                TDateTime d = Date();
                value = dialogs.ExecuteEditDate(prompt, d)
                            ? DateTimeToQDate(d).toString(u"yyyy-MM-dd"_s)
                            : u"0000-00-00"_s;
                break;
            }
            default:
                if (!dialogs.InputQuery(u"Edycja parametru"_s, prompt, value))
                    value = u"-1"_s;
                break;
            }
            break;
        }
        }
        // These two values stand for a cancelled dialog, so the rest is not asked and the earlier
        // answers stay. A typed -1, or one that a query or field returns, ends the loop in the
        // same way.
        if (value == u"0000-00-00" || value == u"-1")
            break;
        // The same answer is kept twice: with the IPS_ prefix as a variable for the report, and
        // under its bare name for the #name# markers in OpenSectionQuery.
        IPSValues << u"IPS_"_s + name + u'=' + value;
        m_ipsValues.push_back({name, value});
        taken = true;
    }
    return taken;
}

namespace {

// The first word of a statement, its comments and blanks passed over.
QString firstWord(const QString &sql)
{
    static const QRegularExpression lead(u"^(\\s+|--[^\\n]*\\n|#[^\\n]*\\n|/\\*.*?\\*/|\\()*([A-Za-z]+)"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto m = lead.match(sql);
    return m.hasMatch() ? m.captured(2).toUpper() : QString();
}

// The statement with every quoted text, name and escaped character blanked,
// so what is looked for is never found inside a value.
QString outsideQuotes(const QString &sql)
{
    // An escaped pair becomes one blank, so positions in the result do not match those in the
    // statement; it is meant for searching. For "SELECT 'a;b'" no semicolon is left, while "SELECT
    // 1; SELECT 2" keeps its own. A doubled quote closes and opens again, so the text after it
    // stays blanked.
    QString bare;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
            bare += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        bare += quote.isNull() ? c : u' ';
    }
    return bare;
}

// Whether INTO stands outside quotes: a SELECT ... INTO OUTFILE or
// DUMPFILE writes a file on the server however read-only the transaction.
bool holdsInto(const QString &sql)
{
    // The word boundaries keep longer names out: a column "into_date" does not match, since the
    // underscore counts as part of a word.
    static const QRegularExpression into(u"\\bINTO\\b"_s, QRegularExpression::CaseInsensitiveOption);
    return outsideQuotes(sql).contains(into);
}

// Whether a ";" stands outside quotes (a second statement).
bool holdsSecondStatement(const QString &sql) { return outsideQuotes(sql).contains(u';'); }

// Whether the statement would take, wait for or look at a lock, or wait on
// purpose: a stored statement runs in a colleague's print, on his session,
// where a named lock stays until the session ends and a wait holds his
// print up. Only texts in single quotes are passed over (a name in back
// quotes or double quotes still names the function, and a comment may be
// run by the server as code).
bool holdsLockOrWait(const QString &sql)
{
    QString bare;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (quoted) {
            if (c == u'\\')
                ++i;
            else if (c == u'\'')
                quoted = false;
            bare += u' ';
            continue;
        }
        if (c == u'\'')
            quoted = true;
        bare += quoted ? u' ' : c;
    }
    // The \s+ also finds words split over two lines, such as FOR at the end of one and UPDATE on
    // the next. A column called sleep_time does not match, but one called sleep does, and its
    // query is refused.
    static const QRegularExpression locks(
        u"\\b(GET_LOCK|RELEASE_LOCK|RELEASE_ALL_LOCKS|IS_FREE_LOCK|IS_USED_LOCK|SLEEP|BENCHMARK|MASTER_POS_WAIT|"
        "MASTER_GTID_WAIT|FOR\\s+UPDATE|LOCK\\s+IN\\s+SHARE\\s+MODE|FOR\\s+SHARE)\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    return bare.contains(locks);
}

// The time a stored statement may run, in seconds.
constexpr int StoredStatementSeconds = 30;

}   // namespace

// Runs one stored SELECT or WITH statement of a section with its markers filled in. A lost
// connection and a refused statement both throw EDatabaseError, which BuildCollector shows to the
// user before it fails the request.
std::unique_ptr<TSQLResult> TRPresentRepPersist::OpenSectionQuery(const QString &Sql)
{
    IConnectSupport *w = work();
    if (!w)
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    QString text = Sql.trimmed();
    // Semicolons at the end are cut before the check, so "SELECT 1;" passes and just a semicolon
    // further inside counts as a second statement.
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    const QString word = firstWord(text);
    if ((word != u"SELECT" && word != u"WITH") || holdsSecondStatement(text) || holdsInto(text))
        throw EDatabaseError(u"Zapytanie sekcji wydruku może być tylko jednym poleceniem SELECT."_s);
    // The markers become bound values, in the order they stand.
    std::vector<Variant> args;
    QString bound;
    // Three forms are known: the GUID of the browse's current row, the GUID of the printed object,
    // and an answered parameter between two # signs.
    static const QRegularExpression marker(u"\\[cds:\"GUID\"\\]|\\[\"GUID\"\\]|#([A-Za-z0-9_]+)#"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    qsizetype at = 0;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString value;
        bool known = true;
        if (m.captured(0).startsWith(u"[cds"_s, Qt::CaseInsensitive)) {
            TDataSet *ds = BrowseShell ? BrowseShell->GetEditDataSet() : nullptr;
            TField *f = ds && ds->Active() ? ds->FindField(u"GUID"_s) : nullptr;
            value = f ? f->AsString() : QString();
        } else if (m.captured(0).startsWith(u'[')) {
            value = GetObjectGUID();
        } else {
            known = false;
            // The loop does not stop at the first match, so of two parameters with the same name
            // the later one counts.
            for (const auto &[name, v] : m_ipsValues)
                if (name.compare(m.captured(1), Qt::CaseInsensitive) == 0) {
                    value = v;
                    known = true;
                }
        }
        // A #name# nobody answered stays in the statement as written: at is not moved, so the text
        // is copied along with the next piece.
        if (!known)
            continue;
        // "WHERE d = #Od# AND g = ["GUID"]" becomes "WHERE d = ? AND g = ?" with the values in the
        // same order. The value travels apart from the statement, so quotes inside it cannot
        // change what is run.
        bound += text.mid(at, m.capturedStart() - at) + u'?';
        at = m.capturedEnd();
        args.push_back(value);
    }
    bound += text.mid(at);
    return readOnlyRows(bound, args);
}

// Like OpenSectionQuery, but the caller brings the markers with their values, and a CALL is
// allowed as well.
std::unique_ptr<TSQLResult> TRPresentRepPersist::OpenSectionStatement(
    const QString &Sql, const std::vector<std::pair<QString, QString>> &Markers)
{
    if (!work())
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    QString text = Sql.trimmed();
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    const QString word = firstWord(text);
    if ((word != u"SELECT" && word != u"WITH" && word != u"CALL") || holdsSecondStatement(text) || holdsInto(text))
        throw EDatabaseError(u"Polecenie sekcji wydruku może być tylko jednym poleceniem SELECT lub CALL."_s);
    // Each marker, bare or in quotes, becomes a bound value where it stands.
    QStringList alternatives;
    for (const auto &[marker, value] : Markers) {
        // Escaped, because a marker may hold characters such as brackets that mean something in a
        // regular expression. The quotes around a marker are part of the match, since a question
        // mark left between quotes would be plain text to the server and no parameter.
        const QString m = QRegularExpression::escape(marker);
        alternatives << u"'%1'|\"%1\"|%1"_s.arg(m);
    }
    std::vector<Variant> args;
    QString bound;
    qsizetype at = 0;
    if (!alternatives.isEmpty()) {
        // The first alternative that fits wins, so when one marker is the beginning of another,
        // the longer one has to come first in Markers.
        const QRegularExpression any(alternatives.join(u'|'), QRegularExpression::CaseInsensitiveOption);
        for (auto it = any.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QString found = m.captured(0);
            // The quotes are taken off before the comparison, because Markers holds the bare
            // names.
            if (found.size() > 1 && (found.front() == u'\'' || found.front() == u'"') && found.back() == found.front())
                found = found.mid(1, found.size() - 2);
            for (const auto &[marker, value] : Markers)
                if (found.compare(marker, Qt::CaseInsensitive) == 0) {
                    args.push_back(value);
                    break;
                }
            bound += text.mid(at, m.capturedStart() - at) + u'?';
            at = m.capturedEnd();
        }
    }
    bound += text.mid(at);
    return readOnlyRows(bound, args);
}

// The common end of both ways to run a stored statement. The text is checked with its question
// marks already in place, so a word like SLEEP in a bound value does not get the statement
// refused.
std::unique_ptr<TSQLResult> TRPresentRepPersist::readOnlyRows(const QString &Sql, const std::vector<Variant> &Args)
{
    if (holdsLockOrWait(Sql))
        throw EDatabaseError(u"Zapytanie wydruku nie może zakładać blokad ani czekać (GET_LOCK, SLEEP, BENCHMARK, "
                             "FOR UPDATE i podobne)."_s);
    // A transaction of its own, read-only: the stored text cannot write.
    if (firstText(u"SELECT @@in_transaction"_s, {}) == u"1")
        throw EDatabaseError(u"Zapytania sekcji wydruku nie można wykonać w otwartej transakcji."_s);
    // The mode holds for transactions that begin after it and not for one already open, which is
    // why an open one was refused above.
    rows(u"SET SESSION TRANSACTION READ ONLY"_s);
    // The guard runs even when the query throws. Without it the session would stay read-only, and
    // the program's later saves on this connection would fail. An exception must not leave the
    // guard, so an error is just logged.
    const auto readWrite = qScopeGuard([] {
        try {
            rows(u"SET SESSION TRANSACTION READ WRITE"_s);
        } catch (const std::exception &) {
            LogIgnoredError(lcPresenter(), u"Przywrócenie zapisu w sesji"_s);
        }
    });
    // Within a time limit: a statement that reads too long ends with the
    // server's message, and the print goes on without its rows.
    return rows(u"SET STATEMENT max_statement_time = %1 FOR "_s.arg(StoredStatementSeconds) + Sql, Args);
}

// Offers to replace a template by a newer one from the New folder. False covers nothing newer, a
// refusal by the user and a failed file operation alike; BuildCollector ignores it and prints with
// the template it then finds.
bool TRPresentRepPersist::UpdateTemplateFromNew(const QString &FileName)
{
    const QString name = QFileInfo(FileName).fileName();
    const QString current = FindReportFile(name, true, false);
    const QString candidate = ProgramDataFolder() + u"/New/"_s + name;
    const QFileInfo cur(current), cand(candidate);
    if (!cur.exists() && !cand.exists())
        return false;
    // The candidate must be strictly newer by its file time, so equal times keep the current
    // template. Without a current file any candidate is offered.
    if (!cand.exists() || (cur.exists() && cand.lastModified() <= cur.lastModified()))
        return false;
    if (!ScreenQuestion(
            u"Istnieje nowsza wersja szablonu dla niniejszego wydruku (%1).\rCzy mam na nią podmienić ?"_s.arg(name),
            true))
        return false;
    // A template built into the program is not replaced: the new one goes
    // into Reports, where it is found first from now on.
    const bool onDisk = cur.exists() && !IsDeliveredReportFile(current);
    const QString target = onDisk ? cur.absoluteFilePath() : ProgramDataFolder() + u"/Reports/"_s + name;
    // The old template has to be moved away first, because QFile::copy does not overwrite an
    // existing file. It stays beside the new one under the prefix "old_".
    if (onDisk && !QFile::rename(target, cur.absolutePath() + u"/old_"_s + cur.fileName()))
        return false;
    return QFile::copy(candidate, target);
}

// --- Variables --------------------------------------------------------------

bool TRPresentRepPersist::GetReportValue(const QString &Name, Variant &Value)
{
    // The presenter's own variables answer even when empty (a firm without a
    // fax prints no fax); other names only with a value.
    static const QStringList own = {
        u"FOOTERTEXT"_s,     u"V_PieczatkaFirmowa"_s, u"V_KRSFirmy"_s,     u"V_KRS"_s,          u"V_NIPFirmy"_s,
        u"V_AdresFirmy"_s,   u"V_NazwaFirmy"_s,       u"V_TelefonFirmy"_s, u"V_FaxFirmy"_s,     u"V_EmailFirmy"_s,
        u"V_Miasto"_s,       u"V_OwnerContact"_s,     u"V_ShortNazwaFirmy"_s, u"V_Scenario"_s,  u"V_Scenariusz"_s,
        u"V_PrintMode"_s,    u"V_Kraj"_s,             u"V_KrajWystawcy"_s, u"V_PodpisOsoba_L"_s, u"V_Wystawil"_s};
    // Starts from the incoming value, because RepGetValue leaves a name it does not know
    // untouched. Such a name counts as answered if the caller passed in a value that is not empty.
    Variant v = Value;
    RepGetValue(Name, v);
    if (!v.HasValue() || VarToStr(v).isEmpty()) {
        // FOOTERTEXT is known in any letter case, the other names just as they are written in the
        // list.
        const bool known = Name.compare(u"FOOTERTEXT"_s, Qt::CaseInsensitive) == 0 || own.contains(Name);
        if (known)
            Value = QString();
        return known;
    }
    Value = v;
    return true;
}

bool TRPresentRepPersist::SectionParamGetValue(const QString &Name, Variant &Value)
{
    if (!SectionsFound)
        return false;
    TFRCollectorItem *item = Collector.GetCurrentItem();
    if (!item)
        return false;
    const int index = Collector.CurrentIndex;
    if (index >= 0 && size_t(index) < BuiltSectionParams.size())
        SectionParams = BuiltSectionParams[size_t(index)];
    if (index >= 0 && size_t(index) < m_builtIps.size())
        IPSValues = m_builtIps[size_t(index)];
    // The section's own parameters come before the asked ones. Those are stored with their prefix,
    // as in "IPS_Od=2024-01-01", so the name is looked up whole. An empty value counts as no
    // answer.
    QString v = valueOf(SectionParams, Name);
    // The asked parameters of the section's query.
    if (v.isEmpty() && Name.startsWith(u"IPS_"_s, Qt::CaseInsensitive))
        v = valueOf(IPSValues, Name);
    if (!v.isEmpty()) {
        Value = v;
        return true;
    }
    return false;
}

// The names are tried in a fixed order and the section's parameters come last, so a section cannot
// override a name such as V_NazwaFirmy. Apart from FOOTERTEXT the names are case-sensitive. An
// unknown name leaves Value as it was, which GetReportValue relies on.
void TRPresentRepPersist::RepGetValue(const QString &Name, Variant &Value)
{
    // The page footer of a printed document names who printed it, where
    // the station asks for that; the database it was read from is nothing
    // the document's reader needs.
    if (Name.compare(u"FOOTERTEXT"_s, Qt::CaseInsensitive) == 0) {
        QStringList parts;
        if (setting(u"LoginWStopceWydrukow"_s, false, PrintsPath) && CurrentUser())
            parts << CurrentUser()->GetLogin();
        if (setting(u"ImieNazwiskoWStopceWydrukow"_s, false, PrintsPath))
            parts << u"wydrukował: "_s + loggedFullName();
        Value = parts.join(u' ');
        return;
    }
    static const std::map<QString, QString> owner = {
        {u"V_NIPFirmy"_s, u"O_NIP"_s},        {u"V_NazwaFirmy"_s, u"O_Pelna_nazwa"_s},
        {u"V_TelefonFirmy"_s, u"O_Telefon"_s}, {u"V_FaxFirmy"_s, u"O_Faks"_s},
        {u"V_Miasto"_s, u"O_Miasto"_s},
    };
    if (auto it = owner.find(Name); it != owner.end()) {
        Value = textSetting(it->second, QString(), u"Owner"_s);
        return;
    }
    if (Name == u"V_AdresFirmy") {
        const auto o = [](const char *k) { return textSetting(QString::fromLatin1(k), QString(), u"Owner"_s); };
        // Street "Długa", house 5, flat 3, code 00-001 and town Warszawa give "Długa 5/3, 00-001
        // Warszawa"; without a flat the "/3" is left out.
        QString street = (o("O_Ulica") + u' ' + o("O_Nr_domu")).trimmed();
        if (!o("O_Nr_lokalu").isEmpty())
            street += u'/' + o("O_Nr_lokalu");
        Value = (street + u", "_s + (o("O_Kod_poczt") + u' ' + o("O_Miasto")).trimmed()).trimmed();
        return;
    }
    if (Name == u"V_EmailFirmy" || Name == u"V_OwnerContact") {
        Value = textSetting(Name == u"V_EmailFirmy" ? u"Email"_s : u"Osoba_kontaktowa"_s, QString(), u"DaneFirmy"_s);
        return;
    }
    if (Name == u"V_KRSFirmy" || Name == u"V_KRS") {
        Value = textSetting(u"KRS"_s, u"(brak danych)"_s, u"DaneFirmy"_s);
        return;
    }
    if (Name == u"V_ShortNazwaFirmy") {
        Value = textSetting(u"Nazwa_skrocona"_s, u"(brak danych)"_s, u"DaneFirmy"_s);
        return;
    }
    if (Name == u"V_PieczatkaFirmowa") {
        const QString file = textSetting(u"Pieczatka firmowa na wydrukach"_s, u"pieczatka.jpg"_s, PrintsPath);
        const QString path = FindReportFile(file, false, true);
        // The report gets the path of the stamp's picture, or an empty text when there is no such
        // file, so that it is not sent after a missing picture.
        Value = !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
        return;
    }
    if (Name == u"V_Scenario" || Name == u"V_Scenariusz") {
        Value = Scenario;
        return;
    }
    if (Name == u"V_PrintMode") {
        // Any mode other than print and preview reads as EXPORT, pmPDF and pmHTML among them.
        Value = PresentMode == pmPrint ? u"PRINT"_s : PresentMode == pmPreview ? u"PREVIEW"_s : u"EXPORT"_s;
        return;
    }
    if (Name == u"V_Kraj" || Name == u"V_KrajWystawcy") {
        // Asked of the database once for each presenter. The flag is needed because the country
        // may be empty, and an empty text alone would bring a new query for each field that shows
        // it. A country changed later is seen by a new presenter.
        if (!m_countryRead) {
            m_country = firstText(u"SELECT s.nazwa FROM IReg I JOIN Kraje s ON I.ValueA = s.idn_kraju "
                                  "WHERE I.IdKey = 'Kraj' AND I.IdPath LIKE '%DaneFirmy'"_s,
                                  {});
            m_countryRead = true;
        }
        Value = m_country;
        return;
    }
    if (Name == u"V_PodpisOsoba_L" || Name == u"V_Wystawil") {
        Value = loggedFullName();
        return;
    }
    Variant v;
    if (SectionParamGetValue(Name, v))
        Value = v;
}

// The functions a template's script may call, by names in any letter case. False says that the
// name is not one of them. A missing argument reads as an unset variant and does not fail.
bool TRPresentRepPersist::ScriptUserFunction(const QString &Name, const std::vector<Variant> &Args, Variant &Result)
{
    const QString n = Name.toUpper();
    const auto arg = [&Args](size_t i) { return i < Args.size() ? Args[i] : Variant(); };
    const auto num = [&](size_t i) {
        // A number passed as text may have a decimal comma: "12,5" reads as 12.5. A text that is
        // no number gives 0.
        const Variant v = arg(i);
        return v.IsNumeric() ? v.ToDouble() : VarToStr(v).replace(u',', u'.').toDouble();
    };
    if (n == u"GET_FILEDIR") {
        Result = FindReportFile(VarToStr(arg(0)), true, true);
    } else if (n == u"RND2") {
        Result = roundDecimals(num(0), 2);
    } else if (n == u"RNDN") {
        // The number of places comes first here and the value second, the other way round than in
        // roundDecimals: RNDN(1, 12.34) gives 12.3.
        Result = roundDecimals(num(1), int(num(0)));
    } else if (n == u"GET_SLOWNIE") {
        Result = ReportAmountInWords(num(0), u"PLN"_s, u"0"_s);
    } else if (n == u"GET_SLOWNIEWAL") {
        Result = ReportAmountInWords(num(0), VarToStr(arg(1)), VarToStr(arg(2)));
    } else if (n == u"CONVERTCHARSET") {
        Result = convertCharSet(VarToStr(arg(0)), VarToStr(arg(1)), VarToStr(arg(2)));
    } else if (n == u"CONCATSTR") {
        const QString a = VarToStr(arg(0)), b = VarToStr(arg(1));
        // The third argument is a separator used just between two texts that are not empty: "a",
        // "b" and ", " give "a, b", while an empty first text gives "b" alone.
        Result = a.isEmpty() ? b : b.isEmpty() ? a : a + VarToStr(arg(2)) + b;
    } else {
        return false;
    }
    return true;
}

// --- Mail -------------------------------------------------------------------

QString TRPresentRepPersist::MailFolder() { return PresentMailFolder(); }

// A mail takes whatever files lie in this folder, so it must be emptied before new ones are
// written, or the files of the last mail would go to the next recipient. Subfolders are left
// alone.
void TRPresentRepPersist::EmptyMailFolder()
{
    QDir d(MailFolder());
    for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
}

bool TRPresentRepPersist::PrepareMail()
{
    if (!ApplicationMailSender())
        return false;
    EmptyMailFolder();
    if (Scenario.isEmpty()) {
        showMessage(ScenarioNotDefined.arg(Scenario));
        return true;
    }
    // From here on the request is a PDF export into files. RequestMode keeps the fact that they
    // are to be mailed, and RunCollector and BuildCollector read it there.
    PresentMode = pmPDF;
    RequestMode = pmMail;
    // A UseMapi given in the request wins, even UseMapi=0; the setting counts just when the
    // request says nothing.
    if (!HasParam(u"UseMapi"_s) && setting(u"Always_use_Mapi"_s, false, MailSectionPath))
        Params << u"UseMapi=1"_s;
    UseOwnMailClient = Param(u"UseMapi"_s) != u"1";
    OutputPath = Param(u"OutputPath"_s);
    // The path ends in the beginning of a file name and not in a folder. The name is joined on
    // directly, so MailFolder has to end with a separator.
    if (OutputPath.isEmpty())
        OutputPath = MailFolder() + u"Dokument_"_s;
    return true;
}

namespace {

// One path on each line, sorted by name so that the attachments keep a steady order. Hidden files
// are not attached.
QString mailAttachments()
{
    QStringList files;
    for (const QFileInfo &f : QDir(TRPresentRepPersist::MailFolder()).entryInfoList(QDir::Files, QDir::Name))
        files << f.absoluteFilePath();
    return files.join(u'\n');
}

void showSendErrors(const QString &errors)
{
    showMessage(u"Proces zwrócił następujące błędy...\n"_s + errors);
}

}   // namespace

// Expects the files to lie in the mail folder already, as Present_ has left them. Success is
// judged by the collected error text alone: an exception adds a line to it, and blank text counts
// as sent.
bool TRPresentRepPersist::SendMail()
{
    IApplicationMailSender *mail = ApplicationMailSender();
    if (!mail)
        return false;
    mail->SetAttachments(mailAttachments());
    QString errors;
    try {
        // Without a desktop mail client of its own, the program sends with
        // its own account either way; "UseMapi=1" lets the user see and edit
        // the message first.
        if (TMAIL_GUI_ManagerPersist *m = mail->GetManager())
            m->EditBeforePost = Param(u"UseMapi"_s) == u"1";
        mail->SendSilent(errors);
    } catch (const std::exception &) {
        errors += u"Coś nie tak z wysyłką...\n"_s;
    }
    // The files are removed after a failed sending as well, unless the setting is off. With
    // UseMapi=1 they stay until the next mail empties the folder.
    if (setting(u"Kasuj_tmp_powyslaniu"_s, true, MailSectionPath) && Param(u"UseMapi"_s) != u"1")
        EmptyMailFolder();
    if (errors.trimmed().isEmpty())
        return true;
    showSendErrors(errors);
    return false;
}

// Does not take the mail branch of Execute: it makes an ordinary PDF request into the mail folder
// and then sends the files itself, with the message opened for editing first.
bool TRPresentRepPersist::MailDocument(const QString &ScenarioKey, const QString &GUID)
{
    IApplicationMailSender *mail = ApplicationMailSender();
    if (!mail)
        return false;
    EmptyMailFolder();
    const QString guid = GUID.isEmpty() ? GetObjectGUID() : GUID;
    if (guid.isEmpty())
        return false;
    // Key and GUID are settled before the call below, because PresentForGUID overwrites the fields
    // of the current request they may come from.
    const QString key = ScenarioKey.isEmpty() ? Scenario : ScenarioKey;
    if (key.isEmpty()) {
        showMessage(ScenarioNotDefined.arg(key));
        return false;
    }
    // The parameter text is split at semicolons, so the mail folder's path must not hold one. If
    // the printout fails, nothing is sent.
    if (!PresentForGUID(key, guid, pmPDF, Variant(), Variant(MailFolder() + u"FV"_s),
                        u"PrintMode=PDF;ExportFilename=FV;OutputPath="_s + MailFolder()))
        return false;
    mail->SetAttachments(mailAttachments());
    if (TMAIL_GUI_ManagerPersist *m = mail->GetManager())
        m->EditBeforePost = true;
    QString errors;
    try {
        mail->SendSilent(errors);
    } catch (const std::exception &) {
        errors += u"Coś nie tak z wysyłką...\n"_s;
    }
    if (setting(u"Kasuj_tmp_powyslaniu"_s, true, MailSectionPath) && Param(u"UseMapi"_s) != u"1")
        EmptyMailFolder();
    if (!errors.trimmed().isEmpty()) {
        // A document that did not leave is not reported as mailed.
        showSendErrors(errors);
        return false;
    }
    return true;
}
