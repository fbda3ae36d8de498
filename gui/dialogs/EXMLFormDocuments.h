#pragma once
// TEXMLFormDocuments: the filled-in sheets of one record, stored as
// versions in xml_form_values: the firm's sheet definitions found in the
// report folders (an XML file with a SETTINGS element), the stored versions
// of the chosen sheet for the record (the sheet's FormId is the stored
// Model), and "Nowa wersja...", "Edytuj..." and "Kopiuj wersję" with the
// sheet editor (TEXML_Form_Editor); an edited version is stored in place or,
// when the user says so, as a new version after the greatest stored one.
// "Drukuj..." writes the chosen version's values as a PDF file. The
// versions are shown where the list shell read them, in the program's grid
// over its dataset.
//
// The dialog is its sheets' host: a lookup field whose LookUpSource names
// one of the program's dictionaries (XMLFormLookupSources) chooses from it.

#include "ui/Form.h"
#include "xmlform/XMLForm.h"

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class TDataSource;
class TGridList;
class TShellXMLData;
class TShellXMLDataList;

class TEXMLFormDocuments : public TDialogForm, public IXMLFormHost {
    Q_OBJECT
public:
    static const QString NoDocumentsText;    // "Brak dokumentów"
    static const QString NoDefinitionsText;  // no definition file in the report folders
    static const QString NewVersionQuestion; // "Czy zapisać jako nowa wersja ?"

    // The record that owns the sheets, and the window's caption.
    TEXMLFormDocuments(const QString &parentGUID, const QString &caption, QWidget *owner = nullptr);
    ~TEXMLFormDocuments() override;

    // The definition files of the report folders (names), in the choice.
    void FindDefinitions();
    QComboBox *Definitions() const { return m_definitions; }
    // The versions (their names); the chosen one is the current record.
    TGridList *Versions() const { return m_versions; }
    // The chosen definition loaded; false (with a message) when it cannot be.
    bool LoadDefinition();
    TXMLForm *Form() const { return m_form.get(); }

    // The versions of the chosen sheet again.
    void RefreshVersions();
    // A new version: the sheet's defaults filled in and edited; stored on OK.
    bool NewVersion();
    // The chosen version edited; on OK NewVersionQuestion (Yes by default):
    // Yes stores the values as the version after the greatest stored one
    // (never over a stored version), No stores them in place.
    bool EditVersion();
    // The chosen version copied, on the server, into a new version.
    void CopyVersion();

    // The sheet editor; a test answers it (true: as accepted).
    std::function<bool(TXMLForm *)> RunEditor;
    // Where PrintFormDocument writes (a file in the temporary folder named
    // after the sheet and version unless set, as tests do).
    QString PrintFileName;

    // IXMLFormHost.
    void InitFormValues(TDataSet *) override {}
    // A LookUpSource the program's dictionaries know is bound to their
    // dataset (shown by LookUpDisplay, else by the dataset's second field).
    void BindLookupSource(TRepFieldPropsItem *definition) override;
    void BindListValues(TRepFieldPropsItem *) override {}
    // The chosen version's values, a row per field ("Pole", "Wartość"), as
    // a PDF file of the report service, opened on the desktop.
    void PrintFormDocument() override;

private:
    QString chosenVersion() const;
    // With offerNewVersion the user may store the values as a new version.
    bool editAndStore(const QString &version, bool offerNewVersion);
    void updateButtons();

    QString m_parentGUID;
    std::unique_ptr<TXMLForm> m_form;
    std::unique_ptr<TShellXMLData> m_data;
    std::unique_ptr<TShellXMLDataList> m_list;
    std::unique_ptr<TDataSource> m_versionSource;
    QComboBox *m_definitions;
    TGridList *m_versions;
    std::vector<std::unique_ptr<TDataSource>> m_lookupSources;
    QPushButton *m_new, *m_edit, *m_copy, *m_print;
};
