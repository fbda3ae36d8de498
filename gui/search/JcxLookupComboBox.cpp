/*
 * Finds rows for the text typed into a combo box and reports the key of the chosen one. In the
 * similar mode a key press hands the typed part to SetSearchText, which starts a pause timer;
 * SearchNow then fills the list dataset and calls back into the combo, which opens the drop-down
 * and completes the edit. In the incremental mode the combo lists a dataset supplied by the owner.
 * Both modes end in Choose, which looks the edit's text up in the list, has CheckValue confirm the
 * key and calls OnChosen. The m_choosing flag keeps Choose from running inside a completion or
 * inside itself.
 */
#include "search/JcxLookupComboBox.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "datasets/DBSortAgent.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "filters/FilterLiterals.h"
#include "search/SimilarListDataSet.h"
#include "sql/SQLText.h"
#include "ui/DataSetTableModel.h"

#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

// ---------------------------------------------------------------- parameters

TSearchSimilarIncrementalParams::TSearchSimilarIncrementalParams(QObject *parent)
    : QObject(parent), m_source(std::make_unique<TDataSource>())
{
}

TSearchSimilarIncrementalParams::~TSearchSimilarIncrementalParams() = default;

// A given dataset wins over the own list. It is held by a QPointer, so once its owner destroys it
// the own list takes over. That list is created on the first request and takes its connection only
// then.
TClientDataSet *TSearchSimilarIncrementalParams::GetSimilarDataSet()
{
    if (m_givenSimilar)
        return m_givenSimilar;
    if (!m_ownSimilar) {
        auto own = std::make_unique<TSimilarListDataSet>();
        if (IConnectSupport *support = ConnectSupport())
            own->SetSQLConnection(support->GetConnection());
        m_ownSimilar = std::move(own);
    }
    return m_ownSimilar.get();
}

// The argument comes back only when the mode is neither of the two named ones.
TDataSet *TSearchSimilarIncrementalParams::GetListDataSet(TDataSet *dataSet)
{
    switch (m_mode) {
    case smSimilar: return GetSimilarDataSet();
    case smIncremental: return m_incremental;
    default: return dataSet;
    }
}

// One source object serves all calls and is pointed at the current list dataset each time, so
// whoever holds the pointer from an earlier call sees the switch too.
TDataSource *TSearchSimilarIncrementalParams::GetListSource(TDataSet *dataSet)
{
    m_source->SetDataSet(GetListDataSet(dataSet));
    return m_source.get();
}

QString TSearchSimilarIncrementalParams::GetKeyFieldNames() const
{
    return m_mode == smSimilar ? SimilarKeyField : m_mode == smIncremental ? IncrementalKeyField : QString();
}

// The order matters: the first name becomes column 0, whose text Choose and completeTypedText
// match against. "name;city" with the extra field "zip" gives "name;city;zip".
QString TSearchSimilarIncrementalParams::GetListFieldNames() const
{
    QString fields;
    if (m_mode == smSimilar) {
        fields = SimilarListFields;
    } else {
        fields = IncrementalListFields;
        // The incremental list can lead with the fields it is sorted by; without a usable sort the
        // configured names stay.
        if (SortList && m_incremental) {
            TDBSortAgent agent(m_incremental);
            QString sort;
            if (agent.GetSortTextOrIndexFields(sort) && !sort.isEmpty())
                fields = sort;
        }
    }
    // With no other fields this yields a leading ";", which BindList drops by skipping empty
    // parts.
    if (!ExtraListFields.isEmpty())
        fields += QLatin1Char(';') + ExtraListFields;
    return fields;
}

// The values are stored before SourceChanged because the rebinding it triggers reads them. The
// dataset is not owned, and the search mode stays as it was.
void TSearchSimilarIncrementalParams::SetIncrementalSource(const QString &keyField, const QString &listFields,
                                                           const QString &extraListFields, TDataSet *dataSet)
{
    IncrementalKeyField = keyField;
    IncrementalListFields = listFields;
    ExtraListFields = extraListFields;
    m_incremental = dataSet;
    SourceChanged();
}

// A null dataset switches back to the own list.
void TSearchSimilarIncrementalParams::SetSimilarSource(const QString &keyField, const QString &listFields,
                                                       const QString &statementFormat, TClientDataSet *dataSet)
{
    SimilarKeyField = keyField;
    SimilarListFields = listFields;
    SimilarStatementFormat = statementFormat;
    m_givenSimilar = dataSet;
    SourceChanged();
}

