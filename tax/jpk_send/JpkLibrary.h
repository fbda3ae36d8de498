#pragma once
// IJpkLibrary: the JPK signing and sending library as the JPK wrapper
// (JpkXmlSender.h) calls it: files are added to a session, the session is
// signed and sent with a finish report per file, a reference number is
// asked for its official receipt (UPO), an XML text is validated.
//
// The ministry's gateway and a signing library cannot be reached here; the
// process's library is the local one, TLocalJpkLibrary, unless another is
// installed (SetJpkLibrary).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The finish report of one file: session, reference number, status, error
// text, error code, the library's flag, a value not read, the status's
// description.
using TJPKFinishCallback = std::function<void(int Session, const QString &ReferenceNumber, int Status,
                                              const QString &ErrorText, int ErrorCode, bool Flag, int Unused,
                                              const QString &StatusDescription)>;

class IJpkLibrary {
public:
    virtual ~IJpkLibrary() = default;
    virtual void SetParentwindowHandle(quintptr Handle) = 0;
    // Negative: failure (JPKGetLastError tells why).
    virtual int AddXMLJPK(const QByteArray &Xml, std::uint8_t Kind, const QString &FileName) = 0;
    virtual int AddXMLJPKFile(const QString &FileName, std::uint8_t Kind) = 0;
    // The session of the added files; 0 when none started.
    virtual int SignSendJPK(bool TestMode, int Zero, TJPKFinishCallback Finish, bool SyncOnFinish) = 0;
    virtual void WaitForEnd(int Session, int *Variable) = 0;
    // False: failure (JPKGetLastError).
    virtual bool GetUPO(bool TestMode, const QString &ReferenceNumber, QString &UPO, int &Status,
                        QString &StatusDescription) = 0;
    virtual void BreakGetUPO(const QString &ReferenceNumber) = 0;
    // The last error's code (-10: no XML documents to send) and text.
    virtual int JPKGetLastError(QString &Text) = 0;
    // 0 when the text is valid; the report in Report.
    virtual int XMLValidate(const QByteArray &Xml, QString &Report) = 0;
};

// The local library. What it does: checks each file against its official
// schema before it accepts it, keeps the accepted files in its spool folder
// (a folder of its own for the test gateway) under reference numbers made
// from their SHA-256, reports each file with status 120 ("przyjęty") and
// gives, for a number it holds, status 200 with a receipt it makes itself.
// What it does not do: sign the file, send it to the ministry or give an
// official receipt; its descriptions and receipts say so in Polish.
// Statuses and extra reports can be scripted (tests, trials of the rules).
class TLocalJpkLibrary : public IJpkLibrary {
public:
    // Empty: the user's application data folder, "bramka-jpk".
    explicit TLocalJpkLibrary(QString SpoolDir = QString());

    void SetParentwindowHandle(quintptr Handle) override { m_parent = Handle; }
    int AddXMLJPK(const QByteArray &Xml, std::uint8_t Kind, const QString &FileName) override;
    int AddXMLJPKFile(const QString &FileName, std::uint8_t Kind) override;
    int SignSendJPK(bool TestMode, int Zero, TJPKFinishCallback Finish, bool SyncOnFinish) override;
    void WaitForEnd(int Session, int *Variable) override;
    bool GetUPO(bool TestMode, const QString &ReferenceNumber, QString &UPO, int &Status,
                QString &StatusDescription) override;
    void BreakGetUPO(const QString &ReferenceNumber) override { m_broken.push_back(ReferenceNumber); }
    int JPKGetLastError(QString &Text) override;
    int XMLValidate(const QByteArray &Xml, QString &Report) override;

    QString SpoolDir(bool Test) const;
    quintptr ParentWindow() const { return m_parent; }
    // The next finish reports (receipts) give these statuses and texts.
    void ScriptSend(int Status, const QString &Description) { m_sends.push_back({Status, Description}); }
    void ScriptReceipt(int Status, const QString &Description) { m_receipts.push_back({Status, Description}); }
    // The next session reports this many files more than it holds.
    int ExtraReports = 0;
    // Called inside each GetUPO before it answers (tests).
    std::function<void()> OnGetUPO;
    int GetUPOCalls = 0;
    const std::vector<QString> &Broken() const { return m_broken; }

    static inline const QString LocalNote = QStringLiteral(
        "Lokalna bramka programu: plik sprawdzono ze schematem i zapisano w folderze kolejki; nie został podpisany "
        "ani wysłany do Ministerstwa Finansów.");

private:
    struct TFile {
        QByteArray Xml;
        QString FileName;
    };
    struct TSession {
        std::vector<TFile> Files;
        bool Test = false;
        TJPKFinishCallback Finish;
    };
    void fail(int code, const QString &text);
    QString pathOf(bool test, const QString &ref) const;

    QString m_spool;
    quintptr m_parent = 0;
    std::vector<TFile> m_pending;
    std::map<int, TSession> m_sessions;
    int m_nextSession = 1;
    int m_errorCode = 0;
    QString m_errorText;
    std::deque<std::pair<int, QString>> m_sends, m_receipts;
    std::vector<QString> m_broken;
};

// The process's library (the local one until another is installed); never null.
IJpkLibrary *JpkLibrary();
void SetJpkLibrary(std::shared_ptr<IJpkLibrary> Library);
