#pragma once
// TShellEHR: the edit shell of one person or group (a full row of osoby
// with the name of its counterparty, KontrNazwa). It keeps the row
// consistent while it is edited: the defaults of a new person, the given
// names joined in imiona, the one-line addresses and postal-code masks, the
// company name copied from the counterparty, the checks of NIP and PESEL,
// a login for a new person and the group rows of a new row on save.
//
// Messages go through the screen service: error boxes "Niepoprawny numer
// NIP", "Niepoprawny numer Pesel", PeselClearedMessage, the PESEL
// duplicates (DuplicatePeselWarning at level 0, DuplicatePeselError at
// level 1) and PeselDateMismatchMessage.

#include "shells/ClientDataSetBrowseShell.h"

class TShellHR;

class TShellEHR : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    explicit TShellEHR(TComponent *Owner = nullptr);

    static const QString InvalidNipMessage;
    static const QString InvalidPeselMessage;
    static const QString PeselClearedMessage;
    static const QString DuplicatePeselWarning;
    static const QString DuplicatePeselError;
    static const QString PeselDateMismatchMessage;
    // The setting (section "HR", default 1) of the PESEL uniqueness check:
    // 0 warn when asked, 1 refuse, any other level say nothing.
    static const QString PeselUniquenessSetting;
    // The postal-code mask of a Polish address.
    static const QString PolishPostalCodeMask;
    // The three address groups.
    static const QStringList AddressPrefixes;

    // The persons browse whose counterparty filter gives a new person its
    // counterparty (not owned; nullptr: none).
    TShellHR *PersonsBrowse() const;

    // The defaults of a new row.
    void InitNewPerson(TDataSet *DataSet);
    // Deletes the contact media of the row's person; errors are logged only.
    void DeleteContacts(TDataSet *DataSet);
    // imiona := Imie1 and Imie2 joined by one blank.
    void ComposeImiona(TField *Field);
    // A cleared imiona is composed again from Imie1 and Imie2.
    void ImionaChanged(TField *Field);
    // Masks of the postal codes by country and the one-line addresses of
    // the three groups; puts the row in edit state.
    void ComposeAddresses();
    // ComposeAddresses, then the counterparty's name into firma.
    void CopyKontrahName(TDataSet *DataSet);
    // "Pan", "Pani" or "Grupa", surname and given names.
    [[nodiscard]] QString ComposedName() const;

    // NrNIP: true when empty or valid. Fewer than ten digits: refused and
    // kept; a wrong control digit: refused, cleared and the row posted.
    bool CheckNip();
    // NrPesel: length, control digit (a wrong one is cleared and the row
    // posted), duplicates among other persons, agreement with the birth date.
    bool CheckPesel(bool WarnDuplicate);
    [[nodiscard]] bool GetPeselCheck() const { return m_peselCheck; }
    void SetPeselCheck(bool On) { m_peselCheck = On; }
    // NrPesel := the six digits of the birth date.
    void PeselFromBirthDate();

    void GetDefaultSQL(QString &sql) override;
    // A refused NIP answers 1 (nothing saved); a changed row without a login
    // gets a GUID as its login; a saved new row gets its group rows.
    int ApplyChanges(int maxErrors) override;

    // Also makes the persons' confidential fields (PersonConfidentialColumns)
    // read-only for a user without HasSecureDataAccess: they read empty.
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforeDelete(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;

private:
    [[nodiscard]] QString text(const QString &Field) const;
    void setText(const QString &Field, const QString &Value);
    void ensureEditing();
    // Posts the row when it is being edited.
    void postRow();
    bool m_peselCheck = false;
    bool m_composingImiona = false;
};
