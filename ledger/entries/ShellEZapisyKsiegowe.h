#pragma once
// TShellEZapisyKsiegowe: the one object through which a posting (every
// ledger line of one idnoper) is opened, filled, checked and saved: by the
// posting editor, and in the same way by the programs that post documents.
// It keeps the posting's header (dates, evidence number, description,
// currency, evidence kind, correction data), stamps it onto every line,
// turns the WN/MA columns into the stored amount and side, checks each line
// and the posting's balance, and saves the whole posting through the
// server (fk_dekret_zapisz), which judges it again, writes the posting date
// to the source document and keeps a posting of another fiscal year as it
// is. The window's questions (the correction date, the 4XX generation) go
// through the screen service.

#include "ledger/entries/LedgerLines.h"

#include "shells/ClientDataSetBrowseShell.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class TJSQLClientDataSet;
class TM_FK;
class TSQLConnection;

class TShellEZapisyKsiegowe : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString ZeroAmountMessage = QStringLiteral("Błąd edycji!\r\rKwota dekretacji musi być różna od zera!");
    static inline const QString NoAccountMessage = QStringLiteral("Błąd edycji!\r\rMusi być określone konto tej pozycji!");
    static inline const QString OtherYearMessage =
        QStringLiteral("UWAGA\rDokument ten został zapisany do innego roku obrach. i nie podlega edycji!");
    static inline const QString CorrectionQuestion = QStringLiteral(
        "Czy chcesz wprowadzić zapis z odpowiednią datą korekty?\r\nUWAGA: Data korekty musi należeć do A K T Y W N E G O  O K R E S U !");
    static inline const QString CorrectionDateCaption = QStringLiteral("Podaj datę korekty");
    static inline const QString WrongCorrectionMessage = QStringLiteral(
        "Błędna data korekty!  Data korekty zapisu musi zawierać się w aktualnie wybranym okresie obrachunkowym!");
    static inline const QString Ask4xxQuestion = QStringLiteral("Czy generowac zapisy 4XX na podstawie 5XX");
    static inline const QString DeletionLogText = QStringLiteral("Usunięcie dekretu");
    static constexpr int PlaceNumber2600 = 2600;
    // Edit modes of EditRecord (the record actions' codes).
    static constexpr int ActionDelete = 1;
    static constexpr int ActionEdit = 2;
    static constexpr int ActionNew = 3;

    // Not owned: the connection and the fiscal-year service (may be null:
    // then no line passes the open-date check and new lines take year 0).
    TShellEZapisyKsiegowe(TSQLConnection *Connection, TM_FK *FiscalYears, TComponent *Owner = nullptr);
    ~TShellEZapisyKsiegowe() override;

    // The text of a date outside the open range (closing date as "yyyy-mm-dd").
    static QString ClosedDateMessage(const QDate &Closing);

    // --- Opening
    // Opens the posting Key (action edit or delete) or a new one (action
    // new; Key empty, or the GUID of the document it posts). False, with
    // Aborted set, when the rights refuse it or the correction date is
    // not given.
    bool OpenPosting(const QString &Key, int Action, bool Correction = false);
    bool EditRecord(const Variant &key, TRecordAction action) override;
    // The posting of the document Guid (opng): its lines when it has some,
    // else a new posting keyed by the document, dated, numbered and
    // described as the document. False when there is no such document.
    bool OpenDocumentPosting(const QString &Guid);

    // --- Header state
    QString PostingId;
    QDate DocumentDate, OperationDate, PostingDate, CorrectionDate;
    QString DocumentNumber, Description, EvidenceKind, UserId, PayerGUID, LastAccount;
    int CurrencyId = 1;
    double Rate = 1.0;
    int SourceKind = TLedgerLines::ManualSourceKind;
    int DefaultKind = ekNOR;
    bool Loading = false;
    bool CorrectionMode = false;
    bool CompleteAmount = false;
    bool EditorOpen = false;
    bool InternalInsert = false;
    QString AmountText = QStringLiteral("0,00"), CurrencyAmountText = QStringLiteral("0,00");
    // The amounts the posted document offers (TManualPosting::OfferedAmounts).
    QStringList AmountValues, AmountCaptions;
    // The offered amount Index into the current line's WN (Wn) or MA side,
    // as if typed there; false for an index out of the list or no line.
    bool OfferAmount(int Index, bool Wn);

    // Header fields typed in the window: each stamps the lines at once.
    void SetDocumentDate(const QDate &Date);
    void SetOperationDate(const QDate &Date);
    void SetDocumentNumber(const QString &Number);
    void SetDescription(const QString &Text);
    void SetEvidenceKind(const QString &Kind);

    // --- Lines
    TClientDataSet *Lines() const;
    // The balance of the lines (the current line's position kept).
    TPostingBalance ComputeBalance() const;
    // With Report the unbalanced posting's error and the opening balance's
    // warning are shown; true when balanced.
    bool CheckBalance(bool Report) const;
    Currency SumWN() const;
    Currency SumMA() const;
    int MaxLP() const;
    // The line takes the account's category defaults (katcol0..4 of the chart).
    void CategoriesFromAccount();
    // Sets the current line's account (stored symbol), its displayed form
    // and its off-balance mark from the active year's chart.
    void SetAccount(const QString &Symbol);
    // A copy of the current line after the last one.
    void CloneLine();
    // Splits the current line into Parts lines (whole units, the rest on it).
    void SplitLine(int Parts);
    // Moves 75 % of the current line's amount to a copy.
    void SplitOff75();
    // The next evidence number for the header's date from the server's
    // counter ("yyyy/mm/nnnn"); it becomes DocumentNumber.
    QString NumberPosting();
    // The 4XX lines from the 5XX lines (fk_automa4z5), asking when Ask is set.
    void Generate4xxFrom5xx(const QString &Posting, bool Ask);
    // The balance of an account in the active year (WN − MA).
    Currency AccountBalance(const QString &Symbol) const;
    // Whether the posting is another year's (saved nowhere).
    [[nodiscard]] bool OtherYear() const { return SkipApply(); }

    // The refreshing of the register's rows of a posting after a save (set
    // by the data module; nothing when unset).
    std::function<void(const QString &Posting)> AfterApplyRefresh;

protected:
    void GetDefaultSQL(QString &sql) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetAfterPost(TDataSet *dataSet) override;
    void DoAfterRecordAction() override;
    bool CanApplyChanges() override;
    int DoApplyUpdates(int maxErrors) override;

private:
    void wnEntered(TField *Field);
    void maEntered(TField *Field);
    void amountChanged(TField *Field);
    void kindChanged(TField *Field);
    void stampLine(TDataSet *ds);
    void loadHeaderFromLine();
    void stampAll();
    void appendCopy(const Currency &Amount, bool KeepAmount);
    QString linesJson() const;
    bool dateOpen(const QDate &Date) const;
    QDate closingDate() const;
    int activeYear() const;

    TSQLConnection *m_conn;
    TM_FK *m_years;
    std::unique_ptr<TJSQLClientDataSet> m_cds;
    bool m_handling = false;
    int m_openedYear = 0;
};
