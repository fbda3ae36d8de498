/*
 * Drives sending and receipts through the JPK library and turns its plain callback into calls on
 * sender objects. Send resets the report count, adds the files in list order, registers the sender
 * and starts the session. finishCallback then finds the sender by session handle, and FinishProc
 * copies the report into the matching file before OnFinishSend sees it. The registry and the
 * parent window are shared by the whole process and are used without locks, from one thread.
 */
#include "tax/jpk_send/JpkXmlSender.h"

#include "tax/jpk_send/JpkLibrary.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

quintptr &parentWindow()
{
    static quintptr handle = 0;
    return handle;
}

// The senders whose sessions run; made on the first send, freed when empty.
std::unique_ptr<std::vector<TCustomJPKXMLSender *>> &registry()
{
    static std::unique_ptr<std::vector<TCustomJPKXMLSender *>> list;
    return list;
}

// Does nothing for a sender that is not listed, so Send, FinishProc and the destructor can call it
// without checking first.
void unregister(TCustomJPKXMLSender *sender)
{
    auto &list = registry();
    if (!list)
        return;
    list->erase(std::remove(list->begin(), list->end(), sender), list->end());
    if (list->empty())
        list.reset();
}

void finishCallback(int Session, const QString &ReferenceNumber, int Status, const QString &ErrorText, int ErrorCode,
                    bool Flag, int, const QString &StatusDescription)
{
    TCustomJPKXMLSender *sender = nullptr;
    if (registry())
        for (TCustomJPKXMLSender *s : *registry())
            if (s->SessionHandle == Session) {
                sender = s;
                break;
            }
    if (!sender)
        throw Exception(QStringLiteral("Błąd krytyczny - nie znaleziono obiektu JPKXMLSender."));
    // Reports are matched to files by counting: Send starts at -1, so the first report makes it 0
    // and belongs to the first file. With two files a third report gives 2 and is refused.
    ++sender->FinishedIndex;
    if (sender->FinishedIndex >= sender->Count())
        throw Exception(QStringLiteral("Bład krytyczny - Ilość FinishProc przekracza ilość plików XML wysłanych w "
                                       "jednej sesji!"));
    sender->FinishProc(sender->FinishedIndex, ReferenceNumber, Status, ErrorText, ErrorCode, Flag, StatusDescription);
}

}   // namespace

TError &TCustomJPKXML::Error()
{
    if (!m_error)
        m_error = std::make_unique<TError>();
    return *m_error;
}

void TCustomJPKXML::FetchLastError()
{
    QString text;
    Error().ErrorCode = JpkLibrary()->JPKGetLastError(text);
    Error().ErrorText = text;
}

void TCustomJPKXML::FetchUPO(bool Break)
{
    IJpkLibrary *library = JpkLibrary();
    if (Break) {
        library->BreakGetUPO(ReferenceNumber);
        return;
    }
    // A second call during a running fetch leaves without a result, so UPO and Status still hold
    // their earlier values.
    if (FetchingUPO)
        return;
    FetchingUPO = true;
    // Clears the flag on the throw below too; otherwise the object could never fetch again.
    struct TClear {
        bool &Flag;
        ~TClear() { Flag = false; }
    } clear{FetchingUPO};
    QString number = ReferenceNumber;
    // TEST:123 switches the object to the test gateway and asks for 123. ReferenceNumber keeps its
    // prefix, and TestMode stays on for later calls.
    if (number.startsWith(QStringLiteral("test:"), Qt::CaseInsensitive)) {
        TestMode = true;
        number = number.mid(5);
    }
    QString upo, description;
    int status = 0;
    if (!library->GetUPO(TestMode, number, upo, status, description)) {
        FetchLastError();
        throw Exception(Error().ErrorText);
    }
    UPO = upo;
    Status = status;
    StatusDescription = description;
}

TCustomJPKXMLSender::TCustomJPKXMLSender() = default;

TCustomJPKXMLSender::~TCustomJPKXMLSender()
{
    unregister(this);
    if (!m_ownsObjects)
        for (auto &f : m_files)
            (void)f.release();
}

void TCustomJPKXMLSender::AddJPKXML(TCustomJPKXML *JPKXML)
{
    Q_ASSERT(JPKXML);
    m_files.emplace_back(JPKXML);
}

void TCustomJPKXMLSender::SetParentWindow(quintptr Handle) { parentWindow() = Handle; }
quintptr TCustomJPKXMLSender::GetParentWindow() { return parentWindow(); }
int TCustomJPKXMLSender::RunningSenders() { return registry() ? int(registry()->size()) : 0; }

