#pragma once
// TEFormatField: the small dialog "Format pola" that builds a display format
// from a kind (general, number, accounting, date, percent, text), the
// decimal places, a thousands separator, a currency and an extra text, with
// an example of the result.

#include "ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TButton;

class TEFormatField : public TDialogForm {
    Q_OBJECT
public:
    explicit TEFormatField(QWidget *owner = nullptr);

    // The first kind, shown.
    void Init();
    // Shows the controls of the kind (0..5) and its example.
    void ShowKind(int kind);
    // The format of the current choices.
    QString BuildFormat() const;
    // Refreshes the example; Extra is the extra text the example shows.
    void UpdateExample(int kind, const QString &extra);
    int Kind() const;

    QListWidget *LB;
    QLabel *POgolny;
    QWidget *PFormat;
    QLabel *LPrecision, *LWaluta, *LDate;
    QComboBox *CBPrecision;
    QCheckBox *CBSeparator;
    QLineEdit *EPostFix;
    QComboBox *CBWaluta;
    QComboBox *CBDate;
    QLabel *PanelExampleFmt;
    TButton *ButtonOK, *ButtonCancel, *ButtonHelp;

private:
    QString mask() const;
    void refresh(bool dateChanged);
};

// Runs the dialog; on OK Format takes the built format. The format handed in
// and the byte choose nothing. Answers whether OK was chosen.
bool EditFieldFormat(QString &format, uint8_t fieldType = 0);
