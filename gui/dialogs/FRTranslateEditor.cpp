/*
 * Runs the editor of the translation dictionary: two grids over the same table, one of
 * translations and one of key values, plus a two-step way of adding a single entry. The
 * constructor opens both datasets, builds the actions, pages and edits, and ties them together;
 * after that the mode string decides which pages show and which edits count as the input. New and
 * changed rows are first posted to the datasets in memory and reach the database when
 * ActionApplyExecute runs, after which the translation service's own dictionary is reloaded. The
 * dialog at the end hosts the frame, answers its callbacks by saving or dropping the changes and
 * closing, and EditTranslation is the call that opens it.
 */
#include "dialogs/FRTranslateEditor.h"

#include "controls/ControlBox.h"
#include "grids/JDBGrid.h"
#include "objects/Guid.h"
#include "settings/AppLanguagesDBPersist.h"
#include "ui/Panel.h"

#include "connection/WorkConnection.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/SqlConnection.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

const QString TFRTranslateEditor::ModeNew = QStringLiteral("New");
const QString TFRTranslateEditor::ModeBrowse = QStringLiteral("Browse");
const QString TFRTranslateEditor::ModeKeys = QStringLiteral("Keys");
// The two SELECT statements below spell this code out again, and new rows are stamped with this
// constant, so the three must change together; otherwise a row added here would not be selected on
// the next open.
const QString TFRTranslateEditor::SourceLanguage = QStringLiteral("pl");

namespace {
const QString EditorTable = QStringLiteral("lang_translations");
// The two statements divide the rows with source language pl by their target: any other language
// makes a translation, pl itself makes a key value. No row can therefore be in both views.
const QString EditorTranslationsSQL = QStringLiteral(
    "SELECT * FROM lang_translations WHERE Object_Name = '' AND from_lang = 'pl' AND to_lang <> 'pl' ");
const QString EditorKeyValuesSQL =
    QStringLiteral("SELECT * FROM lang_translations WHERE Object_Name = '' AND from_lang = 'pl' AND to_lang = 'pl' ");
const QString EditorUnknownTranslation = QStringLiteral("?");

// Gives an empty string for a null, closed or empty dataset and for an unknown column, so callers
// can use it without checks of their own, but cannot tell these cases from a field that is really
// empty.
QString editorFieldText(TDataSet *ds, const QString &name)
{
    TField *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

// The first row (in the dataset's order) that the test accepts; the
// dataset stands on it. False, and the dataset where it was, when none.
bool editorFindRow(TDataSet *ds, const std::function<bool()> &accept)
{
    // The test takes no row argument: it reads the dataset's current row, so it has to look at the
    // same dataset that is passed as ds.
    if (!ds || !ds->Active())
        return false;
    // The search moves the dataset's own cursor, so the starting place is remembered for the case
    // that nothing matches.
    const TBookmark start = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (accept())
            return true;
    if (ds->BookmarkValid(start))
        ds->GotoBookmark(start);
    return false;
}

// Makes a named action that belongs to the owner widget. An action without a key gets no shortcut
// at all.
QAction *editorAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // With this context the key works only while the focus is in the owner or one of its
        // children, and Qt honours it only for an action added to a widget, which is why addAction
        // follows.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    owner->addAction(a);
    return a;
}

// Makes a push button that triggers the action and follows its enabled and visible state, so
// UpdateActions needs to touch only the actions. The button's name is the action's with a B in
// front; a second button for the same action gets the same name unless the caller renames it.
QPushButton *editorButton(QAction *action, QWidget *parent)
{
    auto *b = new QPushButton(action->text(), parent);
    b->setObjectName(QStringLiteral("B") + action->objectName());
    // Keeps Enter in one of the line edits from pressing this button when the frame stands in a
    // dialog.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    // Runs on later changes of the action only; the state at the moment of creation is not copied.
    QObject::connect(action, &QAction::changed, b, [action, b] {
        b->setEnabled(action->isEnabled());
        b->setVisible(action->isVisible());
    });
    return b;
}
}   // namespace

