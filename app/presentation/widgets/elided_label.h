#pragma once

#include <QLabel>

namespace kelvane {

// A one-line label that cuts its text with an ellipsis to its width instead
// of growing the page; the whole text stays in the tooltip and in `fullText`.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    const QString& fullText() const { return _full; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _elide();
    QString _full;
};

}  // namespace kelvane
