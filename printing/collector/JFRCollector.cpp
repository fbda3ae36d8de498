/*
 * Lays out report sections and sends them to a printer, a preview or a file. A TFRCollector owns
 * its items, and relink decides which of them share one TReport. Run prepares the items in order
 * and then either calls Finish to output them or queues them with the program's one present agent,
 * whose RunQueued outputs them later. A section that continues the previous one adds its pages to
 * the same report and is skipped at output once something has gone out. The agent keeps plain
 * pointers, so a collector must outlive its stay in the queue.
 */
#include "printing/collector/JFRCollector.h"

#include "printing/templates/JfrxClass.h"
#include "printing/designer/ReportDesigner.h"

#include "dialogs/FRTranslateEditor.h"

#include "connection/ConnectSupport.h"
#include "core/Logging.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "settings/AppLanguagesPersist.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPrinterInfo>

Q_LOGGING_CATEGORY(lcCollector, "tarnik.printing")

namespace {

// Opens a version note in a template's script; LoadTemplate reads the number between this marker
// and the closing brace.
const QString interfaceMarker = QStringLiteral("{SORVAN_INTERFACE:");

IScreenMessages *messages() { return &Screen().Messages(); }

void showMessage(const QString &text)
{
    if (IScreenMessages *m = messages())
        m->ShowMessage(text);
    else
        qCWarning(lcCollector).noquote() << text;
}

void showWarning(const QString &text)
{
    if (IScreenMessages *m = messages())
        m->ShowWarningHelp(text, QString());
    else
        qCWarning(lcCollector).noquote() << text;
}

void showError(const QString &text, const QString &help = QString())
{
    if (IScreenMessages *m = messages())
        m->ShowErrorHelp(text, help);
    else
        qCWarning(lcCollector).noquote() << text;
}

// Gives the connection support only while its connection is open, and null otherwise. It is asked
// anew on each use, so after a lost connection the helpers below fall back to their defaults
// instead of querying.
IConnectSupport *connectedWork()
{
    IConnectSupport *work = ConnectSupport();
    return work && work->GetConnection() && work->GetConnection()->Connected() ? work : nullptr;
}

// Settings are read only over an open connection. Without one, or when the read throws, the caller
// gets its default, so a print is not stopped by a setting that cannot be read.
bool boolSetting(const QString &key, bool def, const QString &path)
{
    IRegKelt *settings = connectedWork() ? RegKelt() : nullptr;
    if (!settings)
        return def;
    try {
        return settings->ReadBool(key, def, path);
    } catch (const std::exception &) {
        LogIgnoredError(lcCollector(), QStringLiteral("Ustawienie \"%1\"").arg(key));
        return def;
    }
}

double floatSetting(const QString &key, double def)
{
    IRegKelt *settings = connectedWork() ? RegKelt() : nullptr;
    if (!settings)
        return def;
    try {
        return settings->ReadFloat(key, def, FRSettingsPath);
    } catch (const std::exception &) {
        LogIgnoredError(lcCollector(), QStringLiteral("Ustawienie \"%1\"").arg(key));
        return def;
    }
}

// Looks a value up in a list of "name=value" texts. The first match wins, names compare without
// case, and only the first equals sign splits: "A=b=c" gives "b=c". A missing name and an empty
// value both return an empty string.
QString paramValue(const QStringList &params, const QString &name)
{
    for (const QString &p : params) {
        const int eq = int(p.indexOf(u'='));
        if (eq > 0 && p.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return p.mid(eq + 1);
    }
    return QString();
}

// The printer of a serial print kept in the connection's temporary table;
// empty when the table holds none (or the connection has no such table).
QString serialPrinter()
{
    IConnectSupport *work = connectedWork();
    if (!work)
        return QString();
    try {
        std::unique_ptr<TSQLResult> r;
        work->ExecuteWithParams(QStringLiteral("SELECT Drukarka FROM t_RepScenarioConf"), nullptr, &r);
        return r && r->RowCount() > 0 ? VarToStr(r->Value(0, 0)).trimmed() : QString();
    } catch (const std::exception &) {
        LogIgnoredError(lcCollector(), QStringLiteral("Drukarka wydruku seryjnego"));
        return QString();
    }
}

void storeSerialPrinter(const QString &name)
{
    IConnectSupport *work = connectedWork();
    if (!work)
        return;
    try {
        TParams p;
        p.CreateParam(ftString, QStringLiteral("Drukarka")).SetValue(name);
        // An UPDATE adds no row, so the name is kept only when the table already holds one.
        work->ExecuteWithParams(QStringLiteral("UPDATE t_RepScenarioConf SET Drukarka = ?"), &p);
    } catch (const std::exception &) {
        LogIgnoredError(lcCollector(), QStringLiteral("Zapis drukarki wydruku seryjnego"));
    }
}

// Returns false both when the user cancels the dialog and when printing fails; only a failure
// shows an error.
bool defaultPrint(TReport &report, TFRCollectorItem &item, const QString &printerName, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // The copies are already settled in the report by prepareReport, either as repeated pages or
    // in its Copies, so the printer itself starts from one.
    printer.setCopyCount(1);
    // A station without any printer gets the print dialog, where the job
    // can still go to a file, instead of a print to a printer with no name.
    if (printerName.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        showDialog = true;
    // The job's name is also a printed file's default name.
    printer.setDocName(report.ReportName);
    if (showDialog) {
        // The dialog works on the same printer object that Print receives below, so the user's
        // choices reach the job.
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Drukuj: %1").arg(report.ReportName));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    if (!report.Print(printer)) {
        showError(report.ErrorText);
        return false;
    }
    Q_UNUSED(item);
    return true;
}

// The dialog of a right click on a previewed text: its properties, or its
// translation in the translation editor.
void reportFieldDialog(const TReport &Report, const TPreparedObject &Object, bool AllowTranslation)
{
    const QString text = Report.ObjectText(Object);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pole raportu: \"%1...\"").arg(text.left(20)),
                    QStringLiteral("Pole raportu: \"%1...\"").arg(text.left(20)), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton *properties = box.addButton(QStringLiteral("Właściwości"), QMessageBox::AcceptRole);
    // Null when translation is not allowed. The test after exec checks for this first, so a null
    // clicked button cannot be taken for it.
    QPushButton *translation =
        AllowTranslation ? box.addButton(QStringLiteral("Tłumaczenie"), QMessageBox::ActionRole) : nullptr;
    box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(properties);
    box.exec();
    if (box.clickedButton() == properties)
        showMessage(QStringLiteral("Właściwości pola raportu...\nNazwa kodowa: «%1»\nZawartość:\n%2")
                        .arg(Report.ObjectName(Object), text));
    else if (translation && box.clickedButton() == translation)
        EditTranslation(QStringLiteral("New"), text);
}

}   // namespace


// ---------------------------------------------------------------- item

TFRCollectorItem::TFRCollectorItem(TFRCollector &Collector) : m_collector(Collector)
{
    if (TFRCollector::FRSetting(QStringLiteral("Zawsze_domyslna_drukarka_systemowa"), 1) != 0)
        m_printerName = QPrinterInfo::defaultPrinterName();
    // The index is -1 when no available printer has this name.
    PrinterIndex = int(QPrinterInfo::availablePrinterNames().indexOf(m_printerName));
}

TFRCollectorItem::~TFRCollectorItem() = default;

// Finds the item by its address in the collector; -1 while it is not in the list, as during
// construction.
int TFRCollectorItem::Index() const
{
    for (int i = 0; i < m_collector.Count(); ++i)
        if (&m_collector.Item(i) == this)
            return i;
    return -1;
}

// Having copies is enough to count as active, but without a report an item is never active.
bool TFRCollectorItem::Active() const { return (m_active || Copies > 0) && m_report; }

void TFRCollectorItem::SetPrinterName(const QString &Name)
{
    // Tries the current printer list, refreshes it once and tries again before settling for the
    // system default. An unknown name leaves PrinterIndex as it was, so an index that is still in
    // range picks that printer without a message: with printers A and B and index 1, asking for C
    // gives B.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (const int i = int(names.indexOf(Name)); i >= 0)
            PrinterIndex = i;
        m_printerName = PrinterIndex >= 0 && PrinterIndex < names.size() ? names[PrinterIndex] : QString();
        if (!m_printerName.isEmpty())
            return;
        if (attempt == 0) {
            showMessage(QStringLiteral("Drukarka: %1 nie została znaleziona").arg(Name));
            LocalPrinters().Refresh();
        }
    }
    showMessage(QStringLiteral("Drukarka: %1 wciąż nie została znaleziona\rPoddaję się!").arg(Name));
    m_printerName = QPrinterInfo::defaultPrinterName();
}

