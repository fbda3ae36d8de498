/*
 * Sets up the activity-log browser: a log dataset, filters built from a table in the constructor,
 * and a shell that joins the two. The constructor assigns no connection; OpenLookups does that
 * later and reads the lists of places and actions. The filter items fetch their lists through
 * LookUpDataSet when asked, so they also find lists read after construction. The date filter's SQL
 * comes from DateCondition, which turns day bounds into ranges of time.
 */
#include "sorvan/D_SorqLog.h"

#include "sorvan/C_SorqLog.h"
#include "sorvan/D_Sorvan.h"

#include "appmodules/ModuleClasses.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "filters/FilterConteners.h"

TDSorqLog::TDSorqLog(TComponent *Owner) : TDataModule(Owner)
{
    setObjectName(QStringLiteral("DSorqLog"));
    cdsLog = new TJSQLClientDataSet(this);
    cdsLog->SetName(QStringLiteral("cdsLog"));
    dsLog = new TDataSource(this);
    dsLog->SetDataSet(cdsLog);
    cdsXMLInfo = new TClientDataSet(this);
    cdsXMLInfo->SetName(QStringLiteral("cdsXMLInfo"));

    FCLog = new TFilterConteners(this);
    FCLog->setObjectName(QStringLiteral("FCLog"));
    FCLog->SetStored_IdStored(QStringLiteral("cdsLog"));
    FCLog->SetStored_Name(QStringLiteral("<domyślny>"));
    FCLog->SetStored_Type(TFilterConteners::FilterStoredType);
    FCLog->SetStored_Version(QStringLiteral("6.0"));
    FCLog->SetSaveProfileAfterDlg(false);
    const auto flags = [](std::initializer_list<TFilterFlag> list) { return FilterFlags(list); };
    // Despite its name this set also serves the two ftInteger items, Miejsce and Czynnosc.
    const auto text = FilterFlags({ffEqu, ffBetween, ffIN, ffAND, ffLike, ffLikeBegin});
    // The first column is the item's name, the second the database field. DateFilter searches by
    // the name "czas" and its result is used unchecked, so that row must keep its name. A null
    // lookUpField means an item without a list.
    const struct {
        const char *name, *field, *label, *alias;
        TFieldType type;
        TSetFilterFlag available;
        TFilterFlag flag;
        const char *lookUpField, *lookUpResult;
    } specs[] = {
        {"czas", "czas", "Czas rejestracji", "L", ftDate, flags({ffEqu, ffLess, ffGreater, ffBetween}), ffBetween,
         nullptr, nullptr},
        {"User", "useridn", "Użytkownik", "L", ftString, flags({ffEqu, ffIN}), ffEqu, "loginname", "user_name"},
        {"IP", "ip", "Nr IP komputera", "L", ftString, text, ffEqu, nullptr, nullptr},
        {"Miejsce", "miejsce", "Miejsce systemowe", "L", ftInteger, text, ffEqu, "idn", "nazwa"},
        {"Czynnosc", "czynnosc", "Czynność", "L", ftInteger, text, ffEqu, "idn", "nazwa"},
        {"GUIDlink", "GUIDlink", "Klucz ID rekordu (np.GUID)", "L", ftString,
         flags({ffEqu, ffGreater, ffBetween, ffLike, ffLikeBegin}), ffEqu, nullptr, nullptr},
    };
    for (const auto &s : specs) {
        TFilterItem *item = FCLog->Filters()->Add();
        item->SetName(QString::fromUtf8(s.name));
        item->SetFieldName(QString::fromUtf8(s.field));
        item->SetAliasName(QString::fromUtf8(s.alias));
        item->SetDisplayLabel(QString::fromUtf8(s.label));
        item->SetFieldType(s.type);
        item->SetAvaibleFlags(s.available);
        item->SetFlag(s.flag);
        // Every item's condition is built, active or not: a number item
        // starts from a number.
        if (s.type == ftInteger) {
            item->SetValueDown(Variant(0));
            item->SetValueUp(Variant(0));
        }
        if (s.lookUpField) {
            item->SetLookUpFieldName(QString::fromUtf8(s.lookUpField));
            item->SetLookUpResultFieldName(QString::fromUtf8(s.lookUpResult));
            // Asked at call time and not stored: before OpenLookups it gives nullptr for places
            // and actions, afterwards the list.
            item->OnGetLookUpDataSet = [this](QObject *, const QString &field, TClientDataSet *&list) {
                list = LookUpDataSet(field);
            };
        }
    }
    // Must follow the loop, as DateFilter finds the item by name. The cast holds only while this
    // handler is attached to filter items.
    DateFilter()->OnCustomSQLStatement = [](QObject *sender, const QString &, QString &sql) {
        sql = DateCondition(*static_cast<TFilterItem *>(sender));
    };

    ShellLog = new TShellLog(this);
    ShellLog->Setup(cdsLog, cdsLog->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, QStringLiteral("L"),
                    QStringLiteral("idn"));
    ShellLog->SetFilters(FCLog);
    FCLog->SetDataSet(cdsLog);
    SetDefaultDateFilter(QDate::currentDate());
}

