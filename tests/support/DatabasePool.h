#pragma once
// The test databases' pool: a database made from the loader's text is kept
// when its suite ends and given to a later suite (of any test process) put
// back to the state the load left, instead of being dropped and made again.
// Making a database is a few hundred DDL statements that the server runs
// one after another for all suites at once; putting one back is a checksum
// of every table and a copy of the few tables the suite changed.
//
// A database is a process's while its connection to the server holds the
// database's named lock: a process that ends for any reason gives its
// database back. Before a database is given out, everything a suite can
// leave behind is compared with what the load left (tables, columns,
// indexes, routines, triggers, views, events, grants, accounts, every
// table's rows and auto-increment counter); what differs in rows is copied
// back from the copy taken after the load, anything else makes the
// database go and a new one come in its place.
//
// TARNIK_TEST_DB_POOL=0 turns the pool off: each suite makes and drops its
// own database.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class TestDatabasePool {
public:
    // Whether suites take their databases from the pool (the default).
    static bool Enabled();
    // A database of the load text `hash` in its loaded state: a free one of
    // the pool put back, or a new one that `load` fills under the name it is
    // given.
    static std::unique_ptr<TestDatabasePool> Take(const QByteArray &hash,
                                                  const std::function<void(const QString &)> &load);
    // Pooled databases of other load texts unused for an hour go (at most a
    // few per call).
    static void DropStale(const QByteArray &hash);
    // Whether `name` is a pooled database (or one of its schemas): the sweep
    // of ended processes' databases leaves those alone.
    static bool IsPooled(const QString &name);

    ~TestDatabasePool();   // gives the database back
    TestDatabasePool(const TestDatabasePool &) = delete;
    TestDatabasePool &operator=(const TestDatabasePool &) = delete;

    const QString &Name() const { return m_name; }

    class Link;

private:
    TestDatabasePool(std::unique_ptr<Link> link, QString name);
    std::unique_ptr<Link> m_link;
    QString m_name;
};
