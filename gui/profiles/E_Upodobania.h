#pragma once
// TEUpodobania: the preferences editor ("Upodobania"). It shows the
// name/value rows of a preferences text (the XML data packet of the
// name/value dataset) in a two-column grid over a model of that dataset and edits each value with an
// editor that suits its type: a pick list, yes/no, a date, a colour, a memo,
// a file, a font. The edited text is given back only when the user confirms.

#include "dialogs/E_OkCancelDlg.h"

#include <memory>

class QComboBox;
class QTableView;
class TClientDataSet;
class TDataSetTableModel;
class TDataSource;

class TEUpodobania : public TEOkCancelDlg {
    Q_OBJECT
public:
    // Value type codes.
    enum TPrefType : int {
        ptIndex = 3,
        ptDate = 7,
        ptBoolean = 11,
        ptText = 256,
        ptMemo = 266,
        ptBinary = 267,
        ptDateTyped = 277,
        ptColor = 279,
        ptObject = 367,
        ptFont = 468,
        ptGraphic = 472,
        ptIcon = 473,
        ptBitmap = 474,
        ptMetafile = 475
    };
    enum TSortKind : int { skByType = 0, skByName = 1, skByValue = 2 };

    explicit TEUpodobania(QWidget *owner = nullptr);
    ~TEUpodobania() override;

    // Loads the preferences text; false when it is no data packet.
    bool LoadText(const QString &text);
    QString Text() const;
    TClientDataSet *DataSet() const { return m_data.get(); }
    QTableView *Grid() const { return m_grid; }

    // The text a value shows; the value typed for a row, as stored.
    static QString DisplayValue(int type, const QString &value, const QStringList &valueList);
    static QString StoredValue(int type, const QString &typed);
    static bool ReadOnlyType(int type);
    static bool EllipsisType(int type);
    // The pick list of a type (names for 3 and 256, "Tak"/"Nie" for 11).
    static QStringList PickList(int type, const QStringList &valueList);

    // Sets a row's value as typed into its cell (rows in grid order).
    void SetRowValue(int row, const QString &typed);
    // Runs the ellipsis editor of a row (colour, memo, file, font, date).
    void EditRow(int row);
    void SortRows(int kind);

private:
    void showColumns();
    int typeOf(int row) const;

    std::unique_ptr<TClientDataSet> m_data;
    std::unique_ptr<TDataSource> m_source;
    TDataSetTableModel *m_model;
    QTableView *m_grid;
    QComboBox *m_sort;
};

// The editor over the text; true and the edited text when confirmed.
bool EditPreferences(QString &preferencesText);
// Installs the editor for the preferences objects.
void InstallPreferencesEditor();
