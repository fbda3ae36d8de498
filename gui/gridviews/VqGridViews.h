#pragma once
// TGVAdapter binds one grid view (our data grid over a dataset) to the
// framework so that windows reach, without knowing the view: the export of
// its rows to a file after a save dialog (CSV, HTML, XML, a spreadsheet),
// record navigation and the state of the navigation actions, check marks on
// rows kept by the dataset shell, the sort order as a short text that
// windows store and restore ("data_vat=0;nrdokfin=0;GUID=0"), and the
// view's display options through TGVItemsOptions.
//
// The grid sorts its dataset itself, so the view's sort is the dataset's
// sort as the grid's sort agent made it (its CURRENT_SORT_ index); a sort
// of the dataset's own (its index fields or a named index) is the one
// GetSortOrderOrDataSet falls back to.
//
// Printing goes through a print link (IGVPrintLink) that the owner gives;
// without one nothing is printed.

#include "core/Persistent.h"

#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class TDataSet;
class TGridColumnsCustomization;
class TGridList;
class TPersistentDataSetShell;

// The view options of a grid view, as one object windows can keep.
class TGVItemsOptionsPersist : public TPersistent {
    Q_OBJECT
public:
    using TPersistent::TPersistent;

    virtual bool GetHorzLines() const = 0;
    virtual bool GetVertLines() const = 0;
    virtual void SetHorzLines(bool on) = 0;
    virtual void SetVertLines(bool on) = 0;
    virtual bool GetIndicator() const = 0;
    virtual void SetIndicator(bool on) = 0;
    virtual bool GetGroupByBox() const = 0;
    virtual void SetGroupByBox(bool on) = 0;
    virtual bool GetHeader() const = 0;
    virtual void SetHeader(bool on) = 0;
    virtual bool GetBandHeaders() const = 0;
    virtual void SetBandHeaders(bool on) = 0;
    virtual bool GetFooter() const = 0;
    virtual void SetFooter(bool on) = 0;
    virtual bool GetGroupFooters() const = 0;
    virtual void SetGroupFooters(bool on) = 0;
    virtual bool GetFilterRow() const = 0;
    virtual void SetFilterRow(bool on) = 0;
    virtual bool GetNavigator() const = 0;
    virtual void SetNavigator(bool on) = 0;
    virtual bool GetCustomization() const = 0;
    virtual void SetCustomization(bool on) = 0;

    // Group rows printed and exported expanded; a change runs Changed.
    bool ExpandGroups() const { return m_expandGroups; }
    void SetExpandGroups(bool on);

protected:
    virtual void Changed() = 0;

private:
    bool m_expandGroups = false;
};

// The options of one data grid. The grid has no group-by box, bands, group
// footers, filter row or navigator: those read false and setting them does
// nothing. Customization is the grid's column customization form beside it.
class TGVItemsOptions : public TGVItemsOptionsPersist {
    Q_OBJECT
public:
    using TGVItemsOptionsPersist::TGVItemsOptionsPersist;

    TGridList *View() const;
    void SetView(TGridList *view);

    bool GetHorzLines() const override;
    bool GetVertLines() const override;
    void SetHorzLines(bool on) override;
    void SetVertLines(bool on) override;
    bool GetIndicator() const override;
    void SetIndicator(bool on) override;
    bool GetGroupByBox() const override { return false; }
    void SetGroupByBox(bool) override {}
    bool GetHeader() const override;
    void SetHeader(bool on) override;
    bool GetBandHeaders() const override { return false; }
    void SetBandHeaders(bool) override {}
    bool GetFooter() const override;
    void SetFooter(bool on) override;
    bool GetGroupFooters() const override { return false; }
    void SetGroupFooters(bool) override {}
    bool GetFilterRow() const override { return false; }
    void SetFilterRow(bool) override {}
    bool GetNavigator() const override { return false; }
    void SetNavigator(bool) override {}
    bool GetCustomization() const override;
    void SetCustomization(bool on) override;

