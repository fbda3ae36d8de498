/*
 * Builds and serves the program's dictionaries: SQL datasets and lists in memory, kept by
 * case-insensitive name, many of them with a browse shell. The constructor runs create(), which
 * makes the datasets in an order that later steps rely on, since look-up fields and linked shells
 * take pointers to earlier ones. Reads are mostly put off: m_firstOpen holds an opening function
 * per name, and DataSet() runs it when that name is first asked for, while find() returns the
 * dataset as it is. Warehouses and cash desks are read during creation. The remaining methods
 * define fields, compose display texts and run dialogs or statements on single dictionaries.
 */
#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slowniki/DictionaryWindows.h"

#include "dictionaries/banks/BankAccountVerification.h"

#include "dictionaries/slowniki/C_Slowniki.h"
#include "dictionaries/common/DictionariesLogging_p.h"
#include "dictionaries/currencies/D_Waluty.h"
#include "dictionaries/slowniki/PlanKontServices.h"
#include "dictionaries/treedict/TreeDictShells.h"

#include "appmodules/ModuleClasses.h"
#include "services/ApplicationSupport.h"
#include "sorvan/C_Sorvan.h"
#include "user/IUser60.h"

#include "services/AppServices.h"
#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "core/Exceptions.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/FieldCaptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "filters/FilterConteners.h"
#include "db/Field.h"
#include "services/DbGuiSupport.h"
#include "services/ServiceRegistry.h"
#include "services/ShellServices.h"
#include "shells/DescribedShell.h"
#include "xmlform/XMLForm.h"
#include "dictionaries/common/DataModuleFields_p.h"

#include <utility>

namespace {
using dictionaries_detail::addField;

// A list in memory of (idn, nazwa) rows.
void fillList(TClientDataSet *ds, const QString &key, const QString &text, const QList<std::pair<int, QString>> &rows)
{
    // The two fields must be defined before CreateDataSet, which builds the table from them and
    // leaves it open for the Append calls. Such a list needs no entry in m_firstOpen. For
    // cdsSeryjneZM the result is two rows, (0, Brak) and (1, Jest); a text has room for 50
    // characters.
    ds->FieldDefs().Add(key, ftInteger);
    ds->FieldDefs().Add(text, ftString, 50);
    ds->CreateDataSet();
    for (const auto &[value, name] : rows) {
        ds->Append();
        ds->FieldByName(key)->SetAsInteger(value);
        ds->FieldByName(text)->SetAsString(name);
        ds->Post();
    }
}

// The logged person (empty without a logged user of the program).
QString personGUID()
{
    // The cast gives null both when nobody is logged in and when the user object is of another
    // class, so both cases end in an empty string.
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    return user ? user->GetPersonGUID() : QString();
}

// Works as personGUID does. The empty result matters to the price classes in create(), where a new
// row then gets the group "ALL".
QString groupGUID()
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    return user ? user->GetGroupGUID() : QString();
}

// A field of a data module's dataset as its table column: a label (hidden
// when none is given) and a constant default of new rows.
struct TColumnSpec {
    // Read as Latin-1, so a field name has to stay within plain letters; labels and defaults are
    // read as UTF-8 and may hold Polish ones.
    const char *Name;
    TFieldType Type;
    // Length for text fields; the numeric and date columns in this code pass 0.
    int Size;
    const char *Label;
    // An expression, not a bare value: a text needs its own quotes inside the string, so "'-'"
    // gives a dash and "0" gives a number. Null leaves the column without a default.
    const char *Default;
};

// Fields are created in the order of the list. The define methods split their columns over several
// calls so that the account and currency columns fall between the others.
void addColumns(TDataSet *ds, std::initializer_list<TColumnSpec> columns)
{
    for (const TColumnSpec &c : columns) {
        TField *f = addField(ds, c.Type, QString::fromLatin1(c.Name), c.Size, fkData,
                             c.Label ? QString::fromUtf8(c.Label) : QString());
        // The pointer decides, not the text: a column with an empty but non-null label would still
        // be shown.
        f->SetVisible(c.Label != nullptr);
        if (c.Default)
            f->SetDefaultExpression(QString::fromUtf8(c.Default));
    }
}

// Columns of the statement that are no table columns: shown, never written.
void addReadOnlyColumns(TDataSet *ds, std::initializer_list<TColumnSpec> columns)
{
    for (const TColumnSpec &c : columns) {
        TField *f = addField(ds, c.Type, QString::fromLatin1(c.Name), c.Size, fkData,
                             c.Label ? QString::fromUtf8(c.Label) : QString());
        f->SetVisible(c.Label != nullptr);
        // With no provider flags the field enters neither the SET nor the WHERE part of a
        // generated update. A joined column such as BankNazwa would otherwise be sent to a table
        // that does not have it.
        f->SetProviderFlags(TProviderFlags{});
    }
}

// Widths in characters of the wide text columns, so a grid shows several at once.
void setDisplayWidths(TDataSet *ds, std::initializer_list<std::pair<const char *, int>> widths)
{
    // The fields must exist by now, so the define methods call this last; KontoFKLK, for one, is
    // created by addAccountColumn.
    for (const auto &[name, width] : widths)
        ds->FieldByName(QString::fromLatin1(name))->SetDisplayWidth(width);
}

// Adds a column that stores nothing itself: the value of keyField in ds is searched for in
// lookupKey of the look-up dataset, and the result field of the row found is shown. With the bank
// accounts' rodzaj equal to 1, rodzajStr shows "Przelew" from cdsTypyPlatnosci.
TField *addLookup(TDataSet *ds, const QString &name, const QString &label, const QString &keyField,
                  TDataSet *lookup, const QString &lookupKey, const QString &result, int size = 50)
{
    TField *f = addField(ds, ftString, name, size, fkLookup, label);
    f->SetKeyFields(keyField);
    f->SetLookupDataSet(lookup);
    f->SetLookupKeyFields(lookupKey);
    f->SetLookupResultField(result);
    return f;
}

// The account of a bank or cash desk: the symbol (hidden) shown formatted
// by the chart of accounts and, as KontoFKLK, through the chart's look-up;
// choosing a value for it is the chart's choice of an account.
void addAccountColumn(TJSQLClientDataSet *ds, int size)
{
    TField *account = addField(ds, ftString, QStringLiteral("KontoFK"), size);
    account->SetVisible(false);
    account->SetDefaultExpression(QStringLiteral("'-'"));
    // PlanKont() is asked whenever the text is needed instead of being captured here, so a chart
    // installed later is the one that formats the symbol. The stored value stays the plain symbol.
    account->OnGetText = [](TField *f, QString &text, bool) { text = PlanKont()->SymbolGetTextFormatted(f->AsString()); };
    addLookup(ds, QStringLiteral("KontoFKLK"), QStringLiteral("Konto FK"), QStringLiteral("KontoFK"),
              PlanKont()->LookupDataSet(), QStringLiteral("symbol"), QStringLiteral("symbol_fmt"));
    // Bookkeeping may install its chart after this module is made.
    BindPlanKontLookup(ds, QStringLiteral("KontoFKLK"));
    ds->ChoiceForField = [](TField *field, TField *lookupField) {
        // A choice may arrive through the stored field or through the look-up column, and the
        // look-up takes precedence when both are given. Either way the chart is handed KontoFK,
        // because KontoFKLK is derived from it and holds no value of its own.
        const TField *chosen = lookupField ? lookupField : field;
        if (!field || !chosen)
            return;
        // FindField returns null for a dataset without KontoFK, and the test below then makes the
        // choice do nothing. Names are compared without regard to case.
        TField *target = field->DataSet()->FindField(QStringLiteral("KontoFK"));
        const QString name = chosen->FieldName();
        if (target && (name.compare(QLatin1String("KontoFK"), Qt::CaseInsensitive) == 0 ||
                       name.compare(QLatin1String("KontoFKLK"), Qt::CaseInsensitive) == 0))
            PlanKont()->ChooseAccount(target);
    };
}

// The currency column, stored as it is typed, with the currency's symbol
// (lookupName) when one is named and the currency module is there.
void addCurrencyColumn(TDataSet *ds, const char *name, const char *lookupName, bool visible)
{
    TField *currency = addField(ds, ftInteger, QString::fromLatin1(name));
    currency->SetVisible(visible);
    currency->SetDefaultExpression(QStringLiteral("0"));
    // Passes the typed text straight to the field's own conversion, with no symbol translated to a
    // number on the way.
    currency->OnSetText = [](TField *f, const QString &text) { f->SetAsString(text); };
    // The currency module is asked for only when a look-up name was given. The cash desks pass
    // null and so get the bare number; banks and bank accounts get a symbol column too, provided
    // the module is present.
    TDWaluty *currencies = lookupName ? DWaluty() : nullptr;
    if (currencies)
        addLookup(ds, QString::fromLatin1(lookupName), QStringLiteral("Waluta"), QString::fromLatin1(name),
                  currencies->cdsWaluty(), QStringLiteral("IDN"), QStringLiteral("Symbol"), 10);
}

QString primaryStatuses(const QString &dictionary)
{
    // The aliases idn and opis are what listText searches by and returns, so they must keep these
    // names. The dictionary name is put between the apostrophes unchanged; the callers pass
    // constants such as RODZ_SPED.
    return QStringLiteral("select \"0\" as checked, _VarInt(`value`) as idn, displayvalue as opis from slowniki_pierwotne "
                          "where Slownik_GUID='%1' order by idn")
        .arg(dictionary);
}

