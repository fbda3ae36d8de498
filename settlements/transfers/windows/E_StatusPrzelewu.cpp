/*
 * Gathers the GUIDs of the current row or of the ticked rows, asks for either a new status or the
 * bank used, and passes the same pair of values for each document to TTransferSource. The
 * questions all come before the first change, so leaving at one of them returns false with no
 * document changed. The list is read again only when at least one document was changed.
 */
#include "settlements/transfers/windows/E_StatusPrzelewu.h"

#include "settlements/transfers/TransferSource.h"
#include "settlements/D_Rozrachunki.h"
#include "settlements/state/ShellRozrachunki.h"
#include "settlements/windows/F_DBCRozrachunki.h"

#include "dialogs/RadioChoice.h"
#include "dialogs/ValueDialogs.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

using namespace Qt::StringLiterals;

bool ChangeTransferStatus(TFDBCRozrachunki *Window, bool Checked)
{
    TDataSet *ds = Window && Window->Module ? Window->Module->cdsRozrachunki : nullptr;
    IConnectSupport *work = ConnectSupport();
    if (!ds || !ds->Active() || ds->IsEmpty() || !work)
        return false;
    TTransferSource source(work->GetConnection());
    QStringList guids;
    if (Checked) {
        const QString check = Window->Module->ShellRozrachunki->CheckFieldName.isEmpty()
                                  ? u"Checked"_s
                                  : Window->Module->ShellRozrachunki->CheckFieldName;
        // The scan moves the dataset's cursor, so the current GUID is kept to return to that row
        // before the controls are switched on again.
        const QString current = ds->FieldByName(u"GUID"_s)->AsString();
        ds->DisableControls();
        ds->First();
        while (!ds->Eof()) {
            if (ds->FieldByName(check)->AsInteger() > 0)
                guids << ds->FieldByName(u"GUID"_s)->AsString();
            ds->Next();
        }
        ds->Locate(u"GUID"_s, Variant(current));
        ds->EnableControls();
        if (guids.isEmpty()) {
            ScreenInfo(u"Nie zaznaczono żadnego dokumentu."_s);
            return false;
        }
    } else {
        guids << ds->FieldByName(u"GUID"_s)->AsString();
    }
    if (!ScreenQuestion(u"Czy jesteś pewien, że chcesz zmodyfikować status przelewu?\rInformacje o banku, przez który "
                        "został wykonany przelew, bezpowrotnie zostaną utracone!"_s,
                        true))
        return false;
    // Each answer sets just one of the two: a new status goes with bank 0, a chosen bank with
    // status 0.
    int status = 0, bank = 0;
    if (ScreenQuestion(u"Czy chcesz SKASOWAĆ stan wysłania?"_s, true)) {
        if (!ExecuteEditInteger(status, u"Wybierz nowy status przelewu"_s, u"0=Niewysłany\n1=Częściowo wysłany\n2=Wysłany"_s))
            return false;
        if (status < 0 || status > 2) {
            ScreenWarning(u"Status przelewu: 0=Niewysłany, 1=Częściowo wysłany, 2=Wysłany."_s);
            return false;
        }
    } else {
        const std::vector<TOwnBankAccount> banks = source.OwnBanks();
        QStringList names;
        for (const TOwnBankAccount &b : banks)
            names << u"%1 — %2 %3"_s.arg(b.NazwaKonta, b.NazwaBanku, b.Konto);
        int index = 0;
        // An empty bank list ends here without opening the dialog; a negative result or an index
        // outside the list ends here too.
        if (names.isEmpty()
            || ExecuteRadioChoiceList(u"Wybierz bank przez który wykonany został przelew"_s, names, index) < 0
            || index < 0 || size_t(index) >= banks.size())
            return false;
        bank = banks[size_t(index)].Idn;
    }
    bool changed = false;
    try {
        // ChangeStatus() stands left of ||, so it still runs once changed is true. With three
        // documents and an exception on the second, the third is not tried, but a change of the
        // first still leads to the reread below.
        for (const QString &guid : guids)
            changed = source.ChangeStatus(guid, status, bank) || changed;
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
    }
    if (changed) {
        if (Checked)
            Window->Module->ShellRozrachunki->RefreshAndRelocate();
        else
            Window->Module->ShellRozrachunki->RefreshRecord();
    }
    return changed;
}