TFRTranslateEditor::TFRTranslateEditor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRTranslateEditor"));
    // One request readies the service's dictionary.
    IAppLanguages *languages = AppLanguages();
    if (languages) {
        QString ignored;
        languages->TranslateOrKey(QStringLiteral("a"), QStringLiteral("en"), ignored, QString());
        m_dictionary = languages->GetDictionaryDataSet();
    }
    // The two views of the dictionary, each on its own statement and written
    // by its key (GUID); the service's dictionary is read again after a write.
    auto open = [](TJSQLClientDataSet *ds, const QString &sql) {
        ds->SetUpdateMode(upWhereKeyOnly);
        ds->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = EditorTable; };
        TSQLConnection *conn = WorkConnection();
        // Without a connection the dataset simply stays closed. The frame still builds, which is
        // why the methods below ask Active() before they touch rows.
        if (!conn || !conn->Connected())
            return;
        ds->SetSQLConnection(conn);
        ds->SetCommandText(sql);
        ds->Open();
        // Marks the GUID column alone as key and as part of the WHERE clause; the other columns
        // are only written. This has to come after Open, when the fields can be counted.
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields()[i]->SetProviderFlags(ds->Fields()[i]->FieldName().compare(LangGuidColumn, Qt::CaseInsensitive) == 0
                                                  ? TProviderFlags(pfInUpdate | pfInKey | pfInWhere)
                                                  : TProviderFlags(pfInUpdate));
        // The order by source text also decides which row a search finds: editorFindRow goes from
        // the top, so the first match is the first one in this order.
        ds->SetIndexFieldNames(LangFromStrColumn);
    };
    // Both datasets are made without an owner and are deleted in the destructor.
    auto *translations = new TJSQLClientDataSet();
    translations->setObjectName(QStringLiteral("CdsTranslate"));
    open(translations, EditorTranslationsSQL);
    CdsTranslate = translations;
    auto *keys = new TJSQLClientDataSet();
    keys->setObjectName(QStringLiteral("cdsKeyValues"));
    open(keys, EditorKeyValuesSQL);
    cdsKeyValues = keys;
    // The first row's language is the starting choice. With no rows it is empty, and fillLanguages
    // then takes the first active language.
    m_targetLanguage = editorFieldText(CdsTranslate, LangToLangColumn);

    ActionApply = editorAction(this, "ActionApply", QStringLiteral("Zapisz w bazie"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    ActionCancelApply = editorAction(this, "ActionCancelApply", QStringLiteral("Anuluj zmiany"));
    ActionTranslateKeyValues = editorAction(this, "ActionTranslateKeyValues", QStringLiteral("Tłumacz wartość klucza"));
    ActionTranslateGoToETo = editorAction(this, "ActionTranslateGoToETo", QStringLiteral(">"));
    ActionTranslateEto = editorAction(this, "ActionTranslateEto", QStringLiteral("Tłumacz"));
    ActionBack = editorAction(this, "ActionBack", QStringLiteral("< &Wróć"));
    ActionNext = editorAction(this, "ActionNext", QStringLiteral("Następna >"));
    ActionTranslateNew = editorAction(this, "ActionTranslateNew", QStringLiteral("Dodaj..."));
    ActionTranslateNewWizard = editorAction(this, "ActionTranslateNewWizard", QStringLiteral("Nowe ..."));
    ActionCancelTranslate = editorAction(this, "ActionCancelTranslate", QStringLiteral("Anuluj"));
    ActionTranslateKeyValuesNew = editorAction(this, "ActionTranslateKeyValuesNew", QStringLiteral("Dodaj..."));
    connect(ActionApply, &QAction::triggered, this, &TFRTranslateEditor::ActionApplyExecute);
    connect(ActionCancelApply, &QAction::triggered, this, &TFRTranslateEditor::ActionCancelApplyExecute);
    connect(ActionTranslateKeyValues, &QAction::triggered, this, &TFRTranslateEditor::ActionTranslateKeyValuesExecute);
    // The focus is read before it moves to ETostr; in the other order the argument would be false
    // every time.
    connect(ActionTranslateGoToETo, &QAction::triggered, this, [this] {
        ProposeTranslation(EFromstr->hasFocus());
        ETostr->setFocus();
    });
    connect(ActionTranslateEto, &QAction::triggered, this, &TFRTranslateEditor::ActionTranslateEtoExecute);
    connect(ActionBack, &QAction::triggered, this, &TFRTranslateEditor::ActionBackExecute);
    connect(ActionNext, &QAction::triggered, this, &TFRTranslateEditor::ActionNextExecute);
    connect(ActionTranslateNew, &QAction::triggered, this, &TFRTranslateEditor::ActionTranslateNewExecute);
    connect(ActionTranslateNewWizard, &QAction::triggered, this, [this] { StartNewEntry(QString(), QString()); });
    connect(ActionCancelTranslate, &QAction::triggered, this, &TFRTranslateEditor::ActionCancelTranslateExecute);
    connect(ActionTranslateKeyValuesNew, &QAction::triggered, this,
            &TFRTranslateEditor::ActionTranslateKeyValuesNewExecute);

    // Builds one grid with its own data source and context menu. It may be called only after the
    // actions exist, since the menu takes them by pointer. The source goes into m_sources so the
    // destructor can free it.
    auto grid = [this](TClientDataSet *ds, const char *name, QWidget *page) {
        auto *g = new TGridList(page);
        g->setObjectName(QLatin1String(name));
        g->SetOptions(dgEditing | dgTitles | dgColumnResize | dgColLines | dgRowLines | dgIndicator |
                      dgAlwaysShowSelection);
        auto *source = new TDataSource();
        source->SetDataSet(ds);
        m_sources << source;
        g->SetDataSource(source);
        auto *menu = new QMenu(g);
        menu->addActions({ActionApply, ActionTranslateKeyValues});
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, menu,
                [g, menu](const QPoint &at) { menu->popup(g->viewport()->mapToGlobal(at)); });
        return g;
    };

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
    // Translations: the grid, the current row's texts, the adding panel.
    TS_Translate = new QWidget;
    GLTranslate = grid(CdsTranslate, "GLTranslate", TS_Translate);
    PanelTranslate = new QWidget(TS_Translate);
    PanelTranslate->setObjectName(QStringLiteral("PanelTranslate"));
    LFromstr = new QLabel(PanelTranslate);
    LTostr = new QLabel(PanelTranslate);
    for (QLabel *l : {LFromstr, LTostr}) {
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setWordWrap(true);
    }
    auto *current = new QHBoxLayout(PanelTranslate);
    current->setContentsMargins(0, 0, 0, 0);
    current->addWidget(LFromstr, 1);
    current->addWidget(LTostr, 1);
    current->addWidget(editorButton(ActionTranslateNew, PanelTranslate));
    PanelNewTranslate = new QWidget(TS_Translate);
    PanelNewTranslate->setObjectName(QStringLiteral("PanelNewTranslate"));
    CBto_lang = new QComboBox(PanelNewTranslate);
    CBto_lang->setObjectName(QStringLiteral("CBto_lang"));
    EFromstr = new QLineEdit(PanelNewTranslate);
    EFromstr->setObjectName(QStringLiteral("EFromstr"));
    ETostr = new QLineEdit(PanelNewTranslate);
    ETostr->setObjectName(QStringLiteral("ETostr"));
    EContext = new QLineEdit(PanelNewTranslate);
    EContext->setObjectName(QStringLiteral("EContext"));
    // The limit holds for text set by code as well as for typing: QLineEdit cuts a longer text
    // that setWork hands over to 250 characters.
    for (QLineEdit *e : {EFromstr, ETostr})
        e->setMaxLength(250);
    EContext->setMaxLength(100);
    auto *adding = new QGridLayout(PanelNewTranslate);
    adding->setContentsMargins(0, 0, 0, 0);
    adding->addWidget(new QLabel(QStringLiteral("Wyrażenie..."), PanelNewTranslate), 0, 0);
    adding->addWidget(EFromstr, 0, 1);
    adding->addWidget(editorButton(ActionTranslateGoToETo, PanelNewTranslate), 0, 2);
    adding->addWidget(new QLabel(QStringLiteral("Tłumaczenie..."), PanelNewTranslate), 1, 0);
    adding->addWidget(ETostr, 1, 1);
    adding->addWidget(editorButton(ActionTranslateEto, PanelNewTranslate), 1, 2);
    adding->addWidget(new QLabel(QStringLiteral("Tłumacz na język..."), PanelNewTranslate), 2, 0);
    adding->addWidget(CBto_lang, 2, 1);
    adding->addWidget(new QLabel(QStringLiteral("Kontekst"), PanelNewTranslate), 3, 0);
    adding->addWidget(EContext, 3, 1);
    // This panel and PanelTranslate take turns in the same place: ActionTranslateNewExecute shows
    // this one, and saving or cancelling brings the other back.
    PanelNewTranslate->hide();
    auto *translateColumn = new QVBoxLayout(TS_Translate);
    translateColumn->addWidget(GLTranslate, 1);
    translateColumn->addWidget(PanelTranslate);
    translateColumn->addWidget(PanelNewTranslate);

    TS_KeyValues = new QWidget;
    GLKeyValues = grid(cdsKeyValues, "GLKeyValues", TS_KeyValues);
    auto *keyColumn = new QVBoxLayout(TS_KeyValues);
    keyColumn->addWidget(GLKeyValues, 1);
    auto *keyRow = new QHBoxLayout;
    keyRow->addStretch(1);
    keyRow->addWidget(editorButton(ActionTranslateKeyValues, TS_KeyValues));
    keyRow->addWidget(editorButton(ActionTranslateKeyValuesNew, TS_KeyValues));
    keyColumn->addLayout(keyRow);

    // The two steps of adding one translation.
    TS_NewTranslate_1 = new QWidget;
    EWizFromstr = new QLineEdit(TS_NewTranslate_1);
    EWizFromstr->setObjectName(QStringLiteral("EWizFromstr"));
    EWizFromstr->setMaxLength(250);
    LBto_lang = new QListWidget(TS_NewTranslate_1);
    LBto_lang->setObjectName(QStringLiteral("LBto_lang"));
    auto *step1 = new QVBoxLayout(TS_NewTranslate_1);
    step1->addWidget(new QLabel(QStringLiteral("Wyrażenie..."), TS_NewTranslate_1));
    step1->addWidget(EWizFromstr);
    step1->addWidget(new QLabel(QStringLiteral("Tłumacz na język..."), TS_NewTranslate_1));
    step1->addWidget(LBto_lang, 1);
    auto *step1Buttons = new QHBoxLayout;
    step1Buttons->addStretch(1);
    step1Buttons->addWidget(editorButton(ActionNext, TS_NewTranslate_1));
    step1Buttons->addWidget(editorButton(ActionCancelTranslate, TS_NewTranslate_1));
    step1->addLayout(step1Buttons);

    TS_NewTranslate_2 = new QWidget;
    EWizFromstr2 = new QLineEdit(TS_NewTranslate_2);
    EWizFromstr2->setObjectName(QStringLiteral("EWizFromstr2"));
    // Shows the expression from step 1 for reference only; its text is copied from EWizFromstr by
    // the connection made further down.
    EWizFromstr2->setEnabled(false);
    EWiztostr = new QLineEdit(TS_NewTranslate_2);
    EWiztostr->setObjectName(QStringLiteral("EWiztostr"));
    EWiztostr->setMaxLength(250);
    EWizContext = new QLineEdit(TS_NewTranslate_2);
    EWizContext->setObjectName(QStringLiteral("EWizContext"));
    EWizContext->setMaxLength(100);
    auto *step2 = new QVBoxLayout(TS_NewTranslate_2);
    step2->addWidget(new QLabel(QStringLiteral("Wyrażenie..."), TS_NewTranslate_2));
    step2->addWidget(EWizFromstr2);
    step2->addWidget(new QLabel(QStringLiteral("Tłumaczenie..."), TS_NewTranslate_2));
    step2->addWidget(EWiztostr);
    step2->addWidget(new QLabel(QStringLiteral("Kontekst"), TS_NewTranslate_2));
    step2->addWidget(EWizContext);
    step2->addStretch(1);
    auto *step2Buttons = new QHBoxLayout;
    step2Buttons->addStretch(1);
    step2Buttons->addWidget(editorButton(ActionBack, TS_NewTranslate_2));
    auto *translate = editorButton(ActionTranslateEto, TS_NewTranslate_2);
    // ActionTranslateEto already has a button on the translations page, so this one gets a name of
    // its own to keep the two apart.
    translate->setObjectName(QStringLiteral("BActionTranslateEto2"));
    step2Buttons->addWidget(translate);
    step2Buttons->addWidget(editorButton(ActionCancelTranslate, TS_NewTranslate_2));
    step2->addLayout(step2Buttons);

    // addTab hands the parentless pages over to the tab widget. All four are added here, and
    // ApplyMode hides the two that the mode does not use.
    Pages->addTab(TS_Translate, QStringLiteral("Tłumaczenia"));
    Pages->addTab(TS_KeyValues, QStringLiteral("Słowa kluczowe"));
    Pages->addTab(TS_NewTranslate_1, QStringLiteral("Krok 1"));
    Pages->addTab(TS_NewTranslate_2, QStringLiteral("Krok 2"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Pages);

    // The texts typed, the languages chosen, the rows shown.
    connect(EWizFromstr, &QLineEdit::textEdited, this, &TFRTranslateEditor::SourceTyped);
    // textEdited fires for the user's typing and not for setText, so filling the edits in setWork
    // does not move the translations grid.
    connect(EFromstr, &QLineEdit::textEdited, this, &TFRTranslateEditor::SourceTyped);
    // Here textChanged is needed, because step 2 must also show a source that was set by code and
    // never typed.
    connect(EWizFromstr, &QLineEdit::textChanged, EWizFromstr2, &QLineEdit::setText);
    auto contextChanged = [this](const QString &text) {
        if (!text.isEmpty())
            m_context = text;
    };
    connect(EContext, &QLineEdit::textEdited, this, contextChanged);
    connect(EWizContext, &QLineEdit::textEdited, this, contextChanged);
    // The list's row number is an index into m_languages. Clearing the list reports row -1, and
    // filling it reports rows nobody chose; the range test and m_filling keep both from changing
    // the target language.
    connect(LBto_lang, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0 && row < m_languages.size())
            SetTargetLanguage(m_languages[row].first);
    });
    connect(CBto_lang, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!m_filling && row >= 0 && row < m_languages.size())
            SetTargetLanguage(m_languages[row].first);
    });
    connect(Pages, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    // Keeps the two labels under the grid in step with the current row; on an empty dataset both
    // become blank.
    CdsTranslate->AfterScroll = [this](TDataSet *) {
        LFromstr->setText(editorFieldText(CdsTranslate, LangFromStrColumn));
        LTostr->setText(editorFieldText(CdsTranslate, LangToStrColumn));
        UpdateActions();
    };
    // A post can turn an unchanged dataset into one with changes to save, so the save and cancel
    // actions are judged again.
    CdsTranslate->AfterPost = [this](TDataSet *) { UpdateActions(); };
    cdsKeyValues->AfterPost = [this](TDataSet *) { UpdateActions(); };
    shapeGrids();
    fillLanguages();
    // New actions start enabled and visible. This first call brings them, and through their
    // changed signal the buttons, to the real state.
    UpdateActions();
}

