/*
 * Edits the payment methods of one counterparty in a local dataset and writes them back with
 * explicit SQL on finishing. Load fills the two combo lists, reads the rows and remembers their
 * categories in m_loaded; the grid and the editors below it share m_source and so work on the same
 * current row. AddRow and DeleteRow change just the dataset. Save compares the categories now
 * present with m_loaded to find what to delete, and inserts or updates the rest in the same
 * transaction. Load must run before the others, as they do nothing without m_rows.
 */
#include "parties/kontrah/windows/ESposobyPlatnKontrahWizard.h"

#include "parties/commaddr/PartiesLogging_p.h"

#include "controls/DBKeyCombo.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "connection/ConnectSupport.h"
#include "connection/WorkTransaction.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ScreenApplication.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs a query and returns one (key, text) pair per row, in the query's order. With no connection
// or no result the list is empty, so a combo box just gets no entries.
QList<QPair<QString, QString>> listOf(const QString &sql, const char *key, const char *text)
{
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return entries;
    auto ds = work->OpenQueryOwned(sql);
    if (!ds)
        return entries;
    for (ds->First(); !ds->Eof(); ds->Next())
        entries.append({ds->FieldByName(QString::fromLatin1(key))->AsString(),
                        ds->FieldByName(QString::fromLatin1(text))->AsString()});
    return entries;
}

}   // namespace

TESposobyPlatnKontrahWizard::TESposobyPlatnKontrahWizard(QWidget *owner) : TEWizardPersist(owner)
{
    setObjectName(u"ESposobyPlatnKontrahWizard"_s);
    SetCaption(Caption);
    m_source = new TDataSource(Components());
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    LTitle = new QLabel(page);
    LTitle->setObjectName(u"LTitle"_s);
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    column->addWidget(LTitle);
    column->addWidget(new QLabel(PageSubtitle, page));
    Grid = new TGridList(page);
    Grid->setObjectName(u"GridSposoby"_s);
    // The grid is for viewing and moving between rows; values are entered in the bound controls
    // below, which follow its current row.
    Grid->SetOption(dgEditing, false);
    Grid->SetDataSource(m_source);
    column->addWidget(Grid, 1);
    auto *form = new QFormLayout;
    CBKategoria = new TDBKeyCombo(page);
    CBKategoria->setObjectName(u"CBKategoria"_s);
    CBKategoria->SetDataSource(m_source);
    CBKategoria->SetDataField(u"TreeNode"_s);
    CBKategoria->setMaxVisibleItems(15);
    // With this policy the width comes from the 24 characters set below, so one long category
    // symbol does not widen the page.
    CBKategoria->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBKategoria->setMinimumContentsLength(24);
    form->addRow(u"Kategoria towaru"_s, CBKategoria);
    CBSposob = new TDBKeyCombo(page);
    CBSposob->setObjectName(u"CBSposob"_s);
    CBSposob->SetDataSource(m_source);
    CBSposob->SetDataField(u"sposplat"_s);
    form->addRow(u"Sposób płatności"_s, CBSposob);
    EPriorytet = new TDBEdit(page);
    EPriorytet->setObjectName(u"EPriorytet"_s);
    EPriorytet->SetDataSource(m_source);
    EPriorytet->SetDataField(u"priorytet"_s);
    EPriorytet->setValidator(new QIntValidator(0, 999, EPriorytet));
    EPriorytet->setMaximumWidth(EPriorytet->fontMetrics().averageCharWidth() * 8);
    form->addRow(u"Priorytet"_s, EPriorytet);
    column->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(u"Dodaj <Insert>"_s, page);
    add->setObjectName(u"BDodaj"_s);
    add->setShortcut(QKeySequence(Qt::Key_Insert));
    auto *del = new QPushButton(u"Usuń"_s, page);
    del->setObjectName(u"BUsun"_s);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(del, &QPushButton::clicked, this, [this] { DeleteRow(); });
    AddPage(page, Caption);
    SetupPageButtons(true);
    SetRouteMapVisible(false);
    resize(640, 460);
}

TESposobyPlatnKontrahWizard::~TESposobyPlatnKontrahWizard()
{
    // m_rows is freed before the base class deletes the child widgets, so the grid and the source
    // are detached first. An exception escaping a destructor would end the program, hence the
    // catch.
    try {
        Grid->SetDataSource(nullptr);
        m_source->SetDataSet(nullptr);
    } catch (...) {}
}

