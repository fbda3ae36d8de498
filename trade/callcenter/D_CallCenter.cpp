/*
 * Holds one call centre document in memory as two client datasets, a header and its positions, and
 * moves it between files, other datasets and the stock check. A position is tied to the header by
 * carrying the header's GUID in idnoper. In a file the positions travel as a complete packet
 * inside the header's DataSetPo field. Loading checks everything it can before it replaces the
 * held document, and switches the dataset handlers off while it writes the rows, so that the
 * file's values survive. Rows copied in from other datasets do pass through those handlers.
 */
#include "trade/callcenter/D_CallCenter.h"

#include "goods/delta/D_OperDelta.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/DataPacket.h"
#include "db/Field.h"
#include "objects/Guid.h"
#include "services/ScreenApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The packet's fields, in packet order: name, type (i2, i4, r8, date,
// dateTime, time, bin.hex, a width for strings, nested for the positions).
const char *const HeaderFields =
    "idn i4,rodzaj i4,zrealizowana i2,zaksiegowana i4,zaksiegowanakb i4,rozrachunek i4,fvrudowz i2,nrdokmag 20,"
    "nrdokfin 20,nrwewn 20,nrdokkas 20,nrraportu 20,nrkasy i4,zmagazynu i4,domagazynu i4,datasprzed date,"
    "datawystaw date,datawplywu date,symboper i4,grupaoper i4,akorektaidn i4,korektanrdokfin i4,korektadata i4,"
    "korektatytulem 50,kontridn i4,kontrsymbol 10,platnik i4,netto r8,vat r8,brutto r8,ewidenc r8,bezodliczen r8,"
    "akcyza r8,zaplacono r8,rozliczone r8,sposobplatn i4,dataplatnosci date,uwagi bin.hex,odbierajacy 50,user i4,"
    "kontofk 20,kontofk2 20,waluta i4,kurs r8,tabwartnetto1 r8,tabwartnetto2 r8,tabwartnetto3 r8,tabwartnetto4 r8,"
    "tabwartnetto5 r8,tabwartnetto6 r8,tabwartvat1 r8,tabwartvat2 r8,tabwartvat3 r8,tabwartvat4 r8,tabwartbrutto1 r8,"
    "tabwartbrutto2 r8,tabwartbrutto3 r8,tabwartbrutto4 r8,idnattach 38,rozliczany_przez bin.hex,dzial i4,"
    "dotyczy bin.hex,idnuser 20,datawaluty date,niekrajowa i2,gruparozrach i4,GUID 38,status i2,katcol0 i4,"
    "katcol1 i4,katcol2 i4,katcol3 i4,katcol4 i4,tymczasowa i4,kontrnazwa 100,kontrnip 10,kontrklasacenowa i4,"
    "kontrrabat r8,kontradres 100,kontrupowaznienie i4,kontrGUID 38,kontrpodzialnip i4,tag i2,lockflag time,"
    "rodzaj2 i4,korektaGUID 38,localtime dateTime,remotetime dateTime,ilepoz i4,rozliczenia bin.hex,"
    "CRozliczone r8,CKwota r8,CWN i4,pozycjawyciagu i4,podpozycja i4,opis 250,wzordekr 20,platnikGUID 38,"
    "DataSetPo nested";
const char *const PositionFields =
    "idn i4,idnoper 38,idnwz 38,idnzm i4,idnpr i4,aidnkr i4,rodzaj i4,zrealizowana i4,zmagazynu i4,domagazynu i4,"
    "datasprzed date,datawystaw date,datawplywu date,symboper i4,grupaoper i4,kontridn i4,idntowr 38,towrsymb 38,"
    "towrnazwa 150,usluga i4,ilosc r8,idncennik i4,cenanet r8,rabat r8,wartnet r8,idnvat i4,wartvat r8,wartbrt r8,"
    "cenabrt r8,cenamag r8,cenaewid r8,wartmag r8,iloscjest r8,wartnetjest r8,wartvatjest r8,wartbrtjest r8,"
    "inwnbo r8,inwnnadw r8,inwnnied r8,iloscpozost r8,wartpozost r8,usedbylififo i2,iloscbylo r8,wartmagbylo r8,"
    "lp i4,akcyzastawka r8,grupuj i4,Jednostka i4,wspolplatnosc r8,kat0 i4,kat1 i4,kat2 i4,kat3 i4,kat4 i4,"
    "kat5 i4,kat6 i4,kat7 i4,kat8 i4,kat9 i4,kurs r8,tag i4,tymczasowa i4,iloscdo r8,GUID 38,GUIDKorPo 38,"
    "GUIDzm 38,localtime dateTime,remotetime dateTime,ilosczreal r8";

