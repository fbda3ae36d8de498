#pragma once
// TFDBCKontrahent: the counterparty register's browse window (the common
// register window of the dictionaries with the counterparty's own
// commands): "Informacje o kontrahencie" (Ctrl+I) opens the information
// dialog on top, following the register's current row; the window closes
// the dialog with itself.

#include "dictionaries/FDBCSlowniki.h"
#include "windows/EInfoKontrahDlg.h"

#include <QPointer>

class TEInfoKontrahDlg;

class TFDBCKontrahent : public TFDBCSlowniki {
    Q_OBJECT
public:
    explicit TFDBCKontrahent(IDBPlacesPersistant *place, QWidget *owner = nullptr);
    ~TFDBCKontrahent() override;

    // The dialog following the register (made on first use, brought to the front after).
    TEInfoKontrahDlg *ShowInfo();
    [[nodiscard]] TEInfoKontrahDlg *InfoDialog() const { return m_info; }

    QAction *ActionInfo;

private:
    QPointer<TEInfoKontrahDlg> m_info;
};
