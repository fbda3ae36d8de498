#pragma once
// TDBPlacesKontrahent: the place of the counterparty register (1000). Other
// areas reach counterparties through it. It names a counterparty by its key
// (GetKeyDisplayText), which the branches window shows in its caption.
//
// It holds the register's browse shell (TShlKontrah, the rows the user's
// groups allow) and the edit shell of one counterparty (TShlEKontrah, with
// its duplicate checks and its activity-log entries). Until the register's
// own window and card are in the program, node 1000 opens the register in
// the dictionary browse window (TFDBCSlowniki) and New and Edit open the
// one-record editor over the edit shell. Delete marks the counterparty
// deleted (deleted = 1) instead of removing its row, so that the documents
// and settlements that name it keep it; the register no longer shows it.
// The dictionary places' data module registers it (row 37).

#include "bases/DBPlaces.h"

#include <memory>

class TJSQLClientDataSet;
class TSQLConnection;
class TShlEKontrah;
class TShlKontrah;

class TDBPlacesKontrahent : public TDBPlaces {
    Q_OBJECT
public:
    static constexpr int PlaceSysId = 1000;
    static inline const QString RegisterCaption = QStringLiteral("Teczka kontrahentów");
    static inline const QString EditorCaption = QStringLiteral("Kontrahent");

    // The shells read and write through the connection (not owned); without
    // one the place has no shells and its browse answers false.
    explicit TDBPlacesKontrahent(TSQLConnection *connection = nullptr);
    ~TDBPlacesKontrahent() override;

    TShlKontrah *ShlKontrah() const { return m_shell.get(); }
    TShlEKontrah *ShlEKontrah() const { return m_editShell.get(); }

    // The counterparty's Nazwa; empty for an empty key, an unknown one or
    // without a connection.
    void GetKeyDisplayText(const Variant &Key, QString &Text) override;

    bool CanDelete() override { return m_editShell != nullptr; }
    TPersistentDataSetShell *GetEditShell() override;
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    // Delete marks the counterparty deleted; New and Edit are the base's.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;

private:
    int showWindow(int mode, const QString &caption);

    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds;
    std::unique_ptr<TShlKontrah> m_shell;
    std::unique_ptr<TShlEKontrah> m_editShell;
};

// The place of the run (nullptr until registered).
TDBPlacesKontrahent *PlaceKontrahent();
void RegisterPlaceKontrahent();
void ReleasePlaceKontrahent();
