#pragma once
// TEKodyPartiiDlg ("Kody partii"): the batch codes of one position, typed or
// read with a barcode scanner: one code a row, Enter goes to the last row
// and opens an empty one (a scanner ending each code with Enter fills a row
// per code), "Usuń kod" deletes the current row. OK hands the list to the
// server (OperacjeRejestr::SaveBatchCodes); an empty list is sent only after
// the question, answered Yes. The server's answer, when it has one, is shown
// as an error.

#include "dialogs/E_OkCancelDlg.h"

#include <QStringList>

class QTableWidget;

class TEKodyPartiiDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString EmptyQuestion =
        QStringLiteral("Brak kodów dla pozycji. Zapisanie spowoduje usunięcie kodów w bazie. Czy zapisać");

    // Mode empty: a document position (oppo); any text: an order position.
    TEKodyPartiiDlg(const QString &PositionGuid, const QString &GoodsGuid, const QString &Mode,
                    QWidget *owner = nullptr);

    QTableWidget *GridKody;
    QAction *ActionUsunKod;

    // The codes of the rows, in order (empty rows too).
    [[nodiscard]] QStringList Codes() const;
    // The rows become the codes, then an empty row, current, for the next code.
    void SetCodes(const QStringList &codes);
    // Goes to the last row and appends an empty one (Enter).
    void AppendEmptyRow();
    // Whether the last OK sent the list to the server.
    [[nodiscard]] bool Saved() const { return m_saved; }

protected:
    bool ApplyResult() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_guid, m_towr;
    bool m_order;
    bool m_saved = false;
};

// Shows the dialog modally for the position; true when OK was pressed.
bool ExecuteKodyPartiiDlg(const QString &PositionGuid, const QString &GoodsGuid, const QString &Mode);
