/*
 * Keeps the listed days and the days of the year in two client datasets, each driven by its own
 * shell, and answers the program's working-day questions from the listed days. Construction
 * defines the fields, installs the calendar service, opens both datasets and then writes missing
 * holidays straight to the kalendarz table. The datasets meet in the calculated name-day text,
 * looked up in Kalendarium by day and month, and in the fill, which takes the yearly holidays from
 * there. Destruction withdraws the service before the shells go.
 */
#include "dictionaries/calendar/D_Kalendarz.h"

#include "dictionaries/calendar/C_Kalendarz.h"

#include "appmodules/ModuleClasses.h"
#include "dates/JDateUtils.h"
#include "connection/ConnectSupport.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ApplicationSupport.h"
#include "dictionaries/common/DataModuleFields_p.h"

#include <QDate>
#include <QSet>

namespace {
using dictionaries_detail::addField;

// A null field gives an invalid QDate, so callers test isValid() instead of meeting a zero date.
QDate dateOf(TField *f) { return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime()); }

std::unique_ptr<TDescribedShell> kalendariumShell()
{
    // The description must be registered before a shell can be made from it. This runs from the
    // constructor's initialiser list, too early for a call in the constructor's body.
    RegisterCalendarShells();
    return MakeDescribedShell(ShlKalendariumClass);
}
}   // namespace

TDKalendarz::TDKalendarz(TComponent *Owner)
    : TDataModule(Owner),
      m_kalendarz(std::make_unique<TJSQLClientDataSet>()),
      m_kalendarium(std::make_unique<TJSQLClientDataSet>()),
      m_shlKalendarz(std::make_unique<TShlKalendarz>()),
      m_shlKalendarium(kalendariumShell())
{
    setObjectName(QStringLiteral("DKalendarz"));
    m_kalendarz->SetName(QStringLiteral("cdsKalendarz"));
    m_kalendarium->SetName(QStringLiteral("cdsKalendarium"));
    defineFields();
    // A terminating application gets a module with its fields defined but with no service
    // installed and both datasets closed.
    if (ApplicationTerminated())
        return;
    // The service may be installed before the data is open: while the dataset is closed it answers
    // by the week alone.
    Services::Install<ISysKalendarz>(std::make_shared<TSysKalendarz>(m_shlKalendarz.get()));
    OpenData();
    FillCalendar(QDate::currentDate().year());
}

TDKalendarz::~TDKalendarz()
{
    // The stored calendar reads this module's dataset: the week-only one
    // answers after it.
    Services::Install<ISysKalendarz>(nullptr);
    // The shells were set up on the datasets, so they are released here, while both datasets still
    // exist, whatever the order of the members.
    m_shlKalendarz.reset();
    m_shlKalendarium.reset();
}

