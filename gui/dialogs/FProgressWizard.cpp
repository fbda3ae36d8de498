/*
 * Shows the progress of a long operation that runs in the same thread as the window, then turns
 * the same window into a modal report. The operation calls Start(), adds lines and moves the bars.
 * Many of these calls end in refresh(), which paints at once and takes pending events, so a click
 * on the button can set m_cancelled for the operation to poll. The finish methods go through
 * finish(), which rearranges the widgets, waits for the user and puts everything back for the next
 * run. m_reporting separates the two phases: the line painter, Esc, closing and the animation
 * depend on it.
 */
#include "dialogs/FProgressWizard.h"
#include "dialogs/GuardedEvents.h"
#include "dialogs/TextFiles.h"

#include "controls/ControlBox.h"
#include "controls/JZOVEdeza.h"
#include "services/ScreenApplication.h"
#include "services/ServiceRegistry.h"
#include "ui/Button.h"
#include "ui/Panel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The lowest row height; a larger font makes the rows higher, see sizeHint().
constexpr int RowHeight = 18;
// The item data that holds a line's kind; LineKinds() reads it back.
constexpr int KindRole = Qt::UserRole;
// SaveStatement() proposes at most this many characters of the title as the file name.
constexpr int TitleFileChars = 40;

// Draws a message line: its kind's glyph, then the text; the current line of
// a running operation gets an arrow and bold text.
class TLineDelegate : public QStyledItemDelegate {
public:
    // Takes the address of the window's flag, not its value, so each paint sees the current phase
    // without being told. The flag must exist as long as the list paints.
    TLineDelegate(QObject *parent, const bool *reporting) : QStyledItemDelegate(parent), m_reporting(reporting) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view paints its rows with one painter, so the font and pen set here must not reach
        // the next row.
        painter->save();
        // The list is disabled while the operation runs; its lines stay readable.
        const QColor text = option.palette.color(QPalette::Active, QPalette::Text);
        // Also covers any selection background: the current line is marked by the arrow and bold
        // text alone.
        painter->fillRect(option.rect, option.palette.color(QPalette::Active, QPalette::Base));
        const int kind = index.data(KindRole).toInt();
        // addLines() selects the newest line, so the selection means "in progress" during a run.
        // In the report the user may select lines, and the flag keeps them from looking like
        // running ones.
        const bool current = !*m_reporting && (option.state & QStyle::State_Selected);
        QString glyph;
        QColor colour = text;
        int left = 4;
        if (current) {
            // The arrow wins over the kind: a new error shows its cross only once another line
            // follows it or the report begins.
            glyph = QStringLiteral("\u25B8");
        } else if (kind == plkStep) {
            glyph = QStringLiteral("\u2713");
            colour = QColor(0, 128, 0);
        } else if (kind == plkWarning) {
            glyph = QStringLiteral("!");
            colour = QColor(192, 128, 0);
        } else if (kind == plkError) {
            glyph = QStringLiteral("\u2715");
            colour = QColor(192, 0, 0);
        }
        // Kinds above zero are indented: their glyph starts at 14 and their text at 30, against 4
        // and 20 for the others. The current line stays at 4 whatever its kind.
        if (!current && kind > 0)
            left = 14;
        QFont font = option.font;
        font.setBold(current);
        painter->setFont(font);
        painter->setPen(colour);
        const QRect glyphRect(option.rect.left() + left, option.rect.top(), 14, option.rect.height());
        painter->drawText(glyphRect, Qt::AlignVCenter | Qt::AlignLeft, glyph);
        painter->setPen(text);
        const QRect textRect = option.rect.adjusted(left + 16, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Measured in bold, because a line is bold while it is current. The 40 covers the widest
        // text offset, 14 + 16 = 30, and leaves 10 pixels over.
        QFont bold = option.font;
        bold.setBold(true);
        return QSize(QFontMetrics(bold).horizontalAdvance(index.data().toString()) + 40,
                     qMax(RowHeight, option.fontMetrics.height() + 2));
    }

private:
    const bool *m_reporting;
};

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}   // namespace

bool NoAnimationMode()
{
    // Worked out at the first call and kept. The application object must exist by then, or the
    // empty argument list would fix the answer at false. Whole arguments are compared, in any
    // letter case.
    static const bool off = [] {
        const QStringList args = QCoreApplication::arguments();
        return args.contains(QStringLiteral("-linux"), Qt::CaseInsensitive) ||
            args.contains(QStringLiteral("/linux"), Qt::CaseInsensitive);
    }();
    return off;
}