void TFRCollectorItem::SetOrientation(QPageLayout::Orientation Value)
{
    // The template's orientation is overridden only after a real change. Setting the value already
    // held forces nothing, and once raised the flag is not lowered here.
    if (Value != m_orientation)
        m_forceOrientation = true;
    m_orientation = Value;
}

// Creates the report on first use. The item holds it by shared pointer because continuing sections
// use the same one; relink may replace it, so do not keep the raw pointer across changes to the
// collector's items.
TReport *TFRCollectorItem::Report()
{
    if (!m_report)
        m_report = std::make_shared<TReport>();
    return m_report.get();
}

void TFRCollectorItem::SetFrxExportBaseName(const QString &Value)
{
    m_exportBaseName = Value.isEmpty() ? QStringLiteral("Plik") : Value;
}

// Loads the section's template into its report, after an optional pass through the designer. An
// empty Path keeps the path set earlier. A missing file or a failed load returns false, while
// trouble with the version check further down only logs or warns.
bool TFRCollectorItem::LoadTemplate(const QString &Path)
{
    if (!Path.isEmpty())
        m_templatePath = Path;
    if (!CheckFileExists(m_templatePath))
        return false;
    TReport *report = Report();
    // A HeldKeys callback replaces the real keyboard state, so the choice of the designer can be
    // driven without keys being pressed.
    const Qt::KeyboardModifiers held =
        m_collector.HeldKeys ? m_collector.HeldKeys() : QGuiApplication::queryKeyboardModifiers();
    const IUser *user = CurrentUser();
    if (ReportDesignerRequested(held, user && user->IsAdministrator())) {
        TReportDesigner designer(m_templatePath, QApplication::activeWindow());
        designer.ExecPreview = m_collector.ExecPreview;
        // The preview lays the edited template out over the rows and
        // answers this print has.
        designer.PrepareData = [this, report](TReport &preview) {
            preview.CopyDataSets(*report);
            preview.Variables = report->Variables;
            preview.OnUserFunction = report->OnUserFunction;
            if (report->PictureResolver)
                preview.PictureResolver = report->PictureResolver;
            // Values in the preview are answered by this item, exactly as they are for the print.
            // The captured pointers are good for as long as the designer, which ends with this
            // block.
            preview.OnGetValue = [this](const QString &n, Variant &v) { return DoGetValue(n, v); };
        };
        if (m_collector.ExecDesigner)
            m_collector.ExecDesigner(designer);
        else
            designer.exec();
        // The preview went through the print's rows.
        report->RewindDataSets();
        // The designer may have saved under another path; taking it over here makes the load below
        // read the edited template.
        if (designer.Saved())
            m_templatePath = designer.Path();
    }
    try {
        // A title the collector gave stays; otherwise the template names
        // the report (the preview's and the print dialog's titles).
        const QString keepName = report->ReportName;
        report->LoadFromFile(m_templatePath);
        if (!keepName.isEmpty())
            report->ReportName = keepName;
    } catch (const Exception &e) {
        showError(QStringLiteral("Nastąpił problem przy uzyskaniu dostępu do pliku: \r") + m_templatePath + u'\r'
                      + e.Message(),
                  QStringLiteral("Wydruki_scenariuszowe"));
        return false;
    }
    // The interface version the registered template needs.
    const QString name = QFileInfo(m_templatePath).fileName();
    // Zero stands for no known requirement: no connection, no registered row, or a failed query.
    // The script is then not searched at all.
    int presVer = 0;
    if (IConnectSupport *work = connectedWork()) {
        try {
            TParams p;
            p.CreateParam(ftString, QStringLiteral("GUID")).SetValue(name);
            std::unique_ptr<TSQLResult> r;
            work->ExecuteWithParams(
                QStringLiteral("SELECT IFNULL(PresVer,0) AS PresVer FROM system_files WHERE GUID = ?"), &p, &r);
            if (r && r->RowCount() > 0)
                presVer = VarToStr(r->Value(0, 0)).toInt();
        } catch (const std::exception &) {
            LogIgnoredError(lcCollector(), QStringLiteral("Wersja szablonu %1").arg(name));
        }
    }
    const QString &script = report->Template.Script;
    if (presVer > 0 && script.contains(interfaceMarker)) {
        for (const QString &line : script.split(u'\n')) {
            const int at = int(line.indexOf(interfaceMarker));
            if (at < 0)
                continue;
            const int start = at + int(interfaceMarker.size());
            const int end = int(line.indexOf(u'}', start));
            // Takes the text up to the brace, or the rest of the line when there is none, and
            // drops the spaces, so " 12 " reads as 12. Text that is not a number is passed over. A
            // note of 3 against a required 5 warns; 5 against 5 does not.
            QString number = line.mid(start, end < 0 ? -1 : end - start);
            number.remove(u' ');
            bool ok = false;
            const int version = number.toInt(&ok);
            if (ok && version < presVer)
                showWarning(QStringLiteral("Szablon wydruku (%1) wymaga nowszej wersji pliku (szablonu).\r\n"
                                           "Bieżąca wersja wydruku może nie działać prawidłowo.")
                                .arg(name));
        }
    }
    return true;
}

