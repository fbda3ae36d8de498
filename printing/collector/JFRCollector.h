#pragma once
// The report collector: the reports of one print request, one item per
// scenario section, carried through preparation (template, version check,
// variables, printer, pages and copies) and output (print, preview, PDF,
// HTML, pictures), several sections possibly joined into one job.
//
// Items that print with the previous one share the report of the nearest
// preceding item that does not: their pages are appended to its pages and
// the whole goes out as one job when that item is output.
//
// Settings of section "Wydruki\FR" (program settings): "Tryb_Laczenia_Wydrukow"
// (how copies are made: -1 the printer makes them, 0 and others the pages are
// prepared once per copy into one job), "Zawsze_domyslna_drukarka_systemowa",
// "Wymuszaj_refresh_drukarek_przed_drukiem", "Zawsze_wymuszaj_pytanie_o_drukarke",
// "Niestandardowe marginesy" with "Wysokosc gornego/dolnego/lewego/prawego
// marginesu" (mm; a section with the parameter "DomysleMarginesy=1" keeps
// the template's margins).
// A setting that cannot be read counts as its default.

#include "services/AppServices.h"
#include "services/ServiceRegistry.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QPrinter;
class TFRCollector;
class TFRCollectorItem;
class TReport;
class TReportDesigner;

// Stages of an item, passed to the presenter and RepCollectorEvent.
enum TRepCollectorStage : int {
    rcsItem = 0,        // the item is about to be handled
    rcsTemplate = 1,    // template loaded, variables hooked, report about to be prepared
    rcsSetup = 2,       // the item is active and will be set up
    rcsPrepared = 3,    // report prepared
    rcsOutput = 4,      // output about to start
    rcsOutputDone = 5,  // output done successfully
};

// What the collector asks of the presenter that fills it (not owned).
class IRepCollectorPresenter {
public:
    virtual ~IRepCollectorPresenter() = default;
    virtual void DoCollectorEvent(TFRCollectorItem &Item, int Stage) = 0;
    // The mode that was performed: an export as pmPDF, printing as pmPrint,
    // anything else as pmPreview.
    virtual void SetPresentedMode(TPresentMode Mode) = 0;
    // The object the print is about (its GUID), for attaching the PDF.
    virtual QString PrintContextGUID() const = 0;
    // A report variable the presenter answers; true when it did.
    virtual bool GetReportValue(const QString &Name, Variant &Value) = 0;
};

// Attaching a produced file to an object's documents. The program-wide
// service is installed by the documents area; without it the collector
// says that attaching is not available and the file stays where it was
// written.
class IReportDocuments {
public:
    virtual ~IReportDocuments() = default;
    // False with Error set when the file could not be attached.
    virtual bool AttachFile(const QString &ObjectGUID, const QString &FileName, QString &Error) = 0;
};
// nullptr until installed (Services::Install<IReportDocuments>).
inline IReportDocuments *ReportDocuments() { return Services::Get<IReportDocuments>(); }

inline const QString FRSettingsPath = QStringLiteral("Wydruki\\FR");

class TFRCollectorItem {
public:
    explicit TFRCollectorItem(TFRCollector &Collector);
    ~TFRCollectorItem();
    TFRCollectorItem(const TFRCollectorItem &) = delete;
    TFRCollectorItem &operator=(const TFRCollectorItem &) = delete;

    TFRCollector &Collector() const { return m_collector; }
    int Index() const;

    // Takes part: the active flag set or copies above 0, and a report exists.
    bool Active() const;
    void SetActive(bool Value) { m_active = Value; }
    // The active flag alone (before the report exists).
    bool ActiveFlag() const { return m_active; }
    QString Descr;
    int Copies = 1;   // 0 or less: the item is skipped
    int PrinterIndex = -1;
    const QString &PrinterName() const { return m_printerName; }
    // Looks the printer up in the station's list: a known name selects it;
    // an unknown one keeps the printer selected before; when that leaves no
    // name the list is refreshed once, and then the system's default printer
    // is taken, each with its message.
    void SetPrinterName(const QString &Name);
    int Bin = -1;   // -1 or less: the page's bin
    QPageLayout::Orientation Orientation() const { return m_orientation; }
    // A different value is forced on every page of the report.
    void SetOrientation(QPageLayout::Orientation Value);
    // The report, made on first use unless the item shares the previous one's.
    TReport *Report();
    std::shared_ptr<TReport> SharedReport() const { return m_report; }
    IRepCollectorPresenter *PresentRep = nullptr;
    std::function<void(TFRCollectorItem &, int Stage)> RepCollectorEvent;
    int Part = 0;
    bool PageFooterAutoCreate = true;
    double PageFooterTop = 0;   // mm
    bool PrintWithPrevoius = false;
    bool LocalPageEnum = false;
    bool ShowDialogBeforePrint = true;
    QString SygnaturaDodatkowa;
    QString Sekcja;
    QStringList Params;   // name=value
    bool IsMagazynowy = false;
    int RodzajObj = -1;
    QString ReportName;
    TPresentMode PresentMode = pmNone;
    bool PrepareOnly = false;
    bool AddToDoc = false;
    const QString &FrxExportBaseName() const { return m_exportBaseName; }
    // An empty value is kept as "Plik".
    void SetFrxExportBaseName(const QString &Value);
    const QString &TemplatePath() const { return m_templatePath; }
    // Whether the report's pages went to a printer.
    bool Printed() const { return m_printed; }
    // The printer the item's last print went to (empty: the system's default).
    const QString &OutputPrinter() const { return m_outputPrinter; }
    // The files the item's exports wrote, in order.
    const QStringList &ExportedFiles() const { return m_exported; }

