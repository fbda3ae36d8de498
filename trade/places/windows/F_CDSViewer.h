#pragma once
// TFCDSViever, "Podgląd danych...": a modal window that shows the rows of
// an in-memory dataset in a read-only grid (no editing, no deleting, no
// sorting by a title click, graphics shown) with "Zamknij" below. The
// caller loads its data into ACDS, shows the window and frees it.

#include "goods/towary/GoodsWindows.h"

#include <QDialog>

class TDataSource;
class TGridList;
class TJClientDataSet;
class QPushButton;

class TFCDSViever : public QDialog {
    Q_OBJECT
public:
    explicit TFCDSViever(QWidget *Parent = nullptr);
    ~TFCDSViever() override;

    TJClientDataSet *ACDS() const { return m_cds; }
    TGridList *GridList1() const { return m_grid; }
    QPushButton *CloseButton() const { return m_close; }

private:
    TJClientDataSet *m_cds;
    TDataSource *m_source;
    TGridList *m_grid;
    QPushButton *m_close;
};

// The data packets of the outside warehouse system listed in the viewer
// (installed with the trade module's places).
class TCDSViewerPackets : public IDataPacketViewer {
public:
    bool ShowDataPacket(const QString &Packet) override;
};
