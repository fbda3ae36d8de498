/*
 * Lets the user pick one row of a list with the mouse, the arrows or a hot key, and answers its
 * index. The three Execute functions narrow down to ExecuteRadioChoiceList, which creates the
 * dialog, calls Setup and runs it. Setup keeps m_hotKeys parallel to the rows of LB, and
 * selectByHotKey relies on that to turn a position in one into a row of the other.
 */
#include "dialogs/RadioChoice.h"
#include "dialogs/E_OkCancelDlg.h"
#include "dialogs/TextFiles.h"

#include "ui/AlignLayout.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The choice's measures: an option's row, the button bar, the panel's
// border and the least room left to the screen's edges.
constexpr int ChoiceRowHeight = 22;
constexpr int ChoiceBarHeight = 41;
constexpr int ChoicePanelBorder = 4;
constexpr int ChoiceScreenMargin = 64;

// The text an option shows: its "&" prefixes gone ("&&" is one "&"), tabs
// expanded to blanks.
QString shownText(const QString &option)
{
    QString shown;
    for (qsizetype i = 0; i < option.size(); ++i) {
        // Skips the "&" and takes the next character as it is, so "&Open" shows "Open" and "A&&B"
        // shows "A&B". An "&" at the very end has nothing to mark and is shown.
        if (option[i] == u'&' && i + 1 < option.size())
            ++i;
        shown += option[i] == u'\t' ? QStringLiteral("        ") : QString(option[i]);
    }
    return shown;
}

// The hot key of an option: the character after the first single "&".
QString hotKey(const QString &option)
{
    for (qsizetype i = 0; i + 1 < option.size(); ++i) {
        if (option[i] != u'&')
            continue;
        if (option[i + 1] != u'&')
            return option[i + 1].toLower();
        // Steps over both halves of "&&", so that the second is not read as a prefix: "Save &&
        // &Exit" gives "e".
        ++i;
    }
    return {};
}
}   // namespace

TERadioChoice::TERadioChoice(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("ERadioChoice"));
    SetCaption(QStringLiteral("Wybierz jedną z opcji..."));
    SetPosition(poScreenCenter);
    auto *bar = new TPanel(this);
    bar->setObjectName(QStringLiteral("CB"));
    bar->resize(bar->width(), ChoiceBarHeight);
    bar->SetAlign(alBottom);
    auto *barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(8, 6, 8, 6);
    // The row's layout is needed back to put the help button to the left of OK and Cancel.
    QHBoxLayout *buttons = TEOkCancelDlg::AddOkCancelRow(bar, barColumn, ButtonOK, ButtonCancel);
    ButtonHelp = new TButton(QStringLiteral("Pomoc"), mrNone, bar);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->hide();
    buttons->insertWidget(0, ButtonHelp);
    auto *top = new TPanel(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    top->SetBorderWidth(ChoicePanelBorder);
    top->SetAlign(alClient);
    LCaption = new QLabel(top);
    LCaption->setObjectName(QStringLiteral("LCaption"));
    LCaption->setWordWrap(true);
    SetControlAlign(LCaption, alTop);
    LB = new QListWidget(top);
    LB->setObjectName(QStringLiteral("LB"));
    // Keys go to the focused list first, so the dialog has to see them through eventFilter;
    // keyPressEvent alone would come too late.
    LB->installEventFilter(this);
    SetControlAlign(LB, alClient);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
    resize(320, 200);
}

