#pragma once
// The JPK wrapper: the file and sender objects the JPK_V7 wizard drives over
// the JPK library (JpkLibrary.h). A TJPKXML is one file (its XML in memory
// and its name); a TJPKXMLOneFileSender sends one such file in a session of
// the library: Send adds the file, starts the signed send and, with Wait,
// waits for its end while the library reports each finished file
// (OnFinishSend). The senders whose sessions run are kept in a registry by
// session handle, which the library's reports are matched against.
// FetchUPO asks for a file's receipt by its reference number ("test:"
// before the number: the test gateway); ValidateXML checks a text.
//
// Errors are Exception with the wrapper's texts; TJPKXMLNoXMLJPKException
// when there is nothing to send. Everything runs on the caller's thread.

#include "core/Exceptions.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

TARNIK_EXCEPTION(TJPKXMLNoXMLJPKException, Exception)

class TCustomJPKXMLSender;

// An error the library reported: its code and text.
struct TError {
    int ErrorCode = 0;
    QString ErrorText;
};

class TCustomJPKXML {
public:
    enum TKind : int { jkDefault = 0, jkOther = 1 };
    virtual ~TCustomJPKXML() = default;

    QString ReferenceNumber;
    int Status = 0;
    QString StatusDescription;
    QString UPO;
    TKind Kind = jkDefault;
    bool TestMode = false;
    bool FetchingUPO = false;
    // Made on first use, freed with the file object.
    TError &Error();
    bool HasError() const { return m_error && m_error->ErrorCode != 0; }

    virtual QString GetFileName() const = 0;
    virtual QByteArray GetXMLText() const = 0;
    virtual bool HoldsXML() const = 0;

    // With Break: cancels a pending fetch of ReferenceNumber. Otherwise
    // fetches the receipt: returns at once while a fetch of this object
    // runs; a number starting with "test:" (any case) is the rest of it on
    // the test gateway. On success UPO, Status and StatusDescription; on a
    // failure Error, and Exception with its text (the three stay).
    void FetchUPO(bool Break);
    // Error from the library's last error.
    void FetchLastError();

private:
    std::unique_ptr<TError> m_error;
};

class TJPKXML : public TCustomJPKXML {
public:
    QString XML;
    QString FileName;
    QString GetFileName() const override { return FileName; }
    // The XML as the library takes it: its UTF-8 bytes (the file states
    // UTF-8, so its letters stay what they are).
    QByteArray GetXMLText() const override { return XML.toUtf8(); }
    bool HoldsXML() const override { return true; }
};

using TJPKXMLFinishSend = std::function<void(TCustomJPKXMLSender *Sender, TCustomJPKXML *JPKXML)>;

class TCustomJPKXMLSender {
public:
    TCustomJPKXMLSender();
    virtual ~TCustomJPKXMLSender();
    TCustomJPKXMLSender(const TCustomJPKXMLSender &) = delete;
    TCustomJPKXMLSender &operator=(const TCustomJPKXMLSender &) = delete;

    // Appends a file object (owned while the list owns its objects).
    void AddJPKXML(TCustomJPKXML *JPKXML);
    int Count() const { return int(m_files.size()); }
    TCustomJPKXML *File(int Index) const { return m_files.at(Index).get(); }

    TJPKXMLFinishSend OnFinishSend;
    int SessionHandle = 0;
    bool SyncOnFinisch = false;
    bool FinishFlag = false;
    int FinishedIndex = -1;
    bool TestMode() const { return m_testMode; }
    virtual void SetTestMode(bool On) { m_testMode = On; }

    // The process-wide parent window the library is handed before a send.
    static void SetParentWindow(quintptr Handle);
    static quintptr GetParentWindow();

    // Starts the session of the list's files (see the header); raises with
    // the library's text when a file is refused or no session starts.
    virtual void Send(bool Wait);
    // The library's report of one finished file (the registry's callback).
    virtual void FinishProc(int Index, const QString &ReferenceNumber, int Status, const QString &ErrorText,
                            int ErrorCode, bool Flag, const QString &StatusDescription);
    // The senders whose sessions run (tests).
    static int RunningSenders();

protected:
    std::vector<std::unique_ptr<TCustomJPKXML>> m_files;
    bool m_ownsObjects = true;

private:
    bool m_testMode = false;
    bool m_waiting = false;
};

class TJPKXMLOneFileSender : public TCustomJPKXMLSender {
public:
    ~TJPKXMLOneFileSender() override;
    // The first object assigned is owned and freed with the sender; a later
    // one replaces it in the list and the earlier stays the caller's.
    void SetJPKXML(TCustomJPKXML *JPKXML);
    TCustomJPKXML *JPKXML() const { return m_files.empty() ? nullptr : m_files.front().get(); }
    // Also the file object's TestMode.
    void SetTestMode(bool On) override;
    void Send(bool Wait) override;
    // The library's check of the text: its result (0 valid) and report.
    int ValidateXML(const QString &Xml, QString &Report);
};
