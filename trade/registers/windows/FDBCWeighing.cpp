/*
 * Opens three browse lists, for trips, weighings and the weighing archive, and prints the sheet of
 * a single weighing. showList carries the common path: connect a dataset, tie it to a shell, apply
 * optional preparation, read the rows and show the window modally. The two weighing windows share
 * the report entry and its printing through addSheetReport and printSheet, while reports with
 * another id go to the base class. CBView and the shell's view mode are kept in step in both
 * directions.
 */
#include "trade/registers/windows/FDBCWeighing.h"

#include "trade/documents/ShellWeighing.h"
#include "trade/registers/WeighingArchFilters.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "ui/Panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int WeighingRow = 155;

// The list's shell over a dataset of the work connection, read once, then
// shown in its window; nothing is shown when the read was given up.
template <typename Shell, typename Window>
void showList(const QString &caption, const QString &key,
              const std::function<void(Shell &, TDataSet &)> &prepare = nullptr)
{
    // The dataset is declared before the shell that points to it, so it is destroyed last. Both
    // outlive the modal window that uses them.
    TJSQLClientDataSet ds;
    if (IConnectSupport *work = ConnectSupport())
        ds.SetSQLConnection(work->GetConnection());
    Shell shell;
    shell.SetDataSet(&ds);
    shell.KeyFieldName = key;
    // The preparation comes after the dataset and the key are set and before the first read, so
    // filters set in it already apply to that read.
    if (prepare)
        prepare(shell, ds);
    shell.Refresh(false);
    if (shell.Aborted)
        return;
    ShowBrowseWindowModal(
        Window::SysId, &ds, [] { return new Window; }, TFDBChild::bmClose, false, &shell, caption);
}

// The sheet entry of a weighing list's report menu.
void addSheetReport(TPopupPresenterItems *items)
{
    items->AddReport(u"Specyfikacja ważenia"_s, QString(), WeighingSheetReport, pkPrint | pkPreview | pkMail,
                     QString(), -1, true);
}

// The current weighing's sheet, asked for by its number; false
// when the entry is another.
bool printSheet(TFDBChild *window, int id, int kind)
{
    // The result tells whether the entry was this one, not whether a sheet was printed. Hence the
    // cases below with no row or no presenter return true as well, and the base class is not asked
    // about an id that belongs here.
    if (id != WeighingSheetReport)
        return false;
    TDataSet *ds = window->Shell() ? window->Shell()->GetDataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return true;
    // The number is passed as text, in the place where the presenter takes a document's GUID.
    const QString idn = ds->FieldByName(u"IDN"_s)->AsString();
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDefault);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return true;
    }
    presenter->PresentForGUID(u"ZELTO_WAZENIE"_s, idn, PrintKindToPresentMode(kind), Variant(), Variant(), QString());
    return true;
}

}   // namespace

TFDBCTrips::TFDBCTrips(QWidget *owner) : TFDBChild(owner) { setObjectName(u"FDBCTrips"_s); }

TFDBCWeighing::TFDBCWeighing(QWidget *owner) : TFDBChild(owner), CBView(new QComboBox(this))
{
    setObjectName(u"FDBCWeighing"_s);
    CBView->setObjectName(u"CBView"_s);
    CBView->addItems(TShellWeighing::ViewNames());
    CBView->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The view box stands above the list, where the tool bar's overflow
    // cannot hide it.
    auto *panel = new TPanel(PanelTop);
    panel->setObjectName(u"PanelView"_s);
    auto *label = new QLabel(u"&Widok:"_s, panel);
    label->setBuddy(CBView);
    // The box was made as a child of the window and moves to the panel here, so that the panel's
    // layout can place it.
    CBView->setParent(panel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    row->addWidget(CBView);
    row->addStretch(1);
    panel->SetAlign(alTop);
    // Connected after the names are added: filling an empty box selects its first entry, and that
    // must not reach CBViewChange as a user's choice.
    connect(CBView, &QComboBox::currentIndexChanged, this, &TFDBCWeighing::CBViewChange);
}

void TFDBCWeighing::ShellChanged()
{
    TFDBChild::ShellChanged();
    if (Shell()) {
        // Without the blocker, setting the index would call CBViewChange and switch the shell to
        // the view it already has.
        const QSignalBlocker quiet(CBView);
        CBView->setCurrentIndex(Shell()->GetViewMode());
    }
}

void TFDBCWeighing::CBViewChange(int index)
{
    // The index is -1 when the box has no current entry. A missing shell, or one of another type,
    // gives a null cast and is ignored too.
    if (auto *shell = qobject_cast<TShellWeighing *>(Shell()); shell && index >= 0)
        shell->SetWeighingView(index);
}

TFDBCWeighingArch::TFDBCWeighingArch(QWidget *owner) : TFDBChild(owner) { setObjectName(u"FDBCWeighingArch"_s); }

void TFDBCWeighing::InitChild()
{
    // The base class sets up the window first; the sheet entry is then added to its report menu.
    TFDBChild::InitChild();
    addSheetReport(PresenterItems);
}

void TFDBCWeighing::ExecuteReportById(int id, int kind, const Variant &params)
{
    // The sheet's own id is handled here and everything else falls through to the base class.
    if (!printSheet(this, id, kind))
        TFDBChild::ExecuteReportById(id, kind, params);
}

void TFDBCWeighingArch::InitChild()
{
    TFDBChild::InitChild();
    addSheetReport(PresenterItems);
}

void TFDBCWeighingArch::ExecuteReportById(int id, int kind, const Variant &params)
{
    // The archive prints through the same function, which takes the row from whichever window it
    // is given.
    if (!printSheet(this, id, kind))
        TFDBChild::ExecuteReportById(id, kind, params);
}

// Trips are keyed by GUID, while both weighing lists are keyed by IDN, the field printSheet reads.
void ShowTripsList() { showList<TShellTrips, TFDBCTrips>(TFDBCTrips::Caption, u"GUID"_s); }

void ShowWeighingList() { showList<TShellWeighing, TFDBCWeighing>(TFDBCWeighing::Caption, u"IDN"_s); }

void ShowWeighingArchive()
{
    // The archive's filters, with the profile last used.
    showList<TShellWeighingArch, TFDBCWeighingArch>(TFDBCWeighingArch::Caption, u"IDN"_s,
                                                    [](TShellWeighingArch &shell, TDataSet &ds) {
                                                        // The filters have to be attached to the shell
                                                        // before their last profile can be opened. The read
                                                        // itself follows in showList.
                                                        shell.SetFilters(CreateWeighingArchFilters(&shell, &ds));
                                                        shell.Filters_OpenLastUsed();
                                                    });
}

void AddWeighingRegistrations()
{
    AddPlaceRegistration(
        WeighingRow,
        [] {
            TPlaceDispatcher::PlaceActions()[TFDBCTrips::SysId] = [] { ShowTripsList(); };
            TPlaceDispatcher::PlaceActions()[TFDBCWeighing::SysId] = [] { ShowWeighingList(); };
            TPlaceDispatcher::PlaceActions()[TFDBCWeighingArch::SysId] = [] { ShowWeighingArchive(); };
        },
        [] {
            // The ids here must match those entered above. One left out would keep its action in
            // the dispatcher after the others are removed.
            for (const int id : {TFDBCTrips::SysId, TFDBCWeighing::SysId, TFDBCWeighingArch::SysId})
                TPlaceDispatcher::PlaceActions().erase(id);
        });
}