// Builds all widgets once; later runs only show, hide and refill them. The Qt parents own them, so
// the public pointers stay valid as long as the window does.
TFProgressWizard::TFProgressWizard(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("FProgressWizard"));
    // CustomizeWindowHint drops the default title bar buttons, and as no close button is asked
    // for, the window gets none.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowStaysOnTopHint);
    // The operation must go on while the window shows; only finish() makes it modal, through
    // ShowModal().
    setModal(false);
    SetPosition(poScreenCenter);
    resize(460, 380);

    PanelTop = new TPanel(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->SetColor(Qt::white);
    // The panel is always white, so its text is fixed to black rather than left to a theme that
    // may use light text.
    QPalette black = PanelTop->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    PanelTop->setPalette(black);
    IconLabel = label(QString(), "Image1", PanelTop);
    IconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Animation = new TJAnimate(PanelTop);
    Animation->setObjectName(QStringLiteral("Animate1"));
    Animation->hide();
    LTitle = label(QStringLiteral("Proszę czekać"), "LTitle", PanelTop);
    LTitle->setWordWrap(true);
    QFont titleFont = LTitle->font();
    titleFont.setBold(true);
    LTitle->setFont(titleFont);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(12, 8, 4, 8);
    top->addWidget(IconLabel);
    top->addWidget(Animation);
    top->addWidget(LTitle, 1);

    PanelWizard = new TPanel(this);
    PanelWizard->setObjectName(QStringLiteral("PanelWizard"));
    LB = new QListWidget(PanelWizard);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setItemDelegate(new TLineDelegate(LB, &m_reporting));
    LB->setUniformItemSizes(true);
    // Disabled for the run, so that the user can't move the selection that marks the current line.
    // finish() enables the list for the report.
    LB->setEnabled(false);
    LB->setFrameShape(QFrame::NoFrame);
    // The delegate paints only rows; this keeps the empty area below them in the same colour while
    // the list is disabled.
    QPalette listColours = LB->palette();
    listColours.setColor(QPalette::Disabled, QPalette::Base, listColours.color(QPalette::Active, QPalette::Base));
    LB->setPalette(listColours);
    auto *wizard = new QVBoxLayout(PanelWizard);
    wizard->setContentsMargins(8, 8, 8, 8);
    wizard->addWidget(LB);

    PanelPB = new TPanel(this);
    PanelPB->setObjectName(QStringLiteral("PanelPB"));
    LProgress = label(QStringLiteral("..."), "LProgress", PanelPB);
    PB = new QProgressBar(PanelPB);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setValue(0);
    auto *pb = new QVBoxLayout(PanelPB);
    pb->setContentsMargins(8, 0, 8, 4);
    pb->addWidget(LProgress);
    pb->addWidget(PB);

    PanelSubPB = new TPanel(this);
    PanelSubPB->setObjectName(QStringLiteral("PanelSubPB"));
    LSubProgress = label(QStringLiteral("..."), "LSubProgress", PanelSubPB);
    PBSub = new QProgressBar(PanelSubPB);
    PBSub->setObjectName(QStringLiteral("PBSub"));
    PBSub->setRange(0, 100);
    PBSub->setValue(0);
    auto *sub = new QVBoxLayout(PanelSubPB);
    sub->setContentsMargins(8, 0, 8, 4);
    sub->addWidget(LSubProgress);
    sub->addWidget(PBSub);
    PanelSubPB->hide();

    PanelBottom = new TControlBox(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->SetFrameKinds(fkTop);
    BtnCancel = new TButton(QStringLiteral("&Przerwij"), mrNone, PanelBottom);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnOK = new TButton(QStringLiteral("OK"), mrOk, PanelBottom);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnOK->hide();
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->addStretch();
    bottom->addWidget(BtnCancel);
    bottom->addWidget(BtnOK);
    // The click stops nothing by itself: it raises a flag, and the operation has to ask
    // GetCancelled() and end its own work.
    connect(BtnCancel, &QAbstractButton::clicked, this, [this] { m_cancelled = true; });
    SetCancelVisible(false);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setSizeGripEnabled(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PanelTop);
    column->addWidget(PanelWizard, 1);
    column->addWidget(PanelPB);
    column->addWidget(PanelSubPB);
    column->addWidget(PanelBottom);
    column->addWidget(StatusBar);

    ActionSaveStatment = new QAction(QStringLiteral("Zachowaj zawartość do pliku"), this);
    ActionSaveStatment->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionSaveStatment->setShortcutContext(Qt::WindowShortcut);
    // A disabled action ignores its shortcut, so Ctrl+S works only in the report, for which
    // finish() enables it.
    ActionSaveStatment->setEnabled(false);
    addAction(ActionSaveStatment);
    connect(ActionSaveStatment, &QAction::triggered, this, [this] { SaveStatement(); });
    ActionClose = new QAction(QStringLiteral("&Zamknij"), this);
    // Gives the same result as the OK button, so finish() returns true for both.
    connect(ActionClose, &QAction::triggered, this, [this] { SetModalResult(mrOk); });
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu->addAction(ActionSaveStatment);
    PopupMenu->addAction(ActionClose);
    PopupMenu->setDefaultAction(ActionClose);
    // Qt sends this signal only under the CustomContextMenu policy, which finish() sets for the
    // report and takes back afterwards. The position is relative to the window, while popup()
    // wants screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu->popup(mapToGlobal(at)); });
}

// --- progress

bool TFProgressWizard::GetProgressVisible() { return PanelPB->isVisibleTo(this); }

void TFProgressWizard::SetProgressVisible(bool Value)
{
    PanelPB->setVisible(Value);
    refresh();
}

int TFProgressWizard::GetProgressMax() { return PB->maximum(); }
int TFProgressWizard::GetProgressPosition() { return PB->value(); }
void TFProgressWizard::SetProgressMax(int Value) { PB->setMaximum(Value); }

void TFProgressWizard::SetProgressPosition(int Value)
{
    // QProgressBar ignores a value outside its range, so it is clamped first: with a maximum of
    // 100, 130 fills the bar instead of leaving it where it was.
    PB->setValue(qBound(PB->minimum(), Value, PB->maximum()));
    refresh();
}

// isVisibleTo() tells whether the panel would show along with the window, so the answer is right
// even before the window is shown; isVisible() would say false then.
bool TFProgressWizard::GetSubProgressVisible() { return PanelSubPB->isVisibleTo(this); }

// The sub-progress setters skip unchanged values and don't call refresh(), so they take no events.
// SubStepBy() does refresh.
void TFProgressWizard::SetSubProgressVisible(bool Value)
{
    if (Value != GetSubProgressVisible())
        PanelSubPB->setVisible(Value);
}

int TFProgressWizard::GetSubProgressMax() { return PBSub->maximum(); }
int TFProgressWizard::GetSubProgressPosition() { return PBSub->value(); }

void TFProgressWizard::SetSubProgressMax(int Value)
{
    if (Value != PBSub->maximum())
        PBSub->setMaximum(Value);
}

void TFProgressWizard::SetSubProgressPosition(int Value)
{
    if (Value != PBSub->value())
        PBSub->setValue(qBound(PBSub->minimum(), Value, PBSub->maximum()));
}

// A negative step moves the bar back; both ends are clamped, so 95 + 10 stops at a maximum of 100.
void TFProgressWizard::StepBy(int Delta) { SetProgressPosition(PB->value() + Delta); }

void TFProgressWizard::SubStepBy(int Delta)
{
    SetSubProgressPosition(PBSub->value() + Delta);
    refresh();
}

// --- texts

QString TFProgressWizard::GetTitle() { return LTitle->text(); }

void TFProgressWizard::SetTitle(const QString &Value)
{
    LTitle->setText(Value);
    refresh();
}

QString TFProgressWizard::GetProgressText() { return LProgress->text(); }

void TFProgressWizard::SetProgressText(const QString &Value)
{
    LProgress->setText(Value);
    refresh();
}

QString TFProgressWizard::GetSubProgressText() { return LSubProgress->text(); }

void TFProgressWizard::SetSubProgressText(const QString &Value)
{
    if (Value != LSubProgress->text())
        LSubProgress->setText(Value);
}

// An empty text stands for the default one, here and in the two getters below, so setting an empty
// string brings the default back.
QString TFProgressWizard::GetCancelledText()
{
    return m_cancelledText.isEmpty() ? QStringLiteral("Proces przerwano!") : m_cancelledText;
}

QString TFProgressWizard::GetFinishedText()
{
    return m_finishedText.isEmpty() ? QStringLiteral("Zakończono pomyślnie!") : m_finishedText;
}

QString TFProgressWizard::GetWaitText()
{
    return m_waitText.isEmpty() ? QStringLiteral("Proszę czekać...") : m_waitText;
}

// --- cancelling

bool TFProgressWizard::GetCancelVisible() { return BtnCancel->isVisibleTo(this); }

// The bottom panel goes along with the button: OK is hidden during a run, and the panel would
// otherwise be an empty strip.
void TFProgressWizard::SetCancelVisible(bool Value)
{
    BtnCancel->setVisible(Value);
    PanelBottom->setVisible(Value);
}

// The answer stays true once the button was clicked, until Start(), SetCancelled() or AskCancel()
// changes it.
bool TFProgressWizard::GetCancelled()
{
    // The click waiting in the queue counts at once.
    ProcessEventsFor(this);
    return m_cancelled;
}

// The answer replaces the flag rather than adding to it: a "no" also clears an earlier click, so
// the operation can ask after GetCancelled() returned true and carry on.
bool TFProgressWizard::AskCancel(const QString &Question)
{
    m_cancelled = ScreenQuestion(Question.isEmpty() ? QStringLiteral("Czy przerwać proces?") : Question, true);
    return m_cancelled;
}

// QDialog calls this for Esc. During a run it becomes a click on the button, so both ways of
// interrupting set the same flag; with the button hidden nothing happens. In the report it closes
// the dialog as usual.
void TFProgressWizard::reject()
{
    if (m_reporting) {
        TDialogForm::reject();
        return;
    }
    if (BtnCancel->isVisible())
        BtnCancel->click();
}

// Refuses to close a visible window while the operation runs; the report and a hidden window may
// close.
bool TFProgressWizard::CloseQuery() { return m_reporting || !isVisible(); }

// --- lines

void TFProgressWizard::addLines(const QString &Text, int Kind)
{
    // An empty text adds no line, so Start() without a first step begins with an empty list and
    // FinishInfo() without a text adds nothing.
    if (Text.isEmpty())
        return;
    const QStringList lines = TextLines(Text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto *item = new QListWidgetItem(lines[i], LB);
        // Only the first line of a text keeps the kind; the following ones get the next number,
        // which marks them as continuations. LineKinds() returns these raised numbers and
        // AssignLines() takes them back unchanged.
        item->setData(KindRole, i == 0 ? Kind : Kind + 1);
    }
    // Making the row current also selects it, which is what the delegate reads to draw the arrow.
    LB->setCurrentRow(LB->count() - 1);
    LB->scrollToBottom();
    LB->repaint();
    refresh();
}

void TFProgressWizard::AddStepResetProgress(const QString &Text)
{
    AddStep(Text);
    // Zero is the bar's minimum from the constructor; SetProgressMax() moves only the upper end.
    PB->setValue(0);
}

void TFProgressWizard::AddError(const QString &Text)
{
    if (Text.isEmpty())
        return;
    // Kept whole, while the list splits it into lines: an error of three lines is one entry in
    // ErrorList() and three rows in the list.
    m_errors << Text;
    addLines(Text, plkError);
}

void TFProgressWizard::AddException(const QString &Text)
{
    // An exception is current only inside a catch block. Called there with "Import", this adds the
    // line Import Błąd: "..." with the exception's message; called elsewhere it adds the text
    // alone.
    if (std::current_exception())
        AddError(Text + u' ' + QStringLiteral("Błąd: \"%1\"").arg(CurrentExceptionMessage()));
    else
        AddError(Text);
}

// Replaces the list without touching m_errors. Kinds may be shorter than Lines: with five lines
// and three kinds, the last two become plkStep.
void TFProgressWizard::AssignLines(const QStringList &Lines, const QList<int> &Kinds)
{
    LB->clear();
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        auto *item = new QListWidgetItem(Lines[i], LB);
        item->setData(KindRole, i < Kinds.size() ? Kinds[i] : plkStep);
    }
}

