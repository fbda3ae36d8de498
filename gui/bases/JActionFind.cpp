/*
 * Searches for text either in the focused edit or in the data set behind a viewer. An action first
 * records its target, then takes the text and options from its TFindDialog, and Search does the
 * work. Edits are searched with a regular expression that starts from the current selection, so
 * repeated calls move on from hit to hit. Data sets are searched record by record, and the state
 * needed to go on is loaded from the viewer before a search and stored back after it. The target
 * must be recorded before the dialog opens, because the dialog takes the focus.
 */
#include "bases/JActionFind.h"

#include "bases/DBGUIViewer.h"
#include "bases/FocusedEdit_p.h"
#include "datasets/DataSetRoutines.h"
#include "db/DataSet.h"
#include "services/ScreenApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Gives an empty string for null or for another kind of widget; callers treat that the same as an
// edit without text.
QString editText(const QWidget *edit)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(edit))
        return line->text();
    if (const auto *text = qobject_cast<const QTextEdit *>(edit))
        return text->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(edit))
        return plain->toPlainText();
    return {};
}

void notFound(const QString &text) { ScreenMessage(TextNotFoundMessage(text)); }
}   // namespace

QString TextNotFoundMessage(const QString &text) { return QStringLiteral("Nie znaleziono tekstu: \"%1\"").arg(text); }

// --- TFindDialog

TFindDialog::TFindDialog(QWidget *owner)
    : TDialogForm(owner),
      EText(new QLineEdit(this)),
      CBMatchCase(new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), this)),
      CBWholeWord(new QCheckBox(QStringLiteral("Tylko &całe wyrazy"), this)),
      RBUp(new QRadioButton(QStringLiteral("W &górę"))),
      RBDown(new QRadioButton(QStringLiteral("W &dół"))),
      BFind(new TButton(QStringLiteral("Znajdź &następny"), mrNone, this))
{
    SetCaption(QStringLiteral("Znajdź"));
    SetPosition(poOwnerFormCenter);
    EText->setMinimumWidth(EText->fontMetrics().averageCharWidth() * 30);
    auto *label = new QLabel(QStringLiteral("&Znajdź:"), this);
    label->setBuddy(EText);
    auto *direction = new QGroupBox(QStringLiteral("Kierunek"), this);
    auto *directionRow = new QHBoxLayout(direction);
    // The radio buttons are created without a parent. The layout hands them to the group box, and
    // sharing that parent is what makes them exclude each other.
    directionRow->addWidget(RBUp);
    directionRow->addWidget(RBDown);
    RBDown->setChecked(true);
    BFind->setDefault(true);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    cancel->SetCancel(true);
    connect(BFind, &QPushButton::clicked, this, [this] {
        if (OnFind)
            OnFind();
    });
    auto *fields = new QFormLayout;
    fields->addRow(label, EText);
    auto *options = new QVBoxLayout;
    options->addWidget(CBMatchCase);
    options->addWidget(CBWholeWord);
    auto *middle = new QHBoxLayout;
    middle->addLayout(options);
    middle->addWidget(direction);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BFind);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(middle);
    column->addStretch();
    column->addLayout(buttons);
}

QString TFindDialog::FindText() const { return EText->text(); }
void TFindDialog::SetFindText(const QString &text) { EText->setText(text); }
bool TFindDialog::MatchCase() const { return CBMatchCase->isChecked(); }
bool TFindDialog::WholeWord() const { return CBWholeWord->isChecked(); }
bool TFindDialog::Down() const { return RBDown->isChecked(); }

// A checked radio button in an exclusive set cannot be unchecked directly. Going up therefore
// takes effect in the second statement, when RBUp is checked and RBDown gives way.
void TFindDialog::SetDown(bool down)
{
    RBDown->setChecked(down);
    RBUp->setChecked(!down);
}

// --- TJCommonDialogAction

