#pragma once
// The operations register as its node opens it, laid out at a size that
// shows its panes and with its first rows read.

#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "mainwin/PlaceDispatcher.h"

#include <QApplication>
#include <memory>

inline std::unique_ptr<TFDBCSprzedaz> OpenOperationsRegister()
{
    TPlaceDispatcher dispatcher(nullptr);
    dispatcher.Execute(TFDBCSprzedaz::SysId);
    std::unique_ptr<TFDBCSprzedaz> w(qobject_cast<TFDBCSprzedaz *>(dispatcher.FindFormBySysId(TFDBCSprzedaz::SysId)));
    if (w) {
        w->resize(1100, 700);
        w->show();
        w->Activated();
        QApplication::processEvents();
    }
    return w;
}
