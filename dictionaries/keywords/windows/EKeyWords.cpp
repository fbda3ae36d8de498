/*
 * Runs the keyword dialog in two modes over one dictionary object. The constructor builds both
 * pages, loads and defines the dictionary, imports legacy keywords and then shows the page of the
 * mode. Edits on the dictionary page collect in m_dictionary and reach the server when OK passes
 * CloseQuery; ticks on the choice page change m_list, whose text the caller takes after OK. The
 * list widgets are rebuilt from these two models after changes, and their row numbers serve as
 * indexes into them.
 */
#include "dictionaries/keywords/windows/EKeyWords.h"

#include "ui/Button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The modifiers are compared for equality, so Ctrl+Shift+Insert does not count.
bool isCtrlInsert(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier;
}

}   // namespace

TEKeyWords::TEKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection, TMode Mode,
                       const QString &KeyWords, QWidget *owner)
    : TDialogForm(owner), m_dictionary(DictionaryGUID), m_mode(Mode), m_title(Title), m_pages(new QStackedWidget(this))
{
    setObjectName(u"EKeyWords"_s);
    SetPosition(poScreenCenter);

    // Dictionary page.
    auto *dictionaryPage = new QWidget;
    auto *entryLabel = new QLabel(u"&Nowe słowo kluczowe        (symbol = opis)"_s);
    NewEdit = new QLineEdit;
    NewEdit->setObjectName(u"EditNowe"_s);
    NewEdit->setToolTip(EntryHint);
    NewEdit->setMinimumWidth(NewEdit->fontMetrics().averageCharWidth() * 30);
    // The filter catches Ctrl+Insert before the edit field handles the key, and sees the focus
    // changes that switch RemoveButton.
    NewEdit->installEventFilter(this);
    entryLabel->setBuddy(NewEdit);
    AddButton = new QPushButton(u"&Dodaj"_s);
    AddButton->setEnabled(false);
    ValuesList = new QListWidget;
    ValuesList->setObjectName(u"ListaSlow"_s);
    ValuesList->installEventFilter(this);
    RemoveButton = new QPushButton(u"&Usuń"_s);
    RemoveButton->setEnabled(false);
    auto *entryRow = new QHBoxLayout;
    entryRow->addWidget(NewEdit, 1);
    entryRow->addWidget(AddButton);
    auto *dictionaryLayout = new QVBoxLayout(dictionaryPage);
    dictionaryLayout->setContentsMargins(0, 0, 0, 0);
    dictionaryLayout->addWidget(entryLabel);
    dictionaryLayout->addLayout(entryRow);
    dictionaryLayout->addWidget(ValuesList, 1);
    auto *removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(RemoveButton);
    dictionaryLayout->addLayout(removeRow);
    connect(NewEdit, &QLineEdit::textChanged, this, [this](const QString &t) { AddButton->setEnabled(!t.isEmpty()); });
    connect(AddButton, &QPushButton::clicked, this, &TEKeyWords::AddFromEntry);
    connect(RemoveButton, &QPushButton::clicked, this, &TEKeyWords::RemoveCurrent);
    // Puts the symbol of the current row into the entry field, without its description. Row -1
    // means no current row and empties the field, which in turn disables AddButton through
    // textChanged.
    connect(ValuesList, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto &values = m_dictionary.Values();
        NewEdit->setText(row >= 0 && row < values.size() ? values[row].Value : QString());
    });

    // Choice page.
    auto *choicePage = new QWidget;
    CheckList = new QListWidget;
    CheckList->setObjectName(u"ListaWyboru"_s);
    auto *choiceLabel = new QLabel(u"&Słowa kluczowe"_s);
    ChoiceEdit = new QLineEdit;
    ChoiceEdit->setToolTip(EntryHint);
    ChoiceEdit->installEventFilter(this);
    choiceLabel->setBuddy(ChoiceEdit);
    AddToListButton = new QPushButton(u"&Dodaj do listy"_s);
    KeyWordsEdit = new QLineEdit;
    KeyWordsEdit->setObjectName(u"EditKeyWords"_s);
    KeyWordsEdit->setReadOnly(true);
    ClearButton = new QPushButton(u"Wyczyść"_s);
    CheckAllButton = new QPushButton(u"Ust. wszystkie"_s);
    AllCategoriesButton = new QPushButton(u"&Wszystkie kategorie"_s);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(ChoiceEdit, 1);
    addRow->addWidget(AddToListButton);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(KeyWordsEdit, 1);
    keyRow->addWidget(ClearButton);
    keyRow->addWidget(CheckAllButton);
    auto *choiceLayout = new QVBoxLayout(choicePage);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->addWidget(CheckList, 1);
    choiceLayout->addWidget(choiceLabel);
    choiceLayout->addLayout(addRow);
    choiceLayout->addLayout(keyRow);
    // itemChanged reports any change of an item, not just its tick, so the row is toggled only
    // when the widget and the model disagree; an unconditional Toggle would flip the tick wrongly.
    // While fillCheckList builds the items, the signals are ignored.
    connect(CheckList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_filling)
            return;
        const int row = CheckList->row(item);
        if (row >= 0 && (item->checkState() == Qt::Checked) != m_list.Rows()[row].Checked)
            m_list.Toggle(row);
        listChanged();
    });
    connect(AddToListButton, &QPushButton::clicked, this, &TEKeyWords::AddToList);
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        m_list.SetAll(false);
        fillCheckList();
    });
    connect(CheckAllButton, &QPushButton::clicked, this, [this] {
        m_list.SetAll(true);
        fillCheckList();
    });
    connect(AllCategoriesButton, &QPushButton::clicked, this, [this] {
        // The choice is saved as text because the dictionary may change in the nested dialog. Fill
        // then ticks these symbols again and adds back those the dictionary no longer has: with
        // "hurt;stare" kept and "stare" missing, "stare" remains as a ticked row.
        const QString kept = m_list.KeyWordsText();
        if (!EditKeyWordsDictionary(m_dictionary.GUID(), m_title, QString()))
            return;
        // The nested dialog worked on its own dictionary object, so this one must read the values
        // again.
        m_dictionary.Load();
        m_list.Fill(m_dictionary.Values(), kept);
        fillCheckList();
    });

    m_pages->addWidget(dictionaryPage);
    m_pages->addWidget(choicePage);
    auto *ok = new TButton(u"OK"_s, mrOk, this);
    ok->setDefault(true);
    auto *cancel = new TButton(u"Anuluj"_s, mrCancel, this);
    cancel->SetCancel(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AllCategoriesButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);

    // Prepared before it shows: the values, the definition, the legacy keywords.
    m_dictionary.Load();
    // Define may replace m_title with the stored or implied name, so the caption is set after it.
    // The same title is later handed to the nested dictionary dialog.
    m_dictionary.Define(m_title);
    SetCaption(m_title.isEmpty() ? u"Słowa kluczowe"_s : m_title);
    // Must come before the pages are filled, or the imported keywords would not be listed. The
    // import writes to the server at once, so cancelling the dialog does not undo it.
    m_dictionary.ImportLegacySection(LegacySection);
    AllCategoriesButton->setVisible(Mode == kmChoice);
    if (Mode == kmDictionary) {
        m_pages->setCurrentIndex(0);
        fillValues();
        resize(306, 400);
    } else {
        m_pages->setCurrentIndex(1);
        m_list.Fill(m_dictionary.Values(), KeyWords);
        fillCheckList();
        resize(417, 420);
    }
}

