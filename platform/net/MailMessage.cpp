/*
 * Turns address texts, a subject, a body and attached files into the bytes of one MIME message.
 * BuildMimeMessage drives the work: it parses and checks the addresses first, then encodes the
 * body and the files, and begins the headers only when nothing can fail any more. Address texts
 * pass through SplitMailAddresses and ParseMailbox, and AddressHeader writes the accepted
 * mailboxes back as folded headers. Nothing is kept between calls; an error travels as an empty
 * result with a text in ErrorText.
 */
#include "net/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace {

// Raw bytes per encoded word: 52 base64 characters, so that a folded line
// with its blank and the word's frame stays within 76 characters.
constexpr int EncodedWordBytes = 39;
constexpr int Base64LineLength = 76;
constexpr int QuotedPrintableLineLength = 76;

bool IsPlainAscii(const QString &Text)
{
    for (QChar c : Text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

QString OneLine(QString Text)
{
    // CR LF goes first, so that the pair becomes one blank and not two. A line break left in a
    // header value would end the header early.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Text;
}

bool IsValidAddress(const QString &Address)
{
    if (Address.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = Address.indexOf(QLatin1Char('@'));
    if (at == 0 || at == Address.size() - 1)
        return false;
    // What passes lies between 0x21 and 0x7e, so the later toLatin1 loses nothing, and holds none
    // of the characters that frame or separate addresses in a header.
    static const QString forbidden = QStringLiteral(" \"<>,;()\\[]");
    for (QChar c : Address)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f || forbidden.contains(c))
            return false;
    return true;
}

QByteArray MailboxHeader(const TMailbox &Box, int HeaderNameLength)
{
    const QByteArray address = Box.Address.toLatin1();
    if (Box.Name.isEmpty())
        return address;
    QByteArray name;
    if (IsPlainAscii(Box.Name)) {
        QString quoted = Box.Name;
        // The backslash is doubled first; done second, it would double the ones put before quotes.
        // The name a"b becomes "a\"b". Within the quotes a comma does not divide the address list.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        name = '"' + quoted.toLatin1() + '"';
    } else {
        name = EncodeHeaderText(Box.Name, HeaderNameLength);
    }
    return name + " <" + address + '>';
}

// The mailboxes of the entries, or false and the error naming the first bad one.
bool ParseAll(const QStringList &Entries, QList<TMailbox> &Boxes, QString &ErrorText)
{
    // One entry may hold several addresses and a blank one yields none, so Boxes can stay empty on
    // success.
    for (const QString &entry : Entries)
        for (const QString &one : SplitMailAddresses(entry)) {
            TMailbox box;
            if (!ParseMailbox(one, box)) {
                ErrorText = QStringLiteral("Nieprawidłowy adres e-mail: \"%1\".").arg(one);
                return false;
            }
            Boxes << box;
        }
    return true;
}

QByteArray AddressHeader(const char *Name, const QList<TMailbox> &Boxes)
{
    const int nameLength = int(qstrlen(Name));
    QByteArray line = QByteArray(Name) + ": ";
    // Each further mailbox starts a folded line: CR LF with a blank continues the header, a bare
    // CR LF would end it.
    for (qsizetype i = 0; i < Boxes.size(); ++i) {
        if (i > 0)
            line += ",\r\n ";
        line += MailboxHeader(Boxes[i], nameLength);
    }
    return line + "\r\n";
}

QByteArray Base64Lines(const QByteArray &Data)
{
    const QByteArray encoded = Data.toBase64();
    QByteArray out;
    // Leaves room for the line ends: 100 bytes give 136 characters in lines of 76 and 60, and 136
    // + 2 + 2 = 140 is just what is written.
    out.reserve(encoded.size() + encoded.size() / Base64LineLength * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += Base64LineLength)
        out += encoded.mid(i, Base64LineLength) + "\r\n";
    return out;
}

// Quoted-printable text (RFC 2045) of UTF-8 lines joined by CR LF.
QByteArray QuotedPrintable(const QString &Text)
{
    QString normal = Text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QList<QByteArray> lines = normal.toUtf8().split('\n');
    QByteArray out;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines[n];
        int used = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto b = static_cast<unsigned char>(line[i]);
            const bool last = i == line.size() - 1;
            // A blank or tab at a line's end is encoded because mail transport may strip it: "ab "
            // becomes "ab=20". The letter ą becomes "=C4=85".
            const bool encode =
                b == '=' || b > 126 || (b < 32 && b != '\t') || ((b == ' ' || b == '\t') && last);
            // An escape is one piece of three characters, so a soft break cannot split it. With 73
            // characters used, 73 + 3 passes 75 and the escape moves to the next line.
            QByteArray piece = encode ? "=" + QByteArray::number(b, 16).toUpper().rightJustified(2, '0')
                                      : QByteArray(1, char(b));
            // A soft break keeps every line, its "=" included, within the limit.
            if (used + piece.size() > QuotedPrintableLineLength - 1) {
                out += "=\r\n";
                used = 0;
            }
            out += piece;
            used += int(piece.size());
        }
        if (n + 1 < lines.size())
            out += "\r\n";
    }
    return out + "\r\n";
}