TFRTranslateEditor::~TFRTranslateEditor()
{
    // The grids are child widgets and are destroyed only after this body, by the QWidget base.
    // They must let go of the sources first, then the sources go, and the datasets that these
    // point to go last.
    for (TGridList *g : {GLTranslate, GLKeyValues})
        g->SetDataSource(nullptr);
    qDeleteAll(m_sources);
    delete CdsTranslate;
    delete cdsKeyValues;
}

// Looks the code up without regard to case and gives the code itself when the language is not in
// the list, so the grid shows something for such a row.
QString TFRTranslateEditor::languageName(const QString &Lang) const
{
    for (const auto &[id, name] : m_languages)
        if (id.compare(Lang, Qt::CaseInsensitive) == 0)
            return name;
    return Lang;
}

// Decides which columns the grids show, in what order and under which captions. It works on the
// fields of an open dataset, so a closed one is passed over.
void TFRTranslateEditor::shapeGrids()
{
    struct Shape {
        TClientDataSet *ds;
        const char *field;
        const char *caption;
        int width;
    };
    // The order of the lines is the order of the columns. For the translations this gives fromstr
    // 0, to_lang 1, context 2 and tostr 3; for the key values fromstr 0, context 1 and tostr 2.
    // to_lang is left out there, because its statement admits only pl.
    const Shape shapes[] = {
        {CdsTranslate, "fromstr", "Wyrażenie do tłumaczenia", 28}, {CdsTranslate, "to_lang", "na język ...", 10},
        {CdsTranslate, "context", "kontekst", 15},                  {CdsTranslate, "tostr", "...tłumaczenie", 28},
        {cdsKeyValues, "fromstr", "Szukane wyrażenie (klucz)", 28}, {cdsKeyValues, "context", "kontekst", 15},
        {cdsKeyValues, "tostr", "...wartość klucza", 28},
    };
    for (TClientDataSet *ds : {CdsTranslate, cdsKeyValues}) {
        if (!ds->Active())
            continue;
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields()[i]->SetVisible(false);
        int position = 0;
        for (const Shape &s : shapes) {
            if (s.ds != ds)
                continue;
            // A column the dataset lacks is skipped without using up a position, so the columns
            // after it close the gap.
            if (TField *f = ds->FindField(QLatin1String(s.field))) {
                f->SetVisible(true);
                // The captions are UTF-8 bytes with Polish letters, which QLatin1String would
                // garble; the plain field names can use it.
                f->SetDisplayLabel(QString::fromUtf8(s.caption));
                f->SetDisplayWidth(s.width);
                f->SetIndex(position++);
            }
        }
    }
    // The language's name in place of its code; the code is what is stored.
    if (TField *lang = CdsTranslate->Active() ? CdsTranslate->FindField(LangToLangColumn) : nullptr) {
        // The handler looks into m_languages each time it runs, so it can be set before
        // fillLanguages has loaded the list, and it follows later reloads.
        lang->OnGetText = [this](TField *f, QString &text, bool) { text = languageName(f->AsString()); };
    }
}