void TCustomJPKXMLSender::Send(bool Wait)
{
    IJpkLibrary *library = JpkLibrary();
    FinishFlag = false;
    // A sender used again is taken out first, so the registry never lists it twice.
    unregister(this);
    library->SetParentwindowHandle(parentWindow());
    FinishedIndex = -1;
    for (const auto &file : m_files) {
        const int added = file->HoldsXML()
                              ? library->AddXMLJPK(file->GetXMLText(), std::uint8_t(file->Kind), file->GetFileName())
                              : library->AddXMLJPKFile(file->GetFileName(), std::uint8_t(file->Kind));
        if (added < 0) {
            file->FetchLastError();
            throw Exception(file->Error().ErrorText);
        }
    }
    if (!registry())
        registry() = std::make_unique<std::vector<TCustomJPKXMLSender *>>();
    // Registered before the session starts, because finishCallback looks for the sender in the
    // registry.
    registry()->push_back(this);
    SessionHandle = library->SignSendJPK(TestMode(), 0, finishCallback, SyncOnFinisch);
    if (SessionHandle == 0) {
        QString text;
        const int code = library->JPKGetLastError(text);
        unregister(this);
        // Thrown as its own type so that TJPKXMLOneFileSender::Send can catch it and name what is
        // lacking.
        if (code == -10)
            throw TJPKXMLNoXMLJPKException(QStringLiteral("Brak dokumentów XML"));
        throw Exception(text);
    }
    if (Wait) {
        // The sender stays registered until the session ends, so that a
        // report beyond its files is told as such.
        int variable = 0;
        // While this is set, FinishProc leaves the registration alone, and the guard removes it
        // even if WaitForEnd throws.
        m_waiting = true;
        auto done = qScopeGuard([this] {
            m_waiting = false;
            unregister(this);
            SessionHandle = 0;
        });
        library->WaitForEnd(SessionHandle, &variable);
    }
}

void TCustomJPKXMLSender::FinishProc(int Index, const QString &ReferenceNumber, int Status, const QString &ErrorText,
                                     int ErrorCode, bool Flag, const QString &StatusDescription)
{
    TCustomJPKXML *file = m_files.at(Index).get();
    file->ReferenceNumber = ReferenceNumber;
    file->Status = Status;
    file->StatusDescription = StatusDescription;
    // Error() makes the object even when ErrorCode is 0, and HasError then still returns false.
    file->Error().ErrorCode = ErrorCode;
    file->Error().ErrorText = ErrorText;
    FinishFlag = Flag;
    if (OnFinishSend)
        OnFinishSend(this, file);
    // Without waiting, the last report ends the registration: with three files that is index 2.
    if (Index == Count() - 1 && !m_waiting) {
        unregister(this);
        SessionHandle = 0;
    }
}

TJPKXMLOneFileSender::~TJPKXMLOneFileSender() = default;

void TJPKXMLOneFileSender::SetJPKXML(TCustomJPKXML *JPKXML)
{
    // Ownership is one flag for the whole sender, so after a replacement the new object is not
    // freed by the destructor either.
    if (!m_files.empty()) {
        // The earlier object stays its caller's.
        m_ownsObjects = false;
        (void)m_files.front().release();
        m_files.clear();
    }
    if (JPKXML) {
        JPKXML->TestMode = TestMode();
        m_files.emplace_back(JPKXML);
    }
}

void TJPKXMLOneFileSender::SetTestMode(bool On)
{
    TCustomJPKXMLSender::SetTestMode(On);
    for (auto &f : m_files)
        f->TestMode = On;
}

void TJPKXMLOneFileSender::Send(bool Wait)
{
    try {
        TCustomJPKXMLSender::Send(Wait);
    } catch (const TJPKXMLNoXMLJPKException &) {
        TCustomJPKXML *file = JPKXML();
        if (!file)
            throw TJPKXMLNoXMLJPKException(QStringLiteral("Brak property JPKXML!"));
        if (file->HoldsXML() && file->GetXMLText().isEmpty())
            throw TJPKXMLNoXMLJPKException(QStringLiteral("Brak XML!"));
        if (!file->HoldsXML() && file->GetFileName().isEmpty())
            throw TJPKXMLNoXMLJPKException(QStringLiteral("Nie wprowadzono nazwy pliku XML!"));
        throw;
    }
}

int TJPKXMLOneFileSender::ValidateXML(const QString &Xml, QString &Report)
{
    return JpkLibrary()->XMLValidate(Xml.toUtf8(), Report);
}
