#pragma once
// TFDBCRealizujMM: "Realizuj", the review of an order's positions before
// they are realised by a warehouse transfer. Over the realisation rows
// (goods, ordered, realised and available quantities, the quantity to
// realise "ilosc_zmpo" the one field typed) every row gets a note on
// shortages when the window opens, a short goods can be replaced by one of
// its substitutes ("Zamienniki", Ctrl+Z: the row turns blue, takes the
// ordered quantity and a note naming both symbols), and on closing every
// row whose quantity differs from the ordered one gets a hand-made-change
// note. Accepted with "Przenieś uwagi o zamienniku" ticked, the non-empty
// notes become the document's remarks.

#include "dialogs/EDBChoice.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;

class TFDBCRealizujMM : public TEDBChoice {
    Q_OBJECT
public:
    explicit TFDBCRealizujMM(QWidget *owner = nullptr);
    ~TFDBCRealizujMM() override;

    // Prepares the window over the shell (its dataset the realisation rows)
    // and writes the first notes.
    void Open(TPersistentDataSetShell *shell);
    // The window run modally over the shell; true when accepted.
    static bool Realize(TPersistentDataSetShell *shell, QStringList &remarks);

    // The first notes of every row (also run by Open).
    void WriteFirstNotes();
    // The substitute of the current row ("Zamienniki"); true when the row
    // took one.
    bool ChooseSubstitute();
    // The hand-made-change notes of every row (run whenever the window closes).
    void WriteClosingNotes();
    // The non-empty notes in row order when the box is ticked, else none.
    [[nodiscard]] QStringList PassedRemarks() const;

    // The substitute choice of a goods for a warehouse: true with the
    // substitute's GUID. By default the substitutes place's choice
    // (the goods' substitutes with the warehouse's stock).
    std::function<bool(const QString &goodsGUID, int warehouse, QString &substitute)> SubstituteChoice;

    QWidget *PanelGorny;
    QCheckBox *CheckPrzeniesUwagi;
    QAction *ActionZamienniki;

protected:
    bool CloseQuery() override;

private:
    void showCurrent();
    // The user types the quantity to realise only; the window's own writes
    // open every field for their time, and the rows leave the window open.
    void lockFields(bool on);
    [[nodiscard]] auto writing();
    TDataSet *rows() const;

    QList<QLabel *> m_values;
    bool m_closed = false;
};