    std::function<void(TGVItemsOptions *)> OnChange;

protected:
    void Changed() override;

private:
    QPointer<TGridList> m_view;
    QPointer<TGridColumnsCustomization> m_customization;
};

// What prints a view: the report service's table of the grid or a window's
// own report. The adapter prepares it (title, captions, options) and calls it.
class IGVPrintLink {
public:
    virtual ~IGVPrintLink() = default;
    struct TPageLayout {
        QString Title, HeaderLeft, HeaderRight, FooterRight;
        bool Landscape = true, Headers = true, Footers = false, GroupFooters = false, ExpandGroups = false;
    };
    virtual void Prepare(TGridList *view, const TPageLayout &layout) = 0;
    virtual void Print(bool withDialog) = 0;
    virtual void Preview() = 0;
};

class TGVAdapter {
public:
    explicit TGVAdapter(TGridList *view);
    virtual ~TGVAdapter();
    TGVAdapter(const TGVAdapter &) = delete;
    TGVAdapter &operator=(const TGVAdapter &) = delete;

    TGVItemsOptions *ItemsOptions() const { return m_itemsOptions.get(); }
    bool ExportEnabled = true;
    bool PrintEnabled = true;
    bool CheckEnabled = true;
    QString FileName;                             // the last export's file
    TPersistentDataSetShell *Shell = nullptr;     // not owned
    QString ReportCaption;

    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title);
    IGVPrintLink *PrintLink() const { return m_printLink; }
    void SetPrintLink(IGVPrintLink *link);   // not owned

    bool HasView() const;
    TGridList *View() const;
    TDataSet *DataSet() const;

    virtual void Setup();
    virtual void PreparePrintLink();
    // ReportCaption and the shell's filter description, joined by " - ".
    virtual QString GetReportCaption() const;
    // The layout PreparePrintLink hands to the link (the moment of the call
    // in the header's right part).
    IGVPrintLink::TPageLayout PageLayout() const;
    void Print();
    void Preview();

    void UpdatePrintAction(QAction *action) const;
    void UpdatePreviewAction(QAction *action) const;
    void UpdateExportAction(QAction *action) const;
    void UpdateCheckAction(QAction *action) const;
    bool GetExportEnabled() const { return ExportEnabled; }

    // Kinds 0 text (CSV), 1 HTML, 2 XML, 3 spreadsheet, after the save dialog.
    void ExportToText() { ExportAs(0, FileName, true); }
    void ExportToHTML() { ExportAs(1, FileName, true); }
    void ExportToXML() { ExportAs(2, FileName, true); }
    void ExportToExcel() { ExportAs(3, FileName, true); }
    // With Ask the save dialog proposes FileName (or "Nowy.<ext>") with the
    // kind's extension; a cancelled dialog exports nothing and changes
    // nothing. Answers whether a file was written.
    bool ExportAs(int kind, QString &fileName, bool ask);
    // The visible columns in the grid's order, every row, into the file.
    void ExportToFile(int kind, const QString &fileName);

    // Navigation codes 0 first, 2 prior, 3 next, 5 last.
    virtual void Navigate(int kind);
    virtual void CanNavigate(int kind, bool &enabled) const;

    bool CanCheckRows() const;
    void CheckRow();
    void UncheckRow();
    void CheckAllRows();
    void UncheckAllRows();

    QString GetSortOrder() const;
    void ApplySortOrder(const QString &text);
    QString GetSortOrderOrDataSet() const;
    // The column of the field (case ignored, the last one first); -1 when none.
    int IndexOfField(const QString &name) const;

    // Groups are not kept by our grid: nothing to expand.
    void ExpandGroupsIfSet() {}
    void OptionsChanged();

private:
    QPointer<TGridList> m_view;
    std::unique_ptr<TGVItemsOptions> m_itemsOptions;
    IGVPrintLink *m_printLink = nullptr;
    QString m_title;
};
