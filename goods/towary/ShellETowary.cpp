/*
 * Loads, checks and initialises one goods card for editing. For loading, the user's rights become
 * a set of price flags, and the flags decide which columns of the statement carry real values and
 * which a constant 0. For saving, the inherited check runs first, then the unit check, then a
 * search for another card with the same symbol, which may end in a refusal or a question. The
 * outcome of a symbol block is kept in a member flag until the next save attempt.
 */
#include "goods/towary/ShellETowary.h"

#include "goods/towary/GoodsLogging_p.h"
#include "goods/towary/GoodsSettings.h"
#include "goods/towary/ShellTowary.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "core/Exceptions.h"
#include "db/SqlResult.h"
#include "user/IUser60.h"

#include <QScopeGuard>
#include <QSet>

// Counts the matching cards first and fetches the text of one only when the count is above 0. No
// connection, a failed read and an exception all give the same empty result as no repeat, so the
// caller lets the save go on.
TTowarSymbolRepeat FindTowarSymbolRepeat(const QString &guid, const QString &symbol)
{
    TTowarSymbolRepeat found;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return found;
    TParams params;
    params.CreateParam(ftString, QStringLiteral("guid")).SetValue(guid);
    params.CreateParam(ftString, QStringLiteral("symbol")).SetValue(symbol);
    const QString others = QStringLiteral("FROM TowrNg WHERE GUID <> :guid AND Symbol = :symbol AND deleted =0 ");
    try {
        if (!work->GetInteger(QStringLiteral("SELECT COUNT(*) AS ILE ") + others, QStringLiteral("ILE"), found.Count,
                              &params) ||
            found.Count <= 0) {
            found.Count = 0;
            return found;
        }
        // Without an ORDER BY, the card described is whichever the server returns first when
        // several share the symbol.
        if (!work->GetString(QStringLiteral("SELECT Concat('Symbol: ',concat(Symbol, concat(' Nazwa: ', Nazwa))) as "
                                            "Info ") +
                                 others + QStringLiteral("LIMIT 1"),
                             QStringLiteral("Info"), found.Info, &params))
            found = TTowarSymbolRepeat();
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << "symbol check:" << e.what();
        found = TTowarSymbolRepeat();
    }
    // A bar breaks the line in the message: a name "Rura|fi 20" is shown on two lines.
    found.Info.replace(u'|', u'\n');
    return found;
}

TShellETowary::TShellETowary(TComponent *owner) : TDBAppShellModify(owner)
{
    setObjectName(QStringLiteral("ShellETowary"));
    // Must stay the alias used in DefaultSQLText; TowarCardStatement writes it before the column
    // names too.
    TableAlias = QStringLiteral("T");
    KeyFieldName = QStringLiteral("GUID");
    setProperty("DisplayFieldName", QStringLiteral("Nazwa"));
}

void TShellETowary::GetDefaultSQL(QString &sql)
{
    sql = TowarCardStatement(TowarCardPriceAccess());
    SQLStage = ssNone;
}

namespace {

int levelOf(const IUser *user, const QString &key) { return user ? user->GetLevel(key) : 0; }

// Whether the rights table defines the key (an undefined switch restricts nothing).
bool keyDefined(const IUser *user, const QString &key)
{
    // A null user, or one of another class, gives a null pointer here, and the key then counts as
    // undefined.
    auto *rights = dynamic_cast<const TIUser60 *>(user);
    return rights && rights->HasKey(key);
}

// The columns of TowrNg in their order with their types, read once.
const QList<QPair<QString, QString>> &towrNgColumns()
{
    // A failed read leaves the list empty, so the next call tries again. Once filled, it is kept
    // while the program runs, and a column added to the table later is not seen.
    static QList<QPair<QString, QString>> columns;
    if (columns.isEmpty())
        if (IConnectSupport *work = ConnectSupport()) {
            std::unique_ptr<TSQLResult> r;
            work->ExecuteWithParams(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
                                                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'TowrNg' "
                                                   "ORDER BY ORDINAL_POSITION"),
                                    nullptr, &r);
            for (int i = 0; r && i < r->RowCount(); ++i)
                columns.append({VarToStr(r->Value(i, 0)), VarToStr(r->Value(i, 1))});
        }
    return columns;
}

}   // namespace

