/*
 * Describes one particular move-positions wizard as plain data: its texts, grid columns and the
 * steps object that does the work. The constructor only hands this description to the base class,
 * which builds its two pages from it and calls the steps in order. The free function at the end
 * creates the wizard, runs it and passes its result back.
 */
#include "trade/exports/windows/E_PrzepinaniePozycjiOPNG_Wizard.h"

#include "trade/exports/MovePositions.h"

using namespace Qt::StringLiterals;

namespace {

const TPrzepinaniePozycjiKind &opngKind()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for every wizard. With EndWhenLeft false, leaving without finishing makes no closing
    // Finish call from the base destructor.
    static const TPrzepinaniePozycjiKind kind{
        .ObjectName = u"EPrzepinaniePozycjiOpng_Wizard"_s,
        .Caption = u"Przepinianie pozycji do innego dokumentu"_s,
        .PositionsPrompt = u"Zaznacz pozycje które chcesz przepiąć do innego dokumentu"_s,
        .PositionsTitle = u"Pozycje do przeniesienia"_s,
        .PositionsGrid = u"GridOppo"_s,
        .PositionsColumns = {{u"checked"_s, u"Przepnij"_s, 3},
                             {u"Header"_s, u"Zamówienie:  "_s, 16},
                             {u"lp"_s, u"Lp"_s, 4},
                             {u"TowrSymb"_s, u"Towr. symbol"_s, 12},
                             {u"TowrNazwa"_s, u"Towr. nazwa"_s, 28},
                             {u"DataWplywu"_s, u"Data wpływu"_s, 10},
                             {u"ilosc"_s, u"Ilość"_s, 10},
                             {u"Cena"_s, u"Cena"_s, 10}},
        .TargetsPrompt = u"Wybierz dokument do którego chcesz podpiąć pozycje"_s,
        .TargetsTitle = u"Dokumenty"_s,
        .TargetsGrid = u"GridOpng"_s,
        .TargetsColumns = {{u"Header"_s, u"Dokument"_s, 30}, {u"DataWplywu"_s, u"Data wpływu"_s, 10}},
        .CheckCaption = u"Zaznacz"_s,
        .UncheckCaption = u"Odznacz"_s,
        .Steps = &TMovePositions::Steps(),
        .EndWhenLeft = false,
    };
    return kind;
}

}   // namespace

TEPrzepinaniePozycjiOpng_Wizard::TEPrzepinaniePozycjiOpng_Wizard(const QString &SourceGuid, const QString &CalcVer,
                                                                 QWidget *owner)
    : TEPrzepinaniePozycji_Wizard(opngKind(), SourceGuid, CalcVer, owner)
{}

bool ExecuteMovePositionsWizard(const QString &SourceGuid, const QString &CalcVer)
{
    // The wizard has no owner and lives on the stack, so it is destroyed on return, after Run has
    // shown any message.
    TEPrzepinaniePozycjiOpng_Wizard wizard(SourceGuid, CalcVer);
    return wizard.Run();
}
