#include "dialogs/DefaultDBScreenApplication.h"
#include "dialogs/COMProgress.h"
#include "dialogs/ECheckList.h"
#include "dialogs/EChoicePrintReport.h"
#include "dialogs/SmallWindows.h"
#include "dialogs/InputQueryForm.h"
#include "dialogs/MessageForm.h"
#include "dialogs/RadioChoice.h"
#include "dialogs/ShowStringsDlg.h"
#include "dialogs/TextFiles.h"
#include "dialogs/TimerEx.h"
#include "dialogs/ValueDialogs.h"

#include "base/AppServices.h"
#include "base/ApplicationSupport.h"
#include "base/JDateUtils.h"
#include "base/SystemInfo.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "ui/AlignLayout.h"
#include "ui/DataSetTableModel.h"
#include "ui/DataModule.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QUrl>
#include <cstring>

namespace {
const QString Underscores = QString(57, QLatin1Char('_'));

QWidget *activeWindow()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QString nameOf(const QObject *o) { return o ? o->objectName() : QString(); }

// "*.TXT" and ".TXT" as "TXT".
QString bareExtension(const QString &ext)
{
    QString e = ext;
    while (e.startsWith(QLatin1Char('*')) || e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

bool fileDialog(bool save, QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    QFileDialog dlg(activeWindow());
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, qEnvironmentVariable("QT_QPA_PLATFORM") == u"offscreen");
    const QStringList filters = TDefaultDBScreenApplication::QtFileFilter(Filter).split(QStringLiteral(";;"));
    dlg.setNameFilters(filters);
    if (!filters.isEmpty())
        dlg.selectNameFilter(filters.first());
    const QString ext = bareExtension(DefaultExt);
    if (!ext.isEmpty() && ext != u"*")
        dlg.setDefaultSuffix(ext);
    QString proposed = FileName;
    if (save && proposed.isEmpty())
        proposed = QStringLiteral("Nowy.") + ext;
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    return true;
}
}   // namespace

TDefaultDBScreenApplication::TDefaultDBScreenApplication() = default;

TDefaultDBScreenApplication::~TDefaultDBScreenApplication() { CloseBusy(); }

TFCOMProgress *TDefaultDBScreenApplication::BusyWindow() const { return m_busy; }

QString TDefaultDBScreenApplication::MessageCaption()
{
    // The program's title: a window's caption (the splash's "… inicjowanie
    // systemu...") would read as the box's subject, and the desktop adds the
    // program's name to any other title.
    return ApplicationSupport()->GetTitle();
}

QString TDefaultDBScreenApplication::JoinTexts(const QString &Text, const QString &Second)
{
    if (Text.isEmpty())
        return Second;
    if (Second.isEmpty())
        return Text;
    return Text + QStringLiteral("\r\n") + Second;
}

QString TDefaultDBScreenApplication::QtFileFilter(const QString &Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i],
                                                 QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    if (filters.isEmpty())
        filters << QStringLiteral("Wszystkie pliki (*)");
    return filters.join(QStringLiteral(";;"));
}

QString TDefaultDBScreenApplication::ErrorReportText(const QString &Text, const QString &ErrorText,
                                                     const QString &Module, const QString &Process)
{
    const QString moduleLine = Module.isEmpty() ? QString() : QStringLiteral("Zgłasza moduł: \"%1\"\r\n").arg(Module);
    const QString processLine =
        Process.isEmpty() ? QString() : QStringLiteral("Podczas procesu: \"%1\"\r\n").arg(Process);
    QString error = ErrorText, text = Text;
    if (error.isEmpty()) {
        error = Text;
        text.clear();
    }
    QString msg = moduleLine + processLine + QStringLiteral("wystąpił błąd...\r\n") + Underscores +
        QStringLiteral("\r\n\r\n") + error + QStringLiteral("\r\n") + Underscores + QStringLiteral("\r\n") + text;
    if (!msg.endsWith(QLatin1Char('.')))
        msg += QLatin1Char('.');
    return msg;
}

QWidget *TDefaultDBScreenApplication::GetActiveControl() { return QApplication::focusWidget(); }

QPoint TDefaultDBScreenApplication::ActiveControlToScreen(const QPoint &Point)
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->mapToGlobal(Point) : Point;
}

void TDefaultDBScreenApplication::SetErrorContext(const QString &Process, QObject *Module)
{
    if (!Process.isEmpty())
        m_process = Process;
    m_module = Module;
}

void TDefaultDBScreenApplication::ClearErrorContext()
{
    m_process.clear();
    m_module = nullptr;
}

