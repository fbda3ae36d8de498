#pragma once
// The XML object text: an object's published properties as an XML document
// (root "FORM", one element named after the object's class), the form of the
// stored query definitions and of the *.SQD statement files.
//
//   <FORM><TQueryDef><Name>Faktury</Name>
//     <Fields><CollectionItems.><TFieldDef><Name>idn</Name></TFieldDef>
//     </CollectionItems.></Fields></TQueryDef></FORM>

#include "core/ObjectTextStream.h"
#include "core/PropertyInfo.h"
#include "core/Variant.h"
#include "objects/VqInterfacedComponent.h"

#include <QDomDocument>
#include <QStringList>

// The error of the XML reader and writer.
TARNIK_EXCEPTION(EObjectReaderWriterError, EStreamError)

// An object whose settings are kept as XML object text.
class IStoredObjectPersist {
public:
    virtual ~IStoredObjectPersist() = default;
    virtual void GetStoredText(QString &text) = 0;
    virtual void SetStoredText(const QString &text) = 0;
    // Whether the property is written to the text.
    virtual bool WantProperty(const QString &propertyName) = 0;
    // The object whose properties are written and read.
    virtual TPersistent *GetObject() = 0;
};

class IObjectReaderWriter {
public:
    virtual ~IObjectReaderWriter() = default;
    virtual bool WritePersist(IStoredObjectPersist *persist) = 0;
    virtual bool WriteObject(TPersistent *obj) = 0;
    virtual bool WriteComponent(TPersistent *obj) = 0;
    virtual bool ReadPersist(IStoredObjectPersist *persist) = 0;
    virtual bool ReadObject(TPersistent *obj) = 0;
    virtual bool ReadComponent(TPersistent *obj) = 0;
    virtual void GetValue(Variant &value) = 0;
    virtual void SetValue(const Variant &value) = 0;
};

class TStoredContainerPersist : public TVqInterfacedComponent, public IObjectReaderWriter {
    Q_OBJECT
public:
    explicit TStoredContainerPersist(TComponent *owner = nullptr);
    ~TStoredContainerPersist() override;

    bool WritePersist(IStoredObjectPersist *persist) override;
    bool WriteObject(TPersistent *obj) override;
    bool WriteComponent(TPersistent *obj) override;
    bool ReadPersist(IStoredObjectPersist *persist) override;
    bool ReadObject(TPersistent *obj) override;
    bool ReadComponent(TPersistent *obj) override;
    void GetValue(Variant &value) override;
    void SetValue(const Variant &value) override;

    Variant Value;   // the last text written, or the text to read
};

class TObjectReaderWriter_ : public TStoredContainerPersist {
    Q_OBJECT
public:
    explicit TObjectReaderWriter_(TComponent *owner = nullptr);

    bool WriteObject(TPersistent *obj) override;
    bool ReadObject(TPersistent *obj) override;

    virtual TPersistent *GetRootPersist() const { return RootObject; }
    virtual void SetRootObject(TPersistent *obj) { RootObject = obj; }
    virtual void ReadObjectText() {}
    virtual void WriteObjectText() {}

    bool SkipEmptyValues = true;
    bool EscapeValues = true;
    bool WrapCollections = true;
    bool SkipDefaultValues = true;
    TPersistent *RootObject = nullptr;

    // Reading from a user profile: the properties marked NotFromProfile and
    // those named here are not set; Skipped lists what was left out.
    TObjectTextReadOptions ReadOptions;
    QStringList Skipped;
};

class TObjReaderWriter : public TObjectReaderWriter_ {
    Q_OBJECT
public:
    explicit TObjReaderWriter(TComponent *owner = nullptr);

    void ReadObjectText() override;
    void WriteObjectText() override;
    virtual void WriteProperties(QDomElement &element, QObject *obj);
    virtual void ReadProperties(const QDomElement &element, QObject *obj);

private:
    void readProperties(const QDomElement &element, QObject *obj, const QString &path, bool apply);
    void setSimple(QObject *obj, const TPropInfo &info, QString text, bool apply);

    QDomDocument m_doc;
};

// The program's one reader and writer of XML object texts.
IObjectReaderWriter *ObjectReaderWriter();

// The list's comma text: items joined by ",", an item holding blanks, commas,
// quotes or control characters in double quotes; and back.
QString StringsToCommaText(const QStringList &list);
QStringList CommaTextToStrings(const QString &text);