// Reads the active languages and fills both choosers. Row i of LBto_lang, row i of CBto_lang and
// m_languages[i] must stay the same language, since the row handlers depend on it.
void TFRTranslateEditor::fillLanguages()
{
    m_languages.clear();
    if (IAppLanguages *languages = AppLanguages())
        if (TDataSet *ds = languages->GetActiveLanguages(); ds && ds->Active()) {
            for (ds->First(); !ds->Eof(); ds->Next()) {
                const QString id = editorFieldText(ds, QStringLiteral("lang_id"));
                if (!id.isEmpty())
                    m_languages.append({id, editorFieldText(ds, QStringLiteral("name"))});
            }
        }
    // Held until the method returns, so that neither clearing, adding nor selecting below counts
    // as a choice by the user.
    QScopedValueRollback<bool> filling(m_filling, true);
    LBto_lang->clear();
    CBto_lang->clear();
    // Row 0 is the fallback. With en and de in the list, a target of DE selects row 1 and is
    // rewritten as de, while a target of fr is not found and becomes en. With an empty list the
    // target stays as it was.
    int selected = 0;
    for (int i = 0; i < m_languages.size(); ++i) {
        LBto_lang->addItem(m_languages[i].second);
        CBto_lang->addItem(m_languages[i].second);
        if (m_languages[i].first.compare(m_targetLanguage, Qt::CaseInsensitive) == 0)
            selected = i;
    }
    if (!m_languages.isEmpty()) {
        m_targetLanguage = m_languages[selected].first;
        LBto_lang->setCurrentRow(selected);
        CBto_lang->setCurrentIndex(selected);
    }
}

