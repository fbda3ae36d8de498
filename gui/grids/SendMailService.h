#pragma once
// ISendMailService: the send-mail service the grids use to mail a report,
// held in one global slot. Its parameters: attachments (each once), a second
// list, the subject, the recipient mode ("GUID;", an empty mode counts as
// "ORG;"), the recipient key and the send flag.
//
// TLocalSendMail is the local implementation until the mail area comes: it
// keeps the parameters and answers every send with the error text saying
// that mail cannot be sent from this program yet; nothing is sent.

#include "services/ServiceRegistry.h"

#include <QString>
#include <QStringList>

struct TSendMailParams {
    QStringList Attachments;
    QStringList Attachments2;
    QString Subject;
    QString RecipientKey;
    bool Send = false;
    QString RecipientMode() const { return m_mode.isEmpty() ? QStringLiteral("ORG;") : m_mode; }
    void SetRecipientMode(const QString &mode) { m_mode = mode; }
    void AddAttachment(const QString &path)
    {
        if (!Attachments.contains(path))
            Attachments << path;
    }

private:
    QString m_mode;
};

class ISendMailService {
public:
    virtual ~ISendMailService() = default;
    virtual TSendMailParams &Params() = 0;
    // Sends; the error text, empty when sent.
    virtual QString Send() = 0;
};

// The installed service (Services::Install<ISendMailService>), else the local one.
ISendMailService *SendMailService();

class TLocalSendMail : public ISendMailService {
public:
    TSendMailParams &Params() override { return m_params; }
    QString Send() override;

private:
    TSendMailParams m_params;
};
