#pragma once
// The operations register's window tests' user: Ewa in the access groups of
// her own and "{G1}" (and any more the test names), logged on as the
// program's session, with level 4 on the sales documents' rights key on the
// server and level 5 on every group's key in the program; the kinds read
// anew and the new-document places registered.

#include "trade/registers/windows/NewDocumentPlaces.h"
#include "trade/registers/tests/ServerRights.h"
#include "trade/documents/OperKinds.h"
#include "trade/documents/tests/DocumentFixture.h"
#include "goods/delta/D_OperDelta.h"

#include "places/D_GUI_Sorvan.h"

#include <memory>

class RegisterUserFixture : public DocumentController {
protected:
    // ExtraGroups: more rows of the groups' list, e.g. ", ('EWA', 'ALL')".
    void SetUpRegisterUser(const QString &ExtraGroups = QString())
    {
        const QString auth = QStringLiteral("`%1_auth`").arg(Db().Name());
        exec(QStringLiteral("DELETE FROM %1.grupy_osob WHERE osobaGUID = 'EWA'").arg(auth));
        exec(QStringLiteral("INSERT INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('EWA', 'EWA'), ('EWA', '{G1}')%2")
                 .arg(auth, ExtraGroups));
        GrantServerRight(*conn, Db().Name(), QStringLiteral("EWA"), RightsPathOfGrupa(kgST), 4);
        LogProgramSession(QStringLiteral("EWA"), QStringLiteral("ewa"));
        ResetOperKinds();
        for (int g = kgST; g <= kgZP; ++g)
            user->Levels[RightsPathOfGrupa(g)] = 5;
        AddNewDocumentPlaceRegistrations();
        places = std::make_unique<TDGUI_Sorvan>();
    }
    void TearDownRegisterUser()
    {
        places.reset();
        FreeOperDelta();
        ResetOperKinds();
        DropServerRights(*conn, Db().Name(), QStringLiteral("EWA"));
    }

    std::unique_ptr<TDGUI_Sorvan> places;
};
