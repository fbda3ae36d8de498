#pragma once
// TMyThread: the program's one worker thread. At the main window's creation
// it sends one status request to the company-data service and ends; the
// answer is not read and a failure is only logged.
//
// The address is the service's VAT-status address (the setting
// "urlRuvex_NipStatus", TCompanyDataService) for the fixed tax number
// "1234567890", the installation's owner and its opaque identifier; the
// user's session is not named. With the setting empty nothing is sent.

#include <QString>
#include <QThread>

class TMyThread : public QThread {
    Q_OBJECT
public:
    static const QString FixedTaxNumber;

    // Address: the filled address (empty: the thread sends nothing).
    explicit TMyThread(QString Address, QObject *parent = nullptr);

    // The address made on the caller's thread (which reads the settings and
    // the identifiers); started, and freed when it ends. Nothing is started
    // without an address.
    static TMyThread *StartStatusRequest(QObject *parent);

    QString Address() const { return m_address; }

protected:
    void run() override;

private:
    QString m_address;
};