TJCommonDialogAction::TJCommonDialogAction(QObject *parent) : TActionKeltNET(parent)
{
    setEnabled(true);
    JoinTargeter();
}

TJCommonDialogAction::~TJCommonDialogAction() = default;

// Creates the dialog on first use and keeps it, so its text and options last from one run to the
// next. The flag is set before CreateDialog, so a null result is remembered too and creation is
// not tried again.
TFindDialog *TJCommonDialogAction::Dialog()
{
    if (!m_dialogMade) {
        m_dialogMade = true;
        m_dialog = CreateDialog();
    }
    return m_dialog.get();
}

// The outcome is read from m_accepted after the dialog closes, not from the result of ShowModal.
// Without a dialog none of the three events runs.
void TJCommonDialogAction::Run()
{
    m_accepted = false;
    TFindDialog *dialog = Dialog();
    if (!dialog)
        return;
    if (BeforeExecute)
        BeforeExecute();
    dialog->ShowModal();
    if (m_accepted) {
        if (OnAccept)
            OnAccept();
    } else if (OnCancel) {
        OnCancel();
    }
}

// --- TJSearchAction

TJSearchAction::TJSearchAction(QObject *parent) : TJCommonDialogAction(parent) {}

std::unique_ptr<TFindDialog> TJSearchAction::CreateDialog()
{
    auto dialog = std::make_unique<TFindDialog>();
    // Marking comes first, so a click on the find button counts as accepted whether or not the
    // search finds anything.
    dialog->OnFind = [this] {
        MarkAccepted();
        Search();
    };
    return dialog;
}

// A refusal also disables the action; a candidate that is accepted later gets its state from
// UpdateTarget.
bool TJSearchAction::HandlesTarget(QObject *target)
{
    if (FocusedEditOf(target))
        return true;
    setEnabled(false);
    return false;
}

void TJSearchAction::UpdateTarget(QObject *target)
{
    QWidget *edit = FocusedEditOf(target);
    setEnabled(edit && !editText(edit).isEmpty());
}

// Only remembers the edit. Once a dialog has the focus, FocusedEditOf would no longer find it.
void TJSearchAction::ExecuteTarget(QObject *target) { m_edit = FocusedEditOf(target); }

bool TJSearchAction::Search()
{
    TFindDialog *dialog = Dialog();
    if (!m_edit || !dialog)
        return false;
    const bool found = SearchEditText(m_edit, dialog->FindText(), dialog->Down(), dialog->MatchCase(),
                                      dialog->WholeWord(), false);
    if (!found)
        notFound(dialog->FindText());
    return found;
}

