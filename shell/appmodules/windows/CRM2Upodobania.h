#pragma once
// The CRM preferences place: a place without a register that keeps two
// preferences of the CRM sub-main window, "UseTimerLP" and
// "AktywacjaNaRuchMyszaLP" (both true until stored otherwise), as the
// preferences profile "DBPlacesCRM2Upodobania" of kind 121212.

#include <QString>
#include <memory>

class IUpodobania;
class IProfile;

inline constexpr int CRM2UpodobaniaType = 121212;
inline const QString CRM2UpodobaniaStoredName = QStringLiteral("DBPlacesCRM2Upodobania");

class IDBPlacesCRM2Upodobania {
public:
    virtual ~IDBPlacesCRM2Upodobania() = default;
    virtual bool GetUseTimerLP() const = 0;
    // Nothing when unchanged; otherwise the value is kept and saved.
    virtual void SetUseTimerLP(bool Value) = 0;
    virtual bool GetAktywacjaNaRuchMyszaLP() const = 0;
    virtual void SetAktywacjaNaRuchMyszaLP(bool Value) = 0;
};

class TDBPlacesCRM2Upodobania : public IDBPlacesCRM2Upodobania {
public:
    // Loads the preferences from the store (Profiles() when none is given;
    // none at all leaves the defaults and saves nothing).
    explicit TDBPlacesCRM2Upodobania(IProfile *Store = nullptr);
    ~TDBPlacesCRM2Upodobania() override;

    bool GetUseTimerLP() const override { return m_useTimer; }
    void SetUseTimerLP(bool Value) override;
    bool GetAktywacjaNaRuchMyszaLP() const override { return m_activateOnMouse; }
    void SetAktywacjaNaRuchMyszaLP(bool Value) override;

    IUpodobania *Preferences() const { return m_preferences.get(); }

protected:
    virtual std::shared_ptr<IUpodobania> CreatePreferences();
    virtual void InitPreferences();

private:
    void store(const QString &Name, bool Value);

    IProfile *m_store;
    std::shared_ptr<IUpodobania> m_preferences;
    bool m_useTimer = true;
    bool m_activateOnMouse = true;
};

// The place of the run (made between the creations of the CRM's
// dictionaries and of the CRM module); nullptr before.
IDBPlacesCRM2Upodobania *DBPlacesCRM2Upodobania();
// Makes the place of the run; raises what its creation raises.
void CreateCRM2Upodobania();
void ReleaseCRM2Upodobania();
