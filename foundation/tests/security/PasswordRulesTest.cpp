/*
 * Runs CheckPasswordRules over a table of passwords and length limits, and compares both the
 * verdict and the exact text of the collected messages.
 */
#include "security/PasswordRules.h"


#include <gtest/gtest.h>

TEST(PasswordRules, RuleTable)
{
    // A maxLen of -1 means no upper limit, while 0 is a real limit that the eight characters of
    // "Abcdef1!" exceed. Each broken rule adds one message ending in a carriage return, in a fixed
    // order, as the empty password shows. Letters outside ASCII and spaces count as forbidden
    // characters.
    struct {
        const char *password;
        int minLen, maxLen;
        bool ok;
        const char *messages;
    } cases[] = {
        {"Ab1!x", 8, -1, false, "Ciąg jest za krótki\r"},
        {"Abcdef1!", 8, -1, true, ""},
        {"Abcdef1!", 8, 7, false, "Ciąg jest za długi\r"},
        {"Abcdef1!", 8, 0, false, "Ciąg jest za długi\r"},
        {"Zażółć1!", 4, -1, false, "Ciąg zawiera niedozwolone znaki \r"},
        {"Ab 1!", 0, -1, false, "Ciąg zawiera niedozwolone znaki \r"},
        {"", 8, -1, false,
         "Ciąg jest za krótki\rCiąg nie zawiera dużej litery\rCiąg nie zawiera małej litery\r"
         "Ciąg nie zawiera cyfry\rCiąg nie zawiera znaku specjalnego\r"},
        {"abcdefgh", 8, 20, false,
         "Ciąg nie zawiera dużej litery\rCiąg nie zawiera cyfry\rCiąg nie zawiera znaku specjalnego\r"},
        {"ABC123<>", 0, -1, false, "Ciąg nie zawiera małej litery\r"},
    };
    for (const auto &c : cases) {
        // The old content must be gone afterwards, even when the password passes and the messages
        // are empty.
        QString messages = QStringLiteral("stale");
        EXPECT_EQ(CheckPasswordRules(QString::fromUtf8(c.password), messages, c.minLen, c.maxLen), c.ok) << c.password;
        EXPECT_EQ(messages, QString::fromUtf8(c.messages)) << c.password;
    }
}
