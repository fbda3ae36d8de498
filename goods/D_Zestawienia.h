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
class TJSQLClientDataSet;
class TShellZObrotyTowaru;

class TDZestawienia : public TDataModule {
public:
    explicit TDZestawienia(TComponent *Owner = nullptr);

    // Owned by the module (its components).
    TJSQLClientDataSet *cdsZObrotyTowaru, *qrPowiazane;
    TDataSource *dsZObrotyTowaru;
    TShellZObrotyTowaru *ShellZObroty;
    // Made for a modal statement of one goods item.
    bool OpenedForGoods = false;
    // Set while the related operations' panel is hidden: nothing is reloaded.
    bool RelatedHidden = false;

    // The statement in the view of the combo index (0..4 of
    // TShellZObrotyTowaru::TurnoverViewModes), refreshed.
    void SetViewModeIndex(int index);
    // Opens the statement when it is closed.
    void OpenIfClosed();
    // The related operations of the current position (closed without one).
    void ReloadRelated();
    // The call that reads them.
    static QString RelatedSQL(const QString &positionGUID);

private:
    QString m_relatedFor;   // the position the related operations were read for
};

// The module of the run; nullptr until it is made or when its creation failed.
TDZestawienia *DZestawienia();
