#pragma once
// The text the edit copy's counterparty frame shows for a counterparty
// named by its key (the payer, the acquirer): "symbol - name", empty for an
// empty key, an unknown one or no connection.

#include <QString>

QString KontrahTitle(const QString &Guid);