// Row n of the widget is value n of the dictionary; RemoveCurrent and the row handler depend on
// that.
void TEKeyWords::fillValues()
{
    ValuesList->clear();
    for (const TKeyWord &v : m_dictionary.Values())
        ValuesList->addItem(v.Value);
    // With no rows left there is no current value to show, so a symbol left from the last removed
    // row is cleared.
    if (ValuesList->count() == 0)
        NewEdit->clear();
}

// Rebuilds the widget with row n matching row n of m_list. The items belong to the list from their
// construction, so setting flags and check state would fire itemChanged; m_filling holds that
// handler off until the rebuild ends, and listChanged then runs once.
void TEKeyWords::fillCheckList()
{
    m_filling = true;
    CheckList->clear();
    for (const TKeyWord &row : m_list.Rows()) {
        auto *item = new QListWidgetItem(TKeyWordList::RowText(row), CheckList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
    }
    // The placeholder stands for no row of m_list, so it is added while m_filling is still set.
    if (CheckList->count() == 0)
        CheckList->addItem(u"(Brak zasobów)"_s);
    m_filling = false;
    listChanged();
}

void TEKeyWords::listChanged() { KeyWordsEdit->setText(m_list.KeyWordsText()); }

void TEKeyWords::AddFromEntry()
{
    if (NewEdit->text().isEmpty())
        return;
    // The text goes in untrimmed, as typed. A symbol that already exists adds nothing, yet the
    // field is cleared all the same.
    m_dictionary.AddKeyWord(NewEdit->text());
    fillValues();
    NewEdit->clear();
    NewEdit->setFocus();
}

void TEKeyWords::AddToList()
{
    QString symbol, description;
    // A blank entry trims to nothing and gives an empty symbol, which is refused. "vip=Klient VIP"
    // becomes a ticked row "vip", or ticks the row if the symbol is already listed.
    SplitKeyWord(ChoiceEdit->text().trimmed(), symbol, description);
    if (symbol.isEmpty())
        return;
    // Goes to m_list alone; m_dictionary stays unchanged, so the addition ends up in the record's
    // text and not among the dictionary's values.
    m_list.SetRow(symbol, description, true);
    ChoiceEdit->clear();
    fillCheckList();
}

void TEKeyWords::RemoveCurrent()
{
    const int row = ValuesList->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || row >= m_dictionary.Values().size())
        return;
    m_dictionary.Remove(m_dictionary.Values()[row].Value);
    fillValues();
}