// The text of the row of a list whose idn is the value; empty when none.
QString listText(TClientDataSet *list, int value)
{
    // A null or closed list gives an empty text instead of an error. This lets calculated fields
    // go on when the list could not be read.
    return list && list->Active() ? VarToStr(list->Lookup(QStringLiteral("idn"), Variant(value), QStringLiteral("opis")))
                                  : QString();
}
// The dictionaries' datasets by name for sheets' lookup fields, opened on
// first use.
class TDictionaryLookupSources final : public IXMLFormLookupSources {
public:
    // Finds the module anew on each call, so the installed service holds no pointer to it. The
    // result is an open dataset or null, and an error while opening is logged instead of reaching
    // the sheet.
    TDataSet *LookupSource(const QString &Name) override
    {
        TDSlowniki *module = DSlowniki();
        // DataSet() has already run a waiting first open by the time the cast is made. The cast
        // lets through SQL datasets; a list from makeList, such as cdsTakNie, is a plain
        // TClientDataSet and gives null.
        auto *list = module ? dynamic_cast<TJSQLClientDataSet *>(module->DataSet(Name)) : nullptr;
        // This catches datasets made without a first open, such as cdsKodyPCN. When an entry is
        // still waiting here, its open has just failed within DataSet() and was put back, so it is
        // not tried a second time in the same call.
        if (list && !list->Active() && list->SQLConnection() && !module->IsWaitingForFirstUse(Name)) {
            try {
                list->Open();
            } catch (const std::exception &e) {
                qCWarning(lcDictionaries) << Name << e.what();
            }
        }
        return list && list->Active() ? list : nullptr;
    }
};
}   // namespace

// The position in the list is the argument of step(), so a line inserted in the middle shifts the
// texts of the later steps. create() uses 0 to 5.
const QStringList TDSlowniki::SplashLines = {
    QStringLiteral("Wczytywanie kartoteki jednostek "),
    QStringLiteral("Konfiguracja słowników - słownik krajów "),
    QStringLiteral("Konfiguracja słowników - słownik powiatów "),
    QStringLiteral("Konfiguracja słowników - słownik gmin "),
    QStringLiteral("Konfiguracja słowników - słownik miast "),
    QStringLiteral("Konfiguracja słowników - słownik banków "),
};

TDSlowniki::TDSlowniki(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DSlowniki"));
    // Both dialogs are held as replaceable functions, so the module calls no window directly.
    // Without the service behind it the function returns false, which callers treat like a
    // cancelled dialog.
    ChooseChecked = [](TPersistentDataSetShell *shell, const QString &title) {
        IDbGuiSupport *support = DbGuiSupport();
        return support && support->ChoiceChecked(title, shell, 0, 0, nullptr, QString());
    };
    EditRecord = [](TPersistentDataSetShell *shell, const QString &title) {
        IDictionaryWindows *windows = DictionaryWindows();
        return windows && windows->EditRecord(shell, title);
    };
    // Sheets' lookup fields choose from the dictionaries by dataset name.
    Services::Install<IXMLFormLookupSources>(std::make_shared<TDictionaryLookupSources>());
    // When the application is already ending nothing is created: find(), DataSet() and Shell()
    // then return null for whatever name is asked.
    if (ApplicationTerminated())
        return;
    create();
}

TDSlowniki::~TDSlowniki()
{
    // The shells let their datasets go first.
    m_shells.clear();
    // The name maps and the waiting opens hold plain pointers to these objects and do not own
    // them, so nothing may use them from here on.
    m_dataSets.clear();
}

void TDSlowniki::step(int Line)
{
    // The splash screen may be absent, for example when the module is made without one; the step
    // is then skipped. QStringList::value gives an empty text for an index outside the list
    // instead of failing.
    if (ISplashScreen *splash = SplashScreen().get())
        splash->Step(SplashLines.value(Line));
}

// Makes and registers a dataset without reading it. m_dataSets owns the object and the returned
// pointer is valid until the destructor. SQL may be empty when a shell supplies the statement
// later.
TJSQLClientDataSet *TDSlowniki::makeDataSet(const QString &Name, const QString &SQL, bool Open)
{
    auto ds = std::make_unique<TJSQLClientDataSet>();
    ds->SetName(Name);
    ds->SetSQLConnection(WorkConnection());
    ds->SetCommandText(SQL);
    TJSQLClientDataSet *made = ds.get();
    // The key is lower case, so look-ups ignore case, while m_names keeps the spelling given. A
    // second dataset under the same name would take over the map entry of the first.
    m_byName.insert(Name.toLower(), made);
    m_names << Name;
    m_dataSets.push_back(std::move(ds));
    // Open means "at first use", not now: the statement of cdsJPKGTU runs when
    // DataSet("cdsJPKGTU") is called. A dataset with a shell passes false here and leaves the
    // queueing to attach(), so that it opens through the shell.
    if (Open)
        m_firstOpen.insert(Name.toLower(), [made] { made->Open(); });
    return made;
}

// Registers a list in memory under the same names as the SQL datasets, but with no connection and
// no waiting open. The caller has to define the fields and create the table before the list can be
// used.
TClientDataSet *TDSlowniki::makeList(const QString &Name)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName(Name);
    TClientDataSet *made = ds.get();
    m_byName.insert(Name.toLower(), made);
    m_names << Name;
    m_dataSets.push_back(std::move(ds));
    return made;
}

// Ties a shell to its dataset and takes ownership of the shell. The pointer returned is the same
// object that was passed in, which is why callers may cast it back to the class they created.
TClientDataSetBrowseShell *TDSlowniki::attach(TJSQLClientDataSet *DataSet,
                                              std::unique_ptr<TClientDataSetBrowseShell> Shell, const QString &Alias,
                                              const QString &Key, const QString &DefaultSQL, int LogPlace, bool Open)
{
    // Taken before the unique_ptr is moved into m_shells; the object stays where it is, so this
    // pointer remains good after the move.
    TClientDataSetBrowseShell *shell = Shell.get();
    shell->Setup(DataSet, DataSet->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, Alias, Key);
    // Without a statement of its own to set, the shell keeps the BaseSQL it came with; the
    // specialised shells such as TShlMagazyny and TShlKasy are attached this way.
    if (!DefaultSQL.isEmpty())
        shell->BaseSQL = DefaultSQL;
    // A place number of 0 leaves the logging of actions as the shell has it; a positive one sets
    // the place and switches logging on.
    if (LogPlace > 0) {
        shell->PlaceNumber = LogPlace;
        shell->LogActions = true;
    }
    m_shellByName.insert(DataSet->Name().toLower(), shell);
    m_shells.push_back(std::move(Shell));
    if (Open)
        openAtFirstUse(shell);
    return shell;
}

// Used where rows are needed while create() is still running. The shell reports a failed open in
// LastErrorMessage, so the text is turned into an exception here; it passes through create() and
// the constructor, and the module is not made.
void TDSlowniki::openNow(TClientDataSetBrowseShell *Shell)
{
    Shell->OpenIfClosed(false);
    // An opening statement that fails stops the creation with its error.
    if (!Shell->LastErrorMessage.isEmpty())
        throw Exception(Shell->LastErrorMessage);
}

// Queues the shell's open under the dataset's name, replacing an entry already there. The
// exception thrown inside the function is meant for openPending, which catches it, logs it and
// keeps the entry for another try.
void TDSlowniki::openAtFirstUse(TClientDataSetBrowseShell *Shell)
{
    m_firstOpen.insert(Shell->GetDataSet()->Name().toLower(), [Shell] {
        Shell->OpenIfClosed(false);
        if (!Shell->LastErrorMessage.isEmpty())
            throw Exception(Shell->LastErrorMessage);
    });
}

// Runs and removes the waiting open of one dataset. Key must already be lower case, as the callers
// make it. The method is const because reading a dictionary calls it, though it changes
// m_firstOpen.
void TDSlowniki::openPending(const QString &Key) const
{
    const auto it = m_firstOpen.find(Key);
    if (it == m_firstOpen.end())
        return;
    // Taken before it runs: an open that asks for its own list again (an
    // AfterOpen reading a look-up) does not start a second one.
    const std::function<void()> open = it.value();
    // The function was copied out above because erase destroys the stored one together with the
    // iterator.
    m_firstOpen.erase(it);
    try {
        open();
    } catch (const std::exception &e) {
        // Stays closed and is tried again at the next ask; its users treat a
        // closed list as empty, and the window that opens its shell shows
        // the shell's own error.
        m_firstOpen.insert(Key, open);
        // The error goes no further than the log, so a caller of DataSet() must check Active() if
        // it has to tell an empty dictionary from one that could not be read.
        qCWarning(lcDictionaries) << Key << e.what();
    }
}

// Wraps a dataset in the plain browse shell, with no table alias. It suits dictionaries that need
// no behaviour beyond their statement and key.
TClientDataSetBrowseShell *TDSlowniki::genericShell(TJSQLClientDataSet *DataSet, const QString &Key, bool Open,
                                                    int LogPlace, const QString &DefaultSQL)
{
    auto shell = std::make_unique<TClientDataSetBrowseShell>();
    // Drops the first three characters of the dataset's name: cdsKraje gives ShlKraje and CDS_WOJ
    // gives Shl_WOJ. A name without such a prefix would lose part of itself.
    shell->setObjectName(QStringLiteral("Shl") + DataSet->Name().mid(3));
    // The dataset's own statement becomes the shell's base unless another is given. Datasets made
    // with an empty statement, such as cdsRodzajeDowodow, therefore have to pass DefaultSQL.
    return attach(DataSet, std::move(shell), QString(), Key,
                  DefaultSQL.isEmpty() ? DataSet->CommandText() : DefaultSQL, LogPlace, Open);
}

