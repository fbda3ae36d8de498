#pragma once
// TEOkresObrachunkowyZadania ("Ustawienia FK - Okres obrachunkowy"): the
// period wizard's pages of the year tasks. "Nowy okres obrachunkowy" makes
// the year after the last one under the typed name (the dates proposed are
// the server's) and, when checked, copies into it the chart of a year
// ("Kreuj plan kont z ...") and the templates of a year ("Kreuj wzorce
// dekretacji z ...") and the column categories of a year ("Kreuj
// kategorie kolumnowe z ..."); "Kopiowanie planu kont" copies a chart into a year
// without one; "Kopiowanie wzorców dekretacji/alokacji" copies templates
// into a year lacking them. Each step's outcome is written on the page; a
// page with no target year says so and offers only "Anuluj".

#include "ui/Form.h"

#include "ledger/years/FiscalYearTasks.h"

class QCheckBox;
class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TEOkresObrachunkowyZadania : public TDialogForm {
    Q_OBJECT
public:
    enum TMode { ymModify = 1, ymCreate = 2, ymCopyChart = 3, ymCopyTemplates = 4 };
    static inline const QString CaptionText = QStringLiteral("Ustawienia FK - Okres obrachunkowy");

    TEOkresObrachunkowyZadania(TSQLConnection *Connection, TMode Mode, QWidget *owner = nullptr);

    // Whether a task changed the years or their contents.
    bool Changed() const { return m_changed; }

    QLabel *LTitle, *LResult, *LProposal = nullptr;
    QLineEdit *EditNazwa = nullptr;
    QCheckBox *CheckPlan = nullptr, *CheckWzorce = nullptr, *CheckKatcols = nullptr;
    QComboBox *ComboSource = nullptr, *ComboTarget = nullptr, *ComboWzorce = nullptr, *ComboKatcols = nullptr;
    QPushButton *BRun, *BClose;
    // The edit page: the year, its name, dates and open months, and the
    // range of dates that may still be changed.
    QComboBox *ComboYear = nullptr, *ComboMonths = nullptr;
    QDateEdit *EditDataBO = nullptr, *EditDataZamkniecia = nullptr, *EditDataBZ = nullptr;
    QLabel *LZakresMod = nullptr;

private:
    void run();
    void showYear();
    void showRange();
    QList<TFiscalYear> m_years;
    TFiscalYearTasks m_tasks;
    TMode m_mode;
    QList<TYearCount> m_sources, m_targets, m_templateSources, m_categorySources;
    bool m_changed = false;
};