// Gives the name in quotes, or an empty result when it is not plain ASCII or would need escaping;
// the caller takes the empty result as the sign to encode it.
QByteArray FileNameParameters(const QString &FileName)
{
    if (IsPlainAscii(FileName) && !FileName.contains(QLatin1Char('"')) && !FileName.contains(QLatin1Char('\\'))) {
        const QByteArray quoted = '"' + FileName.toLatin1() + '"';
        return quoted;
    }
    return QByteArray();
}

QByteArray DateHeader(const QDateTime &Now)
{
    const int offset = Now.offsetFromUtc() / 60;
    // The sign is written apart, since the remainder of a negative number is negative too: an
    // offset of -210 minutes gives 3 and 30, so "-0330". The C locale keeps day and month names
    // English.
    const int absolute = offset < 0 ? -offset : offset;
    return QLocale::c().toString(Now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' +
        (offset < 0 ? '-' : '+') + QByteArray::number(absolute / 60).rightJustified(2, '0') +
        QByteArray::number(absolute % 60).rightJustified(2, '0');
}

}   // namespace

QStringList SplitMailAddresses(const QString &Text)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    for (QChar c : Text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        const bool separator = c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            (!quoted && (c == QLatin1Char(';') || c == QLatin1Char(',')));
        if (separator) {
            if (!current.trimmed().isEmpty())
                parts << current.trimmed();
            current.clear();
            quoted = false;
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

bool ParseMailbox(const QString &Text, TMailbox &Mailbox)
{
    const QString text = Text.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    if (open >= 0) {
        if (!text.endsWith(QLatin1Char('>')))
            return false;
        Mailbox.Address = text.mid(open + 1, text.size() - open - 2).trimmed();
        QString name = text.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        name.remove(QLatin1Char('\\'));
        Mailbox.Name = OneLine(name).trimmed();
    } else {
        Mailbox.Address = text;
        Mailbox.Name.clear();
    }
    return IsValidAddress(Mailbox.Address);
}

QByteArray EncodeHeaderText(const QString &Text, int HeaderNameLength)
{
    const QString line = OneLine(Text);
    // The 2 stands for the colon and blank after the header's name: for "Subject", 67 characters
    // make 7 + 2 + 67 = 76 and stay plain, 68 are encoded. A literal "=?" is encoded too, or a
    // reader could take it for an encoded word.
    if (IsPlainAscii(line) && HeaderNameLength + 2 + line.size() <= 76 && !line.contains(QStringLiteral("=?")))
        return line.toLatin1();
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // Twenty letters ą are 40 bytes: the cut at 39 falls inside the last one and moves back to
        // 38, leaving 2 bytes for a second word. The bound start + 1 makes each round advance.
        qsizetype end = qMin(start + EncodedWordBytes, utf8.size());
        // A word never splits a character: back off continuation bytes.
        while (end < utf8.size() && end > start + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Readers drop the line break and blank between two encoded words, so folding adds nothing
        // to the text.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return out;
}

QByteArray BuildMimeMessage(const TMailMessage &Message, const QDateTime &Now, const QByteArray &Boundary,
                            QString &ErrorText)
{
    ErrorText.clear();
    TMailbox from;
    if (!ParseMailbox(Message.From, from)) {
        ErrorText = Message.From.trimmed().isEmpty()
            ? QStringLiteral("Brak adresu nadawcy wiadomości.")
            : QStringLiteral("Nieprawidłowy adres nadawcy: \"%1\".").arg(Message.From);
        return {};
    }
    QList<TMailbox> to, cc, bcc;
    // The chain stops at the first bad address, and ErrorText names that one. bcc is parsed to be
    // checked and counted; no header is written from it.
    if (!ParseAll(Message.To, to, ErrorText) || !ParseAll(Message.Cc, cc, ErrorText) ||
        !ParseAll(Message.Bcc, bcc, ErrorText))
        return {};
    QList<TMailbox> receipt;
    if (!Message.ReadReceiptTo.trimmed().isEmpty() && !ParseAll({Message.ReadReceiptTo}, receipt, ErrorText))
        return {};
    if (to.isEmpty() && cc.isEmpty() && bcc.isEmpty()) {
        ErrorText = QStringLiteral("Wiadomość nie ma adresata.");
        return {};
    }

    QByteArray parts;
    // Starts with its own headers, so the same bytes serve as the end of a message without
    // attachments, right after its headers, and as the first part of a multipart one.
    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
        QuotedPrintable(Message.Body);
    for (const QString &path : Message.Attachments) {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            ErrorText = QStringLiteral("Nie można odczytać załącznika \"%1\".").arg(path);
            return {};
        }
        const QString fileName = QFileInfo(path).fileName();
        // The type comes from the extension alone; the content is not looked at.
        const QByteArray mime = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
        QByteArray quoted = FileNameParameters(fileName);
        QByteArray nameParam, dispositionParam;
        if (!quoted.isEmpty()) {
            nameParam = ";\r\n name=" + quoted;
            dispositionParam = ";\r\n filename=" + quoted;
        } else {
            // RFC 2231 for the disposition, an encoded word for readers that know only the name.
            nameParam = ";\r\n name=\"=?UTF-8?B?" + fileName.toUtf8().toBase64() + "?=\"";
            dispositionParam = ";\r\n filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
        }
        parts += "--" + Boundary + "\r\nContent-Type: " + mime + nameParam +
            "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment" + dispositionParam +
            "\r\n\r\n" + Base64Lines(file.readAll());
    }

    QByteArray out;
    out += "Date: " + DateHeader(Now) + "\r\n";
    out += AddressHeader("From", {from});
    // With no To address the header holds an empty group, even if there are Cc addresses.
    if (!to.isEmpty())
        out += AddressHeader("To", to);
    else
        out += "To: undisclosed-recipients:;\r\n";
    if (!cc.isEmpty())
        out += AddressHeader("Cc", cc);
    out += "Subject: " + EncodeHeaderText(Message.Subject, 7) + "\r\n";
    if (!receipt.isEmpty())
        out += AddressHeader("Disposition-Notification-To", receipt);
    // ParseMailbox has accepted the sender, so exactly one "@" is there and the domain is not
    // empty.
    const QByteArray domain = from.Address.mid(from.Address.indexOf(QLatin1Char('@')) + 1).toLatin1();
    out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '.' +
        QByteArray::number(Now.toMSecsSinceEpoch(), 16) + '@' + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    if (Message.Attachments.isEmpty())
        return out + textPart;
    out += "Content-Type: multipart/mixed; boundary=\"" + Boundary + "\"\r\n\r\n";
    // A delimiter must begin a line, which holds because QuotedPrintable and each attachment part
    // end with CR LF. The trailing "--" marks the last one.
    out += "--" + Boundary + "\r\n" + textPart + parts + "--" + Boundary + "--\r\n";
    return out;
}
