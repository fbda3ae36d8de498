/*
 * Declares Qt meta-object classes whose accessors mostly store and return fields, so that a test
 * can compare values before and after a trip through text. The Q_CLASSINFO entries add facts that
 * moc cannot express, such as a declared default, a range or a more exact type, and the tests
 * expect the property code to honour them. A field initialiser must agree with its declared
 * default, because a fresh object is expected to count as unchanged. TSample reaches nested
 * properties through a font held by value and lists through a collection it owns, while
 * TSampleModule hands out owned components as children.
 */
#pragma once
// Components with every kind of published property, for the object text tests.

#include "core/Collection.h"
#include "core/Component.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/Event.h"
#include "core/Variant.h"

#include <QByteArray>
#include <QStringList>

// Reached only through the Font property of TSample, so its values appear in text under a dotted
// name, as in "Font.Size = 10". A Size of 8 equals the declared default and is left out.
class TSampleFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QChar Mark READ Mark WRITE SetMark)
    Q_CLASSINFO("Default.Size", "8")
    Q_CLASSINFO("Default.Mark", "0")
public:
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    int Size() const { return m_size; }
    void SetSize(int v) { m_size = v; }
    QChar Mark() const { return m_mark; }
    void SetMark(QChar v) { m_mark = v; }

private:
    QString m_name;
    int m_size = 8;
    // A default-constructed QChar has code 0, which is the value Default.Mark declares, so an
    // untouched Mark is not written.
    QChar m_mark;
};

// The item type of both sample collections. Its own NotFromProfile entry marks SQL, so the mark is
// tested inside a list and not only on the root component.
class TFltItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("NotFromProfile", "SQL")
public:
    QString Name() const { return m_name; }
    void SetName(const QString &v) { m_name = v; }
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &v) { m_sql = v; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }

private:
    QString m_name;
    QString m_sql;
    bool m_visible = true;
};

// The filter container of the worked example.
class TFilterConteners : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TCollection *Filters READ Filters)
public:
    explicit TFilterConteners(TComponent *owner = nullptr)
        : TComponent(owner),
          m_filters(TCollection::Of<TFltItem>(this))
    {}
    // The collection is created in the constructor and freed here. Filters has no setter, so a
    // reader has to fill this same collection in place.
    ~TFilterConteners() override { delete m_filters; }
    TCollection *Filters() const { return m_filters; }

private:
    TCollection *m_filters;
};

class TSample : public TComponent {
    Q_OBJECT
public:
    enum TAlign { alNone, alTop, alBottom, alClient };
    // Registers the enumerator names with the meta-object, which lets the text hold "alClient"
    // where the field holds 3.
    Q_ENUM(TAlign)
    enum TOption { soFirst = 1, soSecond = 2, soThird = 4 };
    // The options are single bits, so they combine without overlap: soSecond | soThird is 2 + 4 =
    // 6 and is written as [soSecond, soThird].
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

private:
    // The order of these declarations is tested: both the property list and the written text
    // follow it. Moving a property changes the expected results.
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(short Small READ Small WRITE SetSmall)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(float Scale READ Scale WRITE SetScale)
    Q_PROPERTY(Currency Amount READ Amount WRITE SetAmount)
    Q_PROPERTY(double When READ When WRITE SetWhen)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(Variant Value READ Value WRITE SetValue)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(QStringList SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(TSampleFont *Font READ Font)
    Q_PROPERTY(TComponent *Link READ Link WRITE SetLink)
    Q_PROPERTY(TMethod OnChange READ OnChangeMethod WRITE SetOnChangeMethod)
    Q_PROPERTY(TCollection *Items READ Items)
    Q_PROPERTY(QString Hidden READ Hidden WRITE SetHidden STORED false)
    Q_CLASSINFO("Default.Active", "True")
    Q_CLASSINFO("Default.Align", "alNone")
    Q_CLASSINFO("Default.Options", "[soFirst]")
    Q_CLASSINFO("Type.When", "TDateTime")
    Q_CLASSINFO("Type.Title", "WideString")
    Q_CLASSINFO("NotFromProfile", "SQL, Caption")
    Q_CLASSINFO("Range.Count", "0,1000")

public:
    explicit TSample(TComponent *owner = nullptr) : TComponent(owner), m_items(TCollection::Of<TFltItem>(this)) {}
    ~TSample() override { delete m_items; }

    int Count() const { return m_count; }
    void SetCount(int v) { m_count = v; }
    qint64 Big() const { return m_big; }
    void SetBig(qint64 v) { m_big = v; }
    short Small() const { return m_small; }
    void SetSmall(short v) { m_small = v; }
    bool Active() const { return m_active; }
    void SetActive(bool v) { m_active = v; }
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign v) { m_align = v; }
    TOptions Options() const { return m_options; }
    void SetOptions(TOptions v) { m_options = v; }
    double Ratio() const { return m_ratio; }
    void SetRatio(double v) { m_ratio = v; }
    float Scale() const { return m_scale; }
    void SetScale(float v) { m_scale = v; }
    Currency Amount() const { return m_amount; }
    void SetAmount(Currency v) { m_amount = v; }
    // Kept as a plain double; only the Type.When entry makes the property a date, which gives its
    // text the suffix "d".
    double When() const { return m_when; }
    void SetWhen(double v) { m_when = v; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v) { m_caption = v; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &v) { m_title = v; }
    Variant Value() const { return m_value; }
    void SetValue(const Variant &v) { m_value = v; }
    QByteArray Data() const { return m_data; }
    void SetData(const QByteArray &v) { m_data = v; }
    QStringList SQL() const { return m_sql; }
    void SetSQL(const QStringList &v) { m_sql = v; }
    // The property needs a writable pointer from a const getter, hence the cast. The font is a
    // member, so the pointer is valid as long as this component and must not be deleted by the
    // caller.
    TSampleFont *Font() const { return const_cast<TSampleFont *>(&m_font); }
    TComponent *Link() const { return m_link; }
    void SetLink(TComponent *v) { m_link = v; }
    // The event is published as a TMethod value, whose name is what the text stores, as in
    // "OnChange = SampleChange".
    TMethod OnChangeMethod() const { return OnChange.Method(); }
    void SetOnChangeMethod(const TMethod &m) { OnChange.SetMethod(m); }
    TCollection *Items() const { return m_items; }
    QString Hidden() const { return m_hidden; }
    void SetHidden(const QString &v) { m_hidden = v; }

    TEvent<QObject *> OnChange;
    int loadedCalls = 0;
    // Counts the calls so that a test can check that one read ends in exactly one Loaded.
    void Loaded() override
    {
        TComponent::Loaded();
        ++loadedCalls;
    }

private:
    // Count has no declared default, so the tests expect "Count = 0" in the text of a fresh
    // object.
    int m_count = 0;
    qint64 m_big = 0;
    short m_small = 0;
    bool m_active = true;
    TAlign m_align = alNone;
    TOptions m_options = soFirst;
    double m_ratio = 0;
    float m_scale = 0;
    Currency m_amount;
    double m_when = 0;
    QString m_caption;
    QString m_title;
    Variant m_value;
    QByteArray m_data;
    QStringList m_sql;
    TSampleFont m_font;
    // Not owned: the destructor leaves it alone.
    TComponent *m_link = nullptr;
    TCollection *m_items;
    QString m_hidden;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TSample::TOptions)

// A container that writes and reads its owned components as child objects.
class TSampleModule : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    // Passes on the owned components in index order, which becomes their order in the text. The
    // second argument is ignored.
    void GetChildren(const std::function<void(TComponent *)> &proc, TComponent *) const override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            proc(Components(i));
    }
};
