#pragma once
// TFRKontrah_Stan_Rozrach: the settlement page of one counterparty (the
// counterparty information dialog embeds it): the open documents of its
// payer, their sums and the longest delay, and the server's short summary.
// Both lists are the server's; the frame only shows them and reloads them
// when it is given another counterparty.

#include "parties/kontrah/windows/KontrahInfoFrames.h"

#include <QWidget>
#include <memory>

class QLabel;
class TClientDataSet;
class TDataSource;
class TGridList;

class TFRKontrah_Stan_Rozrach : public QWidget {
    Q_OBJECT
public:
    static inline const QString EmptyText = QStringLiteral("(Brak zasobów)");

    explicit TFRKontrah_Stan_Rozrach(QWidget *parent = nullptr);
    ~TFRKontrah_Stan_Rozrach() override;

    // Stores the counterparty and reloads both lists; the same GUID again does nothing.
    void SetKontrahGUID(const QString &KontrGUID);
    [[nodiscard]] QString KontrahGUID() const { return m_guid; }

    TClientDataSet *cdsRozrach() const { return m_docs.get(); }
    TClientDataSet *cdsRozrachInfo() const { return m_info.get(); }
    TGridList *GridRozrach = nullptr;
    TGridList *GridInfo = nullptr;
    // The sums of the documents ("Kwota", "Rozliczono", "Pozostało", "Maks:" of the days).
    QLabel *Footer = nullptr;
    // How many times the lists were read (once per new counterparty).
    int Loads = 0;

private:
    void reload();

    QString m_guid;
    std::unique_ptr<TClientDataSet> m_docs, m_info;
    TDataSource *m_docsSource = nullptr;
    TDataSource *m_infoSource = nullptr;
};

// The counterparty information dialog's frames with this settlement page;
// the CRM frame stays the one installed before.
class TSettlementKontrahInfoFrames : public IKontrahInfoFrames {
public:
    explicit TSettlementKontrahInfoFrames(std::shared_ptr<IKontrahInfoFrames> Previous);
    QWidget *CrmTasksFrame(QWidget *Parent, const QString &KontrGUID) override;
    void SetCrmTasksKey(QWidget *Frame, const QString &KontrGUID) override;
    QWidget *SettlementFrame(QWidget *Parent) override;
    void SetSettlementKey(QWidget *Frame, const QString &KontrGUID) override;

private:
    std::shared_ptr<IKontrahInfoFrames> m_previous;
};
