#pragma once
// TFGLOperacjeDetal ("Pozycje dokumentu"): the positions of the document
// current in the operations register, read for it by ShowDocument (the
// register reads them when it is idle and the dock is seen). It never edits
// a position. The first column shows the kind icon: not invoiced for a
// goods note's position no invoice took over, the invoiced icon for one an
// invoice took over (idnwz the invoice's number), none otherwise. The footer
// sums net, stock value, VAT, gross, discount, margin and evidence value.
// Its menu: "Przejdź do tej karty towarowej" (the goods register on the
// position's card), "Przejdź do powiązanych
// zamówień", "Przejdź do dokumentu finansowego...", "Przejdź do WZ/PZ tej
// pozycji" (the register moves to that document) and "Przypisz kod partii"
// (the batch codes of the current position; nothing on an empty list).

#include "grids/F_GridList.h"

#include <functional>
#include <memory>

class TClientDataSet;

class TFGLOperacjeDetal : public TFGridList {
    Q_OBJECT
public:
    explicit TFGLOperacjeDetal(QWidget *parent = nullptr);
    ~TFGLOperacjeDetal() override;

    QAction *ActionGoToTowar, *ActionGotoZmNgForOppo, *ActionGotoFVTejWZAtachment, *ActionGotoWZAtachment,
        *ActionPrzypiszKodPartii;

    // Reads the positions of the document (none for an empty GUID).
    void ShowDocument(const QString &Guid);
    // The document whose positions show.
    [[nodiscard]] QString DocumentGuid() const { return m_guid; }
    // The positions read (nullptr before the first read).
    [[nodiscard]] TClientDataSet *Positions() const { return m_positions.get(); }
    // The kind icon of a position by its idnwz (-1: none).
    static int PositionIcon(const QString &Idnwz);
    // The goods register (place 1100) on the current position's goods card;
    // false on an empty list or without the register in this run.
    bool GoToGoodsCard();
    // The batch codes of the current position; false on an empty list or
    // when the dialog was cancelled.
    bool AssignBatchCodes();
    // Moves the register to a document (the window sets it).
    std::function<bool(const QString &Guid)> GoToDocument;

private:
    void footer();
    QString m_guid;
    std::unique_ptr<TClientDataSet> m_positions;
};