// Creates the dataset from a field list. A type that reads as a number is a string width, so
// "kontrsymbol 10" becomes a string of 10, while "netto r8" fails the number test and is looked up
// as a float. The nested positions are kept as a blob.
void defineFields(TClientDataSet *ds, const char *fields)
{
    static const QHash<QString, TFieldType> types = {
        {u"i2"_s, ftSmallint}, {u"i4"_s, ftInteger}, {u"r8"_s, ftFloat},     {u"date"_s, ftDate},
        {u"dateTime"_s, ftDateTime}, {u"time"_s, ftTime}, {u"bin.hex"_s, ftMemo}, {u"nested"_s, ftBlob},
    };
    for (const QString &entry : QString::fromLatin1(fields).split(u',')) {
        const QString name = entry.section(u' ', 0, 0);
        const QString type = entry.section(u' ', 1, 1);
        bool width = false;
        const int size = type.toInt(&width);
        if (width)
            ds->FieldDefs().Add(name, ftString, size);
        else
            ds->FieldDefs().Add(name, types.value(type, ftUnknown));
    }
    ds->CreateDataSet();
    // The document lives in memory: its rows are the data, not changes to apply.
    ds->SetLogChanges(false);
}

// The packet's fields checked against the container's: each known by name,
// of the same kind, no wider. Raises with the field's name.
void checkFields(const TDataPacket &packet, const TDataPacket &expected, const QString &what)
{
    // Holds pointers into the expected packet, so it must not outlive that packet. Keys are lower
    // case because names are matched without regard to case.
    QHash<QString, const TPacketField *> known;
    for (const TPacketField &f : expected.Fields)
        known.insert(f.Name.toLower(), &f);
    QSet<QString> seen;
    // Walks the file's fields, not the expected ones, so a file may leave fields out but may not
    // add or repeat any.
    for (const TPacketField &f : packet.Fields) {
        const TPacketField *mine = known.value(f.Name.toLower());
        if (!mine)
            throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: nieznane pole %1 (%2)."_s.arg(f.Name, what));
        if (seen.contains(f.Name.toLower()))
            throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: pole %1 powtórzone (%2)."_s.arg(f.Name, what));
        seen.insert(f.Name.toLower());
        // For a string of width 38, a file field of 20 passes and one of 50 is refused. A field
        // with no width of its own is compared by kind only.
        if (f.ValueKind() != mine->ValueKind() || (mine->Width > 0 && f.Width > mine->Width))
            throw ECallCenterFile(
                u"Plik nie jest dokumentem centrum obsługi: pole %1 ma inny typ (%2)."_s.arg(f.Name, what));
    }
}

void checkRows(const TDataPacket &packet, const QString &what)
{
    // A file must hold plain data with no pending changes, so that appendRow can take each row as
    // it stands.
    if (!packet.ChangeLog.empty())
        throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: zawiera zmiany do zapisania (%1)."_s.arg(what));
    for (const TPacketRow &row : packet.Rows)
        if (row.State != prsUnmodified && row.State != prsInserted)
            throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: zawiera usunięte wiersze (%1)."_s.arg(what));
}

// Used for the whole file and again for the positions nested in it; each call applies the size
// limit and turns a packet error into one that names the part being read.
TDataPacket readPacket(const QByteArray &bytes, const QString &what)
{
    if (bytes.size() > TDCallCenter::MaxFileBytes)
        throw ECallCenterFile(u"Plik jest za duży (%1): dokument centrum obsługi ma najwyżej %2 MB."_s.arg(what).arg(
            TDCallCenter::MaxFileBytes / (1024 * 1024)));
    try {
        return TDataPacket::FromBytes(bytes);
    } catch (const EDataPacketError &e) {
        throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi (%1): %2"_s.arg(what, e.Message()));
    }
}

