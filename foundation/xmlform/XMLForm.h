#pragma once
// TXMLForm: one user-defined sheet: its definition (settings, field
// definitions and the tree of sections, read from and written to an XML
// document) and the values of one filled-in sheet, a one-row client dataset
// whose data packet is kept in the document under DATA (or as a separate
// text), or in the rows of xml_form_values (SaveValuesToRows,
// LoadValuesFromRows).
//
// The usual road of an editor that embeds a sheet: create the form with
// itself as host, LoadFromFile, SetDataXML with the record's stored text,
// LoadValuesIntoDataSet, BindHostLists, PrepareValues, the section editor;
// after the user confirms, StoreValuesFromDataSet and GetDataXML.

#include "core/Component.h"
#include "xmlform/RepFieldProps.h"
#include "xmlform/RepSections.h"
#include "xmlform/XmlNode.h"

#include <QPointer>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataSet;

// Implemented by the editors that embed sheets; the form asks nothing of
// the answers.
class IXMLFormHost {
public:
    virtual ~IXMLFormHost() = default;
    // The host's own data into the current row (a contract number, today).
    virtual void InitFormValues(TDataSet *values) = 0;
    // A LookUpSource the host knows gets the host's data source.
    virtual void BindLookupSource(TRepFieldPropsItem *definition) = 0;
    // For the list kinds.
    virtual void BindListValues(TRepFieldPropsItem *definition) = 0;
    virtual void PrintFormDocument() = 0;
};

class TXMLForm : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool StoreDataPacket MEMBER StoreDataPacket)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Grupa MEMBER Grupa)
    Q_PROPERTY(QString FormId MEMBER FormId)
public:
    explicit TXMLForm(TComponent *owner = nullptr);
    ~TXMLForm() override;

    // Values are kept in the document under DATA; otherwise as a text.
    bool StoreDataPacket = true;
    QString Title = QStringLiteral("Formularz");
    QString Grupa = QStringLiteral("UNKNOWN");
    QString FormId = QStringLiteral("FORMULARZ");

    // Owned by the form; replaced as a whole when a definition with FIELDS
    // or SECTIONS is read.
    TRepFieldPropsCollection *FPC() const { return m_fields.get(); }
    TRepSections *Sections() const { return m_sections.get(); }

    // Any object; asked only when it implements IXMLFormHost (not owned).
    QObject *Host() const { return m_host; }
    void SetHost(QObject *host) { m_host = host; }
    // The values dataset the form works on (not owned).
    TClientDataSet *ValuesDataSet() const { return m_values; }

    // ------------------------------------------------------------ definition
    // LoadDefinitionFile(fileName, false).
    void LoadFromFile(const QString &fileName);
    // The name resolved as report templates are (and registered); a name
    // that resolves to no file leaves the form as it is.
    void LoadDefinitionFile(const QString &fileName, bool keepValues);
    // Parses the text and reads it; with keepValues (and StoreDataPacket)
    // the current values stay, else they are those of the text's DATA. A
    // text that is not well-formed, has no SETTINGS or names an unknown
    // kind raises EXmlFormError with the line and the reason, and the form
    // keeps its definition and values.
    void LoadDefinitionText(const QString &text, bool keepValues);
    void LoadDefinitionBytes(const QByteArray &bytes, bool keepValues);
    // The document into the properties and collections, and back (the
    // document in memory; DATA untouched).
    virtual void ReadDefinition();
    virtual void WriteDefinition();
    // The whole document as XML text.
    [[nodiscard]] QString XMLText() const;

    // ------------------------------------------------------------ values
    // The packet under DATA ("" without DATA or a child), or the kept text.
    [[nodiscard]] QString GetDataXML() const;
    // Stores the packet as DATA's only child (nothing without DATA; an
    // empty text empties DATA), or keeps the text as given.
    void SetDataXML(const QString &text);
    // With at least one definition: the dataset's fields made anew from the
    // definitions and the dataset created empty.
    void BuildValuesDataSet(TClientDataSet *dataSet);
    // The stored values into the dataset (which becomes the current one).
    void LoadValuesIntoDataSet(TClientDataSet *dataSet);
    // The dataset's values (posted, change log merged) stored as the packet.
    void StoreValuesFromDataSet(TClientDataSet *dataSet);
    // Only with a host and an open values dataset: an empty dataset gets a
    // row with the default values; the host fills in every row.
    void PrepareValues();
    // Only with a host: lookup and list definitions offered to it.
    void BindHostLists();

    // ------------------------------------------------------------ rows
    // Between the values and the open rows of one version of
    // xml_form_values (TShellXMLData): one row per field, found by
    // Pak_FieldName (case ignored). Nothing without a dataset. The rows are
    // applied by the caller.
    void SaveValuesToRows(TDataSet *rows);
    void LoadValuesFromRows(TDataSet *rows);

private:
    IXMLFormHost *host() const;
    void copyInternalRows(TClientDataSet *target);

    std::unique_ptr<TXmlNode> m_doc;
    std::unique_ptr<TClientDataSet> m_internal;
    std::unique_ptr<TRepFieldPropsCollection> m_fields;
    std::unique_ptr<TRepSections> m_sections;
    QPointer<QObject> m_host;
    TClientDataSet *m_values = nullptr;
    QString m_keptValues;
};

// The datasets of the program's dictionaries by the name a sheet's
// LookUpSource gives ("cdsPlatnosc"), for hosts that bind no list of their
// own. The dictionaries install the answer at start-up
// (Services::Install<IXMLFormLookupSources>); without it, and for a name no
// dictionary has, the answer is nullptr. The datasets are not owned by the
// caller.
class IXMLFormLookupSources {
public:
    virtual ~IXMLFormLookupSources() = default;
    virtual TDataSet *LookupSource(const QString &Name) = 0;
};
TDataSet *XMLFormLookupSource(const QString &Name);
