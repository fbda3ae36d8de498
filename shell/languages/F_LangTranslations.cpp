/*
 * Edits the translations of one object, named by ObjectName and ObjectKey, in a grid inside a
 * modal dialog. The shell owns the dataset, fills in new rows and refuses duplicates; the frame
 * turns actions into shell calls and enables Apply and Cancel from the change count; the dialog
 * reloads the rows whenever it is shown. The object's name and key must therefore be set before
 * the dialog is shown, and the target language before a row is appended. Edits pass from the grid
 * to the dataset's cache and reach the server through ApplyUpdates.
 */
#include "languages/F_LangTranslations.h"

#include "languages/AppLanguagesDB.h"

#include "settings/AppLanguagesPersist.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "connection/ConnectSupport.h"
#include "connection/WorkConnection.h"
#include "grids/JDBGrid.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
const QString TranslationsTable = QStringLiteral("lang_translations");
const QString DialogCaption = QStringLiteral("Tłumaczenie");
const QString LanguageChoiceCaption = QStringLiteral("Wybór języka");
constexpr int DialogTopOffset = 72;
constexpr int DialogLeftOffset = 80;
constexpr int DialogWidthLess = 180;
constexpr int DialogHeightLess = 200;

// A missing field reads as an empty string, so callers need no test of their own.
QString text(TDataSet *ds, const QString &field)
{
    TField *f = ds->FindField(field);
    return f ? f->AsString() : QString();
}
// A field that the query did not return is skipped silently.
void setText(TDataSet *ds, const QString &field, const QString &value)
{
    if (TField *f = ds->FindField(field))
        f->SetAsString(value);
}
}   // namespace

// --- TShellLangTranslations ------------------------------------------------------

const QString TShellLangTranslations::DefaultSQLPattern = QStringLiteral(
    "SELECT L.name ,T.context, T.from_lang, T.fromstr, T.object_key, T.object_name, T.to_lang, T.tostr FROM "
    "lang_translations T Inner JOIN languages L ON  L.lang_id = T.To_lang Where T.object_name = %1 and "
    "T.object_key = %2 ");
// beforePost splits this list to compare rows; the same four fields carry pfInKey in shapeFields,
// and the two should change together.
const QString TShellLangTranslations::KeyFields = QStringLiteral("context;from_lang;to_lang;fromstr");

TShellLangTranslations::TShellLangTranslations() : m_dataSet(std::make_unique<TJSQLClientDataSet>())
{
    m_dataSet->setObjectName(QStringLiteral("cdsLangTranslations"));
    // Rows are found on the server by their key fields alone, so the flags set in shapeFields
    // decide which row an update hits.
    m_dataSet->SetUpdateMode(upWhereKeyOnly);
    // The query joins two tables; the provider is told here which one receives the changes.
    m_dataSet->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) {
        name = TranslationsTable;
    };
    m_dataSet->OnNewRecord = [this](TDataSet *) { newRecord(); };
    m_dataSet->BeforePost = [this](TDataSet *) { beforePost(); };
}

TShellLangTranslations::~TShellLangTranslations() = default;

QString TShellLangTranslations::GetDefaultSQL() const
{
    // The object's name and key are values: they go in escaped.
    TSQLConnection *conn = WorkConnection();
    // Without a connection the quotes are doubled by hand: O'Neil becomes 'O''Neil'.
    auto quoted = [conn](const QString &v) {
        return conn ? conn->QuotedString(v) : u'\'' + QString(v).replace(u'\'', QLatin1String("''")) + u'\'';
    };
    // Both values go in with one arg call. Two chained calls would also replace a "%2" that
    // happened to stand inside the object's name.
    return DefaultSQLPattern.arg(quoted(ObjectName), quoted(ObjectKey));
}

void TShellLangTranslations::shapeFields()
{
    // The name column comes from the joined languages table, so it has no provider flags and stays
    // out of the updates. The four key fields are hidden but must be in the query, as they
    // identify the row when it is written.
    struct Shape {
        const char *name;
        const char *label;
        TProviderFlags flags;
        bool visible;
    } shapes[] = {
        {"name", "Język", 0, true},
        {"tostr", "Tłumaczenie", pfInUpdate, true},
        {"context", "", pfInUpdate | pfInKey | pfInWhere, false},
        {"from_lang", "", pfInUpdate | pfInKey | pfInWhere, false},
        {"to_lang", "", pfInUpdate | pfInKey | pfInWhere, false},
        {"fromstr", "", pfInUpdate | pfInKey | pfInWhere, false},
        {"object_key", "", pfInUpdate, false},
        {"object_name", "", pfInUpdate, false},
    };
    for (const Shape &s : shapes) {
        if (TField *f = m_dataSet->FindField(QString::fromLatin1(s.name))) {
            f->SetProviderFlags(s.flags);
            f->SetVisible(s.visible);
            // An empty label leaves the field's own caption as it is; these fields are hidden
            // anyway.
            if (*s.label)
                f->SetDisplayLabel(QString::fromUtf8(s.label));
        }
    }
}

