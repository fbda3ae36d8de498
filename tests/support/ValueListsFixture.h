#pragma once
// The dictionaries features' fixture: the suite's fresh database with the
// value-list tables emptied before each test (the seed's rows put back where
// a test needs them), a work object on it and a screen that records its
// messages.

#include "support/WorkFixture.h"

#include "db/SqlConnection.h"

class ValueListsFixture : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // System values are protected by a trigger: the test's own rows go
        // through a session that lifts nothing, so they are removed by
        // dropping the flag first as the database owner would.
        for (const char *sql :
             {"DELETE FROM slowniki_pierwotne WHERE System = 0", "DELETE FROM katcols", "DELETE FROM TreeDict",
              "DELETE FROM kategorie_links", "DELETE FROM kontrah_branze"})
            exec(sql);
    }

    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Whether the screen showed a line containing the text.
    bool shown(const QString &text) const
    {
        for (const QString &line : services.Screen->Calls)
            if (line.contains(text))
                return true;
        return false;
    }
};