void TESposobyPlatnKontrahWizard::Load(const QString &KontrGUID, const QString &Name)
{
    // Kept because AddRow stamps it on new rows and Save uses it in its statements.
    m_kontr = KontrGUID;
    LTitle->setText(u"Kontrahent: "_s + Name);
    // The goods tree by symbol, last first.
    CBKategoria->SetEntries(
        listOf(u"SELECT Symbol FROM TreeDict WHERE Id = 300 ORDER BY Symbol DESC"_s, "Symbol", "Symbol"));
    // The combo shows nazwa but stores idn in sposplat. The category list above uses Symbol for
    // both, so TreeNode holds the symbol itself.
    CBSposob->SetEntries(listOf(PaymentMethodsSQL, "idn", "nazwa"));
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    m_rows.reset(work->OpenQuery(u"SELECT * FROM sposobyplatn_kontrah WHERE KontrGUID =  :k "_s, &p));
    m_loaded.clear();
    if (!m_rows)
        return;
    // Only the category is remembered; the second half of the pair stays empty. Save needs this
    // list because a row deleted from the dataset leaves no other trace of what to remove from the
    // table.
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        m_loaded.append({m_rows->FieldByName(u"TreeNode"_s)->AsString(), QString()});
    m_rows->First();
    for (const char *hidden : {"idn", "KontrGUID"})
        if (TField *f = m_rows->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    if (TField *f = m_rows->FindField(u"TreeNode"_s))
        f->SetDisplayLabel(u"Kategoria towaru"_s);
    if (TField *f = m_rows->FindField(u"sposplat"_s))
        f->SetDisplayLabel(u"Sposób płatności"_s);
    if (TField *f = m_rows->FindField(u"priorytet"_s))
        f->SetDisplayLabel(u"Priorytet"_s);
    m_source->SetDataSet(m_rows.get());
}

void TESposobyPlatnKontrahWizard::AddRow()
{
    if (!m_rows)
        return;
    m_rows->Append();
    // The new row starts with its owner and priority 0 but no category. Until one is picked, Save
    // passes over it.
    m_rows->FieldByName(u"KontrGUID"_s)->SetAsString(m_kontr);
    m_rows->FieldByName(u"priorytet"_s)->SetAsInteger(0);
    Grid->setFocus();
}

void TESposobyPlatnKontrahWizard::DeleteRow()
{
    if (!m_rows || m_rows->IsEmpty())
        return;
    // Only the dataset loses the row here. Save issues the DELETE later, when it finds the
    // category in m_loaded but no longer among the rows.
    m_rows->Delete();
    Grid->setFocus();
}

bool TESposobyPlatnKontrahWizard::Save()
{
    IConnectSupport *work = ConnectSupport();
    if (!m_rows || !work)
        return false;
    // A row still being edited is posted first, so the loops below read the values just entered.
    if (m_rows->State() == dsEdit || m_rows->State() == dsInsert)
        m_rows->Post();
    QStringList kept;
    // This pass only validates, before the transaction starts, so a duplicate category ends Save
    // with nothing written. The early return leaves the cursor on the second row of the pair, the
    // one to correct.
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString node = m_rows->FieldByName(u"TreeNode"_s)->AsString();
        if (node.isEmpty())
            continue;
        if (kept.contains(node)) {
            ScreenWarning(DuplicateCategory.arg(node));
            return false;
        }
        kept.append(node);
    }
    TWorkTransaction transaction(*work);
    // Categories that were loaded but are gone now are deleted. If A and B were loaded and B was
    // changed to C, kept holds A and C: B is deleted here, then A is updated and C inserted below.
    for (const auto &[node, unused] : std::as_const(m_loaded)) {
        if (kept.contains(node))
            continue;
        // The statement has bare question marks, so the order in which the parameters are created
        // must match them.
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetValue(m_kontr);
        p.CreateParam(ftString, u"t"_s).SetValue(node);
        work->ExecuteWithParams(u"DELETE FROM sposobyplatn_kontrah WHERE KontrGUID = ? AND TreeNode = ?"_s, &p);
    }
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString node = m_rows->FieldByName(u"TreeNode"_s)->AsString();
        if (node.isEmpty())
            continue;
        TParams p;
        p.CreateParam(ftString, u"k"_s).SetValue(m_kontr);
        p.CreateParam(ftString, u"t"_s).SetValue(node);
        p.CreateParam(ftInteger, u"s"_s).SetValue(Variant(m_rows->FieldByName(u"sposplat"_s)->AsInteger()));
        // The range of the EPriorytet validator is enforced again on the stored value: 1200 is
        // written as 999 and -5 as 0.
        p.CreateParam(ftInteger, u"p"_s)
            .SetValue(Variant(qBound(0, m_rows->FieldByName(u"priorytet"_s)->AsInteger(), 999)));
        // One statement serves new and existing rows. The update part applies when the insert
        // collides with a unique key, so it depends on the table having one over counterparty and
        // category.
        work->ExecuteWithParams(u"INSERT INTO sposobyplatn_kontrah (KontrGUID, TreeNode, sposplat, priorytet) "
                                "VALUES (?, ?, ?, ?) ON DUPLICATE KEY UPDATE sposplat = VALUES(sposplat), "
                                "priorytet = VALUES(priorytet)"_s,
                                &p);
    }
    // Reached only when all statements have run; an exception from one of them leaves the function
    // before the commit.
    transaction.Commit();
    return true;
}

// Finishing depends on Save: a duplicate category, a missing connection or rows that were not
// loaded give false.
bool TESposobyPlatnKontrahWizard::FinishWizard() { return Save(); }

bool ExecuteSposobyPlatnKontrah(const QString &KontrGUID, const QString &Name)
{
    TESposobyPlatnKontrahWizard wizard;
    wizard.Load(KontrGUID, Name);
    return wizard.Execute();
}
