#pragma once
// A stored component builds its settings text from its published properties
// (through its property store, as an ini text), or keeps one plain text
// (StoreAsText), or lets a descendant make the text (StoreCustomText). It
// keeps its initial settings for "restore", and reads and writes files.

#include "stored/CustomStoreProps.h"
#include "core/ObjectTextStream.h"
#include "core/Event.h"
#include "stored/PersistStoredComponent.h"

#include <QIODevice>
#include <memory>

class TDataSet;

TARNIK_EXCEPTION(EFOpenError, EStreamError)
TARNIK_EXCEPTION(EFCreateError, EStreamError)

class TStoredComponent : public TPersistStoredComponent {
    Q_OBJECT
    Q_PROPERTY(TMethod OnAfterSetProps READ OnAfterSetPropsMethod WRITE SetOnAfterSetPropsMethod)
    Q_PROPERTY(TMethod OnBeforeGetProps READ OnBeforeGetPropsMethod WRITE SetOnBeforeGetPropsMethod)
    Q_PROPERTY(QString Descryption READ Descryption WRITE SetDescryption)
    Q_PROPERTY(TMethod OnGetStoredDataSet READ OnGetStoredDataSetMethod WRITE SetOnGetStoredDataSetMethod)
    Q_PROPERTY(TMethod OnCheckDataSetProfile READ OnCheckDataSetProfileMethod WRITE SetOnCheckDataSetProfileMethod)
    Q_PROPERTY(TMethod OnToVisual READ OnToVisualMethod WRITE SetOnToVisualMethod)
    Q_PROPERTY(TMethod OnFromVisual READ OnFromVisualMethod WRITE SetOnFromVisualMethod)
    Q_PROPERTY(TMethod OnWantEditProfile READ OnWantEditProfileMethod WRITE SetOnWantEditProfileMethod)
    Q_PROPERTY(TMethod OnWantChoiceProfile READ OnWantChoiceProfileMethod WRITE SetOnWantChoiceProfileMethod)
    Q_PROPERTY(TMethod OnAfterRestoreInitialProps READ OnAfterRestoreInitialPropsMethod WRITE
                   SetOnAfterRestoreInitialPropsMethod)
    Q_PROPERTY(TMethod OnBeforeEditorProps READ OnBeforeEditorPropsMethod WRITE SetOnBeforeEditorPropsMethod)
public:
    explicit TStoredComponent(TComponent *owner = nullptr);
    ~TStoredComponent() override;

    TEvent<QObject *> OnAfterSetProps;
    TEvent<QObject *> OnBeforeGetProps;
    TEvent<QObject *, TDataSet *&> OnGetStoredDataSet;   // for descendants and forms; not fired here
    TEvent<QObject *> OnCheckDataSetProfile;             // likewise
    TEvent<QObject *> OnToVisual;
    TEvent<QObject *> OnFromVisual;
    TEvent<QObject *, bool &> OnWantEditProfile;
    TEvent<QObject *, QString &, bool &> OnWantChoiceProfile;
    TEvent<QObject *> OnAfterRestoreInitialProps;
    TEvent<QObject *> OnBeforeEditorProps;
    TARNIK_EVENT_ACCESSORS(OnAfterSetProps)
    TARNIK_EVENT_ACCESSORS(OnBeforeGetProps)
    TARNIK_EVENT_ACCESSORS(OnGetStoredDataSet)
    TARNIK_EVENT_ACCESSORS(OnCheckDataSetProfile)
    TARNIK_EVENT_ACCESSORS(OnToVisual)
    TARNIK_EVENT_ACCESSORS(OnFromVisual)
    TARNIK_EVENT_ACCESSORS(OnWantEditProfile)
    TARNIK_EVENT_ACCESSORS(OnWantChoiceProfile)
    TARNIK_EVENT_ACCESSORS(OnAfterRestoreInitialProps)
    TARNIK_EVENT_ACCESSORS(OnBeforeEditorProps)

    QString Descryption() const { return m_descryption; }
    void SetDescryption(const QString &v) { m_descryption = v; }

    TCustomStoreProps *PropertyStore() const { return m_propertyStore.get(); }
    bool KeepInitialProps = false;
    QString InitialProps;
    QString PropsText;   // the settings text while StoreAsText is set

    QString GetPropsText() override;
    void SetPropsText(const QString &text) override;
    void SetStoredProps(const QString &text) override;
    QString GetStoredProps() override;
    void RestoreInitialProps() override;
    void Loaded() override;

    // 0 here; filter containers 2, field definition collections 10, saved
    // report parameters 12.
    virtual int GetStoreKind() { return 0; }
    // Empties the list of stored properties and names this component in it;
    // descendants add their entries after calling it.
    virtual void CollectStoredProps();
    virtual void WritePropsToText();
    virtual void ReadPropsFromText();
    virtual void StoredHook() {}
    virtual bool WantEditProfile();
    virtual bool WantChoiceProfile(QString &profileKey);
    virtual QString GetCustomText() { return QString(); }
    virtual void SetCustomText(const QString &) {}
    // Takes the initial settings once, when KeepInitialProps is set.
    virtual void SaveInitialProps();
    virtual void DoBeforeEditorProps();
    virtual void DoFromVisual();
    virtual void DoToVisual();
    void DoAfterRestoreInitialProps() override;

    // The settings text in a file or stream, as Windows-1250 bytes with
    // nothing before or after. File errors raise EFCreateError/EFOpenError.
    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName);
    void SaveToStream(QIODevice &stream);
    void LoadFromStream(QIODevice &stream);

private:
    std::unique_ptr<TCustomStoreProps> m_propertyStore;
    QString m_descryption;
};