// Handled shortcuts return true and go no further; focus events are merely observed and continue
// to the base class.
bool TEKeyWords::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == NewEdit || watched == ChoiceEdit) && isCtrlInsert(event)) {
        watched == NewEdit ? AddFromEntry() : AddToList();
        return true;
    }
    if (watched == ValuesList) {
        // The button is enabled when the list gains focus and disabled when NewEdit does. Losing
        // focus is deliberately not a trigger here: clicking the button takes focus from the list,
        // and it must still be enabled then.
        if (event->type() == QEvent::FocusIn)
            RemoveButton->setEnabled(true);
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ShiftModifier) {
                RemoveCurrent();
                return true;
            }
        }
    }
    if (watched == NewEdit && event->type() == QEvent::FocusIn)
        RemoveButton->setEnabled(false);
    return TDialogForm::eventFilter(watched, event);
}

// On OK in dictionary mode the answer is Apply's result, so a failed write refuses the close.
// Choice mode has nothing to write, and a cancel drops the pending changes with the dialog.
bool TEKeyWords::CloseQuery()
{
    if (ModalResult() == mrOk && m_mode == kmDictionary)
        return m_dictionary.Apply();
    return true;
}

void TEKeyWords::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    if (m_mode == kmDictionary)
        NewEdit->setFocus();
    else
        CheckList->setFocus();
}

bool SelectKeyWords(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection,
                    QString &KeyWords)
{
    // KeyWords is passed in as the initial ticks and overwritten after OK; on any other result the
    // caller's text stays as it was.
    TEKeyWords dialog(DictionaryGUID, Title, LegacySection, TEKeyWords::kmChoice, KeyWords);
    if (dialog.ShowModal() != mrOk)
        return false;
    KeyWords = dialog.KeyWordsText();
    return true;
}

bool EditKeyWordsDictionary(const QString &DictionaryGUID, const QString &Title, const QString &LegacySection)
{
    TEKeyWords dialog(DictionaryGUID, Title, LegacySection, TEKeyWords::kmDictionary);
    return dialog.ShowModal() == mrOk;
}
