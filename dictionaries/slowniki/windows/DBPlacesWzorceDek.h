#pragma once
// TDBPlacesWzorceDek: the place of the posting templates (5545) of the
// active fiscal year. Browse and choice show the templates in the dictionary
// window ("Wzorce dekretacji"); New and Edit open the template with its
// lines in TEEWzorceDekPo: the header (symbol, name, kind) on the header
// edit shell, the lines on the lines edit shell, which reads every line of
// the template. The lines show the warehouse group and the distinguisher
// for document templates (kind 0) and the percentage and pay component for
// payroll templates (kinds 1 and 2); the amount kind, side and sign show
// their texts. A new line takes the defaults of its template's kind and a
// side changed to MA clears its opposite line's LP. A template is deleted
// with its lines; the register clones a template under a new symbol.
//
// The place makes its shells over the program's connection (the templates'
// data module of bookkeeping holds none yet); the active year is the chart
// service's (PlanKontServices.h).

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TClientDataSetBrowseShell;
class TDataSet;
class TJSQLClientDataSet;

// The lines of the header shell's current template.
class TShellEWzorceDekPo;

class IDBPlacesWzorceDek {
public:
    virtual ~IDBPlacesWzorceDek() = default;
    // The dataset of the templates (symbol, nazwa, rodzaj); owned by the place.
    virtual TDataSet *GetTemplatesDataSet() = 0;
};

class TDBPlacesWzorceDek : public TDBPlacesSlowniki, public IDBPlacesWzorceDek {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5545;
    static inline const QString BrowseCaption = QStringLiteral("Wzorce dekretacji");

    // Without a connection the place has no shells.
    TDBPlacesWzorceDek();
    ~TDBPlacesWzorceDek() override;

    TClientDataSetBrowseShell *HeaderShell() const { return m_editShell.get(); }
    TClientDataSetBrowseShell *LinesShell() const;

    bool CanDelete() override { return true; }
    TPersistentDataSetShell *GetEditShell() override;
    // The header's EditRecord for the key (the current one when empty) and
    // mode; then the lines' fields of the template's kind, and the lines'
    // EditRecord with an empty key in the same mode, a new template's in
    // mode 2 (its lines are edited, not inserted). False when the header's
    // action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    // The list is read again after a save.
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool AfterEdit() override;
    bool GUI_LookupToDataSetEx(TDataSet *Target, const QString &TargetFieldName, const QString &Value) override;
    TDataSet *GetTemplatesDataSet() override;
    // The register of the templates with its clone command.
    int GUI_ShowDictionary(int Mode, const QString &Caption) override;
    // Asks "Podaj nowy symbol: " and clones the current template under it
    // (PostingTemplates::CloneTemplate), tells the outcome, reads the list
    // again and stands on the copy; false when nothing was copied.
    bool GUI_CloneCurrent();
    // The clone without the question.
    bool CloneCurrent(const QString &Symbol, QString &Message);
    void *GetExtraInterface() override { return static_cast<IDBPlacesWzorceDek *>(this); }

private:
    std::unique_ptr<TJSQLClientDataSet> m_cds, m_editCds, m_linesCds;
    std::unique_ptr<TClientDataSetBrowseShell> m_shell, m_editShell;
    std::unique_ptr<TShellEWzorceDekPo> m_linesShell;
};

TDBPlacesWzorceDek *PlaceWzorceDek();
