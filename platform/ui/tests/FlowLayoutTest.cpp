// The rows of the flow layout: items at their size hints, a new row where
// the next would pass the edge, the height that follows the width.

#include "ui/FlowLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Fixed : public QWidget {
public:
    Fixed(int w, int h, QWidget *parent) : QWidget(parent), m_hint(w, h) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return QSize(20, m_hint.height()); }

private:
    QSize m_hint;
};

}   // namespace

TEST(FlowLayout, ItemsWrapIntoRowsAndTheHeightFollowsTheWidth)
{
    struct Case {
        int width;
        QList<QRect> placed;
        int height;
    } cases[] = {
        {400, {{0, 0, 100, 20}, {100, 0, 150, 30}, {250, 0, 120, 20}}, 30},
        {300, {{0, 0, 100, 20}, {100, 0, 150, 30}, {0, 30, 120, 20}}, 50},
        {200, {{0, 0, 100, 20}, {0, 20, 150, 30}, {0, 50, 120, 20}}, 70},
        // Narrower than an item: the item gets the whole width.
        {110, {{0, 0, 100, 20}, {0, 20, 110, 30}, {0, 50, 110, 20}}, 70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        QWidget host;
        auto *flow = new TFlowLayout(&host);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(0);
        QList<QWidget *> items{new Fixed(100, 20, &host), new Fixed(150, 30, &host), new Fixed(120, 20, &host)};
        auto *hidden = new Fixed(500, 90, &host);
        for (QWidget *w : items)
            flow->addWidget(w);
        flow->addWidget(hidden);
        hidden->hide();
        EXPECT_EQ(flow->heightForWidth(c.width), c.height);
        flow->setGeometry(QRect(0, 0, c.width, c.height));
        QList<QRect> placed;
        for (QWidget *w : items)
            placed << w->geometry();
        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(flow->sizeHint(), QSize(370, 30)) << "one row of every shown item";
        EXPECT_EQ(flow->minimumSize(), QSize(20, 30));
    }
}