// No rebinding here: the sync dataset is not shown in the list, only moved by CheckValue once a
// value is confirmed.
void TSearchSimilarIncrementalParams::SetSyncDataSet(const QString &keyField, TDataSet *dataSet)
{
    SyncKeyField = keyField;
    m_sync = dataSet;
}

namespace {

bool locateKey(TDataSet *ds, const QString &keyField, const Variant &value)
{
    if (!ds || !ds->Active() || keyField.isEmpty())
        return false;
    // If the current record already holds the key, compared as text without regard to case, the
    // dataset is not moved at all.
    TField *key = ds->FindField(keyField);
    if (key && key->AsString().compare(value.ToString(), Qt::CaseInsensitive) == 0)
        return true;
    ds->DisableControls();
    // The guard pairs the calls even if Locate throws; otherwise the controls would stay disabled.
    const auto enable = qScopeGuard([ds] { ds->EnableControls(); });
    return ds->Locate(keyField, value, 0);
}

} // namespace

bool TSearchSimilarIncrementalParams::LocateIncremental(const Variant &value)
{
    return locateKey(m_incremental, IncrementalKeyField, value);
}

bool TSearchSimilarIncrementalParams::LocateSync(const Variant &value)
{
    if (SyncKeyField.isEmpty() || !m_sync || !m_sync->Active())
        return false;
    return locateKey(m_sync, SyncKeyField, value);
}

bool TSearchSimilarIncrementalParams::LocateSimilar(const Variant &value)
{
    TClientDataSet *ds = GetSimilarDataSet();
    return ds && ds->Active() && !SimilarKeyField.isEmpty() && ds->Locate(SimilarKeyField, value, 0);
}

// The server undoes the two escapes from the outside in: the string literal is parsed first, then
// LIKE reads the pattern. So the wildcards are escaped first and the quotes last.
QString TSearchSimilarIncrementalParams::EscapeSearchText(const QString &text)
{
    return EscapeQuotes(EscapeLikeLiteral(text));
}

// ---------------------------------------------------------------- similar search

TSearchSimilarPersist::TSearchSimilarPersist(TJcxLookupComboBox *combo)
    : TSearchSimilarIncrementalParams(combo), m_combo(combo), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(PauseInterval);
    // A coarse timer may fire up to 5 % early; the pause after typing is a promise.
    m_timer->setTimerType(Qt::PreciseTimer);
    // Pause is tested again on firing, so switching it off during the wait drops the pending
    // search.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (Pause)
            SearchNow();
    });
}

TSearchSimilarPersist::~TSearchSimilarPersist() = default;

// Each accepted change restarts the pause. With a MinLength of 2, "k" is stored but starts
// nothing, "ko" starts the timer and a quick "kow" starts it again, so one search runs, for "kow".
void TSearchSimilarPersist::SetSearchText(const QString &text)
{
    if (Locked || text == m_text)
        return;
    // Stored even when too short, so a return to the earlier longer text counts as a change and
    // searches again.
    m_text = text;
    if (m_text.size() < MinLength)
        return;
    if (Pause)
        m_timer->start();
    else
        SearchNow();
}

// Rows come from the OnSearch handler, from a fetch into the own list or from reopening the given
// dataset. The result is also false when the statement ran but returned no rows.
bool TSearchSimilarPersist::SearchNow()
{
    // A direct call replaces the pending one, so the same text is not searched twice.
    m_timer->stop();
    if (m_text.size() < MinLength)
        return false;
    // The format takes precedence over OnStatement: "... LIKE '%s%%'" with "kow" becomes "... LIKE
    // 'kow%'". OnStatement reads the text through SearchText, which is unescaped; EscapeSearchText
    // gives the form for a statement. A blank statement ends the search before the source is
    // touched, and OnAfterSearch is not called.
    QString statement;
    if (!EventSearch) {
        if (!SimilarStatementFormat.isEmpty())
            statement = Format(SimilarStatementFormat, {Variant(EscapeSearchText(m_text))});
        else if (OnStatement)
            OnStatement(this, statement);
        if (statement.trimmed().isEmpty())
            return false;
    }
    TClientDataSet *ds = GetSimilarDataSet();
    TDataSource *source = m_source.get();
    if (!Locked)
        source->SetDataSet(ds);
    // The own list takes the rows as one change of its controls; a list
    // closed and opened again, or filled by the owner, is hidden from the
    // drop-down meanwhile.
    const bool ownList = !EventSearch && ds == m_ownSimilar.get();
    if (!ownList)
        source->SetEnabled(false);
    bool found = false;
    // Runs on every exit from here on, exceptions included. The source must be enabled again
    // before ShowSearchResult, which works on the rows through the list.
    const auto finish = qScopeGuard([&] {
        source->SetEnabled(true);
        if (Pause && m_combo)
            m_combo->ShowSearchResult(found);
        if (m_combo && m_combo->OnAfterSearch)
            m_combo->OnAfterSearch(this);
    });
    if (EventSearch) {
        // For an event search this says only that a handler exists; the rows are not counted.
        found = bool(OnSearch);
        if (OnSearch)
            OnSearch(this, ds, m_text);
    } else {
        // Counted and recorded before it runs, so a failing statement shows up here too.
        ++m_runs;
        m_lastStatement = statement;
        if (ownList) {
            if (Pause && m_combo)
                m_combo->KeepEditUntilCompleted();
            m_ownSimilar->Fetch(statement);
        } else {
            ds->Close();
            ds->SetCommandText(statement);
            ds->Open();
        }
        found = !ds->IsEmpty();
    }
    return found;
}