void TDefaultDBScreenApplication::ShowException(const std::exception &Error)
{
    QString msg = ExceptionMessage(Error);
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    TMessageForm::FromFlags(msg, mbfIconError | mbfOK, ApplicationSupport()->GetTitle())->Execute();
}

void TDefaultDBScreenApplication::ShowComponentError(const QString &Text, QObject *Component)
{
    const QString text = Component ? QStringLiteral("%1\r\nKomponent: \"%2\"\r\n").arg(Text, nameOf(Component)) : Text;
    ShowError(text, nullptr);
}

void TDefaultDBScreenApplication::ShowError(const QString &Text, const Exception *Error)
{
    const QString error = Error ? Error->Message() : CurrentExceptionMessage();
    const QString msg = ErrorReportText(Text, error, nameOf(m_module), m_process);
    TMessageForm::FromFlags(msg, mbfIconError | mbfOK, MessageCaption())->Execute();
}

void TDefaultDBScreenApplication::ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception &e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(QStringLiteral("Nieznany błąd")));
    }
}

QObject *TDefaultDBScreenApplication::GetApplication() { return QCoreApplication::instance(); }

void TDefaultDBScreenApplication::ProcessMessages()
{
    // Events are processed inside running work only through the busy window.
    if (m_busy)
        m_busy->ProcessEvents();
}

QObject *TDefaultDBScreenApplication::FindComponentByName(const QString &Name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if ((qobject_cast<TForm *>(w) || qobject_cast<TDialogForm *>(w)) && w->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return w;
    for (TDataModule *m : TDataModule::DataModules())
        if (m->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return m;
    return nullptr;
}

void TDefaultDBScreenApplication::ShowGreeting(const QString &UserName)
{
    const QString now = FormatDateWithNames(QStringLiteral("dddd, d mmmm yyyy\" roku, godz. \"hh:nn"), Now());
    const QString greeting = QStringLiteral("Dzień dobry, witam użytkownika...\r\n%1.\r\n").arg(UserName);
    ShowMessageKind(greeting, QStringLiteral("Jest %1.\r\n\r\nŻyczę miłej pracy!\r\n").arg(now), mbkInformation);
}

bool TDefaultDBScreenApplication::Ask(const QString &Question, bool DefaultYes)
{
    return ShowMessageFlags(Question, QString(), mbfIconQuestion | mbfYesNo | (DefaultYes ? 0 : mbfDefButton2)) ==
        idYes;
}

void TDefaultDBScreenApplication::ShowMessage(const QString &Text)
{
    TMessageForm::FromFlags(Text, mbfOK, ApplicationSupport()->GetTitle())->Execute();
}

void TDefaultDBScreenApplication::ShowInfoOnlineHelp(const QString &Text, const QString &HelpTopic, int DialogType)
{
    static const TMessageForm::TIcon icons[] = {TMessageForm::miWarning, TMessageForm::miError,
                                                TMessageForm::miInformation, TMessageForm::miQuestion,
                                                TMessageForm::miNone};
    TMessageForm box;
    box.SetCaption(MessageCaption());
    box.SetText(Text);
    box.SetIcon(DialogType >= mtWarning && DialogType <= mtCustom ? icons[DialogType] : TMessageForm::miNone);
    box.AddButton(QStringLiteral("OK"), idOK);
    box.AddActionButton(QStringLiteral("Pomoc online"), [HelpTopic] { OpenHelpPage(HelpTopic); });
    box.SetDefaultButton(idOK);
    box.SetEscapeButton(idOK);
    box.Execute();
}

void TDefaultDBScreenApplication::helpDialog(const QString &Text, const QString &HelpKey, int Icon, bool WithSend)
{
    TMessageForm box;
    box.SetCaption(MessageCaption());
    box.SetText(Text);
    box.SetIcon(TMessageForm::TIcon(Icon));
    box.AddButton(QStringLiteral("OK"), idOK);
    box.AddActionButton(QStringLiteral("&Help"), [HelpKey] { OpenHelpPage(HelpKey); });
    if (WithSend)
        box.AddActionButton(QStringLiteral("Wyślij"), [Text] {
            IApplicationSupport *support = ApplicationSupport();
            support->ReportError(Text, support->GetTitle());
        });
    box.SetDefaultButton(idOK);
    box.SetEscapeButton(idOK);
    box.Execute();
}

void TDefaultDBScreenApplication::ShowErrorHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkError);
    else
        helpDialog(Text, HelpKey, TMessageForm::miError, true);
}

void TDefaultDBScreenApplication::ShowInfoHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkInformation);
    else
        helpDialog(Text, HelpKey, TMessageForm::miInformation, false);
}

