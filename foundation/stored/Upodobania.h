#pragma once
// Preferences objects: a small set of named values of a place, a window, a
// grid list or a shell, kept as one profile of the profiles store.
//
// TUpodobaniaPersistent keeps them as "name=value" lines of its settings
// text (GetValue, SetValue) and offers a typed value store (GetSupport).
// TUpodobaniaCDS keeps them as rows of an in-memory name/value dataset whose
// XML data packet is the settings text; its value store works on those rows
// and every change is final at once (no change log). TUpodobania adds the
// editing dialog.
//
// Owners name their preferences "<Default>" and use the kinds below; the
// owner's own identifier is Stored_IdStored.

#include "stored/ProfileStored.h"
#include "stored/ReadWriteDSSupport.h"

#include <QStringList>
#include <functional>
#include <memory>

class TClientDataSet;

// The kinds of preferences profiles.
enum TUpodobaniaKind : int { upkGridList = 2200, upkEditor = 2201, upkBrowseShell = 2202 };
inline const QString UpodobaniaDefaultName = QStringLiteral("<Default>");

class IUpodobania : public virtual IProfileStored {
public:
    // The value of the settings text's line "name=value".
    virtual QString GetValue(const QString &Name) = 0;
    // The line of the name gets the value (added when missing, removed for
    // an empty value); the lines become the settings text.
    virtual void SetValue(const QString &Name, const QString &Value) = 0;
    // Lets the user edit the preferences; whether he confirmed.
    virtual bool Edit() = 0;
    // The typed value store (owned by the preferences object).
    virtual IRWSupport *GetSupport() = 0;
};

class TUpodobaniaPersistent : public TProfileStored, public IUpodobania {
public:
    TUpodobaniaPersistent();
    ~TUpodobaniaPersistent() override;

    QString GetValue(const QString &Name) override;
    void SetValue(const QString &Name, const QString &Value) override;
    // False here.
    bool Edit() override { return false; }
    IRWSupport *GetSupport() override { return m_support.get(); }

protected:
    QStringList m_lines;
    std::unique_ptr<TReadWriteDSSupport> m_support;
};

class TUpodobaniaCDS : public TUpodobaniaPersistent {
public:
    // The empty data packet of the name/value dataset.
    static const QString EmptyPacket;

    TUpodobaniaCDS();
    ~TUpodobaniaCDS() override;

    // The rows as an XML data packet (a pending edit posted first).
    QString GetStoredProps() override;
    // Rows from an XML data packet; a text that is no packet changes nothing.
    void SetStoredProps(const QString &text) override;

    // The name/value dataset (owned), opened empty at its first use when no
    // stored rows came before.
    TClientDataSet *DataSet() const;
    // The value store over the dataset (opened as DataSet does).
    IRWSupport *GetSupport() override;

private:
    void openEmpty() const;

    std::unique_ptr<TClientDataSet> m_dataSet;
    mutable bool m_opened = false;
};

// The preferences editor, installed by the window layer
// (Services::Install<IUpodobaniaEditor>).
class IUpodobaniaEditor {
public:
    virtual ~IUpodobaniaEditor() = default;
    // Shows the settings text; whether the user confirmed, and the edited text.
    virtual bool Edit(const QString &Title, QString &Text) = 0;
};

class TUpodobania : public TUpodobaniaCDS {
public:
    // The settings text in the preferences editor; the edited text is taken
    // when the user confirms. False without an installed editor.
    bool Edit() override;
};
