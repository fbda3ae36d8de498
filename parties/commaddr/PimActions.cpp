/*
 * Turns a contact row's stored texts into actions: address lists are cut into single entries by
 * PimMailLines, and one entry goes on to OpenContactAddress, whose answer is the result. The edit
 * target and the note title are worked out from the arguments alone.
 */
#include "parties/commaddr/PimActions.h"

#include "parties/commaddr/PimAddrFmt.h"
#include "parties/commaddr/ShellsPim.h"
#include "parties/commaddr/Telephony.h"

#include "services/ScreenApplication.h"

namespace {

QString withoutBlanks(QString text)
{
    text.remove(u' ').remove(u'\t').remove(u'\r').remove(u'\n');
    return text;
}

}   // namespace

QStringList PimMailLines(const QString &Addresses)
{
    return withoutBlanks(Addresses).split(u',', Qt::SkipEmptyParts);
}

bool PimSendMail(const QString &Addresses)
{
    const QStringList lines = PimMailLines(Addresses);
    if (lines.isEmpty())
        return false;
    QString chosen = lines.first();
    if (lines.size() > 1) {
        int index = 0;
        // A cancelled choice or an index outside the list ends here, before lines[index] is read.
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(PimChooseAddressCaption, lines, index) < 0 || index < 0 ||
            index >= lines.size())
            return false;
        chosen = lines[index];
    }
    return OpenContactAddress(akEmail, chosen);
}

bool PimOpenWww(const QString &Addresses)
{
    const QStringList lines = PimMailLines(Addresses);
    return !lines.isEmpty() && OpenContactAddress(akWebPage, lines.first());
}

TPimEditTarget PimDetalEditTarget(const QString &FrameKind, const QString &FrameKey, bool HasRows,
                                  const QString &RowKontrGUID, const QString &RowOsobaGUID)
{
    if (!HasRows)
        return {PimOwnerKontrah, FrameKey, PimModeKK};
    // In a "K" frame a row that names a person opens that person in mode "OK"; otherwise the row's
    // own counterparty opens.
    if (FrameKind == PimOwnerKontrah)
        return RowOsobaGUID.isEmpty() ? TPimEditTarget{PimOwnerKontrah, RowKontrGUID, PimModeKK}
                                      : TPimEditTarget{PimOwnerOsoba, RowOsobaGUID, PimModeOK};
    return {PimOwnerOsoba, RowOsobaGUID, RowKontrGUID.isEmpty() ? PimModeOO : PimModeOK};
}

QString PhoneNoteTitle(const QString &Description, const QString &Number)
{
    QString title = QStringLiteral("Telefon - ") + Description;
    // Avoids a double blank: "Anna" gives "Telefon - Anna nr: 123", an empty description "Telefon
    // - nr: 123".
    if (!Description.isEmpty())
        title += u' ';
    return title + QStringLiteral("nr: ") + Number;
}
