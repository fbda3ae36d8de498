#pragma once
// TTelList: communication addresses one per line as "label=value" (the
// contacts memo of a counterparty), or "owner;label=value" in the call
// history. A label may open with its kind digit "0".."4" (TAddrKind);
// otherwise the kind is read from the label's words.

#include "parties/commaddr/PimAddrFmt.h"

#include <QString>
#include <QStringList>

class TTelList : public QStringList {
public:
    using QStringList::QStringList;
    TTelList() = default;
    TTelList(const QStringList &lines) : QStringList(lines) {}

    // Label and value of the line; false (both empty) for an index outside
    // the list. A line without "=" has an empty label and value.
    bool GetEntry(int Index, QString &Label, QString &Value) const;
    QString GetEntryValue(int Index) const;
    // The label without its kind digit.
    QString GetEntryLabel(int Index) const;
    // Label + ": " + value, the label as it stands.
    QString GetEntryCaption(int Index) const;
    // The label's kind digit, else AddressKindFromLabel.
    int GetEntryKind(int Index) const;
};

// The kind named by the label's words: "FAKS" fax, "E-MAIL" e-mail, "WWW"
// web page, "KOMÓRKOWY" mobile, in that order, any case; else telephone.
int AddressKindFromLabel(const QString &Label);

// One list entry made ready to act on.
struct TAddrInfo {
    int Kind = akTelephone;
    QString Entry;     // owner;label=value, as the call history keeps it
    QString Label;
    QString Value;
    QString Target;    // the value with the kind's prefix; empty for a mobile number
    QString Owner;
    QString Caption;   // owner, label and target: the called party of a call
};

// The entry at the index: the owner is Owner unless the label carries
// "owner;" itself. Kind: the label's kind digit, else its words.
void BuildAddrInfo(const TTelList &List, int Index, const QString &Owner, TAddrInfo &Info);