// The footer is built first, so at the template stage the presenter and then the callback see the
// template with its footer and can still change it.
void TFRCollectorItem::DoRepCollectorEvent(int Stage)
{
    if (Stage == rcsTemplate && PageFooterAutoCreate && m_report)
        BuildPageFooter(m_report->Template, nullptr, LocalPageEnum, DefaultLanguageCode(), PageFooterTop);
    if (PresentRep)
        PresentRep->DoCollectorEvent(*this, Stage);
    if (RepCollectorEvent)
        RepCollectorEvent(*this, Stage);
}

// Answers a name the report asks for. The order is the precedence: the signature cannot be
// overridden by Params, and Params win over the presenter. FooterText is blank unless one of those
// supplied it, and any other unknown name returns false, leaving it unanswered.
bool TFRCollectorItem::DoGetValue(const QString &Name, Variant &Value)
{
    if (Name.compare(u"REPORT_SIGNATURE", Qt::CaseInsensitive) == 0) {
        Value = (m_report ? GetReportSignature(*m_report) : QString())
            + (SygnaturaDodatkowa.isEmpty() ? QString() : u' ' + SygnaturaDodatkowa);
        return true;
    }
    for (const QString &p : Params) {
        const int eq = int(p.indexOf(u'='));
        if (eq > 0 && p.left(eq).compare(Name, Qt::CaseInsensitive) == 0) {
            Value = p.mid(eq + 1);
            return true;
        }
    }
    if (PresentRep && PresentRep->GetReportValue(Name, Value))
        return true;
    if (Name.compare(u"FooterText", Qt::CaseInsensitive) == 0) {
        Value = QString();
        return true;
    }
    return false;
}

