#include "ledger/chart/windows/FKonta.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int GuidRole = Qt::UserRole;
constexpr int AnalyticRole = Qt::UserRole + 1;
QString value(TDataSet *ds, const char *name)
{
    const TField *f = ds->FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}
}   // namespace

QString TFKonta::ItemText(const QString &SymbolFmt, const QString &Analityka, int Poziom, const QString &Nazwa)
{
    const QString plain = SymbolFmt + QStringLiteral(" - ") + Nazwa;
    if (Poziom <= 1)
        return plain;
    return SymbolFmt.left(SymbolFmt.size() - Analityka.size()) + u'(' + Analityka + QStringLiteral(") • ") + plain;
}

TFKonta::TFKonta(TDataSet *Accounts, const QString &StartGUID, QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("FKonta"));
    SetCaption(QStringLiteral("Plan kont"));
    auto *header = new QLabel(QStringLiteral("Plan kont"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("TVKonta"));
    Tree->setHeaderHidden(true);
    Tree->setIndentation(19);
    Tree->setColumnCount(1);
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
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { currentChanged(item); });
    connect(Tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item && item->data(0, AnalyticRole).toBool())
            accept();
    });

    // Parents before their sub-accounts: the rows in the order of their symbols.
    QHash<QString, QTreeWidgetItem *> bySymbol;
    QTreeWidgetItem *start = nullptr;
    if (Accounts && Accounts->Active()) {
        struct Row {
            QString symbol, parent, guid, text;
            bool analytic;
        };
        QList<Row> rows;
        const QString current = value(Accounts, "guid");
        for (Accounts->First(); !Accounts->Eof(); Accounts->Next())
            rows.append({value(Accounts, "symbol"), value(Accounts, "ParentGUID"), value(Accounts, "guid"),
                         ItemText(value(Accounts, "symbol_fmt"), value(Accounts, "analityka"),
                                  value(Accounts, "Poziom").toInt(), value(Accounts, "nazwa")),
                         value(Accounts, "dl_potomka").toInt() == 0});
        Accounts->Locate(QStringLiteral("guid"), Variant(current));
        std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.symbol < b.symbol; });
        for (const Row &r : std::as_const(rows)) {
            QTreeWidgetItem *parent = bySymbol.value(r.parent);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
            item->setText(0, r.text);
            item->setData(0, GuidRole, r.guid);
            item->setData(0, AnalyticRole, r.analytic);
            item->setIcon(0, style()->standardIcon(r.analytic ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
            bySymbol.insert(r.symbol, item);
            if (r.guid == StartGUID)
                start = item;
        }
    }
    if (!start && Tree->topLevelItemCount())
        start = Tree->topLevelItem(0);
    if (start) {
        for (QTreeWidgetItem *p = start->parent(); p; p = p->parent())
            p->setExpanded(true);
        Tree->setCurrentItem(start);
        Tree->scrollToItem(start);
    }
    currentChanged(start);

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

void TFKonta::currentChanged(QTreeWidgetItem *Item)
{
    LChosen->setText(QStringLiteral("Wybrane konto: <b>%1</b>").arg((Item ? Item->text(0) : QString()).toHtmlEscaped()));
    BOK->setEnabled(Item && Item->data(0, AnalyticRole).toBool());
}

QString TFKonta::ChosenGUID() const
{
    const QTreeWidgetItem *item = Tree->currentItem();
    return item && item->data(0, AnalyticRole).toBool() ? item->data(0, GuidRole).toString() : QString();
}

QString TFKonta::Choose(TDataSet *Accounts, const QString &StartGUID, QWidget *owner)
{
    TFKonta window(Accounts, StartGUID, owner);
    return window.exec() == QDialog::Accepted ? window.ChosenGUID() : QString();
}
