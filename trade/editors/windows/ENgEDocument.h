#pragma once
// TENgEDocument ("Dokument"): the new document's edit copy after the
// wizard, until the copy's header editor is in this version: what the
// wizard chose (kind, counterparty, warehouses, currency, draft flag), the
// copy's positions and totals as the server keeps them, "Pozycje..." (the
// positions form, which also opens at once over a new document), "Zapisz" (the copy's checks and apply: a numbered document, then its
// print after the save), "Tabelka VAT..." (the VAT table dialog),
// "Załączniki WZ/PZ..." (the warehouse documents it takes over) and
// "Anuluj" (the copy is dropped). The counterparty side of the header
// (the VAT-payer check, the bank account, the delivery and receipt
// addresses) is the header frame over the copy's header.

#include "ui/Form.h"

#include <memory>

class QLabel;
class TClientDataSet;
class TDataSource;
class TFEditNgKontrah;
class TGridList;
class TJSQLClientDataSet;
class TNgERecMsgTimer;
class TShellOpngE;

class TENgEDocument : public TDialogForm {
    Q_OBJECT
public:
    explicit TENgEDocument(const QString &Guid, QWidget *owner = nullptr);
    ~TENgEDocument() override;

    QLabel *HeaderInfo, *Totals;
    TFEditNgKontrah *FrameKontrah;
    TGridList *PositionsGrid;
    // Polls the server's messages about the copy (every 10 s).
    TNgERecMsgTimer *MsgTimer = nullptr;
    // Saves the copy; true when the document is saved.
    bool Save();
    // The VAT table dialog over the copy; after OK the typed table becomes
    // the header's totals. True after OK.
    bool EditVatTable();
    // The warehouse documents the copy takes over as attachments; true
    // after OK.
    bool AttachWarehouseDocuments();
    void Reload();
    // The positions form over the copy ("Pozycje..."), then the window
    // shows what the copy holds; NewDocument: a copy without positions
    // gets its first.
    void EditPositions(bool NewDocument);

    // The wizard for a new document from the documents node, then this
    // window over its copy. False when the wizard was cancelled.
    static bool NewDocument();

private:
    QString m_guid;
    std::unique_ptr<TClientDataSet> m_positions;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TJSQLClientDataSet> m_header;
    std::unique_ptr<TShellOpngE> m_headerShell;
};
