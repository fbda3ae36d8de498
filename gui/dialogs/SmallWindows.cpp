/*
 * Builds three small dialogs and runs two of them modally. The field editor gets its caption,
 * place and text before it is shown; showEvent then sets the selection, and an event filter on the
 * edit looks after the caret and one refused character. The HTML window wraps its message in a
 * page and gives it to a browser that answers resource requests with empty bytes. The run
 * functions keep the dialog on the stack, so it goes when they return.
 */
#include "dialogs/SmallWindows.h"

#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// In pixels; used by the constructor and again by ExecuteCalcFieldEdit, which works out the height
// anew.
constexpr int CalcEditWidth = 200;
// In milliseconds, so 3 seconds.
constexpr int MonitorInterval = 3000;
// The character the editor refuses when typed (the cent sign).
constexpr char16_t RefusedChar = 162;
}   // namespace

// --- TECalcFieldEdit

TECalcFieldEdit::TECalcFieldEdit(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ECalcFieldEdit"));
    SetCaption(QStringLiteral("..."));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    PanelLablel = new TPanel(this);
    PanelLablel->setObjectName(QStringLiteral("PanelLablel"));
    // Qt fills a widget's background from its palette when this is on, so the caption strip takes
    // the tooltip colours set next.
    PanelLablel->setAutoFillBackground(true);
    PanelLablel->setPalette(QToolTip::palette());
    LCaption = new QLabel(PanelLablel);
    LCaption->setObjectName(QStringLiteral("LCaption"));
    auto *labelRow = new QVBoxLayout(PanelLablel);
    labelRow->setContentsMargins(2, 1, 2, 1);
    labelRow->addWidget(LCaption);
    PanelEdit = new TPanel(this);
    PanelEdit->setObjectName(QStringLiteral("PanelEdit"));
    EField = new QLineEdit(PanelEdit);
    EField->setObjectName(QStringLiteral("EField"));
    EField->setFrame(false);
    // Lets eventFilter see the edit's focus and key events before the edit itself does.
    EField->installEventFilter(this);
    ButtonOK = new TButton(QStringLiteral("OK"), mrOk, PanelEdit);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new TButton(QStringLiteral("Anuluj"), mrCancel, PanelEdit);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCancel(true);
    auto *editRow = new QHBoxLayout(PanelEdit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->setSpacing(0);
    editRow->addWidget(EField, 1);
    editRow->addWidget(ButtonOK);
    editRow->addWidget(ButtonCancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(PanelLablel);
    column->addWidget(PanelEdit);
    resize(CalcEditWidth, sizeHint().height());
}

// Reads SelectAll and the text, so both must be set before the dialog is shown. With "abc" and
// SelectAll off the caret goes to position 3, after the last character.
void TECalcFieldEdit::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    EField->setFocus();
    if (SelectAll) {
        EField->selectAll();
    } else {
        EField->deselect();
        EField->setCursorPosition(int(EField->text().size()));
    }
}

bool TECalcFieldEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The edit selects its text when the dialog's first focus reaches it:
    // put the caret back after that when nothing is to be selected.
    if (watched == EField && event->type() == QEvent::FocusIn && !SelectAll)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Runs from the event loop, once the edit has dealt with the focus event; done at
                // once, it would be undone by the edit's own selection. Being bound to the dialog,
                // the call is dropped if the dialog is gone first.
                EField->deselect();
                EField->setCursorPosition(int(EField->text().size()));
            },
            Qt::QueuedConnection);
    // Compares the text the key would type, not its key code, so it holds for whatever key
    // combination gives that character. Returning true ends the event here and the edit never gets
    // it.
    if (watched == EField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QString(QChar(RefusedChar)))
        return true;
    return TDialogForm::eventFilter(watched, event);
}

bool ExecuteCalcFieldEdit(const QString &Caption, const QRect &Rect, QString &Text, bool SelectAll)
{
    TECalcFieldEdit dlg;
    dlg.LCaption->setText(Caption);
    // The caption is set by now, so the size hint counts it; the constructor measured an empty
    // label.
    dlg.resize(CalcEditWidth, dlg.sizeHint().height());
    // A left of 0 or less, as in an empty rectangle, means there is no cell to stand on, and the
    // dialog is centred.
    if (Rect.left() > 0) {
        dlg.SetPosition(poDesigned);
        // Moves up by the caption's height so that the edit row lands about on the cell: with a
        // top of 300 and a caption 18 high the window starts at 282.
        dlg.move(Rect.left(), Rect.top() - dlg.PanelLablel->sizeHint().height());
    } else {
        dlg.SetPosition(poScreenCenter);
    }
    dlg.EField->setText(Text);
    dlg.SelectAll = SelectAll;
    if (dlg.ShowModal() != mrOk)
        return false;
    Text = dlg.EField->text();
    return true;
}

// --- TEShowMessageHTML

TMessageHtmlBrowser::TMessageHtmlBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // With both switched off a click on a link neither changes the page nor opens another program.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TMessageHtmlBrowser::loadResource(int, const QUrl &name)
{
    // Requests of every type end up here, and the list keeps growing over later messages.
    Refused.append(name);
    // Empty bytes, not an empty variant: for an empty one the document would
    // read a local file of that name itself.
    return QVariant(QByteArray());
}

TEShowMessageHTML::TEShowMessageHTML(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EShowMessageHTML"));
    SetCaption(QString());
    HTMLSkladnikBox = new TMessageHtmlBrowser(ContentArea());
    HTMLSkladnikBox->setObjectName(QStringLiteral("HTMLSkladnikBox"));
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(HTMLSkladnikBox);
    resize(480, 360);
}

// The message goes in as markup, not escaped, so plain text with "<" or "&" must be escaped by the
// caller.
QString TEShowMessageHTML::PageText(const QString &Html)
{
    QString page = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=windows-1250\"></head><body lang=\"pl-PL\">") +
        Html + QStringLiteral("</body></html>");
    // A line feed alone gives no new line, only a blank; the carriage return makes the break. So
    // "a\r\nb" becomes "a<br> b", with one break and not two.
    page.replace(u'\n', u' ');
    page.replace(QStringLiteral("\r"), QStringLiteral("<br>"));
    return page;
}

void TEShowMessageHTML::SetMessage(const QString &Html)
{
    HTMLSkladnikBox->clear();
    HTMLSkladnikBox->setHtml(PageText(Html));
}

bool ExecuteShowMessageHTML(const QString &Html, const QString &Caption)
{
    TEShowMessageHTML dlg;
    dlg.SetCaption(Caption);
    dlg.SetMessage(Html);
    return dlg.Execute();
}

// --- TEShowSQLMonitor

TEShowSQLMonitor::TEShowSQLMonitor(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("EShowSQLMonitor"));
    SetCaption(QStringLiteral("SQLMonitor"));
    CheckBoxActive = new QCheckBox(QStringLiteral("Active"), ContentArea());
    CheckBoxActive->setObjectName(QStringLiteral("CheckBoxActive"));
    CheckBoxActive->setChecked(true);
    RE = new QPlainTextEdit(ContentArea());
    RE->setObjectName(QStringLiteral("RE"));
    RE->setLineWrapMode(QPlainTextEdit::NoWrap);
    RE->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Timer = new QTimer(this);
    // Sets the pace only; a QTimer does not tick until it is started.
    Timer->setInterval(MonitorInterval);
    auto *column = new QVBoxLayout(ContentArea());
    column->addWidget(CheckBoxActive);
    column->addWidget(RE, 1);
    resize(480, 360);
}
