#pragma once
// TERealizujaPozycjiZMDlg "Realizacja zaznaczonych pozycji zamówienia": the
// lines of one order as the server prepared them for a new document
// (TOrderPartialRealisation), each chosen or not (Tag 0 is chosen and shows
// ticked) and its quantity to realise ("Do realizacji") editable. Space
// turns the current row's choice over, the header box chooses every row or
// none; a typed character opens the find dialog on "Nr zmiany". "Stwórz
// dokument" checks the rows and writes the choice back (a refusal keeps the
// dialog open); any other end has the server drop the rows.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QCheckBox;
class TClientDataSet;
class TDataSource;
class TGridList;

class TERealizujaPozycjiZMDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Realizacja zaznaczonych pozycji zamówienia");

    explicit TERealizujaPozycjiZMDlg(QWidget *owner = nullptr);
    ~TERealizujaPozycjiZMDlg() override;

    // The server's working rows of the order for the document, read.
    // Raises the database layer's error (the dialog is then not shown).
    void Prepare(const QString &OrderGUID, const QString &DocumentGUID);
    // The rows shown (the dialog owns them): Prepare's from the server.
    void ShowRows(std::unique_ptr<TClientDataSet> Rows);
    // The written choice (OK) or the rows dropped (otherwise).
    void Finish(bool Confirmed);
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }

    // Space: Tag 0 becomes 1, any other value 0; then the next row.
    void ToggleCurrent();
    // The header box: every row chosen (Tag 0) or left out (Tag 1).
    void CheckAll(bool Chosen);

    TGridList *cxGridZamPoz;
    QCheckBox *cbHeader;

protected:
    bool CloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_order, m_document;
    bool m_written = false, m_finished = false;
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// Prepares and runs the dialog for the order and the new document; true
// when the user chose "Stwórz dokument" and the choice was written.
bool ExecuteRealizujaPozycjiZM(const QString &OrderGUID, const QString &DocumentGUID);