bool TFRCollectorItem::PrepareSection()
{
    // Sent before the copies are checked, so a handler can still switch the section on or off by
    // changing them.
    DoRepCollectorEvent(rcsItem);
    if (!(m_active || Copies > 0) || Copies <= 0)
        return false;
    Report();
    DoRepCollectorEvent(rcsSetup);
    // Taken after the setup stage, so a title set there or by Run is kept. Loading and preparing
    // may rename the report; the name is put back once the prepared stage is over.
    const QString name = m_report->ReportName;
    try {
        if (!prepareReport())
            return false;
    } catch (const Exception &e) {
        showError(e.Message(), QStringLiteral("Wydruki_scenariuszowe"));
        return false;
    }
    DoRepCollectorEvent(rcsPrepared);
    if (!name.isEmpty())
        m_report->ReportName = name;
    return Active() && Copies > 0;
}

// Loads the template, applies the section's and the station's overrides, and lays the pages out.
// The overrides follow the template stage, so they win over what a handler set in the template for
// the same property.
bool TFRCollectorItem::prepareReport()
{
    TReport &target = *m_report;
    if (!LoadTemplate())
        return false;
    if (TFRCollector::FRSetting(QStringLiteral("Wymuszaj_refresh_drukarek_przed_drukiem"), 0) != 0)
        LocalPrinters().Refresh();
    if (!PrintWithPrevoius) {
        if (TFRCollector::FRSetting(QStringLiteral("Zawsze_wymuszaj_pytanie_o_drukarke"), 0) != 0)
            ShowDialogBeforePrint = true;
    }
    // Set again for every section because the report may be shared: while a section is laid out,
    // its own item must answer, not the previous one. The lambda holds this item, which must
    // therefore live as long as the report may ask.
    target.OnGetValue = [this](const QString &n, Variant &v) { return DoGetValue(n, v); };
    DoRepCollectorEvent(rcsTemplate);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (const int i = int(printers.indexOf(m_printerName)); i >= 0)
        PrinterIndex = i;
    if (m_forceOrientation)
        target.Template.Orientation = m_orientation;
    // The section's paper bin for every page it lays out.
    if (Bin >= 0)
        target.Template.PaperBin = Bin;
    // The station's own margins (mm), unless the section keeps the template's.
    if (boolSetting(QStringLiteral("Niestandardowe marginesy"), false, FRSettingsPath)
        && paramValue(Params, QStringLiteral("DomysleMarginesy")) != u"1") {
        // Each margin falls back to the template's own value, so a station that sets only the left
        // one leaves the other three unchanged.
        QMarginsF &m = target.Template.Margins;
        m = QMarginsF(floatSetting(QStringLiteral("Wysokosc lewego marginesu"), m.left()),
                      floatSetting(QStringLiteral("Wysokosc gornego marginesu"), m.top()),
                      floatSetting(QStringLiteral("Wysokosc prawego marginesu"), m.right()),
                      floatSetting(QStringLiteral("Wysokosc dolnego marginesu"), m.bottom()));
    }
    if (!ReportName.isEmpty())
        target.ReportName = ReportName;

    // Copies: by the printer (-1), or prepared once per copy into one job.
    const int joining = TFRCollector::FRSetting(QStringLiteral("Tryb_Laczenia_Wydrukow"), 1);
    // Pages laid out earlier must stay when this section continues another or goes into the report
    // given in AppendTo; otherwise the old pages are cleared so that a repeated run does not add
    // to them.
    const bool append = PrintWithPrevoius || (m_collector.AppendTo && m_report == m_collector.AppendTo);
    if (!append)
        target.ClearPrepared();
    if (joining == -1) {
        target.Copies = Copies;
        target.PrepareReport(append);
    } else {
        target.Copies = 1;
        // With 3 copies a two-page section comes to six pages in the report. The first pass may
        // start afresh, but later passes always append, or they would replace the copies before
        // them.
        for (int copy = 0; copy < Copies; ++copy)
            target.PrepareReport(copy > 0 || append || joining != 0);
    }
    return true;
}

