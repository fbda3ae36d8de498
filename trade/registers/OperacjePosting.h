#pragma once
// Posting a document to the ledger from the operations register. The
// register holds no posting logic: the server posts the documents that the
// document-management web application made (posting template "OSTREL") by
// fk_dekretacja, removes the postings of chosen documents by fk_usuwanie,
// and the ledger's bookkeeping entries place (IDocumentPosting) opens the
// posting editor and runs the automatic posting. Neither the ledger's
// routines nor its place are in this version yet: where one is missing the
// user is told so (LedgerMissingText) and nothing is posted.

#include <QString>
#include <QStringList>

// The ledger's bookkeeping entries place, installed by the ledger.
class IDocumentPosting {
public:
    virtual ~IDocumentPosting() = default;
    // The posting editor of the document (kinds of a postable group), or
    // the word that the kind cannot be posted by hand.
    virtual void PostManually(const QString &Guid, int Rodzaj) = 0;
    // The automatic posting engine; true when the document was posted.
    virtual bool PostAutomatically(const QString &Guid) = 0;
};
// The installed place; nullptr while the ledger is not there.
IDocumentPosting *DocumentPosting();

inline const QString PostAfterKindChangeSetting = QStringLiteral("DekretujPoZmianieRodzajuZPNN");
inline const QString ServerPostedTemplate = QStringLiteral("OSTREL");
inline const QString PostRightKey = QStringLiteral("FK_DEKRETUJ_OPERACJE");
inline const QString AutoPostRightKey = QStringLiteral("FK_AUTOMAT_DEKRETUJ_OPERACJE");
inline const QString DeletePostingsRightKey = QStringLiteral("UsuwanieDekrZaznaczonychOper");
inline const QString NoPostingRightText = QStringLiteral("Brak uprawnienia do wykonania operacji (\"%1\")");
inline const QString DeletePostingsAdminText = QStringLiteral("Funkcja dostępna tylko z uprawnieniami administratora");
inline const QString DeletePostingsQuestion = QStringLiteral("Czy usunąć dekrety z zaznaczonych operacji?");
inline const QString LedgerMissingText =
    QStringLiteral("Księgowanie dokumentów (moduł „Księgowość”) nie jest jeszcze dostępne w tej wersji programu.");

// Who posts a document after its kind changed.
enum class TPostingRoad { None, Server, Engine };
// The rule: the setting 0 posts nothing; a posted document is left alone;
// an unposted one with the template "OSTREL" is the server's; any other
// unposted one goes to the automatic posting only with the setting 2.
TPostingRoad PostingRoadAfterKindChange(int Setting, bool Posted, const QString &Wzordekr);

// The rule for the stored document (a missing document counts as unposted
// with "OSTREL"), by the setting "DekretujPoZmianieRodzajuZPNN" (default 1);
// the road handed over to the server or to the ledger's place. The road
// taken; the user is told when the ledger that should post is missing.
TPostingRoad PostAfterKindChange(const QString &Guid);

// The postings of the documents removed by the server: the GUIDs go to the
// temporary table tmp_guidy_opng, fk_usuwanie checks them ("CHECK.SEL")
// and, only when it answers "OK", removes them ("DELETE.SEL"); the table is
// dropped in every case. The msg_err of the last call that ran; empty when
// it gave no answer; LedgerMissingText when the server has no such routine.
QString DeletePostingsOfDocuments(const QStringList &Guids);

// Whether the database holds the routine of the name.
bool ServerRoutineExists(const QString &Name);
