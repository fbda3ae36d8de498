#include "ui/AlignLayout.h"
#include "ui/Frame.h"
#include "ui/Panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Edge controls take their strips in the order they joined, alClient the rest.
TEST(AlignLayout, EdgesThenClient)
{
    TFrame host;
    host.resize(300, 200);
    auto make = [&](TAlign align, int w, int h) {
        auto *p = new TPanel(&host);
        p->resize(w, h);
        p->SetAlign(align);
        return p;
    };
    TPanel *top = make(alTop, 10, 20);
    TPanel *bottom1 = make(alBottom, 10, 30);
    TPanel *bottom2 = make(alBottom, 10, 10);
    TPanel *left = make(alLeft, 40, 10);
    TPanel *right = make(alRight, 50, 10);
    TPanel *client = make(alClient, 1, 1);
    TPanel *none = make(alNone, 5, 5);
    none->move(7, 8);
    host.AlignLayout()->activate();
    host.AlignLayout()->setGeometry(host.rect());

    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(bottom1->geometry(), QRect(0, 170, 300, 30));
    EXPECT_EQ(bottom2->geometry(), QRect(0, 160, 300, 10));
    EXPECT_EQ(left->geometry(), QRect(0, 20, 40, 140));
    EXPECT_EQ(right->geometry(), QRect(250, 20, 50, 140));
    EXPECT_EQ(client->geometry(), QRect(40, 20, 210, 140));
    EXPECT_EQ(none->geometry(), QRect(7, 8, 5, 5));

    // A hidden control gives its strip up; a resized one keeps its new size.
    top->hide();
    left->resize(60, left->height());
    RealignParent(left);
    EXPECT_EQ(left->geometry(), QRect(0, 0, 60, 160));
    EXPECT_EQ(client->geometry(), QRect(60, 0, 190, 160));
}

// A panel lays its own children out inside its border and bevels.
TEST(AlignLayout, PanelClientInsideFrames)
{
    TPanel panel;
    panel.resize(100, 50);
    panel.SetBorderWidth(2);
    panel.SetBevelInner(bvLowered);
    auto *label = new QLabel(QStringLiteral("Treść"), &panel);
    SetControlAlign(label, alClient);
    RealignParent(label);
    EXPECT_EQ(panel.FrameWidth(), 4);
    EXPECT_EQ(label->geometry(), QRect(4, 4, 92, 42));
}

// A strip is never thinner than its control needs, and the window's minimum
// size adds the strips up; a widget with another layout keeps it.
TEST(AlignLayout, StripsHonourWhatTheirControlsNeed)
{
    TFrame window;
    auto *bar = new TPanel(&window);
    bar->resize(bar->width(), 4);   // a designed height too small for the button
    bar->SetAlign(alBottom);
    auto *row = new QHBoxLayout(bar);
    auto *ok = new QPushButton(QStringLiteral("OK"), bar);
    row->addWidget(ok);
    auto *text = new QLabel(QStringLiteral("Treść okna"), &window);
    SetControlAlign(text, alClient);
    window.show();
    window.layout()->activate();
    EXPECT_GE(bar->height(), ok->sizeHint().height());
    EXPECT_GE(window.minimumHeight(), bar->height() + text->minimumSizeHint().height());
    EXPECT_EQ(bar->layout(), row) << "the panel keeps its own layout";
    EXPECT_EQ(bar->AlignLayout(), nullptr);

    auto *form = new QWidget(&window);
    auto *grid = new QGridLayout(form);
    auto *edit = new QLabel(QStringLiteral("Pole"), form);
    SetControlAlign(edit, alClient);
    EXPECT_EQ(form->layout(), grid) << "an aligned child does not replace a Qt layout";
}
