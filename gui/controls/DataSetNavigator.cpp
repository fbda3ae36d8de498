/*
 * Builds the record-move buttons from one table that pairs a caption and a tip with a pointer to
 * the dataset method to call.
 */
#include "controls/DataSetNavigator.h"

#include "db/DataSet.h"

#include <QBoxLayout>
#include <QToolButton>

void AddDataSetNavigator(QWidget *Parent, QBoxLayout *Layout, std::function<TDataSet *()> DataSet)
{
    const struct {
        const char *text, *tip;
        void (TDataSet::*move)();
    } navigator[] = {{"|◀", "Pierwszy", &TDataSet::First},
                     {"◀", "Poprzedni", &TDataSet::Prior},
                     {"▶", "Następny", &TDataSet::Next},
                     {"▶|", "Ostatni", &TDataSet::Last}};
    for (const auto &n : navigator) {
        auto *b = new QToolButton(Parent);
        b->setText(QString::fromUtf8(n.text));
        b->setToolTip(QString::fromUtf8(n.tip));
        b->setAutoRaise(true);
        // Parent is the receiver, so the connection ends with it; the method pointer is copied
        // because the table is gone once this function returns.
        QObject::connect(b, &QToolButton::clicked, Parent, [DataSet, move = n.move] {
            if (TDataSet *ds = DataSet(); ds && ds->Active())
                (ds->*move)();
        });
        Layout->addWidget(b);
    }
}
