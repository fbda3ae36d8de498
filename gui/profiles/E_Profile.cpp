/*
 * Lets the user choose, rename and delete the templates of one stored component and kind. Run
 * drives the dialog: Setup filters the store's cache cdsProfile and binds it, and after OK AfterOk
 * turns the current row into the chosen key. The grid reads through m_source, which SetShowAll
 * switches between the cache and m_others, a query over all users. RenameCurrent and DeleteCurrent
 * edit the cache, while copyTemplateRow writes straight to the database. The cache belongs to the
 * store, so a method that lifts its filter puts it back, and the destructor removes it.
 */
#include "profiles/E_Profile.h"

#include "grids/JDBGrid.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/Logging.h"
#include "datasets/JClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Params.h"
#include "filters/FilterLiterals.h"
#include "services/ScreenApplication.h"
#include "stored/JProfile.h"
#include "ui/DataSetTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcProfiles, "tarnik.gui.profiles")

TParams textParams(const QStringList &values)
{
    // Two values become the string parameters p0 and p1, for :p0 and :p1 in a query. For a
    // statement with ? marks the order of the values counts.
    TParams params;
    for (int i = 0; i < values.size(); ++i)
        params.CreateParam(ftString, QStringLiteral("p%1").arg(i)).SetValue(values.at(i));
    return params;
}

} // namespace

const QString &TEProfile::DefaultProfileName()
{
    static const QString name = QStringLiteral("<domyślny>");
    return name;
}

// Mode 0 is for choosing and 1 for managing, as ExecuteTemplateManager passes them. The store is
// not owned, and the grid stays empty until Setup binds its cache.
TEProfile::TEProfile(TDProfile *store, int mode, const QString &userKey, int kind, const QString &idStored,
                     QWidget *owner)
    : TEOkCancelDlg(owner), m_store(store), m_mode(mode), m_userKey(userKey), m_kind(kind), m_idStored(idStored),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EProfile"));
    SetCaption(QStringLiteral("Profile - wzorce..."));
    QWidget *area = ContentArea();
    auto *top = new QHBoxLayout;
    auto *info = new QLabel(QStringLiteral("Profil: %1, typ %2").arg(idStored).arg(kind), area);
    m_showAll = new QCheckBox(QStringLiteral("Pokaż wszystkie"), area);
    top->addWidget(info, 1);
    top->addWidget(m_showAll);
    m_grid = new TGridList(area);
    m_grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    m_grid->SetSearchOnTyping(false);
    m_grid->Model()->SetColumnFieldNames({QStringLiteral("useridn"), QStringLiteral("name"), QStringLiteral("utworzona")});
    m_grid->Model()->SetColumnTitles({QStringLiteral("Właściciel"), QStringLiteral("Nazwa"), QStringLiteral("Utworzono")});
    m_status = new QLabel(area);
    auto *column = new QVBoxLayout(area);
    column->addLayout(top);
    column->addWidget(m_grid, 1);
    column->addWidget(m_status);

    ActionRename = new QAction(QStringLiteral("Zmień nazwę"), this);
    ActionRename->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    ActionDelete = new QAction(QStringLiteral("&Usuń wzorzec"), this);
    ActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Each action is added twice: on the dialog its shortcut works in the whole window, on the
    // grid it becomes an entry of the context menu, which ActionsContextMenu builds from the
    // widget's actions.
    for (QAction *a : {ActionRename, ActionDelete}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        m_grid->addAction(a);
    }
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActionRename, &QAction::triggered, this, [this] {
        QString name = QStringLiteral("Wzorzec 1");
        if (Screen().ValueDialogs().InputQuery(QStringLiteral("Zmień nazwę wzorca"), QStringLiteral("Podaj nazwę:"),
                                               name))
            RenameCurrent(name);
    });
    connect(ActionDelete, &QAction::triggered, this, &TEProfile::DeleteCurrent);
    connect(m_showAll, &QCheckBox::toggled, this, &TEProfile::SetShowAll);
    // What is allowed depends on the current row, so the actions are worked out again whenever the
    // source reports a change.
    m_source->OnDataChange = [this](TDataSource *, TField *) { updateActions(); };
    m_grid->SetDataSource(m_source.get());
    resize(520, 360);
}

