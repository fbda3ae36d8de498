/*
 * Lets the user pick a record by typing the start of its text, with the server doing the matching.
 * Prepare stores the caller's formats and sets the combo up before the window shows; the first
 * showEvent then replays one character as if the user had typed it. After a search, afterSearch
 * sizes the list and moves the caller's dataset to the current match. A found choice ends in
 * chosen, which stores the key and closes the dialog with mrOk, and ShowSearchSimilar then hands
 * that key back.
 */
#include "parties/geo/windows/ESearchSimilar.h"

#include "search/JcxLookupComboBox.h"

#include "connection/ConnectSupport.h"
#include "core/Format.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

TESearchSimilar::TESearchSimilar(QWidget *owner)
    : TDialogForm(owner), Combo(new TJcxLookupComboBox(this)),
      Label(new QLabel(QStringLiteral("Wypisz pierwsze znaki &szukanej sekwencji"), this)),
      CaseSensitive(new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), this)),
      ModeButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("ESearchSimilar"));
    SetCaption(QStringLiteral("Szukanie elementu ..."));
    Label->setBuddy(Combo);
    ModeButton->setText(QStringLiteral("…"));
    ModeButton->setToolTip(QStringLiteral("Szukaj ponownie"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label, 0, 0, 1, 2);
    grid->addWidget(Combo, 1, 0);
    grid->addWidget(ModeButton, 1, 1);
    grid->addWidget(CaseSensitive, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    resize(420, WindowHeight);

    Combo->ClearWhenNotFound = false;
    Combo->ResetAfterChoice = false;
    Combo->FocusNext = false;
    // SetSimilarSource gets an empty statement format in Prepare, so this callback supplies the
    // whole statement, putting the text from SearchTextOf in place of the caller's "%s".
    Combo->Params()->OnStatement = [this](TSearchSimilarPersist *params, QString &statement) {
        statement = Format(m_searchFormat, {Variant(SearchTextOf(params->SearchText()))});
    };
    Combo->OnAfterSearch = [this](TSearchSimilarPersist *) { afterSearch(); };
    Combo->OnChosen = [this](TJcxLookupComboBox *, bool found, Variant &value, const QString &, TDataSet *) {
        chosen(found, VarToStr(value));
    };
    connect(ModeButton, &QToolButton::clicked, this, [this] { Combo->Params()->SearchNow(); });
    // A click on the switch leaves the focus in the edit: leaving the edit
    // would take its text as the choice.
    CaseSensitive->setFocusPolicy(Qt::TabFocus);
    connect(CaseSensitive, &QCheckBox::toggled, Combo, &TJcxLookupComboBox::SetCaseSensitive);
    // An editable QComboBox is the focus proxy of its line edit, so key presses reach the combo
    // first and a filter on the combo alone is enough.
    Combo->installEventFilter(this);
}

bool TESearchSimilar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Combo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        const QLineEdit *edit = Combo->lineEdit();
        // Selected text does not count as typed. With a minimum of 2, "abcd" with "cd" selected
        // leaves 2 characters and the key is swallowed; "abc" without a selection is 3 long and
        // the key goes through.
        const QString typed = edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
        if (typed.size() <= m_minLength)
            return true;
    }
    return TDialogForm::eventFilter(watched, event);
}

TESearchSimilar::~TESearchSimilar() = default;

QString TESearchSimilar::SearchTextOf(const QString &typed)
{
    QString text = typed;
    // The characters are removed before the escaping, so that whatever the escaping adds is still
    // there in the result.
    text.remove(u'"').remove(u'\'').remove(u'\\');
    return TSearchSimilarIncrementalParams::EscapeSearchText(text);
}

