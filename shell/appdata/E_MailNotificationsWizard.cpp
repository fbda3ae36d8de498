/*
 * Walks the user through up to three grid pages (document kind, notification, people) and records
 * who gets mail for a record or a whole document kind. Each page follows one pattern: ExecAction
 * sends a step to the server procedure mail_alerty, then reopen reads a t_mail_ table with a fixed
 * select, so the step has to come first. The choices travel in two members, TargetGUID and
 * NotificationGUID, which CallText puts into every call; a page's choice must be stored before the
 * next page is entered. Changes to people stay in the client datasets until ApplyUpdates sends
 * them. CloseQuery finishes with the step "apply", CancelWizard with "clear".
 */
#include "appdata/E_MailNotificationsWizard.h"

#include "user/IUser60.h"

#include "connection/WorkConnection.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "grids/JDBGrid.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

// The table name is appended to form the right's key: for a table named "abc" the key is
// "Definicje_alertow_abc".
const QString TEMailNotificationsWizard::RightKeyPrefix = QStringLiteral("Definicje_alertow_");
const QString TEMailNotificationsWizard::MissingRightMessage = QStringLiteral("Brak uprawnienia (\"%1\").");
const QString TEMailNotificationsWizard::KindQuestion = QStringLiteral("Czy powiadomienie dla rodzaju dokumentu?");
// Filled by CallText: %1 the step, %2 TargetGUID, %3 the step's own argument, %4 the table name,
// %5 NotificationGUID. The quotes belong to the pattern, so the values must arrive escaped but
// unquoted.
const QString TEMailNotificationsWizard::CallPattern =
    QStringLiteral("CALL  mail_alerty('ALERT_ASSIGN.%1','%2','%3','%4','%5','','') ");
const QString TEMailNotificationsWizard::AddressCaption = QStringLiteral("Wprowadź adres mailowy");
const QString TEMailNotificationsWizard::RoleCaption = QStringLiteral("Wprowadź rolę");
// Both the combo box's list and the set of accepted roles. It is split at the commas with no
// trimming, so a blank after a comma would make SetRole reject that role.
const QString TEMailNotificationsWizard::Roles = QStringLiteral("To,Cc,Bcc");

