/*
 * Loads currencies, rates and rate tables into client datasets and answers questions about rates
 * and symbols. AssignDBWaluty opens everything in order, since the history and the rates depend on
 * the current row of m_waluty; the rates also depend on the table given by CurrentRateTable.
 * GetKurs reads a rate straight from the server and, when there is none, can move the current
 * currency, let the user add the rate and ask again. The lowest and highest rate follow m_kurs and
 * are recomputed after each reopening and post.
 */
#include "dictionaries/D_Waluty.h"

#include "dictionaries/C_Waluty.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "core/Conversions.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {
const QString ListStatement = QStringLiteral("Select * from waluty");
const QString LocalListFile = QStringLiteral("WALUTY.CDS");

// ISO form, such as 2024-03-05, whatever the user's locale; findRate puts it into its SQL between
// quotes.
QString dayText(TDateTime day) { return DateTimeToQDate(day).toString(Qt::ISODate); }

TSQLConnection *connection() { return ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr; }
}   // namespace

// Returns a reference to a function static, so readBaseCurrency can overwrite the default for all
// callers.
QString &BaseCurrencySymbol()
{
    static QString symbol = QStringLiteral("PLN");
    return symbol;
}

QString &BaseCurrencyName()
{
    static QString name = QStringLiteral("złoty polski");
    return name;
}

TDWaluty::TDWaluty(TComponent *Owner)
    : TDataModule(Owner),
      m_waluty(std::make_unique<TJSQLClientDataSet>()),
      m_ewaluty(std::make_unique<TJSQLClientDataSet>()),
      m_kurs(std::make_unique<TJSQLClientDataSet>()),
      m_subKursy(std::make_unique<TJSQLClientDataSet>()),
      m_tabele(std::make_unique<TJSQLClientDataSet>()),
      m_shlWaluty(std::make_unique<TShlWaluty>()),
      m_shlTabele(std::make_unique<TShlTabelaKursow>())
{
    setObjectName(QStringLiteral("DWaluty"));
    // Must be set before the next line calls it: an empty std::function throws when called.
    Today = [] { return Date(); };
    NewRateDay = Today();
    DefaultRateDay = NewRateDay - 1;
    m_waluty->SetName(QStringLiteral("cdsWaluty"));
    m_ewaluty->SetName(QStringLiteral("cdsEWaluty"));
    m_kurs->SetName(QStringLiteral("cdsKurs"));
    m_subKursy->SetName(QStringLiteral("qrSubKursy"));
    m_tabele->SetName(QStringLiteral("cdsTabeleKursowe"));
    // A new rate belongs to the current currency and table, on the day for new rates.
    m_kurs->OnNewRecord = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("idnwaluty"))->SetAsInteger(currentCurrency());
        ds->FieldByName(QStringLiteral("idn_tab_kurs"))->SetAsInteger(currentTable());
        ds->FieldByName(QStringLiteral("data"))->SetAsDateTime(NewRateDay);
    };
    m_kurs->AfterPost = [this](TDataSet *) { RecomputeRateRange(); };
    readBaseCurrency();
}

TDWaluty::~TDWaluty() = default;

// Row Idn 0 is the base currency. Without a connection, or when a value comes back empty, the
// built-in default stays; symbol and name are decided separately.
void TDWaluty::readBaseCurrency()
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    QString value;
    if (work->GetString(QStringLiteral("SELECT Symbol FROM waluty WHERE Idn = 0"), QStringLiteral("Symbol"), value) &&
        !value.isEmpty())
        BaseCurrencySymbol() = value;
    value.clear();
    if (work->GetString(QStringLiteral("SELECT Opis FROM waluty WHERE Idn = 0"), QStringLiteral("Opis"), value) &&
        !value.isEmpty())
        BaseCurrencyName() = value;
}

void TDWaluty::AssignDBWaluty()
{
    // An Exception ends the sequence at the step that raised it, so the later datasets are not
    // opened by this call.
    try {
        m_tabele->SetSQLConnection(connection());
        m_shlTabele->Setup(m_tabele.get(), m_tabele->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QString(),
                           QStringLiteral("idn"));
        m_shlTabele->OpenIfClosed(false);
        openList();
        OpenHistory();
        DefaultRateDay = Today() - 1;
        OpenRates();
    } catch (const Exception &e) {
        if (IDBScreenApplication *screen = ScreenApplication())
            screen->ShowMessageKind(QStringLiteral("AssignDBWaluty"), e.Message(), mbkError);
    }
}

