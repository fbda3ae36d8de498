#pragma once
// The places of the feature classes (5022) and their features (5023). The
// classes are listed for the tables of the shell's link-tables text (all
// classes when it is empty) in the dictionary window; a class is edited in
// the record editor, never deleted here (features and values name it). A
// new class is made on the server (erp_cechy_links_do 'CREATE') with the
// name the user gives and opened for editing.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include <functional>

class TShellERP_cechy_def;

class IDBPlacesERP_cechy_def {
public:
    virtual ~IDBPlacesERP_cechy_def() = default;
    // The tables the classes are listed for, ";"-terminated ("TowrNg;").
    virtual QString GetLinkTables() = 0;
    virtual void SetLinkTables(const QString &Tables) = 0;
    // Asks the name ("Nowa klasa cech"), makes the class for the link
    // tables given (the shell's own when empty) and opens it in the
    // editor; false when cancelled or nothing was made.
    virtual bool NewFeatureClass(const QString &LinkTables) = 0;
};

class TDBPlacesERP_cechy_def : public TDBPlacesSlowniki, public IDBPlacesERP_cechy_def {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5022;
    static inline const QString NewClassCaption = QStringLiteral("Nowa klasa cech");
    static inline const QString EditorCaption = QStringLiteral("Definicje cech ERP");

    explicit TDBPlacesERP_cechy_def(TShellERP_cechy_def *Shell);

    // The tables a class of these link tables is linked to as well: goods
    // and their instances go together.
    static QString PairedLinkTables(const QString &Tables);

    bool CanDelete() override { return false; }
    // New goes through NewFeatureClass.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    // TEERP_cechy_def over the classes' shell, with the features place's
    // list of the class; true.
    bool GUI_ExecuteEditor() override;
    QString GetLinkTables() override;
    void SetLinkTables(const QString &Tables) override;
    bool NewFeatureClass(const QString &LinkTables) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesERP_cechy_def *>(this); }

    // The name dialog; tests answer it themselves.
    std::function<bool(QString &Name)> AskName;

private:
    TShellERP_cechy_def *m_shell;   // not owned
};

// Features of the class current in the classes' shell.
class TDBPlacesERP_cechy : public TDBPlacesSlowniki {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5023;
    explicit TDBPlacesERP_cechy(TPersistentDataSetBrowseShell *Shell);
};
