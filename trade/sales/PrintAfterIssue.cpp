/*
 * Decides whether a document just issued is printed, and with which scenario and options. The
 * print mode comes from the caller or from the document kind, may lead to a question, and then
 * goes to a presenter function, followed by an entry in the activity log. When the presenter road
 * is switched off or there is no presenter, a message is shown and rules by group and kind settle
 * the result. Mode 0 ends the work at once, and mode 4 skips both the kind's own mode and the
 * question.
 */
#include "trade/sales/PrintAfterIssue.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/Params.h"
#include "services/ErrorReporting.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"
#include "shells/ActivityLog.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

TIssuePresenter DocumentsIssuePresenter()
{
    // A presenter is created here only to learn whether one can be had. If not, the returned
    // function is empty, and PrintAfterIssue tests for that before using it.
    if (!NewPresentRep(PresentRepDocuments))
        return {};
    return [](const QString &scenario, const QString &document, int printKind, const QString &printVariant,
              const QString &opts) {
        // Each call gets a presenter of its own, so nothing is carried over from one printout to
        // the next. If none can be created by then, the exception reaches the caller of the
        // function.
        std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
        if (!presenter)
            throw Exception(PresentRepMissingMessage);
        const TPresentMode mode = printKind == 2 ? pmPreview : printKind == 3 ? pmPDF : pmPrint;
        QString params = opts;
        // PrintAfterIssue ends each option with a carriage return, while the presenter is given
        // semicolons: "aFirstPrint=1\rSimplePath=1\r" becomes "aFirstPrint=1;SimplePath=1;".
        params.replace(u'\r', u';');
        return presenter->PresentForGUID(scenario, document, mode, Variant(),
                                         printVariant.isEmpty() ? Variant() : Variant(printVariant), params);
    };
}

