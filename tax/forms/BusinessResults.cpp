/*
 * Fills a form from its definition in the database and hands the result on as DTA text. The public
 * calls only settle the symbol and the caller's data; run then works in a fixed order: definition,
 * parameters, opening SQL, data rows turned into DTA lines, closing SQL, and at the end the forms
 * program or a remote script. The members m_form, m_params, m_owner and m_dta carry the state from
 * step to step, so a second run is refused while one is going on. A failed step stops the
 * printout, yet the closing SQL still runs.
 */
#include "tax/forms/BusinessResults.h"

#include "tax/forms/DtaText.h"
#include "tax/forms/FormsProgram.h"
#include "tax/forms/SshScript.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "core/Cp1250.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "services/screen/BusyWindow.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QTime>

namespace {
Q_LOGGING_CATEGORY(lcForms, "tarnik.tax.forms")

TDBusinessResults *service = nullptr;

// Returns a reference so that the queries below need no null test; a missing connection leaves as
// an exception.
IConnectSupport &support()
{
    IConnectSupport *s = ConnectSupport();
    if (!s)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *s;
}

// Uses the escaping of the live connection. The fallback without one only doubles apostrophes, so
// d'Or becomes d''Or.
QString escape(const QString &text)
{
    TSQLConnection *c = support().GetConnection();
    return c ? c->EscapeString(text) : QString(text).replace(u'\'', QStringLiteral("''"));
}

QString quoted(const QString &text) { return u'\'' + escape(text) + u'\''; }

// Takes ownership of the data set OpenQuery returns, so each result is freed when its variable
// leaves scope.
std::unique_ptr<TClientDataSet> open(const QString &sql)
{
    return std::unique_ptr<TClientDataSet>(support().OpenQuery(sql));
}

// A null data set or a missing column reads as an empty string, and through toInt() as 0, so an
// absent column and an empty one look the same to the callers.
QString text(TClientDataSet *ds, const char *name)
{
    TField *f = ds ? ds->FindField(QLatin1String(name)) : nullptr;
    return f ? f->AsString() : QString();
}

const QString VisibleForms = QStringLiteral("SELECT n.* FROM ips_ng n ");
// A form with an empty ugrpGUID or ALL is visible to everyone; for other groups the server's
// function decides for the session's person. Callers leave the condition out for administrators.
const QString VisibleCondition =
    QStringLiteral("(n.ugrpGUID IN ('', 'ALL') OR _opng_rejestr_widzi(_sys_session_person(), n.ugrpGUID) = 1)");
const QString NotFound = QStringLiteral("Nie odnaleziono definicji szablonu wydruku formularza IPS");

}   // namespace

TDBusinessResults *DBusinessResults() { return service; }
IOfficialForms *OfficialForms() { return service; }

// The runner lives in a function-local static and is returned by reference, so it can be installed
// by assignment from outside. The constructor registers the SSH runner only when none is set,
// which keeps one installed earlier.
std::function<bool(const TFormDefinition &, const QStringList &)> &TDBusinessResults::RemoteScript()
{
    static std::function<bool(const TFormDefinition &, const QStringList &)> runner;
    return runner;
}

TDBusinessResults::TDBusinessResults(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DBusinessResults"));
    service = this;
    // Clears the shared pointer, so that DBusinessResults() and OfficialForms() return nullptr
    // after destruction and not a dangling address.
    connect(this, &QObject::destroyed, [] { service = nullptr; });
    if (!RemoteScript())
        RegisterSshScripts();
}

// Joins the lines with CR LF, the last one included, in Windows-1250. The encoding happens only
// here; m_dta itself holds Unicode text.
QByteArray TDBusinessResults::DTABytes() const
{
    QByteArray bytes;
    for (const QString &line : m_dta)
        bytes += Cp1250Encode(line) + "\r\n";
    return bytes;
}

// Each step reports here: the line is kept for the run and also shown in the busy window if that
// is open.
void TDBusinessResults::log(const QString &Line)
{
    m_log << Line;
    Screen().Busy().SetBusyTextIfShown(Line);
}

// The visible forms (of the group when given) to choose from.
bool TDBusinessResults::ChooseAndRunForm(IFormValueProvider *Owner) { return RunFormOfGroup(QString(), Owner); }

