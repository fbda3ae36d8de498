#pragma once
// The shells of the stored values of user-defined sheets (xml_form_values):
// TShellXMLData, the rows of one version of one sheet of one owner, and
// TShellXMLDataList, one row per version. Both hold the sheet kind (Model),
// IsDef (0), the owner (Parent_GUID) and the version (Ver) and own a client
// dataset of their own on the program's connection. Texts reach the
// statements only as quoted literals.

#include "shells/ClientDataSetBrowseShell.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;

class TShellXMLDataPersist : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellXMLDataPersist(TComponent *owner = nullptr);
    ~TShellXMLDataPersist() override;

    // The setters only store the value (the connection goes to the dataset).
    void SetConnection(TSQLConnection *connection);
    void SetModel(const QString &model) { m_model = model; }
    void SetParentGUID(const QString &guid) { m_parentGUID = guid; }
    void SetVer(const QString &ver) { m_ver = ver; }
    void SetIsDef(int isDef) { m_isDef = isDef; }
    [[nodiscard]] const QString &Model() const { return m_model; }
    [[nodiscard]] const QString &ParentGUID() const { return m_parentGUID; }
    [[nodiscard]] const QString &Ver() const { return m_ver; }
    [[nodiscard]] int IsDef() const { return m_isDef; }

    // The shell's own dataset (owned).
    TJSQLClientDataSet *XMLDataSet() const { return m_cds.get(); }

protected:
    // Model, IsDef and Parent_GUID as a condition of the table's rows.
    [[nodiscard]] QString ownerCondition(const QString &alias) const;

    QString m_model, m_parentGUID, m_ver;
    int m_isDef = 0;

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds;
};

class TShellXMLData : public TShellXMLDataPersist {
    Q_OBJECT
public:
    explicit TShellXMLData(TComponent *owner = nullptr);

    // Closes, sets the version and opens its rows (none for a version not stored).
    void OpenVersion(const QString &version);
    // Ver becomes the greatest stored version of the owner (versions that
    // are numbers compared as numbers, so 10 is above 9); unchanged when
    // none is stored.
    void LastVersion();
    // Ver becomes the version after it (NextVersionText).
    void NextVersion();
    // Copies, on the server, every row of the source version into the
    // version after the greatest one; Ver is then that new version.
    void CloneVersion(const QString &sourceVersion);

    // The version after a version text: a whole number of at least 0 plus
    // one ("" counts as 0; "007" gives "8"); else the trailing digits (never
    // the first character) plus one without leading zeros ("wer09" gives
    // "wer10", "-3" gives "-4"); else the text followed by "1".
    static QString NextVersionText(const QString &version);

    void GetDefaultSQL(QString &sql) override;

protected:
    // New rows belong to the shell's sheet, owner and version; every post
    // sets the owner again.
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
};

class TShellXMLDataList : public TShellXMLDataPersist {
    Q_OBJECT
public:
    explicit TShellXMLDataList(TComponent *owner = nullptr);

    // Named before "wer. " and the version in the column Name.
    QString DocumentName = QStringLiteral("Dokument");

    void GetDefaultSQL(QString &sql) override;

protected:
    // Only Name is shown, labelled "Dokument".
    void DataSetAfterOpen(TDataSet *dataSet) override;
};