// The order of the steps matters. cdsTypyPlatnosci must exist before the payment and bank account
// fields that look it up, fields are defined before the dataset can open, and a shell is made
// before the one that points to it. A new dictionary belongs after whatever it refers to.
void TDSlowniki::create()
{
    RegisterGeneralDictionaryShells();
    // 1. JPK goods groups and flags; the "serial" list.
    makeDataSet(QStringLiteral("cdsJPKGTU"),
                QStringLiteral("SELECT `_varINT`(0) AS checked,  `value`, DisplayValue, param1 FROM slowniki_pierwotne "
                               "WHERE  Slownik_GUID = 'JPKGTU';"),
                true);
    makeDataSet(QStringLiteral("cdsJPKFLAGS"),
                QStringLiteral("SELECT `_varINT`(0) AS checked,  `value`, DisplayValue, param1 FROM slowniki_pierwotne "
                               "WHERE  Slownik_GUID = 'JPKFLAGS';"),
                true);
    fillList(makeList(QStringLiteral("cdsSeryjneZM")), QStringLiteral("idn"), QStringLiteral("nazwa"),
             {{0, QStringLiteral("Brak")}, {1, QStringLiteral("Jest")}});

    // 2. Payment kinds (a failure here does not stop the creation).
    TClientDataSet *kinds = makeList(QStringLiteral("cdsTypyPlatnosci"));
    // The list was registered before this block, so look-up fields made later still get a valid
    // pointer if filling it fails; they would then find no rows.
    try {
        kinds->FieldDefs().Add(QStringLiteral("Rodzaj"), ftInteger);
        kinds->FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 50);
        kinds->FieldDefs().Add(QStringLiteral("Kredyt"), ftInteger);
        kinds->CreateDataSet();
        const QList<std::tuple<int, QString, int>> rows = {{0, QStringLiteral("Gotówka"), 0},
                                                           {1, QStringLiteral("Przelew"), 1},
                                                           {2, QStringLiteral("Karta płatnicza"), 0},
                                                           {3, QStringLiteral("Faktoring"), 1},
                                                           {4, QStringLiteral("PayLink"), 1}};
        for (const auto &[kind, name, credit] : rows) {
            kinds->Append();
            kinds->FieldByName(QStringLiteral("Rodzaj"))->SetAsInteger(kind);
            kinds->FieldByName(QStringLiteral("Nazwa"))->SetAsString(name);
            kinds->FieldByName(QStringLiteral("Kredyt"))->SetAsInteger(credit);
            kinds->Post();
        }
        // Sorts by name, not by number: the rows come as Faktoring, Gotówka, Karta płatnicza,
        // PayLink, Przelew. Code that needs a kind must search by Rodzaj and not count rows.
        kinds->SetIndexFieldNames(QStringLiteral("Nazwa"));
    } catch (const Exception &) {
        LogIgnoredError(lcDictionaries(), QStringLiteral("cdsTypyPlatnosci"));
    }

    // 3. Tax offices; statuses, tax rates, office groups, operation kinds,
    // document-flow persons and credit insurers.
    attach(makeDataSet(QStringLiteral("cdsUS"), QStringLiteral("SELECT * FROM US"), false),
           std::make_unique<TShellUS>(), QStringLiteral("U"), QStringLiteral("GUID"), QString(), 0, true);
    makeDataSet(QStringLiteral("cdsStatusyEDI"),
                QStringLiteral("SELECT DisplayValue as Opis, _varINT(`VALUE`) as Wartosc FROM slowniki_pierwotne WHERE "
                               "Slownik_GUID='Status_EDI' ORDER BY `VALUE` "),
                true);
    makeDataSet(QStringLiteral("cdsStawkaPodatkuDzialGosp"),
                QStringLiteral("SELECT _VarDouble(s.Value) as Wartosc, s.Slownik_GUID, s.Value FROM slowniki_pierwotne s "
                               "WHERE s.Slownik_GUID='StawkaPodatkuDzialGosp' ORDER BY Wartosc"),
                true);
    makeDataSet(QStringLiteral("cdsKancelGrp"), QStringLiteral("SELECT idn,opis from kancelaria_grupy"), true);
    makeDataSet(QStringLiteral("cdsStatusyObiegu"),
                QStringLiteral("SELECT DisplayValue as Opis, _varINT(`VALUE`) as Wartosc FROM slowniki_pierwotne WHERE "
                               "Slownik_GUID='STATUSY_OBIEGU' ORDER BY `VALUE` "),
                true);
    makeDataSet(QStringLiteral("cdsStatusKSeF"),
                QStringLiteral("SELECT DisplayValue as Opis, _varINT(`VALUE`) as Wartosc FROM slowniki_pierwotne WHERE "
                               "Slownik_GUID='STATUSY_KSeF' ORDER BY `VALUE` "),
                true);
    // One number carries both parts of the key: rodzaj 3 with typ 12 gives 3012. The parts stay
    // distinct as long as typ is below 1000.
    makeDataSet(QStringLiteral("cdsRodzajRodzajTyp"),
                QStringLiteral("SELECT _VarInt(typ+1000*rodzaj) AS idn, CONCAT(nazwa,' - ',opis) AS opis FROM operdoc_typy"),
                true);
    // The person is written into the statement when the module is created, so a later first open
    // still asks for that person. The %1 has no apostrophes around it because ConnectionQuotedText
    // delivers the quoted text.
    makeDataSet(QStringLiteral("cdsOsobaOdpOstrel"),
                QStringLiteral("CALL ostrel_tools('GET_OSOBY_Z_GRUPY','',%1,'','','','','','');")
                    .arg(ConnectionQuotedText(personGUID())),
                true);
    makeDataSet(QStringLiteral("cdsUbezpieczyciele"), QStringLiteral("SELECT value, DisplayValue FROM v_ubezpieczyciele"),
                true);

    // 4.-6. Units, countries, goods' lists, districts, communes, the register,
    // cities, payment methods, vehicles.
    step(0);
    step(1);
    TJSQLClientDataSet *countries = makeDataSet(QStringLiteral("cdsKraje"), QStringLiteral("SELECT * FROM Kraje"), false);
    countries->SetIndexFieldNames(QStringLiteral("IDN_KRAJU"));
    genericShell(countries, QStringLiteral("IDN_KRAJU"), true);
    // Two dictionaries kept in the shared table slowniki_pierwotne and told apart by Slownik_GUID;
    // the loop gives both the same handlers.
    for (const auto &[name, dictionary] : {std::pair{QStringLiteral("cdsProdNieAkcept"),
                                                     QStringLiteral("TOWR_PROD_NIE_AKCEPTOWALNY")},
                                           std::pair{QStringLiteral("cdsAlergeny"), QStringLiteral("TOWR_ALERGENY")}}) {
        TJSQLClientDataSet *ds = makeDataSet(
            name,
            QStringLiteral("SELECT value, Slownik_GUID, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = '%1' "
                           "ORDER BY value;")
                .arg(dictionary),
            false);
        // The new row must carry the name of its dictionary, or the WHERE clause would not return
        // it at the next reading. The name is captured by value because the loop variable is gone
        // when the handler runs.
        ds->OnNewRecord = [dictionary](TDataSet *d) {
            d->FieldByName(QStringLiteral("Slownik_GUID"))->SetAsString(dictionary);
        };
        // The user enters value alone; the text shown is copied from it at each post, so renaming
        // an allergen changes both columns together.
        ds->BeforePost = [](TDataSet *d) {
            d->FieldByName(QStringLiteral("DisplayValue"))->SetAsString(d->FieldByName(QStringLiteral("value"))->AsString());
        };
        // Two fields form the key because the same value may occur in another dictionary of this
        // table.
        genericShell(ds, QStringLiteral("Slownik_GUID;value"), true);
    }
    step(2);
    genericShell(makeDataSet(QStringLiteral("cdsPowiaty"), QStringLiteral("SELECT * FROM powiaty"), false),
                 QStringLiteral("idn"), true);
    step(3);
    genericShell(makeDataSet(QStringLiteral("cdsGminy"), QStringLiteral("SELECT * FROM gminy"), false),
                 QStringLiteral("idn"), true);
    makeDataSet(QStringLiteral("cdsGminyGUS"),
                QStringLiteral("SELECT ID, nazwa, info, Pow_Str, Woj_str, Pow_ID, Woj_ID, pelna_nazwa, GUS_KodTeryt, "
                               "_varINT(Typ_GMI) as Typ_GMI FROM `v_geo_kelt_adm_gmi` where typ_gmi in (1,2,3)"),
                true);
    makeDataSet(QStringLiteral("cdsMiejscGUS"),
                QStringLiteral("SELECT ID, nazwa, Nazwa_Pelna, info, Gmi_Str, Pow_Str, Woj_str, Pow_ID, Woj_ID, ID_GMI "
                               "FROM  v_geo_kelt_miejsca WHERE gus_rm IN ('95', '96') ORDER BY nazwa"),
                true);
    step(4);
    TJSQLClientDataSet *cities = makeDataSet(
        QStringLiteral("cdsMiasta"),
        QStringLiteral("SELECT M.*, K.Nazwa as NazwaKraju FROM Miasta M LEFT JOIN Kraje K on K.idn_kraju = M.IdnKraju"),
        false);
    // Text columns start as empty strings instead of nulls, and those the statement does not
    // return are skipped. The country starts as PL and is required: FieldByName expects IDNKraju
    // to be there.
    cities->OnNewRecord = [](TDataSet *d) {
        for (const char *name : {"NazwaMiasta", "PRE_TEL", "PRE_TLX", "PRE_MAIL", "PRE_KOD", "WOJEW", "Kategoria"})
            if (TField *f = d->FindField(QString::fromLatin1(name)))
                f->SetAsString(QString());
        d->FieldByName(QStringLiteral("IDNKraju"))->SetAsString(QStringLiteral("PL"));
    };
    cities->SetIndexFieldNames(QStringLiteral("NazwaMiasta"));
    genericShell(cities, QStringLiteral("NazwaMiasta"), true);

    TJSQLClientDataSet *payments =
        makeDataSet(QStringLiteral("cdsPlatnosc"), QStringLiteral("SELECT * FROM platnosc order by nazwa, dni"), false);
    // Has to stand between making cdsPlatnosc, which it finds by name, and the first open, because
    // fields cannot be added to an open dataset.
    defineFields();
    genericShell(payments, QStringLiteral("Idn"), true, PlacePlatnosc);

    fillList(makeList(QStringLiteral("cdsveh_type")), QStringLiteral("idn"), QStringLiteral("nazwa"),
             {{0, QStringLiteral("Osobowy")},
              {1, QStringLiteral("Dostawczy")},
              {2, QStringLiteral("Ciężarowy")},
              {3, QStringLiteral("Naczepa")},
              {4, QStringLiteral("Ciągnik siodłowy")},
              {5, QStringLiteral("Ciągnik rolniczy")},
              {6, QStringLiteral("Motocykl")}});
    fillList(makeList(QStringLiteral("cdseng_type")), QStringLiteral("idn"), QStringLiteral("nazwa"),
             {{0, QStringLiteral("Diesel")},
              {1, QStringLiteral("Gas")},
              {2, QStringLiteral("Benz")},
              {3, QStringLiteral("Hybryda")},
              {4, QStringLiteral("Elektr")}});
    const QString vehicles = QStringLiteral(
        "SELECT v.Nr_rej, v.Opis, v.veh_YM, v.veh_type, v.eng_type, v.eng_caps, v.veh_caps, v.veh_status, v.uwagi, "
        "v.GUID FROM erp_vehicles v ");
    TJSQLClientDataSet *vehicleSet = makeDataSet(QStringLiteral("cdsPojazdy"), vehicles, false);
    // The key is generated on the client, so a new vehicle can be identified before the row is
    // written to the server.
    vehicleSet->OnNewRecord = [](TDataSet *d) { d->FieldByName(QStringLiteral("GUID"))->SetAsString(NewGUIDString()); };
    attach(vehicleSet, std::make_unique<TClientDataSetBrowseShell>(), QStringLiteral("v"), QStringLiteral("GUID"),
           vehicles, PlacePojazdy, true);
    genericShell(makeDataSet(QStringLiteral("cdsJednostki"), QStringLiteral("SELECT * FROM Jednostki"), false),
                 QStringLiteral("idn"), true, PlaceJednostki);

    // 7. Warehouses, then the currency data.
    TJSQLClientDataSet *warehouses = makeDataSet(QStringLiteral("cdsMagazyny"), QString(), false);
    // Fills the defaults of a new warehouse. The statement comes from the shell, so a column it
    // leaves out is passed over by the FindField test instead of raising an error.
    warehouses->OnNewRecord = [](TDataSet *d) {
        const auto set = [d](const char *name, const Variant &value) {
            if (TField *f = d->FindField(QString::fromLatin1(name)))
                f->SetValue(value);
        };
        set("Checked", Variant(QStringLiteral("0")));
        set("Opis", Variant(QStringLiteral("-")));
        set("ParentIdn", Variant(0));
        set("Kategoria", Variant(QStringLiteral("-")));
        set("Status", Variant(0));
        set("IdnWork", Variant(0));
        set("primarymag", Variant(0));
        set("Alert", Variant(0));
        set("upr_prz", Variant(5.0));
        set("upr_roz", Variant(5.0));
        set("pozabilans", Variant(0));
    };
    TClientDataSetBrowseShell *warehouseShell = attach(warehouses, std::make_unique<TShlMagazyny>(), QStringLiteral("m"),
                                                       QStringLiteral("IdnMagazynu"), QString(), PlaceMagazyny, false);
    warehouseShell->CheckFieldName = QStringLiteral("Checked");
    warehouses->SetIndexFieldNames(QStringLiteral("IdnMagazynu"));
    // Read now: the warehouses' place works out the user's issue and
    // receipt rights from these rows when it is registered (and at every
    // rights broadcast), and the documents' lists filter by them.
    openNow(warehouseShell);
    // The currency module is optional; without it the creation goes on, and addCurrencyColumn
    // later leaves out the symbol columns.
    if (TDWaluty *currencies = DWaluty())
        currencies->AssignDBWaluty();

    // 8. Banks, guarantees and cash desks.
    step(5);
    TJSQLClientDataSet *banks = makeDataSet(QStringLiteral("cdsBanki"), QString(), false);
    defineBankFields(banks);
    TClientDataSetBrowseShell *bankShell = attach(banks, MakeDescribedShell(ShlBankiClass), QStringLiteral("b"),
                                                  QStringLiteral("Idn"), QString(), PlaceBanki, false);
    bankShell->LogKeyFieldName = QStringLiteral("idn");
    bankShell->HelpPageName = QStringLiteral("HELP_SlownikBankow");
    genericShell(makeDataSet(QStringLiteral("cdsGwarancje"), QStringLiteral("SELECT idn, nazwa, czas from gwarancje "),
                             false),
                 QStringLiteral("Idn"), true);
    TJSQLClientDataSet *cashDesks = makeDataSet(QStringLiteral("cdsKasy"), QString(), false);
    defineCashDeskFields(cashDesks);
    TClientDataSetBrowseShell *cashShell = attach(cashDesks, std::make_unique<TShlKasy>(), QStringLiteral("k"),
                                                  QStringLiteral("Idn"), QString(), PlaceKasy, false);
    // attach() was told not to queue the open, so that the filter set is in place before it can
    // run: the first reading of the banks then already goes through a shell with its filters.
    createBankFilters(bankShell);
    openAtFirstUse(bankShell);
    // Read now, as the warehouses: the cash desks' KP and KW rights.
    openNow(cashShell);

    // 9. Marks, price classes, brands, product symbols, trees, bank
    // definitions, interest tables.
    attach(makeDataSet(QStringLiteral("cdsWyrozniki"), QString(), false), std::make_unique<TShellWyrozniki>(), QString(),
           QStringLiteral("symbol"), QString(), PlaceWyrozniki, true);
    // Shows the classes of those groups the logged person belongs to. The constant '0' As checked
    // adds a column for the ticks of a choice dialog, which is why the shell below names it in
    // CheckFieldName.
    TJSQLClientDataSet *priceClasses = makeDataSet(
        QStringLiteral("cdsKlasycen"),
        QStringLiteral("SELECT idn,nazwa, czy_ceny_brt, param1, param2, param3, param4, param5, ugrpGUID, '0' As checked "
                       "FROM klasycen where ugrpGUID in (select grupaGUID from grupy_osob where osobaGUID = %1)")
            .arg(ConnectionQuotedText(personGUID())),
        false);
    // A new class belongs to the user's group; a user without one gives it
    // the group of all ("ALL"): with no group the class would be seen by
    // nobody, its author included.
    priceClasses->OnNewRecord = [](TDataSet *d) {
        if (TField *group = d->FindField(QStringLiteral("ugrpGUID")))
            group->SetAsString(groupGUID().isEmpty() ? QStringLiteral("ALL") : groupGUID());
    };
    makeDataSet(QStringLiteral("cdsGrupyOsobLK"), QStringLiteral("SELECT G.GUID, G.IdnUser  FROM osoby G WHERE rodzaj = 0"),
                true);
    genericShell(priceClasses, QStringLiteral("Idn"), true)->CheckFieldName = QStringLiteral("checked");
    TJSQLClientDataSet *brands =
        makeDataSet(QStringLiteral("cdsMarki"), QStringLiteral("SELECT '0' as Checked, M.* FROM marki M order by M.Nazwa"),
                    false);
    brands->OnNewRecord = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("nazwa"))->SetAsString(QString());
        d->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(0);
        d->FieldByName(QStringLiteral("Checked"))->SetAsString(QStringLiteral("0"));
    };
    // The flag lives inside the handler, hence the mutable lambda. std::exchange returns true at
    // the first open and false afterwards, so a later reopening does not move the cursor to the
    // empty brand. The text handler is set on every open because these fields are made from the
    // statement.
    brands->AfterOpen = [first = true](TDataSet *d) mutable {
        d->FieldByName(QStringLiteral("nazwa"))->OnGetText = [](TField *f, QString &text, bool) {
            // Changes the display alone; the stored name stays empty, so Locate and comparisons
            // must still use the empty string.
            text = f->AsString().isEmpty() ? QStringLiteral("  <brak marki>") : f->AsString();
        };
        // Its first reading stands on the empty brand.
        if (std::exchange(first, false))
            d->Locate(QStringLiteral("nazwa"), Variant(QString()));
    };
    genericShell(brands, QStringLiteral("Idn"), true)->CheckFieldName = QStringLiteral("checked");
    // With false for Open nothing is queued, so DataSet() hands this dictionary out closed until
    // something opens it.
    genericShell(makeDataSet(QStringLiteral("cdsSymbProdukcji"),
                             QStringLiteral("select idn, symbol, nazwa from symbole_produktow order by symbol"), false),
                 QStringLiteral("idn"), false);
    // The statement for Id 0 is a starting value; OpenTreeDict replaces it with the tree asked for
    // and opens the dataset.
    attach(makeDataSet(QStringLiteral("cdsTreeDict"),
                       QStringLiteral("SELECT * FROM TreeDict WHERE Id = 0 ORDER BY Id, Symbol"), false),
           std::make_unique<TShlTreeDict>(), QStringLiteral("T"), QStringLiteral("idn"), QString(), 0, false);
    TJSQLClientDataSet *bankDefs = makeDataSet(
        QStringLiteral("cdsBankiDef"),
        QStringLiteral("SELECT GUID, nazwa, oddzial, ulica, kod, miasto, idnbanku FROM bankidef"), false);
    bankDefs->OnNewRecord = [](TDataSet *d) { d->FieldByName(QStringLiteral("GUID"))->SetAsString(NewGUIDString()); };
    bankDefs->SetIndexFieldNames(QStringLiteral("idnbanku"));
    genericShell(bankDefs, QStringLiteral("GUID"), true);
    // Bank accounts exist twice, once for browsing and once for editing, with separate rows,
    // cursor and pending changes. The edited one is not queued and has further columns for the
    // state of a row.
    TJSQLClientDataSet *accounts = makeDataSet(QStringLiteral("cdsRachBankowe"), QString(), false);
    defineBankAccountFields(accounts, false);
    attach(accounts, std::make_unique<TShlRachBankowe>(), QStringLiteral("R"), QStringLiteral("idn"), QString(), 0, true);
    TJSQLClientDataSet *editedAccounts = makeDataSet(QStringLiteral("cdsERachBankowe"), QString(), false);
    defineBankAccountFields(editedAccounts, true);
    // Marks a row as changed whenever it is posted. IsChange has no provider flags, so the mark
    // stays in memory for the code that examines the rows and is not part of an update.
    editedAccounts->BeforePost = [](TDataSet *d) {
        TField *changed = d->FieldByName(QStringLiteral("IsChange"));
        if (changed->AsInteger() != 1)
            changed->SetAsInteger(1);
    };
    attach(editedAccounts, std::make_unique<TShlERachBankowe>(), QStringLiteral("R"), QStringLiteral("idn"), QString(),
           PlaceERachBankowe, false)
        ->LogKeyFieldName = QStringLiteral("kontrguid");

    // Three linked shells, made in the order of their pointers: the list of tables, the editor of
    // tables that points to it, and the rates that point to the editor. The links do not own their
    // targets; m_shells does.
    auto *tables = static_cast<TShlOdsetkiNg *>(
        attach(makeDataSet(QStringLiteral("cdsOdsetkiNg"), QString(), false), std::make_unique<TShlOdsetkiNg>(),
               QString(), QStringLiteral("GUID"), QString(), 0, false));
    auto editTableShell = std::make_unique<TShlEOdsetkiNg>();
    editTableShell->ListShell = tables;
    auto *editTable = static_cast<TShlEOdsetkiNg *>(
        attach(makeDataSet(QStringLiteral("cdsEOdsetkiNg"), QString(), false), std::move(editTableShell), QString(),
               QStringLiteral("GUID"), QStringLiteral("SELECT * FROM tabeleodsetek ORDER BY rodzaj, nazwa"),
               PlaceEOdsetki, false));
    auto ratesShell = std::make_unique<TShlOdsetki>();
    ratesShell->TableShell = editTable;
    TClientDataSetBrowseShell *rates = attach(makeDataSet(QStringLiteral("cdsOdsetki"), QString(), false),
                                              std::move(ratesShell), QString(), QStringLiteral("idn"), QString(),
                                              PlaceEOdsetki, false);
    rates->LogKeyFieldName = QStringLiteral("tabelaGUID");
    openAtFirstUse(rates);
    ReadLegalInterestTablesAtFirstUse();

    // 10. Correction reasons, the fixed lists, voivodeships, forwarding,
    // statuses, VAT registers, document kinds, departments, users, features.
    TJSQLClientDataSet *reasons =
        makeDataSet(QStringLiteral("cdsPowodyKor"), QStringLiteral("SELECT * FROM powody_korekty"), false);
    reasons->SetIndexFieldNames(QStringLiteral("nazwa"));
    genericShell(reasons, QStringLiteral("idn"), true);
    fillFixedLists();
    makeDataSet(QStringLiteral("CDSRodzajSpedycji"), primaryStatuses(QStringLiteral("RODZ_SPED")), true);
    makeDataSet(QStringLiteral("CDSTypTransportu"), primaryStatuses(QStringLiteral("TYP_TRANSPORT")), true);
    makeDataSet(QStringLiteral("CDSPlatnoscSpedycji"), primaryStatuses(QStringLiteral("PLATNOSC_SPED")), true);
    TJSQLClientDataSet *regions = makeDataSet(
        QStringLiteral("CDS_WOJ"),
        QStringLiteral("select idn, nazwa as opis, _VarStr(0) as checked from wojewodztwa where idn>0"), false);
    // The fields come from the statement and exist once the dataset is open, so visibility and
    // caption are set after each open.
    regions->AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("idn"))->SetVisible(false);
        d->FieldByName(QStringLiteral("checked"))->SetVisible(false);
        d->FieldByName(QStringLiteral("opis"))->SetDisplayLabel(QStringLiteral("Województwo"));
    };
    genericShell(regions, QStringLiteral("idn"), true);

    // Both datasets get the same fields, but the forwarder's name is added to cdsSpedycje alone.
    // The casts below are valid because makeDataSet created both as TJSQLClientDataSet.
    for (const QString &name : {QStringLiteral("cdsSpedycje"), QStringLiteral("cdsESpedycje")})
        defineForwardingFields(makeDataSet(name, QString(), false), name == QLatin1String("cdsSpedycje"));
    attach(static_cast<TJSQLClientDataSet *>(find(QStringLiteral("cdsSpedycje"))),
           MakeDescribedShell(ShlSpedycjeClass), QStringLiteral("S"), QStringLiteral("GUID"), QString(), 0, true);
    attach(static_cast<TJSQLClientDataSet *>(find(QStringLiteral("cdsESpedycje"))),
           MakeDescribedShell(ShlESpedycjeClass), QStringLiteral("S"), QStringLiteral("GUID"), QString(), 0, false);

    // The dataset itself gets no statement; the shell receives it as DefaultSQL and supplies it on
    // opening. The 0 means no logging.
    genericShell(makeDataSet(QStringLiteral("cdsPromocjaStatus"), QString(), false), QStringLiteral("idn"), true, 0,
                 QStringLiteral("select * from status_zapisu where rodzaj=0 order by idn"));
    genericShell(makeDataSet(QStringLiteral("cdsRejestryVat"),
                             QStringLiteral("select idn, nazwa, status, lp, symbol, idn_jpk  from  rejestry_vat order by idn"),
                             false),
                 QStringLiteral("idn"), true, PlaceRejestryVat);
    TJSQLClientDataSet *documentKinds = makeDataSet(QStringLiteral("cdsRodzajeDowodow"), QString(), false);
    documentKinds->SetIndexFieldNames(QStringLiteral("symbol"));
    genericShell(documentKinds, QStringLiteral("idn"), true, 0,
                 QStringLiteral("SELECT * FROM rodzaje_dowodow order by symbol "));
    // Builds one status dictionary from slowniki_pierwotne. With withOpis the same text is
    // returned twice, as nazwa and as opis, for users that expect either name; otherwise %1
    // vanishes and ParamExtra follows nazwa directly.
    const auto statusShell = [this](const QString &name, const QString &dictionary, bool withOpis) {
        TJSQLClientDataSet *ds = makeDataSet(name, QString(), false);
        ds->SetIndexFieldNames(QStringLiteral("lp"));
        TClientDataSetBrowseShell *shell = genericShell(
            ds, QString(), true, 0,
            QStringLiteral("select lp,Value as idn, DisplayValue as nazwa, %1ParamExtra from slowniki_pierwotne where "
                           "Slownik_GUID='%2' order by lp, value ")
                .arg(withOpis ? QStringLiteral("DisplayValue as opis, ") : QString(), dictionary));
        return shell;
    };
    statusShell(QStringLiteral("cdsStatusOper"), QStringLiteral("OperStatus"), false);
    statusShell(QStringLiteral("cdsStatusZM"), QStringLiteral("zamwstatus"), true);
    statusShell(QStringLiteral("cdsStatusZlecProd"), QStringLiteral("ZmZPStatus"), false);
    // The two tranche lists have no shell. GetTrancheLabel reads cdsTranszeZM by the columns Value
    // and DisplayValue, so those names must stay.
    for (const auto &[name, dictionary] : {std::pair{QStringLiteral("cdsTranszeZM"), QStringLiteral("ZM_TRANSZE")},
                                           std::pair{QStringLiteral("cdsTranszeSped"), QStringLiteral("SPED_TRANSZE")}}) {
        TJSQLClientDataSet *ds = makeDataSet(
            name,
            QStringLiteral("SELECT Value, DisplayValue FROM slowniki_pierwotne WHERE Slownik_GUID = '%1'").arg(dictionary),
            true);
        ds->SetIndexFieldNames(QStringLiteral("DisplayValue"));
    }
    makeDataSet(QStringLiteral("cdsStatusPowiadomien"),
                QStringLiteral("SELECT sp.*, _varInt(sp.value) AS sort FROM slowniki_pierwotne sp WHERE sp.Slownik_GUID = "
                               "'POWIADOMIENIA_STATUSY' ORDER BY sort"),
                true);
    makeDataSet(QStringLiteral("cdsDefDeklRV"),
                QStringLiteral("SELECT lp, DisplayValue AS Opis, `Value` AS id FROM slowniki_pierwotne WHERE "
                               "Slownik_GUID = 'REJ_VAT_DEF_DEKL' ORDER BY lp"),
                false);
    genericShell(makeDataSet(QStringLiteral("cdsDzialy"), QStringLiteral("SELECT * FROM dzialy"), false),
                 QStringLiteral("idn"), true);
    // The left join keeps people without an account, and IFNULL then shows idnuser as their login
    // name. The limit 1 keeps the subselect to one value when a person has several contacts of
    // that kind. The blank and 0.0 columns are constants of the statement.
    makeDataSet(QStringLiteral("cdsUserList"),
                QStringLiteral("select IFNULL(u.login, o.idnuser) AS loginname, LTRIM(CONCAT(o.Imie1,\" \",o.Nazwisko)) as "
                               "user_name, o.user_type, o.stanowisko, \" \" as comments, _varDOUBLE(0.0) as prowizja, \" \" "
                               "as datas, o.administrator, (select ko.adres from kontakty ko where ko.osobaGUID=o.GUID and "
                               "ko.typ_medium=3 limit 1) as email  FROM osoby o LEFT JOIN _user_accounts u ON o.guid = "
                               "u.osobaGUID WHERE o.deleted = 0 and o.rodzaj<>0 and o.user_type=1 order by o.idnuser "),
                true);
    makeDataSet(QStringLiteral("cdsGrupList"), QStringLiteral("CALL ostrel_tools('GET_GRUPY','','','','','','','','')"),
                true);
    makeDataSet(QStringLiteral("cdsKodyPCN"), QStringLiteral("SELECT * from v_pcn_dict"), false);
    genericShell(makeDataSet(QStringLiteral("cdsADR"), QStringLiteral("SELECT * FROM klasyfikacja_adr"), false),
                 QStringLiteral("idn"), false);

    // Definitions come first because the features' shell keeps a pointer to their shell.
    auto definitionsShell = std::make_unique<TShellERP_cechy_def>();
    auto *definitions = static_cast<TShellERP_cechy_def *>(
        attach(makeDataSet(QStringLiteral("cdsERP_cechy_def"), QString(), false), std::move(definitionsShell),
               QString(), QStringLiteral("idn"), QString(), 0, true));
    auto featuresShell = std::make_unique<TShellERP_cechy>();
    featuresShell->Definitions = definitions;
    TJSQLClientDataSet *features = makeDataSet(QStringLiteral("cdsERP_cechy"), QString(), false);
    // Ordered by priority when its statement gives one.
    features->AfterOpen = [](TDataSet *d) {
        auto *ds = static_cast<TClientDataSet *>(d);
        // An order that is already set stays as it is on a reopening, and a statement without
        // priorytet leaves the rows in the server's order.
        if (ds->IndexFieldNames().isEmpty() && ds->FindField(QStringLiteral("priorytet")))
            ds->SetIndexFieldNames(QStringLiteral("priorytet"));
    };
    attach(features, std::move(featuresShell), QString(), QStringLiteral("idn"), QString(), 0, true);
    // find() is used because DataSet() would run the waiting open here. The handler can be added
    // after attach(), since nothing has been read yet.
    find(QStringLiteral("cdsERP_cechy_def"))->AfterOpen = [](TDataSet *d) {
        for (const char *name : {"ma_DataOd", "ma_DataDo", "EditValue"}) {
            TField *f = d->FindField(QString::fromLatin1(name));
            if (!f)
                continue;
            // The pair must be kept together: the numbers appear as TAK or NIE, and what is typed
            // goes back through YesNoValue, so the column remains numeric.
            f->OnGetText = [](TField *field, QString &text, bool) { text = YesNoText(field->AsInteger()); };
            f->OnSetText = [](TField *field, const QString &text) { field->SetAsInteger(YesNoValue(text)); };
        }
    };
    // Comes last because it finds the datasets by name and they all have to exist.
    labelFields();
}

