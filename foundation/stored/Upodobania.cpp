/*
 * Holds user preferences in two forms: lines of "name=value" text, and a dataset saved as an XML
 * data packet. The line form reads the whole stored text, changes one line and stores the whole
 * text again. The dataset form opens lazily, and its support object works on the same dataset, so
 * values written through it appear in the next stored text. Editing passes the stored text to an
 * editor service and stores the result only when the editor accepts.
 */
#include "stored/Upodobania.h"

#include "services/ServiceRegistry.h"
#include "text/TextRoutines.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataPacket.h"

namespace {
// Every line, the last one included, ends with CR LF; an empty list gives an empty text.
QString linesText(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1String("\r\n");
    return text;
}

int indexOfName(const QStringList &lines, const QString &name)
{
    // The first match wins, whatever its case. Lines without "=" are passed over and so stay
    // untouched by SetValue.
    for (int i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
}   // namespace

// ---------------------------------------------------------------- TUpodobaniaPersistent

TUpodobaniaPersistent::TUpodobaniaPersistent() : m_support(std::make_unique<TReadWriteDSSupport>()) {}

TUpodobaniaPersistent::~TUpodobaniaPersistent() = default;

QString TUpodobaniaPersistent::GetValue(const QString &Name)
{
    m_lines = TextToLines(GetStoredProps());
    const int i = indexOfName(m_lines, Name);
    // Cut at the first "=", so "Path=a=b" gives "a=b" for "Path". An absent name gives an empty
    // string, the same as an empty value.
    return i < 0 ? QString() : m_lines[i].mid(m_lines[i].indexOf(u'=') + 1);
}

void TUpodobaniaPersistent::SetValue(const QString &Name, const QString &Value)
{
    // Read afresh, so that the lines written back below carry the current stored text and not an
    // earlier copy.
    m_lines = TextToLines(GetStoredProps());
    const int i = indexOfName(m_lines, Name);
    // An empty value is not stored: it removes the line, or adds nothing when there is none.
    if (Value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
    } else if (i >= 0) {
        m_lines[i] = Name + u'=' + Value;
    } else {
        m_lines << Name + u'=' + Value;
    }
    SetStoredProps(linesText(m_lines));
}

// ---------------------------------------------------------------- TUpodobaniaCDS

const QString TUpodobaniaCDS::EmptyPacket =
    QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                   "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"50\"/>"
                   "<FIELD attrname=\"Value\" fieldtype=\"string\" WIDTH=\"250\"/>"
                   "<FIELD attrname=\"Type\" fieldtype=\"i4\"/>"
                   "<FIELD attrname=\"ValueList\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                   "<FIELD attrname=\"ValueList2\" fieldtype=\"string\" WIDTH=\"250\"/>"
                   "<FIELD attrname=\"EditType\" fieldtype=\"i4\"/>"
                   "<FIELD attrname=\"ValueMemo\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
                   "<FIELD attrname=\"ValueBlob\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
                   "<FIELD attrname=\"Adres\" fieldtype=\"string\" WIDTH=\"38\"/>"
                   "</FIELDS><PARAMS/></METADATA><ROWDATA></ROWDATA></DATAPACKET>");

TUpodobaniaCDS::TUpodobaniaCDS() : m_dataSet(std::make_unique<TClientDataSet>())
{
    // The support gets a plain pointer and the dataset stays owned here. It is still unopened at
    // this point, which is why GetSupport opens it before handing the support out.
    m_support->SetDataSet(m_dataSet.get());
}

TUpodobaniaCDS::~TUpodobaniaCDS() = default;

// Every browse shell has preferences, and most are never read in a session:
// their dataset is opened (and its fields made) at the first use.
void TUpodobaniaCDS::openEmpty() const
{
    if (m_opened)
        return;
    m_opened = true;
    // The empty packet is parsed once (an XML reader costs far more than the
    // copy of its few fields).
    static const TDataPacket empty = TDataPacket::FromXmlText(EmptyPacket);
    m_dataSet->SetDataPacket(empty);
    // The log is merged and then switched off, so later edits go straight into the data and are
    // not recorded as changes.
    m_dataSet->MergeChangeLog();
    m_dataSet->SetLogChanges(false);
}

TClientDataSet *TUpodobaniaCDS::DataSet() const
{
    openEmpty();
    return m_dataSet.get();
}

IRWSupport *TUpodobaniaCDS::GetSupport()
{
    openEmpty();
    return m_support.get();
}

QString TUpodobaniaCDS::GetStoredProps()
{
    openEmpty();
    // Finishes a pending edit first; a row still being edited would otherwise be absent from the
    // XML in its new state.
    m_dataSet->CheckBrowseMode();
    m_dataSet->MergeChangeLog();
    return m_dataSet->XMLData();
}

void TUpodobaniaCDS::SetStoredProps(const QString &text)
{
    // Parsed into a local packet, so the dataset is touched only after the whole text has proved
    // readable.
    TDataPacket packet;
    try {
        packet = TDataPacket::FromXmlText(text);
    } catch (const Exception &) {
        return;   // not a data packet: the preferences stay as they are
    }
    // Without this flag the next access would call openEmpty and replace the loaded rows with the
    // empty packet.
    m_opened = true;
    m_dataSet->SetDataPacket(packet);
    m_dataSet->CheckBrowseMode();
    m_dataSet->MergeChangeLog();
    m_dataSet->SetLogChanges(false);
    m_storedProps = text;
}

// ---------------------------------------------------------------- TUpodobania

bool TUpodobania::Edit()
{
    IUpodobaniaEditor *editor = Services::Get<IUpodobaniaEditor>();
    if (!editor)
        return false;
    // The editor works on this copy, so a cancelled edit leaves the stored preferences unchanged.
    // False also means that no editor is registered.
    QString text = GetStoredProps();
    if (!editor->Edit(QStringLiteral("Upodobania"), text))
        return false;
    SetStoredProps(text);
    return true;
}
