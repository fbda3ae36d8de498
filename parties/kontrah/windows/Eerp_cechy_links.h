#pragma once
// TEerp_cechy_links: "Ustawienie cech ...", which features (of the feature
// classes whose tables name the object's table) are linked to one object,
// with a value and validity dates where the class takes them. The server
// keeps the edit in the session table t_e_erp_cechy_links
// (erp_cechy_links_do): prepared for the object, settled after every change
// (one-choice classes, required features, the verdict of each row), and
// written to the object's links when the dialog is confirmed.
//
// TErpCechyLinksEdit is the edit without a screen: the rows as the server
// last settled them, and the changes the dialog makes, each written to the
// edit table at once and followed by the server's post, check and a reload.
// Rules of a change: a required feature cannot be unchosen; any change of a
// feature of a one-choice class marks it 2 (the server decides the class);
// a value typed for a feature that takes values chooses it; a number value
// must match ^\d+([.,]\d+)?$ ("Niepoprawna wartość" otherwise, not taken).

#include "dialogs/E_OkCancelDlg.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

struct TCechaLinkRow {
    int Cecha = 0, Definicja = 0, Radio = 0, EditValue = 0, MaOd = 0, MaDo = 0, Wymagane = 0, Checked = 0,
        Status = 0, Img = 0, Fixed = 0;
    QString Grupa, TekstOd, TekstDo, Opis, Value, Msg;
    QDate Od, Do;
};

class TErpCechyLinksEdit {
public:
    static inline const QString InvalidValueMessage = QStringLiteral("Niepoprawna wartość");
    static inline const QString InvalidDateMessage = QStringLiteral("Niepoprawna data");
    // Check status: none, a class without a choice, a one-choice class not settled.
    enum TStatus : int { csOk = 0, csWarning = 1, csError = 2 };

    QString Key, Table;
    QList<TCechaLinkRow> Rows;
    int Status = csOk;

    // The server steps; each raises the server's error.
    void Prepare();
    // Post, check (Status) and the rows read again.
    void Reload();
    void Apply();

    // The row of a feature; nullptr when there is none.
    TCechaLinkRow *Row(int cecha);
    // The choice after the rules of a change to newValue (0 or 1).
    static int CheckedAfterRules(const TCechaLinkRow &row, int newValue);
    static bool IsValidNumber(const QString &text);
    // The changes; each is written and settled at once. False when the
    // change was refused (the message in Error).
    bool ToggleChecked(int cecha);
    bool SetChecked(int cecha, int value);
    bool SetValue(int cecha, const QString &value);
    bool SetDate(int cecha, bool dateTo, const QString &text);
    // Every row, or those of one class (its name), set to the value.
    void SetCheckedForAll(int value, const QString &group);
    QString Error;

private:
    void write(const TCechaLinkRow &row);
};

class TEerp_cechy_links : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString ErrorText = QStringLiteral(" Należy wybrać jedną i tylko jedną z możliwych opcji!");
    static inline const QString WarningText =
        QStringLiteral(" Uwaga, są grupy gdzie nie zaznaczono żadnego pola wyboru!");
    static inline const QString CloseWarning = QStringLiteral(
        "Należy wypełnic wszystkie pola wyboru (wybrać jedną i tylko jedną z możliwych opcji)!");
    // Windows colour values (blue in the high byte) of the warning and error cells.
    static constexpr int WarningColor = 13828095;   // $D2FFFF
    static constexpr int ErrorColor = 33023;        // $0080FF

    explicit TEerp_cechy_links(QWidget *owner = nullptr);

    using TEOkCancelDlg::Execute;
    // Stores the object, prepares and reads the edit (an error is shown and
    // the dialog still opens), runs the dialog and applies on OK.
    bool Execute(const QString &key, const QString &table);
    // Prepare and the first reload, as the dialog's opening does.
    void LoadSteps();
    // What OK does before it closes: the rows settled again; false (with
    // the warning) while a one-choice class is not settled.
    bool ConfirmClose();
    void ShowRows();

    TErpCechyLinksEdit Edit;
    QLabel *LDotyczy, *LMessage;
    QTreeWidget *Tree;
    TButton *ButtonManage;

protected:
    bool CloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool ApplyResult() override;

private:
    void itemChanged(QTreeWidgetItem *item, int column);
    void toggleCurrent();
    void setForAll(int value, bool group);
    int currentCecha() const;
    void runChange(const std::function<bool()> &change);
    void manageFeatures();
    bool m_filling = false;
};

// The dialog for the object; a subject text shows after "Dotyczy ". True
// when it was confirmed (and applied).
bool ExecuteErpCechyLinks(const QString &key, const QString &table, const QString &subject);
// The windows colour value (0x00BBGGRR) as a Qt colour.
QColor WindowsColor(int value);