// Each flag builds on the wider one before it: purchase, then evidence, then last purchase price,
// and a price can be editable only if visible. With "cennik|cenyzakupu" at 1 and the turnover key
// defined at 0, both prices are hidden and locked, while the average still shows if its months are
// above 0. With no user every flag ends false.
TTowarCardPrices TowarCardPriceAccess()
{
    const IUser *user = CurrentUser();
    TTowarCardPrices a;
    a.PurchaseVisible = user && (user->IsAdministrator() || user->GetLevel(QStringLiteral("cennik|cenyzakupu")) > 0);
    // The evidence and last purchase flags keep their initial true, so no other right is consulted
    // for an administrator.
    if (user && user->IsAdministrator()) {
        a.SrMonths = ReadGoodsSettingInt(QStringLiteral("ilosc_msc_sr_cena_zakupu"), 0, QString());
        a.SrVisible = a.SrMonths > 0;
        return a;
    }
    const QString turnover = QStringLiteral("Kartoteka_obrotow_zakupy_widoczne");
    a.EwidVisible = a.PurchaseVisible && !(keyDefined(user, turnover) && levelOf(user, turnover) <= 0);
    // Unlike the turnover key, this one is not tested for being defined: level 0 hides the price
    // in either case.
    a.ZkpVisible = a.EwidVisible && levelOf(user, QStringLiteral("GlobWidocznoscCenZakupu")) > 0;
    const auto editable = [user](const QString &key) { return !keyDefined(user, key) || levelOf(user, key) > 0; };
    a.EwidEditable = a.EwidVisible && editable(QStringLiteral("EdycjaCenyEwidencyjnej"));
    a.ZkpEditable = a.ZkpVisible && editable(QStringLiteral("EdycjaOstCenyNabycia"));
    a.SrMonths = ReadGoodsSettingInt(QStringLiteral("ilosc_msc_sr_cena_zakupu"), 0, QString());
    a.SrVisible = a.PurchaseVisible && a.SrMonths > 0;
    return a;
}

// With nothing to hide, the default text is returned and the column list is not read. Otherwise
// "T.*" is written out column by column in table order, with a zero under the same name for each
// hidden price, so the fields of the dataset keep their names and places.
QString TowarCardStatement(const TTowarCardPrices &access)
{
    QSet<QString> hidden;
    if (!access.EwidVisible)
        hidden << QStringLiteral("cenaewid");
    if (!access.ZkpVisible)
        hidden << QStringLiteral("cenazkpnet") << QStringLiteral("sr_cenazkpnet");
    if (!access.PurchaseVisible)
        hidden << QStringLiteral("sr_cena_zakupu");
    if (hidden.isEmpty())
        return TShellETowary::DefaultSQLText;
    const auto &columns = towrNgColumns();
    // Falling back to "T.*" here would send the hidden prices to the client, so the card is not
    // opened at all.
    if (columns.isEmpty())
        throw Exception(QStringLiteral("Nie można odczytać kolumn tabeli TowrNg."));
    QStringList list;
    for (const auto &[name, type] : columns) {
        if (!hidden.contains(name.toLower())) {
            list << QStringLiteral("T.`%1`").arg(name);
            continue;
        }
        const QString t = type.toLower();
        // The zero keeps a decimal column's own type: decimal(15,4) gives "CAST(0 AS
        // decimal(15,4))"; a column of another type becomes DOUBLE.
        list << QStringLiteral("CAST(0 AS %1) AS `%2`")
                    .arg(t.startsWith(QStringLiteral("decimal")) ? t : QStringLiteral("DOUBLE"), name);
    }
    QString sql = TShellETowary::DefaultSQLText;
    // Relies on DefaultSQLText starting with exactly "SELECT T.*,"; change the two together. The
    // comma put back separates the list from the joined columns of A.
    sql.replace(QStringLiteral("SELECT T.*,"), QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + u',');
    return sql;
}

void TShellETowary::Data_PrepareSQLAfterFilter()
{
    TFilterConteners *filters = GetFilters();
    TFilterCollection *items = filters ? filters->Filters() : nullptr;
    TFilterItem *warehouse = items ? items->FindByFieldName(QStringLiteral("magazyn")) : nullptr;
    const bool active = warehouse && warehouse->Active();
    if (warehouse)
        warehouse->SetActive(false);
    // The guard puts the item back even if the inherited call throws, and an item that was
    // inactive stays inactive.
    const auto restore = qScopeGuard([warehouse, active] {
        if (warehouse)
            warehouse->SetActive(active);
    });
    TDBAppShellModify::Data_PrepareSQLAfterFilter();
}

