/*
 * Lets the user pick an account in a tree that moves the caller's own dataset. The tree and the
 * window share the dataset's current record through a data source, so "chosen" means the record
 * the dataset stands on, and each data change refreshes the bottom line and the OK button. The
 * dataset is not owned and must outlive the window. Choose() wraps the whole cycle: position,
 * show, read the guid, and on a cancel let the destructor move the dataset back.
 */
#include "ledger/chart/windows/FKonta.h"

#include "controls/JDBTreeView.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Gives empty text for no dataset, a closed one or an unknown field, so callers need no checks of
// their own.
QString value(TDataSet *ds, const char *name)
{
    const TField *f = ds && ds->Active() ? ds->FindField(QString::fromLatin1(name)) : nullptr;
    return f ? f->AsString() : QString();
}
// The test for an empty dataset is needed because empty text converts to 0, which would otherwise
// pass for an analytic account.
bool analytic(TDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && value(ds, "dl_potomka").toInt() == 0; }
}   // namespace

// The displayed symbol must end with the segment, since as many characters are cut from its end as
// the segment has. "201-15" with segment "15", level 2 and name "Bank" gives "201-(15) • 201-15 -
// Bank"; "201" on level 1 gives "201 - Bank".
QString TFKonta::ItemText(const QString &SymbolFmt, const QString &Analityka, int Poziom, const QString &Nazwa)
{
    const QString plain = SymbolFmt + QStringLiteral(" - ") + Nazwa;
    if (Poziom <= 1)
        return plain;
    return SymbolFmt.left(SymbolFmt.size() - Analityka.size()) + u'(' + Analityka + QStringLiteral(") • ") + plain;
}

TFKonta::TFKonta(TDataSet *Accounts, const QString &StartGUID, QWidget *owner)
    : TDialogForm(owner), m_accounts(Accounts), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FKonta"));
    SetCaption(QStringLiteral("Plan kont"));
    auto *header = new QLabel(QStringLiteral("Plan kont"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    Tree = new TJDBTreeView(this);
    Tree->setObjectName(QStringLiteral("TVKonta"));
    Tree->setHeaderHidden(true);
    Tree->setIndentation(19);
    TJDBTreeModel *model = Tree->Model();
    // An account is a child of the one whose symbol equals its ParentGUID; the roots are those
    // with "*" there.
    model->SetMasterField(QStringLiteral("symbol"));
    model->SetDetailField(QStringLiteral("ParentGUID"));
    model->SetItemField(QStringLiteral("nazwa_drzewo"));
    model->SetIconField(QStringLiteral("ikona"));
    model->SetImages({style()->standardIcon(QStyle::SP_FileIcon), style()->standardIcon(QStyle::SP_DirIcon)});
    model->SetStartMasterValue(QStringLiteral("*"));
    m_source->SetDataSet(Accounts);
    Tree->SetDataSource(m_source.get());

    LChosen = new QLabel(this);
    LChosen->setObjectName(QStringLiteral("LWybraneKonto"));
    LChosen->setTextFormat(Qt::RichText);
    LChosen->setWordWrap(true);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BCancel->setObjectName(QStringLiteral("BAnuluj"));
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter or a double click on a row bypasses the OK button, so the analytic test is repeated
    // here.
    connect(Tree, &QTreeView::activated, this, [this] {
        if (analytic(m_accounts))
            accept();
    });
    // Assigned only now because currentChanged() writes to the label and the button, which must
    // exist by then.
    m_source->OnDataChange = [this](TDataSource *, TField *) { currentChanged(); };

    // Read before Locate() moves the dataset, otherwise the starting account would be taken for
    // the one to go back to.
    const QString before = value(Accounts, "guid");
    if (!StartGUID.isEmpty() && Accounts && Accounts->Active())
        Accounts->Locate(QStringLiteral("guid"), Variant(StartGUID));
    m_before = before;
    // Sets the label and the button also when no start account was given and nothing has moved.
    currentChanged();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(header);
    column->addWidget(Tree, 1);
    column->addWidget(LChosen);
    column->addLayout(buttons);
    resize(560, 460);
}

// Restoring in the destructor covers every way of closing without acceptance. The labels and the
// data source still exist while this body runs, so the data change that the move may raise can be
// handled.
TFKonta::~TFKonta()
{
    // Not chosen: the chart goes back to the account it stood on.
    if (result() != QDialog::Accepted && m_accounts && m_accounts->Active() && !m_before.isEmpty())
        m_accounts->Locate(QStringLiteral("guid"), Variant(m_before));
}

void TFKonta::currentChanged()
{
    // The label shows rich text, so the account's name is escaped to keep signs such as & and <
    // literal.
    LChosen->setText(QStringLiteral("Wybrane konto: <b>%1</b>").arg(value(m_accounts, "nazwa_drzewo").toHtmlEscaped()));
    BOK->setEnabled(analytic(m_accounts));
}

QString TFKonta::ChosenGUID() const { return analytic(m_accounts) ? value(m_accounts, "guid") : QString(); }

QString TFKonta::Choose(TDataSet *Accounts, const QString &StartGUID, QWidget *owner)
{
    TFKonta window(Accounts, StartGUID, owner);
    // The guid is read while the window still lives; after acceptance the dataset stays on the
    // chosen account.
    return window.exec() == QDialog::Accepted ? window.ChosenGUID() : QString();
}
