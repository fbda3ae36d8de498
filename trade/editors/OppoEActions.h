#pragma once
// TOppoEActions: what the positions form of an edit copy does with the
// copy's positions, apart from its windows. The bulk actions act on the
// positions the server finds tagged (their Tag 1): the ticks the user set
// in the positions dataset are sent to the copy first, so a call acts on
// what the user ticked. Every call goes through TEditCopyCall (texts
// escaped); numbers go as "%18.6f", dates as yyyy-mm-dd, keys as integers.

#include <QDate>
#include <QString>

class TDataSet;
class TShellOpngE;
class TShlPoE;
class TShlPoEgE;

class TOppoEActions {
public:
    TOppoEActions(TShellOpngE *Header, TShlPoE *Positions, TShlPoEgE *Instances);

    // The copy's document GUID (the positions shell's).
    [[nodiscard]] QString DocumentGuid() const;
    [[nodiscard]] TDataSet *PositionsData() const;
    // The header's fvrudowz (a document that takes over warehouse documents).
    [[nodiscard]] int FvRuDoWz() const;

    static QString Number(double Value);
    static QString Date(const QDate &Value);

    // The row being edited is posted and every pending change of the
    // positions (the ticks too) is written to the copy.
    void PostPending();
    // "CALL _po_e_dla_zaznaczonych(action, 'OP', document, v1..v4)"; then
    // both shells are read again, each kept on its row, also after an error
    // (which then goes on to the caller).
    void RunForTagged(const QString &Action, const QString &Value1 = {}, const QString &Value2 = {},
                      const QString &Value3 = {}, const QString &Value4 = {});
    // A category column of the tagged positions: 0..4 the counterparty
    // category columns (kat0..kat4) by the server, 5..9 the goods category
    // columns (kat5..kat9) written into the tagged rows and posted.
    void SetCategoryColumn(int Column, const QString &Key);
    // lp 1..n in the dataset's order; false (nothing written) when the rows
    // already are numbered so.
    bool RenumberLp();
    // The position becomes Count positions sharing its quantity ("Rozbij
    // na pozycje"), then the list is numbered 1..n; 1 or less only numbers.
    void Multiply(const QString &Position, int Count);
    // The goods of the current position; an empty Refusal when set. A
    // position taken over from another document keeps its goods, and a
    // document with fvrudowz takes services only.
    bool SetGoods(const QString &Goods, QString &Refusal);
    // The instance joins the position (the server checks both belong to
    // this session's copy and the instance to the position's goods).
    void AddInstance(const QString &Position, const QString &Instance);
    void DeleteInstance(const QString &InstanceRow);
    // Positions without goods leave the copy (the form's close).
    void DeleteEmptyGoods();
    // Whether the current position was taken over from another document
    // (fvrudowz above 0 and FullEditing 0).
    [[nodiscard]] bool CurrentIsAttached() const;

    static constexpr auto AttachedGoodsRefusal = "Nie można zmienić towaru podpiętego z innego dokumentu.";
    static constexpr auto AttachedDeleteRefusal = "Nie można usunąć towaru podpiętego z innego dokumentu.";
    static constexpr auto NotServiceRefusal = "Wybrany towar nie jest usługą. Towar zostaje anulowany";

private:
    void refreshBoth();

    TShellOpngE *m_header;
    TShlPoE *m_positions;
    TShlPoEgE *m_instances;
};