TEProfile::~TEProfile()
{
    // m_source is a member and is destroyed before the child widgets, so the grid has to let go of
    // it first.
    m_grid->SetDataSource(nullptr);
    // The cache lives on in the store; with the filter left on, later readers would see only these
    // templates.
    if (m_store && m_store->cdsProfile) {
        m_store->cdsProfile->SetFiltered(false);
        m_store->cdsProfile->SetFilter(QString());
    }
}

void TEProfile::Setup()
{
    TClientDataSet *cache = m_store->cdsProfile;
    // For kind 200 this keeps the user's rows with typ = 200 and the given IdStored, without the
    // default profile. The filter is on before the cache is bound, so the grid starts with the
    // filtered rows.
    cache->SetFilter(QStringLiteral("IdStored = %1 AND typ = %2 AND useridn = %3 AND name <> %4 ")
                         .arg(QuoteFilterLiteral(m_idStored))
                         .arg(m_kind)
                         .arg(QuoteFilterLiteral(m_userKey), QuoteFilterLiteral(DefaultProfileName())));
    cache->SetFiltered(true);
    m_source->SetDataSet(cache);
    if (m_mode == 1) {
        ButtonOK->setText(QStringLiteral("Zamknij"));
        ButtonCancel->hide();
    }
    // The owner GUID is needed by copyTemplateRow for the new row; it is taken from one of the
    // user's existing profiles.
    if (IConnectSupport *support = ConnectSupport()) {
        const TParams params = textParams({m_userKey});
        support->GetString(QStringLiteral("select OwnerGUID from profile where useridn = :p0 limit 1"),
                           QStringLiteral("OwnerGUID"), m_personGUID, &params);
    }
    updateActions();
}

bool TEProfile::Run(QString &chosenIdn)
{
    Setup();
    // The dialog opens on an empty list too, since the user can still switch to the profiles of
    // all users.
    if (m_source->DataSet()->IsEmpty())
        ScreenMessage(QStringLiteral("Brak wzorców dla tego profilu."));
    const bool ok = ShowModal() == mrOk;
    return ok && AfterOk(chosenIdn);
}

bool TEProfile::AfterOk(QString &chosenIdn)
{
    TDataSet *shown = Shown();
    if (!shown || !shown->Active())
        return false;
    if (!shown->IsEmpty()) {
        const QString owner = shown->FieldByName(QStringLiteral("useridn"))->AsString();
        // A row of another owner is copied and the copy's key returned, so the user goes on with a
        // profile of their own. When copying fails, the key of the row itself is returned.
        if (owner.compare(m_userKey, Qt::CaseInsensitive) != 0) {
            QString newIdn;
            if (copyTemplateRow(newIdn))
                chosenIdn = newIdn;
            else
                chosenIdn = shown->FieldByName(QStringLiteral("idn"))->AsString();
            return true;
        }
    }
    // An empty list counts as success, but chosenIdn keeps the value the caller passed in.
    if (shown->IsEmpty())
        return true;
    chosenIdn = shown->FieldByName(QStringLiteral("idn"))->AsString();
    return true;
}