void TDefaultDBScreenApplication::ShowWarningHelp(const QString &Text, const QString &HelpKey)
{
    if (HelpKey.isEmpty())
        ShowMessageKind(Text, QString(), mbkWarning);
    else
        helpDialog(Text, HelpKey, TMessageForm::miWarning, false);
}

void TDefaultDBScreenApplication::ShowStrings(const QString &Caption, const QStringList &Lines)
{
    TShowStringsDlg dlg;
    dlg.SetCaption(Caption);
    dlg.SetLines(Lines);
    dlg.ShowModal();
}

void TDefaultDBScreenApplication::ShowText(const QString &Caption, const QString &Text)
{
    ShowStrings(Caption, TextLines(Text));
}

void TDefaultDBScreenApplication::ShowTextAs(const QString &Caption, const QString &Text, const QString &Kind)
{
    TShowStringsDlg dlg;
    dlg.SetCaption(Caption);
    dlg.SetText(Text, Kind);
    dlg.ShowModal();
}

int TDefaultDBScreenApplication::ShowSystemError(const QString &Text, int ErrorCode, int Kind)
{
    return ShowMessageKind(Text, QString::fromLocal8Bit(std::strerror(ErrorCode)), Kind);
}

int TDefaultDBScreenApplication::ShowMessageKind(const QString &Text, const QString &Second, int Kind)
{
    return ShowMessageFlags(Text, Second, ::MessageKindFlags(Kind));
}

int TDefaultDBScreenApplication::ShowMessageFlags(const QString &Text, const QString &Second, int Flags)
{
    return TMessageForm::FromFlags(JoinTexts(Text, Second), Flags, MessageCaption())->Execute();
}

bool TDefaultDBScreenApplication::ExecuteEditDate(const QString &Caption, TDateTime &Date)
{
    return ::ExecuteEditDate(Caption, Date);
}

bool TDefaultDBScreenApplication::ExecuteEditMonth(int &Month, const QString &Caption)
{
    return ::ExecuteEditMonth(Month, Caption);
}

bool TDefaultDBScreenApplication::ChooseMonthYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    return ExecuteYearMonthChoice(Date, Caption, false, Initial);
}

bool TDefaultDBScreenApplication::ChooseYear(TDateTime &Date, const QString &Caption, TDateTime Initial)
{
    return ExecuteYearMonthChoice(Date, Caption, true, Initial);
}

bool TDefaultDBScreenApplication::ExecuteEditInteger(int &Value, const QString &Caption, const QString &Hint)
{
    return ::ExecuteEditInteger(Value, Caption, Hint);
}

bool TDefaultDBScreenApplication::ExecuteEditString(QString &Value, const QString &Caption, bool Masked)
{
    return ::ExecuteEditString(Value, Caption, Masked);
}

bool TDefaultDBScreenApplication::ExecuteEditMemo(QString &Text, const QString &Caption)
{
    return ::ExecuteEditMemo(Text, Caption);
}

bool TDefaultDBScreenApplication::ExecuteEditFloat(double &Value, const QString &Caption)
{
    return ::ExecuteEditFloat(Value, Caption);
}

bool TDefaultDBScreenApplication::ExecuteEditComboBox(const QString &Caption, QString &Text, const QString &Suggestions)
{
    return ::ExecuteEditComboBox(Caption, Text, Suggestions);
}

bool TDefaultDBScreenApplication::ExecuteEditStrings(QStringList *List, const QString &Caption)
{
    return ::ExecuteEditStrings(List, Caption);
}

bool TDefaultDBScreenApplication::ExecuteEditValueList(QString &Text, int FixedCols, const QString &Caption,
                                                       int ButtonFlags, const QString &TitleCaptions, int KeyFlags)
{
    return ::ExecuteEditValueList(Text, FixedCols, Caption, ButtonFlags, TitleCaptions, KeyFlags);
}

void TDefaultDBScreenApplication::InputBox(const QString &Caption, const QString &Prompt, QString &Text,
                                           const QString &Default)
{
    Text = Default;
    InputQuery(Caption, Prompt, Text);
}

bool TDefaultDBScreenApplication::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    TInputQueryForm form(Caption, Prompt, Value);
    if (form.ShowModal() != mrOk)
        return false;
    Value = form.Edit->text();
    return true;
}

bool TDefaultDBScreenApplication::SaveFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    return fileDialog(true, FileName, DefaultExt, Filter);
}

bool TDefaultDBScreenApplication::OpenFileDialog(QString &FileName, const QString &DefaultExt, const QString &Filter)
{
    return fileDialog(false, FileName, DefaultExt, Filter);
}

