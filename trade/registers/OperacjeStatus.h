#pragma once
// The register's marks of stored documents, each changed by the server
// (opng_status_zmien) with its activity-log row in one transaction, for the
// session's person and his rights:
//   the status (opng.status) of one document or of the checked rows: a row
//     at the chosen status already is skipped and logs nothing;
//   the fiscal-print mark: "ZmienStatusFiskalny" (or an administrator) sets
//     and takes it back; "OdblokujPraragonFiskalny" alone only takes back
//     the mark 2 of a print that did not finish, never sets it;
//   the flow status (opng.status_obieg, a value of the dictionary
//     STATUSY_OBIEGU) of one document or of the checked rows, by
//     "Operacje_zmiana_statusu_obiegu", rows at it skipped and unlogged;
//   the temporary flag of an edit-copy document, switched on its edit copy;
//   the approval of the checked registry-office documents: one without
//     remarks gets the text as its remarks and the flow status 8, one with
//     remarks is left alone;
//   the invoicing mark of a goods issue or receipt note: a note no invoice
//     is to take over (the invoicing and attach roads skip it), switched
//     on and back; a note an invoice took over is refused (Result 4,
//     "Dokument jest już podpięty.").

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class IUser;
class TBookmark;
class TClientDataSet;
class TDataSet;

inline const QString StatusRightKey = QStringLiteral("opng|EditStatus");
inline const QString StatusSelectedRightKey = QStringLiteral("opng|set_status_selected");
inline const QString FiscalRightKey = QStringLiteral("ZmienStatusFiskalny");
inline const QString FiscalUnlockRightKey = QStringLiteral("OdblokujPraragonFiskalny");
inline const QString FlowStatusRightKey = QStringLiteral("Operacje_zmiana_statusu_obiegu");
inline const QString TemporaryRightKey = QStringLiteral("Ustawianie_dokumentow_tymczasowych");
inline const QString TemporaryRefusedText = QStringLiteral("Brak uprawnienia: \"Ustawianie_dokumentow_tymczasowych\"");
// The flow status the accounting takes a document in with.
constexpr int FlowStatusTakenForPosting = 6;
inline const QString ApprovalCaption = QStringLiteral("Zatwierdzenie dla zaznaczonych");
inline const QString ApprovalDefaultText = QStringLiteral("Zatwierdzony przez kierownika ");
inline const QString StatusRefusedText =
    QStringLiteral("Nie masz uprawnień do zmiany statusu dla tego rodzaju dokumentu!");

// What the server answered: 1 changed, 0 no such document, 2 nothing to
// change, 3 no right, 4 refused by the document's state; Message the text
// for the user (may be empty).
struct TOpngStatusAnswer {
    int Result = 0;
    QString Message;
    bool Changed() const { return Result == 1; }
};

TOpngStatusAnswer SetOpngStatus(const QString &Guid, int Status);
// Value 1 sets the fiscal-print mark, 0 takes it back.
TOpngStatusAnswer SetOpngFiscalMark(const QString &Guid, int Value);
TOpngStatusAnswer SetOpngFlowStatus(const QString &Guid, int FlowStatus);
TOpngStatusAnswer ApproveOpng(const QString &Guid, const QString &Text);
// Switches the goods note's mark of not being invoiced (on when it has none).
TOpngStatusAnswer SwitchOpngNotInvoiced(const QString &Guid);
// The positions' value of the mark (oppo.idnwz_guid).
inline const QString NotInvoicedMark = QStringLiteral("niefakturowana");

// How the two fiscal-mark actions are offered for a row whose mark is
// ParagonPrinted.
struct TFiscalMarkOffer {
    bool Visible = false;
    bool SetEnabled = false;
    bool ClearEnabled = false;
};
TFiscalMarkOffer FiscalMarkOffer(const IUser *User, int ParagonPrinted);

// The document statuses to choose from: the installed dictionaries' list of
// the kind, else the built-in statuses (columns idn, opis).
std::unique_ptr<TClientDataSet> OpngStatusList(int Rodzaj);
// The flow statuses (columns Opis, Wartosc) of the dictionary STATUSY_OBIEGU.
std::unique_ptr<TClientDataSet> OpngFlowStatusList();

// The rows' bookmarks walked in order; the rows' position comes back
// afterwards, also after an error. The status: rows whose status is the
// chosen one are skipped; the count of rows the server changed, and the
// server's refusals in Refused. The approval: the count of rows approved.
int SetStatusOfRows(TDataSet *Rows, const QList<TBookmark> &Marks, int Status, QStringList &Refused);
int SetFlowStatusOfRows(TDataSet *Rows, const QList<TBookmark> &Marks, int FlowStatus, QStringList &Refused);
int ApproveRows(TDataSet *Rows, const QList<TBookmark> &Marks, const QString &Text, QStringList &Refused);
