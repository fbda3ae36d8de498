#pragma once
// TEDekl_VAT27: the editor of a VAT-27 (the domestic summary of supplies
// whose buyer settles the tax). The user states the filling date and the
// contact telephone; the rows are the server's, worked out from the
// period's documents after every save, shown by part with the parts' sums.
// In a correction the user marks the rows whose data changed ("Nastąpiła
// zmiana danych", space or double click); the marks are saved with the
// header, a first filing saves the header only.

#include "bases/EData.h"

#include <QHash>

#include <memory>

class QLabel;
class TClientDataSet;
class TDataSource;
class TDBEdit;
class TGridList;
class TJDBDateEdit;

class TEDekl_VAT27 : public TEData {
    Q_OBJECT
public:
    explicit TEDekl_VAT27(QWidget *owner = nullptr);
    ~TEDekl_VAT27() override;

    TClientDataSet *Rows() const { return m_rows.get(); }
    bool IsCorrection() const { return m_correction; }
    // The current row's change mark turned over (a correction only).
    void ToggleCurrentMark();

    QLabel *LabelOkres, *LabelSums;
    TJDBDateEdit *EditDataWypelnienia;
    TDBEdit *EditTelKontakt;
    TGridList *GridPoz;
    QAction *ActionZmiana;

    static inline const QString FirstCaption = QStringLiteral("Informacja podsumowująca w obrocie krajowym");
    static inline const QString CorrectionCaption =
        QStringLiteral("Korekta informacji podsumowującej w obrocie krajowym");

protected:
    void BindData() override;
    bool IsModified() override;
    void AfterShowData() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readRows();

    bool m_correction = false;
    bool m_marksChanged = false;
    TDataSource *m_rowsSource;
    std::unique_ptr<TClientDataSet> m_rows;
    QHash<QString, int> m_loadedMarks;
};
