#pragma once
// TFROsobyInfo: a person's basic data and sizes: the box "Dane podstawowe
// " (names and the department), a hidden box of "Nr ewid." (info1) and
// "Nr szafy" (info2), and the box "Rozmiary   " holding the person's
// measurements frame (TFRAntropometryczne). Apply posts the person row,
// writes the sizes and applies the person dataset again.

#include "ui/Frame.h"

#include <memory>

class QGroupBox;
class TDataSource;
class TDBEdit;
class TFRAntropometryczne;
class TPersistentDataSetShell;

class TFROsobyInfo : public TFrame {
    Q_OBJECT
public:
    explicit TFROsobyInfo(QWidget *parent = nullptr);
    ~TFROsobyInfo() override;

    // The person shell (not owned) whose dataset the edits show.
    void Bind(TPersistentDataSetShell *Shell);
    // The sizes of the person of the key.
    void LoadSizes(const QString &PersonGUID);
    // The person row or the sizes hold changes.
    [[nodiscard]] bool IsModified() const;
    // Post, write the sizes, apply the person dataset; false when the apply failed.
    bool Apply();
    void FocusNrEwid();
    void SetBasicVisible(bool On);

    QGroupBox *BoxPodstawowe, *BoxEwidencja, *BoxRozmiary;
    TDBEdit *ENazwisko, *EImiona, *EDzial, *EInfo1, *EInfo2;
    TFRAntropometryczne *FRAntropometryczne;

private:
    static void AddRowTo(class QFormLayout *Form, const QString &Caption, QWidget *Field);
    TPersistentDataSetShell *m_shell = nullptr;
    std::unique_ptr<TDataSource> m_source;
    QString m_personGUID;
};
