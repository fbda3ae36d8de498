#pragma once
// One e-mail message and its text as it travels (RFC 5322 with MIME): the
// headers in UTF-8 encoded words where they hold more than plain ASCII, the
// body as UTF-8 text, each attachment as a base64 part of a multipart/mixed
// message. BCC addresses are envelope recipients only, never a header.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TMailMessage {
    // "address", "Name <address>" or "\"Name\" <address>".
    QString From;
    QStringList To, Cc, Bcc;
    QString Subject;
    // Line ends of any kind; they travel as CR LF.
    QString Body;
    // Paths of the files attached, each read whole when the message is built.
    QStringList Attachments;
    // The address a read receipt is asked for (the header
    // Disposition-Notification-To); empty: none is asked.
    QString ReadReceiptTo;
};

// A mailbox of an address text: its display name and its address.
struct TMailbox {
    QString Name;
    QString Address;
};

// Splits an address text at ";", "," outside quotes and line breaks; blank
// entries are dropped.
QStringList SplitMailAddresses(const QString &Text);
// Reads "address", "Name <address>" or "\"Name\" <address>". False when the
// address is not one local part, one "@" and a domain without blanks,
// control characters, quotes or angle brackets.
bool ParseMailbox(const QString &Text, TMailbox &Mailbox);

// The message's text. Throws nothing: ErrorText names the first address
// that cannot be read or the attachment that cannot be read, and the result
// is then empty. Now and Boundary are taken as given (tests fix them).
QByteArray BuildMimeMessage(const TMailMessage &Message, const QDateTime &Now, const QByteArray &Boundary,
                            QString &ErrorText);

// A header value as UTF-8 encoded words ("=?UTF-8?B?...?="), folded so that
// no line of the header passes 76 characters; plain printable ASCII comes back as it is.
QByteArray EncodeHeaderText(const QString &Text, int HeaderNameLength);
