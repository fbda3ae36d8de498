#pragma once
// TShlEPlanKont: the sub-accounts of one account of the active year's chart
// (the browse shell's current account, or its parent for an analytic one),
// edited as a list. A new sub-account takes the parent's name; saving one
// checks its name, the length of its segment (the parent's dl_potomka) and
// a change of a symbol used in the year's ledger lines, and builds its
// stored and displayed symbol and level; deleting one with sub-accounts or
// used in ledger lines is refused. The server judges every write again.

#include "shells/ClientDataSetBrowseShell.h"

#include <functional>

class TShellPlanKont;
class TSQLConnection;

class TShlEPlanKont : public TClientDataSetBrowseShell {
    Q_OBJECT
public:
    static inline const QString RightKey = QStringLiteral("FK_PLAN_KONT_FK");
    static inline const QString EmptyNameMessage = QStringLiteral("Nie można założyć konta o pustej wartości pola \"nazwa\" !");
    static inline const QString AnalyticParentMessage = QStringLiteral("Konto analityczne nie może mieć kont podrzędnych!");
    static inline const QString HasSubAccountsMessage = QStringLiteral("Nie można usuwać kont mających analitykę");
    static inline const QString UsedChangeMessage = QStringLiteral("Nie można zmienić konta używanego w zapisach księgowych");
    static inline const QString UsedDeleteMessage = QStringLiteral("Nie można usunąć konta używanego w zapisach księgowych");
    static inline const QString DeleteQuestion = QStringLiteral("Czy chcesz usunąć to konto ?");
    static inline const QString AdminDeleteQuestion = QStringLiteral("Czy napewno chcesz usunąć to konto?");
    static inline const QString AdminChangeQuestion = QStringLiteral("Czy napewno chcesz poprawić to konto?");
    static inline const QString DeleteCancelledMessage = QStringLiteral("Operacja usuwania została anulowana.");
    static QString LengthMessage(const QString &Typed, int Required);

    TShlEPlanKont(TShellPlanKont *Master, TSQLConnection *Connection, int CharsWithoutSeparator,
                  TComponent *Owner = nullptr);

    // The parent from the master's current row; true when it may have
    // sub-accounts (dl_potomka above 0).
    bool LoadParentFromMaster();
    // Opens the sub-accounts of the master's current account (its parent's
    // for an analytic one); false, with the message, when there are none to
    // edit.
    bool EditRecord(const Variant &key, TRecordAction action) override;

    void GetDefaultSQL(QString &sql) override;
    void DataSetNewRecord(TDataSet *dataSet) override;
    void DataSetBeforePost(TDataSet *dataSet) override;
    void DataSetBeforeDelete(TDataSet *dataSet) override;
    void DataSetAfterOpen(TDataSet *dataSet) override;

    // Whether ledger lines of the year name the stored symbol.
    bool IsAccountUsedInEntries(const QString &Symbol, int Year) const;
    // The logged user's administrator mode (the shell's user by default).
    std::function<bool()> AdministratorMode;

    int ParentPoziom = 0;
    QString ParentSymbol;
    QString ParentNazwa;
    int ParentDlPotomka = 0;
    QString ParentSymbolFmt;

private:
    TShellPlanKont *m_master;
    TSQLConnection *m_conn;
    int m_chars;
};