// Lets the user pick one of the visible forms and runs it without caller's data. An empty Group
// lists all groups and then also shows the group and form type columns.
bool TDBusinessResults::RunFormOfGroup(const QString &Group, IFormValueProvider *Owner)
{
    const IUser *user = CurrentUser();
    QStringList where;
    // Without a known user the visibility condition applies, as for any user who is not an
    // administrator.
    if (!user || !user->IsAdministrator())
        where << VisibleCondition;
    if (!Group.isEmpty())
        where << QStringLiteral("n.grupa = %1").arg(quoted(Group));
    auto list = open(QStringLiteral("SELECT n.GUID AS guid, n.nazwa, n.grupa, IF(n.no_ips = 0, 'Formularz IPS', "
                                    "'Formularz systemowy') AS IPS_Status FROM ips_ng n %1 ORDER BY n.grupa, n.GUID")
                         .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    if (TField *f = list->FindField(QStringLiteral("guid")))
        f->SetDisplayLabel(QStringLiteral("Symbol"));
    if (TField *f = list->FindField(QStringLiteral("nazwa")))
        f->SetDisplayLabel(QStringLiteral("Nazwa"));
    if (TField *f = list->FindField(QStringLiteral("grupa"))) {
        f->SetDisplayLabel(QStringLiteral("Grupa"));
        f->SetVisible(Group.isEmpty());
    }
    if (TField *f = list->FindField(QStringLiteral("IPS_Status"))) {
        f->SetDisplayLabel(QStringLiteral("Formularz"));
        f->SetVisible(Group.isEmpty());
    }
    if (list->IsEmpty()) {
        ScreenInfo(QStringLiteral("Brak dostępnych definicji formularzy."));
        return false;
    }
    // A cancelled dialog and a list with no current row both end the call before anything is run.
    if (!Screen().ValueDialogs().ExecuteDBChoiceEditable(QStringLiteral("Wybór formularza"), list.get()) || list->Eof())
        return false;
    const QString symbol = text(list.get(), "guid");
    if (symbol.contains(QStringLiteral("VAT7")) &&
        !ScreenQuestion(QStringLiteral("Wykryto kartotekę VAT7 w e-deklaracjach.\n\rZalecane jest drukowanie VAT7 z w/w "
                                       "kartoteki e-deklaracji. Kontynuowanie obecnego wydruku może powodować "
                                       "nieprawidłowości w przeliczeniach.\n\rCzy kontynuować?"),
                        false))
        return false;
    // Kind 0 means that the caller brings no data. These members outlive a run, so they are reset
    // here to keep the data of an earlier RunFormWithData out of this one.
    m_statement.clear();
    m_value = Variant();
    m_valueKind = 0;
    return run(symbol, Owner);
}

bool TDBusinessResults::RunForm(const QString &Symbol, IFormValueProvider *Owner)
{
    m_statement.clear();
    m_value = Variant();
    m_valueKind = 0;
    return run(Symbol, Owner);
}

// Turns a form symbol and a date into the GUID of the version in force: the latest wazne_od not
// after At. With versions from 2023-01-01 and 2024-01-01, the date 2023-05-05 finds the first and
// 2024-06-30 the second. An empty result means that no version had begun by then.
QString TDBusinessResults::lookupValidSymbol(const QString &Symbol, TDateTime At)
{
    QString guid;
    support().GetString(QStringLiteral("SELECT GUID from ips_ng WHERE  symbol_IPS=%1 and wazne_od <= '%2' ORDER BY "
                                       "wazne_od DESC LIMIT 1")
                            .arg(quoted(Symbol), DateTimeToQDate(At).toString(QStringLiteral("yyyy-MM-dd"))),
                        QStringLiteral("GUID"), guid);
    return guid;
}

bool TDBusinessResults::RunFormValidAt(const QString &Symbol, IFormValueProvider *Owner, TDateTime At)
{
    // A date of 0 or 1 counts as not given, and Symbol is then used directly as the form's GUID.
    // With a real date Symbol is matched against symbol_IPS and the GUID found takes its place.
    if (At <= 1)
        return RunForm(Symbol, Owner);
    const QString guid = lookupValidSymbol(Symbol, At);
    if (guid.isEmpty()) {
        ScreenWarning(NotFound);
        return false;
    }
    return RunForm(guid, Owner);
}

bool TDBusinessResults::RunFormWithData(const QString &Symbol, const QString &Statement, IFormValueProvider *Owner,
                                        const Variant &Value)
{
    m_statement = Statement;
    m_value = Value;
    // The kinds steer prepareData: 3 is an array with one query per element, 2 a single value for
    // the statement's placeholders, and 1 a statement without a value. An empty string counts as
    // no value.
    m_valueKind = Value.IsArray() ? 3 : (Value.IsEmpty() || Value.IsNull() || Value.ToString().isEmpty()) ? 1 : 2;
    return run(Symbol, Owner);
}

bool TDBusinessResults::RunFormWithDataValidAt(const QString &Symbol, const QString &Statement, TDateTime At,
                                               IFormValueProvider *Owner, const Variant &Value)
{
    QString symbol = Symbol;
    if (At > 1) {
        // From here symbol holds the GUID of the dated version; without a date it stays what the
        // caller gave.
        symbol = lookupValidSymbol(Symbol, At);
        if (symbol.isEmpty()) {
            ScreenWarning(NotFound + QStringLiteral(" - wersji ważnej od daty nie późniejszej niż '%1'")
                                         .arg(DateTimeToQDate(At).toString(QStringLiteral("yyyy-MM-dd"))));
            return false;
        }
    }
    return RunFormWithData(symbol, Statement, Owner, Value);
}

// Loads the form by GUID into m_form. A form the user may not see gives the same false as one that
// does not exist, so the caller's message does not tell them apart.
bool TDBusinessResults::loadDefinition(const QString &Symbol)
{
    const IUser *user = CurrentUser();
    auto def = open(VisibleForms + QStringLiteral("WHERE n.GUID = %1%2")
                                      .arg(quoted(Symbol), user && user->IsAdministrator()
                                                               ? QString()
                                                               : QStringLiteral(" AND ") + VisibleCondition));
    if (def->IsEmpty())
        return false;
    // Starts from a fresh definition, so no field of the form run before survives.
    m_form = TFormDefinition();
    m_form.Symbol = text(def.get(), "GUID");
    m_form.Name = text(def.get(), "nazwa");
    m_form.Group = text(def.get(), "grupa");
    m_form.InitSql = text(def.get(), "init_sql");
    m_form.DataSql = text(def.get(), "data_sql");
    m_form.FinalSql = text(def.get(), "final_sql");
    m_form.Kind = text(def.get(), "no_ips").toInt();
    m_form.Path = text(def.get(), "path");
    m_form.Host = text(def.get(), "host");
    m_form.HostExt = text(def.get(), "host_ext");
    m_form.Port = text(def.get(), "port").toInt();
    m_form.PortExt = text(def.get(), "port_ext").toInt();
    m_form.User = text(def.get(), "user");
    return true;
}

bool TDBusinessResults::run(const QString &Symbol, IFormValueProvider *Owner)
{
    // The dialogs opened during a run can let the user start another form; this flag refuses it,
    // since both would share m_params and m_dta. The scope guard resets the flag on each way out,
    // exceptions included.
    if (m_running)
        return false;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    m_owner = Owner;
    m_log.clear();
    m_params.clear();
    IBusyWindow &busy = Screen().Busy();
    if (!loadDefinition(Symbol)) {
        ScreenWarning(QStringLiteral("Brak definicji szablonu wydruku IPS (%1).\rProszę o kontakt z administratorem.\r"
                                     "Operacja została anulowana.")
                          .arg(Symbol));
        return false;
    }
    bool ok = true;
    // A script of this kind goes without parameters, opening SQL and data rows; only the closing
    // SQL runs before it is started.
    if (m_form.Kind == fkScriptAtOnce) {
        busy.ShowBusyProgress(BusyAnimationNone, QStringLiteral("Przygotowanie danych"));
        log(QStringLiteral("Przygotowanie skryptu \"%1\"").arg(Symbol));
    } else {
        busy.ShowBusyProgress(BusyAnimationNone, QStringLiteral("Wstępne przygotowanie danych"));
        log(QStringLiteral("Przygotowanie formularza \"%1\"").arg(Symbol));
        try {
            log(QStringLiteral("Przygotowanie parametrów ogólnych"));
            if (!loadParameters()) {
                ok = false;
                busy.CloseBusy();
                ScreenWarning(QStringLiteral("Problem z przetwarzaniem parametrów ogólnych.\rOperacja anulowana."),
                              QStringLiteral("HELP_BusinessResult"));
            }
            if (ok) {
                log(QStringLiteral("Przygotowanie parametrów InitSQL"));
                // The opening SQL comes after the parameters because its statements may name them,
                // and before the data because the data queries may read what it has set up.
                ok = runScript(m_form.InitSql, QStringLiteral("Wykonanie kwerendy inicjującej"));
            }
            if (ok) {
                log(QStringLiteral("Przygotowanie pustego DTA"));
                // The DTA text starts again with its section header; prepareData appends the count
                // and the forms after it.
                m_dta = {QStringLiteral("[Formularze]")};
                log(QStringLiteral("Przygotowanie parametrów prepare data"));
                ok = prepareData();
            }
        } catch (const Exception &e) {
            log(QStringLiteral("Wystąpił błąd w przygotowaniu formularza"));
            qCWarning(lcForms) << "the form was not prepared:" << e.Message();
            // The busy window is closed before the message is shown, here as on the other failing
            // ways.
            busy.CloseBusy();
            ScreenError(QStringLiteral("Wystąpił błąd w przygotowaniu formularza\r%1").arg(e.Message()));
            ok = false;
        }
    }
    // Runs even when an earlier step has failed, so that closing statements can tidy up after the
    // opening ones. Its own failure also stops the printout.
    try {
        if (!runScript(m_form.FinalSql, QStringLiteral("Wykonanie kwerendy finalnej.")))
            ok = false;
    } catch (const Exception &e) {
        qCWarning(lcForms) << "the closing statements failed:" << e.Message();
        ok = false;
    }
    if (!ok) {
        busy.CloseBusy();
        return false;
    }
    log(QStringLiteral("Dane kompletne. Uruchomienie procesu wydruku."));
    busy.CloseBusy();
    // Reached only when each step has succeeded. The first two kinds go to the forms program, one
    // ends with a message, and the others need the remote runner.
    switch (m_form.Kind) {
    case fkFormsProgram:
    case fkOwnPrintout: {
        IRegKelt *reg = RegKelt();
        const QString folder = reg ? reg->ReadString(QStringLiteral("KatalogProgramyIPS"), QStringLiteral("c:\\Formul.IPS"),
                                                     QStringLiteral("Eksport"))
                                   : QStringLiteral("c:\\Formul.IPS");
        const QString file = reg ? reg->ReadString(QStringLiteral("PlikEksportuIPS"), QStringLiteral("1IPSForm.DTA"),
                                                   QStringLiteral("Eksport"))
                                 : QStringLiteral("1IPSForm.DTA");
        return RunFormsProgram(folder, file);
    }
    case fkPrepareOnly:
        log(QStringLiteral("Zakończono"));
        ScreenInfo(QStringLiteral("Zakończono"));
        return true;
    default:
        if (!RemoteScript()) {
            ScreenInfo(QStringLiteral("Uruchamianie skryptów zdalnych (SSH) nie jest dostępne w tej wersji programu."));
            return false;
        }
        return RemoteScript()(m_form, m_dta);
    }
}

// Asks the window that started the form. No owner and an owner that does not know the name both
// give nullopt, which differs from a known but empty value.
std::optional<QString> TDBusinessResults::ownerValue(const QString &Name, int Kind)
{
    QString value;
    if (m_owner && m_owner->FormValue(Name, Kind, value))
        return value;
    return std::nullopt;
}

// A key may have several rows; the one with the latest ALocalTime counts. A missing key gives
// nullopt, not an empty text.
std::optional<QString> TDBusinessResults::settingValue(const QString &Key)
{
    QString value;
    auto r = open(QStringLiteral("SELECT ValueA FROM IReg WHERE IdKey = %1 ORDER BY ALocalTime DESC LIMIT 1")
                      .arg(quoted(Key)));
    if (r->IsEmpty())
        return std::nullopt;
    return text(r.get(), "ValueA");
}

// Fills the variables of a statement from the parameters or the owner, and its field references
// from Row. The values are passed through escape because the result is run as SQL. Row may be
// nullptr, and then no field is found.
QString TDBusinessResults::substitute(const QString &Sql, TClientDataSet *Row)
{
    QStringList found, missing;
    const QString result = Dta::Substitute(
        Sql,
        [this](const QString &name) -> std::optional<QString> {
            // Parameters win over the owner's values. Names are compared in lower case, which is
            // how loadParameters stores them.
            if (const auto it = m_params.find(name.toLower()); it != m_params.end())
                return *it;
            return ownerValue(name, 0);
        },
        [Row](const QString &field) -> std::optional<QString> {
            TField *f = Row ? Row->FindField(field) : nullptr;
            return f ? std::optional<QString>(f->AsString()) : std::nullopt;
        },
        escape, &found, &missing);
    // The fallback argument is evaluated even for a stored parameter, so the owner can be asked
    // for the same name more than once and FormValue has to bear repeated calls.
    for (const QString &name : found)
        log(QStringLiteral("Przypisanie wartości (%1) do zmiennej (%2)")
                .arg(m_params.value(name.toLower(), ownerValue(name, 0).value_or(QString())), name));
    for (const QString &name : missing)
        log(QStringLiteral("Nie odnaleziono wartości zmiennej (%1)").arg(name));
    return result;
}

// Gives the first column of the first row. NoRow lets the caller tell a query without rows from
// one whose value is empty.
std::optional<QString> TDBusinessResults::firstValue(const QString &Sql, TClientDataSet *Row, bool *NoRow)
{
    auto r = open(substitute(Sql, Row));
    if (NoRow)
        *NoRow = r->IsEmpty();
    if (r->IsEmpty() || r->FieldCount() == 0)
        return std::nullopt;
    return r->Fields()[0]->AsString();
}

// Collects a value for each parameter of the form, in the order of lp. One missing value, such as
// a cancelled dialog, stops the form; an empty string counts as a value.
bool TDBusinessResults::loadParameters()
{
    auto params = open(QStringLiteral("SELECT P.*, ' ' AS Param_Value FROM ips_params P WHERE guid_ng = %1 ORDER BY lp ")
                           .arg(quoted(m_form.Symbol)));
    // A form needs at least one parameter row; without any the run ends here.
    if (params->IsEmpty()) {
        log(QStringLiteral("Brak parametrów formularza IPS"));
        return false;
    }
    std::unique_ptr<TClientDataSet> callerRow;
    for (params->First(); !params->Eof(); params->Next()) {
        const QString name = text(params.get(), "parametr"), prompt = text(params.get(), "nazwa"),
                      getSql = text(params.get(), "get_sql");
        const int source = text(params.get(), "rodzaj").toInt(), type = text(params.get(), "ftyp").toInt();
        std::optional<QString> value;
        if (source == 7) {
            // The caller's statement is opened at most once, at the first parameter that needs it,
            // and later ones read the same row. Only its first row is used.
            if (!callerRow && !m_statement.isEmpty())
                callerRow = open(m_valueKind == 2 ? Dta::FillPlaceholders(m_statement, m_value.ToString(), escape)
                                                  : m_statement);
            if (TField *f = callerRow ? callerRow->FindField(name) : nullptr; f && !callerRow->IsEmpty())
                value = f->AsString();
        } else if (source == 5) {
            // For this source get_sql holds the name of the owner's value, and for the next one
            // the key of the setting; neither is run as SQL.
            value = ownerValue(getSql, type);
        } else if (source == 4) {
            value = settingValue(getSql);
        } else if (source == 0 || getSql.trimmed().isEmpty()) {
            const QString caption = QStringLiteral("Wartość: %1").arg(prompt);
            IValueDialogs &dialogs = Screen().ValueDialogs();
            // When the user is asked, get_sql serves as the starting value of a text or an
            // integer, while for a choice it is the query that gives the list.
            if (type == fvText) {
                QString v = getSql;
                if (dialogs.InputQuery(QStringLiteral("Parametry formularza"), caption, v))
                    value = v;
            } else if (type == fvDate) {
                // The dialog opens on today's date; the answer is kept as yyyy-MM-dd, the form SQL
                // accepts.
                TDateTime d = Date();
                if (dialogs.ExecuteEditDate(caption, d))
                    value = DateTimeToQDate(d).toString(QStringLiteral("yyyy-MM-dd"));
            } else if (type == fvInteger) {
                // A starting value that is not a number becomes 0 through toInt().
                int v = getSql.trimmed().toInt();
                if (dialogs.ExecuteEditInteger(v, caption, QString()))
                    value = QString::number(v);
            } else if (type == fvAmount) {
                double v = 0;
                // Four decimals are written, then trailing zeros and a bare point removed and the
                // point made a comma: 12.5 goes through 12.5000 to 12,5, and 100 through 100.0000
                // to 100. Zeros before the point stay, because the pattern must reach the end.
                if (dialogs.ExecuteEditFloat(v, caption))
                    value = QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                                .replace(u'.', u',');
            } else if (type == fvChoice) {
                auto lines = open(substitute(getSql, nullptr));
                QStringList list;
                for (lines->First(); !lines->Eof(); lines->Next())
                    list << lines->Fields()[0]->AsString();
                int index = 0;
                // The index is tested against the list as well, so an empty list gives no value
                // and the parameter counts as missing.
                if (dialogs.ExecuteRadioChoiceList(QStringLiteral("Wybierz wartość"), list, index) >= 0 && index >= 0 &&
                    index < list.size())
                    value = list[index];
            }
        } else {
            value = firstValue(getSql, nullptr);
        }
        if (!value) {
            log(QStringLiteral("Brak wartości dla parametru: '%1'").arg(prompt));
            log(QStringLiteral("Nie wprowadzono wszystkich wartości parametrów"));
            return false;
        }
        // Stored at once, so the SQL of a later parameter can refer to this one; changing lp can
        // therefore break a form.
        m_params[name.toLower()] = *value;
    }
    return true;
}

// Runs the statements one by one and stops at the first that fails; those before it are not undone
// here. An empty script is a success. SQL errors are shown here and become false, so the caller
// adds no message.
bool TDBusinessResults::runScript(const QString &Sql, const QString &Step)
{
    if (Sql.trimmed().isEmpty())
        return true;
    log(Step);
    for (const QString &statement : Dta::SplitStatements(Sql)) {
        // Skips fragments left by the split. The limit counts trimmed characters: six, as in
        // COMMIT, are skipped and seven are run.
        if (statement.trimmed().size() <= 6)
            continue;
        try {
            support().ExecSQL(substitute(statement, nullptr), true);
        } catch (const Exception &e) {
            log(QStringLiteral("Błąd zapytania SQL"));
            ScreenError(QStringLiteral("Błąd zapytania SQL\r%1").arg(e.Message()));
            return false;
        }
    }
    return true;
}

// Chooses the data rows and appends one form for each row. Without caller's data the form's
// data_sql is used, and without that a single form is filled with no row behind it.
bool TDBusinessResults::prepareData()
{
    std::unique_ptr<TClientDataSet> rows;
    if (m_valueKind == 0) {
        if (m_form.DataSql.trimmed().isEmpty()) {
            log(QStringLiteral("Przygotowanie tryb OneRecord"));
            m_dta << QStringLiteral("Count=1");
            return fillForm(1, nullptr);
        }
        rows = open(substitute(m_form.DataSql, nullptr));
    } else {
        log(QStringLiteral("Przygotowanie tryb ExRecord"));
        // The caller's statement takes the place of data_sql; when it is empty, the form's own
        // query is run with the caller's value.
        const QString statement = m_statement.isEmpty() ? m_form.DataSql : m_statement;
        if (m_valueKind == 3) {
            // Every element's rows gathered into the first element's data set.
            for (int i = m_value.ArrayLow(); i <= m_value.ArrayHigh(); ++i) {
                // The caller's placeholders are filled first and the form's variables after them.
                // Three elements with two rows each end as six rows in one data set, and so as six
                // forms.
                auto part = open(substitute(Dta::FillPlaceholders(statement, m_value[i].ToString(), escape), nullptr));
                if (!rows) {
                    rows = std::move(part);
                    continue;
                }
                for (part->First(); !part->Eof(); part->Next()) {
                    // Fields are copied by name, so a column the first element's result lacks is
                    // dropped.
                    rows->Append();
                    for (int f = 0; f < part->FieldCount(); ++f)
                        if (TField *target = rows->FindField(part->Fields()[f]->FieldName()))
                            target->SetAsString(part->Fields()[f]->AsString());
                    rows->Post();
                }
            }
        } else {
            rows = open(substitute(m_valueKind == 2 ? Dta::FillPlaceholders(statement, m_value.ToString(), escape)
                                                    : statement,
                                   nullptr));
        }
        // No rows for the caller's data is reported to the user, because the caller asked for
        // something definite.
        if (!rows || rows->IsEmpty()) {
            ScreenWarning(QStringLiteral("Problem z danymi (%1)").arg(statement));
            return false;
        }
    }
    log(QStringLiteral("Przygotowanie tryb EachRecord"));
    log(QStringLiteral("Zliczenie ilości rekordów dla formularza"));
    const int count = rows ? rows->RecordCount() : 0;
    m_dta << QStringLiteral("Count=%1").arg(count);
    log(QStringLiteral("Postęp ilości przetwarzanych rekordów (%1 z %2) -> %3").arg(1).arg(count).arg(QStringLiteral(" 0%")));
    QElapsedTimer clock;
    clock.start();
    // Stays false when there are no rows, so an empty data_sql result stops the printout after
    // Count=0.
    bool result = count > 0;
    int k = 0;
    for (rows->First(); !rows->Eof(); rows->Next(), ++k) {
        result = fillForm(k + 1, rows.get());
        if (!result)
            break;
        // Scales the time used so far to the rows ahead. After the last row count - (k + 2) is -1,
        // which is why the value is held at 0 before it is shown as a time.
        const qint64 left = qint64(count - (k + 2)) * clock.elapsed() / (k + 2);
        // Names the row that comes next with the share already done: after the first of 4 rows it
        // says 2 of 4 and 25%, and the row number is capped at count.
        log(QStringLiteral("Postęp ilości przetwarzanych rekordów (%1 z %2) -> %3, pozostało aprox. %4")
                .arg(k + 1 + 1 > count ? count : k + 2)
                .arg(count)
                .arg(QStringLiteral("%1%").arg((k + 1) * 100 / count))
                .arg(QTime(0, 0).addMSecs(int(std::max<qint64>(0, left))).toString(QStringLiteral("HH:mm:ss"))));
    }
    return result;
}

// Works out one field by its source code. Failed = true cancels the whole form, whatever is
// returned; a missing or empty value without Failed merely leaves the field out.
std::optional<QString> TDBusinessResults::fieldValue(int Source, int Type, const QString &Param, TClientDataSet *Row,
                                                     bool &Failed)
{
    Failed = false;
    switch (Source) {
    case 0:
        // A fixed text with field references. The last function returns values unchanged, since
        // this text goes into the DTA file and not into SQL.
        return Dta::Substitute(Param, {}, [Row](const QString &field) -> std::optional<QString> {
            TField *f = Row ? Row->FindField(field) : nullptr;
            return f ? std::optional<QString>(f->AsString()) : std::nullopt;
        }, [](const QString &v) { return v; });
    case 1: {
        bool noRow = false;
        std::optional<QString> v = firstValue(Param, Row, &noRow);
        if (v && !v->isEmpty())
            return v;
        // For the forms program a query without a result leaves the field blank and never cancels
        // the form.
        if (m_form.Kind == fkFormsProgram)
            return QString();
        // For the other kinds a query without rows cancels the form. A row with an empty value is
        // accepted, and an amount then becomes 0.
        Failed = noRow;
        return Type == fvAmount ? QStringLiteral("0") : QString();
    }
    case 2: {
        TField *f = Row ? Row->FindField(Param) : nullptr;
        Failed = !f;
        return f ? std::optional<QString>(f->AsString()) : std::nullopt;
    }
    case 3:
        if (const auto it = m_params.find(Param.toLower()); it != m_params.end())
            return *it;
        Failed = true;
        return std::nullopt;
    case 4:
        // A setting that does not exist counts as blank, unlike a missing parameter or column,
        // which cancels the form.
        return settingValue(Param).value_or(QString());
    case 5:
        // A value the owner does not supply is printed as three dots, so the gap can be seen on
        // the form.
        return ownerValue(Param, Type).value_or(QStringLiteral("..."));
    case 6: {
        // Joins several columns with spaces: "ulica, numer" with Polna and 5 gives "Polna 5".
        // Empty columns add no extra space, but one unknown name cancels the form.
        QStringList parts;
        for (const QString &name : Param.split(u',', Qt::SkipEmptyParts)) {
            TField *f = Row ? Row->FindField(name.trimmed()) : nullptr;
            if (!f) {
                Failed = true;
                return std::nullopt;
            }
            if (const QString t = f->AsString(); !t.isEmpty())
                parts << t;
        }
        return parts.join(u' ');
    }
    default:
        Failed = true;
        return std::nullopt;
    }
}

// Appends the lines of one form to m_dta, in the order of the definition's idn. A failure leaves
// the lines already added in place, but run then stops before they are used.
bool TDBusinessResults::fillForm(int Number, TClientDataSet *Row)
{
    auto fields = open(QStringLiteral("SELECT * FROM ips_po WHERE guid_ng = %1 ORDER BY idn").arg(quoted(m_form.Symbol)));
    if (fields->IsEmpty()) {
        ScreenWarning(QStringLiteral("Brak danych o polach formularza"));
        return false;
    }
    // Each form gets its own numbered section, from [Form_1] on; a plain script has no sections.
    if (m_form.Kind != fkScriptPlain)
        m_dta << QStringLiteral("[Form_%1]").arg(Number);
    const int total = fields->RecordCount();
    int index = 0;
    for (fields->First(); !fields->Eof(); fields->Next(), ++index) {
        const QString name = text(fields.get(), "pozycja"), param = text(fields.get(), "param");
        log(QStringLiteral("Przygotowanie wartości dla pola \"%1\"").arg(name));
        log(QStringLiteral("Analiza pola (%1 z %2) -> %3").arg(index + 1).arg(total).arg(name));
        bool failed = false;
        const std::optional<QString> value =
            fieldValue(text(fields.get(), "rodzaj").toInt(), text(fields.get(), "ftyp").toInt(), param, Row, failed);
        if (failed) {
            log(QStringLiteral("UWAGA! Problem z przygotowaniem pola: %1").arg(param));
            log(QStringLiteral("UWAGA! Proces przygotowania formularza zostaje anulowany - proszę usunąć problem!"));
            ScreenWarning(QStringLiteral("Problem z przetwarzaniem pola %1.\rOperacja anulowana.").arg(name),
                          QStringLiteral("HELP_BusinessResult"));
            return false;
        }
        // Empty values write no line at all, so the reader of the DTA text sees the field as
        // absent. Formatting depends on the field's type and on whether the target is a plain
        // script.
        if (value && !value->isEmpty())
            m_dta << Dta::Line(name,
                               Dta::FormatValue(*value, text(fields.get(), "ftyp").toInt(), m_form.Kind == fkScriptPlain),
                               m_form.Group == u"SSH");
    }
    return true;
}

// Prints a ready DTA text: it replaces m_dta and goes straight to the forms program, with no
// definition, parameters or SQL. The text has to use CR LF, since a lone LF does not split lines.
bool TDBusinessResults::PrintDTAText(const QString &Text)
{
    m_dta = Text.split(QStringLiteral("\r\n"));
    IRegKelt *reg = RegKelt();
    return RunFormsProgram(reg ? reg->ReadString(QStringLiteral("KatalogProgramyIPS"), QStringLiteral("c:\\Formul.IPS"),
                                                 QStringLiteral("Eksport"))
                               : QStringLiteral("c:\\Formul.IPS"),
                           reg ? reg->ReadString(QStringLiteral("PlikEksportuIPS"), QStringLiteral("1IPSForm.DTA"),
                                                 QStringLiteral("Eksport"))
                               : QStringLiteral("1IPSForm.DTA"));
}

// Writes m_dta to a file and starts the forms program on it. There are two ways: the shared file
// in the program's folder, or a file named after the user's login in the documents folder.
bool TDBusinessResults::RunFormsProgram(const QString &Folder, const QString &FileName)
{
    IRegKelt *reg = RegKelt();
    // InDocumentsFolder, when set, overrides the user's setting; without a settings store the
    // answer is false.
    const bool documents = InDocumentsFolder.value_or(
        reg && reg->ReadBool(QStringLiteral("Generuj_Pliki_IPS_w_MojeDokumenty"), false, QStringLiteral("Eksport")));
    QString folder = QString(Folder).replace(u'\\', u'/');
    // The program's folder of another system ("c:\...") means nothing here:
    // the DTA file then goes to the user's documents.
    const QString docs = DocumentsFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : DocumentsFolder;
    // The default c:\Formul.IPS has a colon, so it always leads to the documents folder; a path
    // without one is kept only if it is an existing folder.
    if (folder.contains(u':') || !QFileInfo(folder).isDir())
        folder = docs;
    // A folder given with a slash at its end would otherwise produce a doubled one.
    QString dtaPath = QString(folder + u'/' + FileName).replace(QStringLiteral("//"), QStringLiteral("/"));
    QString program = folder + QStringLiteral("/drukform.exe"), parameters = folder + QStringLiteral(" /DRUK ");
    if (documents) {
        const IUser *user = CurrentUser();
        // Building the name from the login keeps the files of two users apart.
        dtaPath = docs + u'/' + Dta::UserFileName(user ? user->GetLogin() : QString());
        program = folder + QStringLiteral("/DRUKFO32.exe");
        parameters = u'"' + dtaPath + QStringLiteral("\" /DRUK  /plik ");
    }
    QDir().mkpath(QFileInfo(dtaPath).absolutePath());
    QFile file(dtaPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(DTABytes()) < 0) {
        ScreenError(QStringLiteral("Nie mogę zapisać pliku: %1").arg(dtaPath));
        return false;
    }
    // Closed before the start so that the program finds the complete file on disk.
    file.close();
    QString message;
    // A negative code means failure, and -1 also stands for no installed program runner; message
    // is then still empty.
    const int code = FormsProgram() ? FormsProgram()->Run(program, parameters, dtaPath, message) : -1;
    m_statement.clear();
    if (code < 0) {
        ScreenError(QStringLiteral("Uruchomienie programu IPS nie powiodło się !!!\r%1").arg(message));
        return false;
    }
    // Only the user's own file is removed, and only after a successful run; after a failure it
    // stays on disk.
    if (documents)
        QFile::remove(dtaPath);
    ScreenInfo(message);
    return true;
}
