/*
 * Builds the delivery method editor, with its fields bound to the inherited DS, and fills its
 * combos once, in the constructor. Three lists come from the dictionaries module and the fourth
 * from the IForwarders service, which may be absent. The "..." button runs chooseForwarder, which
 * lets that service write the field and then makes sure the combo has an entry for the new value.
 */
#include "dictionaries/slowniki/windows/ESpedycje.h"

#include "dictionaries/slowniki/D_Slowniki.h"

#include "controls/DBKeyCombo.h"
#include "records/DBEdit.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The rows of a primary dictionary list of the dictionaries module: idn and opis.
QList<QPair<QString, QString>> forwardingList(const char *name)
{
    // Any reason for having no rows (no module, an unknown or closed list, an empty one) gives an
    // empty result, so the window can still be built. Otherwise the shared list gets its position
    // back after the walk.
    QList<QPair<QString, QString>> entries;
    TDSlowniki *module = DSlowniki();
    TClientDataSet *list = module ? module->DataSet(QString::fromLatin1(name)) : nullptr;
    if (!list || !list->Active() || list->IsEmpty())
        return entries;
    const TBookmark current = list->GetBookmark();
    list->DisableControls();
    for (list->First(); !list->Eof(); list->Next())
        entries.append({list->FieldByName(QStringLiteral("idn"))->AsString(),
                        list->FieldByName(QStringLiteral("opis"))->AsString()});
    list->GotoBookmark(current);
    list->EnableControls();
    return entries;
}

}   // namespace

TESpedycje::TESpedycje(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("ESpedycje"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    const auto combo = [this](const char *name, const char *field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(TabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        // The width follows the minimum length of 30 characters and not the longest entry, so long
        // dictionary texts do not stretch the window. The entries can still be read in full in the
        // drop-down as far as its width allows.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(30);
        c->SetEntries(entries);
        return c;
    };
    // The three text edits share one limit of 50 typed characters.
    const auto edit = [this](const char *name, const char *field) {
        TDBEdit *e = NewDBEdit(TabGeneral, DS, QString::fromLatin1(field), QString::fromLatin1(name), 40);
        e->setMaxLength(50);
        return e;
    };
    ERodzajSpedycji = combo("ERodzajSpedycji", "RodzajSpedycji", forwardingList("CDSRodzajSpedycji"));
    ETypTrans = combo("ETypTrans", "TypTransportu", forwardingList("CDSTypTransportu"));
    EPlatnoscSpedycji = combo("EPlatnoscSpedycji", "PlatnoscSpedycji", forwardingList("CDSPlatnoscSpedycji"));
    IForwarders *forwarders = Forwarders();
    ESpedytor = combo("ESpedytor", "Spedytor", forwarders ? forwarders->List() : QList<QPair<QString, QString>>{});
    // The forwarder's list opens wide enough for symbol and name.
    ESpedytor->view()->setMinimumWidth(500);
    btnPobierzKontr = new QPushButton(QStringLiteral("..."), TabGeneral);
    btnPobierzKontr->setObjectName(QStringLiteral("btnPobierzKontr"));
    btnPobierzKontr->setToolTip(ChooseForwarderCaption);
    btnPobierzKontr->setMaximumWidth(btnPobierzKontr->fontMetrics().averageCharWidth() * 7);
    btnPobierzKontr->setEnabled(forwarders != nullptr);
    connect(btnPobierzKontr, &QPushButton::clicked, this, [this] { Guarded([this] { chooseForwarder(); }); });
    dbeOpis = edit("dbeOpis", "Opis");
    EPrzyjmujacy = edit("EPrzyjmujacy", "Przyjmujacy");
    EPrzyjmujacyNr = edit("EPrzyjmujacyNr", "PrzyjmujacyNr");

    // The combo and its button share one form row through this container. The combo is passed to
    // AddFormRow separately, so that the label can refer to it and not to the container.
    auto *forwarder = new QWidget(TabGeneral);
    auto *forwarderRow = new QHBoxLayout(forwarder);
    forwarderRow->setContentsMargins(0, 0, 0, 0);
    forwarderRow->addWidget(ESpedytor, 1);
    forwarderRow->addWidget(btnPobierzKontr);

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("&Rodzaj spedycji:"), ERodzajSpedycji);
    AddFormRow(form, QStringLiteral("&Typ transportu:"), ETypTrans);
    AddFormRow(form, QStringLiteral("&Płatność:"), EPlatnoscSpedycji);
    AddFormRow(form, QStringLiteral("&Spedytor:"), forwarder, ESpedytor);
    AddFormRow(form, QStringLiteral("&Opis:"), dbeOpis);
    AddFormRow(form, QStringLiteral("Przyjmują&cy:"), EPrzyjmujacy);
    AddFormRow(form, QStringLiteral("&Nr przyjmującego:"), EPrzyjmujacyNr);
    resize(560, 360);
}

// Both the field and the service are asked for again at each click. If the dataset is closed, has
// no Spedytor field or the service is gone, nothing happens.
void TESpedycje::chooseForwarder()
{
    TDataSet *ds = DS->DataSet();
    TField *field = ds && ds->Active() ? ds->FindField(QStringLiteral("Spedytor")) : nullptr;
    IForwarders *forwarders = Forwarders();
    if (!field || !forwarders)
        return;
    QString text;
    // On a true answer the field already holds the chosen GUID, so the code below reads the new
    // value from it. A refusal ends here, before the combo is touched.
    if (!forwarders->Choose(field, ChooseForwarderCaption, text))
        return;
    // A counterparty chosen outside the forwarders joins the list, so the
    // combo shows it.
    if (ESpedytor->findData(field->AsString()) < 0) {
        // The entry goes to the end and is selected by its index: with 5 forwarders listed, the
        // new one gets index 5 and the count becomes 6. It lives only in this combo; the
        // forwarders' own list is not written here.
        ESpedytor->addItem(text, field->AsString());
        ESpedytor->setCurrentIndex(ESpedytor->count() - 1);
    }
}
