#pragma once
// TFMainZelto: the program's main window, on the frame TFMainApp. It shows
// the program's title and who is logged on in its status bar. Its geometry
// and state are kept in the station settings (PlacementKey) and restored
// inside the available screen; the first time it is centred at its initial
// size, kept inside the screen. Once the closing question is answered Yes
// and the closing sequence ran, the program ends.

#include "body/F_MainApp.h"

class TFMainZelto : public TFMainApp {
    Q_OBJECT
public:
    static const QString PlacementKey;

    explicit TFMainZelto(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_placed = false;
};
