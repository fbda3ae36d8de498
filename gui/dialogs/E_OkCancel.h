#pragma once
// TEOkCancel: a host form with an empty main panel above an OK/Cancel bar. A
// caller sizes and captions it, places a frame in PanelMain (client-aligned,
// owned by the form) and runs ShowModal; mrOk tells that OK was pressed.

#include "ui/Button.h"
#include "ui/Form.h"

class TControlBox;
class TPanel;

class TEOkCancel : public TDialogForm {
    Q_OBJECT
public:
    explicit TEOkCancel(QWidget *owner = nullptr);

    TControlBox *CBBottom;
    TButton *CancelButton;
    TButton *OKButton;
    TPanel *PanelMain;
};
