#pragma once
// IEDeclarationGateway: the national e-declarations gateway as the
// declaration wizard uses it: a signed declaration goes out and comes back
// with a status, a description and a reference number; a reference number
// asked about comes back with a status (200: the official receipt, UPO, is
// ready) and the receipt's text.
//
// The gateway of the ministry cannot be reached from this program; the
// process's gateway is the local one, TLocalEDeclarationGateway, unless a
// test or a later transport installs another (SetEDeclarationGateway).

#include <QString>

#include <deque>
#include <memory>
#include <utility>

// What a send answers. Status 301..398: accepted for processing.
struct TStatusData {
    int Status = 0;
    QString Description;
    QString RefId;
};

// What a receipt request answers. Status 200: UPOText holds the receipt.
struct TUPOData {
    int Status = 0;
    QString Description;
    QString UPOText;
};

class IEDeclarationGateway {
public:
    virtual ~IEDeclarationGateway() = default;
    // Whether the gateway can be used now; when not, Problem says why (in
    // Polish, for the wizard's log).
    virtual bool Available(QString &Problem) const = 0;
    // Raises Exception when the document cannot be handed over at all.
    virtual TStatusData Send_Document(const QString &Document) = 0;
    virtual TUPOData request_UPO(const QString &RefId) = 0;
};

// The local gateway. What it does: keeps every signed document it is given
// in its spool folder under a reference number made from the document's
// SHA-256 ("LOKALNA-" + 32 hexadecimal digits, the same document gives the
// same number), answers 301 for it, and for a number it holds answers 200
// with a receipt it makes itself (an XML text stating the number, the
// document's digest and the time it was spooled). What it does not do:
// send anything to the tax office, check the signature, or give an official
// receipt; every description and receipt it makes says so in Polish.
// Statuses can be scripted for the next answers (tests, trials of the
// wizard's rules).
class TLocalEDeclarationGateway : public IEDeclarationGateway {
public:
    // The spool folder (made on first use); empty: the user's application
    // data folder, "bramka-e-deklaracji".
    explicit TLocalEDeclarationGateway(QString SpoolDir = QString());

    bool Available(QString &Problem) const override;
    TStatusData Send_Document(const QString &Document) override;
    TUPOData request_UPO(const QString &RefId) override;

    QString SpoolDir() const { return m_spool; }
    // The next sends (receipt requests) answer these statuses and
    // descriptions, in order, instead of the usual ones; a scripted send
    // status of -1 raises as a broken connection would.
    void ScriptSend(int Status, const QString &Description) { m_sends.emplace_back(Status, Description); }
    void ScriptReceipt(int Status, const QString &Description) { m_receipts.emplace_back(Status, Description); }

    static inline const QString LocalNote = QStringLiteral(
        "Lokalna bramka programu: dokument zapisano w folderze kolejki; nie został wysłany do urzędu skarbowego, "
        "a jego podpis nie był sprawdzany.");

private:
    QString pathOf(const QString &RefId) const;
    QString m_spool;
    std::deque<std::pair<int, QString>> m_sends, m_receipts;
};

// The process's gateway (the local one until another is installed); never null.
IEDeclarationGateway *EDeclarationGateway();
void SetEDeclarationGateway(std::shared_ptr<IEDeclarationGateway> Gateway);