// Selects the next hit before or after the current selection and answers whether there was one. It
// does not wrap around, and a failed search leaves the selection as it was. A widget that is not
// one of the three edits has empty content and returns early, so the casts further down do not
// meet null.
bool SearchEditText(QWidget *edit, const QString &text, bool down, bool matchCase, bool wholeWord, bool fromStart)
{
    const QString content = editText(edit);
    if (text.isEmpty() || content.isEmpty())
        return false;
    // Escaping makes the text match literally, so "a.b" does not find "axb". The \b on both sides
    // keeps "kot" from being found inside "kotlet".
    const QString pattern = wholeWord ? QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(text))
                                      : QRegularExpression::escape(text);
    const QRegularExpression re(pattern, matchCase ? QRegularExpression::NoPatternOption
                                                   : QRegularExpression::CaseInsensitiveOption);
    int selStart = 0, selLength = 0;
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        // selectionStart is -1 in a line edit without a selection, so the cursor position stands
        // in for it.
        selStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        selLength = int(line->selectedText().size());
    } else {
        const QTextCursor cursor = qobject_cast<QTextEdit *>(edit) ? qobject_cast<QTextEdit *>(edit)->textCursor()
                                                                   : qobject_cast<QPlainTextEdit *>(edit)->textCursor();
        selStart = cursor.selectionStart();
        selLength = cursor.selectionEnd() - cursor.selectionStart();
    }
    int at = -1, length = 0;
    if (down) {
        // Starts behind the selection so that the current hit is not found again: in "abc abc"
        // with the first word selected, from is 3 and the hit is at 4.
        const int from = fromStart ? 0 : selStart + selLength;
        const QRegularExpressionMatch m = re.match(content, from);
        if (m.hasMatch()) {
            at = int(m.capturedStart());
            length = int(m.capturedLength());
        }
    } else {
        const int before = fromStart ? int(content.size()) : selStart;
        // The expression runs only forwards, so going up walks the hits from the start and keeps
        // the last one that ends at or before the limit. In "abc abc abc" with the last word
        // selected, before is 8; the hits end at 3, 7 and 11, so the one at 4 is kept.
        for (auto it = re.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedEnd() > before)
                break;
            at = int(m.capturedStart());
            length = int(m.capturedLength());
        }
    }
    if (at < 0)
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        line->setSelection(at, length);
    } else {
        // The cursor is a separate object on the document; the edit shows the selection only after
        // setTextCursor. The anchor stays at the start of the hit and the position moves to its
        // end.
        QTextCursor cursor(qobject_cast<QTextEdit *>(edit) ? qobject_cast<QTextEdit *>(edit)->document()
                                                           : qobject_cast<QPlainTextEdit *>(edit)->document());
        cursor.setPosition(at);
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        if (auto *rich = qobject_cast<QTextEdit *>(edit))
            rich->setTextCursor(cursor);
        else
            qobject_cast<QPlainTextEdit *>(edit)->setTextCursor(cursor);
    }
    return true;
}

// --- TXEditFind

TXEditFind::TXEditFind(QObject *parent) : TJSearchFind(parent)
{
    setText(QStringLiteral("&Znajdź... "));
    setToolTip(QStringLiteral("Znajdowanie w ..."));
    setStatusTip(QStringLiteral("Znajdowanie w ..."));
    setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    setShortcutContext(Qt::WindowShortcut);
}

// A focused edit wins over a viewer, and a viewer counts only while IsSearchFocused agrees.
bool TXEditFind::HandlesTarget(QObject *target)
{
    if (FocusedEditOf(target))
        return true;
    if (auto *viewer = dynamic_cast<IDBGUIViewer *>(target)) {
        viewer->GetSearchControl();
        if (viewer->IsSearchFocused())
            return true;
    }
    setEnabled(false);
    return false;
}

void TXEditFind::UpdateTarget(QObject *target)
{
    if (QWidget *edit = FocusedEditOf(target))
        setEnabled(!editText(edit).isEmpty());
    else if (auto *viewer = dynamic_cast<IDBGUIViewer *>(target))
        setEnabled(viewer->CanSearch());
}

// Clears the previous target first, so the edit and the data set are not both set and Search can
// choose by m_edit alone. For a viewer the state comes from its own record, which lets each viewer
// continue its own search. Direction is not part of that record. Answers false when a viewer has
// no data set.
bool TXEditFind::takeTarget(QObject *target)
{
    m_edit = FocusedEditOf(target);
    m_viewer = nullptr;
    m_viewerObject = nullptr;
    m_dataSet = nullptr;
    if (m_edit)
        return true;
    auto *viewer = dynamic_cast<IDBGUIViewer *>(target);
    if (!viewer)
        return false;
    m_viewer = viewer;
    m_viewerObject = target;
    viewer->GetSearchControl();
    m_dataSet = viewer->GetSearchDataSet();
    TDataSetFindRec rec;
    viewer->GetSearchState(rec);
    m_state.Text = rec.Text1;
    m_state.FoundField = rec.Text2;
    m_state.Options = TLocateOptions(rec.Value1);
    // A stored value of 0 or less means there is no earlier hit to continue from.
    m_state.LastRecNo = rec.Value2 > 0 ? rec.Value2 : -1;
    return m_dataSet != nullptr;
}