// Besides the languages this empties the source and translation edits, so an entry to be worked on
// has to be set after it, as showEvent does.
void TFRTranslateEditor::ReloadLanguages()
{
    fillLanguages();
    setWork(QString(), QString());
    ApplyMode();
}

// Called when the user picks a language in either chooser, and moves the other one along.
void TFRTranslateEditor::SetTargetLanguage(const QString &Lang)
{
    if (Lang == m_targetLanguage)
        return;
    m_targetLanguage = Lang;
    // Without this, selecting the row in the other chooser would run its handler and come back
    // into this method.
    QScopedValueRollback<bool> filling(m_filling, true);
    for (int i = 0; i < m_languages.size(); ++i)
        if (m_languages[i].first == Lang) {
            LBto_lang->setCurrentRow(i);
            CBto_lang->setCurrentIndex(i);
        }
}

// Only ModeNew and ModeKeys are told apart; another string behaves like ModeBrowse.
void TFRTranslateEditor::SetMode(const QString &Mode)
{
    m_mode = Mode;
    ApplyMode();
}

void TFRTranslateEditor::ApplyMode()
{
    const bool adding = m_mode == ModeNew;
    // The frame can be used without a dialog around it, in which case there is no bar to hide.
    if (ButtonBar)
        ButtonBar->setVisible(!adding);
    // While an entry is added the tabs are out of sight, so the steps change through the Next and
    // Back actions alone.
    Pages->tabBar()->setVisible(!adding);
    Pages->setTabVisible(Pages->indexOf(TS_Translate), !adding);
    Pages->setTabVisible(Pages->indexOf(TS_KeyValues), !adding);
    Pages->setTabVisible(Pages->indexOf(TS_NewTranslate_1), adding);
    Pages->setTabVisible(Pages->indexOf(TS_NewTranslate_2), adding);
    // Comes last because hiding the current tab lets Qt move to another one; here the page the
    // mode starts with is chosen for certain.
    showPage(adding ? TS_NewTranslate_1 : m_mode == ModeKeys ? TS_KeyValues : TS_Translate);
}

