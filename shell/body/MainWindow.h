#pragma once
// TMainWindow: the program's main window, the parent window of the merged
// child windows (TParentAppForm, a QMainWindow). It shows the program's title
// and who is logged on in its status bar. Its geometry and state are kept in the station settings
// (PlacementKey) and restored inside the available screen; the first time it
// is centred at its initial size, kept inside the screen. Closing it ends
// the program.

#include "bases/JGuiApp.h"

class TMainWindow : public TParentAppForm {
    Q_OBJECT
public:
    static const QString PlacementKey;

    explicit TMainWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_placed = false;
};
