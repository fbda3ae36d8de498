#pragma once
// IRecordLinkSupport: what a shell answers about the record it shows, so
// that the attachment and document registers can link a document to it.
// Each text is handed back in the out argument; a shell that has nothing to
// say for one of them answers the empty text.

#include <QString>

class IRecordLinkSupport {
public:
    virtual ~IRecordLinkSupport() = default;
    // A caption of the linked record.
    virtual void GetLinkCaption(QString &Text) = 0;
    // The current record's key value as text.
    virtual void GetLinkKeyValue(QString &Text) = 0;
    // The key field of the linked table.
    virtual void GetLinkKeyFieldName(QString &Text) = 0;
    // The table the record belongs to.
    virtual void GetLinkTableName(QString &Text) = 0;
    // The name prefix of the register (the shell's DocumentPrefix where a
    // register sets one).
    virtual void GetLinkDocumentPrefix(QString &Text) = 0;
    // A further text the window that made the shell gave it.
    virtual void GetLinkExtra(QString &Text) = 0;
};
