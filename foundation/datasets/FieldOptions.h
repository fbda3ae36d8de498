#pragma once
// The option objects that the framework's fields and their stored
// definitions share: grid options (TFieldDefsOptions), duration settings
// kept as tokens of a duration pattern (TTimeFieldController) and the unit
// calculator of a float field (TNumericFieldCalculator with its duration
// tool). Setting an option property of a field or definition always copies
// into its own object; each is owned by the field or definition that made it.

#include "settings/TimeFmtToolPersist.h"
#include "calc/VqDisplayFormat.h"

class TField;
class TJFloatField;
class TFieldDefsOptions;
class TTimeFieldController;
class TNumericFieldCalculator;

// What a field or definition answers when asked for its option objects.
class IFieldExtOptions {
public:
    virtual ~IFieldExtOptions() = default;
    virtual TFieldDefsOptions *GetExtOptions() const = 0;
    // Copies the given options into the own ones.
    virtual void SetExtOptions(const TFieldDefsOptions *options) = 0;
};

class IFieldNumericCalculator {
public:
    virtual ~IFieldNumericCalculator() = default;
    virtual TNumericFieldCalculator *GetNumericCalculator() const = 0;
    virtual void SetNumericCalculator(const TNumericFieldCalculator *calculator) = 0;
};

class IFieldTimeOptions {
public:
    virtual ~IFieldTimeOptions() = default;
    virtual bool GetTimeMode() const = 0;
    virtual void SetTimeMode(bool on) = 0;
    virtual void SetTimeOptions(const TTimeFieldController *options) = 0;
    virtual TTimeFieldController *GetTimeOptions() const = 0;
};

// Grid options of one column: moving, sorting, grouping, editing and the
// visibility rules. Hidden is NeverVisible or IsSystemField.
class TFieldDefsOptions : public TPersistent, public IFieldExtOptions {
    Q_OBJECT
    Q_PROPERTY(bool Customizing READ Customizing WRITE SetCustomizing)
    Q_PROPERTY(bool Hidden READ Hidden STORED false)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)
    Q_PROPERTY(bool Footer READ Footer WRITE SetFooter)
    Q_PROPERTY(bool Focusing READ Focusing WRITE SetFocusing)
    Q_PROPERTY(bool IncSearch READ IncSearch WRITE SetIncSearch)
    Q_PROPERTY(bool Moving READ Moving WRITE SetMoving)
    Q_PROPERTY(bool ShowEditButtons READ ShowEditButtons WRITE SetShowEditButtons)
    Q_PROPERTY(bool Sorting READ Sorting WRITE SetSorting)
    Q_PROPERTY(bool Grouping READ Grouping WRITE SetGrouping)
    Q_PROPERTY(bool NeverVisible READ NeverVisible WRITE SetNeverVisible)
    Q_PROPERTY(bool IsSystemField READ IsSystemField WRITE SetIsSystemField)
    Q_CLASSINFO("Default.Customizing", "False")
    Q_CLASSINFO("Default.Hidden", "False")
    Q_CLASSINFO("Default.Editing", "True")
    Q_CLASSINFO("Default.Footer", "False")
    Q_CLASSINFO("Default.Focusing", "True")
    Q_CLASSINFO("Default.IncSearch", "True")
    Q_CLASSINFO("Default.Moving", "True")
    Q_CLASSINFO("Default.ShowEditButtons", "False")
    Q_CLASSINFO("Default.Sorting", "True")
    Q_CLASSINFO("Default.Grouping", "True")
    Q_CLASSINFO("Default.NeverVisible", "False")
    Q_CLASSINFO("Default.IsSystemField", "False")