namespace {
const QString DocTypeSQL = QStringLiteral("select * from t_mail_rodzaje");
// Descending order on uzywany puts the notifications in use at the top, each group then by title.
const QString NotificationSQL = QStringLiteral("select * from t_mail_alerty order by uzywany desc, Msg_Title ");
const QString PeopleSQL = QStringLiteral("select * from t_mail_alerty_osoby ");
const QString PeopleAddSQL = QStringLiteral("SELECT * FROM t_mail_alerty_osoby_all");
const QString PeopleTable = QStringLiteral("t_mail_alerty_osoby");
const QString PeopleAddTable = QStringLiteral("t_mail_alerty_osoby_all");
const QString AddPeopleCaption = QStringLiteral("Dodaj osobę");

// Field, caption (empty: hidden), width, provider flags. Each dataset has
// its own list: field names are found without regard to case, and the
// people to add name their address "adres" where the list has "Adres".
struct WizardField {
    const char *name;
    const char *caption;
    // Applied only when there is a caption; a hidden field's width is never read.
    int width;
    TProviderFlags flags;
};
// GUID is hidden but has to stay in the list's data: the Next button reads it as the chosen row's
// key. The same holds for NotificationFields.
const QList<WizardField> DocTypeFields = {
    {"nazwa", "Nazwa", 15, 0}, {"opis", "Opis", 50, 0}, {"rodzaj", "", 0, 0}, {"typ", "", 0, 0}, {"GUID", "", 0, 0},
};
const QList<WizardField> NotificationFields = {
    {"uzywany", "Używany", 8, 0}, {"Msg_Title", "Opis", 60, 0},    {"GUID", "", 0, 0},
    {"Msg_Mode", "", 0, 0},       {"Msg_SubMode", "", 0, 0},
};
// Written back by key (SchemaGUID and Adres); only the check and the role change.
const QList<WizardField> PeopleFields = {
    {"Checked", "Wysyłać", 7, pfInUpdate},
    {"Rola", "Rola", 5, pfInUpdate},
    {"Osoba", "Osoba", 40, 0},
    {"Adres", "Adres", 40, pfInKey | pfInWhere},
    {"SchemaGUID", "", 0, pfInKey | pfInWhere},
    {"GUID", "", 0, 0},
    {"OsobaGUID", "", 0, 0},
};
// Written back by the person's key; only the check changes.
const QList<WizardField> PeopleAddFields = {
    {"nazwisko", "Nazwisko", 30, 0}, {"imie1", "Imię", 20, 0},      {"adres", "Adres", 50, 0},
    {"checked", "", 0, pfInUpdate},  {"SchemaGUID", "", 0, 0},      {"OsobaGUID", "", 0, pfInKey | pfInWhere},
    {"ugrpguid", "", 0, 0},
};

// Serves as the test for "is there a current row" as well as the lookup: nullptr for a missing,
// closed or empty dataset and for an unknown field, so callers need a single check before they
// read or edit.
TField *currentField(TDataSet *ds, const QString &name)
{
    return ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(name) : nullptr;
}

// An edit still in the row buffer is not yet in the change log, so this has to run before
// ChangeCount is asked. The dataset may be closed but not null.
void postPending(TDataSet *ds)
{
    if (ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
}
}   // namespace

// Without a connection argument the wizard uses the shared WorkConnection(). The connection may
// still be null: ExecAction then does nothing and reopen leaves the dataset closed.
TEMailNotificationsWizard::TEMailNotificationsWizard(const QString &GUID, const QString &Table, QWidget *owner,
                                                     TSQLConnection *connection)
    : TEWizardPersist(owner), TargetGUID(GUID), TableName(Table),
      m_connection(connection ? connection : WorkConnection())
{
    setObjectName(QStringLiteral("EMailNotificationsWizard"));
    SetCaption(QStringLiteral("Powiadomienia mailowe"));
    SetRouteMapVisible(false);
    auto makeDataSet = [this](const char *name) {
        auto *ds = new TJSQLClientDataSet(Components());
        ds->setObjectName(QLatin1String(name));
        return ds;
    };
    cdsDocType = makeDataSet("cdsDocType");
    cdsNotification = makeDataSet("cdsNotification");
    cdsPeople = makeDataSet("cdsPeople");
    cdsPeopleAdd = makeDataSet("cdsPeopleAdd");
    // Updates find their row by the key fields alone, those marked pfInKey in PeopleFields, so
    // shapeFields must have set the flags before anything is applied. The handler below names the
    // table the updates go to.
    cdsPeople->SetUpdateMode(upWhereKeyOnly);
    cdsPeople->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = PeopleTable; };
    cdsPeopleAdd->SetUpdateMode(upWhereKeyOnly);
    cdsPeopleAdd->VqProvider()->OnGetTableName = [](TComponent *, TDataSet *, QString &name) { name = PeopleAddTable; };

    // The pages are added in the order they are walked. NextButtonClick enters index + 1, so this
    // order and the pg constants have to agree.
    GLDocType = addGridPage(SelectTheDocumentTypeIP, cdsDocType, "GLDocType", QStringLiteral("Wybierz rodzaj dokumentu"));
    GLNotification = addGridPage(AssignNotificationSelectionIP, cdsNotification, "GLNotification",
                                 QStringLiteral("Przypisz powiadomienie wybór"));
    GLPeople = addGridPage(AssignPeopleToNotificationsIP, cdsPeople, "GLPeople",
                           QStringLiteral("Przypisz osoby do powiadomień"));
    GLPeople->installEventFilter(this);
    connect(GLPeople, &QAbstractItemView::doubleClicked, this, [this] { ToggleChecked(); });