void TDWaluty::openList()
{
    // Both datasets hold the same rows: m_waluty is the sorted list that is looked up, m_ewaluty
    // takes the rows added by StoreLocalList.
    for (TJSQLClientDataSet *ds : {m_ewaluty.get(), m_waluty.get()}) {
        ds->Close();
        ds->SetSQLConnection(connection());
        ds->SetCommandText(ListStatement);
        ds->Open();
    }
    // Dropped on every reopening, so a local list exists only while the server's list is empty.
    m_local.reset();
    if (m_waluty->IsEmpty()) {
        // No currencies on the server: the list of the local file, or none.
        const QString file = QDir(LocalListFolder.isEmpty() ? QDir::currentPath() : LocalListFolder).filePath(LocalListFile);
        m_local = std::make_unique<TClientDataSet>();
        if (QFileInfo::exists(file))
            m_local->LoadFromFile(file);
        else
            m_local->CreateDataSet();
        return;
    }
    m_waluty->SetIndexFieldNames(QStringLiteral("Symbol"));
}

// Answers 0 for a closed or empty list, and OpenRates and OpenHistory then select the rows with
// idnwaluty = 0.
int TDWaluty::currentCurrency() const
{
    return m_waluty->Active() && !m_waluty->IsEmpty() ? m_waluty->FieldByName(QStringLiteral("IDN"))->AsInteger() : 0;
}

void TDWaluty::OpenRates()
{
    const int currency = currentCurrency();
    m_kurs->Close();
    m_kurs->SetSQLConnection(connection());
    m_kurs->SetCommandText(
        QStringLiteral("Select * from kursy WHERE idnwaluty = %1 and idn_tab_kurs = %2").arg(currency).arg(currentTable()));
    m_kurs->Open();
    m_kurs->SetIndexFieldNames(QStringLiteral("data"));
    RecomputeRateRange();
}

void TDWaluty::OpenHistory()
{
    const int currency = currentCurrency();
    m_subKursy->Close();
    m_subKursy->SetSQLConnection(connection());
    m_subKursy->SetCommandText(QStringLiteral("Select * from kursy WHERE idnwaluty = %1 ORDER BY data DESC").arg(currency));
    m_subKursy->Open();
}

void TDWaluty::RecomputeRateRange()
{
    // The start values lie outside the expected rates, so the first row replaces both: 4.25, 4.31
    // and 4.10 end as 4.10 and 4.31. With no rows the lowest stays 1e16 and the highest becomes
    // 1.0 below.
    LowestRate = 1e16;
    HighestRate = 0;
    if (m_kurs->Active()) {
        // The scan moves the cursor, so the row is remembered and restored, and controls are
        // disabled to keep them from following it.
        const int keep = m_kurs->RecNo();
        m_kurs->DisableControls();
        for (m_kurs->First(); !m_kurs->Eof(); m_kurs->Next()) {
            const double rate = m_kurs->FieldByName(QStringLiteral("kurs"))->AsFloat();
            LowestRate = std::min(LowestRate, rate);
            HighestRate = std::max(HighestRate, rate);
        }
        if (keep > 0)
            m_kurs->SetRecNo(keep);
        m_kurs->EnableControls();
    }
    if (HighestRate == 0)
        HighestRate = 1.0;
}

// Matches currency, table and day exactly. A row whose kurs is null counts as no rate.
std::optional<double> TDWaluty::findRate(int Currency, int Table, TDateTime Day)
{
    Variant value;
    if (ConnectSupport()->GetValue(QStringLiteral("Select * from kursy WHERE (idnwaluty = %1) and (data = '%2') and "
                                                  "(Idn_tab_kurs = %3)")
                                       .arg(Currency)
                                       .arg(dayText(Day))
                                       .arg(Table),
                                   QStringLiteral("kurs"), value) &&
        value.HasValue())
        return value.ToDouble();
    return std::nullopt;
}

