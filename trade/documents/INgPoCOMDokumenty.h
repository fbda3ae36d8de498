#pragma once
// TINgPoCOMDokumenty: the controller of documents stored in opng (sales,
// purchase and warehouse documents, cash, bank and settlement documents). It
// fills a new header from the new-document parameters, completes the dates
// before a header is posted, counts a stored document's positions and
// settles a document through the settlement callbacks.

#include "trade/documents/INgPoCOM.h"

class TINgPoCOMDokumenty : public TINgPoCOM {
    Q_OBJECT
public:
    static inline const QString LockedDocumentText =
        QStringLiteral("Dokument ten jest już używany przez innego użytkownika systemu");
    static inline const QString NotSettledText = QStringLiteral("Dokument ten nie podlega rozliczeniom");
    static inline const QString NoKindText = QStringLiteral("Brak rodzaju rodzaj zostanie ustawiony na 0");

    explicit TINgPoCOMDokumenty(TComponent *owner = nullptr);

    bool SettleBusy = false;
    // Used once by the next SetDates instead of the working date (0 none).
    TDateTime WorkingDateOverride = 0;
    TDataSet *WorkDataSet = nullptr;   // the owner's work query (not owned)

    // After the document's payer changed (cash and bank documents drop the settlement).
    virtual void PlatnikChanged() {}
    // A payment document settling the given one (cash and bank controllers); 0 here.
    virtual int CreateSettlementPayment(const QString &, const QString &, const QString &, int, int, Currency)
    {
        return 0;
    }

    void InitNewNg(TNgTransact &Params) override;
    void CompleteRecord() override;
    void GetPozycjeCount(TDataSet *DataSet, const QString &Key, int &Count, int &Realised) override;

    // The dates of a header: the given date, else the working date.
    void SetDates(TDateTime Date);
    TDateTime GetWorkingDate() const;
    // Edits the document for its settlement and saves it; false when it is
    // locked by another station or the settlements are not in the program.
    bool EditForSettlement(const QString &GUID);
    bool Settle(const QString &GUID);
    // The text of kontrupowaznienie: the standing authorisation's number.
    static QString UpowaznienieText(TField *Field);
    // The text of kontrNIP: the NIP shown by the counterparty register's
    // mask of the header's split kind (kontrpodzialnip 0..2).
    static QString NipText(TField *Field);
    // The split kind changed: kontrNIP takes that kind's edit mask.
    static void PodzialNipChange(TField *Field);
    // The display handlers above on the header's fields, where present;
    // the controller installs them whenever its header is opened.
    static void InstallHeaderFieldHandlers(TDataSet *Header);

    // The money fields of a correction's previous values (calculated,
    // "###,##0.00", hidden), each labelled "Old_ …"; the dataset must be
    // closed. Fields already there are left.
    static void SetupOldPriceFields(TDataSet *DataSet);

    // The header into the file (the shell's own save, nothing here), then
    // the positions into "LAST.XML" beside it in the binary packet form;
    // a failure of the second file is only logged.
    void SaveDataToFile(const QString &FileName) override;
    static inline const QString LastPositionsFile = QStringLiteral("LAST.XML");

    void DataSetAfterOpen(TDataSet *dataSet) override;
};
