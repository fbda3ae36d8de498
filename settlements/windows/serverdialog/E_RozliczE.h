#pragma once
// TERozliczE ("Rozliczenia (serwer)"): the settling of one document done by
// the server step by step. The upper grid lists the candidates, the lower
// one the chosen documents in settling order with what each takes; Space
// or a double click in either grid checks or unchecks the current row, the
// arrows beside the chosen grid move a row up or down; each change goes to
// the server, which counts again, and the grids are read anew on the same
// row. OK settles the document on the server; closing the dialog in any way
// drops the server's working table.

#include "settlements/serverdialog/ServerSettlement.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class TClientDataSet;
class TDataSource;
class TGridList;

class TERozliczE : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Rozliczenia (serwer)");

    // Caption: the dialog's caption when not empty; Opis: the document's description.
    TERozliczE(const QString &DocGUID, const QString &Opis, const QString &CaptionText = QString(),
               QWidget *parent = nullptr);
    ~TERozliczE() override;

    // Makes the server's candidate table and reads the three lists; false
    // (with the server's message shown) when the server refused.
    bool Open();
    // Checks or unchecks the current row of the grid (the candidates or the chosen).
    void ToggleCurrent(TGridList *Grid);
    // Moves the chosen grid's current row up or down.
    void MoveCurrent(bool Up);
    // The settlement on the server; false (message shown) when it was refused.
    bool ApplyOnServer();

    TClientDataSet *cdsRozlicz() const { return m_candidates.get(); }
    TClientDataSet *cdsZaznaczone() const { return m_chosen.get(); }
    TClientDataSet *cdsInfoRozlicz() const { return m_info.get(); }

    QLabel *LOpis = nullptr;
    TGridList *GridRozlicz = nullptr;
    TGridList *GridZaznaczone = nullptr;
    QPushButton *ButtonUp = nullptr;
    QPushButton *ButtonDown = nullptr;
    // The info row: [0] base currency, [1] settlement currency; columns to settle, settled, left.
    QLabel *LInfo[2][3] = {};
    QLabel *LWaluta = nullptr;
    QLabel *LStan = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void reopen(const QString &KeepGUID, TGridList *OnGrid);
    TServerSettlement m_settlement;
    std::unique_ptr<TClientDataSet> m_candidates, m_chosen, m_info;
    TDataSource *m_candidatesSource = nullptr;
    TDataSource *m_chosenSource = nullptr;
    bool m_cleared = false;
};

// The dialog for the document (its GUID and description), shown modally;
// true when the user settled it with OK.
bool ShowServerSettlementDialog(const QString &CaptionText, const QString &DocGUID, const QString &Opis,
                                QWidget *parent);
