/*
 * Embeds a complete turnover window, with a module of its own, in a plain widget that controls the
 * lifetime of both.
 */
#include "goods/zestawienia/windows/KontrahTurnoverView.h"

#include "goods/zestawienia/D_Zestawienia.h"
#include "goods/zestawienia/C_ZObrotyTowaru.h"
#include "goods/zestawienia/windows/F_DBCZObrotyTowaru.h"

#include "bases/F_DBChild.h"
#include "datasets/TervoSQLClientDataSet.h"

#include <QVBoxLayout>
#include <memory>

namespace {

class TKontrahTurnoverHolder : public QWidget {
public:
    TKontrahTurnoverHolder(QWidget *Parent, const QString &KontrGUID)
        : QWidget(Parent), m_module(std::make_unique<TDZestawienia>())
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The statement is set for the counterparty before the window is made over the same shell.
        m_module->ShellZObroty->ShowForCounterparty(KontrGUID);
        m_window = TFDBCZObrotyTowaru::CreateBrowsing(m_module.get());
        // Qt::Widget replaces the window flags, so the browse window becomes an ordinary child
        // inside the layout.
        m_window->setParent(this, Qt::Widget);
        layout->addWidget(m_window);
    }
    // The window goes before the module it shows.
    ~TKontrahTurnoverHolder() override { delete m_window; }

private:
    // Members are destroyed before QWidget deletes its children, so the destructor must delete the
    // window itself.
    std::unique_ptr<TDZestawienia> m_module;
    TFDBChild *m_window = nullptr;
};

}   // namespace

QWidget *MakeKontrahGoodsTurnoverView(QWidget *Parent, const QString &KontrGUID, bool)
{
    return new TKontrahTurnoverHolder(Parent, KontrGUID);
}