QStringList TFProgressWizard::Lines() const
{
    QStringList lines;
    for (int i = 0; i < LB->count(); ++i)
        lines << LB->item(i)->text();
    return lines;
}

// Runs parallel to Lines(): the same index means the same row.
QList<int> TFProgressWizard::LineKinds() const
{
    QList<int> kinds;
    for (int i = 0; i < LB->count(); ++i)
        kinds << LB->item(i)->data(KindRole).toInt();
    return kinds;
}

void TFProgressWizard::ShowLog(const QString &Caption) { Screen().Texts().ShowStrings(Caption, Lines()); }

void TFProgressWizard::ShowErrors(const QString &Caption) { Screen().Texts().ShowStrings(Caption, m_errors); }

void TFProgressWizard::SaveStatement()
{
    QString name = GetTitle().left(TitleFileChars);
    // The dialog starts from the proposed name, and the file is written under the name it leaves
    // there. When it returns false, nothing is written and no error shows.
    if (Screen().FileDialogs().SaveFileDialog(name, QStringLiteral("*.TXT"),
                                              QStringLiteral("Plik tekstowy (*.txt)|*.txt")) &&
        !WriteTextFile(name, Lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
        ScreenError(QStringLiteral("Nie można zapisać pliku %1").arg(name));
}

// --- the embedded control, pictures and the animation

QObject *TFProgressWizard::GetEmbeddedControl() { return m_embedded; }

void TFProgressWizard::SetEmbeddedControl(QObject *Control)
{
    auto *widget = qobject_cast<QWidget *>(Control);
    // An object that isn't a widget is ignored and the present control stays. Null passes when a
    // control is embedded and takes it out.
    if (widget == m_embedded || (Control && !widget))
        return;
    if (m_embedded) {
        m_embedded->hide();
        // Taking the control out of the window gives it back undeleted; as a child it would be
        // destroyed with the window.
        m_embedded->setParent(nullptr);
    }
    m_embedded = widget;
    if (widget) {
        widget->setParent(PanelWizard);
        PanelWizard->layout()->addWidget(widget);
        widget->show();
    }
    // The list and the control share one place. Lines added meanwhile still go into the hidden
    // list.
    LB->setVisible(!widget);
}

void TFProgressWizard::SetAnimation(int Kind)
{
    // Stored even when animations are off, so GetAnimation() returns what was set; the picture
    // then stays as it is.
    m_animation = Kind;
    if (NoAnimationMode())
        return;
    LoadAnimationKind(Animation, Kind);
    SetAnimationVisible(true);
    // SetAnimationVisible() returns early when the animation already shows, so the placing is
    // repeated here.
    placeTitle();
}

void TFProgressWizard::SetAnimationVisible(bool Value)
{
    if (Value == m_animationVisible)
        return;
    m_animationVisible = Value;
    // Showing the animation turns the picture off, and SetImageVisible() does the reverse. Hiding
    // one doesn't bring the other back, so both may be off.
    if (Value)
        m_imageVisible = false;
    placeTitle();
    refresh();
}

void TFProgressWizard::SetImageVisible(bool Value)
{
    if (Value == m_imageVisible)
        return;
    m_imageVisible = Value;
    if (Value)
        m_animationVisible = false;
    placeTitle();
    refresh();
}

void TFProgressWizard::SetImageIndex(int Index)
{
    // The icon list holds the default picture alone.
    if (Index != 0)
        return;
    IconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    SetImageVisible(true);
}

void TFProgressWizard::placeTitle()
{
    // The layout puts the title after the picture or the animation that shows.
    IconLabel->setVisible(m_imageVisible);
    const bool animating = m_animationVisible && !NoAnimationMode();
    Animation->setVisible(animating);
    // Only stops it; refresh() starts it again during a run.
    if (!animating)
        Animation->SetActive(false);
}

void TFProgressWizard::refresh()
{
    if (!m_reporting && !NoAnimationMode() && m_animationVisible)
        Animation->SetActive(true);
    // Setters called before show(), as in Start(), end here and take no events.
    if (!isVisible())
        return;
    update();
    // Paints the list now, since the operation holds the thread and the event loop doesn't run
    // between its steps; update() above only queues a repaint.
    LB->repaint();
    raise();
    // Handlers can run inside this call, so after any refreshing setter the state, m_cancelled
    // above all, may have changed.
    ProcessEventsFor(this);
}

// --- the run

void TFProgressWizard::Start(bool ProgressVisible, bool CancelVisible, const QString &Title, const QString &FirstStep)
{
    // The window is reused, so the lines, errors and interrupt flag of the last run go first. The
    // bar returns to zero but keeps its maximum, which the operation sets when it needs another.
    m_errors.clear();
    LB->clear();
    SetCaption(GetWaitText());
    m_cancelled = false;
    PB->setValue(0);
    SetProgressVisible(ProgressVisible);
    SetCancelVisible(CancelVisible);
    SetTitle(Title);
    AddStep(FirstStep);
    placeTitle();
    show();
    raise();
    refresh();
}

void TFProgressWizard::StartWithControl(bool ProgressVisible, bool CancelVisible, QObject *Control,
                                        const QString &Title, const QString &FirstStep)
{
    // Embedded before Start() shows the window, so it opens with the control in place of the list.
    SetEmbeddedControl(Control);
    Start(ProgressVisible, CancelVisible, Title, FirstStep);
}

bool TFProgressWizard::Close()
{
    // Hands the control back and shows the list again. The lines and errors stay readable until
    // the next Start().
    SetEmbeddedControl(nullptr);
    hide();
    SetCaption(QString());
    return true;
}

// Returns whether the report was closed with OK, not whether the operation succeeded: an
// interrupted run confirmed with OK also gives true.
bool TFProgressWizard::finish(int icon)
{
    SetCaption(m_cancelled ? GetCancelledText() : GetFinishedText());
    // The state to restore must be read before the lines below hide these widgets.
    const bool cancelShown = BtnCancel->isVisibleTo(this);
    const bool progressShown = PanelPB->isVisibleTo(this);
    const QPixmap picture = IconLabel->pixmap();
    BtnOK->show();
    // Qt applies a change of modality only when a window is shown anew, so the visible progress
    // window has to hide before ShowModal().
    hide();
    BtnCancel->hide();
    LB->setEnabled(true);
    LB->setFrameShape(QFrame::StyledPanel);
    PanelPB->hide();
    PanelSubPB->hide();
    Animation->SetActive(false);
    Animation->hide();
    // Without a selection no row of the report stands out as the current one.
    LB->clearSelection();
    setContextMenuPolicy(Qt::CustomContextMenu);
    ActionSaveStatment->setEnabled(true);
    PanelBottom->show();
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical,
                                                   QStyle::SP_MessageBoxWarning};
    // iconNone leaves the picture alone. The table follows the order of TIcon from 1, so
    // iconError, 2, takes icons[1], the critical sign; a new icon needs its entry in the same
    // place.
    if (icon >= iconInformation && icon <= iconWarning) {
        IconLabel->setPixmap(style()->standardIcon(icons[icon - 1]).pixmap(32, 32));
        IconLabel->show();
    }
    BtnOK->setFocus();

    bool ok = false;
    {
        m_reporting = true;
        // Runs when the block ends, also if ShowModal() throws, so the window can't stay stuck in
        // report mode. The sub-progress panel isn't restored and stays hidden until asked for.
        // Close() comes last and releases the embedded control, which therefore stays visible
        // throughout the report.
        const auto restore = qScopeGuard([&] {
            m_reporting = false;
            PanelBottom->setVisible(cancelShown);
            IconLabel->setPixmap(picture);
            IconLabel->setVisible(m_imageVisible);
            setContextMenuPolicy(Qt::DefaultContextMenu);
            ActionSaveStatment->setEnabled(false);
            Animation->setVisible(m_animationVisible && !NoAnimationMode());
            LB->setEnabled(false);
            LB->setFrameShape(QFrame::NoFrame);
            BtnOK->hide();
            BtnCancel->setVisible(cancelShown);
            PanelPB->setVisible(progressShown);
            Close();
        });
        ok = ShowModal() == mrOk;
    }
    return ok;
}

bool TFProgressWizard::FinishInfo(const QString &Text)
{
    // The closing text is a warning line here as in FinishWarning(); the two differ only in the
    // icon.
    AddWarning(Text);
    return finish(iconInformation);
}

bool TFProgressWizard::FinishError(const QString &Text)
{
    // The text also joins m_errors, so ErrorList() includes it after the report is closed.
    AddError(Text);
    return finish(iconError);
}

bool TFProgressWizard::FinishWarning(const QString &Text)
{
    AddWarning(Text);
    return finish(iconWarning);
}

namespace {
class TProgressWizards final : public IProgressWizards {
public:
    // The window has no parent widget, so the returned pointer alone decides how long it lives.
    std::unique_ptr<IProgressWizard> Make() override { return std::make_unique<TFProgressWizard>(); }
};
}   // namespace

void InstallProgressWizards() { Services::Install<IProgressWizards>(std::make_shared<TProgressWizards>()); }

bool TFProgressWizard::event(QEvent *event)
{
    // The base class handles the event first, and its answer is returned whatever DoActivate()
    // does.
    const bool result = TDialogForm::event(event);
    if (event->type() == QEvent::WindowActivate)
        DoActivate();
    return result;
}