bool TFRCollectorItem::exportFile(TPresentMode Mode)
{
    // Part counts from 0 and file names from 1: with base name "Plik", part 0 gives "Plik_p1.pdf"
    // but "Plik_1.html".
    const QString part = QString::number(Part + 1);
    QString file;
    bool ok = false;
    switch (Mode) {
    case pmPDF:
        file = m_exportBaseName + QStringLiteral("_p") + part + QStringLiteral(".pdf");
        ok = m_report->ExportPdf(file);
        break;
    case pmHTML:
        file = m_exportBaseName + u'_' + part + QStringLiteral(".html");
        ok = m_report->ExportHtml(file);
        break;
    case pmPict:
        file = m_exportBaseName + u'_' + part + QStringLiteral(".jpg");
        ok = m_report->ExportImage(file);
        break;
    case pmRTF:
        file = m_exportBaseName + u'_' + part + QStringLiteral(".rtf");
        ok = m_report->ExportRtf(file);
        break;
    default:
        showMessage(QStringLiteral("Zapis wydruku w tym formacie nie jest jeszcze dostępny; wydruk można zapisać "
                                   "jako PDF, RTF, HTML albo obraz."));
        return false;
    }
    if (!ok) {
        showError(m_report->ErrorText);
        return false;
    }
    // Recorded only after a successful write; OutputItem relies on the last entry being the file
    // just made.
    m_exported << file;
    if (PresentRep)
        PresentRep->SetPresentedMode(pmPDF);
    return true;
}

