/*
 * Supplies the captions, grid columns and server steps with which the shared position-moving
 * wizard works on orders. ExecutePrzepinaniePozycjiZM builds the wizard for one order and runs it,
 * while the pages and their flow come from the base class.
 */
#include "orders/register/windows/E_PrzepinaniePozycjiZM_Wizard.h"

#include "orders/register/OrdersMove.h"

using namespace Qt::StringLiterals;

namespace {

const TPrzepinaniePozycjiKind &ordersKind()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every wizard opened later. Designated initialisers must follow the order in which
    // the struct declares its members. A column entry gives the field name, the heading and a
    // width.
    static const TPrzepinaniePozycjiKind kind{
        .ObjectName = u"EPrzepinaniePozycjiZM_Wizard"_s,
        .Caption = TEPrzepinaniePozycjiZM_Wizard::WizardCaption,
        .PositionsPrompt = u"Zaznacz pozycje, które chcesz przenieść do innego zamówienia"_s,
        .PositionsTitle = u"Niezrealizowane pozycje zamówień"_s,
        .PositionsGrid = u"GridZmPo"_s,
        .PositionsColumns = {{u"checked"_s, u"Przepnij"_s, 3},
                             {u"Header"_s, u"Zamówienie:  "_s, 34},
                             {u"lp"_s, u"Lp"_s, 4},
                             {u"TowrSymb"_s, u"Towr. symbol"_s, 12},
                             {u"TowrNazwa"_s, u"Towr. nazwa"_s, 28},
                             {u"TerminRealizacji"_s, u"Termin realizacji"_s, 10},
                             {u"ilosc"_s, u"Ilość"_s, 10},
                             {u"zrealizowano"_s, u"Zrealizowano"_s, 10},
                             {u"Cena"_s, u"Cena"_s, 10}},
        .TargetsPrompt = u"Wybierz zamówienie, do którego przenieść pozycje"_s,
        .TargetsTitle = u"Zamówienia niezrealizowane"_s,
        .TargetsGrid = u"GridZmNg"_s,
        .TargetsColumns = {{u"NrZamw"_s, u"Nr zamówienia"_s, 24}, {u"TerminRealizacji"_s, u"Termin realizacji"_s, 12}},
        .CheckCaption = u"Zaznacz pozycję"_s,
        .UncheckCaption = u"Odznacz pozycję"_s,
        .Steps = &TOrdersMove::Steps(),
        .EndWhenLeft = true,
    };
    return kind;
}

}   // namespace

TEPrzepinaniePozycjiZM_Wizard::TEPrzepinaniePozycjiZM_Wizard(const QString &OrderGUID, QWidget *owner)
    : TEPrzepinaniePozycji_Wizard(ordersKind(), OrderGUID, QString(), owner)
{}

bool ExecutePrzepinaniePozycjiZM(const QString &OrderGUID)
{
    TEPrzepinaniePozycjiZM_Wizard wizard(OrderGUID);
    return wizard.Run();
}