void TERadioChoice::Setup(const QString &Caption, const QStringList &Options, int Index)
{
    LCaption->setText(Caption);
    LCaption->resize(LCaption->width(), LCaption->sizeHint().height() + 4);
    LB->clear();
    m_hotKeys.clear();
    for (const QString &o : Options) {
        auto *item = new QListWidgetItem(QStringLiteral("  %1 ").arg(shownText(o)), LB);
        item->setSizeHint(QSize(0, ChoiceRowHeight));
        item->setToolTip(shownText(o));
        // Options without a hot key add an empty string, which keeps the indexes in step with the
        // rows.
        m_hotKeys << hotKey(o);
    }
    LB->setCurrentRow(Index >= 0 && Index < Options.size() ? Index : 0);
    // As wide as the longest option needs, within the screen.
    const QFontMetrics metrics(LB->font());
    // Starts from the present width, so the dialog grows for long options but does not shrink for
    // short ones; the screen's limit is applied last and wins.
    int width = this->width();
    for (const QString &o : Options)
        width = qMax(width, metrics.horizontalAdvance(QStringLiteral("  %1 ").arg(shownText(o))) + 2 * ChoicePanelBorder +
                                LB->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        width = qMin(width, screen->availableGeometry().width() - ChoiceScreenMargin);
    resize(width, this->height());
    // Five options need 5 * 22 = 110 for the rows, 8 for the borders, 41 for the bar and 4 spare:
    // 163 plus the caption's height. Beyond the screen's limit the list scrolls.
    int height =
        int(Options.size()) * ChoiceRowHeight + LCaption->height() + 2 * ChoicePanelBorder + ChoiceBarHeight + 4;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        height = qMin(height, screen->availableGeometry().height() - ChoiceScreenMargin);
    SetClientHeight(height);
    LB->setFocus();
}

bool TERadioChoice::selectByHotKey(const QString &typed)
{
    // Enter, Esc and the arrows yield no single printable character, so they pass on to their
    // usual handling.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    const QString key = typed.toLower();
    // Searched from the end, so the last of several options with the same key wins. The typed key
    // is one character long and cannot match the empty string of an option without a hot key.
    for (int i = int(m_hotKeys.size()) - 1; i >= 0; --i) {
        if (m_hotKeys[i] == key) {
            LB->setCurrentRow(i);
            LB->setFocus();
            return true;
        }
    }
    return false;
}

void TERadioChoice::keyPressEvent(QKeyEvent *event)
{
    if (selectByHotKey(event->text()))
        return;
    TDialogForm::keyPressEvent(event);
}

bool TERadioChoice::eventFilter(QObject *watched, QEvent *event)
{
    // The list would search its rows by the typed character itself.
    if (watched == LB && event->type() == QEvent::KeyPress &&
        selectByHotKey(static_cast<QKeyEvent *>(event)->text()))
        return true;
    return TDialogForm::eventFilter(watched, event);
}

int ExecuteRadioChoiceList(const QString &Caption, const QStringList &List, int &Index)
{
    TERadioChoice dlg;
    dlg.Setup(Caption, List, Index);
    // Index goes in as the row to preselect and comes out as the answer, so a cancelled run
    // overwrites the caller's value with -1. An empty list has no current row and gives -1 on OK
    // too.
    Index = dlg.ShowModal() == mrOk ? dlg.LB->currentRow() : -1;
    return Index;
}

int ExecuteRadioChoice(const QString &Caption, const QString &Options, int &Index)
{
    return ExecuteRadioChoiceList(Caption, TextLines(Options), Index);
}

int ExecuteRadioChoiceName(const QString &Caption, const QString &NameValues, QString &Name)
{
    const QStringList lines = TextLines(NameValues);
    QStringList names, values;
    for (const QString &line : lines) {
        // Splits at the first "=", so "a=b=c" has the name "a" and the value "b=c".
        const qsizetype eq = line.indexOf(u'=');
        names << (eq < 0 ? line : line.left(eq));
        values << (eq < 0 ? QString() : line.mid(eq + 1));
    }
    int index = 0;
    // The values pass through Setup like any options, so an "&" in a value marks a hot key. Names
    // and values have one element per line, which lets the chosen row index the names.
    const int chosen = ExecuteRadioChoiceList(Caption, values, index);
    Name = chosen >= 0 && chosen < names.size() ? names[chosen] : QStringLiteral("-1");
    return chosen >= 0 ? chosen : -1;
}