// A missing column and an empty value both read as an empty text.
QString TShellETowary::fieldText(const char *name) const
{
    const TField *field = FindField(QString::fromLatin1(name));
    return field ? field->AsString() : QString();
}

bool TShellETowary::CanApplyChanges()
{
    // Cleared before any return, so the flag speaks of the latest attempt only.
    m_refusedApply = false;
    const bool result = TDBAppShellModify::CanApplyChanges();
    TDataSet *ds = GetDataSet();
    // A deletion skips the checks below: a card without a unit or with a repeated symbol can still
    // be deleted.
    if (!result || !ds || !ds->Active() || ds->IsEmpty() || CurrentAction == saDelete)
        return result;
    // A card without a basic unit is never saved, whatever the symbol check.
    if (const TField *unit = FindField(QStringLiteral("jednostka")); unit && unit->AsInteger() <= 0) {
        ScreenMessage(TowarNoUnitMessage);
        return false;
    }
    // The check is on unless the setting turns it off.
    if (!ReadGoodsSettingBool(QStringLiteral("KontrolaPowtorzeniaSymboluTowarowego"), true, TowarySettingsPath))
        return result;
    const TField *symbolField = FindField(QStringLiteral("symbol"));
    const QString symbol = symbolField ? symbolField->AsString() : QString();
    const TTowarSymbolRepeat repeat = FindTowarSymbolRepeat(fieldText("GUID"), symbol);
    if (repeat.Count <= 0 || repeat.Info.isEmpty())
        return result;
    const QString shown = symbolField ? symbolField->DisplayText() : symbol;
    if (ReadGoodsSettingBool(QStringLiteral("towr_blokada_powtorzenia_symbolu"), false, QString())) {
        ScreenMessage(TowarSymbolRefusedMessage.arg(shown));
        // Set only for the symbol block; a missing unit or a "No" to the question below also stops
        // the save but leaves the flag false.
        m_refusedApply = true;
        return false;
    }
    const QString question = TowarSymbolQuestion.arg(shown, repeat.Info) + QStringLiteral("\n\n") + TowarSaveQuestion;
    return ScreenQuestion(question, false);
}

// The login is compared without regard to letter case. A card with an owner belongs to nobody when
// no user is logged in.
bool TShellETowary::IsRecordOwner()
{
    const QString owner = fieldText("idnuser");
    if (owner.isEmpty())
        return true;
    IUser *user = CurrentUser();
    return user && owner.compare(user->GetLogin(), Qt::CaseInsensitive) == 0;
}

// The inherited defaults come first, so the values below replace them where they set the same
// field.
void TShellETowary::DataSetNewRecord(TDataSet *dataSet)
{
    TDBAppShellModify::DataSetNewRecord(dataSet);
    // The card dataset's own defaults, then the register's.
    const struct {
        const char *Name;
        double Value;
    } defaults[] = {
        {"idn", 0},           {"jednostka", 1},        {"jednostka_pom", 0},
        {"przelicznik_l", 1}, {"przelicznik_m", 1},    {"opakowanie", 1},
        {"opakowanie_zbiorcze", 1}, {"ilewopakowaniu", 1}, {"ilewopakowaniu_zbiorczym", 1},
        {"opakowanie_d", 1},  {"opakowanie_zbiorcze_d", 1}, {"ilewopakowaniu_zbiorczym_d", 1},
        {"waga", 0},          {"cena_minimalna", 0},   {"narzut_min", 0},
        {"klasarabatowa", 0}, {"czasrealizacjizm", 0}, {"iloscDniWyprzTerminRealZlec", 0},
        {"nie_realizuje_zamow", 0}, {"nie_agg_z_planer_do_zlec", 0}, {"czygrupa", 0},
        {"katcol0", 0},       {"katcol1", 0},          {"katcol2", 0},
        {"katcol3", 0},       {"katcol4", 0},          {"promocja_status", 1},
        {"sprzed_status", 0}, {"oferta_status", 0},    {"zamw_status", 0},
    };
    // Fields the dataset lacks are skipped. The unit of 1 lets a new card pass the unit check of
    // CanApplyChanges, and both converters at 1 make the auxiliary unit's price equal the basic
    // one in the register.
    for (const auto &d : defaults)
        if (TField *field = dataSet->FindField(QString::fromLatin1(d.Name)))
            field->SetAsFloat(d.Value);
    // Fills the GUID only while it is empty, so a key given earlier is kept.
    TShellTowary::InitTowarRecord(dataSet);
}

QString TShellETowary::GetObjectName() const { return fieldText("Nazwa"); }