int TDefaultDBScreenApplication::ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    return ::ExecuteRadioChoiceList(Caption, List, Index);
}

bool TDefaultDBScreenApplication::ExecuteDBChoiceEditable(const QString &Title, TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active())
        return false;
    // The grid reads the records where they are (the visible fields, under
    // their labels); the dataset moves only to the row chosen.
    TDataSource source;
    source.SetDataSet(DataSet);
    const int current = DataSet->RecNo();
    TEOkCancelDlg dlg;
    dlg.SetCaption(Title);
    auto *grid = new QTableView(&dlg);
    auto *model = new TDataSetTableModel(grid);
    model->SetRowHeaderChanges(false);
    model->SetDataSource(&source);
    grid->setModel(model);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    SetControlAlign(grid, alClient);
    grid->selectRow(std::max(0, current - 1));
    QObject::connect(grid, &QTableView::doubleClicked, &dlg, [&dlg] { dlg.SetModalResult(mrOk); });
    dlg.resize(560, 400);
    const int row = dlg.Execute() ? grid->currentIndex().row() : -1;
    if (row >= 0)
        model->MoveToRow(row);
    else
        DataSet->SetRecNo(std::max(0, current - 1) + 1);
    return row >= 0;
}

int TDefaultDBScreenApplication::RunAndWait(const QString &File, const QString &Parameters, int, const QString &Folder)
{
    // The arguments are split as a command line splits them; no shell runs.
    return RunProgramAndWait(File, QProcess::splitCommand(Parameters), Folder);
}

bool TDefaultDBScreenApplication::ShellOpen(const QString &File, const QString &, const QString &Folder)
{
    const QString path = QFileInfo(File).isRelative() && !Folder.isEmpty() ? QDir(Folder).filePath(File) : File;
    // An address with a scheme ("https:", "mailto:", "tel:") goes to the
    // desktop as it stands; a one-letter scheme is a drive, not an address.
    const QUrl address(File, QUrl::StrictMode);
    if (address.isValid() && address.scheme().size() > 1 && !QFileInfo::exists(path))
        return QDesktopServices::openUrl(address);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool TDefaultDBScreenApplication::SaveScreenshot(const QString &FileName, QString &SavedName, int Height, int Width,
                                                 int Top, int Left, bool AskOpen)
{
    QString name = FileName;
    if (name.isEmpty()) {
        QDir folder(QDir::temp().filePath(QStringLiteral("Kelt_Prn")));
        folder.mkpath(QStringLiteral("."));
        for (const QString &f : folder.entryList(QDir::Files))
            folder.remove(f);
        name = folder.filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                               QStringLiteral(".jpg"));
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const bool whole = Left <= 0 || Top <= 0 || Width <= 0 || Height <= 0;
    const QPixmap shot = whole ? screen->grabWindow(0) : screen->grabWindow(0, Left, Top, Width, Height);
    if (shot.isNull() || !shot.save(name, "JPG", 40))
        return false;
    SavedName = name;
    if (AskOpen &&
        Ask(QStringLiteral("Zrzut ekranu zapisano w %1\rCzy chcesz teraz otworzyć katalog z plikiem ?").arg(name),
            true))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(name).absolutePath()));
    return true;
}

void TDefaultDBScreenApplication::ShowBusy()
{
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    if (!m_busy)
        m_busy = new TFCOMProgress;
    m_busy->ShowBusy();
}

void TDefaultDBScreenApplication::ShowBusyProgress(int AnimationKind, const QString &Title)
{
    ShowBusy();
    m_busy->ShowBusyTitle(AnimationKind, Title);
    m_busy->SetProgressVisible(true);
}

void TDefaultDBScreenApplication::ShowBusyTitle(const QString &Title)
{
    ShowBusy();
    m_busy->ShowBusyTitle(BusyAnimationNone, Title);
    m_busy->SetProgressVisible(false);
}

void TDefaultDBScreenApplication::CloseBusy()
{
    if (m_busy) {
        TFCOMProgress *window = m_busy;
        m_busy = nullptr;
        window->hide();
        window->deleteLater();
    }
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}

void TDefaultDBScreenApplication::SetBusyRange(int Minimum, int Maximum, int Step)
{
    if (m_busy)
        m_busy->SetRange(Minimum, Maximum, Step);
}

void TDefaultDBScreenApplication::SetBusyText(const QString &Text)
{
    if (m_busy)
        m_busy->SetText(Text);
}

