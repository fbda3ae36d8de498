#include "ui/Button.h"
#include "ui/Form.h"

#include "support/ModalDriver.h"

#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
class VetoForm : public TDialogForm {
public:
    int Vetoes = 0;

protected:
    bool CloseQuery() override
    {
        if (ModalResult() == mrOk && Vetoes-- > 0)
            return false;
        return true;
    }
};
}   // namespace

// Buttons end the modal loop with their result; a CloseQuery veto keeps the
// form open with mrNone; Esc goes through the cancel button.
TEST(Form, ModalResultProtocol)
{
    VetoForm form;
    auto *ok = new TButton(QStringLiteral("OK"), mrOk, &form);
    auto *cancel = new TButton(QStringLiteral("Anuluj"), mrCancel, &form);
    cancel->SetCancel(true);
    ok->setDefault(true);

    WhenModalShown([ok](QWidget *) { ok->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);

    form.Vetoes = 1;
    WhenModalShown([&](QWidget *) {
        ok->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        ok->click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);

    int cancelClicks = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
    WhenModalShown([](QWidget *w) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(cancelClicks, 1);

    // Outside the loop a result is only kept.
    form.SetModalResult(mrYes);
    EXPECT_EQ(form.ModalResult(), mrYes);
    EXPECT_FALSE(form.isVisible());
}

// Enter in a dialog's table stays in the table instead of pressing the
// default button; a modeless window neither closes on Esc.
TEST(Form, EnterInATableAndEscInAWindow)
{
    TDialogForm dlg;
    auto *ok = new TButton(QStringLiteral("OK"), mrOk, &dlg);
    ok->setDefault(true);
    auto *table = new QTableWidget(2, 2, &dlg);
    auto *column = new QVBoxLayout(&dlg);
    column->addWidget(table);
    column->addWidget(ok);
    int okClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&okClicks] { ++okClicks; });
    WhenModalShown([&](QWidget *) {
        table->setFocus();
        table->setCurrentCell(0, 0);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(table, &enter);
        EXPECT_EQ(okClicks, 0);
        EXPECT_TRUE(dlg.isVisible());
        ok->click();
    });
    EXPECT_EQ(dlg.ShowModal(), mrOk);

    TForm window;
    window.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
    EXPECT_TRUE(window.isVisible());
}