// Null and empty values are refused before any lookup, and a mode other than the two finds
// nothing. The sync dataset follows only a confirmed value, and a miss there does not change the
// result.
void TSearchSimilarPersist::CheckValue(const Variant &value, bool &found)
{
    found = false;
    const bool holds = !value.IsNull() && !value.IsEmpty();
    if (m_mode == smIncremental)
        found = !IncrementalKeyField.isEmpty() && holds && LocateIncremental(value);
    else if (m_mode == smSimilar)
        found = holds && LocateSimilar(value) && !value.ToString().isEmpty();
    if (found && m_sync)
        LocateSync(value);
}

void TSearchSimilarPersist::SourceChanged()
{
    if (m_combo)
        m_combo->BindList();
}

// ---------------------------------------------------------------- combo

TJcxLookupComboBox::TJcxLookupComboBox(QWidget *parent)
    : QComboBox(parent), m_params(new TSearchSimilarPersist(this)), m_model(new TDataSetTableModel(this)),
      m_view(new QTableView(this))
{
    setEditable(true);
    // Keeps Enter from inserting the typed text as a new row of the model.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(SimilarDropDownRows);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The list shows no row header: a change of the rows need not tell it.
    m_model->SetRowHeaderChanges(false);
    setModel(m_model);
    setView(m_view);
    // An editable QComboBox brings its own completer, which would compete with completeTypedText
    // for the edit's text.
    setCompleter(nullptr);
    resize(305, sizeHint().height());
    // The signal comes from a user's pick, not from setCurrentIndex, so the completion does not
    // land here. The dataset moves to the picked row before Choose reads it.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        m_model->MoveToRow(row);
        Choose();
    });
}

// The model and the parameters, which own the data source, are both children destroyed after this
// body. Unbinding first keeps the model from being left with a source already gone.
TJcxLookupComboBox::~TJcxLookupComboBox() { m_model->SetDataSource(nullptr); }

// Mode changes belong here: SetSearchMode on the parameters only stores the number and leaves the
// old list bound.
void TJcxLookupComboBox::SetSearchMode(int mode)
{
    if (mode == m_params->SearchMode())
        return;
    m_params->SetSearchMode(mode);
    BindList();
}

void TJcxLookupComboBox::BindList()
{
    TDataSource *source = m_params->GetListSource();
    // The model is detached while its columns are replaced, then attached again to read the new
    // fields.
    m_model->SetDataSource(nullptr);
    m_model->SetColumnFieldNames(m_params->GetListFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts));
    m_model->SetDataSource(source);
    ApplyListSettings();
}

// Can be repeated at will; the setters, BindList and ShowAt all call it. Without columns there is
// nothing to set up yet.
void TJcxLookupComboBox::ApplyListSettings()
{
    if (m_model->ColumnCount() == 0)
        return;
    setModelColumn(0);
    if (m_params->SearchMode() == TSearchSimilarIncrementalParams::smIncremental) {
        setMaxVisibleItems(IncrementalDropDownRows);
        m_view->setColumnWidth(0, m_firstColumnWidth);
        // Cleared first, so that switching the filtering off leaves no completer behind.
        setCompleter(nullptr);
        if (m_incrementalFiltering) {
            // The list narrows to the rows that begin with the typed text.
            auto *completer = new QCompleter(m_model, this);
            completer->setCompletionColumn(0);
            completer->setCaseSensitivity(m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::PopupCompletion);
            setCompleter(completer);
        }
    } else {
        if (m_model->ColumnCount() >= 2)
            m_view->setColumnWidth(0, m_firstColumnWidth);
        setCompleter(nullptr);
    }
    // A combo 305 wide with a first column of 140 gives 303; one only 100 wide gives 141, so the
    // first column still fits.
    m_view->setMinimumWidth(std::max(width() - 2, m_firstColumnWidth + 1));
}

