#pragma once
// TFlatCDSShellDBExtSupporting: a flat shell that names the record it shows
// (its table, key field and current key) for the attachment and document
// registers. The window that makes the shell sets the link texts, e.g.
// LinkTableName "kontrah" and LinkKeyFieldName "GUID".

#include "db/DataSet.h"   // the base shell's header needs the whole class
#include "shells/FlatCDSShell.h"
#include "shells/RecordLinkSupport.h"

class TFlatCDSShellDBExtSupporting : public TFlatCDSShell, public IRecordLinkSupport {
    Q_OBJECT
public:
    explicit TFlatCDSShellDBExtSupporting(TComponent *owner = nullptr);

    // Empty at creation.
    QString LinkTableName;
    QString LinkKeyFieldName;
    QString LinkExtra;

    // The empty text.
    void GetLinkCaption(QString &Text) override;
    // GetKeyValueText: several key fields joined with ";", empty without a
    // current record.
    void GetLinkKeyValue(QString &Text) override;
    // LinkKeyFieldName.
    void GetLinkKeyFieldName(QString &Text) override;
    // LinkTableName.
    void GetLinkTableName(QString &Text) override;
    // The empty text.
    void GetLinkDocumentPrefix(QString &Text) override;
    // LinkExtra.
    void GetLinkExtra(QString &Text) override;
};
