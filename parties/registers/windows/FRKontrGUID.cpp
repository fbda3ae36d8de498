#include "parties/registers/windows/FRKontrGUID.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "controls/JDBControls.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

TFRKontrGUID::TFRKontrGUID(QWidget *parent) : TFrame(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FRKontrGUID"));
    Box = new QGroupBox(QStringLiteral(" Identyfikacja kontrahenta "), this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Box);
    LName = new TDBTextEx(Box);
    LName->setObjectName(QStringLiteral("LKontrNazwa"));
    LName->SetDataSource(m_source.get());
    LName->SetDrawLabel(false);
    LName->SetDrawBorder(true);
    BtnKontrah = new QToolButton(Box);
    BtnKontrah->setObjectName(QStringLiteral("BtnKontrah"));
    BtnKontrah->setText(QStringLiteral("Kontrahent..."));
    BtnKontrah->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(BtnKontrah);
    ActionPrzypisz = menu->addAction(QStringLiteral("Przypisz kontrahenta..."));
    ActionUsun = menu->addAction(QStringLiteral("Usuń kontrahenta"));
    ActionKontaktyAktualny = menu->addAction(QStringLiteral("Ustaw kontakty na aktualnego kontrahenta"));
    ActionKontaktyInny = menu->addAction(QStringLiteral("Ustaw kontakty na innego kontrahenta"));
    ActionKontaktyAktualny->setVisible(false);
    ActionKontaktyInny->setVisible(false);
    BtnKontrah->setMenu(menu);
    auto *row = new QHBoxLayout(Box);
    row->addWidget(LName, 1);
    row->addWidget(BtnKontrah);
    const auto guarded = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const std::exception &e) {
            ScreenWarning(QString::fromUtf8(e.what()));
        }
    };
    connect(BtnKontrah, &QToolButton::clicked, this, [this, guarded] { guarded([this] { AssignKontrah(); }); });
    connect(ActionPrzypisz, &QAction::triggered, this, [this, guarded] { guarded([this] { AssignKontrah(); }); });
    connect(ActionUsun, &QAction::triggered, this, [this, guarded] { guarded([this] { ClearKontrah(); }); });
    connect(ActionKontaktyAktualny, &QAction::triggered, this,
            [this, guarded] { guarded([this] { MoveContacts(); }); });
    connect(ActionKontaktyInny, &QAction::triggered, this,
            [this, guarded] { guarded([this] { MoveContactsToOther(); }); });
}

TFRKontrGUID::~TFRKontrGUID() = default;

void TFRKontrGUID::Bind(TDataSet *DataSet, const QString &KeyField, const QString &NameField)
{
    m_dataSet = DataSet;
    m_keyField = KeyField;
    m_nameField = NameField;
    m_source->SetDataSet(DataSet);
    LName->SetDataField(NameField);
}

namespace {

void editRow(TDataSet *ds)
{
    if (ds->State() == dsBrowse)
        ds->Edit();
}

}   // namespace

void TFRKontrGUID::RefreshName()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    TField *key = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_keyField) : nullptr;
    TField *name = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_nameField) : nullptr;
    if (!place || !key || !name)
        return;
    QString text;
    if (!key->AsString().isEmpty())
        place->GetKeyDisplayText(key->Value(), text);
    if (name->AsString() == text)
        return;
    editRow(m_dataSet);
    name->SetAsString(text);
}

void TFRKontrGUID::ClearKontrah()
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    editRow(m_dataSet);
    if (TField *name = m_dataSet->FindField(m_nameField))
        name->Clear();
    if (TField *key = m_dataSet->FindField(m_keyField))
        key->SetAsString(QString());
}

bool TFRKontrGUID::AssignKontrah()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    TField *key = m_dataSet && m_dataSet->Active() ? m_dataSet->FindField(m_keyField) : nullptr;
    if (!place || !key)
        return false;
    const QString before = key->AsString();
    const bool chosen = place->GUI_ChoiceForField(key, QString());
    if (chosen && key->AsString() != before && ScreenQuestion(MoveContactsQuestion, true))
        MoveContacts();
    RefreshName();
    return chosen;
}

void TFRKontrGUID::MoveContacts(const QString &KontrGUID)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !m_dataSet || !m_dataSet->Active())
        return;
    const TField *key = m_dataSet->FindField(m_keyField);
    const TField *guid = m_dataSet->FindField(QStringLiteral("GUID"));
    const QString kontr = KontrGUID.isEmpty() && key ? key->AsString() : KontrGUID;
    if (kontr.isEmpty() || !guid || guid->AsString().isEmpty())
        return;
    work->ExecSQL(
        QStringLiteral(" CALL PIM_Tools('PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA', '', %1, %2, '', '', '', '') ")
            .arg(ConnectionQuotedText(kontr), ConnectionQuotedText(guid->AsString())));
}

void TFRKontrGUID::MoveContactsToOther()
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place || !place->GUI_Browse())
        return;
    MoveContacts(VarToStr(place->GetCurrentKey()));
}
