#pragma once
// TFCRM2SubMain: the CRM's own sub-main window. The application makes it at
// start-up, hidden and owned by the application's modules (never the
// program's main window); the CRM fills it.

#include "ui/Form.h"

class TFCRM2SubMain : public TForm {
    Q_OBJECT
public:
    explicit TFCRM2SubMain(QWidget *Owner = nullptr);
};

// The window of the run; nullptr until it is made or when its creation failed.
TFCRM2SubMain *FSubCRM();
