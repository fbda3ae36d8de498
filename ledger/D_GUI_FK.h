#pragma once
// TDGUI_FK: the data module of the bookkeeping module's places. It makes
// the fiscal-year service (TM_FK) when the application starts, with the
// active year from the setting "Rok podatkowy" (section "FK"), and
// publishes it as the program's fiscal year; a change of the active year
// reopens the chart of the year and broadcasts "IR_UPDATE_OKRES_OBRACHUNKOWY".
// It also gives the main window its year choice (Opcje, "Okres obrachunkowy...")
// and the year tasks (a new year, the copies of a chart and of templates).

#include "ui/DataModule.h"

#include <memory>

class TM_FK;
class TFiscalYearChoice;
class TFiscalYearTaskCommands;

class TDGUI_FK : public TDataModule {
public:
    static inline const QString TaxYearSetting = QStringLiteral("Rok podatkowy");
    explicit TDGUI_FK(TComponent *Owner = nullptr);
    ~TDGUI_FK() override;

    // The fiscal-year service of the run; nullptr without a connection.
    TM_FK *FK() const { return m_fk.get(); }

private:
    std::shared_ptr<TM_FK> m_fk;
    std::shared_ptr<TFiscalYearChoice> m_choice;   // the main window's year command
    std::shared_ptr<TFiscalYearTaskCommands> m_tasks;   // and its year tasks
};

// The module of the run; nullptr until it is made or when its creation failed.
TDGUI_FK *DGUI_FK();