void TDefaultDBScreenApplication::BusyStep(int Delta, const QString &Text)
{
    if (m_busy)
        m_busy->Step(Delta, Text);
}

void TDefaultDBScreenApplication::SetBusyPosition(int Position, const QString &Text)
{
    if (m_busy)
        m_busy->SetPosition(Position, Text);
}

void TDefaultDBScreenApplication::SetBusyCaption(const QString &Text)
{
    if (m_busy)
        m_busy->SetCaption(Text);
}

void TDefaultDBScreenApplication::SetBusyTextIfShown(const QString &Text) { SetBusyText(Text); }

bool TDefaultDBScreenApplication::IsBusyAnimating() { return m_busy && m_busy->Animating(); }

void TDefaultDBScreenApplication::SetBusyAnimating(bool Value)
{
    if (m_busy)
        m_busy->SetAnimating(Value);
}

int TDefaultDBScreenApplication::GetBusyAnimation() { return m_busy ? m_busy->Animation() : BusyAnimationNone; }

void TDefaultDBScreenApplication::SetBusyAnimation(int Kind)
{
    if (m_busy)
        m_busy->SetAnimation(Kind);
}

bool TDefaultDBScreenApplication::GetBusyProgressVisible() { return m_busy && m_busy->ProgressVisible(); }

void TDefaultDBScreenApplication::SetBusyProgressVisible(bool Value)
{
    if (m_busy)
        m_busy->SetProgressVisible(Value);
}

void TDefaultDBScreenApplication::SetBusyCancelAllowed(bool Value)
{
    if (m_busy)
        m_busy->SetCancelAllowed(Value);
}

bool TDefaultDBScreenApplication::GetBusyCancelAllowed() { return m_busy && m_busy->CancelAllowed(); }

void TDefaultDBScreenApplication::SetBusyCancelled(bool Value)
{
    if (m_busy)
        m_busy->SetCancelled(Value);
}

bool TDefaultDBScreenApplication::GetBusyCancelled()
{
    if (!m_busy)
        return false;
    // The cancel button's click is taken here, between the work's steps.
    m_busy->ProcessEvents();
    return m_busy && m_busy->Cancelled();
}

QString TDefaultDBScreenApplication::GetRegistryKey()
{
    QString key = QStringLiteral("Software\\");
    if (!CompanyFolder.isEmpty())
        key += CompanyFolder + QLatin1Char('\\');
    const QString title = ApplicationSupport()->GetTitle();
    return key +
        (UseTitleInRegistryKey && !title.isEmpty()
             ? title
             : QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

QString TDefaultDBScreenApplication::GetIniFileName()
{
    if (IniFileNameHook)
        return IniFileNameHook();
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
}

std::shared_ptr<ITimer> TDefaultDBScreenApplication::CreateTimer() { return std::make_shared<TTimerEx>(); }

void ShowFatalError(const QString &Text, const QString &Second)
{
    // The splash closes when its last reference goes.
    SplashScreen().reset();
    ScreenMessageBox(Text, Second, mbkError);
    ApplicationSupport()->Terminate();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
}

int TDefaultDBScreenApplication::ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index)
{
    return ::ExecuteRadioChoice(Caption, Options, Index);
}

int TDefaultDBScreenApplication::ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues,
                                                        QString &Name)
{
    return ::ExecuteRadioChoiceName(Caption, NameValues, Name);
}

bool TDefaultDBScreenApplication::ChoosePrintReport(int &Tag, QMenu *Menu, const QPixmap *Picture,
                                                    const QString &Caption)
{
    return ::ChoosePrintReport(Tag, Menu, Caption, Picture);
}

bool TDefaultDBScreenApplication::ChoosePrintReportFromText(int &Number, const QString &Entries,
                                                            const QPixmap *Picture, const QString &Caption)
{
    return ::ChoosePrintReportFromText(Number, Entries, Caption, Picture);
}

bool TDefaultDBScreenApplication::ExecuteCheckList(QString &Ticked, const QString &EntriesText,
                                                   const QString &Separator, bool ShowAll, bool ShowAdd,
                                                   const QString &Caption, const QString &EntriesSeparator)
{
    return ::ExecuteCheckList(Ticked, EntriesText, Separator, ShowAll, ShowAdd, Caption, EntriesSeparator);
}

void TDefaultDBScreenApplication::ShowMessageHTML(const QString &Caption, const QString &Html)
{
    ExecuteShowMessageHTML(Html, Caption);
}

void TDefaultDBScreenApplication::ShowSQLMonitor()
{
    if (!m_sqlMonitor)
        m_sqlMonitor = std::make_unique<TEShowSQLMonitor>();
}
