#pragma once
// TNgEWizard: what the new-document wizard knows and does, apart from its
// window. The server decides everything: the groups, the kinds with their
// page switches, and every list (_ng_E_Wizard). Each choice is written at
// once into the document's new-document record (ng_e_rec), which the
// server carries into the header of the document's edit copy. The window
// (TENgE_Wizard, installed by the edit copy's windows) shows the pages this
// object enables and calls its page steps.
//
// A page switch of a kind: 1 the page is asked; 2 it is not asked, but its
// list is read and its current (first) row written when the wizard
// completes; anything else: neither.

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TClientDataSet;

class TNgEWizard {
public:
    enum TPage : int {
        wpGrupa, wpOperacje, wpRodzajTyp, wpInternational, wpZalacznik, wpMagFrom, wpMagTo, wpKasy, wpKontrahent,
        wpCount
    };

    TNgEWizard(const QString &Mode, const QString &Guid, int PresetKind, int PresetGroup);
    ~TNgEWizard();

    // The run: starts the copy (unless the caller prepared it), the
    // server's record and the first lists. True: the wizard is to be shown;
    // false: it has finished without a page (Answer tells how).
    bool Prepare();
    bool Answer() const { return m_answer; }

    // The page's title and whether it is asked.
    QString Title(int Page) const;
    bool Enabled(int Page) const { return m_enabled[size_t(Page)]; }
    int LastPage() const { return m_lastPage; }
    // The kinds row's switch of the page (the group and kinds pages: 1).
    int Switch(int Page) const;
    // The first enabled page after / before the page, -1 without one.
    int NextPage(int Page) const;
    int PriorPage(int Page) const;
    int FirstPage() const;

    // The page's list (nullptr for the attachment page).
    TClientDataSet *List(int Page) const;

    // Next on the page (also Finish of its page): writes the page's choice;
    // false keeps the wizard on the page (the counterparty was refused).
    bool LeavePage(int Page);
    // The kinds list moved: the switches of its current kind.
    void KindChanged();
    // The currency page's choice: a foreign currency or PLN.
    void SetForeignCurrency(bool Foreign);
    bool ForeignCurrency() const { return m_foreign; }
    // The attachment page's choice (i_fvrudowz 0 or 1).
    void SetAttachment(int Value) { m_attachment = Value; }
    int Attachment() const { return m_attachment; }
    // The receiving warehouses of a transfer never offer its issuing one.
    void EnterMagTo();
    // OK: the switch-2 lists and the last page are written.
    void CompleteChoice();
    // Cancel: the copy is dropped.
    void ClearEditCopy();

    // The record's value of a field (the server's row, read again after each write).
    QString RecordValue(const QString &Field) const;

    // The counterparty is chosen in the counterparties register's own
    // window instead of the page's list (the station's setting
    // "WyborModalnyKontrahWKreatorze", read once).
    bool ModalKontrah() const { return m_modalKontrah; }
    // The counterparty list read again (a counterparty was added or
    // edited), standing on the counterparty; false when the list does not
    // hold it (a deleted or blocked-out one).
    bool ShowKontrahent(const QString &KontrGuid);
    // The counterparty chosen in the register with the modal choice: the
    // page's check and write as its Next; false keeps the wizard open.
    bool ChooseKontrahent(const QString &KontrGuid);

    const QString Mode, Guid;

private:
    void loadGroups();
    void loadKinds();
    void applyKindPageSwitches();
    void loadKindLists(int Kind);
    void openKontrahList();
    void storePage(int Page);
    void write(const QString &Field, const QString &Value);
    void writeInt(const QString &Field, int Value) { write(Field, QString::number(Value)); }
    void writeListValue(int Page, const QString &Field, const QString &Column);
    std::unique_ptr<TClientDataSet> open(const QString &Action, int Value) const;
    void refreshRecord();

    std::array<std::unique_ptr<TClientDataSet>, wpCount> m_lists;
    std::array<bool, wpCount> m_enabled{};
    std::unique_ptr<TClientDataSet> m_record;
    int m_presetKind, m_presetGroup;
    int m_currentGroup = -1, m_chosenKind = -1, m_lastPage = wpOperacje;
    int m_attachment = 0;
    bool m_foreign = false, m_answer = false, m_modalKontrah = false;
    QString m_modalKontr;
};

// The wizard of a new document on the server's edit copy (mode "STZTMG",
// "Short.Paragon", "KOREKTA", "KANCELARIA", "ZM", ...): true when it ended
// with OK, in the direct sale and when it had no page to ask; after a
// cancel the copy is dropped and the answer is false.
bool ExecuteNgEWizard(const QString &Mode, const QString &Guid, int PresetKind, int PresetGroup);

// The wizard's window is IEditCopyWindows::NewDocumentWizard
// (trade/editors/EditCopyWindows.h); until the edit copy's windows are
// installed the wizard cannot be shown and is cancelled.