void TShellLangTranslations::Refresh()
{
    TSQLConnection *conn = WorkConnection();
    if (!conn)
        return;
    // Closed before the connection and the command change. The fields are shaped after Open,
    // because shapeFields looks them up in the opened dataset.
    m_dataSet->Close();
    m_dataSet->SetSQLConnection(conn);
    m_dataSet->SetCommandText(GetDefaultSQL());
    m_dataSet->Open();
    shapeFields();
}

void TShellLangTranslations::Append()
{
    m_dataSet->Append();
}

void TShellLangTranslations::Post()
{
    // Does nothing when the dataset is closed or just browsing, so callers may call it at any
    // time.
    if (m_dataSet->Active() && (m_dataSet->State() == dsEdit || m_dataSet->State() == dsInsert))
        m_dataSet->Post();
}

int TShellLangTranslations::ApplyUpdates(int MaxErrors)
{
    // A row still being edited is posted first so that it is among the changes written. If
    // beforePost refuses it, the exception leaves here and nothing is applied.
    Post();
    return m_dataSet->Active() ? m_dataSet->ApplyUpdates(MaxErrors) : 0;
}

void TShellLangTranslations::CancelUpdates()
{
    if (m_dataSet->Active())
        m_dataSet->CancelUpdates();
}

int TShellLangTranslations::ChangeCount() const
{
    return m_dataSet->Active() ? m_dataSet->ChangeCount() : 0;
}

void TShellLangTranslations::newRecord()
{
    // Runs inside Append and copies the shell's current values. The object key goes into three
    // fields: with ObjectKey "17" and LangId "en", the row gets object_key, fromstr and context
    // "17" and to_lang "en". New rows of one object thus differ in their key just by the
    // languages.
    TDataSet *ds = m_dataSet.get();
    IAppLanguages *languages = AppLanguages();
    setText(ds, QStringLiteral("from_lang"), languages ? languages->GetLanguage() : DefaultLanguageCode());
    setText(ds, QStringLiteral("to_lang"), LangId);
    setText(ds, QStringLiteral("object_name"), ObjectName);
    setText(ds, QStringLiteral("object_key"), ObjectKey);
    setText(ds, QStringLiteral("fromstr"), ObjectKey);
    setText(ds, QStringLiteral("context"), ObjectKey);
    setText(ds, QStringLiteral("name"), LangName);
}

// Another row of the same context, source language, target language and
// source text: the object has that translation already. The post stops
// quietly and the row stays in edit for the user to change or cancel.
void TShellLangTranslations::beforePost()
{
    TDataSet *ds = m_dataSet.get();
    const QStringList keys = KeyFields.split(u';');
    QStringList mine;
    QList<TField *> fields;
    for (const QString &k : keys) {
        // Without one of the key fields no comparison is possible, and the post goes ahead
        // unchecked.
        TField *f = ds->FindField(k);
        if (!f)
            return;
        fields << f;
        mine << f->AsString();
    }
    // An edited row must not be compared with itself: when row 3 is edited, own is 3 and the loop
    // skips it. A row being inserted uses -1, which matches no row number.
    const int own = ds->State() == dsInsert ? -1 : ds->CursorPosition();
    for (int row = 0; row < ds->RecordCount(); ++row) {
        if (row == own)
            continue;
        bool same = true;
        // Letter case is ignored, so "EN" and "en" count as the same language. The loop ends at
        // the first field that differs.
        for (qsizetype i = 0; i < fields.size() && same; ++i)
            same = ds->FieldValueAt(fields[i], row).ToString().compare(mine[i], Qt::CaseInsensitive) == 0;
        if (!same)
            continue;
        ScreenErrorReport(TFRLangTranslations::DuplicateMessage + u'"' + text(ds, QStringLiteral("name")) + u'"',
                          nullptr);
        // Raised from BeforePost, this exception keeps the post from completing. The user has
        // already seen the message, so Abort adds none.
        Abort();
    }
}

// --- TFRLangTranslations ---------------------------------------------------------

