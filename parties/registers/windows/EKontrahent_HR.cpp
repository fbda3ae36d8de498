/*
 * Cuts the full counterparty card down as it is built: pages leave the tab widget, the general
 * page is disabled and actions are hidden. UpdateActions runs the inherited version first and then
 * hides its own set again, so the reduction has the last word. ApplyAndInsert posts and saves the
 * open row before it appends the next one.
 */
#include "parties/registers/windows/EKontrahent_HR.h"

#include "parties/commaddr/windows/FRPimAdr.h"

#include "db/DataSet.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QAction>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TEKontrahent_HR::TEKontrahent_HR(QWidget *owner) : TEKontrahent(owner)
{
    setObjectName(u"EKontrahent_HR"_s);
    NipTrashRule = false;
    ContactsRule = false;
    // Only the general data (shown, not editable), the contacts and the persons.
    PageControl->setTabText(PageControl->indexOf(TabGeneral), u" &1 Dane ogólne  "_s);
    TabGeneral->setEnabled(false);
    // removeTab takes a page out of the tabs without deleting its widget, so the page pointers
    // stay valid. Each index is looked up anew because every removal shifts the ones after it.
    for (QWidget *page : {TabIdentyfikacja, TabRozliczenia, TabPozostale, TabSpedycja, TabCRM, TabOsobySerwis,
                          TabEKlucze, TabSerwis, TabLokalizacje, TabKontaktPrzez})
        PageControl->removeTab(PageControl->indexOf(page));
    PageControl->setTabText(PageControl->indexOf(TabKontakty), u"&2 Kontakty"_s);
    PageControl->setTabText(PageControl->indexOf(TabOsoby), u"&3 Osoby"_s);
    // The rights of the full card have no effect here.
    for (QAction *a : {ActionRachunki, ActionSzczegolneSposoby, ActionKontaFK, ActionWybierzPlatnika, ActionDokNowy,
                       ActionDokEdytuj, ActionDokZapiszJako, ActionDokPodglad, ActionAdresWlasny})
        a->setVisible(false);
}

void TEKontrahent_HR::UpdateActions()
{
    TEKontrahent::UpdateActions();
    if (!ActionApplyAndInsert || !TabOsoby)
        return;
    ActionApplyAndInsert->setVisible(false);
    for (QAction *a : ActionPages)
        a->setVisible(false);
    ActionOsobaDodaj->setEnabled(PageControl->currentWidget() == TabOsoby);
}

void TEKontrahent_HR::ApplyAndInsert()
{
    TDataSet *ds = row();
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
    // A failed save ends here, before Append, so no new row is started.
    if (!ApplyUpdates())
        return;
    if (ds && ds->Active())
        ds->Append();
}

TEKontrahent *MakeKontrahentHR() { return new TEKontrahent_HR(); }