public:
    explicit TFieldDefsOptions(QObject *parent = nullptr) : TPersistent(parent) {}

    // From other options: their effective visibility (IsVisible) becomes
    // Visible, then every flag.
    void Assign(const TPersistent *source) override;

    TFieldDefsOptions *GetExtOptions() const override { return const_cast<TFieldDefsOptions *>(this); }
    void SetExtOptions(const TFieldDefsOptions *options) override { Assign(options); }

    // Visible and neither NeverVisible nor IsSystemField.
    bool IsVisible() const { return m_visible && !m_neverVisible && !m_isSystemField; }
    // A never-visible or system field is hidden (false); otherwise the
    // field's Visible is taken over (true).
    bool SyncFieldVisible(TField *field);

    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    bool Customizing() const { return m_customizing; }
    void SetCustomizing(bool v) { m_customizing = v; }
    bool Hidden() const { return m_neverVisible || m_isSystemField; }
    bool Editing() const { return m_editing; }
    void SetEditing(bool v) { m_editing = v; }
    bool Footer() const { return m_footer; }
    void SetFooter(bool v) { m_footer = v; }
    bool Focusing() const { return m_focusing; }
    void SetFocusing(bool v) { m_focusing = v; }
    bool IncSearch() const { return m_incSearch; }
    void SetIncSearch(bool v) { m_incSearch = v; }
    bool Moving() const { return m_moving; }
    void SetMoving(bool v) { m_moving = v; }
    bool ShowEditButtons() const { return m_showEditButtons; }
    void SetShowEditButtons(bool v) { m_showEditButtons = v; }
    bool Sorting() const { return m_sorting; }
    void SetSorting(bool v) { m_sorting = v; }
    bool Grouping() const { return m_grouping; }
    void SetGrouping(bool v) { m_grouping = v; }
    bool NeverVisible() const { return m_neverVisible; }
    void SetNeverVisible(bool v) { m_neverVisible = v; }
    bool IsSystemField() const { return m_isSystemField; }
    void SetIsSystemField(bool v) { m_isSystemField = v; }

private:
    bool m_visible = true;
    bool m_customizing = false, m_editing = true, m_footer = false, m_focusing = true, m_incSearch = true;
    bool m_moving = true, m_showEditButtons = false, m_sorting = true, m_grouping = true;
    bool m_neverVisible = false, m_isSystemField = false;
};

// The duration settings of a float field or a field definition. All of them
// but Active live as tokens in TimeFormat, a duration pattern: "TM" or "TH",
// "#d", "#w", "#pw", "#pd", "#v" and the zero text in double quotes. A token
// set on is removed and appended again at the end; the store token keeps
// its place, or goes to the front when the pattern has none.
class TTimeFieldController : public TPersistent {
    Q_OBJECT
public:
    enum TTimeStoreHM { tsHour, tsMinute };
    Q_ENUM(TTimeStoreHM)

private:
    Q_PROPERTY(TTimeStoreHM TimeStore READ TimeStore WRITE SetTimeStore)
    Q_PROPERTY(bool IncludeDays READ IncludeDays WRITE SetIncludeDays)
    Q_PROPERTY(bool IncludeWeeks READ IncludeWeeks WRITE SetIncludeWeeks)
    Q_PROPERTY(bool UseIntervalWeeks READ UseIntervalWeeks WRITE SetUseIntervalWeeks)
    Q_PROPERTY(bool UseIntervalDays READ UseIntervalDays WRITE SetUseIntervalDays)
    Q_PROPERTY(QString ZeroText READ ZeroText WRITE SetZeroText)
    Q_PROPERTY(bool EditOnlyDigits READ EditOnlyDigits WRITE SetEditOnlyDigits)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE SetTimeFormat)
    Q_CLASSINFO("Default.TimeStore", "tsHour")
    Q_CLASSINFO("Default.IncludeDays", "False")
    Q_CLASSINFO("Default.IncludeWeeks", "False")
    Q_CLASSINFO("Default.UseIntervalWeeks", "False")
    Q_CLASSINFO("Default.UseIntervalDays", "False")
    Q_CLASSINFO("Default.EditOnlyDigits", "False")
    Q_CLASSINFO("Default.Active", "False")