    // Stage 0; false when inactive or without copies; else prepares the
    // report (stages 2, 1 and 3). A template or data fault is shown and
    // answers false.
    bool PrepareSection();
    bool OutputItem(TPresentMode Mode, TPresentMode RequestMode);
    // Loads the template (a path given becomes the item's), then checks its
    // interface version against system_files.PresVer. False when the file is
    // missing or cannot be read (with the messages). When the user asks for
    // the designer (Ctrl in administrator mode, Ctrl+Shift+Alt otherwise) it
    // opens on the file first, its preview over the item's data, and the
    // template saved there is the one loaded (a delivered template's copy
    // becomes the item's path).
    bool LoadTemplate(const QString &Path = QString());
    void DoRepCollectorEvent(int Stage);
    // Report variables: "REPORT_SIGNATURE" and "Report_Signature", then the
    // item's Params, then the presenter.
    bool DoGetValue(const QString &Name, Variant &Value);

private:
    friend class TFRCollector;
    // False when the template could not be loaded (the message is shown).
    bool prepareReport();
    bool exportFile(TPresentMode Mode);
    void attach(const QString &FileName);
    TFRCollector &m_collector;
    bool m_active = true;
    QString m_printerName;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_forceOrientation = false;
    std::shared_ptr<TReport> m_report;
    QString m_exportBaseName = QStringLiteral("Plik");
    QString m_templatePath;
    bool m_printed = false;
    QString m_outputPrinter;
    QStringList m_exported;
};

class TFRCollector {
public:
    TFRCollector();
    ~TFRCollector();
    TFRCollector(const TFRCollector &) = delete;
    TFRCollector &operator=(const TFRCollector &) = delete;

    IRepCollectorPresenter *Presenter = nullptr;
    int DoneCount = 0;
    int CurrentIndex = -1;
    bool StopOnFailure = false;
    bool ShowProgress = true;
    QString ReportTitle;
    bool PrepareAll = false;
    // Inside a serial print: the printer of the series is kept in the
    // connection's temporary table t_RepScenarioConf.
    bool SerialPrint = false;
    // While set, the first item's pages go after the pages this report
    // holds already (the documents of a collective preview, one report).
    std::shared_ptr<TReport> AppendTo;
    bool DoFinish() const { return m_doFinish; }
    void SetDoFinish(bool Value) { m_doFinish = Value; }

    int Count() const { return int(m_items.size()); }
    TFRCollectorItem &Item(int Index) const { return *m_items.at(size_t(Index)); }
    // Adds an item (mode pmNone); the first item never prints with a
    // previous one; then the items are relinked (see the file's comment).
    TFRCollectorItem &AddSectionItem(std::shared_ptr<TReport> Report, IRepCollectorPresenter *PresentRep, int Part,
                                     const QString &TemplatePath, int Copies, bool PrintWithPrevious);
    void Clear() { m_items.clear(); }
    bool Run(TPresentMode Mode, TPresentMode RequestMode, bool PrepareOnlyFlag = false);
    bool Finish(TPresentMode Mode, TPresentMode RequestMode);
    TFRCollectorItem *GetCurrentItem() const;
    int IndexOfSection(const QString &Section) const;
    int GetPrintedCount() const;
    void ClearReports();

    // The engine's outputs, replaceable by tests: printing on the item's
    // printer (by default the system's print dialog when the item shows it,
    // then the printer) and the preview window.
    std::function<bool(TReport &, TFRCollectorItem &)> PrintReport;
    std::function<void(QDialog &)> ExecPreview;
    // The keys held while a template loads (by default the keyboard's state)
    // and the designer's window run (by default exec()); see LoadTemplate.
    std::function<Qt::KeyboardModifiers()> HeldKeys;
    std::function<void(TReportDesigner &)> ExecDesigner;
    // A right click on a previewed text offers "Tłumaczenie" (the
    // translation editor with the text) beside "Właściwości".
    bool AllowTranslation = true;

    // The integer setting of section "Wydruki\FR", its default when it cannot be read.
    static int FRSetting(const QString &Key, int Default);

private:
    friend class TFRCollectorItem;
    void relink();
    std::vector<std::unique_ptr<TFRCollectorItem>> m_items;
    bool m_doFinish = true;
};

// Prepared items waiting for output, of several requests (a series printed
// as one job). The items are not owned: their collectors keep them until
// the agent has run them.
class IPresentAgent {
public:
    virtual ~IPresentAgent() = default;
    virtual void AddItem(TFRCollectorItem *Item) = 0;
    virtual void AddCollector(TFRCollector &Collector) = 0;
    virtual void Reset() = 0;
    virtual void Clear() = 0;
    virtual bool RunQueued(TPresentMode Mode, bool ClearAfterwards) = 0;
};

class TPresentAgent : public IPresentAgent {
public:
    void AddItem(TFRCollectorItem *Item) override;
    void AddCollector(TFRCollector &Collector) override;
    void Reset() override;
    void Clear() override { m_items.clear(); }
    bool RunQueued(TPresentMode Mode, bool ClearAfterwards) override;
    int Count() const { return int(m_items.size()); }
    bool ShowProgress = true;
    bool StopOnFailure = false;
    int CurrentIndex = -1;
    int DoneCount = 0;

private:
    std::vector<TFRCollectorItem *> m_items;
};

// The program-wide agent (made on first use).
IPresentAgent *PresentAgent();