// Returns true with the key of the new row in newIdn. The user's profiles of the same name are
// renamed before the insert; otherwise two would bear that name for the same component and kind.
bool TEProfile::copyTemplateRow(QString &newIdn)
{
    TDataSet *shown = Shown();
    IConnectSupport *support = ConnectSupport();
    if (!support || !shown)
        return false;
    const QString templateIdn = shown->FieldByName(QStringLiteral("idn"))->AsString();
    const QString name = shown->FieldByName(QStringLiteral("name"))->AsString();
    try {
        // The user's own profiles of that name step aside: "_old_<n + 1>".
        TParams count = textParams({m_userKey, name, m_idStored});
        count.CreateParam(ftInteger, QStringLiteral("typ")).SetValue(m_kind);
        int existing = 0;
        support->GetInteger(QStringLiteral("SELECT COUNT(*) as aExist FROM `profile` WHERE useridn = :p0 AND `name` = :p1 "
                                           "AND IdStored = :p2 AND typ = :typ "),
                            QStringLiteral("aExist"), existing, &count);
        if (existing > 0) {
            // The ? marks are filled in the order of creation: n, owner, name, IdStored, typ. The
            // names v1 to v3 come from the count so far and just keep the three apart.
            TParams rename;
            // One earlier profile "A" gives existing = 1 and the name "A_old_2"; two of them would
            // both become "A_old_3".
            rename.CreateParam(ftInteger, QStringLiteral("n")).SetValue(existing + 1);
            for (const QString &v : {m_userKey, name, m_idStored})
                rename.CreateParam(ftString, QStringLiteral("v%1").arg(rename.Count())).SetValue(v);
            rename.CreateParam(ftInteger, QStringLiteral("typ")).SetValue(m_kind);
            support->ExecuteWithParams(QStringLiteral("Update `profile` SET name = concat(name,'_old_', ?) WHERE "
                                                      "useridn = ? AND `name` = ? AND IdStored = ? AND typ = ? "),
                                       &rename);
            // The cache holds those rows too: the same names there, outside its change log.
            TClientDataSet *cache = m_store->cdsProfile;
            // The UPDATE has already changed the database; logged edits would wait to be saved a
            // second time.
            const bool logging = cache->LogChanges();
            const auto restore = qScopeGuard([cache, logging] { cache->SetLogChanges(logging); });
            cache->SetLogChanges(false);
            cache->DisableControls();
            const auto enable = qScopeGuard([cache] { cache->EnableControls(); });
            const bool filtered = cache->Filtered();
            // The filter leaves out the default profile, whose name a copied template can also
            // have, so the walk goes over all rows.
            cache->SetFiltered(false);
            for (cache->First(); !cache->Eof(); cache->Next()) {
                if (cache->FieldByName(QStringLiteral("useridn"))->AsString() == m_userKey &&
                    cache->FieldByName(QStringLiteral("name"))->AsString() == name &&
                    cache->FieldByName(QStringLiteral("IdStored"))->AsString() == m_idStored &&
                    cache->FieldByName(QStringLiteral("typ"))->AsInteger() == m_kind) {
                    cache->Edit();
                    cache->FieldByName(QStringLiteral("name"))->SetAsString(name + QStringLiteral("_old_%1").arg(existing + 1));
                    cache->Post();
                }
            }
            cache->SetFiltered(filtered);
        }
        // The copy takes every value of the template but its key, owner and
        // creation time; it is written at once.
        newIdn = NewGUIDString();
        // The values follow the ? marks: new key, owner and owner GUID for the new row, then the
        // key of the template to read.
        const TParams copy = textParams({newIdn, m_userKey, m_personGUID, templateIdn});
        support->ExecuteWithParams(
            QStringLiteral("INSERT INTO profile (idn, id, useridn, OwnerGUID, typ, name, valuex, uwagi, utworzona, "
                           "IdStored, lastused, wersja) SELECT ?, id, ?, ?, typ, name, valuex, uwagi, NOW(), IdStored, "
                           "1, wersja FROM profile WHERE idn = ?"),
            &copy);
        // The new row is in the database but not yet in the open query, so the query is run again
        // and the cursor put on the copy.
        if (m_others && m_others->Active()) {
            m_others->Close();
            m_others->Open();
            m_others->Locate(QStringLiteral("idn"), newIdn, 0);
        }
        return true;
    } catch (const Exception &e) {
        // The template is still chosen as it is; the copy's failure is logged.
        qCWarning(lcProfiles) << "Kopia wzorca" << templateIdn << "nie powiodła się:" << e.Message();
        newIdn.clear();
        return false;
    }
}

void TEProfile::SetShowAll(bool on)
{
    // Changing the check box emits toggled, which calls this method again with box and argument
    // equal; the work below is done in that inner call.
    if (on != m_showAll->isChecked()) {
        m_showAll->setChecked(on);
        return;
    }
    if (on) {
        // The query is run at the first use and kept, so later switches only bind it again.
        if (!m_others) {
            IConnectSupport *support = ConnectSupport();
            if (!support)
                return;
            TParams params = textParams({m_idStored});
            params.CreateParam(ftInteger, QStringLiteral("typ")).SetValue(m_kind);
            try {
                m_others = support->OpenQueryOwned(QStringLiteral("SELECT * FROM profile WHERE IdStored = :p0 AND typ = :typ "),
                                                   &params);
            } catch (const Exception &e) {
                ScreenErrorReport(QStringLiteral("Nie można odczytać profili wszystkich użytkowników"), &e);
                return;
            }
        }
        m_source->SetDataSet(m_others.get());
    } else {
        m_source->SetDataSet(m_store->cdsProfile);
    }
    updateActions();
}

bool TEProfile::ShowAll() const { return m_showAll->isChecked(); }

TDataSet *TEProfile::Shown() const { return m_source->DataSet(); }

