/*
 * Gives each operation below a harmless body, so a test can derive from the class without writing
 * them all.
 */
#pragma once

// A profile store that stores nothing: every operation does nothing and
// answers empty, so a test overrides only the operations it watches.

#include "stored/ProfileInterfaces.h"

class TNullProfile : public IProfile {
public:
    // Agrees with IsEmpty(); a test that makes one of them report data will usually need to
    // override the other.
    bool HasProfileData() override { return false; }
    void OpenLastUsed(int, const QString &, const QString &) override {}
    // Fails for each id, so the caller goes down its path for a profile that did not open.
    bool OpenById(const QString &) override { return false; }
    void OpenFirst(int, const QString &) override {}
    void Save() override {}
    void SaveAs(const QString &) override {}
    // The object passed in is not touched and keeps the state it had before the call.
    void LoadInto(IProfileStored *) override {}
    void PutFrom(IProfileStored *) override {}
    // The caller's string is not cleared: what it held before is still there afterwards. The same
    // goes for the list in GetProfileList().
    void ReadText(QString &) override {}
    QString GetIdn() override { return {}; }
    void SetText(const QString &) override {}
    QString GetUserIdn() override { return {}; }
    // The value is dropped, so GetUserIdn() still answers empty after it.
    void SetUserIdn(const QString &) override {}
    QString GetOwnerGUID() override { return {}; }
    void SetOwnerGUID(const QString &) override {}
    QString GetName() override { return {}; }
    bool IsEmpty() override { return true; }
    // Code that uses the object has to cope with null here.
    QObject *GetObject() override { return nullptr; }
    int ApplyUpdates() override { return 0; }
    void LoadLastUsed(IProfileStored *) override {}
    void LoadByKey(IProfileStored *) override {}
    void SaveProfile(IProfileStored *) override {}
    void SaveProfileAs(IProfileStored *, const QString &) override {}
    void RenameProfile(IProfileStored *, const QString &) override {}
    void SaveAsWithPrompt(IProfileStored *) override {}
    void ChooseProfile(IProfileStored *) override {}
    void RenameWithPrompt(IProfileStored *) override {}
    int ShowProfileDialog(IProfileStored *) override { return 0; }
    void GetProfileList(int, const QString &, const QString &, QString &) override {}
    void SaveAsTemplate(IProfileStored *, const QString &) override {}
    bool ManageTemplates(IProfileStored *) override { return false; }
    void SaveAsTemplatePrompt(IProfileStored *) override {}
    bool BrowseTemplates(IProfileStored *) override { return false; }
};
