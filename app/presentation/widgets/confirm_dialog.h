#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace kelvane {

// A modal question with "取消" and the filled "开始清理" (or the word the
// texts give); true only when the user chose the latter. Its texts come from a function, asked again on a
// language change, so an open question follows the language too.
class ConfirmDialog : public QDialog {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        // Each line is a text and whether it is the small muted kind; the
        // number of lines stays the same for one dialog.
        std::vector<std::pair<QString, bool>> lines;
        // The filled button's word when the question is not about cleaning.
        QString confirm = {};
    };
    using TextsFn = std::function<Texts()>;

    ConfirmDialog(TextsFn texts, QWidget* parent);
    static bool ask(QWidget* parent, TextsFn texts);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();

    TextsFn _texts;
    QLabel* _heading;
    std::vector<QLabel*> _lines;
    QPushButton* _cancel;
    QPushButton* _confirm;
};

}  // namespace kelvane
