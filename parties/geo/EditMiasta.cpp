/*
 * Shows one country's localities in a grid and writes the edited names to geo_kelt_miejsca.
 * EditPlaceDialog runs the whole path: Prepare fills the grid, the user edits, and Apply saves
 * only after OK. Each name item carries the row's state in its data roles, so the grid itself is
 * the only store between loading and saving. The change handler flags edited rows, and code that
 * fills the grid blocks the grid's signals to keep that flag for edits.
 */
#include "geo/EditMiasta.h"

#include "objects/Guid.h"
#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum TColumn : int { colCountry = 0, colName = 1 };
// Item data: the row's key, its address key and whether it changed.
constexpr int KeyRole = Qt::UserRole, CityRole = Qt::UserRole + 1, DirtyRole = Qt::UserRole + 2;
}   // namespace

TEditMiasta_ExecuteDlg::TEditMiasta_ExecuteDlg(QWidget *owner)
    : TDialogForm(owner), Grid(new QTableWidget(0, 2, this)), ButtonNew(new TButton(QStringLiteral("Nowy"), mrNone, this))
{
    setObjectName(QStringLiteral("EditMiasta_ExecuteDlg"));
    SetCaption(QStringLiteral("Edycja miejsca"));
    SetPosition(poScreenCenter);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Kraj"), QStringLiteral("Nazwa miasta")});
    Grid->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    auto *ok = new TButton(QStringLiteral("OK"), mrOk, this);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, this);
    ok->setDefault(true);
    cancel->SetCancel(true);
    auto *row = new QHBoxLayout;
    row->addWidget(ButtonNew);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(Grid, 1);
    column->addLayout(row);
    resize(600, 600);
    connect(ButtonNew, &QPushButton::clicked, this, [this] { AppendRow(); });
    // Setting the flag raises itemChanged once more. The second call sets the same value, which Qt
    // does not report, so the handler does not loop.
    connect(Grid, &QTableWidget::itemChanged, this, [](QTableWidgetItem *item) {
        if (item->column() == colName)
            item->setData(DirtyRole, true);
    });
}

void TEditMiasta_ExecuteDlg::Prepare(const QString &localityKey, const QString &country)
{
    m_country = country;
    // Putting an item into the grid raises itemChanged too. Without the block each loaded row
    // would be flagged as changed and written back by Apply.
    const QSignalBlocker block(Grid);
    Grid->setRowCount(0);
    if (IConnectSupport *cs = ConnectSupport()) {
        const auto ds = cs->OpenQueryOwned(
            QStringLiteral("select * from geo_kelt_miejsca where IDCountry = %1 ").arg(ConnectionQuotedText(country)));
        Grid->setRowCount(ds->RecordCount());
        int r = 0;
        for (ds->First(); !ds->Eof(); ds->Next(), ++r) {
            auto *c = new QTableWidgetItem(ds->FieldByName(QStringLiteral("IDCountry"))->AsString());
            c->setFlags(c->flags() & ~Qt::ItemIsEditable);
            auto *n = new QTableWidgetItem(ds->FieldByName(QStringLiteral("Nazwa"))->AsString());
            n->setData(KeyRole, ds->FieldByName(QStringLiteral("ID"))->AsString());
            n->setData(CityRole, ds->FieldByName(QStringLiteral("ParentIDMiasto"))->AsString());
            Grid->setItem(r, colCountry, c);
            Grid->setItem(r, colName, n);
            // The caller's key is compared with ParentIDMiasto, the address key, and not with the
            // row's ID. When several rows share it, the last one becomes current.
            if (n->data(CityRole).toString() == localityKey)
                Grid->setCurrentCell(r, colName);
        }
    }
    if (Grid->rowCount() == 0)
        AppendRow();
}

void TEditMiasta_ExecuteDlg::AppendRow()
{
    // One new key serves as both the row's ID and its address key, so the new locality can be
    // returned to the caller under the key it is saved with.
    const QString key = NewGUIDString();
    const QSignalBlocker block(Grid);
    const int r = Grid->rowCount();
    Grid->insertRow(r);
    auto *c = new QTableWidgetItem(m_country);
    c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    auto *n = new QTableWidgetItem(QString());
    n->setData(KeyRole, key);
    n->setData(CityRole, key);
    // The handler is blocked here, so the flag is set by hand.
    n->setData(DirtyRole, true);
    Grid->setItem(r, colCountry, c);
    Grid->setItem(r, colName, n);
    Grid->setCurrentCell(r, colName);
}

QString TEditMiasta_ExecuteDlg::Apply()
{
    IConnectSupport *cs = ConnectSupport();
    for (int r = 0; r < Grid->rowCount() && cs; ++r) {
        QTableWidgetItem *n = Grid->item(r, colName);
        if (!n->data(DirtyRole).toBool())
            continue;
        // The four values go into the text in one arg call, which fills the places in a single
        // pass: a name that contains "%1" stays as typed. For an existing ID only Nazwa changes;
        // the parent, address key and country keep their stored values.
        const QString key = n->data(KeyRole).toString();
        // A new row is its own locality and address key.
        cs->ExecSQL(QStringLiteral("INSERT INTO geo_kelt_miejsca (ID, ParentID, ParentIDMiasto, IDCountry, Nazwa) "
                                   "VALUES (%1, %1, %2, %3, %4) ON DUPLICATE KEY UPDATE Nazwa = VALUES(Nazwa)")
                        .arg(ConnectionQuotedText(key), ConnectionQuotedText(n->data(CityRole).toString()),
                             ConnectionQuotedText(m_country), ConnectionQuotedText(n->text().trimmed())));
        n->setData(DirtyRole, false);
    }
    // currentRow is -1 when no cell is current; the first row is then taken.
    const int current = std::max(Grid->currentRow(), 0);
    return Grid->rowCount() ? Grid->item(current, colName)->data(CityRole).toString() : QString();
}

bool EditPlaceDialog(QString &localityKey, const QString &country)
{
    TEditMiasta_ExecuteDlg dialog;
    dialog.Prepare(localityKey, country);
    // Cancel leaves before Apply, so nothing is written and localityKey keeps its value.
    if (dialog.ShowModal() != mrOk || dialog.Grid->rowCount() == 0)
        return false;
    localityKey = dialog.Apply();
    return true;
}