    // An action with a shortcut is also added to the people page, and its context limits the key
    // to that page and its children; Ctrl+F does nothing while the focus is on another page.
    // Actions without a key are reached through the menu only.
    auto action = [this](const char *name, const QString &caption, const QKeySequence &key = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            AssignPeopleToNotificationsIP->addAction(a);
        }
        return a;
    };
    ActionFind = action("ActionFind", QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F));
    mAddPeople = action("mAddPeople", QStringLiteral("Dodaj osobę z listy"));
    ActionAddUnlinkedPerson = action("Dodajinnosob1", QStringLiteral("Dodaj osobę niepowiązaną"));
    ActionCheck = action("ActionCheck", QStringLiteral("Wysyłać / nie wysyłać"));
    ActionRoleTo = action("ActionRoleTo", QStringLiteral("To"));
    ActionRoleCc = action("ActionRoleCc", QStringLiteral("Cc"));
    ActionRoleBcc = action("ActionRoleBcc", QStringLiteral("Bcc"));
    connect(ActionFind, &QAction::triggered, this, &TEMailNotificationsWizard::ActionFindExecute);
    connect(mAddPeople, &QAction::triggered, this, &TEMailNotificationsWizard::mAddPeopleClick);
    connect(ActionAddUnlinkedPerson, &QAction::triggered, this, &TEMailNotificationsWizard::AddUnlinkedPersonClick);
    connect(ActionCheck, &QAction::triggered, this, &TEMailNotificationsWizard::ToggleChecked);
    // The action's text is passed on as the role's stored value, so these captions cannot be
    // translated without SetRole refusing them. The pointer is captured by value because the loop
    // variable is gone when the action fires.
    for (QAction *role : {ActionRoleTo, ActionRoleCc, ActionRoleBcc})
        connect(role, &QAction::triggered, this, [this, role] { SetRole(role->text()); });
    PopupPeople = new QMenu(GLPeople);
    PopupPeople->setObjectName(QStringLiteral("PopupPeople"));
    PopupPeople->addAction(ActionFind);
    PopupPeople->addAction(mAddPeople);
    PopupPeople->addAction(ActionAddUnlinkedPerson);
    PopupPeople->addSeparator();
    PopupPeople->addAction(ActionCheck);
    QMenu *roles = PopupPeople->addMenu(QStringLiteral("Rola"));
    roles->addActions({ActionRoleTo, ActionRoleCc, ActionRoleBcc});
    GLPeople->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested position is relative to the viewport, not the widget;
    // mapping from the grid itself would shift the menu by the title row and frame.
    connect(GLPeople, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupPeople->popup(GLPeople->viewport()->mapToGlobal(at)); });

    // Kept as a replaceable function so that the choice can be made without this dialog. With no
    // GUI support it returns false, which mAddPeopleClick treats as a cancelled choice.
    ChoosePeople = [](TPersistentDataSetBrowseShell *shell) {
        IDbGuiSupport *support = DbGuiSupport();
        return support && support->ChoiceChecked(AddPeopleCaption, shell, 600, 800, nullptr, QString());
    };
    SetupPageButtons(true);
    resize(620, 440);
}

// The grids are child widgets and outlive this body, being destroyed by the base class. They are
// detached first so that none keeps a pointer to a source deleted here. The sources have no owner,
// hence the list m_sources.
TEMailNotificationsWizard::~TEMailNotificationsWizard()
{
    for (TGridList *grid : {GLDocType, GLNotification, GLPeople})
        grid->SetDataSource(nullptr);
    qDeleteAll(m_sources);
}

// The new page is handed back through the reference parameter, the grid as the result. The options
// leave out dgEditing: rows are selected whole, and checks and roles change through ToggleChecked
// and SetRole.
TGridList *TEMailNotificationsWizard::addGridPage(QWidget *&page, TJSQLClientDataSet *dataSet, const char *gridName,
                                                  const QString &title)
{
    page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new TGridList(page);
    grid->setObjectName(QLatin1String(gridName));
    grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    auto *source = new TDataSource();
    source->SetDataSet(dataSet);
    m_sources << source;
    grid->SetDataSource(source);
    layout->addWidget(grid);
    AddPage(page, title);
    return grid;
}

// All values go into one arg call, which replaces the markers in a single pass; chained calls
// would also replace a "%2" that happens to stand inside an earlier value. Without a connection
// only the apostrophes are doubled, which still gives a readable text.
QString TEMailNotificationsWizard::CallText(const QString &Step, const QString &Second) const
{
    auto value = [this](const QString &v) {
        return m_connection ? m_connection->EscapeString(v) : QString(v).replace(u'\'', QLatin1String("''"));
    };
    return CallPattern.arg(Step, value(TargetGUID), value(Second), value(TableName), value(NotificationGUID));
}