// Registers captions for datasets that have no fields until they open. It uses find(), so
// labelling reads nothing from the server.
void TDSlowniki::labelFields()
{
    // The datasets that take their fields from the statement.
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsKraje")), {{"IDN_KRAJU", "Symb.Kraju"},
                                                                {"NAZWA", "Nazwa Kraju ..."},
                                                                {"NAZWA_2", "Nazwa alternatywna"},
                                                                {"PRE_TEL", "Prefix tel."},
                                                                {"PRE_TLX", nullptr, 0, false},
                                                                {"PRE_MAIL", nullptr, 0, false}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsMiasta")), {{"NazwaMiasta", "Nazwa Miasta"},
                                                                 {"NazwaKraju", "Nazwa Kraju"},
                                                                 {"IDNKraju", "Sym. Kraju"},
                                                                 {"WOJEW", "Województwo"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsKlasycen")), {{"czy_ceny_brt", "Czy ceny brt"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsBankiDef")), {{"idnbanku", "NKB"},
                                                                   {"nazwa", "Nazwa banku"},
                                                                   {"oddzial", "Oddział"},
                                                                   {"ulica", "Adres (ulica...)"},
                                                                   {"kod", "Kod"},
                                                                   {"MiastoLK", "Miejscowość"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsMagazyny")), {{"IdnMagazynu", "Magazyn Nr."},
                                                                   {"symbol", "Symbol"},
                                                                   {"upr_roz", "Upraw. rozchód"},
                                                                   {"upr_prz", "Upraw. przychód"},
                                                                   {"wybor_dostawy", "Wybór dostawy"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsOdsetki")), {{"idn", "ID"},
                                                                  {"data", "Data początkowa okresu"},
                                                                  {"Miesiac", "Miesiąc"},
                                                                  {"procent", "Wartość odsetek"},
                                                                  {"tabelaGUID", "ID tabeli"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsMarki")), {{"nazwa", "Nazwa marki"}, {"rodzaj", "Rodzaj"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsUS")), {{"symbol", "Symbol"},
                                                             {"nazwa", "Nazwa"},
                                                             {"ulica", "Ulica"},
                                                             {"NrDomu", "Nr domu"},
                                                             {"kod_urzedu", "Kod"}});
    SetFieldCaptionsOnOpen(find(QStringLiteral("cdsPojazdy")), {{"Nr_rej", "Nr rej"},
                                                                  {"veh_YM", "Data"},
                                                                  {"veh_typeLK", "Typ pojazdu"},
                                                                  {"eng_typeLK", "Rodzaj paliwa"},
                                                                  {"veh_status", "Status"},
                                                                  {"uwagi", "Uwagi"}});
}