// The values of a packet row into the dataset's new record, by field name.
void appendRow(TClientDataSet *ds, const TDataPacket &packet, const TPacketRow &row, const QString &skip = {})
{
    ds->Append();
    // Bounded by both counts, so a row with fewer values than fields is read only as far as it
    // goes. Empty values are not written and leave the new record's field as Append made it.
    for (size_t i = 0; i < packet.Fields.size() && i < row.Values.size(); ++i) {
        if (packet.Fields[i].Name.compare(skip, Qt::CaseInsensitive) == 0)
            continue;
        if (TField *f = ds->FindField(packet.Fields[i].Name); f && row.Values[i].HasValue())
            f->SetValue(row.Values[i]);
    }
    ds->Post();
}

// Requires the braces: 32 hex digits, 4 hyphens and 2 braces make 38 characters, the width the
// GUID fields are declared with.
bool isGuid(const QString &text)
{
    static const QRegularExpression guid(
        u"^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"_s);
    return guid.match(text).hasMatch();
}

// Appends a copy of the source's current record, matching fields by name. Append fires the
// target's OnNewRecord first, so copied values replace its defaults and a skipped field keeps
// them. Fields that the target lacks, computes, numbers itself or has as read-only are passed
// over.
void copyRecord(TDataSet *From, TDataSet *To, const QStringList &Skip)
{
    To->Append();
    for (TField *source : From->Fields()) {
        if (Skip.contains(source->FieldName(), Qt::CaseInsensitive))
            continue;
        TField *target = To->FindField(source->FieldName());
        if (!target || target->ReadOnly() || target->DataType() == ftAutoInc || target->FieldKind() != fkData)
            continue;
        target->SetValue(source->Value());
    }
    To->Post();
}

}   // namespace

TDCallCenter::TDCallCenter(TComponent *Owner)
    : TDataModule(Owner), cdsENg(new TClientDataSet(this)), cdsEPo(new TClientDataSet(this))
{
    setObjectName(u"DCallCenter"_s);
    cdsENg->SetName(u"cdsENg"_s);
    cdsEPo->SetName(u"cdsEPo"_s);
    defineFields(cdsENg, HeaderFields);
    defineFields(cdsEPo, PositionFields);
    // Gives a header started in the program its identity and defaults; a loaded header does not go
    // through here.
    cdsENg->OnNewRecord = [this](TDataSet *) {
        cdsENg->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString());
        cdsENg->FieldByName(u"rodzaj"_s)->SetAsInteger(0);
        cdsENg->FieldByName(u"waluta"_s)->SetAsInteger(0);
        cdsENg->FieldByName(u"kurs"_s)->SetAsFloat(1.0);
        cdsENg->FieldByName(u"rodzaj2"_s)->SetAsInteger(-1);
    };
    // The link is taken from the header at the moment the position is appended, so the header
    // record has to exist first; otherwise idnoper stays unset.
    cdsEPo->OnNewRecord = [this](TDataSet *) {
        if (!cdsENg->IsEmpty())
            cdsEPo->FieldByName(u"idnoper"_s)->SetAsString(cdsENg->FieldByName(u"GUID"_s)->AsString());
        cdsEPo->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString());
    };
    // Runs on every post, edits included, so these three dates always show the latest post and
    // overwrite values copied in before it.
    cdsEPo->BeforePost = [this](TDataSet *) {
        const TDateTime now = Now();
        for (const char *name : {"datawystaw", "datasprzed", "datawplywu"})
            cdsEPo->FieldByName(QString::fromLatin1(name))->SetAsDateTime(now);
    };
    // Posting or deleting a position marks the document as not saved.
    cdsEPo->AfterPost = [this](TDataSet *) { m_saved = 0; };
    cdsEPo->AfterDelete = [this](TDataSet *) { m_saved = 0; };
}

// Empties the data only; the remembered file name and the saved mark stay as they were.
void TDCallCenter::ClearDocument()
{
    cdsEPo->EmptyDataSet();
    cdsENg->EmptyDataSet();
}

// Returns false only when the user picks no file; a file that cannot be loaded raises
// ECallCenterFile instead.
bool TDCallCenter::LoadDocumentFile(const QString &FileName)
{
    QString name = FileName;
    if (!Screen().FileDialogs().OpenFileDialog(name, DefaultExt, FileFilter) || name.isEmpty())
        return false;
    LoadHeaderFile(name);
    return true;
}

