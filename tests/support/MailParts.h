/*
 * Turns the bytes of a mail into a ParsedMail. Parse() cuts the message into headers and body with
 * Split(), and either decodes the body as the text or cuts it at the boundary lines and puts each
 * part through Split() and Decode() again. The functions are static and keep no state between
 * calls.
 */
#pragma once
// Reads a received mail back for tests, independently of the code that
// wrote it: unfolded headers with their encoded words decoded, the text
// part (quoted-printable or base64) and the attachments of a
// multipart/mixed message.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

struct ParsedMail {
    struct Attachment {
        QString FileName;
        QByteArray ContentType;
        QByteArray Data;
    };
    // Header names in lower case; the raw (still encoded) value beside.
    QMap<QByteArray, QString> Headers;
    // Parse() reads the content type and transfer encoding from these, not from the decoded ones.
    QMap<QByteArray, QByteArray> RawHeaders;
    QString Text;
    QList<Attachment> Attachments;

    static QString DecodeWords(const QByteArray &Value)
    {
        // The blanks after an encoded word belong to the match only when another "=?" follows, so
        // two words in a row join without a gap: "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?=" gives "AB".
        static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?"),
                                             QRegularExpression::CaseInsensitiveOption);
        QString text = QString::fromLatin1(Value);
        // Bytes of neighbouring words gather here and become text only at plain text or at the
        // end, so a UTF-8 character split between two words still decodes whole.
        QByteArray bytes;
        qsizetype last = 0;
        QString out;
        auto it = word.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.capturedStart() != last) {
                out += QString::fromUtf8(bytes);
                bytes.clear();
                out += text.mid(last, m.capturedStart() - last);
            }
            bytes += QByteArray::fromBase64(m.captured(1).toLatin1());
            last = m.capturedEnd();
        }
        out += QString::fromUtf8(bytes) + text.mid(last);
        return out;
    }

    static QByteArray DecodeQuotedPrintable(const QByteArray &Data)
    {
        QByteArray out;
        for (qsizetype i = 0; i < Data.size(); ++i) {
            // A "=" at the end of a line is a soft break and leaves nothing behind. Otherwise two
            // hex digits make one byte: "=C5=82" gives C5 82, which is "ł" once read as UTF-8.
            if (Data[i] == '=' && i + 2 < Data.size() && Data[i + 1] == '\r' && Data[i + 2] == '\n') {
                i += 2;
            } else if (Data[i] == '=' && i + 2 < Data.size()) {
                out += char(Data.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else {
                out += Data[i];
            }
        }
        return out;
    }

    // Headers (unfolded) and body of one entity.
    static void Split(const QByteArray &Entity, QMap<QByteArray, QByteArray> &Headers, QByteArray &Body)
    {
        const qsizetype end = Entity.indexOf("\r\n\r\n");
        const QByteArray head = Entity.left(end);
        Body = end < 0 ? QByteArray() : Entity.mid(end + 4);
        QByteArray unfolded = head;
        // A continuation line is joined to its header before the lines are split; otherwise it
        // would be read as a header of its own or lost.
        unfolded.replace("\r\n ", " ");
        unfolded.replace("\r\n\t", " ");
        for (const QByteArray &line : unfolded.split('\n')) {
            const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
            const qsizetype colon = l.indexOf(':');
            // A line without a name before the colon is skipped; of headers with the same name the
            // last one stays.
            if (colon > 0)
                Headers[l.left(colon).toLower()] = l.mid(colon + 1).trimmed();
        }
    }

    static QByteArray Decode(const QMap<QByteArray, QByteArray> &Headers, const QByteArray &Body)
    {
        const QByteArray encoding = Headers.value("content-transfer-encoding").toLower();
        if (encoding == "base64")
            return QByteArray::fromBase64(Body);
        if (encoding == "quoted-printable")
            return DecodeQuotedPrintable(Body);
        // Other encodings, or none named, leave the body as it is.
        return Body;
    }

    static ParsedMail Parse(const QByteArray &Data)
    {
        ParsedMail mail;
        QByteArray body;
        Split(Data, mail.RawHeaders, body);
        for (auto it = mail.RawHeaders.cbegin(); it != mail.RawHeaders.cend(); ++it)
            mail.Headers[it.key()] = DecodeWords(it.value());
        const QByteArray type = mail.RawHeaders.value("content-type");
        if (!type.toLower().startsWith("multipart/")) {
            mail.Text = QString::fromUtf8(Decode(mail.RawHeaders, body));
            return mail;
        }
        // Taken from the value in its own case, since boundaries are compared exactly. The 10 is
        // the length of the searched text: boundary="xY" gives "--xY".
        const qsizetype b = type.indexOf("boundary=\"");
        const QByteArray boundary = "--" + type.mid(b + 10, type.indexOf('"', b + 10) - b - 10);
        const QList<QByteArray> pieces = body.split('\n');
        QList<QByteArray> entities;
        QByteArray current;
        // False before the first boundary and after the closing one, so text outside the parts is
        // dropped.
        bool inside = false;
        for (const QByteArray &piece : pieces) {
            const QByteArray line = piece.endsWith('\r') ? piece.chopped(1) : piece;
            if (line == boundary || line == boundary + "--") {
                // A part is kept only when the boundary after it is reached.
                if (inside)
                    entities << current;
                current.clear();
                inside = line == boundary;
                continue;
            }
            // The CRLF is put back because Split() looks for CRLF pairs. The last line gets one
            // too, so a plain text part "Hi" comes out as "Hi\r\n".
            if (inside)
                current += line + "\r\n";
        }
        for (const QByteArray &entity : entities) {
            QMap<QByteArray, QByteArray> headers;
            QByteArray content;
            Split(entity, headers, content);
            const QByteArray disposition = headers.value("content-disposition");
            // A part that is not an attachment becomes the text; with several, the last one stays.
            if (!disposition.startsWith("attachment")) {
                mail.Text = QString::fromUtf8(Decode(headers, content));
                continue;
            }
            Attachment a;
            a.ContentType = headers.value("content-type").split(';').value(0).trimmed();
            // The percent-encoded name wins over the plain one and runs to the end of the header:
            // "filename*=UTF-8''za%C5%82.pdf" gives "zał.pdf".
            const qsizetype star = disposition.indexOf("filename*=UTF-8''");
            if (star >= 0)
                a.FileName = QString::fromUtf8(QByteArray::fromPercentEncoding(disposition.mid(star + 17)));
            else {
                const qsizetype f = disposition.indexOf("filename=\"");
                a.FileName = QString::fromUtf8(disposition.mid(f + 10, disposition.indexOf('"', f + 10) - f - 10));
            }
            a.Data = Decode(headers, content);
            mail.Attachments << a;
        }
        return mail;
    }
};
