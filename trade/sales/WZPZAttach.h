#pragma once
// TWZPZAttach: the warehouse documents (WZ issues with their returned goods,
// PZ receipts) an invoice of the classic editor takes over. The list
// cdsWZPZAttach holds the documents whose positions the stored invoice
// holds (ticked) and the free ones of its counterparty (or payer), the
// ticks following what the invoice's positions shell holds now; the detail
// qrDetailWZPZAttach the current document's positions. Apply links the
// positions of the documents the user ticked into the positions shell
// (idnwz_guid the invoice's GUID, IdnWZ and idnOperfin its idn, 0 while it
// is new) and lets go those of the documents he cleared (a returned-goods
// position, kind 70, also loses its correction link); the header takes the
// ticked documents' remarks, what they concern, the first job order and
// the price mode. Nothing is written here: the invoice's save writes the
// positions and links them on the server (opng_wzpz_attach), which refuses
// a document another invoice took meanwhile. The stock is not touched:
// the warehouse document moved it.

#include "core/Currency.h"

#include <QString>
#include <memory>

class TDataSet;
class TField;
class TJSQLClientDataSet;
class TShlEOpPo;

class TWZPZAttach {
public:
    static inline const QString CurrencyRefusalText =
        QStringLiteral("Podpięte pozycje muszą być w tej samej walucie co dokument.");
    static inline const QString ProgressTitle = QStringLiteral("Podłączanie pozycji...");

    struct TParams {
        QString InvoiceGUID;
        QString PartnerGUID;   // the counterparty, or the payer in payer mode
        int WarehouseSum = 0;  // the invoice's zmagazynu + domagazynu
        bool ReadOnly = false;
        int PayerMode = 0;     // the invoice's faktura_na_platnika
        int Waluta = 0;        // the invoice's currency id
        int Rodzaj = 0;        // the invoice's kind
    };

    // Positions: the invoice's positions shell (not owned; outlives this).
    TWZPZAttach(const TParams &Params, TShlEOpPo *Positions);
    ~TWZPZAttach();

    // The list anew (see above); the detail follows the current row.
    void Load();
    // The current document's positions in the detail.
    void ShowDetail();
    // Ticks or clears the current document (a read-only run changes
    // nothing); the row counts as changed by the user (modyfi 1).
    void SetChecked(bool On);
    // Empty when OK may close; else the refusal: a document the user ticked
    // in another currency than the invoice's.
    QString CloseRefusal();
    // Links and lets go as above (nothing on a read-only run).
    void Apply();

    // The statement of the attached ('1') or free ('0') documents.
    QString ListSQL(bool Attached) const;
    // The position kinds the invoice's kind takes over: " = 12" for a
    // purchase, " in (10, 70)" (" in (10)" with "Lista_FV_z_dokmag_bez_zwrotow")
    // for a sale, empty for other kinds (no document is offered then).
    QString KindCondition() const;

    const TParams &Params() const { return m_params; }
    TShlEOpPo *Positions() const { return m_positions; }
    std::unique_ptr<TJSQLClientDataSet> cdsWZPZAttach, qrDetailWZPZAttach;

private:
    QString returnablePackaging() const;
    void markFromPositions();
    // The stored positions the statement reads join the positions shell's
    // dataset unchanged (its own unsaved changes kept).
    void addStoredPositions(const QString &Sql);
    // The position's fields as linked (On) or let go; posted.
    void linkPosition(TDataSet *Po, bool On, int InvoiceIdn);

    TParams m_params;
    TShlEOpPo *m_positions;
};