std::optional<double> TDWaluty::GetKurs(int Currency, int Table, TDateTime Day)
{
    IDBScreenApplication *screen = ScreenApplication();
    if (Currency == 0) {
        if (screen)
            screen->ShowMessageKind(QStringLiteral("Dla waluty %1 kurs zawsze jest równy 1,0000").arg(BaseCurrencySymbol()),
                                    QStringLiteral("gdyż jest to waluta podstawowa tego systemu."), mbkInformation);
        return 1.0;
    }
    // Besides checking that the currency exists, Locate makes it current, which OpenRates and
    // OpenHistory below rely on.
    if (!m_waluty->Active() || !m_waluty->Locate(QStringLiteral("IDN"), Variant(Currency)))
        return std::nullopt;
    if (const auto rate = findRate(Currency, Table, Day))
        return rate;
    const QString question =
        QStringLiteral("Brak zdefiniowanego kursu\rna dzień %1\rdla waluty \"%2\"\r\rCzy chcesz teraz uzupełnić dane ?")
            .arg(DateToStr(DateOf(Day)), m_waluty->FieldByName(QStringLiteral("NazwaWaluty"))->AsString());
    if (!screen || screen->ShowMessageKind(QStringLiteral("Błąd w słowniku walut!"), question, mbkQuestion) != idYes)
        return std::nullopt;
    if (!m_kurs->Active() || !EditNewRate)
        return std::nullopt;
    // OnNewRecord stamps this day on the row the editor adds, so it must be set before EditNewRate
    // runs. Both the normal and the throwing path put it back to today.
    NewRateDay = DateOf(Day);
    bool saved = false;
    try {
        OpenRates();
        saved = EditNewRate();
    } catch (...) {
        NewRateDay = Today();
        throw;
    }
    NewRateDay = Today();
    OpenHistory();
    // The rate is read again from the server instead of taken from the editor, so one saved for
    // another day or table still gives an empty answer.
    return saved ? findRate(Currency, Table, Day) : std::nullopt;
}

std::optional<double> TDWaluty::GetKursYesterday(int Currency, int Table) { return GetKurs(Currency, Table, Today() - 1); }

void TDWaluty::GetSymbol(int Currency, QString &Symbol)
{
    Symbol.clear();
    if (m_waluty->Active())
        Symbol = VarToStr(m_waluty->Lookup(QStringLiteral("IDN"), Variant(Currency), QStringLiteral("Symbol")));
}

bool TDWaluty::LocateYesterdayRate()
{
    const TDateTime yesterday = Today() - 1;
    if (m_kurs->Active() && m_kurs->Locate(QStringLiteral("data"), Variant::FromDateTime(yesterday)))
        return true;
    if (!m_kurs->Active())
        return false;
    // Append runs OnNewRecord, which fills currency, table and NewRateDay; the next line then
    // replaces that day with yesterday.
    m_kurs->Append();
    m_kurs->FieldByName(QStringLiteral("data"))->SetAsDateTime(yesterday);
    return false;
}

int TDWaluty::StoreLocalList()
{
    // Rows are copied only from a loaded local list into an open, empty server list, so existing
    // currencies are not duplicated.
    if (!m_local || !m_ewaluty->Active() || !m_ewaluty->IsEmpty())
        return 0;
    int stored = 0;
    for (m_local->First(); !m_local->Eof(); m_local->Next()) {
        m_ewaluty->Append();
        for (int i = 0; i < m_local->FieldCount(); ++i) {
            TField *from = m_local->Fields()[i];
            // Fields are paired by name. Those the server list lacks or marks read-only are
            // skipped, and so is "Data" in any letter case.
            if (TField *to = m_ewaluty->FindField(from->FieldName()); to && !to->ReadOnly() &&
                                                                      from->FieldName().compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0)
                to->SetValue(from->Value());
        }
        m_ewaluty->Post();
        ++stored;
    }
    m_ewaluty->ApplyUpdates(-1);
    // Reopening resets m_local, so it has to come after the copy loop; it also refreshes both
    // currency datasets from the server.
    openList();
    return stored;
}

TDWaluty *DWaluty() { return ModuleReference<TDWaluty>(QStringLiteral("DWaluty")); }