public:
    // Owner: the field or definition that made it, which frees it (its Qt parent).
    explicit TTimeFieldController(TPersistent *owner = nullptr) : TPersistent(owner), m_owner(owner) {}

    TPersistent *GetOwner() const override { return m_owner; }
    // From another controller: Active, then each setting through its setter,
    // so the tokens are edited into this pattern (the source's pattern text
    // itself is not copied).
    void Assign(const TPersistent *source) override;

    TTimeStoreHM TimeStore() const;
    void SetTimeStore(TTimeStoreHM v);
    bool IncludeDays() const { return hasToken(DaysToken); }
    void SetIncludeDays(bool v) { setToken(DaysToken, v); }
    bool IncludeWeeks() const { return hasToken(WeeksToken); }
    void SetIncludeWeeks(bool v) { setToken(WeeksToken, v); }
    bool UseIntervalWeeks() const { return hasToken(WorkWeeksToken); }
    void SetUseIntervalWeeks(bool v) { setToken(WorkWeeksToken, v); }
    bool UseIntervalDays() const { return hasToken(WorkDaysToken); }
    void SetUseIntervalDays(bool v) { setToken(WorkDaysToken, v); }
    // The text between the first pair of double quotes of TimeFormat.
    QString ZeroText() const;
    void SetZeroText(const QString &v);
    bool EditOnlyDigits() const { return hasToken(RawToken); }
    void SetEditOnlyDigits(bool v) { setToken(RawToken, v); }
    bool Active() const { return m_active; }
    // Turning it on re-applies the tokens.
    void SetActive(bool v);
    const QString &TimeFormat() const { return m_timeFormat; }
    void SetTimeFormat(const QString &v) { m_timeFormat = v; }

    // Every token that is on, and the quoted zero text, is removed and
    // appended again (in the order "#v", "#d", "#w", "#pw", "#pd", zero text).
    void ReapplyTokens();
    // Removes every Old from TimeFormat and appends New unless it is there.
    // Does nothing while another token edit is under way.
    void ReplaceToken(const QString &oldToken, const QString &newToken);

private:
    static constexpr const char *DaysToken = "#d";
    static constexpr const char *WeeksToken = "#w";
    static constexpr const char *WorkWeeksToken = "#pw";
    static constexpr const char *WorkDaysToken = "#pd";
    static constexpr const char *RawToken = "#v";

    bool hasToken(const char *token) const { return m_timeFormat.contains(QLatin1StringView(token)); }
    void setToken(const char *token, bool on);

    TPersistent *m_owner;
    bool m_active = false;
    bool m_reapplying = false;
    QString m_timeFormat;
};

using enum TTimeFieldController::TTimeStoreHM;
using TTimeStoreHM = TTimeFieldController::TTimeStoreHM;

// The calculator of a float field: its unit settings, RawEdit (edit texts
// are the plain value) and the field's accepted characters kept in line with
// the kind of quantity.
class TNumericFieldCalculator : public TNumericEditCalculator {
    Q_OBJECT
public:
    // Field: the float field it serves (not owned), or none for a definition's;
    // parent: the Qt parent that frees it.
    explicit TNumericFieldCalculator(TJFloatField *field = nullptr, QObject *parent = nullptr);

    // RawEdit from another field calculator, then the unit settings.
    void Assign(const TPersistent *source) override;

    TJFloatField *Field() const { return m_field; }
    void SetField(TJFloatField *field) { m_field = field; }
    bool RawEdit() const { return m_rawEdit; }
    void SetRawEdit(bool v) { m_rawEdit = v; }

    // The field's accepted characters: the duration set in time mode or for
    // mfDuration, otherwise those of the kind of quantity.
    void UpdateValidChars();

protected:
    void Changed() override { UpdateValidChars(); }
    // A TTimeFmtToolField showing days, hours and minutes of working time.
    TTimeFmtToolPersist *CreateDurationTool() const override;

private:
    TJFloatField *m_field;
    bool m_rawEdit = false;
};

// The duration tool of a float field's calculator: it reads the field's
// value and writes a changed value back.
class TTimeFmtToolField : public TTimeFmtToolPersist {
    Q_OBJECT
public:
    explicit TTimeFmtToolField(TNumericFieldCalculator *calculator);

    TNumericFieldCalculator *Calculator() const { return m_calculator; }
    // LastValue from the field (fixed point, four decimals).
    void LoadValue() override;
    // LastValue into the field as its currency value, when it differs.
    void ValueChanged() override;

private:
    TNumericFieldCalculator *m_calculator;
};

// The characters a duration is typed with.
QString DurationInputChars();
