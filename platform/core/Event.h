#pragma once
// Events of components. TEvent<Args...> holds the handler set in code and the
// name of the handler as object texts carry it; a published event is a
// Q_PROPERTY of type TMethod (the name) over the event's Method/SetMethod.

#include <QMetaType>
#include <QString>
#include <functional>

struct TMethod {
    QString Name;   // the handler's name; empty when none is named
    bool operator==(const TMethod &) const = default;
};
Q_DECLARE_METATYPE(TMethod)

template <class... Args> class TEvent {
public:
    using Handler = std::function<void(Args...)>;
    TEvent() = default;
    TEvent &operator=(Handler handler)
    {
        m_handler = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return bool(m_handler); }
    void operator()(Args... args) const
    {
        if (m_handler)
            m_handler(std::forward<Args>(args)...);
    }
    TMethod Method() const { return {m_name}; }
    void SetMethod(const TMethod &method) { m_name = method.Name; }
    // Names the handler and sets it in one step (what a form does when it
    // binds the handler named in its text).
    void Bind(const QString &name, Handler handler)
    {
        m_name = name;
        m_handler = std::move(handler);
    }

private:
    Handler m_handler;
    QString m_name;
};

// The accessors of a published event E (a TEvent member named E):
//   Q_PROPERTY(TMethod E READ EMethod WRITE SetEMethod)
#define TARNIK_EVENT_ACCESSORS(E)                                                                                      \
    TMethod E##Method() const { return E.Method(); }                                                                   \
    void Set##E##Method(const TMethod &method) { E.SetMethod(method); }