void TEMailNotificationsWizard::ExecAction(const QString &Step, const QString &Second)
{
    if (m_connection)
        m_connection->ExecuteDirect(CallText(Step, Second));
}

QString TEMailNotificationsWizard::RecipientArgument(const QString &Address, const QString &Role)
{
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return QStringLiteral("&Recipient=%1&RecipientRole=%2&").arg(enc(Address), enc(Role));
}

bool TEMailNotificationsWizard::IsValidAddress(const QString &Address)
{
    // The server's rule (_mail_alerty_address_ok) but for the character set,
    // which the server checks.
    static const QRegularExpression address(
        QStringLiteral("^[^@\\s\"<>(),;:\\\\\\x00-\\x1f]+@[^@\\s\"<>(),;:\\\\\\x00-\\x1f]+\\.[^@\\s\"<>(),;:\\\\.\\x00-\\x1f]+$"));
    return Address.size() >= 3 && Address.size() <= 150 && address.match(Address).hasMatch();
}

// Needs an open dataset, as it works on the fields found there. A listed field that the server did
// not return is skipped. The list is chosen by comparing pointers, and any dataset other than the
// first three gets PeopleAddFields.
void TEMailNotificationsWizard::shapeFields(TJSQLClientDataSet *dataSet)
{
    const QList<WizardField> &fields = dataSet == cdsDocType        ? DocTypeFields
                                       : dataSet == cdsNotification ? NotificationFields
                                       : dataSet == cdsPeople       ? PeopleFields
                                                                    : PeopleAddFields;
    for (const WizardField &w : fields) {
        TField *f = dataSet->FindField(QLatin1String(w.name));
        if (!f)
            continue;
        f->SetVisible(*w.caption != 0);
        // Set for hidden fields as well: the key SchemaGUID is hidden, yet updates of people
        // depend on its flags. A 0 keeps a field out of both the written values and the row's
        // condition.
        f->SetProviderFlags(w.flags);
        if (*w.caption) {
            f->SetDisplayLabel(QString::fromUtf8(w.caption));
            f->SetDisplayWidth(w.width);
        }
    }
    // Changes the displayed text only; the field keeps its number.
    if (TField *used = dataSet->FindField(QStringLiteral("uzywany")))
        used->OnGetText = [](TField *field, QString &text, bool) {
            text = field->AsInteger() != 0 ? QStringLiteral("TAK") : QStringLiteral("-");
        };
    // Restricted to cdsPeople because names are matched without regard to case: the lookup would
    // also find "checked" in the people to add, which the choice window uses as its check field.
    if (TField *checked = dataSet == cdsPeople ? dataSet->FindField(QStringLiteral("Checked")) : nullptr)
        checked->OnGetText = [](TField *field, QString &text, bool) {
            text = field->AsInteger() != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie");
        };
}

// Closing drops whatever the dataset held, so pending changes of people have to be applied before
// this is called. Without a connection the dataset stays closed, and currentField then reports no
// row. The index by Osoba set at the end also gives ActionFindExecute its column.
void TEMailNotificationsWizard::reopen(TJSQLClientDataSet *dataSet, const QString &sql)
{
    dataSet->Close();
    if (!m_connection)
        return;
    dataSet->SetSQLConnection(m_connection);
    dataSet->SetCommandText(sql);
    dataSet->Open();
    shapeFields(dataSet);
    if (dataSet == cdsPeople)
        cdsPeople->SetIndexFieldNames(QStringLiteral("Osoba"));
}

// Returns false before m_started is set when there is no user or no right, so a later CancelWizard
// has nothing to clear.
bool TEMailNotificationsWizard::InitWizard()
{
    const QString key = RightKeyPrefix + TableName;
    IUser *user = CurrentUser();
    if (!user || user->GetLevel(key) <= 0) {
        ScreenErrorReport(MissingRightMessage.arg(key));
        return false;
    }
    // Set ahead of the first server step; from here on CancelWizard sends "clear".
    m_started = true;
    // The level without the administrator's shortcut: level 1 assigns to
    // the record only.
    auto *logged = dynamic_cast<TIUser60 *>(user);
    const int level = logged ? logged->GetLevelChecked(key, false) : user->GetLevel(key);
    bool kind = false;
    // Only level 1 skips the question. A level of 0 from GetLevelChecked, possible for an
    // administrator who passed the check above, still gets it.
    if (level != 1)
        kind = ScreenQuestion(KindQuestion, false);
    SetPageEnabled(pgDocumentType, kind);
    // The document kinds are loaded here because enterPage has no branch for that page. When the
    // answer is no, the page is disabled and TargetGUID remains the record's own.
    if (kind) {
        ExecAction(QStringLiteral("alert_list_rodzaj"));
        reopen(cdsDocType, DocTypeSQL);
    }
    SetupPageButtons(false);
    GoFirst();
    return true;
}

