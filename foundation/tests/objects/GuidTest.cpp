/*
 * Checks the shape of generated GUID texts: braces, hyphens and upper-case hex digits by default,
 * 32 bare digits when stripping is asked for, and different texts from two calls.
 */
#include "objects/Guid.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Guid, BracedUpperCaseAndStripped)
{
    const QRegularExpression braced(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = NewGUIDString(), b = NewGUIDString();
    EXPECT_TRUE(braced.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_TRUE(braced.match(NewGUIDText(false)).hasMatch());
    const QRegularExpression stripped(QStringLiteral("^[0-9A-F]{32}$"));
    EXPECT_TRUE(stripped.match(NewGUIDText(true)).hasMatch());
}