// Defines the payment methods' fields by hand, since a look-up and a calculated field cannot come
// from the statement. Both cdsPlatnosc and cdsTypyPlatnosci must have been made.
void TDSlowniki::defineFields()
{
    // Payment methods: the name shown with its days, and that text as NazwaLong.
    TDataSet *p = find(QStringLiteral("cdsPlatnosc"));
    addField(p, ftInteger, QStringLiteral("idn"))->SetVisible(false);
    TField *name = addField(p, ftString, QStringLiteral("nazwa"), 50, fkData, QStringLiteral("Nazwa płatności"));
    TField *days = addField(p, ftInteger, QStringLiteral("dni"), 0, fkData, QStringLiteral("Dni"));
    days->SetRequired(true);
    addField(p, ftInteger, QStringLiteral("rodzaj"))->SetVisible(false);
    // Shows the name of the number in rodzaj: 0 gives Gotówka, 1 gives Przelew. The spelling
    // differs on purpose of the two sides: rodzaj belongs to this dataset and Rodzaj to the list.
    TField *kind = addField(p, ftString, QStringLiteral("rodzajStr"), 50, fkLookup, QStringLiteral("Rodzaj płatności"));
    kind->SetKeyFields(QStringLiteral("rodzaj"));
    kind->SetLookupDataSet(find(QStringLiteral("cdsTypyPlatnosci")));
    kind->SetLookupKeyFields(QStringLiteral("Rodzaj"));
    kind->SetLookupResultField(QStringLiteral("Nazwa"));
    // Filled by OnCalcFields and not stored. It lets a look-up in another dataset show the name
    // with its days, which the display text of nazwa cannot do.
    addField(p, ftString, QStringLiteral("NazwaLong"), 100, fkCalculated);
    addField(p, ftString, QStringLiteral("param1"), 250)->SetVisible(false);
    addField(p, ftString, QStringLiteral("param2"), 250)->SetVisible(false);
    // pfInKey makes idn the field by which an update finds its row; it is added to the default
    // flags, so idn is still treated as an ordinary column too.
    p->FieldByName(QStringLiteral("idn"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    // displayText is false while the field is being edited. The raw name is given then, or a name
    // shown as "Przelew 14 dni" would be saved with the days in it.
    name->OnGetText = [](TField *f, QString &text, bool displayText) {
        text = displayText ? PaymentNameText(f->AsString(), f->DataSet()->FieldByName(QStringLiteral("dni"))->AsInteger())
                           : f->AsString();
    };
    p->OnNewRecord = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("dni"))->SetAsInteger(1);
        d->FieldByName(QStringLiteral("rodzaj"))->SetAsInteger(0);
    };
    p->OnCalcFields = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("NazwaLong"))
            ->SetAsString(PaymentNameText(d->FieldByName(QStringLiteral("nazwa"))->AsString(),
                                          d->FieldByName(QStringLiteral("dni"))->AsInteger()));
    };
}

