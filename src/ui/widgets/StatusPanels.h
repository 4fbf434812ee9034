#pragma once
// A status bar of fixed-width text panels, addressed by panel number.
#include <QFrame>
#include <QString>

#include <vector>

class QLabel;

namespace korsec::ui {

class StatusPanels : public QFrame {
    Q_OBJECT
  public:
    StatusPanels(const std::vector<int>& widths, QWidget* parent = nullptr);

    int Count() const { return static_cast<int>(panels_.size()); }
    QString Text(int panel) const;
    void SetText(int panel, const QString& text);
    int PanelWidth(int panel) const;
    // The line after the panels, as wide as the bar leaves it.
    QString Message() const;
    void SetMessage(const QString& text);
    // The status tip of what the mouse is over in WINDOW (a toolbar button,
    // a menu item, an edit) shows in the message's place while the mouse
    // stays there; the message comes back when it leaves. A new message
    // replaces a tip on show.
    void ShowTipsOf(QWidget* window);
    QString Tip() const { return tip_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QLabel*> panels_;
    QLabel* message_ = nullptr;
    QString standing_; // the message, shown again when the tip goes
    QString tip_;
};

} // namespace korsec::ui