void TFRTranslateEditor::showPage(QWidget *page)
{
    Pages->setCurrentWidget(page);
    if (page == TS_NewTranslate_1)
        EWizFromstr->setFocus();
    else if (page == TS_NewTranslate_2)
        EWiztostr->setFocus();
    else if (page == TS_Translate)
        GLTranslate->setFocus();
    else
        GLKeyValues->setFocus();
    // The tab widget's currentChanged signal does not come when the page was already the current
    // one, so the actions are refreshed here in any case.
    UpdateActions();
}

// The steps and the panel on the translations page have separate edits. The mode picks the pair
// that counts, which lets both ways of adding share the search and save code.
QString TFRTranslateEditor::workSource() const
{
    return (m_mode == ModeNew ? EWizFromstr : EFromstr)->text();
}
QString TFRTranslateEditor::workTranslation() const
{
    return (m_mode == ModeNew ? EWiztostr : ETostr)->text();
}
QString TFRTranslateEditor::workContext() const { return m_context; }

// Writes both sets of edits, so the texts are right whichever mode comes next. The context is
// taken from m_context and thus carries over from one entry to the next.
void TFRTranslateEditor::setWork(const QString &Source, const QString &Translation)
{
    EWizFromstr->setText(Source);
    EFromstr->setText(Source);
    EWiztostr->setText(Translation);
    ETostr->setText(Translation);
    EWizContext->setText(m_context);
    EContext->setText(m_context);
}

void TFRTranslateEditor::StartNewEntry(const QString &Source, const QString &Translation)
{
    setWork(Source, Translation);
    SetMode(ModeNew);
}

void TFRTranslateEditor::SourceTyped(const QString &Text)
{
    // An empty text is the beginning of every string and would throw the grid back to its first
    // row.
    if (Text.isEmpty())
        return;
    // Jumps to the first row whose source begins with the typed text: "za" stops at "Zapisz" if no
    // earlier row fits. Without a match the current row stays.
    editorFindRow(CdsTranslate, [this, &Text] {
        return editorFieldText(CdsTranslate, LangFromStrColumn).startsWith(Text, Qt::CaseInsensitive);
    });
}

// Looks for a row with the same target language and context whose source begins with the typed
// text. With target en, "Zam" finds a row "Zamknij" and proposes its translation, say "Close".
// Without a match the result is a question mark if the user comes from the source edit, otherwise
// the translation already typed.
void TFRTranslateEditor::ProposeTranslation(bool FromSourceEdit)
{
    const QString source = workSource();
    const bool found = !source.isEmpty() && editorFindRow(CdsTranslate, [this, &source] {
        return editorFieldText(CdsTranslate, LangToLangColumn).compare(m_targetLanguage, Qt::CaseInsensitive) == 0 &&
               editorFieldText(CdsTranslate, LangContextColumn) == m_context &&
               editorFieldText(CdsTranslate, LangFromStrColumn).startsWith(source, Qt::CaseInsensitive);
    });
    QString translation = workTranslation();
    if (found)
        translation = editorFieldText(CdsTranslate, LangToStrColumn);
    else if (FromSourceEdit)
        translation = EditorUnknownTranslation;
    EWiztostr->setText(translation);
    ETostr->setText(translation);
}

