/*
 * Edits a report template as plain text in a dialog, tries it out through the report engine and
 * writes it back. The constructor builds the widgets and loads the file; from then on the editor's
 * document holds the working text, and its modified flag decides whether closing asks first.
 * Preview and Save both parse that text with TReportTemplate::LoadFromXml and pass a failure to
 * showFault. Save may move m_path from a delivered template to the user's copy, and later previews
 * and saves then follow the copy.
 */
#include "printing/designer/ReportDesigner.h"

#include "core/Exceptions.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "services/ReportFiles.h"
#include "services/ScreenApplication.h"
#include "services/SystemInfo.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBlock>
#include <QVBoxLayout>

bool ReportDesignerRequested(Qt::KeyboardModifiers Held, bool Administrator)
{
    // Other modifier flags, such as Meta or the keypad, are masked out so that they cannot spoil
    // the exact comparison below.
    const Qt::KeyboardModifiers keys = Held & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // For an administrator Ctrl is enough, whatever Shift and Alt do: Ctrl+Shift gives true here,
    // but false for anyone else, who must hold all three.
    if (Administrator)
        return keys.testFlag(Qt::ControlModifier);
    return keys == (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

TReportDesigner::TReportDesigner(const QString &Path, QWidget *Parent) : QDialog(Parent), m_path(Path)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Projektant wydruku - %1").arg(QFileInfo(Path).fileName()));
    auto *layout = new QVBoxLayout(this);
    auto *where = new QLabel(this);
    where->setObjectName(QStringLiteral("Plik"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(where);
    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Tekst"));
    fitEditorFont();
    // Without wrapping each text block is one line, which showFault relies on when it turns a line
    // number into a block.
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setTabChangesFocus(false);
    layout->addWidget(m_editor, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Komunikat"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *preview = buttons->addButton(QStringLiteral("Podgląd"), QDialogButtonBox::ActionRole);
    QPushButton *save = buttons->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QStringLiteral("Zamknij"), QDialogButtonBox::RejectRole);
    preview->setObjectName(QStringLiteral("Podglad"));
    save->setObjectName(QStringLiteral("Zapisz"));
    close->setObjectName(QStringLiteral("Zamknij"));
    // Push buttons in a dialog are auto-default, so Enter could press one of them unasked; this is
    // switched off for all three.
    preview->setAutoDefault(false);
    save->setAutoDefault(false);
    close->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &TReportDesigner::reject);
    layout->addWidget(buttons);
    // The file is loaded only now because loadFile writes to both m_editor and m_status. It also
    // runs before modificationChanged is connected, so the label gets its first text from the
    // direct showPath call.
    loadFile();
    // Reads m_path anew on each call, so the label can follow a change of file.
    const auto showPath = [this, where] {
        where->setText(IsDeliveredReportFile(m_path)
                           ? QStringLiteral("Szablon dostarczony z programem: %1").arg(QFileInfo(m_path).fileName())
                           : QStringLiteral("Plik: %1").arg(QDir::toNativeSeparators(m_path)));
    };
    showPath();
    // When Save clears the flag of an edited text, this signal refreshes the label, by then with
    // the path of the written file.
    connect(m_editor->document(), &QTextDocument::modificationChanged, this, showPath);
    // Large enough for a template's lines, never larger than the screen.
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 1024, 600);
    // An available area of 800 by 600 gives a window of 720 by 480; one of 1920 by 1080 gives the
    // full 900 by 650.
    resize(qMin(900, area.width() * 9 / 10), qMin(650, area.height() * 8 / 10));
}

void TReportDesigner::loadFile()
{
    QFile f(m_path);
    // On failure the editor stays empty and m_path is kept; the reason stands in the status line.
    if (!f.open(QIODevice::ReadOnly)) {
        showFault(QStringLiteral("Nie można odczytać pliku \"%1\": %2").arg(m_path, f.errorString()));
        return;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The error state can be asked only after decoding. On an error the decoded text is dropped,
    // because invalid bytes have already become replacement characters in it.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Not UTF-8 as the format asks: shown as Latin-1 so no byte is lost,
        // and said, since saving writes UTF-8.
        text = QString::fromLatin1(bytes);
        showFault(QStringLiteral("Plik nie jest zapisany w kodowaniu UTF-8; zapisanie zapisze go w UTF-8."));
    }
    m_editor->setPlainText(text);
    // Freshly loaded text counts as unchanged, also after the Latin-1 fallback, so closing right
    // away asks nothing.
    m_editor->document()->setModified(false);
}

void TReportDesigner::fitEditorFont()
{
    // Monospace at the window's size, so a larger font enlarges the text too.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The point size is negative when the font was set in pixels; the system font then keeps its
    // own size.
    if (font().pointSizeF() > 0)
        fixed.setPointSizeF(font().pointSizeF());
    m_editor->setFont(fixed);
}

void TReportDesigner::changeEvent(QEvent *Event)
{
    QDialog::changeEvent(Event);
    // The editor has a font of its own, so a new window size must be copied to it again. The null
    // check covers a font change that comes before the constructor has made the editor.
    if (Event->type() == QEvent::FontChange && m_editor)
        fitEditorFont();
}

QString TReportDesigner::Text() const { return m_editor->toPlainText(); }

bool TReportDesigner::Modified() const { return m_editor->document()->isModified(); }

// Shows the message in red, which stays until a successful Preview or Save resets the label's
// palette. If the message names a line, the cursor is moved there.
void TReportDesigner::showFault(const QString &Text)
{
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
    m_status->setPalette(red);
    m_status->setText(Text);
    static const QRegularExpression line(QStringLiteral("\\(wiersz (\\d+)\\)"));
    if (const QRegularExpressionMatch m = line.match(Text); m.hasMatch()) {
        const QTextBlock block = m_editor->document()->findBlockByLineNumber(m.captured(1).toInt() - 1);
        if (block.isValid()) {
            QTextCursor c(block);
            m_editor->setTextCursor(c);
            m_editor->centerCursor();
        }
    }
}

// Works on the editor's text, not on the file, so changes can be tried before they are saved. Each
// call builds a new report, and nothing carries over from an earlier preview.
bool TReportDesigner::Preview()
{
    TReport report;
    try {
        report.Template = TReportTemplate::LoadFromXml(Text().toUtf8(), QFileInfo(m_path).fileName());
        report.FileName = m_path;
        report.ReportName = report.Template.Name;
        // The hook runs after the template is loaded and before the layout, so it can see the
        // template and its data still reaches the pages. An Exception it throws is shown like a
        // fault in the template.
        if (PrepareData)
            PrepareData(report);
        report.PrepareReport();
    } catch (const Exception &e) {
        showFault(e.Message());
        return false;
    }
    if (report.PageCount() == 0) {
        showFault(QStringLiteral("Szablon nie dał żadnej strony."));
        return false;
    }
    m_status->setPalette(QPalette());
    m_status->setText(QStringLiteral("Stron: %1").arg(report.PageCount()));
    ShowReportPreview(report, this, QStringLiteral("Podgląd - %1").arg(QFileInfo(m_path).fileName()), ExecPreview);
    return true;
}

bool TReportDesigner::Save()
{
    // m_path changes only after a successful write, so a refusal or failure leaves the dialog on
    // the file it had.
    QString target = m_path;
    if (IsDeliveredReportFile(m_path)) {
        target = QDir(ProgramDataFolder()).filePath(QStringLiteral("Reports/") + QFileInfo(m_path).fileName());
        if (!ScreenQuestion(QStringLiteral("Szablon %1 jest dostarczony z programem i nie może zostać zmieniony.\n"
                                           "Zapisać zmiany jako kopię w pliku \"%2\"? Wydruki będą odtąd używać "
                                           "tej kopii.")
                                .arg(QFileInfo(m_path).fileName(), QDir::toNativeSeparators(target)),
                            false))
            return false;
    }
    // The parse is only a check and its result is discarded. A faulty template can still be saved
    // if the user confirms, so unfinished work need not be lost.
    try {
        (void)TReportTemplate::LoadFromXml(Text().toUtf8(), QFileInfo(m_path).fileName());
    } catch (const Exception &e) {
        showFault(e.Message());
        if (!ScreenQuestion(e.Message() + QStringLiteral("\nZapisać szablon mimo błędu?"), false))
            return false;
    }
    // The result is not looked at: if the folder could not be made, opening the file below fails
    // and is reported.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the earlier file whole.
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(Text().toUtf8()) < 0 || !f.commit()) {
        showFault(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(QDir::toNativeSeparators(target),
                                                                         f.errorString()));
        return false;
    }
    // The path must change before the modified flag is cleared, because clearing it triggers the
    // label's refresh.
    m_path = target;
    m_saved = true;
    m_editor->document()->setModified(false);
    m_status->setPalette(QPalette());
    m_status->setText(QStringLiteral("Zapisano: %1").arg(QDir::toNativeSeparators(target)));
    return true;
}

bool TReportDesigner::mayClose()
{
    // A yes discards the edits; nothing is saved from here. Unchanged text closes without a
    // question.
    return !Modified() || ScreenQuestion(QStringLiteral("Szablon został zmieniony. Zamknąć bez zapisania zmian?"), false);
}

void TReportDesigner::reject()
{
    // Skipping the base call is what keeps the window open, with its text, when the user declines.
    if (mayClose())
        QDialog::reject();
}