// A failure here is shown to the user but not returned, so the output still counts as done and the
// written file stays where it is. Without a presenter the context identifier is empty.
void TFRCollectorItem::attach(const QString &FileName)
{
    IReportDocuments *documents = ReportDocuments();
    if (!documents) {
        showMessage(QStringLiteral("Dołączanie wydruku do dokumentów obiektu nie jest jeszcze dostępne w tej wersji "
                                   "programu. Plik zapisano jako %1.")
                        .arg(QDir::toNativeSeparators(FileName)));
        return;
    }
    QString error;
    const QString guid = PresentRep ? PresentRep->PrintContextGUID() : QString();
    if (!documents->AttachFile(guid, FileName, error))
        showError(QStringLiteral("Nie udało się dołączyć wydruku do dokumentów: %1").arg(error));
}

// Outputs one prepared section and reports whether that worked. The output stage is announced
// before the work and the done stage only after success, so a handler cannot count on getting
// both.
bool TFRCollectorItem::OutputItem(TPresentMode Mode, TPresentMode RequestMode)
{
    Q_UNUSED(RequestMode);
    // An item whose preparation failed has no pages to output.
    if (!Active() || Copies <= 0 || m_report->PageCount() == 0)
        return false;
    DoRepCollectorEvent(rcsOutput);
    bool ok = false;
    switch (Mode) {
    case pmPrint: {
        QString printer = m_printerName;
        bool dialog = !PrintWithPrevoius && Part == 0 && ShowDialogBeforePrint;
        // In a serial print the first section with a named printer stores it, and later ones find
        // it there. A stored name replaces the section's own and suppresses the dialog, so a
        // series does not ask again at each document.
        if (m_collector.SerialPrint) {
            const QString stored = serialPrinter();
            if (!stored.isEmpty()) {
                printer = stored;
                dialog = false;
            } else if (!printer.isEmpty()) {
                storeSerialPrinter(printer);
            }
        }
        m_outputPrinter = printer;
        // The printed flag comes from the report's own notice after printing. A PrintReport
        // callback may never go through the report's Print, so success there sets the flag below.
        m_report->OnAfterPrint = [this] { m_printed = true; };
        ok = m_collector.PrintReport ? m_collector.PrintReport(*m_report, *this)
                                     : defaultPrint(*m_report, *this, printer, dialog);
        if (ok && m_collector.PrintReport)
            m_printed = true;
        if (m_collector.SerialPrint && ok && !printer.isEmpty())
            storeSerialPrinter(printer);
        if (PresentRep)
            PresentRep->SetPresentedMode(pmPrint);
        break;
    }
    case pmPreview:
        // An exception from the preview is turned into an ordinary failure, so the user gets the
        // message and the other sections can still go on.
        try {
            const bool translation = m_collector.AllowTranslation;
            ok = ShowReportPreview(*m_report, nullptr, m_report->ReportName, m_collector.ExecPreview,
                                   [this, translation](const TPreparedObject &Object, const QPoint &) {
                                       reportFieldDialog(*m_report, Object, translation);
                                   });
        } catch (const std::exception &) {
            ok = false;
        }
        if (!ok)
            showError(QStringLiteral("Podczas próby wygenerowania podglądu program wykonał nieprawidłową operację."));
        if (PresentRep)
            PresentRep->SetPresentedMode(pmPreview);
        break;
    default:
        break;
    }
    // Mail is served by the same PDF file as a plain PDF export; nothing is sent from here.
    bool pdf = Mode == pmPDF || Mode == pmMail;
    if (Mode == pmPrint && ok && AddToDoc && Sekcja == u"ORG"
        && boolSetting(QStringLiteral("DodajDoDokumentowPDFPoWydruku"), false, QString()))
        pdf = true;
    else if (Mode == pmHTML || Mode == pmPict || Mode == pmRTF)
        ok = exportFile(Mode);
    if (pdf) {
        // After a print the PDF is an extra for the documents, so failing to write it does not
        // turn a successful print into a failure. In the PDF and mail modes the file is the result
        // itself.
        const bool written = exportFile(pmPDF);
        if (Mode != pmPrint)
            ok = written;
        if (written && AddToDoc)
            attach(m_exported.last());
    }
    if (ok)
        DoRepCollectorEvent(rcsOutputDone);
    return ok;
}

