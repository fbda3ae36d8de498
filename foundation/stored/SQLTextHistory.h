#pragma once
// TSQLTextHistory: a list of SQL statements with a current position (the
// statement editors' history), kept as a stored component's object text and
// in files with the extension ".sqh".

#include "sql/SQLStatementExecutor.h"
#include "sql/SQLTextSupport.h"
#include "stored/StoredComponent.h"

// An object with SQL texts that also lives in files of its own kind.
class ISQLTextFileSupport : public ISQLTextSupport {
public:
    virtual bool IsOwnFile(const QString &FileName) = 0;
    virtual QString GetFileExt() = 0;
    virtual void SaveToFile(const QString &FileName) = 0;
    virtual void LoadFromFile(const QString &FileName) = 0;
    virtual void NewProfile() = 0;
};

class TSQLTextHistory : public TStoredComponent, public ISQLTextFileSupport {
    Q_OBJECT
    Q_PROPERTY(TSQLTextCollection *SQLTextCollection READ SQLTextCollection WRITE SetSQLTextCollection)
    Q_PROPERTY(int Current MEMBER Current)
public:
    explicit TSQLTextHistory(TComponent *owner = nullptr);
    ~TSQLTextHistory() override;

    // The statements (owned; setting copies).
    TSQLTextCollection *SQLTextCollection() const { return m_statements.get(); }
    void SetSQLTextCollection(TSQLTextCollection *value);
    // The position of the current statement; -1 while there is none.
    int Current = -1;

    // The current statement's lines; an empty history gets one empty
    // statement first.
    QStringList GetSQL() const override;
    void SetSQL(const QStringList &lines) override;
    QStringList GetSQLOf(int) const override { return GetSQL(); }
    void SetSQLOf(const QStringList &lines, int) override { SetSQL(lines); }
    QString GetSQLText() const override;
    void SetSQLText(const QString &text) override;
    QString GetSQLTextOf(int) const override { return GetSQLText(); }
    void SetSQLTextOf(const QString &text, int) override { SetSQLText(text); }

    // ".sqh", compared in capitals.
    bool IsOwnFile(const QString &FileName) override;
    QString GetFileExt() override { return QStringLiteral(".sqh"); }
    void SaveToFile(const QString &FileName) override { TStoredComponent::SaveToFile(FileName); }
    void LoadFromFile(const QString &FileName) override { TStoredComponent::LoadFromFile(FileName); }
    void NewProfile() override { TStoredComponent::NewProfile(); }

    // The history becomes the statements of the script.
    void LoadFromScript(const QString &text);
    // Appends the statements of the script (cut at ";").
    void AddFromScript(const QString &text);

    void WritePropsToText() override;
    void ReadPropsFromText() override;
    void ClearProps() override;

private:
    // -1 for an empty history, else within the statements.
    void normaliseCurrent() const;
    TSQLTextItem *currentItem() const;

    std::unique_ptr<TSQLTextCollection> m_statements;
};
