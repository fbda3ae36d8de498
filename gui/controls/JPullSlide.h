#pragma once
// Slides of a browse window's left panel: a set of controls (task lists,
// statements, filtered views) of which the panel shows one at a time, with a
// button per control. Pressing a button shows its control filling the
// panel and hides the others.
//
// TSlideItem is one slide: its Caption (the button's text), a Name unique in
// its collection whatever the letter case, and the Control it shows. Its
// button is a flat, checkable tool button, one of an exclusive group.
//
// TSlideCollection holds the slides of one window on one panel. The
// window adds its slides (AddSlide), binds them once (BindControls: every
// control moves into the panel, hidden, and its button shows) and shows the
// first (ShowSlide). The buttons lie at the panel's top or bottom edge
// (ButtonsAlign).

#include "core/Collection.h"
#include "ui/UiTypes.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QToolButton;
class TSlideCollection;

class TSlideItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    TSlideItem();
    ~TSlideItem() override;

    QString Caption() const { return m_caption; }
    // The button's text follows.
    void SetCaption(const QString &caption);
    QString Name() const { return m_name; }
    // A name another slide of the collection has (any letter case) raises
    // EListError and the old name stays.
    void SetName(const QString &name);
    // Not owned.
    QWidget *Control() const { return m_control; }
    void SetControl(QWidget *control) { m_control = control; }
    // The slide's button (freed with the slide, or with the panel it lies on).
    QToolButton *Button() const;
    TSlideCollection *Slides() const;

    // Another slide's caption and its button's settings.
    void Assign(const TPersistent *source) override;
    QString GetDisplayName() const override;

private:
    QString m_caption;
    QString m_name;
    QPointer<QWidget> m_control;
    QPointer<QToolButton> m_button;
};

class TSlideCollection : public TCollection {
    Q_OBJECT
public:
    // The window's slides shown on the panel; the collection is freed with
    // the window.
    TSlideCollection(QWidget *window, QWidget *panel, TAlign buttonsAlign = alTop);
    ~TSlideCollection() override;

    QWidget *Window() const { return m_window; }
    QWidget *Panel() const { return m_panel; }
    // Moves every slide's button onto the panel, at the buttons' edge.
    void SetPanel(QWidget *panel);
    TAlign ButtonsAlign() const { return m_buttonsAlign; }
    void SetButtonsAlign(TAlign align);
    // The control shown now (none before the first ShowSlide).
    QWidget *ShownControl() const { return m_shown; }

    TSlideItem *Item(int index) const { return ItemAs<TSlideItem>(index); }
    // A new slide of the control under the caption.
    TSlideItem *AddSlide(QWidget *control, const QString &caption);
    // Every slide's control moves into the panel, filling it and hidden; a
    // slide with a control shows its button, one without none.
    void BindControls();
    // Shows the slide of exactly that caption and hides the others; nothing
    // for a caption of no slide, of a slide without a control, or of the
    // slide shown now.
    void ShowSlide(const QString &caption);

    TCollectionItem *CreateItem() override;

private:
    friend class TSlideItem;
    void placeButton(TSlideItem *item);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_panel;
    TAlign m_buttonsAlign;
    QPointer<QWidget> m_shown;
    QButtonGroup *m_group;
};

// A slide collection of the window on the panel.
TSlideCollection *CreateSlideCollection(QWidget *window, QWidget *panel, TAlign buttonsAlign = alTop);
