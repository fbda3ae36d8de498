#pragma once
// TEXMLFormDocuments: the filled-in sheets of one record, stored as
// versions in xml_form_values: the firm's sheet definitions found in the
// report folders (an XML file with a SETTINGS element), the stored versions
// of the chosen sheet for the record (the sheet's FormId is the stored
// Model), and "Nowa wersja...", "Edytuj..." and "Kopiuj wersję" with the
// sheet editor (TEXML_Form_Editor). The versions are shown where the list
// shell read them, in the program's grid over its dataset.

#include "ui/Form.h"

#include <memory>

class QComboBox;
class QPushButton;
class TDataSource;
class TGridList;
class TShellXMLData;
class TShellXMLDataList;
class TXMLForm;

class TEXMLFormDocuments : public TDialogForm {
    Q_OBJECT
public:
    static const QString NoDocumentsText;    // "Brak dokumentów"
    static const QString NoDefinitionsText;  // no definition file in the report folders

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
    // The chosen version edited and stored in place on OK.
    bool EditVersion();
    // The chosen version copied, on the server, into a new version.
    void CopyVersion();

    // The sheet editor; a test answers it (true: as accepted).
    std::function<bool(TXMLForm *)> RunEditor;

private:
    QString chosenVersion() const;
    bool editAndStore(const QString &version);
    void updateButtons();

    QString m_parentGUID;
    std::unique_ptr<TXMLForm> m_form;
    std::unique_ptr<TShellXMLData> m_data;
    std::unique_ptr<TShellXMLDataList> m_list;
    std::unique_ptr<TDataSource> m_versionSource;
    QComboBox *m_definitions;
    TGridList *m_versions;
    QPushButton *m_new, *m_edit, *m_copy;
};
