#pragma once
// TERealizacjaZbiorczaZMDlg: the order lines of the server's working table
// (TOrderCollectiveRealisation) in one of two modes. "Edycja" (" Edycja
// zbiorcza zamówień "): the descriptive columns (the dates, the serial
// numbers' list, the shift number, the info texts, the comment) are typed
// in many lines at once and the server writes them into the lines on OK.
// "Realizacja" (" Realizacja zbiorcza zamówień "): the lines to realise are
// ticked (Space, or the tick column); a line the server marks wrong is
// drawn in its colour, shows the reason ("Powód blokady") and cannot be
// ticked; OK leaves the ticks in the working table for the realisation.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TGridList;

class TERealizacjaZbiorczaZMDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Zbiorcza zamówień");
    // The wrong rows' font colour (red 138, green 253, blue 0).
    static inline const QColor WrongColor = QColor(138, 253, 0);

    TERealizacjaZbiorczaZMDlg(const QString &Mode, const QString &OrderGUID, QWidget *owner = nullptr);
    ~TERealizacjaZbiorczaZMDlg() override;

    // The working tables filled for the order and the rows read. Raises
    // the database layer's error (the dialog is then not shown).
    void Prepare();
    // The rows shown (the dialog owns them): Prepare's from the server.
    void ShowRows(std::unique_ptr<TClientDataSet> Rows);
    [[nodiscard]] TClientDataSet *Rows() const { return m_rows.get(); }
    [[nodiscard]] bool Realisation() const { return m_realisation; }
    // Space in the realisation mode: the current row's tick turned over
    // (not on a wrong row); then the next row. Nothing in the edit mode.
    void ToggleCurrent();

    TGridList *ZbiorczaZMGTV;

protected:
    bool CloseQuery() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateEditable();

    QString m_mode, m_order;
    bool m_realisation;
    std::unique_ptr<TClientDataSet> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// Prepares and runs the dialog; true when the user confirmed it (the edit
// mode's lines then written by the server, the realisation mode's ticks
// left in the working table).
bool ExecuteRealizacjaZbiorczaZM(const QString &Mode, const QString &OrderGUID);
