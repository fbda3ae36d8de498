#pragma once
// TSingleInstance: one running program per station user and settings
// folder, as a desktop program keeps it. The first program listens on a
// local socket named after the user's settings folder; a second one finds
// it, asks the user whether to start another copy anyway, and otherwise
// asks the first one to bring its windows to the front and ends.

#include <QObject>
#include <QString>

class QLocalServer;

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    static const QString AlreadyRunningQuestion;

    explicit TSingleInstance(QObject *parent = nullptr);
    // The socket's name for a settings folder.
    static QString ServerName(const QString &ConfigFolder);
    ~TSingleInstance() override;

    // Another program of this user and settings folder is running.
    bool OtherRunning() const;
    // Asks the running program to show its windows; false when it did not answer.
    bool ActivateOther() const;
    // Listens for the next programs (a stale socket of a program that died
    // is replaced).
    void Listen();

private:
    void activateWindows();

    QString m_name;
    QLocalServer *m_server = nullptr;
};