void TDCallCenter::LoadHeaderFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECallCenterFile(u"Nie mogę otworzyć pliku %1: %2"_s.arg(FileName, file.errorString()));
    if (file.size() > MaxFileBytes)
        throw ECallCenterFile(u"Plik jest za duży (%1): dokument centrum obsługi ma najwyżej %2 MB."_s.arg(FileName).arg(
            MaxFileBytes / (1024 * 1024)));
    // Asks for one byte more than allowed, so that a file that grew after the size check is still
    // refused by readPacket and not silently cut. The name and the saved mark are set only after a
    // successful load.
    loadPackets(file.read(MaxFileBytes + 1));
    m_fileName = FileName;
    m_saved = 1;
}

void TDCallCenter::loadPackets(const QByteArray &Bytes)
{
    const QString headerWhat = u"nagłówek"_s, positionsWhat = u"pozycje"_s;
    const TDataPacket header = readPacket(Bytes, headerWhat);
    checkFields(header, cdsENg->DataPacket(), headerWhat);
    checkRows(header, headerWhat);
    if (header.Rows.size() != 1)
        throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: zawiera %1 nagłówków zamiast jednego."_s.arg(
            header.Rows.size()));
    int guidAt = -1, positionsAt = -1;
    for (size_t i = 0; i < header.Fields.size(); ++i) {
        if (header.Fields[i].Name.compare(u"GUID"_s, Qt::CaseInsensitive) == 0)
            guidAt = int(i);
        if (header.Fields[i].Name.compare(u"DataSetPo"_s, Qt::CaseInsensitive) == 0)
            positionsAt = int(i);
    }
    // A header without the field and one with a malformed value are refused alike, because every
    // position is about to be linked by this GUID.
    const QString guid = guidAt >= 0 ? VarToStr(header.Rows[0].Values[size_t(guidAt)]) : QString();
    if (!isGuid(guid))
        throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: nagłówek nie ma poprawnego identyfikatora."_s);
    // Starts as the container's own packet without rows, so a file with no positions loads as a
    // header alone.
    TDataPacket positions = cdsEPo->DataPacket();
    positions.Rows.clear();
    if (positionsAt >= 0 && header.Rows[0].Values[size_t(positionsAt)].HasValue()) {
        positions = readPacket(VariantToBlob(header.Rows[0].Values[size_t(positionsAt)]), positionsWhat);
        checkFields(positions, cdsEPo->DataPacket(), positionsWhat);
        checkRows(positions, positionsWhat);
        if (positions.Rows.size() > size_t(MaxPositions))
            throw ECallCenterFile(u"Plik zawiera za dużo pozycji: najwyżej %1."_s.arg(MaxPositions));
    }
    // Every check passed: the held document is replaced. The positions
    // belong to the loaded header, whatever document link the file wrote.
    ClearDocument();
    // Left in place, these handlers would fill in defaults, replace the file's dates with the
    // current time and mark the fresh document as unsaved.
    const auto newRecord = std::exchange(cdsENg->OnNewRecord, nullptr);
    const auto newPosition = std::exchange(cdsEPo->OnNewRecord, nullptr);
    const auto beforePost = std::exchange(cdsEPo->BeforePost, nullptr);
    const auto afterPost = std::exchange(cdsEPo->AfterPost, nullptr);
    try {
        appendRow(cdsENg, header, header.Rows[0], u"DataSetPo"_s);
        for (const TPacketRow &row : positions.Rows) {
            appendRow(cdsEPo, positions, row);
            // The row is posted with the file's values and then reopened to set the link. A
            // position whose GUID is missing or malformed gets a new one; a well-formed one is
            // kept.
            cdsEPo->Edit();
            cdsEPo->FieldByName(u"idnoper"_s)->SetAsString(guid);
            if (!isGuid(cdsEPo->FieldByName(u"GUID"_s)->AsString()))
                cdsEPo->FieldByName(u"GUID"_s)->SetAsString(NewGUIDString());
            cdsEPo->Post();
        }
    } catch (const Exception &e) {
        // The former document is already gone here, so a failure leaves both datasets empty
        // instead of half filled. The handlers are put back on this path as well as on the normal
        // one.
        ClearDocument();
        cdsENg->OnNewRecord = newRecord;
        cdsEPo->OnNewRecord = newPosition;
        cdsEPo->BeforePost = beforePost;
        cdsEPo->AfterPost = afterPost;
        throw ECallCenterFile(u"Plik nie jest dokumentem centrum obsługi: %1"_s.arg(e.Message()));
    }
    cdsENg->OnNewRecord = newRecord;
    cdsEPo->OnNewRecord = newPosition;
    cdsEPo->BeforePost = beforePost;
    cdsEPo->AfterPost = afterPost;
    cdsENg->First();
    cdsEPo->First();
}