// Shared by the browsed and the edited forwarding dataset. The three codes are stored as hidden
// numbers, and the user sees them as the texts of Info1 and Info2.
void TDSlowniki::defineForwardingFields(TDataSet *Ds, bool WithForwarder)
{
    TField *idn = addField(Ds, ftInteger, QStringLiteral("Idn"));
    idn->SetVisible(false);
    idn->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addField(Ds, ftString, QStringLiteral("GUID"), 38)->SetVisible(false);
    addField(Ds, ftString, QStringLiteral("Spedytor"), 38)->SetVisible(false);
    for (const char *name : {"RodzajSpedycji", "TypTransportu", "PlatnoscSpedycji"})
        addField(Ds, ftInteger, QString::fromLatin1(name))->SetVisible(false);
    addField(Ds, ftString, QStringLiteral("Opis"), 50, fkData, QStringLiteral("Opis"));
    addField(Ds, ftString, QStringLiteral("Przyjmujacy"), 50, fkData, QStringLiteral("Przyjmujący"));
    addField(Ds, ftString, QStringLiteral("PrzyjmujacyNr"), 50, fkData, QStringLiteral("Nr przyjmującego"));
    // The name comes from another table, so it carries no provider flags and is left out of
    // updates; the row itself stores Spedytor.
    if (WithForwarder)
        addField(Ds, ftString, QStringLiteral("nazwa"), 100, fkData, QStringLiteral("Spedytor"))
            ->SetProviderFlags(TProviderFlags{});
    addField(Ds, ftString, QStringLiteral("Info1"), 50, fkCalculated, QStringLiteral("Rodzaj spedycji, typ transportu"));
    addField(Ds, ftString, QStringLiteral("Info2"), 50, fkCalculated, QStringLiteral("Platnosc spedycji"));
    // Calculating the first row may open the three status lists, because DataSet() runs their
    // waiting opens. A list that cannot be read yields empty texts and the rows are still shown.
    // The captured this stays valid, as the module owns the dataset.
    Ds->OnCalcFields = [this](TDataSet *d) {
        const int kind = d->FieldByName(QStringLiteral("RodzajSpedycji"))->AsInteger();
        QString info1, info2;
        ForwardingInfo(kind, listText(DataSet(QStringLiteral("CDSRodzajSpedycji")), kind),
                       listText(DataSet(QStringLiteral("CDSTypTransportu")),
                                d->FieldByName(QStringLiteral("TypTransportu"))->AsInteger()),
                       listText(DataSet(QStringLiteral("CDSPlatnoscSpedycji")),
                                d->FieldByName(QStringLiteral("PlatnoscSpedycji"))->AsInteger()),
                       info1, info2);
        d->FieldByName(QStringLiteral("Info1"))->SetAsString(info1);
        d->FieldByName(QStringLiteral("Info2"))->SetAsString(info2);
    };
    // The zero codes avoid nulls in a new row, and a kind of 0 makes ForwardingInfo leave out
    // transport and payment.
    Ds->OnNewRecord = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("GUID"))->SetAsString(NewGUIDString());
        for (const char *name : {"RodzajSpedycji", "TypTransportu", "PlatnoscSpedycji"})
            d->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
    };
}