const QString TFRLangTranslations::DuplicateMessage = QStringLiteral("Powtórzone tłumaczenie dla języka: ");
const QString TFRLangTranslations::DeleteQuestion = QStringLiteral("Czy usunąć tą pozycję?");

// m_source has no Qt parent; the destructor deletes it by hand.
TFRLangTranslations::TFRLangTranslations(QWidget *parent)
    : QWidget(parent), m_shell(std::make_unique<TShellLangTranslations>()), m_source(new TDataSource())
{
    setObjectName(QStringLiteral("FRLangTranslations"));
    m_source->setObjectName(QStringLiteral("dsLangTranslations"));
    m_source->SetDataSet(m_shell->DataSet());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Caption = new QLabel(QStringLiteral("Tłumaczenie ..."), this);
    Caption->setObjectName(QStringLiteral("PanelCaption"));
    Caption->setMargin(4);
    layout->addWidget(Caption);
    GL = new TGridList(this);
    GL->setObjectName(QStringLiteral("GL"));
    GL->SetDataSource(m_source);
    layout->addWidget(GL, 1);

    // The shortcuts work while the focus is within the frame. That context needs the action to be
    // added to the widget itself, hence addAction.
    auto makeAction = [this](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    ActionNew = makeAction("ActionNew", QStringLiteral("Dodaj"), QKeySequence(Qt::CTRL | Qt::Key_N));
    ActionDelete = makeAction("ActionDelete", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionApply = makeAction("ActionApply", QStringLiteral("Zastosuj"), QKeySequence(Qt::CTRL | Qt::Key_F9));
    ActionCancel = makeAction("ActionCancel", QStringLiteral("Anuluj zmiany"), QKeySequence());
    connect(ActionNew, &QAction::triggered, this, &TFRLangTranslations::ActionNewExecute);
    connect(ActionDelete, &QAction::triggered, this, &TFRLangTranslations::ActionDeleteExecute);
    connect(ActionApply, &QAction::triggered, this, &TFRLangTranslations::ActionApplyExecute);
    connect(ActionCancel, &QAction::triggered, this, &TFRLangTranslations::ActionCancelExecute);
    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    PM->addActions({ActionNew, ActionDelete, ActionApply, ActionCancel});
    GL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GL, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PM->popup(GL->viewport()->mapToGlobal(at)); });

    auto *bottom = new QHBoxLayout();
    // The button mirrors its action: a click triggers it, and each change of the action copies the
    // enabled state. mid(6) cuts off "Action", so ActionNew gives ButtonNew.
    auto button = [this](QAction *a) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QStringLiteral("Button") + a->objectName().mid(6));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        // Inside a dialog, Enter would otherwise press one of these buttons instead of the
        // dialog's default one.
        b->setAutoDefault(false);
        return b;
    };
    ButtonNew = button(ActionNew);
    ButtonDelete = button(ActionDelete);
    ButtonApply = button(ActionApply);
    ButtonCancel = button(ActionCancel);
    bottom->addWidget(ButtonNew);
    bottom->addWidget(ButtonDelete);
    bottom->addStretch(1);
    bottom->addWidget(ButtonApply);
    bottom->addWidget(ButtonCancel);
    layout->addLayout(bottom);

    // These events keep Apply and Cancel up to date after grid edits. Applying and cancelling are
    // not among them, so those actions call UpdateActions themselves.
    m_shell->DataSet()->AfterPost = [this](TDataSet *) { UpdateActions(); };
    m_shell->DataSet()->AfterDelete = [this](TDataSet *) { UpdateActions(); };
    m_shell->DataSet()->AfterOpen = [this](TDataSet *) { UpdateActions(); };
    // Runs after the buttons are connected, so they take over the initial disabled state too.
    UpdateActions();
}

TFRLangTranslations::~TFRLangTranslations()
{
    // The grid outlives this body as a child widget, and the shell is destroyed after it as a
    // member. Both links are cut first so that neither keeps a pointer to the deleted source.
    GL->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
    delete m_source;
}

void TFRLangTranslations::UpdateActions()
{
    const bool changed = m_shell->ChangeCount() > 0;
    ActionApply->setEnabled(changed);
    ActionCancel->setEnabled(changed);
}