void TFRTranslateEditor::ActionNextExecute()
{
    // A click on the button can take the focus away from EWizFromstr, so being on step 1 counts as
    // well. The proposal must be made before showPage changes the current page.
    ProposeTranslation(EWizFromstr->hasFocus() || Pages->currentWidget() == TS_NewTranslate_1);
    showPage(TS_NewTranslate_2);
}

void TFRTranslateEditor::ActionBackExecute() { showPage(TS_NewTranslate_1); }

// Stores the entry in the translations dataset: changes the row that has the same target language,
// context and source, or appends one. Unlike in ProposeTranslation the whole source has to match,
// though not its case: "zamknij" updates "Zamknij", while "Zam" becomes a row of its own. A closed
// dataset or a blank source stores nothing and leaves the page as it is.
void TFRTranslateEditor::ActionTranslateEtoExecute()
{
    if (!CdsTranslate->Active())
        return;
    const QString source = workSource().trimmed();
    const QString translation = workTranslation();
    if (source.isEmpty())
        return;
    const bool found = editorFindRow(CdsTranslate, [this, &source] {
        return editorFieldText(CdsTranslate, LangToLangColumn).compare(m_targetLanguage, Qt::CaseInsensitive) == 0 &&
               editorFieldText(CdsTranslate, LangContextColumn) == m_context &&
               editorFieldText(CdsTranslate, LangFromStrColumn).compare(source, Qt::CaseInsensitive) == 0;
    });
    if (found) {
        // editorFindRow has left the dataset on the matching row, so Edit applies to exactly that
        // one; its source text keeps its old spelling.
        CdsTranslate->Edit();
        CdsTranslate->FieldByName(LangToStrColumn)->SetAsString(translation);
    } else {
        CdsTranslate->Append();
        // The GUID is the key by which updates are written, so a new row needs one before it is
        // posted.
        CdsTranslate->FieldByName(LangGuidColumn)->SetAsString(NewGUIDString());
        CdsTranslate->FieldByName(LangContextColumn)->SetAsString(m_context);
        CdsTranslate->FieldByName(LangFromLangColumn)->SetAsString(SourceLanguage);
        CdsTranslate->FieldByName(LangToLangColumn)->SetAsString(m_targetLanguage);
        CdsTranslate->FieldByName(LangFromStrColumn)->SetAsString(source);
        CdsTranslate->FieldByName(LangToStrColumn)->SetAsString(translation);
    }
    // Posts to the dataset in memory only. The row waits there until ActionApplyExecute.
    CdsTranslate->Post();
    PanelTranslate->show();
    PanelNewTranslate->hide();
    ApplyMode();
    // Called last, when the row is posted and the pages are reset, because the dialog's handler
    // may save and close.
    if (AfterTranslate)
        AfterTranslate();
}

void TFRTranslateEditor::ActionTranslateNewExecute()
{
    PanelTranslate->hide();
    PanelNewTranslate->show();
    EFromstr->setFocus();
}

// Closes the adding panel and goes back to the mode's first page. It leaves the datasets alone;
// dropping pending changes is up to the AfterCancel handler.
void TFRTranslateEditor::ActionCancelTranslateExecute()
{
    PanelNewTranslate->hide();
    PanelTranslate->show();
    ApplyMode();
    if (AfterCancel)
        AfterCancel();
}

void TFRTranslateEditor::ActionTranslateKeyValuesExecute()
{
    if (Pages->currentWidget() != TS_KeyValues)
        return;
    const QString value = editorFieldText(cdsKeyValues, LangToStrColumn);
    // A key's value is itself text in the source language, so it becomes the expression to
    // translate and also the first suggestion.
    StartNewEntry(value, value);
}

// Opens a new row in the key values grid and leaves it unposted, so the user can type the key and
// its value there. Source and target language are both pl, which is what makes the row a key
// value.
void TFRTranslateEditor::ActionTranslateKeyValuesNewExecute()
{
    if (!cdsKeyValues->Active())
        return;
    GLKeyValues->setFocus();
    cdsKeyValues->Append();
    cdsKeyValues->FieldByName(LangGuidColumn)->SetAsString(NewGUIDString());
    cdsKeyValues->FieldByName(LangFromLangColumn)->SetAsString(SourceLanguage);
    cdsKeyValues->FieldByName(LangToLangColumn)->SetAsString(SourceLanguage);
    cdsKeyValues->FieldByName(LangContextColumn)->SetAsString(m_context);
}

// Writes the changes of both datasets to the database.
void TFRTranslateEditor::ActionApplyExecute()
{
    bool written = false;
    for (TClientDataSet *ds : {CdsTranslate, cdsKeyValues}) {
        if (!ds->Active())
            continue;
        // A row still being edited is posted first, so that it is among the changes counted and
        // written below.
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
        if (ds->ChangeCount() > 0) {
            ds->ApplyUpdates(-1);
            written = true;
        }
    }
    // The service translates by its own copy of the dictionary: read again
    // unless it holds changes of its own.
    auto *service = dynamic_cast<TJSQLClientDataSet *>(m_dictionary);
    // The cast gives null when there is no dictionary or it is of another class, and the reload is
    // then left out. Closing and opening runs its statement again, which would lose changes it
    // holds, hence the test for zero.
    if (written && service && service->Active() && service->ChangeCount() == 0) {
        service->Close();
        service->Open();
    }
    UpdateActions();
}

