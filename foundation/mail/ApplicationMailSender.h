#pragma once
// IApplicationMailSender: the program's mail service, published once at
// start-up, through which every window sends e-mail. It owns the one mail
// manager (mail/MailManagerPersist.h): callers take it with GetManager, set
// its fields and send through the service. The getters and setters read
// and write the manager's fields of the same meaning.
//
// TApplicationMailSenderPersist is the service; its CreateManager makes the
// manager (a subclass makes the application's manager). Made in two
// phases: construct, then Init. Its creation also makes the program's
// sender object when there is none; its destruction frees both.

#include "services/ServiceRegistry.h"
#include "mail/MailManagerPersist.h"

#include <memory>

class IApplicationMailSender {
public:
    virtual ~IApplicationMailSender() = default;
    virtual QString GetBCC() = 0;
    virtual QString GetCC() = 0;
    virtual QString GetTo() = 0;
    virtual QString GetExtra() = 0;
    virtual void SetBCC(const QString &Value) = 0;
    virtual void SetCC(const QString &Value) = 0;
    virtual void SetTo(const QString &Value) = 0;
    virtual void SetExtra(const QString &Value) = 0;
    virtual QString GetAttachments() = 0;
    virtual QString GetBody() = 0;
    virtual void SetAttachments(const QString &Value) = 0;
    virtual void SetBody(const QString &Value) = 0;
    virtual QString GetFrom() = 0;
    virtual QString GetSubject() = 0;
    virtual void SetFrom(const QString &Value) = 0;
    virtual void SetSubject(const QString &Value) = 0;
    // Owned by the service.
    virtual TMAIL_GUI_ManagerPersist *GetManager() = 0;
    // The manager's silent sends: ErrorText empty on success.
    virtual bool SendSilent(QString &ErrorText) = 0;
    virtual void SendSilentDirect(QString &ErrorText) = 0;
};

class TApplicationMailSenderPersist : public IApplicationMailSender {
public:
    TApplicationMailSenderPersist();
    ~TApplicationMailSenderPersist() override;
    // Makes the manager (CreateManager).
    void Init();

    QString GetBCC() override { return m_manager->BCCAddresses; }
    QString GetCC() override { return m_manager->CCAddresses; }
    QString GetTo() override { return m_manager->ToAddresses; }
    QString GetExtra() override { return m_manager->ExtraAddresses; }
    void SetBCC(const QString &Value) override { m_manager->BCCAddresses = Value; }
    void SetCC(const QString &Value) override { m_manager->CCAddresses = Value; }
    void SetTo(const QString &Value) override { m_manager->ToAddresses = Value; }
    void SetExtra(const QString &Value) override { m_manager->ExtraAddresses = Value; }
    QString GetAttachments() override { return m_manager->Attachments; }
    QString GetBody() override { return m_manager->Body; }
    void SetAttachments(const QString &Value) override { m_manager->Attachments = Value; }
    void SetBody(const QString &Value) override { m_manager->Body = Value; }
    QString GetFrom() override { return m_manager->From; }
    QString GetSubject() override { return m_manager->Subject; }
    void SetFrom(const QString &Value) override { m_manager->From = Value; }
    void SetSubject(const QString &Value) override { m_manager->Subject = Value; }
    TMAIL_GUI_ManagerPersist *GetManager() override { return m_manager.get(); }
    bool SendSilent(QString &ErrorText) override;
    void SendSilentDirect(QString &ErrorText) override;

protected:
    // Override to make the application's manager.
    virtual std::unique_ptr<TMAIL_GUI_ManagerPersist> CreateManager();

private:
    std::unique_ptr<TMAIL_GUI_ManagerPersist> m_manager;
};

// The service of the run; nullptr until the shell publishes one.
IApplicationMailSender *ApplicationMailSender();