void TFRLangTranslations::ActionNewExecute()
{
    // The list lives until the end of this method; the chosen values are copied into the shell
    // before it goes.
    std::unique_ptr<TClientDataSet> languages = TAppLanguagesDB::ActiveLanguages();
    IDbGuiSupport *choice = DbGuiSupport();
    if (!languages || !choice)
        return;
    for (const char *hidden : {"img_id", "active", "character_set"})
        if (TField *f = languages->FindField(QLatin1String(hidden)))
            f->SetVisible(false);
    if (TField *f = languages->FindField(QStringLiteral("lang_id")))
        f->SetDisplayLabel(QStringLiteral("ID"));
    if (TField *f = languages->FindField(QStringLiteral("name")))
        f->SetDisplayLabel(QStringLiteral("język"));
    // A cancelled choice leaves the shell and its rows untouched.
    if (!choice->ChoiceFromDataSet(LanguageChoiceCaption, languages.get(), 0, 0))
        return;
    // A row can be appended to an open dataset only. An open one is not refreshed, as that would
    // drop the cached changes.
    if (!m_shell->DataSet()->Active())
        m_shell->Refresh();
    // The choice is read from the list's current row. Both values must be set before Append,
    // because newRecord copies them during that call.
    m_shell->LangId = text(languages.get(), QStringLiteral("lang_id"));
    m_shell->LangName = text(languages.get(), QStringLiteral("name"));
    m_shell->Append();
    GL->setFocus();
    if (const int column = GL->ColumnIndexByFieldName(QStringLiteral("tostr")); column >= 0)
        GL->SelectColumnByFieldName(QStringLiteral("tostr"));
}

void TFRLangTranslations::ActionDeleteExecute()
{
    TDataSet *ds = m_shell->DataSet();
    if (!ds->Active() || ds->RecordCount() == 0 || !ScreenQuestion(DeleteQuestion, false))
        return;
    // A pending edit is settled before the delete; if it is refused as a duplicate, the exception
    // stops the deletion as well.
    m_shell->Post();
    ds->Delete();
    // This writes the whole cache, so earlier unsaved changes to other rows go to the server along
    // with the deletion.
    m_shell->ApplyUpdates(-1);
    m_shell->Refresh();
    UpdateActions();
}

void TFRLangTranslations::ActionApplyExecute()
{
    m_shell->ApplyUpdates(-1);
    UpdateActions();
}

void TFRLangTranslations::ActionCancelExecute()
{
    // CancelUpdates raises none of the three events handled in the constructor, so the buttons are
    // updated here.
    m_shell->CancelUpdates();
    UpdateActions();
}

// --- TLangTranslationsModalForm --------------------------------------------------

TLangTranslationsModalForm::TLangTranslationsModalForm(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("LangTranslationsModalForm"));
    setWindowTitle(DialogCaption);
    auto *layout = new QVBoxLayout(ContentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new TFRLangTranslations(ContentArea());
    layout->addWidget(m_frame);
}

void TLangTranslationsModalForm::showEvent(QShowEvent *event)
{
    TEOkCancelDlg::showEvent(event);
    // Loaded here and not in the constructor, since the caller sets the object's name and key on
    // the finished dialog. Showing it again reads the rows anew.
    m_frame->Shell().Refresh();
    m_frame->GL->setFocus();
}

std::function<bool(TLangTranslationsModalForm &)> &TranslationsDialogRunner()
{
    // One runner for the whole program, empty until something is assigned through the returned
    // reference.
    static std::function<bool(TLangTranslationsModalForm &)> runner;
    return runner;
}

bool ShowTranslationsDialog(const QString &ObjectName, const QString &ObjectKey, int Top, int Height, int Width,
                            int Left)
{
    TLangTranslationsModalForm dialog;
    // Offset into the calling window and smaller than it: for a window at left 100, top 50, 1000
    // wide and 700 high, the dialog is at 180, 122 and measures 820 by 500. The minimum is 300 by
    // 200, so a width of 400 gives 300, not 220.
    dialog.setGeometry(Left + DialogLeftOffset, Top + DialogTopOffset, qMax(Width - DialogWidthLess, 300),
                       qMax(Height - DialogHeightLess, 200));
    TShellLangTranslations &shell = dialog.Frame()->Shell();
    shell.ObjectName = ObjectName;
    shell.ObjectKey = ObjectKey;
    bool ok = false;
    if (TranslationsDialogRunner()) {
        // Showing the dialog fires showEvent, so the rows are loaded before the runner gets it.
        dialog.show();
        ok = TranslationsDialogRunner()(dialog);
    } else {
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (ok) {
        shell.Post();
        dialog.Frame()->ActionApplyExecute();
    }
    // The dialog is local and owns the frame and its shell, so changes still cached after a cancel
    // disappear on return.
    return ok;
}