void TESearchSimilar::Prepare(const QString &key, const QString &keyFields, const QString &listFields, int top,
                              int left, int minLength, TDataSet *dataSet, const QString &dataSetKeyField,
                              const QString &searchFormat, const QString &byKeyFormat, const QString &initialText)
{
    m_key = key;
    m_keyFields = keyFields;
    m_searchFormat = searchFormat;
    m_initialText = initialText;
    m_dataSet = dataSet;
    m_dataSetKeyField = dataSetKeyField;
    // Zero or a negative length means the default of 2. The combo then gets 3, so "ab" is not
    // searched and "abc" is.
    m_minLength = minLength > 0 ? minLength : DefaultMinLength;
    // A search runs once the text is longer than the minimum length.
    Combo->Params()->MinLength = m_minLength + 1;
    Combo->SetSimilarSource(keyFields, listFields, QString(), nullptr);
    Combo->BindList();

    // Only both values at 0 mean the screen's centre; top 0 with left 100 is a real position at
    // the upper edge.
    if (top == 0 && left == 0) {
        SetPosition(poScreenCenter);
    } else {
        SetPosition(poDesigned);
        move(left, top);
    }
    resize(width(), WindowHeight);

    // Text the user already typed wins over the record's own text; showEvent deals with it, so
    // nothing is read from the server here.
    if (!initialText.isEmpty() || byKeyFormat.isEmpty() || key.isEmpty())
        return;
    // Opened on a record: its text, a long one without its last character,
    // is searched at once.
    Variant text;
    if (IConnectSupport *cs = ConnectSupport()) {
        // The format has its own quotes around "%s", so the outer pair added by
        // ConnectionQuotedText is cut off and only the escaped inside of the key goes in.
        std::unique_ptr<TClientDataSet> ds =
            cs->OpenQueryOwned(Format(byKeyFormat, {Variant(ConnectionQuotedText(key).mid(1).chopped(1))}));
        if (ds && !ds->IsEmpty() && ds->FieldCount() > 0)
            text = ds->Fields()[0]->Value();
    }
    QString shown = VarToStr(text);
    // showEvent types the last remaining character again: "Gdynia" is searched as "Gdyni", while a
    // text of one or two characters stays whole.
    if (shown.size() > 2)
        shown.chop(1);
    shown.remove(u'"').remove(u'\'').remove(u'\\');
    const QScopedValueRollback locked(Combo->Params()->Locked, false);
    const int minimum = Combo->Params()->MinLength;
    // The minimum is lifted for this one search, since the record's text may be shorter than it,
    // and put back before the user can type.
    Combo->Params()->MinLength = 0;
    Combo->Params()->SetSearchText(shown);
    Combo->Params()->SearchNow();
    Combo->Params()->MinLength = minimum;
    Combo->lineEdit()->setText(shown);
}

int TESearchSimilar::DropDownRows() const
{
    TDataSet *ds = Combo->Params()->GetListDataSet();
    return ds && ds->Active() ? std::min(ds->RecordCount(), MaxDropDownRows) : 0;
}

void TESearchSimilar::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // A dialog can be shown more than once; the replayed character belongs to the first time only.
    if (m_activated)
        return;
    m_activated = true;
    Combo->setFocus();
    QLineEdit *edit = Combo->lineEdit();
    QString typed;
    if (!m_initialText.isEmpty()) {
        // The text the user typed before: its first character again.
        edit->clear();
        typed = m_initialText.left(1);
    } else if (!edit->text().isEmpty()) {
        // The last character typed again opens the list on the record.
        typed = edit->text().right(1);
        edit->setText(edit->text().chopped(1));
    }
    edit->setCursorPosition(int(edit->text().size()));
    if (!typed.isEmpty()) {
        // The event carries the character as text with key code 0, so the filter does not take it
        // for Backspace. With initial text "80-" the edit starts empty and gets "8"; with "Gdyni"
        // it holds "Gdyn" and gets "n".
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(Combo, &key);
    }
}

void TESearchSimilar::afterSearch()
{
    // At most 20 rows, fewer when fewer were found.
    Combo->setMaxVisibleItems(std::max(1, DropDownRows()));
    // A list that is already open is shown again so that it takes up the new row limit; a closed
    // one is left closed.
    if (Combo->view()->isVisible())
        Combo->showPopup();
    TDataSet *ds = Combo->Params()->GetListDataSet();
    // The caller's dataset follows the list's current row after a search, before anything is
    // chosen.
    if (ds && ds->Active() && !ds->IsEmpty())
        if (TField *k = ds->FindField(m_keyFields))
            positionDataSet(k->AsString());
}

void TESearchSimilar::chosen(bool found, const QString &value)
{
    if (!found || value.isEmpty())
        return;
    // The key must be in place before the modal result is set, as ShowSearchSimilar reads it once
    // ShowModal has returned mrOk.
    m_key = value;
    positionDataSet(value);
    SetModalResult(mrOk);
}

void TESearchSimilar::positionDataSet(const QString &key)
{
    // A key the dataset does not hold leaves it where it was.
    if (m_dataSet && m_dataSet->Active() && !m_dataSetKeyField.isEmpty() && !key.isEmpty())
        m_dataSet->Locate(m_dataSetKeyField, Variant(key), 0);
}

bool ShowSearchSimilar(QString &key, const QString &keyFields, const QString &listFields, int top, int left,
                       int minLength, TDataSet *dataSet, const QString &dataSetKeyField, const QString &searchFormat,
                       const QString &byKeyFormat, const QString &initialText)
{
    TESearchSimilar dialog;
    dialog.Prepare(key, keyFields, listFields, top, left, minLength, dataSet, dataSetKeyField, searchFormat,
                   byKeyFormat, initialText);
    if (dialog.ShowModal() != mrOk)
        return false;
    key = dialog.Key();
    return true;
}