// ---------------------------------------------------------------- collector

TFRCollector::TFRCollector() = default;
TFRCollector::~TFRCollector() = default;

int TFRCollector::FRSetting(const QString &Key, int Default)
{
    IRegKelt *settings = connectedWork() ? RegKelt() : nullptr;
    if (!settings)
        return Default;
    try {
        return settings->ReadInteger(Key, Default, FRSettingsPath);
    } catch (const std::exception &) {
        LogIgnoredError(lcCollector(), QStringLiteral("Ustawienie \"%1\"").arg(Key));
        return Default;
    }
}

// Adds a section at the end and returns a reference that stays valid as more are added, since the
// list holds pointers. The first section has nothing to continue, whatever the caller asked for.
// Report may be null; one is then created when needed.
TFRCollectorItem &TFRCollector::AddSectionItem(std::shared_ptr<TReport> Report, IRepCollectorPresenter *PresentRep,
                                               int Part, const QString &TemplatePath, int Copies,
                                               bool PrintWithPrevious)
{
    auto item = std::make_unique<TFRCollectorItem>(*this);
    item->PresentMode = pmNone;
    item->PrintWithPrevoius = m_items.empty() ? false : PrintWithPrevious;
    item->m_report = std::move(Report);
    item->Part = Part;
    item->PresentRep = PresentRep;
    item->m_templatePath = TemplatePath;
    item->Copies = Copies;
    m_items.push_back(std::move(item));
    relink();
    TFRCollectorItem &added = *m_items.back();
    // Must follow relink, which may have swapped the section's report for the one it shares.
    if (!ReportTitle.isEmpty())
        added.Report()->ReportName = ReportTitle;
    return added;
}

// Walks the sections in order, keeping the last one that started a report of its own as the lead.
// If A leads, B continues and C does not, then B takes A's report and C becomes the next lead.
// Sections that are neither active nor have copies are passed over and keep what they have.
void TFRCollector::relink()
{
    TFRCollectorItem *lead = nullptr;
    for (const auto &item : m_items) {
        if (!(item->m_active || item->Copies > 0))
            continue;
        if (!lead)
            item->PrintWithPrevoius = false;
        if (item->PrintWithPrevoius && lead) {
            lead->Report();
            item->m_report = lead->m_report;
        } else {
            // A section that does not continue the lead must not share its report, or preparing it
            // would clear the lead's pages.
            if (lead && item->m_report == lead->m_report)
                item->m_report.reset();
            // Only the first lead goes into the report given from outside; later leads start their
            // own.
            if (!lead && AppendTo)
                item->m_report = AppendTo;
            item->Report();
            lead = item.get();
        }
    }
}

// Prepares all sections before any output, so a lead's report already holds the pages of its
// followers. True does not always mean something was output: queued, prepare-only and empty runs
// return it too.
bool TFRCollector::Run(TPresentMode Mode, TPresentMode RequestMode, bool PrepareOnlyFlag)
{
    DoneCount = 0;
    if (PrepareAll) {
        // Marks everything as continuing; relink then clears the mark on the first participating
        // section, which leaves one report for the whole run.
        for (const auto &item : m_items)
            item->PrintWithPrevoius = true;
        relink();
    }
    TFRCollectorItem *last = nullptr;
    for (int i = 0; i < Count(); ++i) {
        CurrentIndex = i;
        TFRCollectorItem &item = Item(i);
        if (!ReportTitle.isEmpty())
            item.Report()->ReportName = QStringLiteral("%1 (%2)").arg(ReportTitle).arg(i + 1);
        // The result is not needed here: a section left without pages is refused later by
        // OutputItem.
        item.PrepareSection();
        last = &item;
    }
    if (!m_doFinish) {
        PresentAgent()->AddCollector(*this);
        return true;
    }
    if (PrepareAll || PrepareOnlyFlag || !last)
        return true;
    // The last section's own mode, when set, becomes the default for the sections that have none.
    return Finish(last->PresentMode != pmNone ? last->PresentMode : Mode, RequestMode);
}

