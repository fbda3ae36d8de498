#pragma once
// TD98_Decl: the data module of document declarations. The application makes
// it at start-up (ModuleClasses registers it under its name) and keeps it
// under "D98_Decl". Its creation brings the built-in kinds table in line with
// operdoc (the data module's form of the synchronisation), loads the
// position sort modes of the numbering and the document settings; either
// one raising ends the creation, which the application reports.
//
// It also fills the list views of the kind choice (groups, the kinds of a
// group or of a set), hands out filtered copies and clones of operdoc, and
// draws internal numbers for records outside the documents (the contract
// number of a counterparty from kind 79's internal series).
//
// The list views are QTreeWidgets with two columns: the caption (group name
// or kind description) and, for kinds, the symbol; an item's Qt::UserRole
// holds the group or kind number.

#include "ui/DataModule.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <bitset>
#include <functional>
#include <cstdint>
#include <memory>

class QTreeWidget;
class TClientDataSet;
class TDataSet;
class TField;
class TJSQLClientDataSet;

// A set of kind numbers 0..255 (bit n = kind n).
using TKindSet = std::bitset<256>;
// A set of group numbers 0..31 (bit n = group n).
using TGroupSet = uint32_t;

// The record filter the registers put on their copies of operdoc.
class TOpTypFiltr {
public:
    enum TMode : uint8_t { fmAll = 0, fmGroups = 1, fmKind = 2 };
    // Mode 0 (accept everything); the register's group set is Groups.
    TOpTypFiltr(TDataSet *DataSet, TGroupSet Groups);

    uint8_t Mode = fmAll;
    TDataSet *DataSet = nullptr;   // not owned
    int Kind = -1;
    TGroupSet RegisterGroups = 0;
    TGroupSet FilterGroups = 0;
    TGroupSet GivenGroups = 0;   // read by the operations register

    // Mode 0 accepts; mode 1 accepts a kind 0..111 of a group of
    // FilterGroups; any other mode accepts the kind Kind only.
    void FilterRecord(TDataSet *Record, bool &Accept) const;
};

// A valid operdoc row whose kind's group (from OperKinds) is in the set.
void KindGroupFilter(TDataSet *DataSet, TGroupSet Groups, bool &Accept);
// KindGroupFilter with the filter's register group set; no filter accepts all.
void KindGroupFilterOf(TDataSet *DataSet, const TOpTypFiltr *Filter, bool &Accept);

class TD98_Decl : public TDataModule {
    Q_OBJECT
public:
    // The internal series of counterparties' contract numbers.
    static constexpr int ContractNumberKind = 79;

    explicit TD98_Decl(TComponent *Owner = nullptr);
    ~TD98_Decl() override;

    // OperKinds from and to operdoc; the number of rows added.
    int SyncKinds();
    // For each group 0..17 the setting "Sortowanie - <group name>" (section
    // "OPNGINFOPATH") replaces the group's position sort mode.
    static void LoadSortModes();

    // The 16 pictures of the lists (16x16): picture n for group n; the last
    // one for kinds.
    static const QList<QIcon> &Images();
    // One item per group of the set, in group order.
    static void FillGroupList(QTreeWidget *View, TGroupSet Groups);
    // The valid kinds of the group, in kind order; the item at the position
    // selected before (else the first) ends focused and selected.
    static void FillKindList(QTreeWidget *View, int Group);
    // The valid kinds of the set; selection as FillKindList.
    static void FillKindListOfSet(QTreeWidget *View, const TKindSet &Kinds);
    // The item of the kind, else the first item, focused and selected.
    static void SelectKindItem(QTreeWidget *View, int Kind);
    // The kind (or group) number of an item; -1 for none.
    static int ItemNumber(QTreeWidget *View);

    // The counter of the kind's own series (the kind itself, not the kind
    // it is numbered by; the warehouse as it is, no warehouse group).
    static int NextNumber(int Kind, int Warehouse, bool Lock, bool Internal);
    // Counter := NextNumber; Text := the kind's mask (mask_wewn when
    // Internal) expanded with the counter, the warehouse, Year, Month and
    // "aaa" for the warehouse symbol.
    static void FormatSampleNumber(int &Counter, int Kind, int Warehouse, int Ignored, int Year, int Month, bool Lock,
                                   bool Internal, QString &Text);
    // An internal number of today for the record of NumberField, written into
    // Table where the row has none (the open dataset is not changed); the
    // counter drawn, or -1 (kinds outside groups 0, 1, 4 and 16, no field,
    // or a field that holds a text already).
    static int DrawInternalNumber(TField *NumberField, const QString &Table, int Kind, int Warehouse, int Ignored,
                                  const QString &KeyField, bool Lock, bool IgnoredFlag);

    // operdoc as the module reads it ("SELECT * FROM operdoc order by
    // grupa, rodzaj"); owned.
    TJSQLClientDataSet *cdsOperdoc() const { return m_operdoc.get(); }
    // Defaults of a new operdoc row: both duplicate print settings 1.
    static void cdsOperdocNewRecord(TDataSet *DataSet);
    // DataSet gets operdoc's data without the rows KindGroupFilter rejects.
    void CopyOperdoc(TClientDataSet *DataSet, TGroupSet Groups);
    // DataSet becomes a clone of operdoc's cursor with filtering on (the
    // caller's OnFilterRecord decides).
    void CloneOperdoc(TClientDataSet *DataSet);

private:
    void openOperdoc();
    static void fillKinds(QTreeWidget *View, const std::function<bool(int)> &Wanted);
    std::unique_ptr<TJSQLClientDataSet> m_operdoc;
};

// The module of the run; nullptr until it is made or when its creation failed.
TD98_Decl *D98_Decl();
