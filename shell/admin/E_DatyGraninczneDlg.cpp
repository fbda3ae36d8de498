/*
 * Lets the user edit three boundary dates in one form and sends them to the server in a single
 * call. The constructor fills the edits and keeps the trade settings' dates in m_current;
 * ApplyResult compares the edits with m_current, calls the server and then passes the accepted
 * dates on. The services are fetched at each use and may be absent: without trade settings or a
 * store their steps are skipped, without a connection ApplyResult returns false.
 */
#include "admin/E_DatyGraninczneDlg.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace {

const QString KeyOthers = QStringLiteral("DataZabrOper");
const QString KeySales = QStringLiteral("DataZabrOperSprzedaz");
const QString KeyPurchases = QStringLiteral("DataZabrOperZakupy");

// The two conversions work on whole days: a value with a time of day, such as 14:30, is shown as
// its date and read back as the start of that day.
QDate toDate(TDateTime value) { return DateTimeToQDateTime(value).date(); }
TDateTime fromDate(const QDate &date) { return QDateTimeToDateTime(date.startOfDay()); }

}   // namespace

const QString TEDatyGraninczneDlg::SettingsPath = QStringLiteral("OPNGINFOPATH");
const QString TEDatyGraninczneDlg::EarlierWarning =
    QStringLiteral("Zmiana granicznej daty edycji dokumentów na wcześniejszą");
const QString TEDatyGraninczneDlg::NotSavedText = QStringLiteral("Graniczne daty edycji dokumentów nie zostały zmienione.");

TEDatyGraninczneDlg::TEDatyGraninczneDlg(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EDatyGraninczneDlg"));
    SetCaption(QStringLiteral("Ustawienie dat granicznych dokumentów"));
    auto *form = new QFormLayout(ContentArea());
    form->setContentsMargins(12, 8, 12, 8);
    auto edit = [this, form](const char *name, const QString &label) {
        auto *e = new QDateEdit(ContentArea());
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setCalendarPopup(true);
        auto *l = new QLabel(label, ContentArea());
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    EDataZabrOper = edit("EDataZabrOper", QStringLiteral("Data graniczna inne:"));
    EDataZabrOperSprzedaz = edit("EDataZabrOperSprzedaz", QStringLiteral("Data graniczna sprzedaży:"));
    EDataZabrOperZakupy = edit("EDataZabrOperZakupy", QStringLiteral("Data graniczna zakupy:"));

    // The store's dates, the trade settings' current ones as defaults.
    if (ITradeSettings *trade = AreaTradeSettings())
        m_current = trade->GetBoundaryDates();
    // Starting from m_current gives the edits their dates even without a store. m_current itself
    // keeps the trade settings' dates, so the warning in ApplyResult compares with those and not
    // with the dates first shown.
    TBoundaryDates shown = m_current;
    if (IRegKelt *store = RegKelt()) {
        shown.Others = store->ReadDate(KeyOthers, m_current.Others, SettingsPath);
        shown.Sales = store->ReadDate(KeySales, m_current.Sales, SettingsPath);
        shown.Purchases = store->ReadDate(KeyPurchases, m_current.Purchases, SettingsPath);
    }
    SetDates(shown);
}

TBoundaryDates TEDatyGraninczneDlg::Dates() const
{
    return {fromDate(EDataZabrOper->date()), fromDate(EDataZabrOperSprzedaz->date()),
            fromDate(EDataZabrOperZakupy->date())};
}

void TEDatyGraninczneDlg::SetDates(const TBoundaryDates &Dates)
{
    // QDateEdit ignores an invalid date, so an edit given one keeps what it held.
    EDataZabrOper->setDate(toDate(Dates.Others));
    EDataZabrOperSprzedaz->setDate(toDate(Dates.Sales));
    EDataZabrOperZakupy->setDate(toDate(Dates.Purchases));
}

void TEDatyGraninczneDlg::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    EDataZabrOper->setFocus();
}

bool TEDatyGraninczneDlg::ApplyResult()
{
    const TBoundaryDates chosen = Dates();
    // One warning, whichever of the dates moved back.
    if (chosen.Others < m_current.Others || chosen.Sales < m_current.Sales || chosen.Purchases < m_current.Purchases)
        ScreenWarning(EarlierWarning);
    // The server stores the three dates for a user with the right to set
    // them, and refuses anyone else (closing_dates_set).
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    try {
        // The statement marks its arguments by position, so the parameters must be created in the
        // order others, sales, purchases.
        TParams p;
        p.CreateParam(ftDate, QStringLiteral("inne")).SetAsDate(chosen.Others);
        p.CreateParam(ftDate, QStringLiteral("sprzedaz")).SetAsDate(chosen.Sales);
        p.CreateParam(ftDate, QStringLiteral("zakupy")).SetAsDate(chosen.Purchases);
        work->ExecuteWithParams(QStringLiteral("CALL closing_dates_set(?, ?, ?)"), &p);
    } catch (const Exception &e) {
        ScreenErrorReport(NotSavedText, &e);
        return false;
    }
    // Reached only when the call did not throw, so the trade settings never take dates the server
    // refused.
    if (ITradeSettings *trade = AreaTradeSettings())
        trade->SetBoundaryDates(chosen);
    if (IRegKelt *store = RegKelt())
        store->Refresh();
    // A later ApplyResult on this dialog then compares with the dates just stored.
    m_current = chosen;
    return true;
}

bool ShowBoundaryDatesDialog()
{
    TEDatyGraninczneDlg dialog;
    return dialog.Execute();
}