void TFRTranslateEditor::ActionCancelApplyExecute()
{
    for (TClientDataSet *ds : {CdsTranslate, cdsKeyValues}) {
        if (!ds->Active())
            continue;
        // The open edit is given up first, then CancelUpdates takes back the rows already posted
        // but not yet written.
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
        ds->CancelUpdates();
    }
    UpdateActions();
}

// Derives the state of the actions from the datasets and the current page, keeping nothing of its
// own, so it can be called at any time once the pages exist.
void TFRTranslateEditor::UpdateActions()
{
    // Changes in either dataset count, whichever page is showing, since saving and cancelling
    // treat both together.
    const bool pending = (CdsTranslate->Active() && CdsTranslate->ChangeCount() > 0) ||
                         (cdsKeyValues->Active() && cdsKeyValues->ChangeCount() > 0);
    ActionApply->setEnabled(pending);
    ActionCancelApply->setEnabled(pending);
    QWidget *page = Pages->currentWidget();
    ActionTranslateKeyValues->setEnabled(page == TS_KeyValues && cdsKeyValues->Active() && !cdsKeyValues->IsEmpty());
    ActionNext->setVisible(page == TS_NewTranslate_1);
    ActionBack->setVisible(page == TS_NewTranslate_2);
}

// --- TTranslateEditorForm --------------------------------------------------------

TTranslateEditorForm::TTranslateEditorForm(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("TranslateEditorForm"));
    SetCaption(QStringLiteral("Tłumaczenie ..."));
    SetPosition(poScreenCenter);
    m_frame = new TFRTranslateEditor(ContentArea());
    auto *column = new QVBoxLayout(ContentArea());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // Lets ApplyMode hide the dialog's own buttons while an entry is added; the steps bring their
    // own.
    m_frame->ButtonBar = CBBottom;
    // When the dialog was opened to add one entry, storing it also writes it to the database and
    // closes with mrOk. In the other modes the entry stays pending and the dialog open.
    m_frame->AfterTranslate = [this] {
        if (m_frame->Mode() == TFRTranslateEditor::ModeNew) {
            m_frame->ActionApplyExecute();
            SetModalResult(mrOk);
        }
    };
    m_frame->AfterCancel = [this] {
        if (m_frame->Mode() == TFRTranslateEditor::ModeNew) {
            // Takes back the pending changes of both views, not just the entry being added.
            m_frame->ActionCancelApplyExecute();
            SetModalResult(mrCancel);
        }
    };
    auto *apply = new TButton(QStringLiteral("Zapisz w bazie"), mrNone, CBBottom);
    apply->setObjectName(QStringLiteral("ButtonApply"));
    connect(apply, &QPushButton::clicked, m_frame->ActionApply, &QAction::trigger);
    connect(m_frame->ActionApply, &QAction::changed, apply, [this, apply] { apply->setEnabled(m_frame->ActionApply->isEnabled()); });
    // The frame's constructor has already set the action's state, before the connection above
    // existed, so it is copied once by hand.
    apply->setEnabled(m_frame->ActionApply->isEnabled());
    AddBarButton(apply);
    auto *cancel = new TButton(QStringLiteral("Anuluj zmiany"), mrNone, CBBottom);
    cancel->setObjectName(QStringLiteral("ButtonCancelApply"));
    connect(cancel, &QPushButton::clicked, m_frame->ActionCancelApply, &QAction::trigger);
    connect(m_frame->ActionCancelApply, &QAction::changed, cancel,
            [this, cancel] { cancel->setEnabled(m_frame->ActionCancelApply->isEnabled()); });
    cancel->setEnabled(m_frame->ActionCancelApply->isEnabled());
    AddBarButton(cancel);
    resize(610, 405);
}

// Prepares the frame at the first show and not in the constructor, because EditTranslation sets
// Text and the mode after the form is made. Later shows keep what the user has entered.
void TTranslateEditorForm::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_frame->ReloadLanguages();
    if (m_frame->Mode() == TFRTranslateEditor::ModeNew) {
        resize(410, 245);
        // Has to follow ReloadLanguages, which empties the edits. The text serves as both source
        // and first translation.
        m_frame->StartNewEntry(Text, Text);
    } else {
        resize(610, 405);
    }
}

// Shows the dialog and waits until it closes; true means it ended with mrOk. Text is used only
// with ModeNew, where mrOk comes after the entry was posted and handed to ActionApplyExecute.
bool EditTranslation(const QString &Mode, const QString &Text)
{
    TTranslateEditorForm form;
    form.Text = Text;
    form.SetMode(Mode);
    return form.ShowModal() == mrOk;
}
