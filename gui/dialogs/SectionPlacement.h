#pragma once
// TSectionPlacement: the layout of a sheet section's controls. Each entry
// is a control with its label (or none) and the definition's Left, Top,
// Width and Height: a Top of 0 or more is kept, a negative Top places the
// control below the lowest control so far (a gap of at least 20 pixels
// that also holds its label, the label just above the control). Widths
// and heights are the definition's grown to the control's needs at its
// font; nothing is placed left of or above the area. The layout's size is
// what its controls reach, so a scroll area around it scrolls to all.

#include <QLayout>
#include <QRect>
#include <vector>

class TSectionPlacement : public QLayout {
    Q_OBJECT
public:
    // The gap above an automatically placed control and its label's rise.
    static constexpr int AutoGap = 20, LabelRise = 16;

    explicit TSectionPlacement(QWidget *parent = nullptr);
    ~TSectionPlacement() override;

    struct TEntry {
        QWidget *Control = nullptr;
        QWidget *Label = nullptr;    // above the control; none for some kinds
        QWidget *Button = nullptr;   // 8 pixels right of the control, at its top
        int Left = 0, Top = 0, Width = 0, Height = 0;   // Height 0: the control's own
    };
    void AddEntry(const TEntry &entry);
    // The rectangles the last placement gave (controls, labels).
    QRect ControlRect(int index) const { return m_rects.at(size_t(index)).first; }
    QRect LabelRect(int index) const { return m_rects.at(size_t(index)).second; }
    int EntryCount() const { return int(m_entries.size()); }
    // The lowest bottom of the controls.
    int GreatestBottom() const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    // Places every entry from the origin; the size it reaches.
    QSize place(const QPoint &origin, bool apply) const;

    std::vector<TEntry> m_entries;
    QList<QLayoutItem *> m_items;
    mutable std::vector<std::pair<QRect, QRect>> m_rects;
};
