/*
 * Tests how published properties are described, looked up and set through the Qt meta-object,
 * using the sample components. FindPropInfo fills a TPropInfo that the other functions then take
 * together with the object or its meta-object, so each lookup is asserted before its result is
 * used. The expected kinds and defaults come from the Q_PROPERTY and Q_CLASSINFO lines of TSample
 * and must change with them.
 */
#include "core/tests/ObjectTextSamples.h"
#include "core/PropertyInfo.h"

#include <gtest/gtest.h>

TEST(PropertyInfo, PublishedPropertiesInDeclarationOrderAncestorsFirst)
{
    QStringList names;
    QList<TPropKind> kinds;
    // The list is built from the static meta-object, so no instance is needed.
    for (const TPropInfo &info : GetPropList(&TSample::staticMetaObject)) {
        names.append(info.NameText());
        kinds.append(info.Kind);
    }
    EXPECT_EQ(
        names.mid(0, 4),
        (QStringList{QStringLiteral("Name"), QStringLiteral("Tag"), QStringLiteral("Count"), QStringLiteral("Big")}));
    // The kind can be finer than the C++ type: When is a double but counts as DateTime, and Title
    // is a QString but counts as WideString, both through their Type entries. The final String is
    // Hidden, which is listed even though it is not stored.
    EXPECT_EQ(
        kinds,
        (QList<TPropKind>{TPropKind::String,     TPropKind::Integer,    TPropKind::Integer,     TPropKind::Int64,
                          TPropKind::Integer,    TPropKind::Boolean,    TPropKind::Enumeration, TPropKind::Set,
                          TPropKind::Float,      TPropKind::Single,     TPropKind::Currency,    TPropKind::DateTime,
                          TPropKind::String,     TPropKind::WideString, TPropKind::Variant,     TPropKind::Binary,
                          TPropKind::Strings,    TPropKind::Persistent, TPropKind::Component,   TPropKind::Method,
                          TPropKind::Collection, TPropKind::String}));
}

TEST(PropertyInfo, DefaultsStoredFlagsAndProfileMarks)
{
    TSample s;
    TPropInfo info;
    // Starts at a value that no tested default has, so an untouched result would be noticed.
    qint64 def = -1;
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Options"), info));
    EXPECT_TRUE(GetDefaultOrd(s.metaObject(), info, def));
    EXPECT_EQ(def, qint64(TSample::soFirst));
    EXPECT_TRUE(IsDefaultPropValue(&s, info));
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Active"), info));
    EXPECT_TRUE(GetDefaultOrd(s.metaObject(), info, def));
    EXPECT_EQ(def, 1);
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Count"), info));
    EXPECT_FALSE(GetDefaultOrd(s.metaObject(), info, def));   // no declared default: always written
    EXPECT_FALSE(IsDefaultPropValue(&s, info));
    // Lookup is case-sensitive unless the caller asks otherwise.
    EXPECT_FALSE(FindPropInfo(s.metaObject(), QStringLiteral("count"), info));
    EXPECT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("count"), info, Qt::CaseInsensitive));
    // The property that QObject itself declares is not treated as published.
    EXPECT_FALSE(FindPropInfo(s.metaObject(), QStringLiteral("objectName"), info));

    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Hidden"), info));
    EXPECT_FALSE(IsStoredProp(&s, info));
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Name"), info));
    // Name is not stored as a property, in keeping with the text form, where it stands in the
    // object header.
    EXPECT_FALSE(IsStoredProp(&s, info));

    // The mark is one text, "SQL, Caption", so both names must be found despite the space after
    // the comma.
    EXPECT_TRUE(IsNotFromProfile(s.metaObject(), "SQL"));
    EXPECT_TRUE(IsNotFromProfile(s.metaObject(), "Caption"));
    EXPECT_FALSE(IsNotFromProfile(s.metaObject(), "Count"));
    EXPECT_TRUE(IsNotFromProfile(&TFltItem::staticMetaObject, "SQL"));
}

TEST(PropertyInfo, OrdinalsAndSetsByName)
{
    TSample s;
    TPropInfo align, options, small;
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Align"), align));
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Options"), options));
    ASSERT_TRUE(FindPropInfo(s.metaObject(), QStringLiteral("Small"), small));
    qint64 v = 0;
    EXPECT_TRUE(GetEnumValue(align, QStringLiteral("ALBOTTOM"), v));
    SetOrdProp(&s, align, v);
    EXPECT_EQ(s.Align(), TSample::alBottom);
    EXPECT_EQ(GetEnumName(align, GetOrdProp(&s, align)), QStringLiteral("alBottom"));
    // The enumerators run from 0 to 3, so 17 has no name and is refused.
    EXPECT_THROW(SetOrdProp(&s, align, 17), EConvertError);
    // The names combine to 4 + 1 = 5. Converting back gives them in the order of declaration, not
    // in the order they were passed.
    EXPECT_TRUE(NamesToSet(options, {QStringLiteral("soThird"), QStringLiteral("soFirst")}, v));
    SetOrdProp(&s, options, v);
    EXPECT_EQ(SetToNames(options, GetOrdProp(&s, options)),
              (QStringList{QStringLiteral("soFirst"), QStringLiteral("soThird")}));
    EXPECT_FALSE(NamesToSet(options, {QStringLiteral("soNone")}, v));
    // A short ends at 32767, so 40000 must raise an error and not wrap around; -32768 is the
    // lowest value that still fits.
    EXPECT_THROW(SetOrdProp(&s, small, 40000), EConvertError);
    SetOrdProp(&s, small, -32768);
    EXPECT_EQ(s.Small(), -32768);
}