void TDKalendarz::defineFields()
{
    TDataSet *k = m_kalendarz.get();
    addField(k, ftDate, QStringLiteral("data"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addField(k, ftInteger, QStringLiteral("swieto"), 0, fkData, QStringLiteral("Święto"));
    addField(k, ftInteger, QStringLiteral("roboczy"), 0, fkData, QStringLiteral("Roboczy"));
    addField(k, ftString, QStringLiteral("opis"), 250, fkData, QStringLiteral("Opis"));
    addField(k, ftInteger, QStringLiteral("RodzSwieta"));
    addField(k, ftString, QStringLiteral("Imiona_short"), 250, fkCalculated);
    addField(k, ftString, QStringLiteral("DayHeader"), 30, fkCalculated);

    TDataSet *c = m_kalendarium.get();
    addField(c, ftInteger, QStringLiteral("dzien"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addField(c, ftInteger, QStringLiteral("miesiac"))->SetProviderFlags(DefaultProviderFlags | pfInKey);
    addField(c, ftString, QStringLiteral("imiona"), 250);
    addField(c, ftString, QStringLiteral("Imiona_short"), 250);
    addField(c, ftInteger, QStringLiteral("swieto"));
    addField(c, ftString, QStringLiteral("NazwaSwieta"), 250);
    addField(c, ftInteger, QStringLiteral("RodzSwieta"));
    addField(c, ftMemo, QStringLiteral("Info"));
    addField(c, ftInteger, QStringLiteral("od_roku"));
    addField(c, ftString, QStringLiteral("DayInfo"), 100, fkCalculated);

    // A new day starts as an ordinary one; entering its date while it is
    // inserted makes it a working day unless it is a Sunday.
    k->OnNewRecord = [](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("swieto"))->SetAsInteger(0);
        ds->FieldByName(QStringLiteral("roboczy"))->SetAsInteger(0);
        ds->FieldByName(QStringLiteral("RodzSwieta"))->SetAsInteger(rsNone);
    };
    // DayOfWeek counts from Sunday = 1, so a Saturday (7) gets roboczy 1 even where Saturdays are
    // free. Changing the date of a stored row leaves its flag alone.
    k->FieldByName(QStringLiteral("data"))->OnChange = [](TField *f) {
        if (f->DataSet()->State() != dsInsert || f->IsNull())
            return;
        f->DataSet()->FieldByName(QStringLiteral("roboczy"))->SetAsInteger(DayOfWeek(f->AsDateTime()) == 1 ? 0 : 1);
    };
    // A holiday entered by hand is of the hand-marked kind.
    k->FieldByName(QStringLiteral("swieto"))->OnChange = [](TField *f) {
        TField *kind = f->DataSet()->FieldByName(QStringLiteral("RodzSwieta"));
        // Only kind rsNone is replaced, so a movable or statutory day keeps its kind. Setting
        // swieto back to 0 does not undo rsByHand.
        if (f->AsInteger() > 0 && kind->AsInteger() == rsNone)
            kind->SetAsInteger(rsByHand);
    };
    k->OnCalcFields = [this](TDataSet *ds) {
        const QDate day = dateOf(ds->FieldByName(QStringLiteral("data")));
        QString names;
        // The key values follow the order of the key fields, day first: 3 May is looked up as (3,
        // 5). With no match or a closed Kalendarium the names stay empty and the text is opis
        // alone.
        if (day.isValid() && m_kalendarium->Active()) {
            const Variant v = m_kalendarium->Lookup(QStringLiteral("dzien;miesiac"),
                                                    VarArrayOf({Variant(day.day()), Variant(day.month())}),
                                                    QStringLiteral("Imiona_short"));
            names = VarToStr(v);
        }
        ds->FieldByName(QStringLiteral("Imiona_short"))
            ->SetAsString(ImionaShortText(names, ds->FieldByName(QStringLiteral("opis"))->AsString()));
        ds->FieldByName(QStringLiteral("DayHeader"))
            ->SetAsString(day.isValid() ? DayHeaderText(QDateToDateTime(day)) : QString());
    };
    c->OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("DayInfo"))
            ->SetAsString(DayInfoText(ds->FieldByName(QStringLiteral("dzien"))->AsInteger(),
                                      ds->FieldByName(QStringLiteral("miesiac"))->AsInteger(),
                                      ds->FieldByName(QStringLiteral("Imiona_short"))->AsString(),
                                      ds->FieldByName(QStringLiteral("NazwaSwieta"))->AsString()));
    };
}

void TDKalendarz::OpenData()
{
    TSQLConnection *conn = ConnectSupport() ? ConnectSupport()->GetConnection() : nullptr;
    m_kalendarz->SetSQLConnection(conn);
    m_kalendarium->SetSQLConnection(conn);
    m_shlKalendarium->Setup(m_kalendarium.get(), m_kalendarium->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                            QString(), QStringLiteral("dzien;miesiac"));
    m_shlKalendarz->Setup(m_kalendarz.get(), m_kalendarz->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                          QString(), QStringLiteral("data"));
    // Kalendarium opens first because the calculated fields of the listed days look their names up
    // in it.
    m_shlKalendarium->OpenIfClosed(false);
    m_shlKalendarz->OpenIfClosed(false);
}

int TDKalendarz::FillCalendar(int Year)
{
    TJSQLClientDataSet *k = m_kalendarz.get();
    // Without the list of stored days nothing can be told missing, so a closed dataset ends the
    // fill.
    if (!k->Active())
        return 0;
    QSet<qint64> listed;
    k->DisableControls();
    for (k->First(); !k->Eof(); k->Next())
        listed.insert(dateOf(k->FieldByName(QStringLiteral("data"))).toJulianDay());
    k->EnableControls();
    // The missing days, written in batched statements; rows another station
    // wrote in the meantime stand (INSERT IGNORE).
    QStringList rows;
    // The first entry for a date wins, and yearly holidays are added before movable days: with
    // Easter on 23 March, Ascension (+39) falls on 1 May and gives way to a yearly row there.
    // Roboczy is written as 0 throughout; a movable day with swieto 0 still counts as working on a
    // weekday through its kind.
    const auto add = [&](const QDate &day, int swieto, const QString &opis, int kind) {
        if (!day.isValid() || listed.contains(day.toJulianDay()))
            return;   // also 29 February of a year without one
        listed.insert(day.toJulianDay());
        rows << QStringLiteral("('%1', %2, 0, %3, %4)")
                    .arg(day.toString(Qt::ISODate))
                    .arg(swieto)
                    .arg(ConnectionQuotedText(opis))
                    .arg(kind);
    };
    const int first = Year - YearsBack, last = Year + YearsAhead;

    // Yearly holidays, each from the year its statute took effect (od_roku).
    TJSQLClientDataSet *c = m_kalendarium.get();
    struct Yearly {
        int Day, Month, Swieto, Kind, From;
        QString Name;
    };
    std::vector<Yearly> yearly;
    // Rows of kind 0 carry no yearly holiday and are passed over. If Kalendarium is closed the
    // list stays empty and the movable days are still added.
    if (c->Active())
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName(QStringLiteral("RodzSwieta"))->AsInteger() != 0)
                yearly.push_back({c->FieldByName(QStringLiteral("dzien"))->AsInteger(),
                                  c->FieldByName(QStringLiteral("miesiac"))->AsInteger(),
                                  c->FieldByName(QStringLiteral("swieto"))->AsInteger(),
                                  c->FieldByName(QStringLiteral("RodzSwieta"))->AsInteger(),
                                  c->FieldByName(QStringLiteral("od_roku"))->AsInteger(),
                                  c->FieldByName(QStringLiteral("NazwaSwieta"))->AsString()});
    // Both ends of the range are included. With first 2010, an od_roku of 2011 starts the holiday
    // in 2011, while an empty one reads as 0 and starts it in 2010.
    for (const Yearly &y : yearly)
        for (int year = std::max(first, y.From); year <= last; ++year)
            add(QDate(year, y.Month, y.Day), y.Swieto, y.Name, y.Kind);

    // Days that move with Easter.
    QList<int> years;
    for (int year = first; year <= last; ++year)
        years << year;
    // The movable days of 2003 to 2008 are filled in whatever Year is; the yearly holidays keep to
    // first..last.
    for (int year = 2003; year <= 2008; ++year)
        if (!years.contains(year))
            years << year;
    for (int year : years) {
        // Easter 2008 was 23 March, so offset 60 gives 22 May, stored with swieto 1 and kind 2.
        const QDate easter = DateTimeToQDate(EasterSunday(year));
        for (const TMovableDay &m : MovableDays())
            add(easter.addDays(m.Offset), m.Swieto, QString::fromUtf8(m.Name), m.RodzSwieta);
    }

    if (rows.isEmpty())
        return 0;
    IConnectSupport *work = ConnectSupport();
    // mid() shortens the last batch by itself: 250 rows in batches of 100 would go as 100, 100 and
    // 50.
    for (qsizetype at = 0; at < rows.size(); at += FillBatchRows)
        work->ExecSQLText(QStringLiteral("INSERT IGNORE INTO kalendarz (data, swieto, roboczy, opis, RodzSwieta) VALUES ") +
                          rows.mid(at, FillBatchRows).join(u','));
    // The rows bypassed the dataset, so it is closed and opened again to read them.
    k->Close();
    m_shlKalendarz->OpenIfClosed(false);
    // Counts the rows sent, including those INSERT IGNORE dropped as already present.
    return int(rows.size());
}

TDKalendarz *DKalendarz() { return ModuleReference<TDKalendarz>(QStringLiteral("DKalendarz")); }