// The fields must be complete before the shell opens the dataset. Idn is the update key; account
// and currency come from the shared helpers.
void TDSlowniki::defineBankFields(TJSQLClientDataSet *Ds)
{
    addColumns(Ds, {{"Idn", ftInteger, 0, nullptr, "0"},
                    {"NazwaKonta", ftString, 50, "Nazwa Rachunku", "'-'"},
                    {"NazwaBanku", ftString, 50, "Nazwa Banku", "'-'"},
                    {"Konto", ftString, 50, "Konto", "'-'"}});
    Ds->FieldByName(QStringLiteral("Idn"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addAccountColumn(Ds, 50);
    addCurrencyColumn(Ds, "Waluta", "WalutaLK", false);
    addColumns(Ds, {{"EPrzelew_DLLName", ftString, 200, "Biblioteka dla przelewów elektr.", "'-'"},
                    {"EPrzelew_FileName", ftString, 200, "Plik dla płatności elektr.", "'-'"},
                    {"EPrzelew_DLLName_Place", ftString, 200, "Biblioteka dla przelewów elektr. z Płac", "'-'"},
                    {"EPrzelew_FileName_Place", ftString, 200, "Plik dla płatności elektr. z Płac", "'-'"},
                    {"EPrzelew_ImportDLL", ftString, 250, "Nazwa biblioteki (import z banku)", nullptr},
                    {"RodzajDowodu", ftString, 20, "Rodzaj dowodu", "'-'"},
                    {"SWIFT", ftString, 100, "SWIFT", nullptr},
                    {"nieaktywna", ftInteger, 0, "Nieaktywna", "0"},
                    {"byCall", ftInteger, 0, nullptr, "0"},
                    {"drukowac", ftInteger, 0, nullptr, "0"}});
    // Hidden, with their names for the column chooser.
    Ds->FieldByName(QStringLiteral("byCall"))->SetDisplayLabel(QStringLiteral("Eksport przez CALL"));
    Ds->FieldByName(QStringLiteral("drukowac"))->SetDisplayLabel(QStringLiteral("Drukowac"));
    setDisplayWidths(Ds, {{"NazwaKonta", 25}, {"NazwaBanku", 25}, {"Konto", 32}, {"KontoFKLK", 15}});
}

// poletechniczne, upr_kp and upr_kw are values of the statement and not of the table, so they are
// read-only and hidden; the rights to cash documents are worked out from the last two.
void TDSlowniki::defineCashDeskFields(TJSQLClientDataSet *Ds)
{
    addReadOnlyColumns(Ds, {{"poletechniczne", ftInteger, 0, nullptr, nullptr},
                            {"upr_kp", ftFloat, 0, nullptr, nullptr},
                            {"upr_kw", ftFloat, 0, nullptr, nullptr}});
    addColumns(Ds, {{"idn", ftInteger, 0, nullptr, nullptr}, {"NazwaKasy", ftString, 50, "Nazwa Kasy", "'-'"}});
    Ds->FieldByName(QStringLiteral("idn"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addAccountColumn(Ds, 50);
    // Shown as stored: a second "Waluta" column with the symbol would stand
    // beside it under the same caption.
    addCurrencyColumn(Ds, "Waluta", nullptr, true);
    addColumns(Ds, {{"buffer_of", ftInteger, 0, "Bufor kasy...", "0"},
                    {"symbol", ftString, 38, "Symbol", "'-'"},
                    {"RodzajDowodu", ftString, 20, "Rodzaj dowodu", "'-'"},
                    {"nieaktywna", ftInteger, 0, "Nieaktywna", "0"}});
    setDisplayWidths(Ds, {{"NazwaKasy", 25}, {"KontoFKLK", 15}});
}

// One definition for two datasets: with Editing the row also has tech, ExistInDoc and IsChange,
// without it the currency's symbol in walutaStr. These extra columns are read-only, so the set of
// columns written is the same in both.
void TDSlowniki::defineBankAccountFields(TJSQLClientDataSet *Ds, bool Editing)
{
    if (Editing)
        addReadOnlyColumns(Ds, {{"tech", ftInteger, 0, nullptr, nullptr}});
    addReadOnlyColumns(Ds, {{"BankNazwa", ftString, 201, "Nazwa Banku", nullptr},
                            {"BankMiasto", ftString, 20, "Bank w...", nullptr}});
    addColumns(Ds, {{"idn", ftInteger, 0, nullptr, nullptr},
                    {"NazwaKonta", ftString, 50, "Nazwa Rachunku", nullptr},
                    {"NrRachunku", ftString, 250, "Nr Rachunku", nullptr},
                    {"BankGUID", ftString, 38, nullptr, nullptr},
                    {"KontrGUID", ftString, 38, nullptr, nullptr},
                    {"rodzaj", ftInteger, 0, nullptr, "0"}});
    TField *idn = Ds->FieldByName(QStringLiteral("idn"));
    idn->SetProviderFlags(DefaultProviderFlags | pfInKey);
    // Needs cdsTypyPlatnosci to be registered, since the look-up keeps the pointer that find()
    // returns at this moment.
    addLookup(Ds, QStringLiteral("rodzajStr"), QStringLiteral("Rodzaj płatności"), QStringLiteral("rodzaj"),
              find(QStringLiteral("cdsTypyPlatnosci")), QStringLiteral("Rodzaj"), QStringLiteral("Nazwa"));
    addColumns(Ds, {{"SWIFT", ftString, 100, "SWIFT", nullptr},
                    {"status_weryfikacji", ftString, 255, "Status weryfikacji", nullptr},
                    {"data_weryfikacji", ftDate, 0, "Data weryfikacji", nullptr},
                    {"nieaktywny", ftInteger, 0, "Nieaktywny", "0"}});
    // Alters the display; the stored value remains a number, as the default of 0 shows.
    Ds->FieldByName(QStringLiteral("nieaktywny"))->OnGetText = [](TField *f, QString &text, bool) {
        text = YesNoText(f->AsInteger());
    };
    addCurrencyColumn(Ds, "waluta", "walutaLK", false);
    if (Editing)
        addReadOnlyColumns(Ds, {{"ExistInDoc", ftInteger, 0, nullptr, nullptr}, {"IsChange", ftInteger, 0, nullptr, nullptr}});
    else
        addReadOnlyColumns(Ds, {{"walutaStr", ftString, 10, "Symb waluty", nullptr}});
    setDisplayWidths(Ds, {{"BankNazwa", 30}, {"NazwaKonta", 20}, {"NrRachunku", 32}, {"status_weryfikacji", 30}});
}

void TDSlowniki::createBankFilters(TClientDataSetBrowseShell *Banks)
{
    // Given this module as owner, so it is released with the module and needs no delete here.
    m_fcBanki = new TFilterConteners(this);
    m_fcBanki->setObjectName(QStringLiteral("FCBanki"));
    m_fcBanki->SetStored_Type(TFilterConteners::FilterStoredType);
    m_fcBanki->SetStored_IdStored(QStringLiteral("cdsBanki"));
    m_fcBanki->SetSaveProfileAfterDlg(true);
    TFilterItem *active = m_fcBanki->Filters()->Add();
    active->SetName(QStringLiteral("TylkoAktywne"));
    active->SetDisplayLabel(BankFilterActiveOnly);
    active->SetFieldName(QStringLiteral("nieaktywna"));
    active->SetAliasName(QStringLiteral("b"));
    active->SetFieldType(ftInteger);
    active->SetAvaibleFlags(FilterFlags({ffLogicSQL}));
    active->SetFlag(ffLogicSQL);
    // The prefix b must match the alias under which create() attaches the banks' shell, as must
    // AliasName above; changing one of them alone would make the condition name an unknown table.
    // The value 0 stands for an active account.
    active->SetLookUpSQL(QStringLiteral("b.nieaktywna=0"));
    m_fcBanki->SetDataSet(Banks->GetDataSet());
    Banks->SetFilters(m_fcBanki);
    // Last, because the remembered profile is applied to filter items that must already be defined
    // and to a shell that already has the set.
    Banks->Filters_OpenLastUsed();
}

TFilterConteners *TDSlowniki::FCBanki() const { return m_fcBanki; }

void TDSlowniki::VerifyBankAccount(int Idn, const QString &KontrGUID, const QString &Number,
                                   TBankAccountVerificationRec &Result)
{
    TBankAccountVerifier verifier;
    // Wraps one account as a list of one job. value(0) gives a default record when no result comes
    // back, so Result is overwritten in either case.
    Result = verifier.Verify({TBankAccountVerifier::TJob{Idn, KontrGUID, Number}}).value(0);
}

// Makes the check lists whose rows are fixed in the code. They are filled at once, so they are
// open without a first use.
void TDSlowniki::fillFixedLists()
{
    TClientDataSet *yesNo = makeList(QStringLiteral("cdsTakNie"));
    CreateCheckListDataSet(yesNo);
    AddCheckListItem(yesNo, 0, QStringLiteral("Nie"));
    AddCheckListItem(yesNo, 1, QStringLiteral("Tak"));
    TClientDataSet *states = makeList(QStringLiteral("cdsOperStatus"));
    CreateCheckListDataSet(states);
    // The numbers are values and not positions: after 4 come 8 and 16. A state must therefore be
    // found by its number and not by its row.
    for (const auto &[value, text] : {std::pair{1, QStringLiteral("Wysłana")}, std::pair{2, QStringLiteral("Zrealizowana")},
                                      std::pair{3, QStringLiteral("Drukowana")}, std::pair{4, QStringLiteral("Anulowana")},
                                      std::pair{8, QStringLiteral("Wydane z mag.")}, std::pair{16, QStringLiteral("Pakowana")}})
        AddCheckListItem(states, value, text);
    TClientDataSet *interestKinds = makeList(QStringLiteral("CDSRodzajeOds"));
    CreateCheckListDataSet(interestKinds);
    AddCheckListItem(interestKinds, ikDelay, QStringLiteral("Odsetki za zwłokę"));
    AddCheckListItem(interestKinds, ikCredit, QStringLiteral("Koszt kredytu"));
    AddCheckListItem(interestKinds, ikDepreciation, QStringLiteral("Amortyzacja"));
}

// Returns the dataset in whatever state it is, or null for an unknown name. Code that must not
// trigger a read uses this instead of DataSet().
TClientDataSet *TDSlowniki::find(const QString &Name) const { return m_byName.value(Name.toLower()); }

// The usual way to a dictionary: the first request opens it. The result can still be closed,
// either because the open failed or because none was queued, so callers that need rows should
// check Active().
TClientDataSet *TDSlowniki::DataSet(const QString &Name) const
{
    TClientDataSet *ds = find(Name);
    if (ds && !ds->Active())
        openPending(Name.toLower());
    return ds;
}

// True while an open is queued and the dataset is closed. Right after a call of DataSet() it means
// that the open failed, which is how LookupSource uses it.
bool TDSlowniki::IsWaitingForFirstUse(const QString &Name) const
{
    const TClientDataSet *ds = find(Name);
    return ds && !ds->Active() && m_firstOpen.contains(Name.toLower());
}

// Returns the shell without opening it. Null means an unknown name or a dataset that has no shell,
// such as cdsTakNie.
TClientDataSetBrowseShell *TDSlowniki::Shell(const QString &DataSetName) const
{
    return m_shellByName.value(DataSetName.toLower());
}

TShlMagazyny *TDSlowniki::ShlMagazyny() const
{
    return qobject_cast<TShlMagazyny *>(Shell(QStringLiteral("cdsMagazyny")));
}

// In order of creation and with the original spelling, unlike the lower-case keys of the maps.
QStringList TDSlowniki::DataSetNames() const { return m_names; }

QString TDSlowniki::PaymentNameText(const QString &Name, int Days)
{
    // A name without "%d" gets the days appended: "Przelew" with 14 becomes "Przelew 14 dni",
    // while 0 or a negative number leaves "Przelew".
    if (!Name.contains(QLatin1String("%d")))
        return Days > 0 ? QStringLiteral("%1 %2 dni").arg(Name).arg(Days) : Name;
    // The days go into "%d" (and "%u"); any other percent sign stays as it
    // is; a placeholder that needs another value leaves the name alone.
    static const QString otherPlaceholders = QStringLiteral("efgnmpsw");
    QString text;
    // Copies the name character by character. "Zapłata %d dni" with 7 becomes "Zapłata 7 dni"; in
    // "Rabat 5% %d" the first percent sign is followed by a space and is kept, giving "Rabat 5%
    // 7".
    for (int i = 0; i < Name.size(); ++i) {
        const QChar c = Name.at(i);
        // Null at the end of the name, so a closing percent sign is copied as text. The lower case
        // lets "%D" count as "%d" here.
        const QChar next = i + 1 < Name.size() ? Name.at(i + 1).toLower() : QChar();
        if (c == u'%' && (next == u'd' || next == u'u')) {
            text += QString::number(Days);
            // Skips the letter after the percent sign, which has been replaced with it.
            ++i;
        } else if (c == u'%' && !next.isNull() && otherPlaceholders.contains(next)) {
            // Gives back the whole name and drops what was built so far: "%s %d" stays "%s %d".
            return Name;
        } else {
            text += c;
        }
    }
    return text;
}

// Builds the two summary texts of a forwarding row. Kind 2 with the texts "Kurier", "Auto" and
// "Nadawca" gives Info1 "Kurier,Auto" and Info2 "Nadawca"; kind 0 keeps at most its own text in
// Info1 and empties Info2.
void TDSlowniki::ForwardingInfo(int Kind, const QString &KindText, const QString &TransportText,
                                const QString &PaymentText, QString &Info1, QString &Info2)
{
    const QString transport = Kind != 0 ? TransportText : QString();
    const QString payment = Kind != 0 ? PaymentText : QString();
    // Empty parts are left out before joining, so no stray comma appears when one of the two texts
    // is missing.
    QStringList parts;
    if (!KindText.isEmpty())
        parts << KindText;
    if (!transport.isEmpty())
        parts << transport;
    Info1 = parts.join(u',');
    Info2 = payment;
}

QString TDSlowniki::YesNoText(int Value) { return Value != 0 ? QStringLiteral("TAK") : QStringLiteral("NIE"); }

// The comparison is exact: "NIE" gives 0 and every other text gives 1, including an empty one or
// "nie". It reverses both results of YesNoText.
int TDSlowniki::YesNoValue(const QString &Text) { return Text == QLatin1String("NIE") ? 0 : 1; }

// Loads one tree into the shared cdsTreeDict, replacing the tree shown before. Code still holding
// that dataset sees the new rows.
void TDSlowniki::OpenTreeDict(int Id)
{
    auto *ds = static_cast<TJSQLClientDataSet *>(find(QStringLiteral("cdsTreeDict")));
    // Closed first because the statement is changed; the new one takes effect at the Open below.
    // Sorting replaces a space in Symbol by character 254, so that it does not count as the low
    // character it is.
    ds->Close();
    ds->SetCommandText(
        QStringLiteral("SELECT T.* FROM TreeDict T WHERE T.Id = %1 ORDER BY sort,Id, replace(Symbol, ' ', Char(254))")
            .arg(Id));
    // Set before the open, so the shell already knows the tree when the dataset's open handlers
    // run.
    if (auto *shell = qobject_cast<TShlTreeDict *>(Shell(QStringLiteral("cdsTreeDict"))))
        shell->DictId = Id;
    ds->Open();
}

// Lets the user tick brands, starting from those in List, and writes the result back. List changes
// only when the dialog is accepted, which is also when true is returned.
bool TDSlowniki::ChooseBrands(QString &List)
{
    TClientDataSet *brands = DataSet(QStringLiteral("cdsMarki"));
    // Accepts semicolons and line breaks as separators and drops empty parts; the result is joined
    // with semicolons.
    QStringList names = QString(List).replace(u';', u'\n').split(u'\n', Qt::SkipEmptyParts);
    // Keeps bound controls from following the cursor through the whole list while the ticks are
    // set.
    brands->DisableControls();
    for (brands->First(); !brands->Eof(); brands->Next()) {
        const QString name = brands->FieldByName(QStringLiteral("nazwa"))->AsString();
        // Takes a listed brand out of names, so what remains are names the dictionary does not
        // have. They are kept in the result: with brands A and B and the list "A;X", A is ticked
        // and X remains; ticking B as well gives "X;A;B".
        const bool listed = names.removeOne(name);
        brands->Edit();
        brands->FieldByName(QStringLiteral("Checked"))->SetAsString(listed ? QStringLiteral("1") : QStringLiteral("0"));
        brands->Post();
    }
    brands->EnableControls();
    // The ticks are the dialog's state, never a change to save.
    brands->MergeChangeLog();
    if (!ChooseChecked || !ChooseChecked(Shell(QStringLiteral("cdsMarki")), ChooseBrandsTitle)) {
        // The dialog may have changed ticks before it was cancelled, so the change log is merged
        // again and no later save sends them.
        brands->MergeChangeLog();
        return false;
    }
    for (brands->First(); !brands->Eof(); brands->Next())
        if (brands->FieldByName(QStringLiteral("Checked"))->AsString() == QLatin1String("1"))
            names << brands->FieldByName(QStringLiteral("nazwa"))->AsString();
    brands->MergeChangeLog();
    List = names.join(u';');
    return true;
}

// Adds the tranche to LabelInfo1. A label "Z1" with a tranche named "II" becomes Z1, three spaces
// and "Transza - II" in quotation marks. LabelInfo1 must exist in Ds, while transza_zamow is
// optional.
QString TDSlowniki::GetTrancheLabel(TDataSet *Ds) const
{
    QString label = Ds->FieldByName(QStringLiteral("LabelInfo1"))->AsString();
    TClientDataSet *tranches = DataSet(QStringLiteral("cdsTranszeZM"));
    const TField *tranche = Ds->FindField(QStringLiteral("transza_zamow"));
    if (tranches && tranches->Active() && tranche && !tranche->IsNull()) {
        // Searched as text because Value comes from the shared dictionary table unconverted. When
        // no row matches, the label is returned without an addition.
        const Variant name = tranches->Lookup(QStringLiteral("Value"), Variant(tranche->AsString()),
                                              QStringLiteral("DisplayValue"));
        if (name.HasValue())
            label += QStringLiteral("   \"Transza - ") + VarToStr(name) + u'"';
    }
    return label;
}

// Reads the flags again for one kind, or without that condition when Kind is -1. The dataset is
// shared, so the restriction holds for its other users until the next call. A failed open raises
// its error here.
TClientDataSet *TDSlowniki::OpenJPKFlags(int Kind)
{
    auto *ds = static_cast<TJSQLClientDataSet *>(find(QStringLiteral("cdsJPKFLAGS")));
    // This method opens the dataset itself, so the waiting first open is dropped. The key is
    // written in lower case, as in makeDataSet.
    m_firstOpen.remove(QStringLiteral("cdsjpkflags"));
    ds->Close();
    QString sql = QStringLiteral("SELECT `_varINT`(0) AS checked,  `value`, DisplayValue, param1 FROM slowniki_pierwotne "
                                 "WHERE  Slownik_GUID = 'JPKFLAGS'");
    // The outer percent signs are SQL wildcards and %1 is replaced by the number: Kind 3 gives
    // like '%3%', which matches wherever a 3 stands in param1.
    if (Kind != -1)
        sql += QStringLiteral(" and param1 like '%%1%'").arg(Kind);
    ds->SetCommandText(sql + u';');
    ds->Open();
    return ds;
}

// Carries out a toolbar action on the warehouses. It relies on create() having attached their
// shell, because the pointer is used without a test.
void TDSlowniki::cdsMagazynyRunData(int Action)
{
    TClientDataSetBrowseShell *shell = Shell(QStringLiteral("cdsMagazyny"));
    TDataSet *ds = shell->GetDataSet();
    switch (Action) {
    // New and edit share one window; nothing is appended here, so the row has to be in its proper
    // state before the call.
    case ActionNew:
    case ActionEdit:
        if (EditRecord)
            EditRecord(shell, QStringLiteral("Magazyny"));
        break;
    case ActionDelete:
        // Delete on an empty dataset would raise an error, so the action does nothing there. The
        // removal waits among the pending changes until it is applied or cancelled.
        if (!ds->IsEmpty())
            ds->Delete();
        break;
    case ActionApply:
        shell->ApplyChanges(-1);
        break;
    case ActionCancel:
        shell->CancelChanges();
        break;
    // Actions without a case here are ignored, with no message.
    default:
        break;
    }
}

TDSlowniki *DSlowniki() { return ModuleReference<TDSlowniki>(QStringLiteral("DSlowniki")); }