void TJcxLookupComboBox::SetSimilarSource(const QString &keyField, const QString &listFields,
                                          const QString &statementFormat, TClientDataSet *dataSet)
{
    m_params->SetSimilarSource(keyField, listFields, statementFormat, dataSet);
}

void TJcxLookupComboBox::SetSyncDataSet(const QString &keyField, TDataSet *dataSet)
{
    m_params->SetSyncDataSet(keyField, dataSet);
}

void TJcxLookupComboBox::SetIncrementalFiltering(bool on)
{
    m_incrementalFiltering = on;
    ApplyListSettings();
}

void TJcxLookupComboBox::SetFirstColumnWidth(int width)
{
    m_firstColumnWidth = width;
    ApplyListSettings();
}

void TJcxLookupComboBox::SetCaseSensitive(bool on)
{
    if (on == m_caseSensitive)
        return;
    m_caseSensitive = on;
    ApplyListSettings();
    if (m_params->SearchMode() == TSearchSimilarIncrementalParams::smSimilar && !m_params->SearchText().isEmpty()) {
        // Completing changes the edit and the current row; the flag keeps that from counting as a
        // choice.
        const QScopedValueRollback guard(m_choosing, true);
        completeTypedText();
    }
}

// Shared by Choose and completeTypedText, so a text is completed and chosen by the same rule of
// case.
TLocateOptions TJcxLookupComboBox::MatchOptions() const
{
    return m_caseSensitive ? TLocateOptions(0) : TLocateOptions(loCaseInsensitive);
}

void TJcxLookupComboBox::ShowAt(const QString &initialText, QWidget *parent, bool alignTop, int dropDownWidth,
                                int left, int top, int width)
{
    if (parent) {
        // QWidget::setParent hides the widget, which is why show follows below.
        setParent(parent);
        if (alignTop)
            setGeometry(1, 0, parent->width() - 2, sizeHint().height());
        else
            setGeometry(left, top, width > 0 ? width : dropDownWidth, sizeHint().height());
    }
    m_view->setMinimumWidth(dropDownWidth > 0 ? dropDownWidth : this->width() - 2);
    ApplyListSettings();
    show();
    raise();
    if (focusPolicy() != Qt::NoFocus)
        setFocus();
    if (!initialText.isEmpty()) {
        // Sent as a key press so that it takes the same path as typing: "Kowal" delivers just "K".
        // Key code 0 matches neither Backspace nor Enter in keyPressEvent.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, initialText.left(1));
        QApplication::sendEvent(this, &key);
    }
}

// The search text is worked out before the base class applies the key to the edit, so the key's
// effect is added here by hand.
void TJcxLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (m_params->SearchMode() == TSearchSimilarIncrementalParams::smSimilar) {
        const QString typed = event->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
        const bool backspace = event->key() == Qt::Key_Backspace;
        if (printable || backspace) {
            // A search pending for the previous text must not fire now; SetSearchText starts the
            // timer again if the new text calls for it.
            m_params->Timer()->stop();
            // The typed part: the text before a selected completion.
            QLineEdit *edit = lineEdit();
            // With "ko" completed to "kowalski" the selection starts at 2, so typing "w" searches
            // for "kow" and not for "kowalskiw".
            QString text = edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
            if (printable)
                text += typed;
            else if (text.size() > 2)
                text.chop(1);
            m_params->SetSearchText(text);
        }
    }
    // Enter chooses and is accepted here, so neither the base class nor a parent handles it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Choose();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// Lasts until ShowSearchResult resets the row to -1, so it is called only where that will follow.
void TJcxLookupComboBox::KeepEditUntilCompleted() { m_model->SetUntoldRow(currentIndex()); }

void TJcxLookupComboBox::ShowSearchResult(bool found)
{
    // The drop-down shows afresh below, the untold row with it.
    m_model->SetUntoldRow(-1);
    hidePopup();
    TDataSet *ds = m_params->GetListDataSet();
    // Opening the drop-down can take the focus from the edit, and focusOutEvent would then choose
    // a half-typed text.
    const QScopedValueRollback guard(m_choosing, true);
    if (found && ds) {
        // 5 records leave the limit at 20, 50 raise it to 50.
        setMaxVisibleItems(std::max(ds->RecordCount(), SimilarDropDownRows));
        if (isVisible())
            showPopup();
    }
    // Also after a miss, where it puts the typed text back with no current row.
    completeTypedText();
}

