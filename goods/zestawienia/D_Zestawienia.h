#pragma once
// TDZestawienia: the data module of the goods turnover. The application
// makes one at start-up (ModuleClasses registers it under its name) and
// keeps it under "DZestawienia"; every modal turnover statement makes one
// of its own. It owns the turnover's client dataset and shell, the data
// source whose record changes reload the related operations of the current
// position, and the related operations' dataset.

#include "ui/DataModule.h"

#include <QString>

class TDataSource;
class TFilterConteners;
class TJSQLClientDataSet;
class TShellZObrotyTowaru;

class TDZestawienia : public TDataModule {
public:
    explicit TDZestawienia(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsZObrotyTowaru, *qrPowiazane;
    TDataSource *dsZObrotyTowaru;
    TShellZObrotyTowaru *ShellZObroty;
    // The turnover's filters (stored as "cdsZObrotyTowaru"; a statement of
    // a mode keeps its own, UseFilterProfile). Their date items start on the
    // last "ViewLastDni" days; the counterparties, suppliers and agents are
    // chosen from the counterparty place's lists.
    TFilterConteners *FC;
    static inline const QString FilterStoredId = QStringLiteral("cdsZObrotyTowaru");
    // Made for a modal statement of one goods item.
    bool OpenedForGoods = false;
    // Set while the related operations' panel is hidden: nothing is reloaded.
    bool RelatedHidden = false;

    // The statement in the view of the combo index (0..4 of
    // TShellZObrotyTowaru::TurnoverViewModes), refreshed.
    void SetViewModeIndex(int index);
    // The stored filters of a mode (0 counterparty, 1 goods item, 2 goods
    // item and counterparty, 3 production order):
    // "cdsZObrotyTowaru_RodzWyw_<mode>", its last used set restored.
    void UseFilterProfile(int mode);
    // The category fields still labelled with their names take the
    // counterparties' (katcol0..4) and the goods' (katcol5..9) category
    // names.
    void LabelCategoryFields();
    // Opens the statement when it is closed, after the filter dialog when
    // asked and the run has one (a cancelled dialog leaves it closed).
    void OpenIfClosed(bool ask);
    // The related operations of the current position (closed without one).
    void ReloadRelated();
    // The call that reads them.
    static QString RelatedSQL(const QString &positionGUID);

private:
    QString m_relatedFor;   // the position the related operations were read for
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZestawienia *DZestawienia();