void TEMailNotificationsWizard::enterPage(int index)
{
    if (index == pgNotification)
        AssignNotificationSelectionIPPage();
    else if (index == pgPeople)
        AssignPeopleToNotificationsIPPage();
}

// Refuses to move when no row is current. Otherwise it stores the row's GUID first, since the next
// page's server step already sends it. From the document kinds, for example, TargetGUID is set,
// the notifications are loaded and m_enteredByNext becomes pgNotification, which tells
// ActivatePage not to load them again. An exception while loading leaves m_enteredByNext
// untouched.
bool TEMailNotificationsWizard::NextButtonClick(int index)
{
    // The next page is entered here, before the move: a failure keeps the
    // wizard where it was.
    if (index == pgDocumentType) {
        if (!currentField(cdsDocType, QStringLiteral("GUID")))
            return false;
        SelectTheDocumentTypeIPNextButtonClick();
    } else if (index == pgNotification) {
        if (!currentField(cdsNotification, QStringLiteral("GUID")))
            return false;
        AssignNotificationSelectionIPNextButtonClick();
    } else {
        return true;
    }
    enterPage(index + 1);
    m_enteredByNext = index + 1;
    return true;
}

void TEMailNotificationsWizard::ActivatePage()
{
    const int page = CurrentPage();
    // Loads a page only when it differs from the last one shown and NextButtonClick has not just
    // loaded it. The mark is cleared after one use, so coming back to the same page later loads it
    // afresh.
    if (page != m_lastPage) {
        const bool entered = m_enteredByNext == page;
        m_enteredByNext = -1;
        m_lastPage = page;
        if (!entered)
            enterPage(page);
    }
    if (QWidget *p = Page(page))
        if (auto *grid = p->findChild<TGridList *>())
            grid->setFocus();
}

// Replaces the record's GUID given to the constructor: all later calls then concern the chosen
// document kind.
void TEMailNotificationsWizard::SelectTheDocumentTypeIPNextButtonClick()
{
    if (TField *f = currentField(cdsDocType, QStringLiteral("GUID")))
        TargetGUID = f->AsString();
}

void TEMailNotificationsWizard::AssignNotificationSelectionIPPage()
{
    ExecAction(QStringLiteral("alert_list"));
    reopen(cdsNotification, NotificationSQL);
}

void TEMailNotificationsWizard::AssignNotificationSelectionIPNextButtonClick()
{
    if (TField *f = currentField(cdsNotification, QStringLiteral("GUID")))
        NotificationGUID = f->AsString();
}

// Relies on NotificationGUID chosen on the previous page; the select has no condition of its own,
// so the step is what ties the rows to that notification.
void TEMailNotificationsWizard::AssignPeopleToNotificationsIPPage()
{
    ExecAction(QStringLiteral("alert_osoby_list"));
    reopen(cdsPeople, PeopleSQL);
}

// Does nothing when the people were never opened, which lets CloseQuery call it from any page.
void TEMailNotificationsWizard::ApplyPeople()
{
    if (!cdsPeople->Active())
        return;
    postPending(cdsPeople);
    if (cdsPeople->ChangeCount() > 0)
        cdsPeople->ApplyUpdates(-1);
}

