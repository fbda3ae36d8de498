#pragma once
// The registry office's footer: the sums of netto, brutto and CKwotaWal of
// the list as its statement reads it (ReadKancelariaSums), under the columns
// the list shows; read again when the statement or the number of rows
// changes, not at each paint.

class TFDBChild;

void AttachKancelariaSums(TFDBChild *Window);
