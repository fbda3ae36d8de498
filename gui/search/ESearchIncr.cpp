#include "search/ESearchIncr.h"

#include "search/JcxLookupComboBox.h"

#include "datasets/DBSortAgent.h"
#include "datasets/JClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetShell.h"

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int MaxListFields = 10;
constexpr int AllFieldsLimit = 4;
}   // namespace

QString SearchIncrKeyFieldNames(TDataSet *dataSet, const QString &searchFieldName)
{
    if (!dataSet)
        return searchFieldName;
    if (auto *cds = qobject_cast<TJClientDataSet *>(dataSet))
        if (auto *shell = dynamic_cast<TPersistentDataSetShell *>(cds->Shell()); shell && !shell->KeyFieldName.isEmpty())
            return shell->KeyFieldName;
    QStringList keys;
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        if (dataSet->Fields()[i]->ProviderFlags() & pfInKey)
            keys << dataSet->Fields()[i]->FieldName();
    if (!keys.isEmpty())
        return keys.join(u';');
    for (const QString &name : {QStringLiteral("GUID"), QStringLiteral("idn")})
        if (TField *f = dataSet->FindField(name))
            return f->FieldName();
    return searchFieldName;
}

TESearchIncr::TESearchIncr(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("ESearchIncr"));
    SetCaption(QStringLiteral("Szukanie elementu w kartotece"));
    PromptLabel = new QLabel(QStringLiteral("Wypisz pierwsze znaki &szukanej sekwencji"), ContentArea());
    SearchCombo = new TJcxLookupComboBox(ContentArea());
    SearchCombo->setObjectName(QStringLiteral("ESrchLK2"));
    SearchCombo->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    SearchCombo->ClearWhenNotFound = false;
    SearchCombo->FocusNext = false;
    SearchCombo->ResetAfterChoice = false;
    PromptLabel->setBuddy(SearchCombo);
    CheckCase = new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), ContentArea());
    auto *column = new QVBoxLayout(ContentArea());
    column->addWidget(PromptLabel);
    column->addWidget(SearchCombo);
    column->addWidget(CheckCase);
    column->addStretch();
    connect(CheckCase, &QCheckBox::toggled, this, [this](bool on) {
        if (QCompleter *c = SearchCombo->completer())
            c->setCaseSensitivity(on ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });
    // Enter on a row of the list: the dataset is on it, the dialog ends with OK.
    SearchCombo->OnChosen = [this](TJcxLookupComboBox *, bool found, Variant &, const QString &, TDataSet *) {
        if (found)
            SetModalResult(mrOk);
    };
    resize(width(), WindowHeight);
}

void TESearchIncr::Prepare(TDataSet *dataSet, const QString &keyFieldNames, const QString &searchFieldName,
                           const QString &initialText, int left, int top)
{
    m_dataSet = dataSet;
    m_initialText = initialText;
    m_activated = false;
    if (left != 0 || top != 0) {
        SetPosition(poDesigned);
        move(left, top);
    } else {
        SetPosition(poScreenCenter);
    }
    if (!dataSet)
        return;
    m_searchField = searchFieldName;
    if (m_searchField.isEmpty()) {
        TDBSortAgent agent(dataSet);
        QString sortField;
        if (agent.GetSortTextOrIndexFields(sortField) && !sortField.isEmpty())
            agent.SortByField(sortField, TDBSortAgent::sdAscending, false);
        m_searchField = sortField;
    }
    m_searchField = FirstFieldName(m_searchField);
    m_keyFields = keyFieldNames.isEmpty() ? SearchIncrKeyFieldNames(dataSet, m_searchField) : keyFieldNames;
    m_gridMode = dataSet->RecordCount() > GridModeRecordLimit;

    // The columns: the search field, then the dataset's fields in order (ten
    // at most; all of them for four or fewer), then the key field.
    m_listFields.clear();
    auto add = [this, dataSet](const QString &name) {
        TField *f = dataSet->FindField(name);
        if (f && f->Visible() && !m_listFields.contains(f->FieldName(), Qt::CaseInsensitive))
            m_listFields << f->FieldName();
    };
    add(m_searchField);
    const int limit = dataSet->FieldCount() <= AllFieldsLimit ? dataSet->FieldCount() : MaxListFields;
    for (int i = 0; i < dataSet->FieldCount() && m_listFields.size() < limit; ++i)
        add(dataSet->Fields()[i]->FieldName());
    add(FirstFieldName(m_keyFields));

    SearchCombo->Params()->SetIncrementalSource(FirstFieldName(m_keyFields), m_listFields.join(u';'), QString(), dataSet);
    SearchCombo->SetSearchMode(TSearchSimilarIncrementalParams::smIncremental);
    SearchCombo->SetIncrementalFiltering(!m_gridMode);
    SearchCombo->SetFirstColumnWidth(std::max(SearchCombo->minimumWidth() / 3, 60));
    resize(width(), WindowHeight);
}

void TESearchIncr::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    SearchCombo->setFocus();
    if (m_activated)
        return;
    m_activated = true;
    // The first character of the initial text is typed into the empty box,
    // which starts the search.
    SearchCombo->lineEdit()->clear();
    if (!m_initialText.isEmpty()) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, m_initialText.left(1));
        QApplication::sendEvent(SearchCombo, &key);
    }
}

bool ExecuteSearchIncr(TDataSet *dataSet, const QString &keyFieldNames, const QString &searchFieldName,
                       const QString &initialText, bool, int left, int top)
{
    if (!dataSet)
        return false;
    TESearchIncr dlg;
    dlg.Prepare(dataSet, keyFieldNames, searchFieldName, initialText, left, top);
    return dlg.ShowModal() == mrOk;
}
