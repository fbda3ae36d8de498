#pragma once
// TMyThread: the program's one worker thread. At the main window's creation
// it sends one status request to the company-data service and ends; the
// answer is not read and a failure is not reported.
//
// The address is the setting "urlRuvex_NipStatus", a pattern with three
// "%s": the fixed tax number "1234567890", the owner identifier of the
// installation and the session's public name (the SHA-256 of its secret,
// never the secret). There is no built-in service address: with the setting
// empty, or an address that is not http(s), nothing is sent. Certificates
// are checked.

#include <QString>
#include <QThread>

class TMyThread : public QThread {
    Q_OBJECT
public:
    static const QString AddressKey;   // "urlRuvex_NipStatus"
    static const QString FixedTaxNumber;
    static constexpr int TimeoutMs = 30'000;

    // The request's address from the pattern; empty when the pattern is
    // empty or not an http(s) address.
    static QString RequestAddress(const QString &Pattern, const QString &Owner, const QString &SessionName);

    // Address: the filled address (empty: the thread sends nothing).
    explicit TMyThread(QString Address, QObject *parent = nullptr);

    // The setting read (default empty), the owner identifier ("ALL" before
    // the logon read it) and the session's name; started, and freed when it
    // ends. Nothing is started without an address.
    static TMyThread *StartStatusRequest(QObject *parent);

    QString Address() const { return m_address; }

protected:
    void run() override;

private:
    QString m_address;
};
