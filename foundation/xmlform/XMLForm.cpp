#include "xmlform/XMLForm.h"

#include "core/Conversions.h"
#include "core/FormatDateTime.h"
#include "core/Locale.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "services/ReportFiles.h"
#include "services/ServiceRegistry.h"

#include <QFile>
#include <QMetaEnum>
#include <QScopeGuard>
#include <QSet>

namespace {

const QString kSettings = QStringLiteral("SETTINGS");
const QString kFields = QStringLiteral("FIELDS");
const QString kSections = QStringLiteral("SECTIONS");
const QString kSection = QStringLiteral("SECTION");
const QString kEditFields = QStringLiteral("EDITFIELDS");
const QString kData = QStringLiteral("DATA");

QMetaEnum metaEnumOf(const QMetaObject &mo, const char *name) { return mo.enumerator(mo.indexOfEnumerator(name)); }
QMetaEnum fieldTypeEnum() { return metaEnumOf(TFieldEnums::staticMetaObject, "TFieldType"); }
QMetaEnum alignmentEnum() { return metaEnumOf(TFieldEnums::staticMetaObject, "TAlignment"); }
QMetaEnum editKindEnum() { return metaEnumOf(TEditVarItem::staticMetaObject, "TEditDataType"); }
QMetaEnum sectionTypeEnum() { return metaEnumOf(TXMLFormEnums::staticMetaObject, "TSectionType"); }
QMetaEnum pitchEnum() { return metaEnumOf(TXMLFormEnums::staticMetaObject, "TFontPitch"); }
QMetaEnum styleEnum() { return metaEnumOf(TXMLFormEnums::staticMetaObject, "TFontStyles"); }

[[noreturn]] void unknownValue(const TXmlNode &node, const QString &attribute, const QString &value)
{
    throw EXmlFormError(QStringLiteral("Nieznana wartość „%1” atrybutu %2 elementu %3 (wiersz %4).")
                            .arg(value, attribute, node.Name)
                            .arg(node.Line));
}

// Reading attributes: a missing attribute leaves the target as it is.
void readText(const TXmlNode &node, const QString &name, QString &target)
{
    if (node.HasAttribute(name))
        target = node.Attribute(name);
}

// A present attribute that is not a whole number reads as -1.
bool readInt(const TXmlNode &node, const QString &name, int &target)
{
    if (!node.HasAttribute(name))
        return false;
    bool ok = false;
    const int v = node.Attribute(name).trimmed().toInt(&ok);
    target = ok ? v : -1;
    return true;
}

// A number (not 0 is true) or True/False.
void readBool(const TXmlNode &node, const QString &name, bool &target)
{
    if (!node.HasAttribute(name))
        return;
    const QString text = node.Attribute(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        target = v != 0;
    else
        target = text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

template <class E> void readEnum(const TXmlNode &node, const QString &name, const QMetaEnum &meta, E &target)
{
    if (!node.HasAttribute(name))
        return;
    const QString text = node.Attribute(name).trimmed();
    bool ok = false;
    const int v = meta.keyToValue(text.toLatin1().constData(), &ok);
    if (!ok)
        unknownValue(node, name, text);
    target = E(v);
}

QString boolText(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }
QString enumText(const QMetaEnum &meta, int v) { return QString::fromLatin1(meta.valueToKey(v)); }

// Taken: the FieldIndex values of the definitions read before. A definition
// whose FieldIndex an earlier one has keeps its place after it, so that a
// sheet saved again reads in the same order.
void readField(const TXmlNode &node, TRepFieldPropsItem *def, QSet<int> &taken)
{
    readText(node, QStringLiteral("FieldName"), def->FieldName);
    int index = 0;
    if (readInt(node, QStringLiteral("FieldIndex"), index)) {
        const int at = def->Index();
        def->SetFieldIndex(index);
        if (taken.contains(index))
            def->SetIndex(at);
        taken.insert(index);
    }
    int align = 0;
    if (readInt(node, QStringLiteral("Alignment"), align)) {
        if (align < 0 || align > 2)
            unknownValue(node, QStringLiteral("Alignment"), node.Attribute(QStringLiteral("Alignment")));
        def->Alignment = TFieldEnums::TAlignment(align);
    }
    if (node.HasAttribute(QStringLiteral("DisplayLabel")))
        def->SetDisplayLabel(node.Attribute(QStringLiteral("DisplayLabel")));
    readText(node, QStringLiteral("DisplayFormat"), def->DisplayFormat);
    readInt(node, QStringLiteral("DisplayWidth"), def->DisplayWidth);
    readInt(node, QStringLiteral("Size"), def->Size);
    readBool(node, QStringLiteral("ReadOnly"), def->ReadOnly);
    readBool(node, QStringLiteral("Visible"), def->Visible);
    readInt(node, QStringLiteral("Tag"), def->Tag);
    readBool(node, QStringLiteral("Required"), def->Required);
    readEnum(node, QStringLiteral("DataType"), fieldTypeEnum(), def->DataType);
    readEnum(node, QStringLiteral("EditDataType"), editKindEnum(), def->EditDataType);
    readText(node, QStringLiteral("LookUpField"), def->LookUpField);
    readText(node, QStringLiteral("LookUpSource"), def->LookUpSource);
    readText(node, QStringLiteral("LookUpDisplay"), def->LookUpDisplay);
    readText(node, QStringLiteral("ListValues"), def->ListValues);
    readText(node, QStringLiteral("ListItems"), def->ListItems);
    readText(node, QStringLiteral("DefaultValue"), def->DefaultValue);
    readText(node, QStringLiteral("EditFormat"), def->EditFormat);
}

void writeField(TXmlNode &node, const TRepFieldPropsItem *def)
{
    node.SetAttribute(QStringLiteral("FieldName"), def->FieldName);
    node.SetAttribute(QStringLiteral("FieldIndex"), QString::number(def->GetFieldIndex()));
    if (def->Alignment != TFieldEnums::taLeftJustify)
        node.SetAttribute(QStringLiteral("Alignment"), QString::number(int(def->Alignment)));
    if (def->GetDisplayLabel() != def->FieldName)
        node.SetAttribute(QStringLiteral("DisplayLabel"), def->GetDisplayLabel());
    if (!def->DisplayFormat.isEmpty())
        node.SetAttribute(QStringLiteral("DisplayFormat"), def->DisplayFormat);
    node.SetAttribute(QStringLiteral("DisplayWidth"), QString::number(def->DisplayWidth));
    if (def->Size != 0)
        node.SetAttribute(QStringLiteral("Size"), QString::number(def->Size));
    if (def->ReadOnly)
        node.SetAttribute(QStringLiteral("ReadOnly"), boolText(true));
    if (!def->Visible)
        node.SetAttribute(QStringLiteral("Visible"), boolText(false));
    if (def->Tag != 0)
        node.SetAttribute(QStringLiteral("Tag"), QString::number(def->Tag));
    if (def->Required)
        node.SetAttribute(QStringLiteral("Required"), boolText(true));
    if (def->DataType != ftString)
        node.SetAttribute(QStringLiteral("DataType"), FieldTypeName(def->DataType));
    if (def->EditDataType != TEditVarItem::edtSimpleEdit)
        node.SetAttribute(QStringLiteral("EditDataType"), enumText(editKindEnum(), def->EditDataType));
    const std::pair<const char *, const QString *> texts[] = {
        {"LookUpField", &def->LookUpField}, {"LookUpSource", &def->LookUpSource},
        {"LookUpDisplay", &def->LookUpDisplay}, {"ListValues", &def->ListValues},
        {"ListItems", &def->ListItems},     {"DefaultValue", &def->DefaultValue},
        {"EditFormat", &def->EditFormat},
    };
    for (const auto &[name, value] : texts)
        if (!value->isEmpty())
            node.SetAttribute(QString::fromLatin1(name), *value);
}

void readEditor(const TXmlNode &node, TEditFieldItem *ed)
{
    readText(node, QStringLiteral("FieldName"), ed->FieldName);
    readEnum(node, QStringLiteral("Alignment"), alignmentEnum(), ed->Alignment);
    readInt(node, QStringLiteral("Left"), ed->Left);
    readInt(node, QStringLiteral("Top"), ed->Top);
    readInt(node, QStringLiteral("Width"), ed->Width);
    readInt(node, QStringLiteral("Height"), ed->Height);
    readEnum(node, QStringLiteral("EditDataType"), editKindEnum(), ed->EditDataType);
    readText(node, QStringLiteral("Font_Name"), ed->Font.Name);
    readInt(node, QStringLiteral("Font_Size"), ed->Font.Size);
    readEnum(node, QStringLiteral("Font_Pitch"), pitchEnum(), ed->Font.Pitch);
    if (node.HasAttribute(QStringLiteral("Font_Style"))) {
        TXMLFormEnums::TFontStyles styles;
        const QStringList names = node.Attribute(QStringLiteral("Font_Style")).split(u',', Qt::SkipEmptyParts);
        const QMetaEnum meta = styleEnum();
        for (const QString &name : names) {
            bool ok = false;
            const int v = meta.keyToValue(name.trimmed().toLatin1().constData(), &ok);
            if (!ok)
                unknownValue(node, QStringLiteral("Font_Style"), name.trimmed());
            styles |= TXMLFormEnums::TFontStyle(v);
        }
        ed->Font.Style = styles;
    }
    readInt(node, QStringLiteral("Font_Charset"), ed->Font.Charset);
    readInt(node, QStringLiteral("Font_Color"), ed->Font.Color);
    readInt(node, QStringLiteral("Color"), ed->Color);
    readBool(node, QStringLiteral("ReadOnly"), ed->ReadOnly);
    readText(node, QStringLiteral("DisplayLabel"), ed->DisplayLabel);
}

void writeEditor(TXmlNode &node, const TEditFieldItem *ed)
{
    const TEditFont defaults;
    node.SetAttribute(QStringLiteral("FieldName"), ed->FieldName);
    if (ed->Alignment != TFieldEnums::taLeftJustify)
        node.SetAttribute(QStringLiteral("Alignment"), enumText(alignmentEnum(), ed->Alignment));
    const std::tuple<const char *, int, int> numbers[] = {
        {"Left", ed->Left, TEditFieldItem::DefaultLeft},
        {"Top", ed->Top, TEditFieldItem::DefaultTop},
        {"Width", ed->Width, TEditFieldItem::DefaultWidth},
        {"Height", ed->Height, 0},
    };
    for (const auto &[name, value, standard] : numbers)
        if (value != standard)
            node.SetAttribute(QString::fromLatin1(name), QString::number(value));
    if (ed->EditDataType != TEditVarItem::edtSimpleEdit)
        node.SetAttribute(QStringLiteral("EditDataType"), enumText(editKindEnum(), ed->EditDataType));
    if (ed->Color != clWhiteColor)
        node.SetAttribute(QStringLiteral("Color"), QString::number(ed->Color));
    if (ed->Font.Name != defaults.Name)
        node.SetAttribute(QStringLiteral("Font_Name"), ed->Font.Name);
    if (ed->Font.Size != defaults.Size)
        node.SetAttribute(QStringLiteral("Font_Size"), QString::number(ed->Font.Size));
    if (ed->Font.Pitch != defaults.Pitch)
        node.SetAttribute(QStringLiteral("Font_Pitch"), enumText(pitchEnum(), ed->Font.Pitch));
    if (ed->Font.Style) {
        QStringList names;
        const QMetaEnum meta = styleEnum();
        for (int i = 0; i < meta.keyCount(); ++i)
            if (ed->Font.Style.testFlag(TXMLFormEnums::TFontStyle(meta.value(i))))
                names << QString::fromLatin1(meta.key(i));
        node.SetAttribute(QStringLiteral("Font_Style"), names.join(u','));
    }
    if (ed->Font.Charset != defaults.Charset)
        node.SetAttribute(QStringLiteral("Font_Charset"), QString::number(ed->Font.Charset));
    if (ed->Font.Color != defaults.Color)
        node.SetAttribute(QStringLiteral("Font_Color"), QString::number(ed->Font.Color));
    if (ed->ReadOnly)
        node.SetAttribute(QStringLiteral("ReadOnly"), boolText(true));
    if (!ed->DisplayLabel.isEmpty())
        node.SetAttribute(QStringLiteral("DisplayLabel"), ed->DisplayLabel);
}

// Sections nest however deep the definition nests them: both walks keep
// their own list of work instead of recursing.
void readSections(const TXmlNode &parent, TRepSections *sections)
{
    std::vector<std::pair<const TXmlNode *, TRepSections *>> pending{{&parent, sections}};
    while (!pending.empty()) {
        const auto [node, target] = pending.back();
        pending.pop_back();
        for (const auto &child : node->Children) {
            if (child->IsText || child->Name != kSection)   // the name with case
                continue;
            TSectionItem *section = target->AddSection();
            readEnum(*child, QStringLiteral("SectionType"), sectionTypeEnum(), section->SectionType);
            readText(*child, QStringLiteral("Title"), section->Title);
            readText(*child, QStringLiteral("Number"), section->Number);
            if (const TXmlNode *editors = child->FindChild(kEditFields)) {
                section->Fields()->Clear();
                for (const auto &e : editors->Children)
                    if (!e->IsText)
                        readEditor(*e, section->Fields()->Add());
            }
            pending.emplace_back(child.get(), section->SubSections());
        }
    }
}

// A section's element holds its subsections first, then its editors.
void writeSections(TXmlNode &parent, const TRepSections *sections)
{
    struct Work {
        const TRepSections *sections;   // the sections to write under node, or
        const TSectionItem *editorsOf;  // the section whose editors close node
        TXmlNode *node;
    };
    std::vector<Work> pending{{sections, nullptr, &parent}};
    while (!pending.empty()) {
        const Work work = pending.back();
        pending.pop_back();
        if (work.editorsOf) {
            const TEditFields *fields = work.editorsOf->Fields();
            if (fields->Count() > 0) {
                TXmlNode *editors = work.node->AddChild(QStringLiteral("EDITFIELDS"));
                for (int j = 0; j < fields->Count(); ++j)
                    writeEditor(*editors->AddChild(QStringLiteral("EDITOR")), fields->GetItem(j));
            }
            continue;
        }
        // Each section of the list is written whole before the next one.
        std::vector<Work> sectionsWork;
        for (int i = 0; i < work.sections->Count(); ++i) {
            const TSectionItem *section = work.sections->GetItem(i);
            TXmlNode *node = work.node->AddChild(kSection);
            if (section->SectionType != TXMLFormEnums::sectSimple)
                node->SetAttribute(QStringLiteral("SectionType"), enumText(sectionTypeEnum(), section->SectionType));
            node->SetAttribute(QStringLiteral("Title"), section->Title);
            node->SetAttribute(QStringLiteral("Number"), section->Number);
            sectionsWork.push_back({nullptr, section, node});
            sectionsWork.push_back({section->SubSections(), nullptr, node});
        }
        pending.insert(pending.end(), sectionsWork.rbegin(), sectionsWork.rend());
    }
}

// Values go into fields a definition made read-only too: the sheet's stored
// values and its defaults are not the user's typing.
template <class F> void writeField(TField *field, F &&write)
{
    const bool readOnly = field->ReadOnly();
    field->SetReadOnly(false);
    const auto restore = qScopeGuard([&] { field->SetReadOnly(readOnly); });
    write();
}

void postPending(TDataSet *ds)
{
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
}

}   // namespace

TXMLForm::TXMLForm(TComponent *owner)
    : TComponent(owner),
      m_doc(std::make_unique<TXmlNode>(QStringLiteral("XMLFORM"))),
      m_internal(std::make_unique<TClientDataSet>()),
      m_fields(std::make_unique<TRepFieldPropsCollection>(this)),
      m_sections(std::make_unique<TRepSections>(this))
{
    m_doc->AddChild(kSettings);
    m_doc->AddChild(kFields);
    m_doc->AddChild(kSections);
}

TXMLForm::~TXMLForm() = default;

IXMLFormHost *TXMLForm::host() const { return dynamic_cast<IXMLFormHost *>(m_host.data()); }

void TXMLForm::LoadFromFile(const QString &fileName) { LoadDefinitionFile(fileName, false); }

void TXMLForm::LoadDefinitionFile(const QString &fileName, bool keepValues)
{
    const QString path = ResolveReportFile(fileName, false, true);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    LoadDefinitionBytes(file.readAll(), keepValues);
}

void TXMLForm::LoadDefinitionText(const QString &text, bool keepValues)
{
    std::unique_ptr<TXmlNode> doc = TXmlNode::Parse(text);
    const bool keep = keepValues && StoreDataPacket;
    const QString kept = keep ? GetDataXML() : QString();
    m_doc.swap(doc);
    auto restore = qScopeGuard([&] { m_doc.swap(doc); });
    ReadDefinition();
    restore.dismiss();
    if (keep)
        SetDataXML(kept);
}

void TXMLForm::LoadDefinitionBytes(const QByteArray &bytes, bool keepValues)
{
    // Parsed first, so that text the parser refuses changes nothing.
    LoadDefinitionText(TXmlNode::Parse(bytes)->ToXml(), keepValues);
}

void TXMLForm::ReadDefinition()
{
    // Everything is read aside and taken over only when all of it was read.
    const TXmlNode *settings = m_doc->FindChild(kSettings);
    if (!settings)
        throw EXmlFormError(QStringLiteral("Definicja formularza nie ma elementu SETTINGS."));
    QString title = Title, grupa = Grupa, formId = FormId;
    readText(*settings, QStringLiteral("Title"), title);
    readText(*settings, QStringLiteral("Grupa"), grupa);
    readText(*settings, QStringLiteral("FormId"), formId);

    std::unique_ptr<TRepFieldPropsCollection> fields;
    if (const TXmlNode *node = m_doc->FindChild(kFields)) {
        fields = std::make_unique<TRepFieldPropsCollection>(this);
        QSet<int> taken;
        for (const auto &child : node->Children)
            if (!child->IsText)
                readField(*child, fields->Add(), taken);
    }
    std::unique_ptr<TRepSections> sections;
    if (const TXmlNode *node = m_doc->FindChild(kSections)) {
        sections = std::make_unique<TRepSections>(this);
        readSections(*node, sections.get());
    }

    Title = title;
    Grupa = grupa;
    FormId = formId;
    if (fields)
        m_fields = std::move(fields);
    if (sections)
        m_sections = std::move(sections);
}

void TXMLForm::WriteDefinition()
{
    TXmlNode *settings = m_doc->FindChild(kSettings);
    if (!settings)
        settings = m_doc->AddChild(kSettings);
    settings->Attributes.clear();
    settings->SetAttribute(QStringLiteral("Title"), Title);
    settings->SetAttribute(QStringLiteral("Grupa"), Grupa);
    settings->SetAttribute(QStringLiteral("FormId"), FormId);
    if (TXmlNode *node = m_doc->FindChild(kFields)) {
        node->Children.clear();
        for (int i = 0; i < m_fields->Count(); ++i)
            writeField(*node->AddChild(QStringLiteral("ITEM")), m_fields->GetItem(i));
    }
    if (TXmlNode *node = m_doc->FindChild(kSections)) {
        node->Children.clear();
        writeSections(*node, m_sections.get());
    }
}

QString TXMLForm::XMLText() const { return m_doc->ToXml(); }

QString TXMLForm::GetDataXML() const
{
    if (!StoreDataPacket)
        return m_keptValues;
    const TXmlNode *data = m_doc->FindChild(kData);
    const TXmlNode *packet = data ? data->FirstElement() : nullptr;
    return packet ? packet->ToXml() : QString();
}

void TXMLForm::SetDataXML(const QString &text)
{
    if (!StoreDataPacket) {
        m_keptValues = text;
        return;
    }
    std::unique_ptr<TXmlNode> packet;
    if (!text.trimmed().isEmpty())
        packet = TXmlNode::Parse(text);
    TXmlNode *data = m_doc->FindChild(kData);
    if (!data)
        return;
    data->Children.clear();
    if (packet)
        data->AddChild(std::move(packet));
}

void TXMLForm::BuildValuesDataSet(TClientDataSet *dataSet)
{
    if (!dataSet || m_fields->Count() == 0)
        return;
    dataSet->Close();
    dataSet->FieldDefs().Clear();
    m_fields->CreateDataSetFields(dataSet);
    dataSet->CreateDataSet();
}

void TXMLForm::copyInternalRows(TClientDataSet *target)
{
    if (!m_internal->Active())
        return;
    for (m_internal->First(); !m_internal->Eof(); m_internal->Next()) {
        target->Append();
        for (TField *field : target->Fields()) {
            const TField *source = m_internal->FindField(field->FieldName());
            if (field->FieldKind() != fkData || !source)
                continue;
            writeField(field, [&] { field->SetAsVariant(source->AsVariant()); });
        }
        target->Post();
    }
}

void TXMLForm::LoadValuesIntoDataSet(TClientDataSet *dataSet)
{
    m_values = dataSet;
    m_internal->Close();
    const QString packet = GetDataXML();
    if (!packet.isEmpty())
        m_internal->SetXMLData(packet);
    if (!dataSet)
        return;
    BuildValuesDataSet(dataSet);
    if (dataSet->Fields().Count() == 0)
        return;
    if (dataSet->Active())
        dataSet->EmptyDataSet();
    else
        dataSet->CreateDataSet();
    copyInternalRows(dataSet);
    dataSet->First();
}

void TXMLForm::StoreValuesFromDataSet(TClientDataSet *dataSet)
{
    m_values = dataSet;
    if (!dataSet || !dataSet->Active())
        return;
    postPending(dataSet);
    dataSet->MergeChangeLog();
    dataSet->SetLogChanges(false);
    SetDataXML(dataSet->XMLData());
}

void TXMLForm::PrepareValues()
{
    IXMLFormHost *h = host();
    TClientDataSet *ds = m_values;
    if (!h || !ds || !ds->Active())
        return;
    if (ds->IsEmpty()) {
        ds->Append();
        for (TField *field : ds->Fields()) {
            const TRepFieldPropsItem *def = m_fields->FindDefinition(field->FieldName());
            if (def && !def->DefaultValue.isEmpty() && field->AsString().isEmpty())
                writeField(field, [&] { field->SetText(def->DefaultValue); });
        }
    }
    postPending(ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
        h->InitFormValues(ds);
        postPending(ds);
    }
    ds->First();
}

void TXMLForm::BindHostLists()
{
    IXMLFormHost *h = host();
    if (!h)
        return;
    for (int i = 0; i < m_fields->Count(); ++i) {
        TRepFieldPropsItem *def = m_fields->GetItem(i);
        switch (def->EditDataType) {
        case TEditVarItem::edtLookUp: h->BindLookupSource(def); break;
        case TEditVarItem::edtList:
        case TEditVarItem::edtListValues: h->BindListValues(def); break;
        default: break;
        }
    }
}

void TXMLForm::SaveValuesToRows(TDataSet *rows)
{
    if (!rows)
        return;
    TClientDataSet temp;
    m_values = &temp;
    const auto clear = qScopeGuard([this] { m_values = nullptr; });
    LoadValuesIntoDataSet(&temp);
    if (!temp.Active())
        return;
    temp.Last();
    TField *pakName = rows->FieldByName(QStringLiteral("Pak_FieldName"));
    for (TField *field : temp.Fields()) {
        bool found = false;
        for (rows->First(); !rows->Eof(); rows->Next())
            if (pakName->AsString().compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        if (found) {
            rows->Edit();
        } else {
            rows->Append();
            pakName->SetAsString(field->FieldName());
            rows->FieldByName(QStringLiteral("Pak_DataType"))->SetAsInteger(int(field->DataType()));
            rows->FieldByName(QStringLiteral("Pak_FieldType"))->SetAsString(FieldTypeName(field->DataType()));
        }
        const bool isNull = field->IsNull();
        QString text;
        switch (field->DataType()) {
        case ftInteger:
            rows->FieldByName(QStringLiteral("ftInteger"))->SetAsVariant(field->AsVariant());
            text = isNull ? QString() : QString::number(field->AsInteger());
            break;
        case ftFloat:
            rows->FieldByName(QStringLiteral("ftFloat"))->SetAsVariant(field->AsVariant());
            if (!isNull) {
                TFormatSettings fs = FormatSettings();
                fs.DecimalSeparator = u'.';
                text = FloatToStr(field->AsFloat(), fs);
            }
            break;
        case ftDate:
        case ftDateTime:
            rows->FieldByName(QStringLiteral("ftDateTime"))->SetAsVariant(field->AsVariant());
            text = isNull ? QString() : FormatDateTime(QStringLiteral("yyyy-mm-dd"), field->AsDateTime());
            break;
        case ftBlob:
        case ftMemo:
            text = field->AsString();
            rows->FieldByName(QStringLiteral("ftBlob"))->SetAsVariant(isNull ? Variant::Null() : Variant(text));
            break;
        default: text = field->AsString(); break;
        }
        rows->FieldByName(QStringLiteral("ftString"))->SetAsString(text);
        rows->Post();
    }
}

void TXMLForm::LoadValuesFromRows(TDataSet *rows)
{
    if (!rows)
        return;
    TClientDataSet temp;
    BuildValuesDataSet(&temp);
    if (!temp.Active())
        return;
    temp.EmptyDataSet();
    temp.Append();
    if (rows->Active()) {
        const TField *pakName = rows->FieldByName(QStringLiteral("Pak_FieldName"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            TField *field = temp.FindField(pakName->AsString());
            if (!field || field->FieldKind() != fkData)
                continue;
            const auto column = [&](const char *name) { return rows->FieldByName(QString::fromLatin1(name)); };
            writeField(field, [&] {
                switch (field->DataType()) {
                case ftInteger: field->SetAsVariant(column("ftInteger")->AsVariant()); break;
                case ftFloat: field->SetAsVariant(column("ftFloat")->AsVariant()); break;
                case ftDateTime: field->SetAsVariant(column("ftDateTime")->AsVariant()); break;
                case ftBlob:
                case ftMemo:
                    if (column("ftBlob")->IsNull())
                        field->Clear();
                    else
                        field->SetAsString(column("ftBlob")->AsString());
                    break;
                default: {
                    const TField *text = column("ftString");
                    if (text->IsNull() || text->AsString().isEmpty())
                        field->Clear();
                    else
                        field->SetText(text->AsString());
                }
                }
            });
        }
    }
    temp.Post();
    temp.MergeChangeLog();
    temp.SetLogChanges(false);
    SetDataXML(temp.XMLData());
}

TDataSet *XMLFormLookupSource(const QString &Name)
{
    IXMLFormLookupSources *sources = Services::Get<IXMLFormLookupSources>();
    return sources && !Name.isEmpty() ? sources->LookupSource(Name) : nullptr;
}