// The pending checks and roles are written first, because the final reopen replaces the list. The
// choice is then a round trip: "get_osoby" prepares the candidates, the checked rows are written
// back, and "get_osoby.apply" takes them over before the people are read again. After a cancelled
// choice the candidates are not written back.
void TEMailNotificationsWizard::mAddPeopleClick()
{
    ApplyPeople();
    ExecAction(QStringLiteral("get_osoby"));
    reopen(cdsPeopleAdd, PeopleAddSQL);
    TPersistentDataSetBrowseShell shell;
    shell.SetDataSet(cdsPeopleAdd);
    shell.CheckFieldName = QStringLiteral("checked");
    if (!ChoosePeople || !ChoosePeople(&shell))
        return;
    postPending(cdsPeopleAdd);
    if (cdsPeopleAdd->ChangeCount() > 0)
        cdsPeopleAdd->ApplyUpdates(-1);
    ExecAction(QStringLiteral("get_osoby.apply"));
    reopen(cdsPeople, PeopleSQL);
}

// Cancelling either dialog or failing a check adds nobody, but the changes pending in the list
// have been written by then.
void TEMailNotificationsWizard::AddUnlinkedPersonClick()
{
    ApplyPeople();
    QString address;
    if (!Screen().ValueDialogs().ExecuteEditString(address, AddressCaption, false))
        return;
    QString role = QStringLiteral("To");
    if (!Screen().ValueDialogs().ExecuteEditComboBox(RoleCaption, role, Roles))
        return;
    address = address.trimmed();
    if (!IsValidAddress(address)) {
        ScreenMessage(QStringLiteral("Nieprawidłowy adres e-mail: ") + address);
        return;
    }
    const QStringList roles = Roles.split(u',');
    // The typed role is compared trimmed and without regard to case, and the spelling from Roles
    // is what gets sent: " cc" becomes "Cc".
    const auto known = std::find_if(roles.begin(), roles.end(), [&role](const QString &r) {
        return r.compare(role.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (known == roles.end()) {
        ScreenMessage(QStringLiteral("Nieznana rola adresata: ") + role);
        return;
    }
    ExecAction(QStringLiteral("add_mail"), RecipientArgument(address, *known));
    reopen(cdsPeople, PeopleSQL);
}

void TEMailNotificationsWizard::ActionFindExecute()
{
    IDbGuiSupport *support = DbGuiSupport();
    if (!support || !cdsPeople->Active())
        return;
    // Searches the column the list is sorted by, the first one if the index has several:
    // "Osoba;Adres" gives "Osoba".
    QString field = cdsPeople->IndexFieldNames().section(u';', 0, 0);
    if (field.isEmpty())
        field = QStringLiteral("Osoba");
    support->FindDialog(cdsPeople, field, QString(), false, 0, 0);
}

// Shared by the double click, the Space key and the menu. Any value other than 0 becomes 0, and 0
// becomes 1. The post stays in the client dataset until ApplyPeople.
void TEMailNotificationsWizard::ToggleChecked()
{
    TField *f = currentField(cdsPeople, QStringLiteral("Checked"));
    if (!f)
        return;
    cdsPeople->Edit();
    f->SetAsInteger(f->AsInteger() != 0 ? 0 : 1);
    cdsPeople->Post();
}

// Accepts only the exact spelling in Roles, case included, and silently ignores anything else.
void TEMailNotificationsWizard::SetRole(const QString &Role)
{
    TField *f = currentField(cdsPeople, QStringLiteral("Rola"));
    if (!f || !Roles.split(u',').contains(Role))
        return;
    cdsPeople->Edit();
    f->SetAsString(Role);
    cdsPeople->Post();
}

// Only closing with OK saves. The people must be written before "apply", which would otherwise
// work without the latest changes. An exception keeps the window open: EAbort silently, any other
// after its message is shown.
bool TEMailNotificationsWizard::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    try {
        ApplyPeople();
        ExecAction(QStringLiteral("apply"));
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        Screen().Errors().ShowException(e);
        return false;
    }
}

void TEMailNotificationsWizard::CancelWizard()
{
    if (m_started)
        ExecAction(QStringLiteral("clear"));
}

// Returning true consumes the key, so the grid does not also act on Space.
bool TEMailNotificationsWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GLPeople && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        ToggleChecked();
        return true;
    }
    return TEWizardPersist::eventFilter(watched, event);
}

// The wizard lives on the stack, so it and its datasets are gone when Execute returns; the caller
// gets just the result.
bool ShowMailNotificationsWizard(const QString &GUID, const QString &TableName)
{
    TEMailNotificationsWizard wizard(GUID, TableName);
    return wizard.Execute();
}