bool TEProfile::CurrentRowEditable() const
{
    TDataSet *shown = Shown();
    if (!shown || !shown->Active() || shown->IsEmpty())
        return false;
    // Owner and name are compared without regard to case. The name test matters in the list of all
    // users, whose query, unlike the cache's filter, does not leave out default profiles.
    return shown->FieldByName(QStringLiteral("useridn"))->AsString().compare(m_userKey, Qt::CaseInsensitive) == 0 &&
           shown->FieldByName(QStringLiteral("name"))->AsString().compare(DefaultProfileName(), Qt::CaseInsensitive) != 0;
}

void TEProfile::updateActions()
{
    const bool editable = CurrentRowEditable();
    ActionRename->setEnabled(editable);
    ActionDelete->setEnabled(editable);
    TDataSet *shown = Shown();
    m_status->setText(shown && shown->Active() ? QStringLiteral("Wzorców: %1").arg(shown->RecordCount()) : QString());
}

bool TEProfile::RenameCurrent(const QString &name)
{
    TDataSet *shown = Shown();
    if (!CurrentRowEditable())
        return false;
    const QString idn = shown->FieldByName(QStringLiteral("idn"))->AsString();
    bool exists = false;
    {
        // Keeps the grid from following the cursor during the search.
        shown->DisableControls();
        const auto enable = qScopeGuard([shown] { shown->EnableControls(); });
        // The search covers the list on display: with all users shown, another owner's profile of
        // that name also counts as taken, and so does the row's own present name.
        exists = shown->Locate(QStringLiteral("name"), name, 0);
        // The search can move the cursor, so it goes back to the row being renamed.
        shown->Locate(QStringLiteral("idn"), idn, 0);
    }
    if (exists) {
        ScreenMessage(QStringLiteral("Profil o takiej nazwie już istnieje."));
        return false;
    }
    // The user's row in the store's cache, which the store saves.
    TClientDataSet *cache = m_store->cdsProfile;
    const bool filtered = cache->Filtered();
    cache->SetFiltered(false);
    if (cache->Locate(QStringLiteral("idn"), idn, 0)) {
        cache->Edit();
        cache->FieldByName(QStringLiteral("name"))->SetAsString(name);
        cache->Post();
    }
    cache->SetFiltered(filtered);
    // SetShowAll binds either the cache or m_others, so a different dataset here is m_others; the
    // cast below relies on it being a TClientDataSet.
    if (shown != cache && shown->Locate(QStringLiteral("idn"), idn, 0)) {
        // The list of every user's profiles shows the new name as well.
        auto *others = static_cast<TClientDataSet *>(shown);
        const bool logging = others->LogChanges();
        // The cache's edit is the one to be saved; this one serves the display, so it stays out of
        // the log.
        others->SetLogChanges(false);
        others->Edit();
        others->FieldByName(QStringLiteral("name"))->SetAsString(name);
        others->Post();
        others->SetLogChanges(logging);
    }
    // Changing the filter can leave the cache on another row, so the renamed one is made current
    // again.
    cache->Locate(QStringLiteral("idn"), idn, 0);
    return true;
}

void TEProfile::DeleteCurrent()
{
    TDataSet *shown = Shown();
    if (!CurrentRowEditable())
        return;
    const QString idn = shown->FieldByName(QStringLiteral("idn"))->AsString();
    TClientDataSet *cache = m_store->cdsProfile;
    const bool filtered = cache->Filtered();
    cache->SetFiltered(false);
    // The row is deleted in the cache, and no statement is sent to the database from here.
    if (cache->Locate(QStringLiteral("idn"), idn, 0))
        cache->Delete();
    cache->SetFiltered(filtered);
    if (shown != cache && shown->Locate(QStringLiteral("idn"), idn, 0)) {
        auto *others = static_cast<TClientDataSet *>(shown);
        const bool logging = others->LogChanges();
        // As with renaming, the list of all users drops the row without logging it, since the
        // cache holds the deletion.
        others->SetLogChanges(false);
        others->Delete();
        others->SetLogChanges(logging);
    }
    updateActions();
}

bool ExecuteTemplateManager(TDProfile *store, bool choosing, const QString &userKey, int kind,
                            const QString &idStored, QString &chosenIdn)
{
    // Setup and the methods after it use cdsProfile without testing it, so a missing or closed
    // cache is turned away here; chosenIdn is then left as it was.
    if (!store || !store->cdsProfile || !store->cdsProfile->Active())
        return false;
    TEProfile dlg(store, choosing ? 0 : 1, userKey, kind, idStored);
    return dlg.Run(chosenIdn);
}