bool TFRCollector::Finish(TPresentMode Mode, TPresentMode RequestMode)
{
    bool output = false;
    for (int i = 0; i < Count(); ++i) {
        TFRCollectorItem &item = Item(i);
        // The pages of a continuing section went out with the shared report, so outputting it
        // again would repeat them. If nothing has succeeded yet, the section is tried itself and
        // can still put out the shared report.
        if (item.PrintWithPrevoius && output)
            continue;
        CurrentIndex = i;
        if (item.OutputItem(item.PresentMode != pmNone ? item.PresentMode : Mode, RequestMode)) {
            ++DoneCount;
            output = true;
        } else if (StopOnFailure) {
            break;
        }
    }
    return output;
}

// Falls back to the first section when the index is out of range, and gives null only for an empty
// collector.
TFRCollectorItem *TFRCollector::GetCurrentItem() const
{
    if (CurrentIndex >= 0 && CurrentIndex < Count())
        return &Item(CurrentIndex);
    return m_items.empty() ? nullptr : m_items.front().get();
}

int TFRCollector::IndexOfSection(const QString &Section) const
{
    // Searches from the end, so of several sections with the same name the one added last is
    // found.
    for (int i = Count() - 1; i >= 0; --i)
        if (Item(i).Sekcja == Section)
            return i;
    return -1;
}

// Counts the sections whose output was printed. A continuing section skipped by Finish is not
// marked, so three sections joined in one job count as one.
int TFRCollector::GetPrintedCount() const
{
    int n = 0;
    for (const auto &item : m_items)
        n += item->Printed() ? 1 : 0;
    return n;
}

// Drops the laid-out pages only; the sections and their reports remain. A shared report is simply
// cleared more than once.
void TFRCollector::ClearReports()
{
    for (const auto &item : m_items)
        if (item->m_report)
            item->m_report->ClearPrepared();
}

// ---------------------------------------------------------------- agent

void TPresentAgent::AddItem(TFRCollectorItem *Item)
{
    if (Item)
        m_items.push_back(Item);
}

void TPresentAgent::AddCollector(TFRCollector &Collector)
{
    for (int i = 0; i < Collector.Count(); ++i)
        m_items.push_back(&Collector.Item(i));
}

// Restores the flags and counters but leaves the queued sections in place.
void TPresentAgent::Reset()
{
    StopOnFailure = false;
    ShowProgress = true;
    CurrentIndex = 0;
    DoneCount = 0;
}

// Outputs the queue like Finish, but in the given mode for every section, whatever mode the
// section itself holds. DoneCount goes on from its old value, so call Reset first for a fresh
// count.
bool TPresentAgent::RunQueued(TPresentMode Mode, bool ClearAfterwards)
{
    bool output = false;
    for (int i = 0; i < Count(); ++i) {
        TFRCollectorItem *item = m_items[size_t(i)];
        if (item->PrintWithPrevoius && output)
            continue;
        CurrentIndex = i;
        if (item->OutputItem(Mode, Mode)) {
            ++DoneCount;
            output = true;
        } else if (StopOnFailure) {
            break;
        }
    }
    // Also reached when StopOnFailure ended the loop, so the sections not yet tried leave the
    // queue too.
    if (ClearAfterwards)
        Clear();
    return output;
}

// One agent for the whole program, created on first use; every collector that does not finish by
// itself adds to this same queue.
IPresentAgent *PresentAgent()
{
    static TPresentAgent agent;
    return &agent;
}
