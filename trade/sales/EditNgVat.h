#pragma once
// TEditNgVat: the VAT table of a classic document whose positions are kept
// in the edit tables, as the server counts it (the session's table
// t_edit_ng_vat, filled by erp_vat_tools). The classic window shows it on
// its page "New vat" beside the table it counts itself, so that a user
// sees what the save will store.
//
// The classic positions reach the server's copy only when the document is
// saved, so after they change the station hands them over (each position's
// rate, net, gross and acquisition cost, with the header's columns the
// counting depends on) into the session's tables and asks the server to
// count them ('edit.pozycje.after.apply' of zelto_oppo_edit). Every
// statement writes only the session's own temporary tables; the values go
// as numbers, the key through the connection's quoting.
//
// Statements go through the work object (ConnectSupport); a failing one
// raises the connection layer's error.

#include <QString>

#include <memory>

class TClientDataSet;
class TDataSet;

class TEditNgVat {
public:
    static inline const QString CreateSQL = QStringLiteral("CALL erp_vat_tools('t_edit_ng_vat.Create', '', '', '', '', '')");
    static inline const QString TableSQL = QStringLiteral("SELECT * FROM `t_edit_ng_vat`");
    // Positions handed in one statement at most.
    static constexpr int HandBatch = 500;

    TEditNgVat();
    ~TEditNgVat();

    // The session's tables made anew, then the table of the stored
    // document of the GUID (empty for one not stored yet) read.
    void Init(const QString &Guid);
    // The header's and positions' current values handed over and counted
    // by the server, unless the header's table was typed
    // (blokada_przeliczenia_tab_vat 1), which is left as it was shown.
    // Whether the table was read again.
    bool AfterPositions(TDataSet *Header, TDataSet *Positions);
    // The rows read last, by the rates' order (IdOrder); nullptr before the
    // first read. Owned here; replaced by each read.
    [[nodiscard]] TDataSet *Table() const;
    // The sums of the rows read last.
    struct TSums {
        double Netto = 0, Vat = 0, Brutto = 0;
    };
    [[nodiscard]] TSums Sums() const;

private:
    void reopen();
    std::unique_ptr<TClientDataSet> m_table;
};
