#pragma once
// TPopupPresenterItems: the report entries of a window, one per report
// number and output kind, from which the print, preview and e-mail buttons
// and menus are built. Each entry becomes a command action (TActionCore: its
// caption " · " and the report's, its tag the report number, its core id the
// entry id "number|kind"); choosing one calls
// OnPresenterExecute with the dataset on that entry.
//
//   items->AddReport(QStringLiteral("Faktura"), QStringLiteral("Faktura VAT"), 1,
//                    pkPrint | pkPreview | pkMail, QString(), -1, true);
//   items->AddReport(QStringLiteral("Kopia"), QString(), 2, pkPrint, QString(), 1);   // under report 1
//   items->FillMenu(pkPrintKind, menu);

#include "db/ClientDataSet.h"

#include <QPixmap>
#include <QPointer>
#include <functional>

class QMenu;
class TActionCore;

// Output kinds of an entry, and their bits in a kind set.
enum TPresentKind : int { pkGeneralKind = 0, pkPrintKind = 1, pkPreviewKind = 2, pkMailKind = 4 };
enum TPresentKindBit : uint8_t { pkGeneral = 1 << 0, pkPrint = 1 << 1, pkPreview = 1 << 2, pkMail = 1 << 4 };
using TPresentKinds = uint8_t;

class TPopupPresenterItems : public TClientDataSet {
    Q_OBJECT
public:
    explicit TPopupPresenterItems(TComponent *owner = nullptr);
    ~TPopupPresenterItems() override;

    // "%d|%d": the report number and the kind.
    static QString FormatEntryId(int Number, int Kind);

    // AddEntry for each of the kinds 0, 1, 2, 4 in the set, in that order.
    void AddReport(const QString &Caption, const QString &Description, int Number, TPresentKinds Kinds,
                   const QString &Group, int ParentNumber = -1, bool IsDefault = false);
    // One entry (nothing when the number and kind exist already), visible
    // and enabled, ordered after the entries before it.
    void AddEntry(const QString &Caption, const QString &Description, int Number, int Kind, const QString &Group,
                  int ParentNumber, bool IsDefault);
    void Clear();
    int Count() const;
    // The visible and enabled entries of the kind.
    int CountAvailable(int Kind);
    int CurrentNo() const;
    int CurrentKind() const;

    // The entries of the kind as the menu's items (Menu, else DefaultMenu;
    // nothing without either), nested by their parent numbers: an entry with
    // sub-entries is a submenu, every other one its action.
    void FillMenu(int Kind, QMenu *Menu);
    // The action of the current entry (made on first use; owned here).
    TActionCore *GetAction();
    // The entry of the sender (an entry's action) becomes current and
    // OnPresenterExecute is called with the sender.
    void ItemExecute(QObject *Sender);
    // Lets the user choose an entry of the kind when more than one is
    // available (ShowChooser), else takes the only one or the default one,
    // and calls OnPresenterExecute; false when none was taken.
    bool ChooseAndExecute(int Kind);
    // The screen service's report choice over the entries of the kind (or
    // the given menu); false without the service or on Cancel.
    bool ShowChooser(int &Number, int Kind, const QPixmap *Icon, const QString &Title, QMenu *Menu);
    // Shows or hides (enables or disables) the entries of the report in the
    // kinds of the set (all kinds for an empty set).
    void SetReportVisible(bool Visible, int Number, TPresentKinds Kinds);
    void SetReportEnabled(bool Enabled, int Number, TPresentKinds Kinds);

    std::function<void(QObject *Sender)> OnPresenterExecute;
    bool ShowChooserFlag = true;
    QPixmap ChooserIcon;
    QPointer<QMenu> DefaultMenu;
    // The root id of the menu filled last.
    QString RootId;

private:
    struct TEntryRow {
        QString id, caption;
        int no = 0;
        bool isDefault = false, visible = true, enabled = true;
    };
    void fillMenuLevel(QMenu *Menu, const QString &ParentId, int Kind);
    // The entries under the parent in the kind, in index order; the cursor stays.
    std::vector<TEntryRow> childrenOf(const QString &ParentId, int Kind);
    TActionCore *findOrCreateAction(const QString &Id);
    void setEntriesState(bool WhichVisible, bool State, int Number, TPresentKinds Kinds);
    bool locateEntry(const QString &Fields, const Variant &Values);

    std::vector<TActionCore *> m_actions;   // owned
};