void TDCallCenter::SaveHeaderFile(const QString &FileName)
{
    // The extension decides, in any letter case: "a.XML" is written as XML and every other name as
    // binary. The nested positions use the same format as the header.
    const TDataPacketFormat format = FileName.endsWith(u".xml"_s, Qt::CaseInsensitive) ? dfXML : dfBinary;
    // Records still being edited are posted first, otherwise their latest values would be missing
    // from the packets.
    if (cdsENg->State() != dsBrowse)
        cdsENg->Post();
    if (cdsEPo->State() != dsBrowse)
        cdsEPo->Post();
    // Works on a copy of the header packet, so the positions' bytes go into the file without being
    // written to the DataSetPo field of the dataset.
    TDataPacket header = cdsENg->DataPacket();
    const TDataPacket positions = cdsEPo->DataPacket();
    for (size_t i = 0; i < header.Fields.size(); ++i)
        if (header.Fields[i].Name == u"DataSetPo"_s)
            for (TPacketRow &row : header.Rows)
                row.Values[i] = BlobToVariant(positions.ToBytes(format));
    header.SaveToFile(FileName, format);
    m_fileName = FileName;
    // Must come last: posting a pending position above resets the mark through AfterPost.
    m_saved = 1;
}

// A given name is used without asking. An empty one opens the dialog with the last file name
// offered, and false means that the user cancelled.
bool TDCallCenter::SaveDataToFile(const QString &FileName)
{
    QString name = FileName;
    if (name.isEmpty()) {
        name = m_fileName;
        if (!Screen().FileDialogs().SaveFileDialog(name, DefaultExt, FileFilter) || name.isEmpty())
            return false;
    }
    SaveHeaderFile(name);
    return true;
}

void TDCallCenter::CopyRecordToHeader(TDataSet *Source)
{
    copyRecord(Source, cdsENg, {});
}

void TDCallCenter::CopyRecordToPositions(TDataSet *Source)
{
    // Leaving idnoper out keeps the link that OnNewRecord has just set to the held header, instead
    // of the source document's.
    copyRecord(Source, cdsEPo, {u"idnoper"_s});
}

void TDCallCenter::CopyHeaderTo(TDataSet *Target)
{
    // The target keeps its own identifiers, so the copy becomes a separate record and not a second
    // one with the same GUID.
    copyRecord(cdsENg, Target, {u"GUID"_s, u"DataSetPo"_s, u"idn"_s});
}

void TDCallCenter::CopyPositionTo(TDataSet *Target)
{
    copyRecord(cdsEPo, Target, {u"GUID"_s, u"idnoper"_s, u"GUIDNg"_s, u"idn"_s});
}

// Returns true when there is no header or no position, as there is nothing to check. Otherwise it
// is true only if CheckDocument returns 0.
bool TDCallCenter::CheckDocumentStock()
{
    if (cdsENg->IsEmpty() || cdsEPo->IsEmpty())
        return true;
    // The checker reads what a save would change: every held position is
    // new to the database, so the copy carries each as an inserted row.
    TClientDataSet positions;
    for (TField *f : cdsEPo->Fields())
        positions.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
    positions.CreateDataSet();
    // Must be on before the rows are copied, since only logged appends count as inserted. This is
    // the opposite of the held datasets, which keep no log.
    positions.SetLogChanges(true);
    const TBookmark at = cdsEPo->GetBookmark();
    cdsEPo->DisableControls();
    // Returns the user to the same position and re-enables the controls on every way out,
    // exceptions included.
    const auto restore = qScopeGuard([&] {
        cdsEPo->GotoBookmark(at);
        cdsEPo->EnableControls();
    });
    for (cdsEPo->First(); !cdsEPo->Eof(); cdsEPo->Next())
        copyRecord(cdsEPo, &positions, {});
    // Declared after the copied positions, so it is destroyed before the dataset it was given a
    // pointer to.
    TDOperDelta delta;
    delta.SetHeader(cdsENg);
    delta.SetPositions(&positions);
    return delta.CheckDocument(false, true) == 0;
}
