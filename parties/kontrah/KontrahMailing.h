#pragma once
// Mailing to the checked rows of the counterparty register's mailing list
// (TShlKontrahMailing: checked, adres, GUID): the checked addresses go as
// blind copies into a new message of the desktop's mail program, after
// which each counterparty's remarks note the mailing; or they are saved to
// a text file, one per line.

#include <QString>

class TDataSet;

enum TMailToCheckedMode : int { mcmSend = 0, mcmSave = 1 };

// The checked addresses (checked > 0, empty addresses left out), in list
// order, joined by ",".
QString CheckedMailAddresses(TDataSet *List);
// Mode 0: the mail program with the addresses as BCC, then the notes; mode
// 1: the addresses saved to a file the user names. True when the message
// was handed over and noted, or the file written; "Brak listy adresów"
// without a list.
bool MailToCheckedList(const QString &Subject, const QString &Body, TDataSet *List, int Mode);
// "mailto:?bcc=…&Subject=…&Body=…" with every part percent-encoded, handed
// to the desktop; true when the desktop took it.
bool OpenMailClient(const QString &Subject, const QString &Body, const QString &Addresses);
// The mailto address OpenMailClient hands over.
QString MailToAddress(const QString &Subject, const QString &Body, const QString &Addresses);
// Appends "Wysłano e-mail dnia: YYYY-MM-DD o HH:NN" to the remarks of the
// counterparty of every checked row (the whole remarks kept); false at the
// first error.
bool WriteMailNotes(TDataSet *List);
