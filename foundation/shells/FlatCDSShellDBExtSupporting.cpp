/*
 * Answers questions about the linked record by overwriting the caller's Text. The key value is
 * read from the current record at call time, while table, key field and extra repeat what was last
 * set.
 */
#include "shells/FlatCDSShellDBExtSupporting.h"

TFlatCDSShellDBExtSupporting::TFlatCDSShellDBExtSupporting(TComponent *owner) : TFlatCDSShell(owner) {}

void TFlatCDSShellDBExtSupporting::GetLinkCaption(QString &Text) { Text.clear(); }

void TFlatCDSShellDBExtSupporting::GetLinkKeyValue(QString &Text) { Text = GetKeyValueText(); }

void TFlatCDSShellDBExtSupporting::GetLinkKeyFieldName(QString &Text) { Text = LinkKeyFieldName; }

void TFlatCDSShellDBExtSupporting::GetLinkTableName(QString &Text) { Text = LinkTableName; }

void TFlatCDSShellDBExtSupporting::GetLinkDocumentPrefix(QString &Text) { Text.clear(); }

void TFlatCDSShellDBExtSupporting::GetLinkExtra(QString &Text) { Text = LinkExtra; }