// Typing "kow" with a row "Kowalski" shows "Kowalski" with 5 characters selected from position 3,
// so the next key replaces the completion. Locate also moves the list dataset to that row.
void TJcxLookupComboBox::completeTypedText()
{
    QLineEdit *edit = lineEdit();
    const QString typed = m_params->SearchText();
    TDataSet *ds = m_params->GetListDataSet();
    TField *first = m_model->ColumnField(0);
    // The typed part kept and the rest of the row's text selected. Moving to
    // the row changes no text: the current row's is left out of the change
    // the move tells, so the edit takes a text only once, below.
    m_model->SetUntoldRow(currentIndex());
    const auto told = qScopeGuard([this] { m_model->SetUntoldRow(-1); });
    if (typed.isEmpty()) {
        edit->clear();
    } else if (ds && ds->Active() && first && !ds->IsEmpty() &&
               ds->Locate(first->FieldName(), typed, MatchOptions() | loPartialKey)) {
        const QString shown = first->DisplayText();
        setCurrentIndex(m_model->CurrentRow());
        if (edit->text() != shown)
            edit->setText(shown);
        edit->setSelection(int(typed.size()), int(shown.size() - typed.size()));
    } else {
        // Dropping the current row empties the edit, so the typed text is set after it.
        setCurrentIndex(-1);
        edit->setText(typed);
    }
}

// Focus going to the open drop-down does not count as leaving the combo.
void TJcxLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (!view()->isVisible())
        Choose();
}

// The value is looked up from the text, since that may be typed as well as picked. If the list is
// closed, or the text or key name is empty, the value stays unset and CheckValue reports a miss.
void TJcxLookupComboBox::Choose()
{
    if (m_choosing)
        return;
    // Hiding the combo or moving the focus below can raise focusOutEvent, which would call Choose
    // again.
    const QScopedValueRollback guard(m_choosing, true);
    TDataSet *ds = m_params->GetListDataSet();
    // The value: the key of the list's row whose text the edit shows.
    Variant value;
    const QString key = m_params->GetKeyFieldNames();
    TField *first = m_model->ColumnField(0);
    const QString text = currentText();
    if (ds && ds->Active() && first && !text.isEmpty() && !key.isEmpty() &&
        ds->Locate(first->FieldName(), text, MatchOptions())) {
        if (TField *k = ds->FindField(key))
            value = k->Value();
    }
    m_params->CheckValue(value, m_found);
    if (!m_found) {
        m_value = Variant::Null();
        if (ClearWhenNotFound) {
            m_chosenText.clear();
            lineEdit()->clear();
        } else {
            m_chosenText = text;
        }
    } else {
        m_value = value;
        m_chosenText = text;
    }
    // From here on no parent owns the combo, so its deletion is up to whoever keeps it.
    if (HideAfterChoice) {
        hide();
        setParent(nullptr);
    }
    // With ClearWhenNotFound a miss is normally not reported. An incremental list without a key
    // field can never find a value, so there OnChosen is called all the same.
    bool clear = ClearWhenNotFound;
    if (m_params->SearchMode() == TSearchSimilarIncrementalParams::smIncremental &&
        m_params->IncrementalKeyField.isEmpty())
        clear = false;
    // The value goes by reference: a handler that changes it changes what ChosenValue returns.
    if (OnChosen && !(clear && !m_found))
        OnChosen(this, m_found, m_value, m_chosenText, ds);
    if (FocusTarget && FocusNext && FocusTarget->isEnabled() && FocusTarget->isVisible())
        FocusTarget->setFocus();
    // Only the current row is reset; Found, ChosenValue and ChosenText stay readable.
    if (ResetAfterChoice)
        setCurrentIndex(-1);
}

// A minimum length of 1 or less leaves the default of 2. Without a parent the caller owns the
// combo.
TJcxLookupComboBox *CreateLookupCombo(QWidget *parent, bool hideAfterChoice, bool clearWhenNotFound,
                                      int firstColumnWidth, int minLength)
{
    auto *combo = new TJcxLookupComboBox(parent);
    combo->HideAfterChoice = hideAfterChoice;
    if (minLength > 1)
        combo->Params()->MinLength = minLength;
    combo->SetFirstColumnWidth(firstColumnWidth);
    combo->BindList();
    combo->ClearWhenNotFound = clearWhenNotFound;
    if (parent)
        combo->resize(parent->width(), combo->height());
    return combo;
}