bool PrintAfterIssue(const TIssuedDocument &Doc, int Mode, int PrintKind, TIssuePresenter Presenter,
                     const std::function<void()> &ClosePrinted)
{
    IRegKelt *store = RegKelt();
    const QString path = u"Wydruki\\FV"_s;
    // Without a settings store each setting takes the default given at its call, so those defaults
    // also decide how the function behaves then.
    const auto flag = [store](const QString &key, bool def, const QString &section) {
        return store ? store->ReadBool(key, def, section) : def;
    };
    const auto text = [store, &path](const QString &key, const QString &def) {
        return store ? store->ReadString(key, def, path) : def;
    };
    if (Mode == 0)
        return false;
    // The kind's own print mode, unless the caller wants no dialog at all.
    if (Mode != 4 && flag(u"Domyslny tryb druku z operdoc"_s, true, path))
        if (IConnectSupport *work = ConnectSupport()) {
            TParams p;
            p.CreateParam(ftInteger, u"k"_s).SetValue(Doc.Kind);
            // Stays -1 unless the query finds a value, and a negative value keeps the caller's
            // mode. With Mode 1 and PrintAutomat 2 the work goes on as mode 2 and can reach the
            // question below; PrintAutomat 0 turns printing off for the kind.
            int automat = -1;
            if (work->GetInteger(u"SELECT PrintAutomat FROM operdoc WHERE rodzaj = :k"_s, u"PrintAutomat"_s, automat, &p) &&
                automat >= 0)
                Mode = automat;
            if (Mode == 0)
                return false;
        }
    // Only mode 2 can ask. With the first setting off, mode 2 goes on without a question; with the
    // first on and the second off, nothing is printed.
    if (Mode != 4 && flag(u"Pytaj o wydruk powystawieniu FV old"_s, true, path) && Mode == 2) {
        if (!flag(u"Pytaj o wydruk powystawieniu FV"_s, true, path))
            return false;
        if (!ScreenQuestion(u"Czy chcesz teraz drukować dokument\r\"%1\""_s.arg(Doc.Caption), true))
            return false;
    }
    // A presenter passed by the caller takes precedence over the default one, which may itself be
    // empty.
    if (!Presenter)
        Presenter = DocumentsIssuePresenter();
    // The scenario printouts are this program's printouts, so they are the
    // default road.
    if (flag(u"Drukuj FV w FR3"_s, true, path) && Presenter) {
        QString options = u"aAutomatic=%1\r"_s.arg(Mode);
        const QString variant = Mode == 4 ? u"NoDialog"_s : QString();
        // This replaces the aAutomatic option instead of adding to it. It is avoided by the
        // printer setting or by listing the kind among the exceptions. The semicolons around the
        // number keep kind 1 from matching ";11;".
        if (!flag(u"Pytaj o drukarke powystawieniu FV"_s, false, path) &&
            !text(u"Pytaj o drukarke powystawieniu dok wyjatki"_s, u";-1;"_s).contains(u";%1;"_s.arg(Doc.Kind)))
            options = u"PrintWithNoDialogs=1\r"_s;
        if (flag(u"Szybki wydruk operacji po zapisie"_s, false, path))
            options += u"SimplePath=1\r"_s;
        // With default settings and kind 5 the options end as
        // "aFirstPrint=1\rPrintWithNoDialogs=1\r".
        options = u"aFirstPrint=1\r"_s + options;
        // Kinds 0 and 2 have settings of their own with a named default scenario; other kinds use
        // the general one, which may be empty.
        QString scenario = text(u"Domyslny wydruk FV"_s, QString());
        if (Doc.Kind == 0)
            scenario = text(u"Domyslny wydruk po wystawieniu paragonu"_s, u"STPRN_PARAGON_I_DOKUMENT"_s);
        else if (Doc.Kind == 2)
            scenario = text(u"Domyslny wydruk po wystawieniu ST RU"_s, u"STPRN_PARAGON_I_DOKUMENT"_s);
        bool printed = false;
        try {
            printed = Presenter(scenario, Doc.Guid, PrintKind, variant, options);
        } catch (const Exception &) {
            // A failed scenario is tried once more with no scenario name and with dialogs turned
            // off. Only a second failure is shown to the user, and printed then stays false.
            try {
                printed = Presenter(QString(), Doc.Guid, PrintKind, variant, u"PrintWithNoDialogs=1\r"_s + options);
            } catch (const Exception &e) {
                ShowErrorText(u"Errorek: "_s + e.Message());
            }
        }
        // The callback needs a successful printout, a function to call and a setting that is off
        // by default.
        if (printed && ClosePrinted && flag(u"ZamknijWydrukowanaOperacje"_s, false, QString()))
            ClosePrinted();
        if (IActivityLog *log = ActivityLog()) {
            if (PrintKind == 1)
                log->LogAction(3, 6, Doc.Guid,
                               u"Wydruk po wystawieniu. Data: "_s +
                                   QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s),
                               QString());
            else
                log->LogAction(3, 7, Doc.Guid, u"Wydruk po wystawieniu"_s, QString());
        }
        return printed;
    }
    ScreenMessage(u"Wydruk niedostępny (QR)"_s);
    bool printed = false;
    if (Doc.Group == 2) {
        // Kinds 11 and 13 of group 2 can be handed to the presenter as a preview (print kind 2).
        // That does not count as printed, so the result is false.
        if ((Doc.Kind == 11 || Doc.Kind == 13) && store && store->ReadInteger(u"Zewnetrzny wydruk RW_PW"_s, 0, u"Wydruki"_s) == 1) {
            // The RW/PW printout of the trade presenter, previewed.
            if (Presenter) {
                try {
                    Presenter(u"STZTMGZM_RWPW"_s, Doc.Guid, 2, QString(), QString());
                } catch (const Exception &e) {
                    ShowErrorText(u"Errorek: "_s + e.Message());
                }
            }
            return false;
        }
        if (store && store->ReadInteger(u"Wydruk MG dwuliniowy"_s, 0, u"Wydruki"_s) != 0)
            return false;
        printed = true;
    }
    // The uniform printout carries the WZ: nothing to print here.
    if ((flag(u"JednolityWydrukPZ"_s, false, u"Wydruki\\PZ"_s) && (Doc.Kind == 62 || Doc.Kind == 81)) ||
        (flag(u"JednolityWydrukWZ"_s, false, u"Wydruki\\WZ"_s) && (Doc.Kind == 50 || Doc.Kind == 80))) {
        // With the setting off, no question is asked. A "no" leaves printed as the group rule
        // above set it and does not reset it to false.
        if (!flag(u"Pytac o wydruk WZ"_s, false, u"Wydruki\\WZ"_s) ||
            ScreenQuestion(u"Czy ma zostać wydrukowany dokument WZ ???"_s, true))
            printed = true;
    }
    if ((Doc.Kind == 0 || Doc.Kind == 2) && flag(u"WydrukujParagonFiskalnyZamiastDokumentu"_s, false, u"Wydruki"_s) &&
        Presenter) {
        try {
            Presenter(u"STPRN_PARAGON"_s, Doc.Guid, PrintKind, QString(), u"PrintWithNoDialogs=1\r"_s);
        } catch (const Exception &e) {
            ShowErrorText(u"Errorek: "_s + e.Message());
        }
        printed = true;
    }
    return printed;
}
