/*
 * Provides sample classes whose Qt properties and class infos describe how they are to be stored.
 * A query definition owns a collection of field definitions and embeds an options object, so that
 * writing it covers nested objects as well as plain values. Two hooks record their calls, and one
 * property is withheld from storing through WantProperty.
 */
#pragma once
// Objects for the stored-settings tests.

#include "core/Collection.h"
#include "stored/StoredComponentPersist.h"
#include "core/Variant.h"

#include <QStringList>

// The class infos repeat the initial values of the members, Width 0 and Visible True, and have to
// change together with them. FieldName is marked as not to be taken from a profile text.
class TXFieldDef : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default.Width", "0")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("NotFromProfile", "FieldName")
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &v) { m_fieldName = v; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v) { m_caption = v; }
    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }

private:
    QString m_fieldName;
    QString m_caption;
    int m_width = 0;
    bool m_visible = true;
};

class TXOptions : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Limit READ Limit WRITE SetLimit)
    Q_CLASSINFO("Default.Limit", "0")
public:
    int Limit() const { return m_limit; }
    void SetLimit(int v) { m_limit = v; }

private:
    int m_limit = 0;
};

class TXQueryDef : public TJStoredComponentPersist {
    Q_OBJECT
public:
    enum TXKind { qkSelect, qkCall, qkOther };
    // Registers the names of the enum with Qt's meta-object system, which lets a value be written
    // as text such as qkSelect, the form used in the class info "Default.Kind".
    Q_ENUM(TXKind)
    enum TXFlag { qfDistinct = 1, qfLimit = 2, qfLocked = 4 };
    // The flag values are single bits and can be combined: qfDistinct with qfLocked is 1 + 4 = 5.
    Q_DECLARE_FLAGS(TXFlags, TXFlag)
    Q_FLAG(TXFlags)

private:
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QStringList SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(TXKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(TXFlags Flags READ Flags WRITE SetFlags)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(double Since READ Since WRITE SetSince)
    Q_PROPERTY(Variant Limit READ Limit WRITE SetLimit)
    Q_PROPERTY(TCollection *Fields READ Fields)
    Q_PROPERTY(TXOptions *Options READ Options)
    Q_PROPERTY(QString Secret READ Secret WRITE SetSecret)
    Q_CLASSINFO("Default.Kind", "qkSelect")
    Q_CLASSINFO("Default.Flags", "[]")
    Q_CLASSINFO("Type.Since", "TDateTime")
    Q_CLASSINFO("NotFromProfile", "SQL")

public:
    explicit TXQueryDef(TComponent *owner = nullptr)
        : TJStoredComponentPersist(owner),
          m_fields(TCollection::Of<TXFieldDef>(this))
    {}
    // The query deletes the collection itself; the options object is a plain member and needs no
    // cleanup.
    ~TXQueryDef() override { delete m_fields; }

    QString Title() const { return m_title; }
    void SetTitle(const QString &v) { m_title = v; }
    QStringList SQL() const { return m_sql; }
    void SetSQL(const QStringList &v) { m_sql = v; }
    TXKind Kind() const { return m_kind; }
    void SetKind(TXKind v) { m_kind = v; }
    TXFlags Flags() const { return m_flags; }
    void SetFlags(TXFlags v) { m_flags = v; }
    double Ratio() const { return m_ratio; }
    void SetRatio(double v) { m_ratio = v; }
    double Since() const { return m_since; }
    void SetSince(double v) { m_since = v; }
    Variant Limit() const { return m_limit; }
    void SetLimit(const Variant &v) { m_limit = v; }
    TCollection *Fields() const { return m_fields; }
    // The property has no setter, so a reader fills the embedded object in place through this
    // pointer. The cast is needed because the getter is const, and the pointer is valid for as
    // long as the query exists.
    TXOptions *Options() const { return const_cast<TXOptions *>(&m_options); }
    QString Secret() const { return m_secret; }
    void SetSecret(const QString &v) { m_secret = v; }

    // The new item belongs to the collection; the returned pointer is for setting further
    // properties and must not be deleted by the caller.
    TXFieldDef *AddField(const QString &name, const QString &caption)
    {
        auto *f = static_cast<TXFieldDef *>(m_fields->Add());
        f->SetFieldName(name);
        f->SetCaption(caption);
        return f;
    }

    // Refuses Secret by its exact name and lets every other property through.
    bool WantProperty(const QString &name) override { return name != u"Secret"; }
    // Notes the call before passing it on, and returns the base class's answer unchanged. A call
    // with true is logged as "write+" and one with false as "write-", so the order of calls can be
    // read from the list.
    bool BeforeWriteText(bool before) override
    {
        calls.append(before ? QStringLiteral("write+") : QStringLiteral("write-"));
        return TJStoredComponentPersist::BeforeWriteText(before);
    }
    bool BeforeReadText(bool before) override
    {
        calls.append(before ? QStringLiteral("read+") : QStringLiteral("read-"));
        return TJStoredComponentPersist::BeforeReadText(before);
    }
    QStringList calls;

private:
    QString m_title;
    QStringList m_sql;
    TXKind m_kind = qkSelect;
    TXFlags m_flags;
    double m_ratio = 0;
    double m_since = 0;
    Variant m_limit;
    TCollection *m_fields;
    TXOptions m_options;
    QString m_secret;
};
// Has to stand outside the class, after it is complete. It makes the | of two flags give a TXFlags
// instead of a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(TXQueryDef::TXFlags)
