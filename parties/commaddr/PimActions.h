#pragma once
// What the contact frames do with a row's addresses, apart from their
// widgets: the mail and web actions (only http, https and mailto addresses,
// percent-encoded, reach the desktop, through the screen service's
// ShellOpen, which tests record), whose contacts an edit opens from the
// detail frame, and the title of a telephone note.

#include <QString>
#include <QStringList>

// The addresses of a comma list ("a@x.pl, b@y.pl,"): blanks and a trailing
// comma dropped, empty entries skipped, one address per line.
QStringList PimMailLines(const QString &Addresses);
// "Wyślij...": one address opens the mail program at once; several are
// offered one per line in the choice titled "Wybierz adres" (cancel: nothing
// opens). An address that is no single mail address is refused with a
// message. True when an address was handed to the desktop.
bool PimSendMail(const QString &Addresses);
inline const QString PimChooseAddressCaption = QStringLiteral("Wybierz adres");
// "Przejdź na tę stronę WWW": the first address of the list (commas and
// blanks removed) as an http(s) address; anything else is refused with a
// message. True when handed to the desktop.
bool PimOpenWww(const QString &Addresses);

// Whose contacts the detail frame's "Edytuj kontakt" opens.
struct TPimEditTarget {
    QString Kind;   // "K" or "O"
    QString Key;
    QString Mode;   // "KK", "OK" or "OO"
};
// For the frame's owner kind and key and the current row's keys (HasRows false: no row).
TPimEditTarget PimDetalEditTarget(const QString &FrameKind, const QString &FrameKey, bool HasRows,
                                  const QString &RowKontrGUID, const QString &RowOsobaGUID);

// The title of a note of a telephone call: "Telefon - " and the
// description, then the label "nr: " before the number.
QString PhoneNoteTitle(const QString &Description, const QString &Number);
