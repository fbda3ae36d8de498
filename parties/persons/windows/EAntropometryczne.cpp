/*
 * Shows one person's measurements in an editable grid and writes the changes when the dialog is
 * closed with OK. ExecuteAntropometryczne puts the dialog on the stack, Prepare loads the person's
 * rows through the frame, and CloseQuery calls the frame's Save before the dialog goes away. The
 * frame owns both the data object and the source that joins its rows to the grid. Open has to come
 * before Save, because it tells the data object whose rows they are.
 */
#include "parties/persons/windows/EAntropometryczne.h"

#include "parties/persons/Antropometria.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "services/ScreenApplication.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFRAntropometryczne::TFRAntropometryczne(QWidget *owner)
    : TFrame(owner), Grid(new TGridList(this)), m_data(std::make_unique<TAntropometria>()),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"FRAntropometryczne"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Grid->setObjectName(u"GridWymiary"_s);
    Grid->SetOption(dgEditing, true);
    Grid->SetOption(dgIndicator, false);
    Grid->SetEmptyText(u"Brak wymaganych cech wymiarów (klasa 8)"_s);
    m_source->SetDataSet(m_data->DataSet());
    Grid->SetDataSource(m_source.get());
    column->addWidget(Grid, 1);
}

TFRAntropometryczne::~TFRAntropometryczne()
{
    // The grid is a child widget, which QWidget deletes after this class's own members are gone.
    // Unlinking it here keeps it from pointing at a destroyed source.
    Grid->SetDataSource(nullptr);
    m_source->SetDataSet(nullptr);
}

void TFRAntropometryczne::Open(const QString &PersonGUID)
{
    // Open takes no person of its own, so the key has to be set first.
    m_data->PersonGUID = PersonGUID;
    m_data->Open();
}

int TFRAntropometryczne::Save() { return m_data->Save(); }

int TFRAntropometryczne::ChangeCount() const { return m_data->ChangeCount(); }

TEAntropometryczne::TEAntropometryczne(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(u"EAntropometryczne"_s);
    SetCaption(Caption);
    auto *column = new QVBoxLayout(ContentArea());
    auto *hint = new QLabel(u"Wpisz wartości w kolumnie \"Wartość\"; pusta wartość usuwa wymiar."_s, ContentArea());
    hint->setWordWrap(true);
    Frame = new TFRAntropometryczne(ContentArea());
    column->addWidget(hint);
    column->addWidget(Frame, 1);
    resize(520, 380);
}

void TEAntropometryczne::Prepare(const QString &PersonGUID, const QString &PersonName)
{
    if (!PersonName.isEmpty())
        SetCaption(Caption + u" - "_s + PersonName);
    Frame->Open(PersonGUID);
}

bool TEAntropometryczne::CloseQuery()
{
    if (ModalResult() != mrOk)
        return true;
    try {
        Frame->Save();
        return true;
    } catch (const Exception &e) {
        ScreenErrorReport(u"Wymiary osoby nie zostały zapisane."_s, &e);
        return false;
    }
}

bool ExecuteAntropometryczne(const QString &PersonGUID, const QString &PersonName)
{
    TEAntropometryczne dialog;
    dialog.Prepare(PersonGUID, PersonName);
    return dialog.Execute();
}
