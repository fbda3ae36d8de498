#pragma once
// TEDefRaportKasowy ("Raport kasowy - definicja."): the choice of a
// registered cash report (or bank statement) to print, the desks' reports
// in one list (desk, report, first day, documents), with "Generuj tylko
// podgląd wydruku.";
// "OK" and "&Anuluj".

#include <QDate>
#include <QDialog>

#include <memory>

class QCheckBox;
class TClientDataSet;
class TDataSource;
class TGridList;

class TEDefRaportKasowy : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Raport kasowy - definicja.");

    // PreviewOnly: the box ticked at the start; Bank: the bank statements
    // (one choice per number and date).
    explicit TEDefRaportKasowy(bool PreviewOnly, bool Bank = false, QWidget *parent = nullptr);
    ~TEDefRaportKasowy() override;

    // Reads the registered reports; false (said) when there are none.
    bool Load();
    TClientDataSet *Reports() const { return m_reports.get(); }
    int ChosenDesk() const;
    QString ChosenReport() const;
    QDate ChosenDate() const;

    TGridList *GridRaporty;
    QCheckBox *ChkPodglad;

private:
    bool m_bank;
    std::unique_ptr<TClientDataSet> m_reports;
    std::unique_ptr<TDataSource> m_source;
};
