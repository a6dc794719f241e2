#pragma once

#include <QWidget>
#include <vector>

#include "domain/entities/clean_report.h"

class QLabel;
class QPushButton;

namespace kelvane {

// What a clean left in place, one line per item: its path and the reason in
// words. A short list shows at once; a long one folds behind a button that
// says how many failed, so a report of hundreds stays one card high.
class FailureList : public QWidget {
    Q_OBJECT

public:
    static constexpr std::size_t kShownUnfolded = 3;

    explicit FailureList(QWidget* parent = nullptr);
    void setFailures(std::vector<CleanFailure> failures);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _refresh();

    std::vector<CleanFailure> _failures;
    bool _unfolded = false;
    QPushButton* _toggle;
    QLabel* _lines;
};

}  // namespace kelvane
