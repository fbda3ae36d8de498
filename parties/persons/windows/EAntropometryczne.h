#pragma once
// The measurements of a person (for work clothing): TFRAntropometryczne
// shows every required feature of class 8 with the person's value, the
// values typed in place; TEAntropometryczne "Wymiary osoby" holds it for
// one person, OK saving the changed values. The persons window's "Dane"
// menu opens it until the person editor that embeds the frame comes.

#include "dialogs/E_OkCancelDlg.h"
#include "ui/Frame.h"

#include <memory>

class TAntropometria;
class TDataSource;
class TGridList;

class TFRAntropometryczne : public TFrame {
    Q_OBJECT
public:
    explicit TFRAntropometryczne(QWidget *owner = nullptr);
    ~TFRAntropometryczne() override;

    // Shows the person's features and values.
    void Open(const QString &PersonGUID);
    // Writes the changed values and reads them again; the statements run.
    int Save();
    [[nodiscard]] int ChangeCount() const;
    [[nodiscard]] TAntropometria *Data() const { return m_data.get(); }

    TGridList *Grid;

private:
    std::unique_ptr<TAntropometria> m_data;
    std::unique_ptr<TDataSource> m_source;
};

class TEAntropometryczne : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Wymiary osoby");

    explicit TEAntropometryczne(QWidget *owner = nullptr);

    // The person's values, the caption naming the person.
    void Prepare(const QString &PersonGUID, const QString &PersonName);

    TFRAntropometryczne *Frame;

protected:
    // OK saves; a refused save shows the server's text and keeps the dialog open.
    bool CloseQuery() override;
};

// Runs "Wymiary osoby" for the person; true when saved.
bool ExecuteAntropometryczne(const QString &PersonGUID, const QString &PersonName);