void TXEditFind::ExecuteTarget(QObject *target)
{
    if (!takeTarget(target))
        return;
    if (TFindDialog *dialog = Dialog()) {
        if (!m_state.Text.isEmpty())
            dialog->SetFindText(m_state.Text);
        Run();
    }
}

// Copies the dialog into m_state. The check boxes narrow the search while the flags widen it, so
// they are inverted: with both boxes clear both flags are set, with both ticked options is 0.
void TXEditFind::stateFromDialog()
{
    TFindDialog *dialog = Dialog();
    if (!dialog)
        return;
    TLocateOptions options = 0;
    if (!dialog->MatchCase())
        options |= loCaseInsensitive;
    if (!dialog->WholeWord())
        options |= loPartialKey;
    // Must compare before the new values are assigned. Changed text or options drop the last hit
    // and restart the search; a changed direction alone goes on from the same record.
    if (dialog->FindText() != m_state.Text || options != m_state.Options)
        m_state.LastRecNo = -1;
    m_state.Options = options;
    m_state.Down = dialog->Down();
    m_state.Text = dialog->FindText();
}

bool TXEditFind::SearchDataSet(TDataSet *dataSet, TXEditFindState &state)
{
    if (!dataSet || !dataSet->Active() || state.Text.isEmpty())
        return false;
    // Continues only while the data set still stands on the last hit. After a hit at record 7, a
    // user who moves to record 3 gets a new search from the first record, or from the last when
    // going up.
    const bool goOn = state.LastRecNo > 0 && dataSet->RecNo() == state.LastRecNo;
    if (!goOn) {
        if (state.Down)
            dataSet->First();
        else
            dataSet->Last();
    }
    const TField *field = FindNextMatchingRecord(dataSet, state.Down, goOn, state.Text, state.Options);
    if (field) {
        state.FoundField = field->FieldName();
        state.LastRecNo = dataSet->RecNo();
        return true;
    }
    // A miss forgets the hit and leaves the data set on its first record, so repeating the search
    // begins afresh.
    state.FoundField.clear();
    state.LastRecNo = -1;
    dataSet->First();
    return false;
}

bool TXEditFind::Search()
{
    if (m_edit)
        return TJSearchAction::Search();
    stateFromDialog();
    if (!m_dataSet)
        return false;
    const bool found = SearchDataSet(m_dataSet, m_state);
    if (found && OnFound)
        OnFound(m_state.FoundField);
    if (!found)
        notFound(m_state.Text);
    // Stored after a miss as well, so the viewer does not keep a record number that is no longer a
    // hit.
    if (m_viewer && m_viewerObject) {
        TDataSetFindRec rec;
        rec.Text1 = m_state.Text;
        rec.Text2 = m_state.FoundField;
        rec.Value1 = int32_t(m_state.Options);
        rec.Value2 = m_state.LastRecNo;
        m_viewer->SetSearchState(rec);
    }
    return found;
}

// TXEditFind's constructor has set Ctrl+F and the window context; the shortcut is replaced here
// and the context stays.
TXEditFindNext::TXEditFindNext(QObject *parent) : TXEditFind(parent)
{
    setText(QStringLiteral("Znajdź następny ..."));
    setToolTip(QStringLiteral("Znajdź następny ..."));
    setShortcut(QKeySequence(Qt::Key_F3));
}

void TXEditFindNext::ExecuteTarget(QObject *target)
{
    if (!takeTarget(target))
        return;
    // The dialog is not shown but still supplies the settings. The stored text has to go into it
    // first, because stateFromDialog reads it back and would otherwise see a changed text and
    // restart the search.
    if (TFindDialog *dialog = Dialog(); dialog && !m_state.Text.isEmpty())
        dialog->SetFindText(m_state.Text);
    Search();
}
