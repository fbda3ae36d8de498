#pragma once
// The category-column dialogs of a record: TECatColOfRecord ("Edycja
// kategorii") gives a record (or, in free mode, a scratch row) the values
// of the five columns of its type; TEKatColDBChoice picks a value from a
// column's list.

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDSlownPierw;
class TGridList;
class TCatColTypeList;

class TECatColOfRecord : public QDialog {
    Q_OBJECT
public:
    static constexpr int Columns = 5;
    // record: the record whose first five fields of fieldNames take the
    // values; nullptr with free mode (a scratch row of KatCol0..KatCol4).
    TECatColOfRecord(TDSlownPierw *module, int typ, TDataSet *record, const QStringList &fieldNames, bool freeMode,
                     QWidget *parent = nullptr);
    ~TECatColOfRecord() override;

    QComboBox *List(int index) const { return m_lists.at(size_t(index)); }
    QCheckBox *Tick(int index) const { return m_ticks.at(size_t(index)); }
    QLabel *Label(int index) const { return m_labels.at(size_t(index)); }
    QPushButton *EditValuesButton() const { return m_editValues; }
    QPushButton *EditNamesButton() const { return m_editNames; }
    // Free mode: one line "index=klucz" per ticked column (empty klucz when
    // none was chosen).
    [[nodiscard]] QString ResultText() const;
    // Chooses the klucz in the column's list and the record.
    void SetValue(int index, const QString &klucz);
    void accept() override;
    void reject() override;

private:
    void bind();
    void store(int index);
    void chooseValue(int index);
    void editValues();
    void editNames();

    TDSlownPierw *m_module;
    int m_typ;
    TDataSet *m_record;
    std::unique_ptr<TClientDataSet> m_scratch;
    QStringList m_fields;
    bool m_free;
    int m_lastColumn = 0;
    std::array<QLabel *, Columns> m_labels{};
    std::array<QComboBox *, Columns> m_lists{};
    std::array<QPushButton *, Columns> m_choose{};
    std::array<QCheckBox *, Columns> m_ticks{};
    QPushButton *m_editValues, *m_editNames;
};

class TEKatColDBChoice : public QDialog {
    Q_OBJECT
public:
    TEKatColDBChoice(const QString &caption, TCatColTypeList *types, TDataSet *dataSet, int width, int height,
                     const QString &search, QWidget *parent = nullptr);
    ~TEKatColDBChoice() override;
    TGridList *Grid() const { return m_grid; }
    QLabel *PositionLabel() const { return m_position; }

private:
    void updatePosition();

    TCatColTypeList *m_types;
    TDataSource *m_source;
    TGridList *m_grid;
    QLabel *m_position;
};

// Makes the type current and opens the record dialog; true on OK, after
// which the record is posted.
bool EditRecordCatCols(int typ, TDataSet *record, const QStringList &fieldNames);
// The same on a scratch row with a tick box per column; on OK the lines
// "index=klucz" of the ticked columns.
bool EditCatColsFree(int typ, QString &result);
// A value from the list; the dataset stays on the chosen row.
bool ChooseCatColValue(const QString &caption, TCatColTypeList *types, TDataSet *dataSet, int width, int height,
                       const QString &search);