// Defined here because the unique_ptr members need the complete TClientDataSet, which the header
// only declares.
TDSorqLog::~TDSorqLog() = default;

// Can be called again: each part is done only if missing. If the second query raises, the actions
// stay and the next call reads just the places.
void TDSorqLog::OpenLookups()
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    if (!cdsLog->SQLConnection())
        cdsLog->SetSQLConnection(work->GetConnection());
    if (!m_actions)
        m_actions = work->OpenQueryOwned(QStringLiteral("SELECT * FROM log_czynnosci"));
    if (!m_places)
        m_places = work->OpenQueryOwned(QStringLiteral("SELECT * FROM log_miejsca"));
}

// The caller gets a borrowed pointer. The users belong to the application module, so they are
// fetched anew at each call and are nullptr until that module has opened them.
TClientDataSet *TDSorqLog::LookUpDataSet(const QString &FieldName) const
{
    if (FieldName.compare(QLatin1String("miejsce"), Qt::CaseInsensitive) == 0)
        return m_places.get();
    if (FieldName.compare(QLatin1String("czynnosc"), Qt::CaseInsensitive) == 0)
        return m_actions.get();
    if (FieldName.compare(QLatin1String("useridn"), Qt::CaseInsensitive) == 0)
        if (TDSorvan *app = DSorvan())
            return app->cdsUsers();
    return nullptr;
}

TFilterItem *TDSorqLog::DateFilter() const { return FCLog->Filters()->ItemByName(QStringLiteral("czas")); }

void TDSorqLog::SetDefaultDateFilter(const QDate &Today)
{
    TFilterItem *item = DateFilter();
    item->SetFlag(ffBetween);
    // With 10 March as Today, 1 - 7 = -6 days gives 4 March, so 4 to 10 March makes seven days.
    item->SetValueDown(Variant::FromDateTime(QDateToDateTime(Today.addDays(1 - DefaultDays))));
    item->SetValueUp(Variant::FromDateTime(QDateToDateTime(Today)));
    item->SetActive(true);
}

// The upper bound is exclusive at the following midnight. For 4 to 10 March, an entry of 10 March
// 23:59 passes and one of 11 March 00:00 does not.
QString TDSorqLog::DateCondition(const TFilterItem &Item)
{
    const QString f = Item.GetQualifiedFieldName();
    const QString down = Item.GetValueDownSQL();
    QString c;
    switch (Item.Flag()) {
    case ffEqu:
        c = QStringLiteral("(%1 >= %2 AND %1 < %2 + INTERVAL 1 DAY)").arg(f, down);
        break;
    // The bound day itself is included, so "less" here means up to the end of that day.
    case ffLess: c = QStringLiteral("(%1 < %2 + INTERVAL 1 DAY)").arg(f, down); break;
    case ffGreater: c = QStringLiteral("(%1 >= %2)").arg(f, down); break;
    // Serves ffBetween, the one remaining flag that the date row allows.
    default:
        c = QStringLiteral("(%1 >= %2 AND %1 < %3 + INTERVAL 1 DAY)").arg(f, down, Item.GetValueUpSQL());
        break;
    }
    // The parentheses around each condition make the "not" cover both bounds.
    return Item.Neg() ? QStringLiteral("not ") + c : c;
}

TDSorqLog *DSorqLog() { return ModuleReference<TDSorqLog>(QStringLiteral("DSorqLog")); }
